// Keeps a top-level box centred on a window for as long as the box is shown. A notice given
// during start-up is shown before the window manager has put the main window in its place;
// centred once, it would stay behind at the window's first position, off the window.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class CentreOnWindow : public QObject
{
    Q_OBJECT

public:
    // Centres `box` on `window` now and whenever either of them moves or changes size while
    // the box is shown; replaces what an earlier call set up for the same box.
    static void keep(QWidget *box, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CentreOnWindow(QWidget *box, QWidget *window);
    void centre();

    QWidget *m_box; // the parent
    QPointer<QWidget> m_window;
};
