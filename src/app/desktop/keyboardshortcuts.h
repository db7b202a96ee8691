// The keys of the window: the active cursor one cursor step left or right (ten with Shift),
// Tab between cursors A and B, + and - zoom about the active cursor, Home and End put the
// cursor at the window's ends, Ctrl+O opens Files.... They work whatever widget of the window
// has the focus, and never while a dialog or menu is open. The chart menu lists them.
// They read the view state and act through the owner's calls only.
#pragma once

#include "viewstate.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// What the owner gives the keys: where they live, its state and its calls.
struct KeyHooks
{
    QWidget *owner = nullptr; // holds the actions, so they work wherever its focus is
    QMenu *chartMenu = nullptr;
    std::function<ViewState()> state;
    // Moves the active cursor `steps` cursor steps, the window following it.
    std::function<void(int steps)> stepCursor;
    // Puts the active cursor at `x` (base steps).
    std::function<void(int x)> placeCursor;
    // Makes cursor 1 (A) or 2 (B) the active one.
    std::function<void(int cursor)> selectCursor;
    // Zoom in and out about the active cursor; each does nothing at its limit.
    std::function<void()> zoomIn, zoomOut;
    std::function<void()> openFiles;
};

class KeyboardShortcuts : public QObject
{
    Q_OBJECT

public:
    // The actions are added to the owner and, under a separator, to its chart menu.
    explicit KeyboardShortcuts(const KeyHooks &hooks);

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

    KeyHooks m_hooks;
    QObject *watchedWindow = nullptr;
    QAction *actions[KeyCount];
};
