// Guards cursor placement (clamping, snapping, the level and the difference level under the
// cursor, which must be the level of the trace drawn there), the step the cursor takes, the
// wheel steps of both dials, the window that brings a cursor into view and the visibility test.
#include "cursormath.h"
#include "tracebuilder.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kXLength = 64000;
constexpr int kIntMax = std::numeric_limits<int>::max();
// Stands for "no level" in the tables: no row can produce it as a level.
constexpr int kNone = std::numeric_limits<int>::min();

// The samples of both traces: S(2) = -3 as in the worked example.
int S(int i)
{
    return i % 40 - 5;
}

struct Trace
{
    std::array<std::int8_t, 250> samples {};
    Trace()
    {
        for (int i = 0; i < 250; ++i)
            samples[i] = std::int8_t(S(i));
    }
    // coef, delay, scroll, offset
    SlotView view(const QVector<qint64> &p) const
    {
        SlotView v;
        v.coef = int(p[0]);
        v.delay = p[1];
        v.scroll = p[2];
        v.offset = int(p[3]);
        v.samples = samples.data();
        return v;
    }
};

} // namespace

class TestCursorMath : public QObject
{
    Q_OBJECT

private slots:
    void place_data();
    void place();
    void readoutIsTheDrawnTrace_data();
    void readoutIsTheDrawnTrace();
    void cursorStep_data();
    void cursorStep();
    void wheelTarget_data();
    void wheelTarget();
    void paramWheelTarget_data();
    void paramWheelTarget();
    void keyTarget_data();
    void keyTarget();
    void windowFollowing_data();
    void windowFollowing();
    void windowAround_data();
    void windowAround();
    void isInside_data();
    void cursorGap_data();
    void cursorGap();
    void isInside();
};

void TestCursorMath::place_data()
{
    QTest::addColumn<int>("xRaw");
    QTest::addColumn<QVector<qint64>>("current");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("diff");
    QTest::addColumn<QVector<qint64>>("master"); // empty: no master yet
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y"); // kNone: no level
    QTest::addColumn<int>("dial");

    using V = QVector<qint64>;
    const int none = kNone;
    QTest::newRow("k=4, x_raw 10: snapped to 8, level 10 + S[2]")
        << 10 << V {4, 0, 0, 10} << true << false << V {} << 8 << 7 << 10;
    QTest::newRow("-5 clamps to 0")
        << -5 << V {1, 0, 0, 0} << true << false << V {} << 0 << S(0) << 0;
    QTest::newRow("70000 clamps to 64000")
        << 70000 << V {1, 0, 0, 0} << true << false << V {} << 64000 << none << 64000;
    QTest::newRow("70000 clamps, then snaps to k=3")
        << 70000 << V {3, 0, 0, 0} << true << false << V {} << 63999 << none << 64000;
    QTest::newRow("i = 249, the last level")
        << 249 << V {1, 0, 0, 2} << true << false << V {} << 249 << 2 + S(249) << 249;
    QTest::newRow("i = 250, no level")
        << 250 << V {1, 0, 0, 2} << true << false << V {} << 250 << none << 250;
    QTest::newRow("delay and scroll: i = (40 - 20) / 2 - 5")
        << 41 << V {2, 5, 20, 0} << true << false << V {} << 40 << S(5) << 41;
    QTest::newRow("left of the trace")
        << 5 << V {1, 0, 10, 0} << true << false << V {} << 5 << none << 5;
    QTest::newRow("unloaded slot: no level, the master's spacing")
        << 10 << V {1, 0, 0, 10} << false << false << V {4, 0, 0, 0} << 8 << none << 10;
    QTest::newRow("the master in difference mode is placed as in normal mode")
        << 10 << V {4, 0, 0, 10} << true << false << V {4, 0, 0, 10} << 8 << 7 << 10;

    QTest::newRow("DIFF: master 20 minus slot 15 is 5")
        << 30 << V {1, 0, 0, -10} << true << true << V {1, 0, 0, -5} << 30 << 5 << 30;
    // The master's first sample is drawn at 10: nothing to subtract at 4, and the cursor stays
    // on the chart.
    QTest::newRow("DIFF: master delay 10, x_raw 4: no level")
        << 4 << V {1, 0, 0, 0} << true << true << V {1, 10, 0, 0} << 4 << none << 4;
    // A click at 12.5 m (100 base steps): master sample 90 minus slot sample 100, as drawn.
    QTest::newRow("DIFF: master delay 10, x_raw 100")
        << 100 << V {1, 0, 0, 0} << true << true << V {1, 10, 0, 0} << 100 << S(90) - S(100) << 100;
    QTest::newRow("DIFF: snapped to the master's spacing")
        << 10 << V {1, 0, 0, 0} << true << true << V {4, 0, 0, 3} << 8 << (3 + S(2)) - S(8) << 10;
    QTest::newRow("DIFF: master scrolled") << 20 << V {1, 0, 0, 1} << true << true << V {1, 0, 8, 0}
                                           << 20 << S(12) - (1 + S(20)) << 20;
    QTest::newRow("DIFF: master delay 3 pairs master sample 17 with slot sample 20")
        << 20 << V {1, 0, 0, 1} << true << true << V {1, 3, 0, 0} << 20 << S(17) - (1 + S(20))
        << 20;
    // Master every base step, slot every 4: the difference is drawn every 4 base steps.
    QTest::newRow("DIFF: master c 1, slot c 4 snaps to the slot's samples")
        << 10 << V {4, 0, 0, 0} << true << true << V {1, 0, 0, 0} << 8 << S(8) - S(2) << 10;
    // Spacings 2 and 3 meet every 6 base steps only.
    QTest::newRow("DIFF: spacings 2 and 3 snap to 6")
        << 13 << V {3, 0, 0, 0} << true << true << V {2, 0, 0, 0} << 12 << S(6) - S(4) << 13;
    QTest::newRow("DIFF: a level of 129 is a level")
        << 0 << V {1, 0, 0, -129} << true << true << V {1, 0, 0, 0} << 0 << 129 << 0;
    QTest::newRow("DIFF: slot index out of range")
        << 20 << V {1, 0, 30, 0} << true << true << V {1, 0, 0, 0} << 20 << none << 20;
    // Then the slot is drawn as itself, and read as drawn.
    QTest::newRow("DIFF before a master exists: the plain trace")
        << 10 << V {4, 0, 0, 10} << true << true << V {} << 8 << 7 << 10;
    QTest::newRow("DIFF with an unloaded slot")
        << 10 << V {1, 0, 0, 0} << false << true << V {1, 0, 0, 0} << 10 << none << 10;

    QTest::newRow("step 0 counts as 1")
        << 10 << V {0, 0, 0, 0} << true << false << V {} << 10 << S(10) << 10;
    QTest::newRow("step INT_MAX") << 10 << V {kIntMax, 0, 0, 0} << true << false << V {} << 0
                                  << S(0) << 10;
    QTest::newRow("delay 0xFFFFFFFF")
        << 100 << V {1, 0xFFFFFFFFll, 0, 0} << true << false << V {} << 100 << none << 100;
    QTest::newRow("scroll at the 64-bit bottom")
        << 100 << V {1, 0, std::numeric_limits<qint64>::min(), 0} << true << false << V {} << 100
        << none << 100;
    QTest::newRow("offset INT_MAX: level clamped")
        << 10 << V {1, 0, 0, kIntMax} << true << false << V {} << 10 << kIntMax << 10;
    QTest::newRow("DIFF: master delay 0xFFFFFFFF")
        << 4 << V {1, 0, 0, 0} << true << true << V {1, 0xFFFFFFFFll, 0, 0} << 4 << none << 4;
    QTest::newRow("Y shift on a sample: 129 is a level")
        << 0 << V {1, 0, 0, 134} << true << false << V {} << 0 << 129 << 0;
}

void TestCursorMath::place()
{
    QFETCH(int, xRaw);
    QFETCH(QVector<qint64>, current);
    QFETCH(bool, loaded);
    QFETCH(bool, diff);
    QFETCH(QVector<qint64>, master);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, dial);

    const Trace slotTrace, masterTrace;
    SlotView cur = slotTrace.view(current);
    if (!loaded)
        cur.samples = nullptr;
    const SlotView m = master.isEmpty() ? SlotView() : masterTrace.view(master);
    const bool difference = diff && !master.isEmpty();
    cursormath::StepInputs in;
    in.masterSet = !master.isEmpty();
    in.currentLoaded = loaded;
    in.currentCoef = cur.coef;
    in.difference = difference;
    in.masterCoef = m.coef;
    const cursormath::Placement p = cursormath::place(
        xRaw, kXLength, cursormath::cursorStep(in), cur, loaded, difference ? &m : nullptr);
    QCOMPARE(p.x, x);
    QCOMPARE(p.y.value_or(kNone), y);
    QCOMPARE(p.dialValue, dial);
}

namespace {

// What the staircase drawn through `points` shows at x: the level of the step that starts at
// x or runs over it; none in a gap (where the line runs straight from one kept point to the
// next) and outside the trace.
std::optional<int> drawnAt(const QVector<QPointF> &points, int x)
{
    for (int i = 0; i < points.size(); i += 2) {
        const double left = points[i].x();
        const double right = i + 1 < points.size() ? points[i + 1].x() : left;
        if (x == left || (left <= x && x < right))
            return int(points[i].y());
    }
    return std::nullopt;
}

} // namespace

void TestCursorMath::readoutIsTheDrawnTrace_data()
{
    QTest::addColumn<bool>("diff");
    QTest::addColumn<QVector<qint64>>("master"); // coef, delay, scroll, offset
    QTest::addColumn<QVector<qint64>>("slot");

    // Scrolls are whole samples of their own slot, as loading and the X shift keep them.
    using V = QVector<qint64>;
    const QVector<V> masters
        = {{1, 0, 0, 0}, {1, 10, 0, 3}, {2, 37, 0, 0}, {4, 10, -8, -2}, {2, 0, 6, 0}};
    const QVector<V> slotList = {{1, 0, 0, 0}, {2, 10, 0, 5}, {4, 37, 0, 0}, {1, 37, 5, -7},
        {4, 0, -12, 1}, {2, 0, 0, 0}, {3, 0, 0, 0}};
    for (const V &m : masters)
        for (const V &s : slotList)
            for (bool diff : {false, true})
                QTest::addRow("%s master c%lld d%lld s%lld, slot c%lld d%lld s%lld o%lld",
                    diff ? "DIFF" : "NORMAL", m[0], m[1], m[2], s[0], s[1], s[2], s[3])
                    << diff << m << s;
}

// For every base position the cursor can be sent to, the level it reads is the level of the
// trace drawn at the position it snaps to, and it snaps to at most one step to the left.
void TestCursorMath::readoutIsTheDrawnTrace()
{
    QFETCH(bool, diff);
    QFETCH(QVector<qint64>, master);
    QFETCH(QVector<qint64>, slot);
    const Trace masterTrace, slotTrace;
    const SlotView m = masterTrace.view(master);
    const SlotView s = slotTrace.view(slot);

    QVector<QPointF> points, unused;
    if (diff)
        trace::buildDifference(s, m, false, points, unused);
    else
        trace::buildPlain(s, false, points, unused);

    cursormath::StepInputs in;
    in.masterSet = true;
    in.currentLoaded = true;
    in.currentCoef = s.coef;
    in.difference = diff;
    in.masterCoef = m.coef;
    const int step = cursormath::cursorStep(in);
    const int end = int(std::min<double>(kXLength, points.isEmpty() ? 0 : points.last().x() + 8));
    int levels = 0;
    for (int raw = 0; raw <= end; ++raw) {
        const cursormath::Placement p
            = cursormath::place(raw, kXLength, step, s, true, diff ? &m : nullptr);
        QVERIFY2(p.x <= raw && raw - p.x < step, qPrintable(QString::number(raw)));
        if (p.y != drawnAt(points, p.x))
            QFAIL(qPrintable(
                QStringLiteral("x_raw %1, cursor at %2: reads %3, drawn %4")
                    .arg(raw)
                    .arg(p.x)
                    .arg(p.y ? QString::number(*p.y) : "none")
                    .arg(drawnAt(points, p.x) ? QString::number(*drawnAt(points, p.x)) : "none")));
        levels += p.y.has_value();
    }
    // Where anything is drawn, the cursor finds it.
    QCOMPARE(levels > 0, !points.isEmpty());
}

void TestCursorMath::cursorStep_data()
{
    QTest::addColumn<bool>("masterSet");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("difference");
    QTest::addColumn<int>("master");
    QTest::addColumn<int>("step");

    QTest::newRow("no master, empty slot: one base step") << false << false << 4 << false << 2 << 1;
    QTest::newRow("empty slot: the master's spacing") << true << false << 1 << false << 4 << 4;
    QTest::newRow("normal: the slot's spacing") << true << true << 4 << false << 1 << 4;
    QTest::newRow("the master itself in difference mode") << true << true << 2 << false << 2 << 2;
    // The label read 0.13 m here while the cursor moved by 0.50 m.
    QTest::newRow("DIFF: master 1, slot 4") << true << true << 4 << true << 1 << 4;
    QTest::newRow("DIFF: master 4, slot 1") << true << true << 1 << true << 4 << 4;
    QTest::newRow("DIFF: master 2, slot 3 meet every 6") << true << true << 3 << true << 2 << 6;
    QTest::newRow("step 0 counts as 1") << true << true << 0 << false << 1 << 1;
    QTest::newRow("DIFF: the largest spacings")
        << true << true << (1 << 20) << true << (1 << 19) << (1 << 20);
}

void TestCursorMath::cursorStep()
{
    QFETCH(bool, masterSet);
    QFETCH(bool, loaded);
    QFETCH(int, current);
    QFETCH(bool, difference);
    QFETCH(int, master);
    QFETCH(int, step);
    cursormath::StepInputs in;
    in.masterSet = masterSet;
    in.currentLoaded = loaded;
    in.currentCoef = current;
    in.difference = difference;
    in.masterCoef = master;
    QCOMPARE(cursormath::cursorStep(in), step);
}

void TestCursorMath::wheelTarget_data()
{
    QTest::addColumn<int>("dial");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("target");

    QTest::newRow("away from the user, step 4 from 10") << 10 << 4 << 1 << 14;
    QTest::newRow("toward the user") << 10 << 4 << -1 << 6;
    QTest::newRow("horizontal turn") << 10 << 4 << 0 << 10;
    QTest::newRow("past the int range") << kIntMax - 1 << kIntMax << 1 << kIntMax;
}

void TestCursorMath::wheelTarget()
{
    QFETCH(int, dial);
    QFETCH(int, step);
    QFETCH(int, t);
    QFETCH(int, target);
    QCOMPARE(cursormath::wheelTarget(dial, step, t), target);
}

void TestCursorMath::paramWheelTarget_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("xShift");
    QTest::addColumn<int>("coef");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("target");

    QTest::newRow("X shift: one sample of 4") << 8 << true << 4 << 1 << 12;
    QTest::newRow("X shift back") << 8 << true << 4 << -1 << 4;
    QTest::newRow("other parameters: one unit") << 8 << false << 4 << 1 << 9;
    QTest::newRow("held at the top") << 64000 << true << 4 << 1 << 64000;
    QTest::newRow("held at the bottom") << -64000 << true << 4 << -1 << -64000;
    QTest::newRow("huge spacing stops at the limit") << 0 << true << kIntMax << 1 << 64000;
}

void TestCursorMath::paramWheelTarget()
{
    QFETCH(int, value);
    QFETCH(bool, xShift);
    QFETCH(int, coef);
    QFETCH(int, t);
    QFETCH(int, target);
    QCOMPARE(cursormath::paramWheelTarget(value, xShift, coef, t, -64000, 64000), target);
}

void TestCursorMath::keyTarget_data()
{
    using V = QVector<qint64>;
    QTest::addColumn<V>("slot"); // coef, delay, scroll, offset; empty: not loaded
    QTest::addColumn<V>("master"); // the difference's master; empty: a plain trace
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expected");

    const V plain {1, 0, 0, 0};
    QTest::newRow("one step right") << plain << V() << 100 << 1 << 1 << 101;
    QTest::newRow("one step left") << plain << V() << 100 << 1 << -1 << 99;
    QTest::newRow("ten steps stop at the last sample") << plain << V() << 245 << 1 << 10 << 249;
    QTest::newRow("at the last sample") << plain << V() << 249 << 1 << 1 << 249;
    // 62.5 m at 0.125 m per base step: the last sample stands at 498.
    QTest::newRow("62.5 m trace, ten steps") << V {2, 0, 0, 0} << V() << 490 << 2 << 10 << 498;
    QTest::newRow("past the data stays") << plain << V() << 1000 << 1 << 1 << 1000;
    QTest::newRow("past the data steps back") << plain << V() << 1000 << 1 << -10 << 990;
    QTest::newRow("left stops at the first sample")
        << V {1, 100, 0, 0} << V() << 105 << 1 << -10 << 100;
    QTest::newRow("X shift moves the end") << V {1, 0, 30, 0} << V() << 275 << 1 << 10 << 279;
    QTest::newRow("no data: left stops at 0") << V() << V() << 3 << 1 << -10 << 0;
    QTest::newRow("no data: right stops at the chart's end")
        << V() << V() << 63995 << 1 << 10 << kXLength;
    QTest::newRow("delay near the chart's end")
        << V {1, 63900, 0, 0} << V() << 63995 << 1 << 10 << kXLength;
    QTest::newRow("hostile step") << V() << V() << 0 << kIntMax << 10 << kXLength;
    // Slot samples at 0 .. 249, master samples at 20, 22, .. 518: drawn at 20 .. 248.
    QTest::newRow("difference ends where the two meet")
        << plain << V {2, 10, 0, 0} << 240 << 2 << 10 << 248;
    QTest::newRow("difference starts where the two meet")
        << plain << V {2, 10, 0, 0} << 30 << 2 << -10 << 20;
}

void TestCursorMath::keyTarget()
{
    QFETCH(QVector<qint64>, slot);
    QFETCH(QVector<qint64>, master);
    QFETCH(int, pos);
    QFETCH(int, step);
    QFETCH(int, steps);
    QFETCH(int, expected);
    const Trace t;
    const Trace m;
    const bool loaded = !slot.isEmpty();
    const SlotView sv = loaded ? t.view(slot) : SlotView();
    const SlotView mv = master.isEmpty() ? SlotView() : m.view(master);
    const std::optional<cursormath::Extent> data
        = cursormath::drawnExtent(sv, loaded, master.isEmpty() ? nullptr : &mv);
    QCOMPARE(data.has_value(), loaded);
    QCOMPARE(cursormath::keyTarget(pos, step, steps, data, kXLength), expected);
}

void TestCursorMath::windowFollowing_data()
{
    QTest::addColumn<double>("axisMin");
    QTest::addColumn<double>("axisMax");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("inside: unchanged") << 0.0 << 250.0 << 100 << 0 << 250;
    QTest::newRow("on the right edge: unchanged") << 0.0 << 250.0 << 250 << 0 << 250;
    QTest::newRow("one step past the right edge") << 0.0 << 250.0 << 254 << 4 << 254;
    QTest::newRow("one step past the left edge") << 500.0 << 750.0 << 496 << 496 << 746;
    QTest::newRow("far right") << 0.0 << 250.0 << 2000 << 1750 << 2000;
    QTest::newRow("held at the chart's end") << 63700.0 << 63950.0 << 64100 << 63750 << 64000;
    QTest::newRow("held at 0") << 100.0 << 350.0 << -6 << 0 << 250;
}

void TestCursorMath::windowFollowing()
{
    QFETCH(double, axisMin);
    QFETCH(double, axisMax);
    QFETCH(int, cursor);
    QFETCH(int, min);
    QFETCH(int, max);
    const cursormath::Window w = cursormath::windowFollowing(axisMin, axisMax, cursor, kXLength);
    QCOMPARE(w.min, min);
    QCOMPARE(w.max, max);
}

void TestCursorMath::windowAround_data()
{
    QTest::addColumn<double>("axisMin");
    QTest::addColumn<double>("axisMax");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("centred: 1000") << 0.0 << 250.0 << 1000 << 875 << 1125;
    QTest::newRow("pushed against 0: 100") << 0.0 << 250.0 << 100 << 0 << 250;
    QTest::newRow("exactly half a window") << 0.0 << 250.0 << 125 << 0 << 250;
    QTest::newRow("one past half a window") << 0.0 << 250.0 << 126 << 1 << 251;
    QTest::newRow("pushed against the end: 63950") << 0.0 << 250.0 << 63950 << 63750 << 64000;
    QTest::newRow("from another window") << 1000.0 << 3000.0 << 500 << 0 << 2000;
    QTest::newRow("odd width truncates") << 0.0 << 251.0 << 1000 << 874 << 1125;
    QTest::newRow("NaN window") << std::nan("") << 250.0 << 1000 << 0 << 0;
    QTest::newRow("window past the float range")
        << 0.0 << 1e300 << 5 << std::numeric_limits<int>::min() << kXLength;
}

void TestCursorMath::windowAround()
{
    QFETCH(double, axisMin);
    QFETCH(double, axisMax);
    QFETCH(int, cursor);
    QFETCH(int, min);
    QFETCH(int, max);
    const cursormath::Window w = cursormath::windowAround(axisMin, axisMax, cursor, kXLength);
    QCOMPARE(w.min, min);
    QCOMPARE(w.max, max);
}

void TestCursorMath::isInside_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<double>("axisMin");
    QTest::addColumn<double>("axisMax");
    QTest::addColumn<bool>("inside");

    QTest::newRow("at the minimum") << 100 << 100.0 << 350.0 << true;
    QTest::newRow("at the maximum") << 350 << 100.0 << 350.0 << true;
    QTest::newRow("between") << 200 << 100.0 << 350.0 << true;
    QTest::newRow("one left") << 99 << 100.0 << 350.0 << false;
    QTest::newRow("one right") << 351 << 100.0 << 350.0 << false;
    QTest::newRow("left of the chart") << -6 << 0.0 << 250.0 << false;
    QTest::newRow("NaN window") << 100 << std::nan("") << 350.0 << false;
}

void TestCursorMath::isInside()
{
    QFETCH(int, cursor);
    QFETCH(double, axisMin);
    QFETCH(double, axisMax);
    QFETCH(bool, inside);
    QCOMPARE(cursormath::isInside(cursor, axisMin, axisMax), inside);
}

void TestCursorMath::cursorGap_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("gap");
    QTest::newRow("together") << 40 << 40 << 0;
    QTest::newRow("A right of B") << 300 << 100 << 200;
    QTest::newRow("A left of B") << 100 << 300 << 200;
    QTest::newRow("beyond int") << std::numeric_limits<int>::min() << 1
                                << std::numeric_limits<int>::max();
}

void TestCursorMath::cursorGap()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, gap);
    QCOMPARE(cursormath::cursorGap(a, b), gap);
    QCOMPARE(cursormath::cursorGap(b, a), gap);
}

QTEST_APPLESS_MAIN(TestCursorMath)
#include "tst_cursormath.moc"
