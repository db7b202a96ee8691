// Guards the point lists of a slot's series: the staircase, the spline points and the
// difference against the master, including records with hostile delays, steps and offsets.
#include "tdrfile.h"
#include "tracebuilder.h"
#include "tracefixture.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Distinct, signed levels so a wrong index shows.
Trace masterTrace()
{
    Trace t;
    for (int i = 0; i < 250; ++i)
        t.samples[i] = std::int8_t(i % 50 - 25);
    return t;
}

Trace slotTrace()
{
    Trace t;
    for (int i = 0; i < 250; ++i)
        t.samples[i] = std::int8_t((i * 7) % 61 - 30);
    return t;
}

bool allFiniteInInt(const QVector<QPointF> &points)
{
    for (const QPointF &p : points)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || p.x() > kIntMax || p.x() < kIntMin
            || p.y() > kIntMax || p.y() < kIntMin)
            return false;
    return true;
}

} // namespace

class TestTraceBuilder : public QObject
{
    Q_OBJECT

private slots:
    void staircaseOfUnitStep();
    void plain_data();
    void plain();
    void smoothLeavesTheOtherBuffer();
    void difference_data();
    void difference();
    void hostile_data();
    void hostile();
    void buffersKeepTheirStorage();
};

void TestTraceBuilder::staircaseOfUnitStep()
{
    const Trace t = masterTrace();
    QVector<QPointF> points, points_sp;
    trace::buildPlain(t.view(1, 0, 0, 0), false, points, points_sp);
    QCOMPARE(points.size(), 499);
    QVector<double> xs;
    for (const QPointF &p : points)
        xs.append(p.x());
    QVector<double> expected {0};
    for (int i = 1; i <= 249; ++i)
        expected << i << i;
    QCOMPARE(xs, expected); // 0, 1, 1, 2, 2, ... 249, 249
    QCOMPARE(points[0].y(), double(t.samples[0]));
    QCOMPARE(points[1].y(), double(t.samples[0]));
    QCOMPARE(points[498].y(), double(t.samples[249]));
    QVERIFY(points_sp.isEmpty());
}

void TestTraceBuilder::plain_data()
{
    QTest::addColumn<int>("coef");
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<qint64>("scroll");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<QVector<QPointF>>("head");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPointF>("last");

    // S[0] = 5, S[1] = -3, S[249] = 9.
    QTest::newRow("c=2 worked example")
        << 2 << qint64(0) << qint64(0) << 10 << false
        << QVector<QPointF> {{0, 15}, {2, 15}, {2, 7}, {4, 7}} << 499 << QPointF(498, 19);
    QTest::newRow("c=2 worked example, smooth")
        << 2 << qint64(0) << qint64(0) << 10 << true << QVector<QPointF> {{0, 15}, {2, 7}} << 250
        << QPointF(498, 19);
    QTest::newRow("delay and negative scroll")
        << 4 << qint64(10) << qint64(-8) << -2 << false
        << QVector<QPointF> {{32, 3}, {36, 3}, {36, -5}, {40, -5}} << 499 << QPointF(1028, 7);
    QTest::newRow("step 0 counts as 1")
        << 0 << qint64(0) << qint64(0) << 0 << false
        << QVector<QPointF> {{0, 5}, {1, 5}, {1, -3}, {2, -3}} << 499 << QPointF(249, 9);
}

void TestTraceBuilder::plain()
{
    QFETCH(int, coef);
    QFETCH(qint64, delay);
    QFETCH(qint64, scroll);
    QFETCH(int, offset);
    QFETCH(bool, smooth);
    QFETCH(QVector<QPointF>, head);
    QFETCH(int, count);
    QFETCH(QPointF, last);

    Trace t;
    t.samples[0] = 5;
    t.samples[1] = -3;
    t.samples[249] = 9;
    QVector<QPointF> points, points_sp;
    trace::buildPlain(t.view(coef, delay, scroll, offset), smooth, points, points_sp);
    const QVector<QPointF> &built = smooth ? points_sp : points;
    QCOMPARE(built.size(), count);
    QCOMPARE(built.mid(0, head.size()), head);
    QCOMPARE(built.last(), last);
}

void TestTraceBuilder::smoothLeavesTheOtherBuffer()
{
    const Trace t = masterTrace();
    const QVector<QPointF> marker {{-1, -1}, {-2, -2}};
    QVector<QPointF> points = marker, points_sp = marker;
    trace::buildPlain(t.view(1, 0, 0, 0), true, points, points_sp);
    QCOMPARE(points, marker);
    QCOMPARE(points_sp.size(), 250);
    points_sp = marker;
    trace::buildDifference(t.view(1, 0, 0, 0), t.view(1, 0, 0, 0), false, points, points_sp);
    QCOMPARE(points_sp, marker);
    QCOMPARE(points.size(), 499);
}

void TestTraceBuilder::difference_data()
{
    // Master and slot as coef, delay, scroll, offset; then the expected aligned pairs: n
    // points, master sample firstJ + p * jStep against slot sample firstK + p * kStep, at
    // x firstX + p * stepX, each staircase segment `width` base steps wide.
    QTest::addColumn<QVector<qint64>>("master");
    QTest::addColumn<QVector<qint64>>("slot");
    QTest::addColumn<bool>("sameSamples");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("firstJ");
    QTest::addColumn<int>("jStep");
    QTest::addColumn<int>("firstK");
    QTest::addColumn<int>("kStep");
    QTest::addColumn<int>("firstX");
    QTest::addColumn<int>("stepX");
    QTest::addColumn<int>("width");

    using V = QVector<qint64>;
    QTest::newRow("copy of the master: flat at 0")
        << V {1, 0, 0, 3} << V {1, 0, 0, 3} << true << 250 << 0 << 1 << 0 << 1 << 0 << 1 << 1;
    QTest::newRow("no shared x (both c=2, slot scroll 1)")
        << V {2, 0, 0, 0} << V {2, 0, 1, 0} << false << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("master c=1 against slot c=2: every second master sample")
        << V {1, 0, 0, 0} << V {2, 0, 0, 0} << false << 125 << 0 << 2 << 0 << 1 << 0 << 2 << 2;
    QTest::newRow("master c=2 against slot c=1: segments 2 wide")
        << V {2, 0, 0, 0} << V {1, 0, 0, 0} << false << 125 << 0 << 1 << 0 << 2 << 0 << 2 << 2;
    QTest::newRow("slot 10 samples later, offsets count")
        << V {1, 0, 0, 5} << V {1, 0, 10, -3} << false << 240 << 10 << 1 << 0 << 1 << 10 << 1 << 1;
    QTest::newRow("delays on both sides")
        << V {4, 3, 0, 0} << V {4, 1, 0, 0} << false << 248 << 0 << 1 << 2 << 1 << 12 << 4 << 4;
    // (x_m - s) / c truncates toward zero: x_m = 0 with s = 1 gives k = 0, and the exactness
    // test must refuse it since slot sample 0 sits at 1.
    QTest::newRow("truncation toward zero is checked exactly")
        << V {1, 0, 0, 0} << V {2, 0, 1, 0} << false << 125 << 1 << 2 << 0 << 1 << 1 << 2 << 2;
    QTest::newRow("master scrolled past every slot sample")
        << V {1, 0, 300, 0} << V {1, 0, 0, 0} << false << 0 << 0 << 0 << 0 << 0 << 0 << 0 << 0;
}

void TestTraceBuilder::difference()
{
    QFETCH(QVector<qint64>, master);
    QFETCH(QVector<qint64>, slot);
    QFETCH(bool, sameSamples);
    QFETCH(int, n);
    QFETCH(int, firstJ);
    QFETCH(int, jStep);
    QFETCH(int, firstK);
    QFETCH(int, kStep);
    QFETCH(int, firstX);
    QFETCH(int, stepX);
    QFETCH(int, width);

    const Trace m = masterTrace();
    const Trace s = sameSamples ? masterTrace() : slotTrace();
    const SlotView mv = m.view(int(master[0]), master[1], master[2], int(master[3]));
    const SlotView sv = s.view(int(slot[0]), slot[1], slot[2], int(slot[3]));

    QVector<QPointF> points, points_sp;
    trace::buildDifference(sv, mv, false, points, points_sp);
    QCOMPARE(points.size(), n > 0 ? 2 * n - 1 : 0);
    trace::buildDifference(sv, mv, true, points, points_sp);
    QCOMPARE(points_sp.size(), n);

    for (int p = 0; p < n; ++p) {
        const int j = firstJ + p * jStep;
        const int k = firstK + p * kStep;
        const double value = (master[3] + m.samples[j]) - (slot[3] + s.samples[k]);
        const double x = firstX + p * stepX;
        QCOMPARE(points_sp[p], QPointF(x, value));
        QCOMPARE(points[2 * p], QPointF(x, value));
        if (2 * p + 1 < points.size())
            QCOMPARE(points[2 * p + 1], QPointF(x + width, value));
    }
    if (sameSamples)
        for (const QPointF &p : points)
            QCOMPARE(p.y(), 0.0);
}

void TestTraceBuilder::hostile_data()
{
    QTest::addColumn<int>("coef");
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<qint64>("scroll");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("firstX");
    QTest::addColumn<int>("firstY");

    QTest::newRow("delay 0xFFFFFFFF")
        << 1 << qint64(0xFFFFFFFFll) << qint64(0) << 0 << kIntMax << -25;
    QTest::newRow("delay 0xFFFFFFFF, capped step")
        << tdr::kMaxStepCoefficient << qint64(0xFFFFFFFFll) << qint64(0) << 0 << kIntMax << -25;
    QTest::newRow("delay 0xFFFFFFFF, step INT_MAX")
        << kIntMax << qint64(0xFFFFFFFFll) << qint64(kIntMax) << 0 << kIntMax << -25;
    QTest::newRow("scroll INT_MIN") << 1 << qint64(0) << qint64(kIntMin) << 0 << kIntMin << -25;
    QTest::newRow("scroll at the 64-bit ends")
        << kIntMax << qint64(0xFFFFFFFFll) << std::numeric_limits<qint64>::min() << 0 << kIntMin
        << -25;
    QTest::newRow("offset INT_MAX") << 1 << qint64(0) << qint64(0) << kIntMax << 0 << kIntMax - 25;
    QTest::newRow("offset INT_MIN") << 1 << qint64(0) << qint64(0) << kIntMin << 0 << kIntMin;
    QTest::newRow("negative step") << -7 << qint64(3) << qint64(0) << 0 << 3 << -25;
}

// Whatever the record says, the points are finite, inside the int range, and the counts hold.
void TestTraceBuilder::hostile()
{
    QFETCH(int, coef);
    QFETCH(qint64, delay);
    QFETCH(qint64, scroll);
    QFETCH(int, offset);
    QFETCH(int, firstX);
    QFETCH(int, firstY);

    const Trace t = masterTrace();
    const Trace plain = masterTrace();
    const SlotView hostile = t.view(coef, delay, scroll, offset);
    QCOMPARE(trace::sampleX(hostile, 0), firstX);

    QVector<QPointF> points, points_sp;
    trace::buildPlain(hostile, false, points, points_sp);
    QCOMPARE(points.size(), 499);
    QCOMPARE(points[0], QPointF(firstX, firstY));
    QVERIFY(allFiniteInInt(points));
    trace::buildPlain(hostile, true, points, points_sp);
    QCOMPARE(points_sp.size(), 250);
    QVERIFY(allFiniteInInt(points_sp));

    // Against an ordinary trace, in both roles.
    trace::buildDifference(hostile, plain.view(1, 0, 0, 0), false, points, points_sp);
    QVERIFY(points.size() <= 499);
    QVERIFY(allFiniteInInt(points));
    trace::buildDifference(plain.view(2, 0, 0, 0), hostile, true, points, points_sp);
    QVERIFY(points_sp.size() <= 250);
    QVERIFY(allFiniteInInt(points_sp));
    trace::buildDifference(hostile, hostile, false, points, points_sp);
    QVERIFY(allFiniteInInt(points));
}

void TestTraceBuilder::buffersKeepTheirStorage()
{
    const Trace t = masterTrace();
    QVector<QPointF> points, points_sp;
    trace::buildPlain(t.view(1, 0, 0, 0), false, points, points_sp);
    const QPointF *storage = points.constData();
    trace::buildPlain(t.view(2, 5, 0, 0), false, points, points_sp);
    trace::buildDifference(t.view(2, 0, 1, 0), t.view(2, 0, 0, 0), false, points, points_sp);
    trace::buildPlain(t.view(1, 0, 0, 0), false, points, points_sp);
    QCOMPARE(points.constData(), storage);
}

QTEST_APPLESS_MAIN(TestTraceBuilder)
#include "tst_tracebuilder.moc"
