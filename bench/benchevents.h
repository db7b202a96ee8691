// What every interactive benchmark needs: delivering what a change queued, and counting the
// paint events of one window so a benchmark can show that each of its iterations really drew.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace bench {

// Delivers what the last change queued: the scene's update, the layouts and the repaint.
inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window)
            ++count;
        return false;
    }
    int count = 0;

private:
    QWidget *m_window;
};

} // namespace bench
