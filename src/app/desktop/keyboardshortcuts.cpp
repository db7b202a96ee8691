/*
 * Builds one QAction for each entry of Key, with its shortcuts and text, and turns a trigger into
 * a call of the owner. The constructor ties the actions to the owner's window and optional chart
 * menu; a press then goes through triggered to run(), which reads a fresh ViewState where the
 * result depends on it and calls the matching hook. A hook that is not set makes its key do
 * nothing. The event filter only renews the texts when the language changes.
 */
#include "keyboardshortcuts.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace {

constexpr int kShiftSteps = 10;

} // namespace

KeyboardShortcuts::KeyboardShortcuts(const KeyHooks &hooks)
    : QObject(hooks.owner)
    , m_hooks(hooks)
{
    // Indexed by Key, like the texts in retranslate(): a new key needs its entry at the same place
    // in the enum and both tables, or keys, texts and actions shift against each other.
    const QList<QKeySequence> keys[KeyCount] = {
        {QKeySequence(Qt::Key_Left)},
        {QKeySequence(Qt::Key_Right)},
        {QKeySequence(Qt::SHIFT | Qt::Key_Left)},
        {QKeySequence(Qt::SHIFT | Qt::Key_Right)},
        // Shift+Tab arrives as Backtab; with two cursors it switches just the same.
        {QKeySequence(Qt::Key_Tab), QKeySequence(Qt::SHIFT | Qt::Key_Backtab),
            QKeySequence(Qt::Key_Backtab)},
        // "=" is the unshifted "+" key of most keyboards.
        {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)},
        {QKeySequence(Qt::Key_Minus)},
        {QKeySequence(Qt::Key_Home)},
        {QKeySequence(Qt::Key_End)},
        {QKeySequence(Qt::CTRL | Qt::Key_O)},
    };
    if (m_hooks.chartMenu)
        m_hooks.chartMenu->addSeparator();
    for (int k = 0; k < KeyCount; ++k) {
        auto *a = new QAction(this);
        a->setShortcuts(keys[k]);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setShortcutVisibleInContextMenu(true);
        connect(a, &QAction::triggered, this, [this, k] { run(Key(k)); });
        actions[k] = a;
        m_hooks.owner->addAction(a);
        if (m_hooks.chartMenu)
            m_hooks.chartMenu->addAction(a);
    }
    // Only now do all the actions exist, which retranslate() needs; the filter goes in last
    // because a language change leads there too.
    retranslate();
    watchedWindow = m_hooks.owner;
    m_hooks.owner->installEventFilter(this);
}

void KeyboardShortcuts::retranslate()
{
    const QString texts[KeyCount] = {
        tr("Cursor one step left"),
        tr("Cursor one step right"),
        tr("Cursor ten steps left"),
        tr("Cursor ten steps right"),
        tr("Switch between cursors A and B"),
        tr("Zoom in"),
        tr("Zoom out"),
        tr("Cursor to the window's start"),
        tr("Cursor to the window's end"),
        tr("Open files..."),
    };
    for (int k = 0; k < KeyCount; ++k)
        actions[k]->setText(texts[k]);
}

bool KeyboardShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as held: the window may be half destroyed by the time its last events come.
    if (watched == watchedWindow && event->type() == QEvent::LanguageChange)
        retranslate();
    // False lets the window handle the event as well.
    return false;
}

void KeyboardShortcuts::run(Key key)
{
    // A dialog or menu of the window may pass on keys it does not use; they are not ours.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    auto call = [](const std::function<void()> &fn) {
        if (fn)
            fn();
    };
    switch (key) {
    case StepLeft:
    case StepRight:
    case TenLeft:
    case TenRight:
        if (m_hooks.stepCursor) {
            // The sign gives the direction, so TenLeft passes -1 * 10 = -10 and StepRight passes
            // 1.
            const int steps = key == StepLeft || key == TenLeft ? -1 : 1;
            m_hooks.stepCursor(key == TenLeft || key == TenRight ? steps * kShiftSteps : steps);
        }
        break;
    case SwitchCursor:
        // Cursor 2 gives 1; any other value gives 2.
        if (m_hooks.selectCursor && m_hooks.state)
            m_hooks.selectCursor(m_hooks.state().activeCursor == 2 ? 1 : 2);
        break;
    case ZoomIn:
        call(m_hooks.zoomIn);
        break;
    case ZoomOut:
        call(m_hooks.zoomOut);
        break;
    case ToStart:
    case ToEnd:
        if (m_hooks.placeCursor && m_hooks.state) {
            const ViewState s = m_hooks.state();
            m_hooks.placeCursor(key == ToStart ? s.xMin : s.xMax);
        }
        break;
    case OpenFiles:
        call(m_hooks.openFiles);
        break;
    case KeyCount:
        break;
    }
}
