// A file size limit for the lifetime of the object, so writes past it fail as on a full disk,
// also for root.
#pragma once

#include <QtGlobal>

#include <csignal>

#include <sys/resource.h>

struct FileSizeLimit
{
    rlimit previous {};
    void (*previousHandler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
            qFatal("cannot limit the file size");
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
};
