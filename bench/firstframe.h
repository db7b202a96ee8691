// Reports the moment a window's first frame has been painted: the first paint event of any
// widget of that window is followed, within the same update, by the flush of the whole frame,
// so a zero timer queued from it fires just after the frame left the program.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace bench {

// CLOCK_MONOTONIC is one clock for every process of the machine, so a parent can subtract
// the moment it started the program.
inline long long monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// With VARNEL_BENCH_PHASES set, "NAME-ns N" on standard output, where the parent reads the
// first frame too: where the start-up time goes.
inline void phase(const char *name)
{
    if (qEnvironmentVariableIsSet("VARNEL_BENCH_PHASES")) {
        std::printf("%s-ns %lld\n", name, monotonicNs());
        std::fflush(stdout);
    }
}

// Called once, just after the first frame. A function of its own, never inlined, so that
// callgrind can cut its count there (--dump-before=*firstFrameShown*): the first part of the
// profile is then the start-up alone.
[[gnu::noinline]] inline void firstFrameShown()
{
    std::printf("first-frame-ns %lld\n", monotonicNs());
    std::fflush(stdout);
}

class FirstFrameProbe : public QObject
{
public:
    // Prints "first-frame-ns N" on standard output after the first frame of `window` and
    // then ends the event loop, so the peak memory seen by the parent is that of a program
    // that has shown itself.
    explicit FirstFrameProbe(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                firstFrameShown();
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_seen = false;
};

} // namespace bench
