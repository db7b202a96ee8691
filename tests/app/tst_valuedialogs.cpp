// Guards the value dialogs of a right press on the KU, X-shift, Y-shift, scale
// and cursor buttons: what each dialog offers, what accepting it applies (and
// to which dial), that cancelling changes nothing, and that only a right press
// opens one.
#include "dialoghelpers.h"
#include "windowfixture.h"

#include "cont_dial.h"
#include "dictionary.h"
#include "distancescale.h"
#include "interfacebutton.h"
#include "limitsandmarks.h"
#include "parambutton.h"
#include "tracechartsetup.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QInputDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include <functional>

using namespace QtCharts;

// Lets addColumn and QFETCH carry a mouse button through QVariant for onlyRightPressOpens().
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// What the dialog showed when it came up.
struct Shown
{
    // Check this before the other fields. A dialog that never came up leaves the defaults, and the
    // default mode, TextInput, is also what the scale dialog reports.
    bool seen = false;
    QString label, title;
    QInputDialog::InputMode mode = QInputDialog::TextInput;
    double min = 0, max = 0, step = 0, value = 0;
    int decimals = 0;
    int intMin = 0, intMax = 0, intValue = 0, intStep = 0;
    QStringList items;
    QString text;
};

// Right-presses `button`; the open dialog is read, changed by `fill` and
// accepted or cancelled from inside its own event loop. A press that opens
// nothing leaves `seen` false.
Shown answer(QWidget *button, const std::function<void(QInputDialog *)> &fill, bool accept,
    Qt::MouseButton mouseButton = Qt::RightButton)
{
    Shown shown;
    // The answerer has to be in place before the press below, which does not come back until the
    // dialog is closed. Its lambda holds references to locals and arguments of this function, so
    // it must not outlive the call.
    const Answerer answerer = answerModal<QInputDialog>([&](QInputDialog *dlg) {
        // What it showed is read once; a repeated answer sees the filled-in values.
        if (!shown.seen) {
            shown.seen = true;
            shown.label = dlg->labelText();
            shown.title = dlg->windowTitle();
            shown.mode = dlg->inputMode();
            shown.min = dlg->doubleMinimum();
            shown.max = dlg->doubleMaximum();
            shown.step = dlg->doubleStep();
            shown.value = dlg->doubleValue();
            shown.decimals = dlg->doubleDecimals();
            shown.intMin = dlg->intMinimum();
            shown.intMax = dlg->intMaximum();
            shown.intValue = dlg->intValue();
            shown.intStep = dlg->intStep();
            shown.items = dlg->comboBoxItems();
            shown.text = dlg->textValue();
        }
        // A null `fill` leaves the dialog's values as they came up. A `fill` can run more than
        // once if the answer is repeated, so it should set fixed values and not add to what it
        // finds.
        if (fill)
            fill(dlg);
        if (accept)
            dlg->accept();
        else
            dlg->reject();
    });
    QTest::mousePress(button, mouseButton);
    QTest::mouseRelease(button, mouseButton);
    return shown;
}

// In these tests a minstep of 1.25 gives a spacing of one base step, 2.5 gives two and 5.0 gives
// four. A value between is cut down: 4.7 / 1.25 = 3.76 gives three.
tdrgen::Params sampled(float minstep)
{
    tdrgen::Params p;
    p.sample_minstep = minstep;
    return p;
}

// Everything a dialog could change, in one comparable line.
QString state(MainWindow *w)
{
    // Only the slot in force is read, so a change made to another slot's shift would not show in
    // this line.
    const rfg_SHOWN &s = w->rfg_DATA[w->rfg_ID];
    // The floating-point values are printed with six significant digits. A smaller drift in KU
    // stays hidden here, which is why okUnchangedMovesNothing() puts a nine-digit KU in front.
    return QString("KU %1 scroll %2 offset %3 zoom %4 A %5 B %6 active %7 param "
                   "%8 cursor %9")
        .arg(double(w->master_params.KU))
        .arg(s.scroll)
        .arg(s.offset)
        .arg(w->master_scale)
        .arg(w->cursor_A_pos)
        .arg(w->cursor_B_pos)
        .arg(int(w->Cur_flag))
        .arg(w->param_dial->trueValue)
        .arg(w->cursor_dial->trueValue);
}

// A name that matches none of the tests below, a misspelt one included, yields cursor B's button,
// so new rows must use these exact strings.
QWidget *buttonNamed(MainWindow *w, const QString &name)
{
    if (name == "KU")
        return w->KU_button;
    if (name == "X shift")
        return w->H_offset_button;
    if (name == "Y shift")
        return w->V_offset_button;
    if (name == "scale")
        return w->scale_button;
    if (name == "cursor A")
        return w->curA_button;
    return w->curB_button;
}

} // namespace

// Each test function builds its own WindowFixture and window, so one row does not start from the
// cursors, shift or zoom another left in its window. The functions ending in _data only fill the
// table; Qt Test runs the function of the same name once for each row.
class TestValueDialogs : public QObject
{
    Q_OBJECT

private slots:
    void kuDialog_data();
    void kuDialog();
    void scaleDialog_data();
    void scaleDialog();
    void scaleDialogAtTheKuInForce();
    void xShiftDialog_data();
    void xShiftDialog();
    void yShiftDialog();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void cursorDialog_data();
    void cursorDialog();
    void cursorDialogStep_data();
    void cursorDialogStep();
    void onlyRightPressOpens_data();
    void onlyRightPressOpens();
    void noMetresNoDistanceDialog();
    void builtJustAfterTheFirstFrame_data();
    void builtJustAfterTheFirstFrame();
    void aDialogAlreadyUpIsLeftAlone();
    void typedDistanceLandsWhereTyped_data();
    void typedDistanceLandsWhereTyped();
    void okUnchangedMovesNothing_data();
    void okUnchangedMovesNothing();
    void rangeNeverPastTheEnd();
};

void TestValueDialogs::kuDialog_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("expectedDial"); // -1: the dial keeps its value
    // The dial counts thousandths of KU above 1, so 2.25 puts it at (2.25 - 1) * 1000 = 1250.
    QTest::newRow("KU selected") << int(KU) << 1250;
    // One dial serves whichever parameter is selected. With X shift selected it must go on showing
    // the shift while KU changes underneath.
    QTest::newRow("X shift selected") << int(H_OFFSET) << -1;
}

void TestValueDialogs::kuDialog()
{
    QFETCH(int, param);
    QFETCH(int, expectedDial);

    WindowFixture fx;
    MainWindow *w = fx.start();
    w->down_buttons->button(param)->click();
    w->KU_change(1.5);
    // Read after the selection and the KU change, both of which may move the dial, so that a later
    // difference can only come from the dialog.
    const int dialBefore = w->param_dial->trueValue;

    const Shown shown = answer(
        w->KU_button, [](QInputDialog *dlg) { dlg->setDoubleValue(2.25); }, true);

    QVERIFY(shown.seen);
    QCOMPARE(shown.mode, QInputDialog::DoubleInput);
    QCOMPARE(shown.min, 1.0);
    QCOMPARE(shown.max, 10.0);
    QCOMPARE(shown.decimals, 3);
    QCOMPARE(shown.step, 0.001);
    QCOMPARE(shown.value, 1.5);
    QCOMPARE(shown.label, QString("KU\nRange : [1; 10]"));
    QCOMPARE(shown.title, QString("KU"));

    QCOMPARE(float(w->master_params.KU), 2.25f); // a copy: the record field is packed
    QCOMPARE(w->param_dial->trueValue, expectedDial < 0 ? dialBefore : expectedDial);
}

void TestValueDialogs::scaleDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("expectedZoom");

    // Each width is twice the one before, 31.25 m * 2^zoom, and the position in the list is the
    // zoom itself: 500 m stands at index 4 because 31.25 * 16 = 500. Both the loop and the extra
    // row below rely on this.
    const QStringList items
        = {"31.25m", "62.5m", "125m", "250m", "500m", "1000m", "2000m", "4000m", "8000m"};
    for (int i = 0; i < items.size(); ++i)
        QTest::newRow(qPrintable(items[i])) << items[i] << int(SCALE) << i;
    QTest::newRow("500m, X shift selected") << "500m" << int(H_OFFSET) << 4;
}

void TestValueDialogs::scaleDialog()
{
    QFETCH(QString, item);
    QFETCH(int, param);
    QFETCH(int, expectedZoom);

    WindowFixture fx;
    MainWindow *w = fx.start();
    // Zoom 2 is 31.25 * 4 = 125 m, the item the dialog is expected to have selected when it opens.
    w->scale_change(2);
    w->down_buttons->button(param)->click();
    const int dialBefore = w->param_dial->trueValue;

    const Shown shown = answer(
        w->scale_button, [&](QInputDialog *dlg) { dlg->setTextValue(item); }, true);

    QVERIFY(shown.seen);
    QCOMPARE(shown.mode, QInputDialog::TextInput);
    QCOMPARE(shown.items,
        QStringList(
            {"31.25m", "62.5m", "125m", "250m", "500m", "1000m", "2000m", "4000m", "8000m"}));
    QCOMPARE(shown.text, QString("125m"));
    QCOMPARE(shown.label, QString("Scale\nRange : [31.25; 8000]"));
    QCOMPARE(shown.title, QString("Scale"));

    QCOMPARE(w->master_scale, expectedZoom);
    // With the scale selected the dial holds the zoom number and not the width in metres; with
    // another parameter selected it must stay where it was.
    QCOMPARE(w->param_dial->trueValue, param == SCALE ? expectedZoom : dialBefore);
}

// At KU 2 the window is 23.42 m wide at zoom 0: the list shows the real widths, and each item
// still selects its own zoom.
void TestValueDialogs::scaleDialogAtTheKuInForce()
{
    WindowFixture fx;
    MainWindow *w = fx.start();
    // A base step is 0.18737 m at KU 1 and half of that at KU 2. Zoom 0 spans 250 base steps,
    // hence 250 * 0.093685 = 23.42 m, and zoom 3 is eight times that, 187.37 m.
    w->KU_change(2.0);
    w->scale_change(2);
    const Shown shown = answer(
        w->scale_button, [&](QInputDialog *dlg) { dlg->setTextValue("187.37m"); }, true);
    QVERIFY(shown.seen);
    QCOMPARE(shown.items,
        QStringList({"23.42m", "46.84m", "93.69m", "187.37m", "374.74m", "749.48m", "1498.96m",
            "2997.92m", "5995.85m"}));
    QCOMPARE(shown.text, QString("93.69m"));
    QCOMPARE(shown.label, QString("Scale\nRange : [23.42; 5995.85]"));
    // The chosen text is a width rounded to two decimals, yet it has to lead back to the exact
    // zoom it was made from. The button then writes a space before the unit, which the list items
    // do not have.
    QCOMPARE(w->master_scale, 3);
    QCOMPARE(w->scale_button->text(), QString("Scale\n187.37 m"));
}

void TestValueDialogs::xShiftDialog_data()
{
    QTest::addColumn<float>("minstep");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("expectedStep");
    QTest::addColumn<int>("expectedScroll");

    // 12.3 / 0.125 = 98.4, and the fraction is dropped to give 98 base steps.
    QTest::newRow("spacing 1, 12.3 m") << 1.25f << 12.3 << 0.125 << 98;
    // The trace has a point only every fourth base step, so the dialog steps by 4 * 0.125 = 0.5 m
    // and the 98.4 steps go down to 24 whole spacings, 96.
    QTest::newRow("spacing 4 quantises") << 5.0f << 12.3 << 0.5 << 96;
    // A negative distance moves the trace the other way: -1 / 0.125 = -8.
    QTest::newRow("to the left") << 1.25f << -1.0 << 0.125 << -8;
}

void TestValueDialogs::xShiftDialog()
{
    QFETCH(float, minstep);
    QFETCH(double, metres);
    QFETCH(double, expectedStep);
    QFETCH(int, expectedScroll);

    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr", sampled(minstep));
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    // Adding the trace leaves X shift selected. The last check of this test depends on it, because
    // only then does the dial follow the scroll.
    QCOMPARE(w->down_buttons->checkedId(), int(H_OFFSET));
    w->dist_coef = 0.125; // the worked example's metres per base step
    // 16 base steps of 0.125 m make the 2.0 the dialog must open with. The limits come the same
    // way: 64000 steps of 0.125 m are 8000 m.
    w->rfg_DATA[0].scroll = 16;

    const Shown shown = answer(
        w->H_offset_button, [&](QInputDialog *dlg) { dlg->setDoubleValue(metres); }, true);

    QVERIFY(shown.seen);
    QCOMPARE(shown.mode, QInputDialog::DoubleInput);
    QCOMPARE(shown.min, -8000.0);
    QCOMPARE(shown.max, 8000.0);
    QCOMPARE(shown.decimals, 2);
    QCOMPARE(shown.step, expectedStep);
    QCOMPARE(shown.value, 2.0);
    QCOMPARE(shown.label, QString("X Shift\nRange : [-8000; 8000]"));
    QCOMPARE(shown.title, QString("X Shift"));

    QCOMPARE(w->rfg_DATA[0].scroll, expectedScroll);
    QCOMPARE(w->param_dial->trueValue, expectedScroll);
}

void TestValueDialogs::yShiftDialog()
{
    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr");
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    // A negative start shows that the dialog opens with the sign kept. The click that follows
    // selects Y shift, so that the dial takes part in the final check.
    w->V_Offset_change(-7);
    w->V_offset_button->click();
    QCOMPARE(w->down_buttons->checkedId(), int(V_OFFSET));

    const Shown shown = answer(
        w->V_offset_button, [](QInputDialog *dlg) { dlg->setIntValue(30); }, true);

    QVERIFY(shown.seen);
    // The Y shift is a plain whole number and not a distance, so neither the metres per base step
    // nor the sample spacing plays a part in it.
    QCOMPARE(shown.mode, QInputDialog::IntInput);
    QCOMPARE(shown.intMin, -256);
    QCOMPARE(shown.intMax, 256);
    QCOMPARE(shown.intStep, 1);
    QCOMPARE(shown.intValue, -7);
    QCOMPARE(shown.label, QString("Y Shift\nRange : [-256; 256]"));
    QCOMPARE(shown.title, QString("Y Shift"));

    QCOMPARE(w->rfg_DATA[0].offset, 30);
    QCOMPARE(w->param_dial->trueValue, 30);
}

void TestValueDialogs::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("param");
    for (const char *name : {"KU", "X shift", "Y shift", "scale", "cursor A", "cursor B"})
        QTest::newRow(name) << QString(name) << int(H_OFFSET);
    // In these three rows the dial shows the very value the dialog edits, so a dialog that applied
    // its value while it was being typed, and did not take it back, would be caught on the dial
    // too.
    QTest::newRow("KU, KU selected") << "KU" << int(KU);
    QTest::newRow("scale, scale selected") << "scale" << int(SCALE);
    QTest::newRow("Y shift, Y shift selected") << "Y shift" << int(V_OFFSET);
}

void TestValueDialogs::cancelChangesNothing()
{
    QFETCH(QString, button);
    QFETCH(int, param);

    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr");
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    // cursorSetup_slot() moves whichever cursor is selected, hence the switching back and forth. A
    // ends at 30 and B at 60 with A active, so swapped or overwritten positions would show in the
    // state line.
    w->cursorSetup_slot(30);
    w->cursorSelect_slot(CURSOR_B);
    w->cursorSetup_slot(60);
    w->cursorSelect_slot(CURSOR_A);
    w->down_buttons->button(param)->click();
    const QString before = state(w);

    // Every field gets a new value before the dialog is cancelled.
    const Shown shown = answer(
        buttonNamed(w, button),
        [](QInputDialog *dlg) {
            // One `fill` serves all the dialogs, whichever input mode they use. The list is
            // touched only when it has items, since last() on an empty list is not allowed.
            dlg->setDoubleValue(3.0);
            dlg->setIntValue(33);
            if (!dlg->comboBoxItems().isEmpty())
                dlg->setTextValue(dlg->comboBoxItems().last());
        },
        false);

    QVERIFY(shown.seen);
    QCOMPARE(state(w), before);
}

void TestValueDialogs::cursorDialog_data()
{
    QTest::addColumn<float>("minstep");
    QTest::addColumn<int>("active");
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("metres");
    QTest::addColumn<int>("expectedA");
    QTest::addColumn<int>("expectedB");

    // A starts at 16 (2.00 m), B at 24 (3.00 m).
    QTest::newRow("A active, 10.06 m") << 1.25f << int(CURSOR_A) << "cursor A" << 10.06 << 80 << 24;
    // 10.4 / 0.125 = 83.2 base steps, which holds 20 whole spacings of 4. The cursor lands on 80,
    // the sample below, although 84 is nearer.
    QTest::newRow("A active, snapped to spacing 4")
        << 5.0f << int(CURSOR_A) << "cursor A" << 10.4 << 80 << 24;
    QTest::newRow("B active, 5 m") << 1.25f << int(CURSOR_B) << "cursor B" << 5.0 << 16 << 40;
    // The button decides which cursor moves, not the selection: 5 / 0.125 = 40 goes to B, and A
    // stays at 16 although it is the active one.
    QTest::newRow("B's dialog while A is active")
        << 1.25f << int(CURSOR_A) << "cursor B" << 5.0 << 16 << 40;
    // The snapping must also hold for a cursor that is not active at the time, so the result is
    // the same 80 as in the row with A active.
    QTest::newRow("A's dialog while B is active, snapped")
        << 5.0f << int(CURSOR_B) << "cursor A" << 10.4 << 80 << 24;
}

void TestValueDialogs::cursorDialog()
{
    QFETCH(float, minstep);
    QFETCH(int, active);
    QFETCH(QString, button);
    QFETCH(double, metres);
    QFETCH(int, expectedA);
    QFETCH(int, expectedB);

    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr", sampled(minstep));
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    w->dist_coef = 0.125; // the worked example's metres per base step
    // Each cursor must be selected before it can be placed. The cursor under test is selected
    // last, and 16 and 24 are both multiples of 4, so they are sample positions in the rows with
    // the wider spacing as well.
    w->cursorSelect_slot(CURSOR_A);
    w->cursorSetup_slot(16);
    w->cursorSelect_slot(CURSOR_B);
    w->cursorSetup_slot(24);
    w->cursorSelect_slot(active);
    const QString name = button == "cursor A" ? "Cursor A" : "Cursor B";

    const Shown shown = answer(
        buttonNamed(w, button), [&](QInputDialog *dlg) { dlg->setDoubleValue(metres); }, true);

    QVERIFY(shown.seen);
    QCOMPARE(shown.mode, QInputDialog::DoubleInput);
    QCOMPARE(shown.title, name);
    QCOMPARE(shown.label, name + "\nRange : [0; 8000]");
    QCOMPARE(shown.decimals, 2);
    QCOMPARE(shown.min, 0.0);
    QCOMPARE(shown.max, 8000.0);
    // The value belongs to the button pressed, 16 * 0.125 = 2.0 or 24 * 0.125 = 3.0, whichever
    // cursor is active.
    QCOMPARE(shown.value, button == "cursor A" ? 2.0 : 3.0);

    QCOMPARE(w->cursor_A_pos, expectedA);
    QCOMPARE(w->cursor_B_pos, expectedB);
    // The active cursor stays active and keeps the dial, which continues from its
    // snapped position; its caption still names it.
    QCOMPARE(int(w->Cur_flag), active);
    QCOMPARE(int(w->Cur_flag_true), active);
    // Read after the dialog, so it is the new position when the active cursor was the one moved
    // and the old one otherwise. The dial must agree in both cases.
    const int activePos = active == CURSOR_A ? w->cursor_A_pos : w->cursor_B_pos;
    QCOMPARE(w->cursor_dial->trueValue, activePos);
    const QString activeName = active == CURSOR_A ? "Cursor A" : "Cursor B";
    QCOMPARE(w->cursor_dial->titleText, activeName + "\n" + w->count_to_distance(activePos));
    // The moved cursor's button shows where it went, and the active cursor is
    // drawn on top.
    InterfaceButton *moved = button == "cursor A" ? w->curA_button : w->curB_button;
    const int movedPos = button == "cursor A" ? w->cursor_A_pos : w->cursor_B_pos;
    QVERIFY2(moved->text().startsWith(name + "\n x = " + w->count_to_distance(movedPos)),
        qPrintable(moved->text()));
    QLineSeries *activeLine = active == CURSOR_A ? w->cursor_A : w->cursor_B;
    // The drawing order holds base-class pointers, and QCOMPARE wants the same type on both sides,
    // hence the cast.
    QCOMPARE(
        tracechart::drawingOrder(w->Plot_Chart).last(), static_cast<QAbstractSeries *>(activeLine));
    // The difference has no sign: with A at 80 and B at 24 it is the distance of 56 steps, just as
    // it would be with the two swapped.
    QCOMPARE(w->delta_lbl->text(),
        "Δ = " + w->count_to_distance(qAbs(w->cursor_A_pos - w->cursor_B_pos)));
}

void TestValueDialogs::cursorDialogStep_data()
{
    QTest::addColumn<QList<float>>("files"); // sampling steps of slots 0, 1, ...; 0 is master
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("diff");
    QTest::addColumn<double>("expectedStep"); // metres at 0.125 m per base step

    QTest::newRow("no master: one base step") << QList<float>() << 0 << false << 0.125;
    // Slot 1 has a spacing of 4, so the step is 4 * 0.125 = 0.5 m. The master's spacing of 2 would
    // give 0.25.
    QTest::newRow("current slot's spacing") << QList<float>({2.5f, 5.0f}) << 1 << false << 0.5;
    // Slot 2 holds no trace, so there is no spacing of its own to use.
    QTest::newRow("empty current slot: the master's") << QList<float>({5.0f}) << 2 << false << 0.5;
    // In difference mode the cursor steps along the drawn difference points.
    QTest::newRow("difference mode: the coarser slot")
        << QList<float>({2.5f, 5.0f}) << 1 << true << 0.5;
    QTest::newRow("difference mode: master c 1, slot c 4")
        << QList<float>({1.25f, 5.0f}) << 1 << true << 0.5;
    // Here the selected slot is the finer one, with a spacing of 2 that would give 0.25 m. The
    // expected 0.5 can only come from the master.
    QTest::newRow("difference mode: the coarser master")
        << QList<float>({5.0f, 2.5f}) << 1 << true << 0.5;
}

void TestValueDialogs::cursorDialogStep()
{
    QFETCH(QList<float>, files);
    QFETCH(int, selected);
    QFETCH(bool, diff);
    QFETCH(double, expectedStep);

    WindowFixture fx;
    MainWindow *w = fx.start();
    for (int i = 0; i < files.size(); ++i)
        w->add_Selected_RFG(fx.writeFile(QString("f%1.tdr").arg(i), sampled(files[i])), i);
    // The slot is chosen after the files are in, and may be one that got none. Difference mode
    // follows, when both the traces and the selection are settled.
    w->rfgSelect_slot(selected);
    if (diff)
        w->setDiff_flag(true);
    w->dist_coef = 0.125;

    // Only the step the dialog came up with matters, so nothing is filled in and the dialog is
    // cancelled.
    const Shown shown = answer(w->curA_button, nullptr, false);

    QVERIFY(shown.seen);
    QCOMPARE(shown.step, expectedStep);
}

void TestValueDialogs::onlyRightPressOpens_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<int>("dialogs");

    QTest::newRow("KU, right") << "KU" << Qt::RightButton << 1;
    QTest::newRow("KU, left") << "KU" << Qt::LeftButton << 0;
    QTest::newRow("KU, middle") << "KU" << Qt::MiddleButton << 0;
    QTest::newRow("cursor B, left") << "cursor B" << Qt::LeftButton << 0;
    QTest::newRow("scale, middle") << "scale" << Qt::MiddleButton << 0;
}

void TestValueDialogs::onlyRightPressOpens()
{
    QFETCH(QString, button);
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(int, dialogs);

    WindowFixture fx;
    MainWindow *w = fx.start();
    // The dialog is one object that the window keeps, and it emits finished() on accepting and
    // rejecting alike, so the count is the number of times it was open.
    QSignalSpy finished(w->input_dialog, &QDialog::finished);

    answer(buttonNamed(w, button), nullptr, false, mouseButton);

    QCOMPARE(finished.count(), dialogs);
}

void TestValueDialogs::noMetresNoDistanceDialog()
{
    WindowFixture fx;
    MainWindow *w = fx.start();
    // With no metres to a base step, a typed distance could not be divided into steps. The three
    // dialogs that take a distance must then not open at all.
    w->dist_coef = 0.0;
    QSignalSpy finished(w->input_dialog, &QDialog::finished);
    const QString before = state(w);

    // The answer would accept 3.0 if a dialog came up, so one opened by mistake would be caught by
    // the count and could also show in the state.
    for (const char *name : {"X shift", "cursor A", "cursor B"})
        answer(
            buttonNamed(w, name), [](QInputDialog *dlg) { dlg->setDoubleValue(3.0); }, true);

    QCOMPARE(finished.count(), 0);
    QCOMPARE(state(w), before);
}

void TestValueDialogs::builtJustAfterTheFirstFrame_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("English") << QByteArray("[General]\nlanguage=en_US\n") << "OK"
                             << "Cancel";
    // The expected OK of this row is written in Cyrillic letters. It looks like the Latin one but
    // does not compare equal to it.
    QTest::newRow("Russian") << QByteArray("[General]\nlanguage=ru_RU\n") << "ОК"
                             << "Отмена";
}

// The value dialog is not built while the window starts; it is built, in the language in
// force and without being shown, once the window's first frame is on the screen.
void TestValueDialogs::builtJustAfterTheFirstFrame()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, ok);
    QFETCH(QString, cancel);
    WindowFixture f;
    QDir().mkpath(f.dir.filePath("settings"));
    // The folder and the settings file must be in place before the window is constructed for its
    // language to take effect. The window is made here by hand, not by start(), so that it can be
    // looked at before it is shown.
    SettingsData::setSettingsFolderForTests(f.dir.filePath("settings"));
    f.writeBytes("settings/settings_current.ini", settings);
    f.w.reset(new MainWindow);
    MainWindow *w = f.w.get();
    // QInputDialog creates its inner widgets only when they are first needed, so a missing button
    // box means that the dialog has not been built yet.
    QVERIFY(!w->input_dialog->findChild<QDialogButtonBox *>());
    QSignalSpy finished(w->input_dialog, &QDialog::finished);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The building runs from the event loop after the first paint, which can be later than the
    // moment the window counts as exposed, so the test waits for it.
    QTRY_VERIFY(w->input_dialog->findChild<QDialogButtonBox *>());
    auto *box = w->input_dialog->findChild<QDialogButtonBox *>();
    QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), ok);
    QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), cancel);
    // Each of the three input modes was opened and rejected, never shown on the screen.
    QCOMPARE(finished.count(), 3);
    QVERIFY(!w->input_dialog->isVisible());
    // Were the attribute left on, the dialog would open for the user later without ever appearing
    // on the screen.
    QVERIFY(!w->input_dialog->testAttribute(Qt::WA_DontShowOnScreen));
}

// A dialog that is already up when the first frame has been shown is the user's: the
// building of the modes must not reject it.
void TestValueDialogs::aDialogAlreadyUpIsLeftAlone()
{
    WindowFixture f;
    QDir().mkpath(f.dir.filePath("settings"));
    SettingsData::setSettingsFolderForTests(f.dir.filePath("settings"));
    f.w.reset(new MainWindow);
    MainWindow *w = f.w.get();
    QSignalSpy finished(w->input_dialog, &QDialog::finished);
    // The work after the first frame is a zero timer queued from the chart's first paint. This
    // filter sees that paint before the window's own watch does, so its first timer is queued
    // before that work and its second one after it: once the second has run, so has the work.
    bool workDone = false;
    // A class inside a function cannot have Q_OBJECT. None is needed, as it only overrides
    // eventFilter() and serves as the context of its timers, which are dropped if it is destroyed
    // first.
    struct FirstPaint : QObject
    {
        bool *done;
        bool seen = false;
        explicit FirstPaint(bool *d)
            : done(d)
        { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Only the first paint counts. A later one would queue more timers that say nothing
            // about the order being tested.
            if (event->type() == QEvent::Paint && !seen) {
                seen = true;
                bool *d = done;
                QTimer::singleShot(
                    0, this, [this, d] { QTimer::singleShot(0, this, [d] { *d = true; }); });
            }
            // The paint is only observed. Returning true would swallow it and the chart would not
            // be drawn.
            return false;
        }
    } firstPaint(&workDone);
    // Qt calls the filter installed last first, which puts this one ahead of any the window
    // installed in its constructor. A graphics view is painted on its viewport, so that is the
    // object to watch.
    w->Plot_View->viewport()->installEventFilter(&firstPaint);
    // open() returns at once, unlike exec(), so the dialog is already up when the window is shown
    // and paints for the first time.
    w->input_dialog->open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY(workDone);
    w->Plot_View->viewport()->removeEventFilter(&firstPaint);
    QVERIFY(w->input_dialog->isVisible());
    QCOMPARE(finished.count(), 0);
    // Comes after the count is checked, because rejecting emits finished() as well.
    w->input_dialog->reject();
}

// The main function needs only the class declaration above, so the test functions defined below it
// still belong to the same program.
QTEST_MAIN(TestValueDialogs)
#include "tst_valuedialogs.moc"

// A window whose one trace (sampled every `minstep` ns) is shown in `unit` ("m" or "ft") at
// the float KU `ku`.
MainWindow *windowAt(WindowFixture &fx, float minstep, const QString &unit, float ku)
{
    const QString path = fx.writeFile("a.tdr", sampled(minstep));
    MainWindow *w
        = fx.start(settingsWithFiles({path}) + "[General]\ndistanceUnit=" + unit.toLatin1() + "\n");
    w->KU_change(ku);
    // The function returns a pointer, so QVERIFY, which leaves with a plain return, cannot be used
    // here. A KU that was refused or rounded would make every distance expected by the callers
    // wrong, so the run stops.
    if (float(w->master_params.KU) != ku)
        qFatal("KU %g not taken", double(ku));
    return w;
}

void TestValueDialogs::typedDistanceLandsWhereTyped_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<float>("ku");
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("expected"); // base steps

    // The step is a hair over 0.125 m, so 10 m is 79.9999996 steps. Plain truncation would give
    // 79, while the rows expect the 80 the user meant.
    const float start = float(units::kDefaultKU); // 0.12500000057 m per base step
    // An eighth of a foot is 0.125 * 0.3048 = 0.0381 m. Dividing the metres per step at KU 1 by it
    // gives the KU, about 4.918, at which one step is that long.
    const float eighthFoot = float(distancescale::kDistCoef0 / 0.0381); // 0.125 ft per step
    QTest::newRow("cursor A, 10 m") << "cursor A"
                                    << "m" << start << 10.0 << 80;
    QTest::newRow("cursor A, 12.5 m") << "cursor A"
                                      << "m" << start << 12.5 << 100;
    QTest::newRow("cursor B, 5 m") << "cursor B"
                                   << "m" << start << 5.0 << 40;
    // Far from zero the shortfall grows with the distance: 1000 m is about 7999.99996 steps and
    // must still land on 8000.
    QTest::newRow("cursor A, 1000 m") << "cursor A"
                                      << "m" << start << 1000.0 << 8000;
    QTest::newRow("cursor A, 10 ft") << "cursor A"
                                     << "ft" << eighthFoot << 10.0 << 80;
    QTest::newRow("X shift, 1.25 m") << "X shift"
                                     << "m" << start << 1.25 << 10;
    QTest::newRow("X shift, 2.5 m") << "X shift"
                                    << "m" << start << 2.5 << 20;
    // The same on the negative side, where cutting towards zero would give -19 instead of -20.
    QTest::newRow("X shift, -2.5 m") << "X shift"
                                     << "m" << start << -2.5 << -20;
    QTest::newRow("X shift, -2.5 ft") << "X shift"
                                      << "ft" << eighthFoot << -2.5 << -20;
    // 98.4 steps is a real fraction and not a rounding error, so it is still cut to 98. That place
    // reads as 12.25 m, which is why the test does not compare its text with the typed value.
    QTest::newRow("X shift, 12.3 m truncates") << "X shift"
                                               << "m" << start << 12.3 << 98;
}

void TestValueDialogs::typedDistanceLandsWhereTyped()
{
    QFETCH(QString, button);
    QFETCH(QString, unit);
    QFETCH(float, ku);
    QFETCH(double, typed);
    QFETCH(int, expected);

    WindowFixture fx;
    MainWindow *w = windowAt(fx, 1.25f, unit, ku);
    const Shown shown = answer(
        buttonNamed(w, button), [&](QInputDialog *dlg) { dlg->setDoubleValue(typed); }, true);
    QVERIFY(shown.seen);
    // Each button has its own target: the scroll of slot 0, which holds the only trace, or the
    // position of one of the cursors.
    const int got = button == "X shift" ? w->rfg_DATA[0].scroll
        : button == "cursor A"          ? w->cursor_A_pos
                                        : w->cursor_B_pos;
    QCOMPARE(got, expected);
    // Where it landed reads as what was typed.
    if (button != "X shift" || typed != 12.3)
        QCOMPARE(w->count_to_distance(got),
            QString::number(typed, 'f', 2) + ' ' + (unit == "ft" ? "ft" : "m"));
}

void TestValueDialogs::okUnchangedMovesNothing_data()
{
    QTest::addColumn<float>("minstep");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<float>("ku");

    const float start = float(units::kDefaultKU);
    for (const char *unit : {"m", "ft"}) {
        // Two units, six KU values and two sampling steps make 24 rows. Most of these KU values
        // give a step that two decimals cannot express exactly, so the number shown in the dialog
        // is not quite the place it stands for.
        for (const float ku : {start, 1.0f, 1.2345f, 2.5f, 7.777f, 10.0f}) {
            // 4.7 ns: three base steps a sample, whose distances round to two decimals badly.
            for (const float minstep : {1.25f, 4.7f})
                QTest::addRow("%s, KU %g, %g ns", unit, double(ku), double(minstep))
                    << minstep << QString(unit) << ku;
        }
    }
}

// Opening any value dialog and pressing OK without a change leaves everything as it was,
// wherever the cursors and the shift stand.
void TestValueDialogs::okUnchangedMovesNothing()
{
    QFETCH(float, minstep);
    QFETCH(QString, unit);
    QFETCH(float, ku);

    WindowFixture fx;
    MainWindow *w = windowAt(fx, minstep, unit, ku);
    // Nine significant digits tell any two float values apart, so even the smallest change of KU
    // shows in the comparison.
    const auto exact
        = [w] { return QString::number(double(w->master_params.KU), 'g', 9) + ' ' + state(w); };
    // The places run from next to the start up to the chart's last step, 64000. None is a multiple
    // of three, the spacing of the 4.7 ns rows.
    const QList<int> places {1, 40, 59, 4097, 31999, 64000};
    for (int i = 0; i < places.size(); ++i) {
        w->cursorSelect_slot(CURSOR_B);
        // B takes the place three further on in the list, so each cursor is ahead of the other in
        // half of the rounds: A at 1 with B at 4097, later A at 4097 with B at 1. A is selected
        // last and stays active.
        w->cursorSetup_slot(places[(i + 3) % places.size()]);
        w->cursorSelect_slot(CURSOR_A);
        w->cursorSetup_slot(places[i]);
        // The sign alternates, so the shift is tried on both sides of zero, from 1 to -64000.
        w->H_Offset_change(i % 2 ? -places[i] : places[i]);
        for (const char *name : {"cursor A", "cursor B", "X shift", "KU", "Y shift", "scale"}) {
            // The state is taken afresh for each dialog, so a failure names the one that moved
            // something and not an earlier one.
            const QString before = exact();
            QVERIFY(answer(buttonNamed(w, name), nullptr, true).seen);
            QVERIFY2(exact() == before,
                qPrintable(QString("%1 at %2: %3 became %4")
                               .arg(name)
                               .arg(places[i])
                               .arg(before, exact())));
        }
    }
}

// The last distance a dialog states and accepts is never past the chart's true end.
void TestValueDialogs::rangeNeverPastTheEnd()
{
    WindowFixture fx;
    // The end is cut, not rounded, to two decimals: 11991.698 becomes 11991.69, whereas 11991.70
    // would lie past it.
    MainWindow *w = windowAt(fx, 1.25f, "m", 1.0f); // the chart ends at 11991.698 m
    for (const char *name : {"cursor A", "X shift"}) {
        const Shown shown = answer(buttonNamed(w, name), nullptr, false);
        QVERIFY(shown.seen);
        QCOMPARE(shown.max, 11991.69);
        QVERIFY2(shown.label.endsWith("11991.69]"), qPrintable(shown.label));
    }
    // The stated end accepted lands on the last step it reaches.
    answer(
        w->curA_button, [](QInputDialog *dlg) { dlg->setDoubleValue(11991.69); }, true);
    // 11991.69 m is 0.008 m short of the end, and with steps of about 0.18737 m that makes
    // 63999.96 steps. The gap is too large to pass for a rounding error, so the cursor stops at
    // 63999 and not at 64000.
    QCOMPARE(w->cursor_A_pos, 63999);
}
