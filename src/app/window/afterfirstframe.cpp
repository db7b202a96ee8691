/*
 * Holds a callback until its widget first paints, then queues it on a zero timer and deletes
 * itself.
 */
#include "afterfirstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstFrame::AfterFirstFrame(QWidget *painted, std::function<void()> work)
    : QObject(painted)
    , m_work(std::move(work))
{
    painted->installEventFilter(this);
}

void AfterFirstFrame::run(QWidget *painted, std::function<void()> work)
{
    new AfterFirstFrame(painted, std::move(work));
}

bool AfterFirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        // Unhooked before anything else, because a second paint would queue the callback after it
        // was moved out.
        watched->removeEventFilter(this);
        // The timer belongs to the watched widget: it does not outlive it.
        QTimer::singleShot(0, watched, std::move(m_work));
        deleteLater();
    }
    return false;
}
