// Guards the chart event filter: placing and dragging the active cursor with
// the pointer (and the chart drawn during a drag as at rest), the middle-button pan, the wheel over
// the chart and both dials, the chart menu, the about box and the single language-change trigger,
// and that no event is ever consumed.
#include "dialoghelpers.h"
#include "windowfixture.h"

#include "cont_dial.h"
#include "dictionary.h"
#include "parambutton.h"

#include <QAction>
#include <QButtonGroup>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace QtCharts;

// Drives a real main window with synthetic pointer, wheel and language events and checks the state
// they leave behind: cursor positions, dial values, axis range, pointer shape and popups. Each
// test builds its own WindowFixture and starts a window from it; those that need a trace first
// write a sampled file and load it into a slot. Chart targets come from at() or atItem(), and
// mouse() and wheel() deliver hand-built events synchronously, so the results can be compared on
// the next line. The order matters: at() uses the axis range in force when it is called, so zoom
// and range are set before it.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// Viewport position of the chart value (x, y): the filter reads viewport
// positions as scene positions, so the inverse is the chart's own mapping to
// its parent (the scene).
QPointF at(MainWindow *w, double x, double y = 0)
{
    // mapToPosition works from the current axis range, so the same value lands on another pixel
    // after a zoom or pan. Call this only once the range is final, and call it again for each
    // later event.
    return w->Plot_Chart->mapToParent(w->Plot_Chart->mapToPosition(QPointF(x, y)));
}

// Viewport position of the chart's item coordinates (ix, iy).
QPointF atItem(MainWindow *w, double ix, double iy)
{
    // Item coordinates don't depend on the axis range. A target computed this way stays put while
    // a pan moves the axis, which is why the pan tests measure pointer travel with it.
    return w->Plot_Chart->mapToParent(QPointF(ix, iy));
}

QWidget *viewport(MainWindow *w)
{
    // A graphics view receives its mouse and wheel input on the viewport widget, so events must be
    // sent there and not to the view itself.
    return w->Plot_View->viewport();
}

// Sends one mouse event with an unrounded position and a freely chosen set of held buttons, which
// lets a test describe states such as two buttons down at once. For a release, held must no longer
// contain the released button.
void mouse(
    QWidget *target, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(
        type, pos, QPointF(target->mapToGlobal(pos.toPoint())), button, held, Qt::NoModifier);
    // sendEvent runs the event filters and handlers before it returns, so the event can live on
    // the stack and its effects are complete when the helper ends.
    QApplication::sendEvent(target, &e);
}

void wheel(QWidget *target, QPoint angle)
{
    const QPointF c = QRectF(target->rect()).center();
    // Only the angle delta is filled in; the pixel delta stays null and there is no scroll phase,
    // as with a plain mouse wheel. One notch is 120, positive when turned away from the user.
    QWheelEvent e(c, QPointF(target->mapToGlobal(c.toPoint())), QPoint(), angle, Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

// Makes file parameters that differ from the defaults only in the sampling step. The tables below
// pair 1.25 with a spacing of 1 base step, 2.5 with 2 and 5.0 with 4.
tdrgen::Params sampled(float minstep)
{
    tdrgen::Params p;
    p.sample_minstep = minstep;
    return p;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row with a new window, so no state carries over
// between rows.
class TestEventFilter : public QObject
{
    Q_OBJECT

private slots:
    void leftPress_data();
    void leftPress();
    void leftDragFollowsAndClamps();
    void twoButtonsOnlyRecordPosition();
    void middlePan_data();
    void middlePan();
    void wheelStepsCursor_data();
    void wheelStepsCursor();
    void wheelZoom_data();
    void wheelZoom();
    void parameterWheel_data();
    void parameterWheel();
    void rightPressOpensChartMenu();
    void languageChangeTrigger_data();
    void languageChangeTrigger();
    void logoOpensAboutQt_data();
    void logoOpensAboutQt();
    void eventsPassOn();
    void dragDrawsTheChartAsAtRest();
};

void TestEventFilter::leftPress_data()
{
    QTest::addColumn<float>("minstep");
    QTest::addColumn<QPointF>("value"); // chart value under the pointer
    QTest::addColumn<int>("expectedPos");
    QTest::addColumn<int>("expectedDial");

    // The cursor starts at 40; a press that places nothing leaves it and the dial
    // there.
    QTest::newRow("inside, snapped to spacing 4") << 5.0f << QPointF(102.5, 0) << 100 << 102;
    // The dial keeps the whole base step while the cursor goes down to a multiple of the spacing.
    // With spacing 4, 102.5 gives dial 102 and cursor 100; with spacing 1, 57.5 gives 57 for both.
    QTest::newRow("inside, spacing 1") << 1.25f << QPointF(57.5, 20) << 57 << 57;
    QTest::newRow("left of the plot area") << 1.25f << QPointF(-6, 0) << 40 << 40;
    QTest::newRow("below the plot area") << 1.25f << QPointF(100, -150) << 40 << 40;
    QTest::newRow("above the plot area") << 1.25f << QPointF(100, 150) << 40 << 40;
}

void TestEventFilter::leftPress()
{
    QFETCH(float, minstep);
    QFETCH(QPointF, value);
    QFETCH(int, expectedPos);
    QFETCH(int, expectedDial);

    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr", sampled(minstep));
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    w->scale_change(0); // 0 .. 250, about two pixels per base step
    // 40 is a multiple of both spacings used in the table, so the starting position is the same in
    // each row and is not altered by snapping.
    w->cursorSetup_slot(40);
    QCOMPARE(w->cursor_A_pos, 40);

    // Real QTest presses land on whole pixels; the targets sit mid-way between
    // samples so the rounding cannot cross one.
    const QPoint pos = at(w, value.x(), value.y()).toPoint();
    QTest::mousePress(viewport(w), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(viewport(w), Qt::LeftButton, Qt::NoModifier, pos);

    QCOMPARE(w->cursor_A_pos, expectedPos);
    QCOMPARE(w->cursor_dial->trueValue, expectedDial);
    // The inactive cursor must stay at its initial 0, which shows that the press reached the
    // active one alone.
    QCOMPARE(w->cursor_B_pos, 0);
}

void TestEventFilter::leftDragFollowsAndClamps()
{
    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr");
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    w->scale_change(0);
    QWidget *vp = viewport(w);

    // The half step keeps the target clear of a sample boundary: 50.5 must come out as 50, and a
    // small mapping error cannot turn it into 49 or 51.
    mouse(vp, QEvent::MouseButtonPress, at(w, 50.5), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->cursor_A_pos, 50);
    mouse(vp, QEvent::MouseMove, at(w, 120.5, 40), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->cursor_A_pos, 120);
    QCOMPARE(w->cursor().shape(), Qt::ClosedHandCursor);

    // Leaving the plot area keeps dragging; beyond the ends the position is
    // clamped.
    mouse(vp, QEvent::MouseMove, at(w, -30, 200), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->cursor_A_pos, 0);
    QCOMPARE(w->cursor_dial->trueValue, 0);

    mouse(vp, QEvent::MouseButtonRelease, at(w, -30, 200), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(w->chart_cursor_plot.shape(), Qt::ArrowCursor);

    // A move without a button places nothing.
    mouse(vp, QEvent::MouseMove, at(w, 200.5), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w->cursor_A_pos, 0);
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
}

void TestEventFilter::twoButtonsOnlyRecordPosition()
{
    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr");
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    w->scale_change(0);
    // Starting the window at 1000 leaves room to the left, so an unwanted pan would show in the
    // axis minimum instead of being hidden by the lower limit.
    w->setPlotRange(1000, 1250);
    w->cursorSetup_slot(1100);
    QWidget *vp = viewport(w);
    const Qt::MouseButtons both = Qt::LeftButton | Qt::MiddleButton;
    const QRectF plot = w->Plot_Chart->plotArea();

    const double x0 = plot.left() + 100.0, y = plot.center().y();
    mouse(vp, QEvent::MouseButtonPress, atItem(w, x0, y), Qt::MiddleButton, both);
    // mp holds the pointer's x in whole chart item pixels, hence the int() around a position that
    // may have a fraction. It has to follow the pointer even while two buttons are held and
    // nothing else reacts.
    QCOMPARE(w->mp, int(x0));
    QCOMPARE(w->cursor_A_pos, 1100);

    mouse(vp, QEvent::MouseMove, atItem(w, x0 + 40.0, y), Qt::NoButton, both);
    QCOMPARE(w->mp, int(x0 + 40.0));
    // Forty pixels of travel with the middle button down would normally pan. With the left button
    // held as well, the axis, the cursor and the pointer shape must all stay as they were.
    QCOMPARE(w->cust_axisX->min(), 1000.0);
    QCOMPARE(w->cursor_A_pos, 1100);
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);

    // Right and middle together open no menu: nothing is modal afterwards and no
    // popup is up.
    mouse(vp, QEvent::MouseButtonPress, atItem(w, x0, y), Qt::RightButton,
        Qt::RightButton | Qt::MiddleButton);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(w->mp, int(x0));
}

void TestEventFilter::middlePan_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<float>("width"); // trueWidth, plot-area pixels
    QTest::addColumn<double>("dx"); // pointer travel in chart item pixels
    QTest::addColumn<double>("expectedMin");

    // The window starts at 1000 so that both directions have room.
    QTest::newRow("zoom 0, 10 px right") << 0 << 500.0f << 10.0 << 1005.0;
    QTest::newRow("zoom 3, 10 px right") << 3 << 500.0f << 10.0 << 1040.0;
    QTest::newRow("zoom 0, 10 px left") << 0 << 500.0f << -10.0 << 995.0;
    // A width of 0 cannot serve as a divisor, so the range is expected to stay where it is.
    QTest::newRow("no plot width yet") << 0 << 0.0f << 10.0 << 1000.0;
}

void TestEventFilter::middlePan()
{
    QFETCH(int, zoom);
    QFETCH(float, width);
    QFETCH(double, dx);
    QFETCH(double, expectedMin);

    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr");
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    w->scale_change(zoom);
    // The visible span doubles with each zoom step: 250 at zoom 0, 2000 at zoom 3 and 64000 at
    // zoom 8.
    const int span = 250 << zoom;
    w->setPlotRange(1000, 1000 + span);
    w->cursorSetup_slot(1100);
    w->trueWidth = width; // after setPlotRange, which refreshes it
    QWidget *vp = viewport(w);
    const QRectF plot = w->Plot_Chart->plotArea();
    // The start is floored to a whole pixel because mp is an integer. Otherwise the travel
    // measured from mp could differ from dx by a fraction and the exact comparison of the axis
    // minimum would fail.
    const double x0 = std::floor(plot.left()) + 100.0, y = plot.center().y();

    mouse(vp, QEvent::MouseButtonPress, atItem(w, x0, y), Qt::MiddleButton, Qt::MiddleButton);
    mouse(vp, QEvent::MouseMove, atItem(w, x0 + dx, y), Qt::NoButton, Qt::MiddleButton);

    QCOMPARE(w->cust_axisX->min(), expectedMin);
    // Both ends must move by the same amount, since a pan that changed the span would amount to a
    // zoom.
    QCOMPARE(w->cust_axisX->max(), expectedMin + span);
    QCOMPARE(w->master_scale, zoom);
    QCOMPARE(w->cursor_A_pos, 1100); // panning never moves the cursor
    QCOMPARE(w->cursor().shape(), Qt::ClosedHandCursor);
    QCOMPARE(w->mp, int(x0 + dx));

    mouse(vp, QEvent::MouseButtonRelease, atItem(w, x0 + dx, y), Qt::MiddleButton, Qt::NoButton);
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
}

void TestEventFilter::wheelStepsCursor_data()
{
    QTest::addColumn<bool>("onDial"); // the cursor dial instead of the chart
    QTest::addColumn<bool>("zoomMode"); // only the dial may be tried in zoom mode
    QTest::addColumn<float>("masterStep"); // sampling step of slot 0, the master
    QTest::addColumn<float>("currentStep"); // of slot 1, selected; 0: slot 0 is selected
    QTest::addColumn<bool>("diff");
    QTest::addColumn<int>("forcedCoef"); // spacing written into the current slot; 0: none
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("expectedDial");
    QTest::addColumn<int>("expectedPos");

    // The dial starts at 10 every time.
    QTest::newRow("spacing 4, away")
        << false << false << 5.0f << 0.0f << false << 0 << 120 << 14 << 12;
    QTest::newRow("spacing 4, toward")
        << false << false << 5.0f << 0.0f << false << 0 << -120 << 6 << 4;
    QTest::newRow("a big delta is one step")
        << false << false << 5.0f << 0.0f << false << 0 << 480 << 14 << 12;
    QTest::newRow("a touchpad delta is one step")
        << false << false << 5.0f << 0.0f << false << 0 << 15 << 14 << 12;
    // A sideways turn has a vertical delta of 0, which is all this table passes on. The dial stays
    // at 10, yet the cursor is still placed, at 8.
    QTest::newRow("horizontal turn re-places at the dial")
        << false << false << 5.0f << 0.0f << false << 0 << 0 << 10 << 8;
    // In normal mode the selected trace sets the step, here 2, so the dial reaches 12. In
    // difference mode the coarser of the two spacings counts whichever slot has it, so both mixed
    // rows step by 4 to dial 14 and cursor 12.
    QTest::newRow("normal, master 4, current 2")
        << false << false << 5.0f << 2.5f << false << 0 << 120 << 12 << 12;
    QTest::newRow("difference, master 2, current 4")
        << false << false << 2.5f << 5.0f << true << 0 << 120 << 14 << 12;
    QTest::newRow("difference, master 4, current 2")
        << false << false << 5.0f << 2.5f << true << 0 << 120 << 14 << 12;
    // 10 + INT_MAX does not fit in an int, so the sum must be limited to the dial's end at 64000.
    // Rounding 64000 down to a multiple of INT_MAX then gives cursor 0.
    QTest::newRow("hostile spacing saturates")
        << false << false << 1.25f << 0.0f << false << INT_MAX << 120 << 64000 << 0;
    QTest::newRow("dial, spacing 4")
        << true << false << 5.0f << 0.0f << false << 0 << 120 << 14 << 12;
    QTest::newRow("dial ignores zoom mode")
        << true << true << 5.0f << 0.0f << false << 0 << -120 << 6 << 4;
    QTest::newRow("dial, difference, master 4, current 2")
        << true << false << 5.0f << 2.5f << true << 0 << 120 << 14 << 12;
}

void TestEventFilter::wheelStepsCursor()
{
    QFETCH(bool, onDial);
    QFETCH(bool, zoomMode);
    QFETCH(float, masterStep);
    QFETCH(float, currentStep);
    QFETCH(bool, diff);
    QFETCH(int, forcedCoef);
    QFETCH(int, angle);
    QFETCH(int, expectedDial);
    QFETCH(int, expectedPos);

    WindowFixture fx;
    const QString master = fx.writeFile("m.tdr", sampled(masterStep));
    MainWindow *w = fx.start();
    w->add_Selected_RFG(master, 0);
    // Slot 0 has to be the master before the second file is loaded, because the mixed rows depend
    // on which spacing belongs to the master and which to the selected slot.
    QCOMPARE(w->rfg_master_ID, 0);
    if (currentStep > 0) {
        w->add_Selected_RFG(fx.writeFile("c.tdr", sampled(currentStep)), 1);
        w->rfgSelect_slot(1);
    }
    if (diff)
        w->setDiff_flag(true);
    QCOMPARE(w->diff_flag, diff ? DIFF : NORMAL);
    if (zoomMode)
        w->scale_wheel_action->trigger();
    QCOMPARE(w->zoom_wheel_flag, zoomMode);
    if (forcedCoef)
        w->rfg_DATA[w->rfg_ID].coef_from_min = forcedCoef;
    const int zoom = w->master_scale;

    // Writing the field directly sets the starting value without placing the cursor, so the
    // position checked below comes from the wheel event.
    w->cursor_dial->trueValue = 10;
    wheel(onDial ? static_cast<QWidget *>(w->cursor_dial) : viewport(w), QPoint(0, angle));

    QCOMPARE(w->cursor_dial->trueValue, expectedDial);
    QCOMPARE(w->cursor_A_pos, expectedPos);
    // The zoom must be untouched in each row, including the one that turns the dial while zoom
    // mode is on.
    QCOMPARE(w->master_scale, zoom);
}

void TestEventFilter::wheelZoom_data()
{
    QTest::addColumn<int>("startZoom");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("expectedZoom");
    QTest::addColumn<double>("expectedMin");
    QTest::addColumn<double>("expectedMax");

    // Cursor A stands at 1000 every time.
    QTest::newRow("away zooms out around the cursor")
        << 0 << QPoint(0, 120) << 1 << 750.0 << 1250.0;
    QTest::newRow("toward zooms in around the cursor")
        << 2 << QPoint(0, -120) << 1 << 750.0 << 1250.0;
    QTest::newRow("horizontal turn keeps the zoom, re-centres")
        << 0 << QPoint(120, 0) << 0 << 875.0 << 1125.0;
    // At zoom 8 the span is the full 64000. Centring on 1000 would start at -31000, so the range
    // is moved to begin at 0.
    QTest::newRow("zoom 8 is the widest") << 8 << QPoint(0, 120) << 8 << 0.0 << 64000.0;
    QTest::newRow("zoom 0 is the narrowest") << 0 << QPoint(0, -120) << 0 << 875.0 << 1125.0;
}

void TestEventFilter::wheelZoom()
{
    QFETCH(int, startZoom);
    QFETCH(QPoint, angle);
    QFETCH(int, expectedZoom);
    QFETCH(double, expectedMin);
    QFETCH(double, expectedMax);

    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr");
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    w->cursorSetup_slot(1000);
    w->scale_change(startZoom);
    w->scale_wheel_action->trigger();
    QVERIFY(w->zoom_wheel_flag);

    wheel(viewport(w), angle);

    QCOMPARE(w->master_scale, expectedZoom);
    QCOMPARE(w->cust_axisX->min(), expectedMin);
    QCOMPARE(w->cust_axisX->max(), expectedMax);
    QCOMPARE(w->cursor_A_pos, 1000);

    // Back in cursor mode the same notch moves the cursor, not the zoom.
    w->cur_wheel_action->trigger();
    QVERIFY(!w->zoom_wheel_flag);
    // The dial is set to the cursor's place first, because the notch steps from the dial value.
    // With this file's spacing of 1 the result is 1001.
    w->cursor_dial->trueValue = 1000;
    wheel(viewport(w), QPoint(0, 120));
    QCOMPARE(w->master_scale, expectedZoom);
    QCOMPARE(w->cursor_A_pos, 1001);
}

void TestEventFilter::parameterWheel_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<float>("minstep");
    QTest::addColumn<int>("start"); // dial value written before the notch
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("expectedDial");
    QTest::addColumn<int>("expectedValue"); // the parameter afterwards, in the dial's unit

    // At either limit the dial cannot move, but the notch must still write its value to the
    // parameter. A shortcut that skipped unchanged dial values would fail these rows.
    QTest::newRow("Y shift at its maximum still applies")
        << int(V_OFFSET) << 1.25f << 256 << 120 << 256 << 256;
    QTest::newRow("Y shift at its minimum still applies")
        << int(V_OFFSET) << 1.25f << -256 << -120 << -256 << -256;
    QTest::newRow("Y shift by one") << int(V_OFFSET) << 5.0f << 7 << 120 << 8 << 8;
    // The X shift moves by the trace's spacing, so 8 becomes 12 or 4 with spacing 4. The Y shift
    // row uses the same file and still moves by 1.
    QTest::newRow("X shift by one sample") << int(H_OFFSET) << 5.0f << 8 << 120 << 12 << 12;
    QTest::newRow("X shift back one sample") << int(H_OFFSET) << 5.0f << 8 << -120 << 4 << 4;
    QTest::newRow("X shift at its maximum still applies")
        << int(H_OFFSET) << 1.25f << 64000 << 120 << 64000 << 64000;
    QTest::newRow("scale by one") << int(SCALE) << 1.25f << 2 << 120 << 3 << 3;
    QTest::newRow("KU by a thousandth") << int(KU) << 1.25f << 499 << 120 << 500 << 500;
}

void TestEventFilter::parameterWheel()
{
    QFETCH(int, param);
    QFETCH(float, minstep);
    QFETCH(int, start);
    QFETCH(int, angle);
    QFETCH(int, expectedDial);
    QFETCH(int, expectedValue);

    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr", sampled(minstep));
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);
    // Selecting the parameter comes before the dial is written, because the checked button decides
    // what the dial controls.
    w->down_buttons->button(param)->click();
    QCOMPARE(w->down_buttons->checkedId(), param);

    // The parameter itself is still elsewhere: only the notch's paramSetup_slot
    // can move it.
    w->param_dial->trueValue = start;
    wheel(w->param_dial, QPoint(0, angle));

    QCOMPARE(w->param_dial->trueValue, expectedDial);
    const rfg_SHOWN &slot = w->rfg_DATA[0];
    switch (param) {
    case V_OFFSET:
        QCOMPARE(slot.offset, expectedValue);
        break;
    case H_OFFSET:
        QCOMPARE(slot.scroll, expectedValue);
        break;
    case SCALE:
        QCOMPARE(w->master_scale, expectedValue);
        break;
    case KU:
        // The dial counts thousandths above 1, so 500 stands for a KU of 1.5. KU is read as a
        // floating-point value, and rounding keeps a result just under 500 from failing.
        QCOMPARE(qRound((double(w->master_params.KU) - 1.0) * 1000.0), expectedValue);
        break;
    }
}

void TestEventFilter::rightPressOpensChartMenu()
{
    WindowFixture fx;
    MainWindow *w = fx.start(QByteArray(), QSize(1280, 1024));
    // The window's font may settle only after the event loop has run, so this waits for it. The 18
    // is also the size the menu is expected to take on below.
    QTRY_COMPARE(w->font().pointSize(), 18);
    // A deliberately different size makes the later check meaningful: the menu can report 18 only
    // if its font is set again on opening.
    w->chartMenu->setFont(QFont(w->font().family(), 5));
    const int pos = w->cursor_A_pos;

    QWidget *shown = nullptr;
    int shownPoints = 0;
    // The answerer must be in place before the press, since an open menu can hold up the call that
    // raised it. The size is read inside the callback, while the popup is on screen.
    const Answerer closer = answerPopup<QWidget>([&](QWidget *popup) {
        shown = popup;
        shownPoints = popup->font().pointSize();
        popup->close();
    });
    QTest::mousePress(viewport(w), Qt::RightButton, Qt::NoModifier, at(w, 100).toPoint());
    QTest::mouseRelease(viewport(w), Qt::RightButton, Qt::NoModifier, at(w, 100).toPoint());
    QVERIFY(closer->answered());

    QCOMPARE(shown, static_cast<QWidget *>(w->chartMenu));
    QCOMPARE(shownPoints, 18);
    // A right press inside the plot area opens the menu but must not place the cursor there.
    QCOMPARE(w->cursor_A_pos, pos);
}

void TestEventFilter::languageChangeTrigger_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("retranslates");

    QTest::newRow("the file button") << "legend_button" << true;
    QTest::newRow("another button") << "smooth_button" << false;
    QTest::newRow("the viewport") << "viewport" << false;
}

void TestEventFilter::languageChangeTrigger()
{
    QFETCH(QString, target);
    QFETCH(bool, retranslates);

    WindowFixture fx;
    MainWindow *w = fx.start();
    QWidget *receiver = target == "legend_button" ? static_cast<QWidget *>(w->legend_button)
        : target == "smooth_button"               ? static_cast<QWidget *>(w->smooth_button)
                                                  : viewport(w);
    const QString caption = w->KU_button->text();
    QVERIFY(!caption.isEmpty());
    // The language itself doesn't change, so a retranslation would be invisible with the normal
    // caption. The marker text makes it visible: it is replaced if the window retranslates and
    // survives if not.
    w->KU_button->setText("stale");

    QEvent change(QEvent::LanguageChange);
    // The same event goes to three receivers, but only the file button's may retranslate. Reacting
    // to each widget's event would repeat the work many times for one change of language.
    QApplication::sendEvent(receiver, &change);

    QCOMPARE(w->KU_button->text(), retranslates ? caption : QString("stale"));
}

void TestEventFilter::logoOpensAboutQt_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestEventFilter::logoOpensAboutQt()
{
    QFETCH(Qt::MouseButton, button);

    WindowFixture fx;
    MainWindow *w = fx.start();
    QString title;
    bool seen = false;
    // Set up before the press because a modal box runs its own event loop inside the handler. The
    // callback stores what is needed and closes the box so that the press can return.
    const Answerer closer = answerModal<QMessageBox>([&](QMessageBox *box) {
        seen = true;
        title = box->windowTitle();
        box->close();
    });
    QTest::mousePress(w->logo_lbl, button);
    QTest::mouseRelease(w->logo_lbl, button);

    // Checked apart from the title so that a box that never appeared is told from one with the
    // wrong caption.
    QVERIFY(seen);
    QCOMPARE(title, QString("About Qt"));
}

void TestEventFilter::eventsPassOn()
{
    WindowFixture fx;
    const QString path = fx.writeFile("a.tdr");
    MainWindow *w = fx.start();
    w->add_Selected_RFG(path, 0);

    // The cursor dial's own wheel handling still turns its knob after the filter.
    const int knob = w->cursor_dial->value();
    wheel(w->cursor_dial, QPoint(0, 120));
    QVERIFY(w->cursor_dial->value() != knob);

    // A left click on a parameter button still selects it, and opens no dialog (one that
    // came up anyway would be closed and counted, not left to hang the test).
    QCOMPARE(w->down_buttons->checkedId(), int(H_OFFSET));
    // Rejecting a dialog emits finished, so one closed by the answerer would still be counted
    // here.
    QSignalSpy dialogs(w->input_dialog, &QDialog::finished);
    {
        // The inner block limits the answerer's life to the click.
        const Answerer closer = answerModal<QDialog>([](QDialog *d) { d->reject(); });
        QTest::mouseClick(w->KU_button, Qt::LeftButton);
    }
    QCOMPARE(dialogs.count(), 0);
    QCOMPARE(w->down_buttons->checkedId(), int(KU));
}

// During a left drag the chart's lines are drawn from pictures of themselves: the view must
// show what it shows at rest (to the rounding of the edges' blending), the cursor where it now
// is and nothing stale, and the release must give the pictures back.
void TestEventFilter::dragDrawsTheChartAsAtRest()
{
    WindowFixture fx;
    tdrgen::Params shorted;
    shorted.kind = tdrgen::Kind::Short;
    shorted.faultSample = 120;
    const QString a = fx.writeFile("a.tdr"), b = fx.writeFile("b.tdr", shorted);
    MainWindow *w = fx.start();
    w->add_Selected_RFG(a, 0);
    w->add_Selected_RFG(b, 1);
    w->scale_change(0);
    QWidget *vp = viewport(w);

    mouse(vp, QEvent::MouseButtonPress, at(w, 50.5), Qt::LeftButton, Qt::LeftButton);
    // Grabbed after the press but before any move, with the cursor at 50. This is the reference
    // for both the picture after the drag and the one after the release.
    const QImage rest = vp->grab().toImage();
    mouse(vp, QEvent::MouseMove, at(w, 180.5), Qt::LeftButton, Qt::LeftButton);
    const QImage away = vp->grab().toImage();
    // Returning to the same sample puts the cursor where it was in the reference, so any remaining
    // difference comes from how the chart was drawn or from leftovers of the position at 180.
    mouse(vp, QEvent::MouseMove, at(w, 50.5), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->cursor_A_pos, 50);
    const QImage back = vp->grab().toImage();
    // The sizes must agree before the loop, which reads both images with the coordinates of the
    // first.
    QCOMPARE(back.size(), rest.size());
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < rest.height(); ++y) {
        for (int x = 0; x < rest.width(); ++x) {
            const QRgb p = rest.pixel(x, y), q = back.pixel(x, y);
            // The largest difference of the three colour channels is taken per pixel, and the
            // worst pixel's place is kept for the failure message.
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q))});
            if (d > worst) {
                worst = d;
                worstAt = QPoint(x, y);
            }
        }
    }
    QVERIFY2(worst <= 2,
        qPrintable(QString("%1 apart at %2, %3").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
    // Without this check the test would also pass if the view had never been redrawn during the
    // drag.
    QVERIFY(away != back); // the move away was drawn

    mouse(vp, QEvent::MouseButtonRelease, at(w, 50.5), Qt::LeftButton, Qt::NoButton);
    // Goes through the scene's items instead of a fixed list, so an item left in a cached mode
    // after the release is found whichever it is.
    for (QGraphicsItem *item : w->Plot_Scene->items())
        QCOMPARE(item->cacheMode(), QGraphicsItem::NoCache);
    // No tolerance here: once the caches are off, the drawing must match the reference exactly.
    QCOMPARE(vp->grab().toImage(), rest);
}

// Supplies a main function with a QApplication, which the widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestEventFilter)
#include "tst_eventfilter.moc"
