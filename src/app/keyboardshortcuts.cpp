#include "keyboardshortcuts.h"

#include "mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QtCharts/QValueAxis>

namespace {

constexpr int kShiftSteps = 10;

} // namespace

KeyboardShortcuts::KeyboardShortcuts(MainWindow *window)
    : QObject(window)
    , w(window)
{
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
    w->chartMenu->addSeparator();
    for (int k = 0; k < KeyCount; ++k) {
        auto *a = new QAction(this);
        a->setShortcuts(keys[k]);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setShortcutVisibleInContextMenu(true);
        connect(a, &QAction::triggered, this, [this, k] { run(Key(k)); });
        actions[k] = a;
        w->addAction(a);
        w->chartMenu->addAction(a);
    }
    retranslate();
    watchedWindow = w;
    w->installEventFilter(this);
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
    return false;
}

void KeyboardShortcuts::run(Key key)
{
    // A dialog or menu of the window may pass on keys it does not use; they are not ours.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    switch (key) {
    case StepLeft:
        stepCursor(-1);
        break;
    case StepRight:
        stepCursor(1);
        break;
    case TenLeft:
        stepCursor(-kShiftSteps);
        break;
    case TenRight:
        stepCursor(kShiftSteps);
        break;
    case SwitchCursor:
        if (QAbstractButton *b
            = w->up_buttons->button(w->Cur_flag_true == CURSOR_B ? CURSOR_A : CURSOR_B))
            b->setChecked(true);
        break;
    case ZoomIn:
        // The buttons know their limits: a disabled one does nothing.
        w->scale_down_button->click();
        break;
    case ZoomOut:
        w->scale_up_button->click();
        break;
    case ToStart:
        w->cursorSetup_slot(int(w->cust_axisX->min()));
        break;
    case ToEnd:
        w->cursorSetup_slot(int(w->cust_axisX->max()));
        break;
    case OpenFiles:
        w->files_slot();
        break;
    case KeyCount:
        break;
    }
}

void KeyboardShortcuts::stepCursor(int steps)
{
    w->stepActiveCursor(steps);
}
