// Guards where cable marks stand on the chart: at the x of the trace's own sample of the same
// number (step, delay and X shift), only inside the window, inside the plot, for any record.
#include "marklayout.h"
#include "tracebuilder.h"

#include <QtTest>

#include <array>
#include <cstring>
#include <limits>

using Protocol_Ostrel::CABLE_MARK_t;

namespace {

CABLE_MARK_t mark(std::uint32_t distance, const char *note = "")
{
    CABLE_MARK_t m;
    std::memset(&m, 0, sizeof m);
    m.distance_smpl = distance;
    std::strncpy(m.note, note, sizeof m.note);
    return m;
}

} // namespace

class TestMarkLayout : public QObject
{
    Q_OBJECT

private slots:
    void onTraceSamples_data();
    void onTraceSamples();
    void window_data();
    void window();
    void hostile_data();
    void hostile();
    void labelsNeverOverlap_data();
    void labelsNeverOverlap();
};

void TestMarkLayout::onTraceSamples_data()
{
    QTest::addColumn<int>("coef");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("1 step, whole trace") << 1 << 0 << 0 << 0.0 << 250.0;
    QTest::newRow("2 steps, zoom 1") << 2 << 0 << 0 << 0.0 << 500.0;
    QTest::newRow("4 steps, delay 20") << 4 << 20 << 0 << 0.0 << 1000.0;
    QTest::newRow("X shift") << 2 << 0 << 36 << 0.0 << 500.0;
    QTest::newRow("negative X shift") << 2 << 5 << -30 << 0.0 << 500.0;
    QTest::newRow("zoomed in") << 4 << 0 << 0 << 200.0 << 450.0;
    QTest::newRow("zoomed out") << 1 << 100 << 12 << 0.0 << 64000.0;
    QTest::newRow("scrolled") << 8 << 3 << 0 << 1000.0 << 2000.0;
}

void TestMarkLayout::onTraceSamples()
{
    QFETCH(int, coef);
    QFETCH(int, delay);
    QFETCH(int, scroll);
    QFETCH(double, min);
    QFETCH(double, max);
    std::array<std::int8_t, 250> samples {};
    SlotView slot;
    slot.coef = coef;
    slot.delay = delay;
    slot.scroll = scroll;
    slot.samples = samples.data();
    QVector<QPointF> points, points_sp;
    trace::buildPlain(slot, false, points, points_sp);

    // One mark on every sample of the trace: each one the window holds is drawn, on the
    // staircase's own left end of that sample.
    std::array<CABLE_MARK_t, 32> marks {};
    const marklayout::Window w {min, max, 30.0, 500.0};
    for (int first = 0; first < 250; first += 32) {
        for (int k = 0; k < 32; ++k)
            marks[k] = mark(std::uint32_t(first + k), "n");
        const QVector<marklayout::Placement> placed = marklayout::place(slot, marks.data(), 32, w);
        int expected = 0;
        for (int k = 0; k < 32 && first + k < 250; ++k) {
            const double x = points[2 * (first + k)].x();
            if (x < min || x > max)
                continue;
            QVERIFY(expected < placed.size());
            const marklayout::Placement &p = placed[expected++];
            QCOMPARE(p.mark, k);
            QCOMPARE(double(p.x), x);
            QCOMPARE(p.sceneX, 30.0 + (x - min) / (max - min) * 500.0);
        }
        // The marks past sample 249 continue the same spacing; they are not on the trace.
        for (int k = expected; k < placed.size(); ++k)
            QVERIFY(placed[k].mark + first >= 250);
    }
}

void TestMarkLayout::window_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QVector<int>>("drawn"); // mark numbers
    // Marks at x 100 and 200 (samples 50 and 100 at 2 steps) and a note-only one at 0.
    QTest::newRow("all") << 0.0 << 250.0 << QVector<int> {1, 2, 3};
    QTest::newRow("edges are inside") << 100.0 << 200.0 << QVector<int> {1, 2};
    QTest::newRow("left edge") << 0.0 << 100.0 << QVector<int> {1, 3};
    QTest::newRow("between") << 101.0 << 199.0 << QVector<int> {};
    QTest::newRow("right of all") << 201.0 << 451.0 << QVector<int> {};
    QTest::newRow("empty window") << 100.0 << 100.0 << QVector<int> {};
    QTest::newRow("reversed window") << 200.0 << 0.0 << QVector<int> {};
    QTest::newRow("NaN window") << std::numeric_limits<double>::quiet_NaN() << 250.0
                                << QVector<int> {};
}

void TestMarkLayout::window()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QVector<int>, drawn);
    SlotView slot;
    slot.coef = 2;
    // An unused mark (no distance, no note) between them is never drawn.
    const CABLE_MARK_t marks[5]
        = {mark(0), mark(50, "Муфта"), mark(100, "x"), mark(0, "start"), mark(0)};
    QVector<int> got;
    for (const marklayout::Placement &p :
        marklayout::place(slot, marks, 5, marklayout::Window {min, max, 0, 400}))
        got.append(p.mark);
    QCOMPARE(got, drawn);
}

void TestMarkLayout::hostile_data()
{
    QTest::addColumn<int>("coef");
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<qint64>("scroll");
    QTest::addColumn<quint32>("distance");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("distance 2^32-1") << 1 << qint64(0) << qint64(0) << 0xFFFFFFFFu << false;
    QTest::newRow("largest step") << (1 << 20) << qint64(0xFFFFFFFFu) << qint64(0) << 0xFFFFFFFFu
                                  << false;
    // A shift far to the left brings a far mark back into the window.
    QTest::newRow("shift brings it back")
        << 1 << qint64(0) << -qint64(0xFFFFFFFFu) + 10 << 0xFFFFFFFFu << true;
    QTest::newRow("step 0 counts as 1") << 0 << qint64(0) << qint64(0) << 10u << true;
    QTest::newRow("far left") << 1 << qint64(0) << qint64(std::numeric_limits<int>::min()) << 5u
                              << false;
}

void TestMarkLayout::hostile()
{
    QFETCH(int, coef);
    QFETCH(qint64, delay);
    QFETCH(qint64, scroll);
    QFETCH(quint32, distance);
    QFETCH(bool, drawn);
    SlotView slot;
    slot.coef = coef;
    slot.delay = delay;
    slot.scroll = scroll;
    const CABLE_MARK_t m = mark(distance, "x");
    const marklayout::Window w {0, 250, 10, 300};
    const QVector<marklayout::Placement> placed = marklayout::place(slot, &m, 1, w);
    QCOMPARE(placed.size(), drawn ? 1 : 0);
    for (const marklayout::Placement &p : placed)
        QVERIFY(p.sceneX >= 10 && p.sceneX <= 310);
}

// Notes 10 px high in rows from the top of a plot 0 .. 400 px wide, 3 px apart; a room under
// 20 px shows nothing. Each expected spot is "row x width", or "-" when it is hidden.
void TestMarkLayout::labelsNeverOverlap_data()
{
    QTest::addColumn<QVector<double>>("anchors");
    QTest::addColumn<QVector<double>>("widths");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QRectF>("avoid");
    QTest::addColumn<QStringList>("spots");
    using V = QVector<double>;
    using L = QStringList;
    const QRectF none;
    const double nan = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("far apart: one row")
        << V {10, 200} << V {100, 100} << 3 << none << L {"0 13 100", "0 203 100"};
    QTest::newRow("close together: stacked") << V {10, 20, 30} << V {100, 100, 100} << 3 << none
                                             << L {"0 13 100", "1 23 100", "2 33 100"};
    QTest::newRow("a row frees up again") << V {10, 20, 120} << V {100, 100, 100} << 3 << none
                                          << L {"0 13 100", "1 23 100", "0 123 100"};
    QTest::newRow("at the right edge: left of the line")
        << V {390} << V {100} << 3 << none << L {"0 287 100"};
    QTest::newRow("the cursor-step text pushes a note down")
        << V {300} << V {60} << 3 << QRectF(320, 0, 80, 12) << L {"2 303 60"};
    QTest::newRow("taken in the order of x, not of the slots")
        << V {200, 10} << V {100, 250} << 3 << none << L {"1 203 100", "0 13 250"};
    QTest::newRow("no row has it whole: elided to the room")
        << V {10, 60} << V {40, 400} << 1 << none << L {"0 13 40", "0 63 337"};
    QTest::newRow("its line inside another note: hidden")
        << V {10, 20} << V {100, 100} << 1 << none << L {"0 13 100", "-"};
    QTest::newRow("room under the least: hidden")
        << V {100, 385} << V {270, 300} << 1 << none << L {"0 103 270", "-"};
    QTest::newRow("wider than the plot") << V {0} << V {1000} << 2 << none << L {"0 3 397"};
    QTest::newRow("not a number") << V {nan, 10} << V {50, nan} << 2 << none << L {"-", "-"};
    // Forty notes at one line: four rows of them, the rest hidden.
    QStringList crowd {"0 53 30", "1 53 30", "2 53 30", "3 53 30"};
    while (crowd.size() < 40)
        crowd << "-";
    QTest::newRow("many at one place") << V(40, 50.0) << V(40, 30.0) << 4 << none << crowd;
}

void TestMarkLayout::labelsNeverOverlap()
{
    QFETCH(QVector<double>, anchors);
    QFETCH(QVector<double>, widths);
    QFETCH(int, rows);
    QFETCH(QRectF, avoid);
    QFETCH(QStringList, spots);
    QVector<marklayout::LabelRequest> requests;
    for (int i = 0; i < anchors.size(); ++i)
        requests.append({anchors[i], widths[i]});
    marklayout::LabelArea area;
    area.left = 0;
    area.right = 400;
    area.top = 0;
    area.rowHeight = 10;
    area.rows = rows;
    area.gap = 3;
    area.minWidth = 20;
    area.avoid = avoid;
    const QVector<marklayout::LabelSpot> placed = marklayout::stackLabels(requests, area);
    QCOMPARE(placed.size(), requests.size());
    QStringList got;
    for (const marklayout::LabelSpot &spot : placed)
        got << (spot.shown
                ? QString("%1 %2 %3").arg(spot.row).arg(spot.box.left()).arg(spot.box.width())
                : QString("-"));
    QCOMPARE(got, spots);
    for (int i = 0; i < placed.size(); ++i) {
        if (!placed[i].shown)
            continue;
        const QRectF box = placed[i].box;
        QVERIFY(box.left() >= area.left && box.right() <= area.right);
        QVERIFY(!box.intersects(avoid));
        for (int j = 0; j < i; ++j)
            QVERIFY(!placed[j].shown || !box.intersects(placed[j].box));
    }
}

QTEST_GUILESS_MAIN(TestMarkLayout)
#include "tst_marklayout.moc"
