// startup_run RUNS VARNEL_STARTUP BASELINE_STARTUP: starts the viewer and the baseline program
// alternately, RUNS times each after one unmeasured warm-up of each, and prints the medians of
// the time from process start to the first painted frame and of the peak resident memory:
//   startup-ms OURS BASELINE
//   peak-rss-kb OURS BASELINE
// Both programs read the same six files (bench/benchdata.h) from a temporary folder.
#include "benchdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

long long monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Run
{
    bool ok = false;
    double ms = 0; // process start to first frame
    long rssKb = 0; // peak resident memory
};

// Starts argv, waits for its "first-frame-ns N" line and for its end.
Run runOnce(const std::vector<std::string> &args)
{
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const long long t0 = monotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return run;
    }
    std::string text;
    char buf[256];
    const long long deadline = t0 + 60LL * 1000000000LL;
    for (;;) {
        const long long left_ms = (deadline - monotonicNs()) / 1000000;
        if (left_ms <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        pollfd p {out[0], POLLIN, 0};
        if (poll(&p, 1, int(left_ms)) <= 0)
            continue;
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, size_t(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage {};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    const std::string key = "first-frame-ns ";
    const size_t at = text.find(key);
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s gave no first frame (status %d)\n", argv[0], status);
        return run;
    }
    const long long t1 = std::atoll(text.c_str() + at + key.size());
    run.ok = true;
    run.ms = double(t1 - t0) / 1e6;
    run.rssKb = usage.ru_maxrss;
    return run;
}

template<typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_run RUNS VARNEL_STARTUP BASELINE_STARTUP\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    QTemporaryDir dir;
    const QStringList files = bench::writeFiles(dir.path());
    const QString settings = dir.filePath(QStringLiteral("settings"));
    if (files.size() != 6 || !QDir().mkpath(settings)) {
        std::fprintf(stderr, "cannot write the files in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const QByteArray ini = bench::settingsFor(files);
    const QString iniPath = QDir(settings).filePath(QStringLiteral("settings_current.ini"));

    std::vector<std::string> ours {argv[2], settings.toStdString()};
    std::vector<std::string> base {argv[3]};
    for (const QString &f : files)
        base.push_back(f.toStdString());

    std::vector<double> ours_ms, base_ms;
    std::vector<long> ours_kb, base_kb;
    for (int i = -1; i < runs; ++i) { // run -1 warms the file cache and is not counted
        QFile f(iniPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(ini) != ini.size())
            return 1;
        f.close();
        const Run a = runOnce(ours);
        const Run b = runOnce(base);
        if (!a.ok || !b.ok)
            return 1;
        if (i < 0)
            continue;
        ours_ms.push_back(a.ms);
        base_ms.push_back(b.ms);
        ours_kb.push_back(a.rssKb);
        base_kb.push_back(b.rssKb);
    }
    std::printf("startup-ms %.1f %.1f\n", median(ours_ms), median(base_ms));
    std::printf("peak-rss-kb %ld %ld\n", median(ours_kb), median(base_kb));
    return 0;
}
