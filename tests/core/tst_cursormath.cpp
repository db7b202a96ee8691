// Guards cursor placement (clamping, snapping, the level and the difference level under the
// cursor), the window that brings a cursor into view and the visibility test.
#include "cursormath.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kXLength = 64000;
constexpr int kIntMax = std::numeric_limits<int>::max();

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
    void windowAround_data();
    void windowAround();
    void isInside_data();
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
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("dial");

    using V = QVector<qint64>;
    const int none = cursormath::kNoLevel;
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
    QTest::newRow("unloaded slot: no level")
        << 10 << V {4, 0, 0, 10} << false << false << V {} << 8 << none << 10;
    QTest::newRow("the master in difference mode is placed as in normal mode")
        << 10 << V {4, 0, 0, 10} << true << false << V {4, 0, 0, 10} << 8 << 7 << 10;

    QTest::newRow("DIFF: master 20 minus slot 15 is 5")
        << 30 << V {1, 0, 0, -10} << true << true << V {1, 0, 0, -5} << 30 << 5 << 30;
    QTest::newRow("DIFF: master delay 10 takes x_raw 4 to -6, no level")
        << 4 << V {1, 0, 0, 0} << true << true << V {1, 10, 0, 0} << -6 << none << 4;
    QTest::newRow("DIFF: snapped to the master's spacing")
        << 10 << V {1, 0, 0, 0} << true << true << V {4, 0, 0, 3} << 8 << (3 + S(2)) - S(8) << 10;
    QTest::newRow("DIFF: master scrolled") << 20 << V {1, 0, 0, 1} << true << true << V {1, 0, 8, 0}
                                           << 20 << S(12) - (1 + S(20)) << 20;
    // The master's delay has already moved x, so its index is (x - sm) / km alone.
    QTest::newRow("DIFF: master delay moves x, not the master index again")
        << 20 << V {1, 0, 0, 1} << true << true << V {1, 3, 0, 0} << 17 << S(17) - (1 + S(17))
        << 20;
    QTest::newRow("DIFF: slot index out of range")
        << 20 << V {1, 0, 30, 0} << true << true << V {1, 0, 0, 0} << 20 << none << 20;
    QTest::newRow("DIFF before a master exists: no level")
        << 10 << V {4, 0, 0, 10} << true << true << V {} << 8 << none << 10;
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
    QTest::newRow("DIFF: master delay 0xFFFFFFFF, position clamped")
        << 4 << V {1, 0, 0, 0} << true << true << V {1, 0xFFFFFFFFll, 0, 0}
        << std::numeric_limits<int>::min() << none << 4;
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
    const cursormath::Placement p
        = cursormath::place(xRaw, kXLength, cur, loaded, diff, master.isEmpty() ? nullptr : &m);
    QCOMPARE(p.x, x);
    QCOMPARE(p.y, y);
    QCOMPARE(p.dialValue, dial);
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

QTEST_APPLESS_MAIN(TestCursorMath)
#include "tst_cursormath.moc"
