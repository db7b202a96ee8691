// The keys of the window: the active cursor one cursor step left or right (ten with Shift),
// Tab between cursors A and B, + and - zoom about the active cursor, Home and End put the
// cursor at the window's ends, Ctrl+O opens Files.... They work whatever widget of the window
// has the focus, and never while a dialog or menu is open. The chart menu lists them.
#pragma once

#include <QObject>

class MainWindow;
class QAction;
class QMenu;

class KeyboardShortcuts : public QObject
{
    Q_OBJECT

public:
    // The actions are added to `window` and, under a separator, to its chart menu.
    explicit KeyboardShortcuts(MainWindow *window);

    enum Key {
        StepLeft,
        StepRight,
        TenLeft,
        TenRight,
        SwitchCursor,
        ZoomIn,
        ZoomOut,
        ToStart,
        ToEnd,
        OpenFiles,
        KeyCount
    };
    QAction *action(Key key) const { return actions[key]; }

    void retranslate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(Key key);
    // The cursor's own step (difference mode included), the window following the cursor.
    void stepCursor(int steps);
    MainWindow *w;
    QObject *watchedWindow = nullptr;
    QAction *actions[KeyCount];
};
