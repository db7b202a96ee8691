// The progress of a run over an archive on stderr, and its messages.
#pragma once

#include "batchselect.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// On a terminal, a one-line bar: done / total, files per second, time left. Elsewhere (the log
// of a batch job), a line "done/total files, N files/s" every ten seconds. The total comes from
// a walk that only counts, on a thread of its own, so that the work starts at once; until it
// is known the total shows as "?".
class Progress
{
public:
    Progress(bool quiet, const QStringList &paths, const batchselect::Shard &shard = {});
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;
    void step();
    // A message on its own line, the bar drawn again under it.
    void message(const QString &text);
    void finish();

private:
    void count(const QStringList &paths, const batchselect::Shard &shard);
    void draw();
    QString counts() const;
    void stop();

    bool m_terminal = false;
    bool m_log = false;
    std::atomic<qint64> m_total {-1}, m_done {0};
    qint64 m_shown = -1000;
    QElapsedTimer m_clock;
    std::mutex m_lock; // stderr, and the wake-up of the log line
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::atomic<bool> m_cancel {false};
    std::thread m_thread;
};
