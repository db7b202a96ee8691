/*
 * Reports how far a run has come on stderr while a second thread walks the same paths to learn the
 * total. The working side and that thread meet in the atomics m_done and m_total, and m_lock keeps
 * their output from mixing. On a terminal, step() and message() draw the bar; in log mode the
 * thread writes the lines itself and goes on after its walk until stop() wakes it.
 */
#include "progress.h"

#include "batchwalk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <unistd.h>

namespace {

constexpr auto kLogInterval = std::chrono::seconds(10);

} // namespace

Progress::Progress(bool quiet, const QStringList &paths, const batchselect::Shard &shard)
    : m_terminal(!quiet && isatty(STDERR_FILENO))
    , m_log(!quiet && !m_terminal)
{
    // With quiet set there is neither clock nor thread, and step() only counts.
    if (!m_terminal && !m_log)
        return;
    // Started before the thread, which reads the clock in logLine().
    m_clock.start();
    m_thread = std::thread([this, paths, shard] { count(paths, shard); });
}

Progress::~Progress()
{
    stop();
}

void Progress::count(const QStringList &paths, const batchselect::Shard &shard)
{
    // The log line is due every ten seconds while the walk counts, and after it.
    auto due = std::chrono::steady_clock::now() + kLogInterval;
    auto logLine = [&] {
        // Steps from the last due time, not from now, so that lateness does not add up: a line due
        // at 10 s and written at 12 s leaves the next one due at 20 s.
        due += kLogInterval;
        const double seconds = std::max<qint64>(m_clock.elapsed(), 1) / 1000.0;
        const QString line = QStringLiteral("varnel-batch: %1 files, %2 files/s\n")
                                 .arg(counts())
                                 .arg(m_done / seconds, 0, 'f', 1);
        std::fputs(line.toUtf8().constData(), stderr);
        std::fflush(stderr);
    };
    batchwalk::TreeWalk walk(paths, shard);
    batchwalk::Entry entry;
    qint64 total = 0;
    while (!m_cancel && walk.next(entry)) {
        ++total;
        if (m_log && std::chrono::steady_clock::now() >= due) {
            const std::lock_guard<std::mutex> lock(m_lock);
            logLine();
        }
    }
    if (m_cancel)
        return;
    m_total = total;
    if (!m_log)
        return;
    std::unique_lock<std::mutex> lock(m_lock);
    // The wait gives up m_lock, so message() can write meanwhile, and holds it again for
    // logLine().
    while (!m_wake.wait_until(lock, due, [this] { return m_stopping; }))
        logLine();
}

QString Progress::counts() const
{
    const qint64 total = m_total;
    return QStringLiteral("%1/%2").arg(m_done).arg(
        total < 0 ? QStringLiteral("?") : QString::number(total));
}

void Progress::step()
{
    ++m_done;
    // At most one drawing per 100 ms, but the step that reaches the total is drawn regardless.
    // m_shown begins at -1000, so the first step draws too.
    if (m_terminal && (m_done == m_total || m_clock.elapsed() - m_shown >= 100)) {
        m_shown = m_clock.elapsed();
        const std::lock_guard<std::mutex> lock(m_lock);
        draw();
    }
}

void Progress::message(const QString &text)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_terminal)
        std::fputs("\r\033[K", stderr);
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    if (m_terminal && m_done)
        draw();
}

void Progress::finish()
{
    stop();
    if (m_terminal && m_done)
        std::fputc('\n', stderr);
}

void Progress::stop()
{
    // Both finish() and the destructor come here; the later call finds nothing to join.
    if (!m_thread.joinable())
        return;
    m_cancel = true;
    {
        // Under the lock, the change cannot fall between the waiter's test of m_stopping and its
        // sleep, where the notification would be lost.
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// Callers hold m_lock.
void Progress::draw()
{
    const double seconds = std::max<qint64>(m_clock.elapsed(), 1) / 1000.0;
    const qint64 done = m_done, total = m_total;
    const double rate = done / seconds;
    const int width = 30;
    QString bar, left;
    if (total < 0) {
        bar = QString(width, '.');
    } else {
        // 50 of 200 files give 30 * 50 / 200 = 7 marks. min() keeps the bar within its width
        // should more files be done than were counted, and a total of 0 fills it without dividing.
        const int filled = total ? int(qint64(width) * std::min(done, total) / total) : width;
        bar = QString(filled, '#') + QString(width - filled, '.');
        // 150 files left at 2 files/s are 75 s, shown as "1:15 left".
        const qint64 rest = rate > 0 ? qint64(std::max<qint64>(total - done, 0) / rate) : 0;
        left
            = QStringLiteral("  %1:%2 left").arg(rest / 60).arg(rest % 60, 2, 10, QLatin1Char('0'));
    }
    const QString line = QStringLiteral("\r\033[K[%1] %2  %3 files/s%4")
                             .arg(bar, counts())
                             .arg(rate, 0, 'f', 1)
                             .arg(left);
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
}
