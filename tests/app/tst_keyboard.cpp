// Guards the window's keys: each moves the active cursor, switches cursors, zooms or opens
// Files... as its mouse counterpart does, from whichever widget has the focus, never while a
// dialog is open; the chart menu lists them.
#include "dialoghelpers.h"
#include "keyboardshortcuts.h"
#include "windowfixture.h"

#include "cont_dial.h"

#include <QDialog>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QtCharts/QValueAxis>

namespace {

constexpr int kSlowStep = 4; // base steps per sample of the fixture's 5 ns record

struct KeyWindow
{
    WindowFixture f;
    MainWindow *w = nullptr;
    KeyWindow()
    {
        tdrgen::Params p;
        p.sample_minstep = 5.0f; // zoom 2: room to zoom both ways
        const QString a = f.writeFile("a.tdr", p);
        QDir().mkpath(f.dir.filePath("settings"));
        f.writeBytes("settings/settings_current.ini", settingsWithFiles({a}));
        w = f.start();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qFatal("window not active");
        // A cursor in the middle of the window, on a sample.
        w->cursorSetup_slot(400);
    }
    QWidget *focus(const QString &which) const
    {
        if (which == "chart")
            return w->Plot_View->viewport();
        if (which == "legend")
            return w->selected_rfg[0];
        if (which == "dial")
            return w->cursor_dial;
        return w->KU_button;
    }
};

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void cursorKeys_data();
    void cursorKeys();
    void cursorKeysKeepToTheData_data();
    void cursorKeysKeepToTheData();
    void tabSwitchesCursors();
    void zoomKeys_data();
    void zoomKeys();
    void ctrlOOpensFiles();
    void nothingWhileADialogIsOpen();
    void chartMenuListsTheKeys();
};

void TestKeyboard::cursorKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("expected"); // base steps; -1 window start, -2 window end

    const int at = 400;
    for (const QString focus : {"chart", "legend", "dial", "panel"}) {
        const QByteArray f = focus.toUtf8();
        QTest::newRow("Right, focus " + f) << int(Qt::Key_Right) << 0 << focus << at + kSlowStep;
        QTest::newRow("Left, focus " + f) << int(Qt::Key_Left) << 0 << focus << at - kSlowStep;
    }
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "chart"
                                 << at + 10 * kSlowStep;
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "legend"
                                << at - 10 * kSlowStep;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << "dial" << -1;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << "chart" << -2;
}

void TestKeyboard::cursorKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(int, expected);
    KeyWindow k;
    MainWindow *w = k.w;
    QCOMPARE(w->cursor_A_pos, 400);
    const int min = int(w->cust_axisX->min()), max = int(w->cust_axisX->max());
    if (expected == -1)
        expected = min;
    if (expected == -2)
        expected = max - (max - min) % kSlowStep; // the last sample inside the window
    QWidget *target = k.focus(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w->cursor_A_pos, expected);
    QCOMPARE(w->cursor_B_pos, 0);
    // The readouts and the dial follow, as after a wheel step.
    QCOMPARE(w->cursor_dial->trueValue, expected);
    QVERIFY2(w->curA_button->text().contains(w->count_to_distance(expected)),
        qPrintable(w->curA_button->text()));
}

// The fixture's 250 samples stand at 0, 4, .. 996.
void TestKeyboard::cursorKeysKeepToTheData_data()
{
    QTest::addColumn<int>("windowMin");
    QTest::addColumn<int>("windowMax");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    const int shift = int(Qt::ShiftModifier);
    const int right = int(Qt::Key_Right);
    const int left = int(Qt::Key_Left);
    QTest::newRow("Right at the window's edge pulls it along")
        << 0 << 250 << 248 << 0 << right << 1 << 252 << 2 << 252;
    QTest::newRow("Left at the window's edge pulls it along")
        << 500 << 750 << 500 << 0 << left << 1 << 496 << 496 << 746;
    QTest::newRow("Shift+Right stops at the last sample")
        << 0 << 1000 << 960 << shift << right << 3 << 996 << 0 << 1000;
    QTest::newRow("Right stays on the last sample")
        << 0 << 1000 << 996 << 0 << right << 2 << 996 << 0 << 1000;
    QTest::newRow("Shift+Right through a narrow window to the end")
        << 0 << 250 << 200 << shift << right << 30 << 996 << 746 << 996;
    QTest::newRow("Shift+Left back to the first sample")
        << 746 << 996 << 996 << shift << left << 30 << 0 << 0 << 250;
}

void TestKeyboard::cursorKeysKeepToTheData()
{
    QFETCH(int, windowMin);
    QFETCH(int, windowMax);
    QFETCH(int, from);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, expected);
    QFETCH(int, min);
    QFETCH(int, max);
    KeyWindow k;
    MainWindow *w = k.w;
    w->setPlotRange(windowMin, windowMax);
    w->cursorSetup_slot(from);
    QCOMPARE(w->cursor_A_pos, from);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(w->Plot_View->viewport(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w->cursor_A_pos, expected);
    QCOMPARE(int(w->cust_axisX->min()), min);
    QCOMPARE(int(w->cust_axisX->max()), max);
    // On the trace and in view: a level to read and its arrow shown.
    QVERIFY(w->cursor_A_pos_Y.has_value());
    QVERIFY(w->isCursor_visible(CURSOR_A));
    QCOMPARE(w->cursor_dial->trueValue, expected);
}

void TestKeyboard::tabSwitchesCursors()
{
    KeyWindow k;
    MainWindow *w = k.w;
    QWidget *chart = k.focus("chart");
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Tab);
    QCOMPARE(w->Cur_flag_true, CURSOR_B);
    QVERIFY(w->curB_button->isChecked());
    // The keys now move B.
    QTest::keyClick(chart, Qt::Key_Right);
    QCOMPARE(w->cursor_B_pos, kSlowStep);
    QCOMPARE(w->cursor_A_pos, 400);
    // Tab stays ours, whatever has the focus: the focus does not wander off.
    QTest::keyClick(k.focus("legend"), Qt::Key_Tab);
    QCOMPARE(w->Cur_flag_true, CURSOR_A);
    QTest::keyClick(chart, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(w->Cur_flag_true, CURSOR_B);
}

void TestKeyboard::zoomKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("scale");
    QTest::newRow("+") << int(Qt::Key_Plus) << 1;
    QTest::newRow("= (unshifted +)") << int(Qt::Key_Equal) << 1;
    QTest::newRow("-") << int(Qt::Key_Minus) << 3;
}

void TestKeyboard::zoomKeys()
{
    QFETCH(int, key);
    QFETCH(int, scale);
    KeyWindow k;
    MainWindow *w = k.w;
    QCOMPARE(w->master_scale, 2);
    QTest::keyClick(k.focus("panel"), Qt::Key(key));
    QCOMPARE(w->master_scale, scale);
    // About the active cursor, as the zoom buttons do: it stays in view.
    QVERIFY(w->isCursor_visible(CURSOR_A));
    // At the limit the key does nothing, as the disabled button does.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(k.focus("panel"), Qt::Key(key));
    QCOMPARE(w->master_scale, key == Qt::Key_Minus ? 8 : 0);
}

void TestKeyboard::ctrlOOpensFiles()
{
    KeyWindow k;
    const QString b = k.f.writeFile("b.tdr");
    const Answerer answerer = answerFileDialog(k.f.dir.path(), {"b.tdr"});
    QTest::keyClick(k.focus("dial"), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(k.w->settingsData->current_files[0], b);
    QCOMPARE(int(k.w->rfg_read_index), 1);
}

void TestKeyboard::nothingWhileADialogIsOpen()
{
    KeyWindow k;
    MainWindow *w = k.w;
    QDialog dialog(w);
    int sent = 0;
    const Answerer answerer = answerModal<QDialog>([&](QDialog *modal) {
        if (sent > 0) { // answered already; the dialog is on its way out
            modal->reject();
            return;
        }
        // Keys that reach the window while the dialog is up.
        for (int key : {Qt::Key_Right, Qt::Key_Tab, Qt::Key_Plus, Qt::Key_Home, Qt::Key_End}) {
            QTest::keyClick(k.focus("chart"), Qt::Key(key));
            ++sent;
        }
        // Every action through the one guard; Ctrl+O is left out, since a fault there would
        // open a file dialog on top of this one and wait for ever.
        auto *keys = w->findChild<KeyboardShortcuts *>();
        for (int a = 0; a < KeyboardShortcuts::KeyCount; ++a) {
            if (a != KeyboardShortcuts::OpenFiles) {
                keys->action(KeyboardShortcuts::Key(a))->trigger();
                ++sent;
            }
        }
        modal->reject();
    });
    dialog.exec();
    QVERIFY(sent > 5);
    QCOMPARE(w->cursor_A_pos, 400);
    QCOMPARE(w->Cur_flag_true, CURSOR_A);
    QCOMPARE(w->master_scale, 2);
}

void TestKeyboard::chartMenuListsTheKeys()
{
    KeyWindow k;
    // The window's keys, in the menu's order; other entries of the menu have shortcuts too.
    QStringList listed;
    QList<QAction *> keyActions;
    auto *shortcuts = k.w->findChild<KeyboardShortcuts *>();
    for (int a = 0; a < KeyboardShortcuts::KeyCount; ++a)
        keyActions << shortcuts->action(KeyboardShortcuts::Key(a));
    for (QAction *a : k.w->chartMenu->actions()) {
        if (keyActions.contains(a))
            listed << a->shortcut().toString();
    }
    QCOMPARE(listed,
        (QStringList {"Left", "Right", "Shift+Left", "Shift+Right", "Tab", "+", "-", "Home", "End",
            "Ctrl+O"}));
    auto *keys = k.w->findChild<KeyboardShortcuts *>();
    QCOMPARE(keys->action(KeyboardShortcuts::ZoomIn)->text(), QString("Zoom in"));
    // With VARNEL_TEST_SHOTS set to a folder, the menu as it opens over the chart.
    const QString shots = qEnvironmentVariable("VARNEL_TEST_SHOTS");
    if (!shots.isEmpty()) {
        const QPoint at = k.w->Plot_View->mapToGlobal(QPoint(60, 20));
        k.w->chartMenu->popup(at);
        QVERIFY(QTest::qWaitForWindowExposed(k.w->chartMenu));
        QPixmap picture = k.w->grab();
        QPainter(&picture).drawPixmap(k.w->mapFromGlobal(at), k.w->chartMenu->grab());
        picture.save(QDir(shots).filePath("chart-menu-keys.png"));
        k.w->chartMenu->close();
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
