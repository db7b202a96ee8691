#include "centreonwindow.h"

#include <QEvent>
#include <QWidget>

void CentreOnWindow::keep(QWidget *box, QWidget *window)
{
    delete box->findChild<CentreOnWindow *>(QString(), Qt::FindDirectChildrenOnly);
    auto *keeper = new CentreOnWindow(box, window);
    keeper->centre();
}

CentreOnWindow::CentreOnWindow(QWidget *box, QWidget *window)
    : QObject(box)
    , m_box(box)
    , m_window(window)
{
    box->installEventFilter(this);
    window->installEventFilter(this);
}

bool CentreOnWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
        // The box's own moves are ours, or the user's.
        if (watched == m_window)
            centre();
        break;
    case QEvent::Resize:
    case QEvent::Show:
        centre();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CentreOnWindow::centre()
{
    if (!m_window || !m_box->isVisible())
        return;
    // Frame to frame: move() places the box's frame, and the frames are what the user sees.
    const QRect area = m_window->frameGeometry();
    const QSize size = m_box->frameGeometry().size();
    m_box->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}
