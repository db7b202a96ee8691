// The event detector on small traces whose reflections are known exactly: Gaussian pulses on
// a baseline with seeded noise, rounded to levels like the instrument's.
#include "events.h"

#include "distancescale.h"
#include "tracebuilder.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr int kN = 250;
const double kTenth = std::sqrt(2 * std::log(10.0)); // a Gaussian's tenth, in widths

struct Trace
{
    std::array<std::int8_t, 32000> samples {};
    SlotView view() const
    {
        SlotView v;
        v.samples = samples.data();
        return v;
    }
};

// "mu:width:amplitude;..." on `baseline` with noise of `noise` (seeded), rounded and clipped.
Trace makeTrace(const QString &pulses, double baseline = 0, double noise = 0, unsigned seed = 1)
{
    std::vector<std::array<double, 3>> list;
    for (const QString &p : pulses.split(';', Qt::SkipEmptyParts)) {
        const QStringList f = p.split(':');
        list.push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble()});
    }
    std::mt19937 rng(seed);
    Trace t;
    for (int i = 0; i < kN; ++i) {
        double v = baseline;
        for (const auto &p : list) {
            const double u = (i - p[0]) / p[1];
            v += p[2] * std::exp(-0.5 * u * u);
        }
        if (noise > 0) {
            const double u1 = (rng() + 0.5) / 4294967296.0;
            const double u2 = (rng() + 0.5) / 4294967296.0;
            v += noise * std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
        }
        t.samples[size_t(i)] = std::int8_t(std::lround(std::clamp(v, -128.0, 127.0)));
    }
    return t;
}

// The launch pulse most cases start with.
const QString kLaunch = QStringLiteral("6:1.5:100;");

QString describe(const QVector<events::Event> &found)
{
    QStringList parts;
    for (const events::Event &e : found)
        parts << QStringLiteral("%1 %2 %3%4")
                     .arg(e.sample, 0, 'f', 2)
                     .arg(events::kindKey(e.kind))
                     .arg(e.amplitude, 0, 'f', 1)
                     .arg(e.merged ? " merged" : "");
    return parts.join(QStringLiteral(", "));
}

} // namespace

class TestEvents : public QObject
{
    Q_OBJECT

private slots:
    void detectsKnownEdges_data();
    void detectsKnownEdges();
    void inventsNothing_data();
    void inventsNothing();
    void distanceIsTheReadout_data();
    void distanceIsTheReadout();
    void reflectionAgainstTheLaunch();
    void againstReference_data();
    void againstReference();
    void thresholdSetsTheSensitivity();
    void analysedReferenceGivesTheSameEvents_data();
    void analysedReferenceGivesTheSameEvents();
};

void TestEvents::detectsKnownEdges_data()
{
    QTest::addColumn<QString>("pulses");
    QTest::addColumn<double>("noise");
    QTest::addColumn<double>("baseline");
    QTest::addColumn<qint64>("delay");
    // The events wanted: "edge:kind[:merged]" each, edge in samples.
    QTest::addColumn<QString>("want");
    QTest::addColumn<double>("tolerance");

    const auto edge = [](double mu, double width) { return QString::number(mu - kTenth * width); };
    QTest::newRow("one high, clean")
        << kLaunch + "120:2:30" << 0.0 << 3.0 << qint64(0) << edge(120, 2) + ":high" << 0.15;
    QTest::newRow("one low, clean")
        << kLaunch + "90:3:-40" << 0.0 << 3.0 << qint64(0) << edge(90, 3) + ":low" << 0.15;
    QTest::newRow("one low, noisy")
        << kLaunch + "90:3:-40" << 2.0 << 3.0 << qint64(0) << edge(90, 3) + ":low" << 0.8;
    QTest::newRow("both kinds, 20 dB apart, noisy")
        << kLaunch + "80:2:-50;170:2.5:6" << 0.5 << 3.0 << qint64(0)
        << edge(80, 2) + ":low;" + edge(170, 2.5) + ":high" << 1.5;
    QTest::newRow("wide and narrow") << kLaunch + "60:1:20;180:6:-25" << 1.0 << 3.0 << qint64(0)
                                     << edge(60, 1) + ":high;" + edge(180, 6) + ":low" << 1.0;
    // Two reflections two widths apart are one pulse to the eye: reported once (flagged where
    // the fit tells two pulses in it; here it sees one wider pulse).
    QTest::newRow("close pair, reported once") << kLaunch + "100:2:30;104:2:30" << 0.5 << 3.0
                                               << qint64(0) << edge(100, 2) + ":high:any" << 0.8;
    QTest::newRow("opposite pair, resolved")
        << kLaunch + "100:2:30;112:2:-30" << 0.5 << 3.0 << qint64(0)
        << edge(100, 2) + ":high;" + edge(112, 2) + ":low" << 0.5;
    QTest::newRow("at the window's end")
        << kLaunch + "246:1.5:-30" << 0.5 << 3.0 << qint64(0) << edge(246, 1.5) + ":low" << 0.5;
    // A record that starts long after time zero shows no launch pulse: a reflection at its
    // very start is an event, and samples count from the first stored one whatever the delay.
    QTest::newRow("at the window's start, delayed")
        << "10:2:40;150:2:-20" << 0.5 << 3.0 << qint64(300)
        << edge(10, 2) + ":high;" + edge(150, 2) + ":low" << 0.5;
    QTest::newRow("on a baseline below zero, noisy")
        << kLaunch + "130:2:25" << 1.5 << -40.0 << qint64(0) << edge(130, 2) + ":high" << 0.8;
}

void TestEvents::detectsKnownEdges()
{
    QFETCH(QString, pulses);
    QFETCH(double, noise);
    QFETCH(double, baseline);
    QFETCH(qint64, delay);
    QFETCH(QString, want);
    QFETCH(double, tolerance);
    const Trace t = makeTrace(pulses, baseline, noise, 7);
    SlotView v = t.view();
    v.delay = delay;
    const QVector<events::Event> found = events::detect(v, 0.125);
    const QStringList wanted = want.split(';');
    QVERIFY2(found.size() == wanted.size(), qPrintable(describe(found)));
    for (int k = 0; k < wanted.size(); ++k) {
        const QStringList f = wanted[k].split(':');
        const events::Event &e = found[k];
        QVERIFY2(std::abs(e.sample - f[0].toDouble()) <= tolerance,
            qPrintable(QStringLiteral("event %1 at %2, wanted %3").arg(k).arg(e.sample).arg(f[0])));
        QCOMPARE(events::kindKey(e.kind), f[1]);
        if (f.size() < 3 || f[2] != "any")
            QCOMPARE(e.merged, f.size() > 2);
        QCOMPARE(e.amplitude > 0, e.kind == events::Kind::High);
        QVERIFY(e.snrDb > 0);
    }
}

void TestEvents::inventsNothing_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<qint64>("delay");
    QTest::newRow("flat") << "flat" << qint64(0);
    QTest::newRow("all saturated high") << "high" << qint64(0);
    QTest::newRow("all saturated low") << "low" << qint64(0);
    QTest::newRow("pure noise") << "noise" << qint64(0);
    QTest::newRow("pure noise, delayed") << "noise" << qint64(500);
    QTest::newRow("launch pulse only") << "launch" << qint64(0);
    QTest::newRow("all launch pulse") << "wide" << qint64(0);
    QTest::newRow("launch clipped") << "clipped" << qint64(0);
    QTest::newRow("noise, huge delay") << "noise" << std::numeric_limits<qint64>::max() / 2;
    QTest::newRow("no samples") << "none" << qint64(0);
    QTest::newRow("alternating levels") << "comb" << qint64(0);
}

void TestEvents::inventsNothing()
{
    QFETCH(QString, what);
    QFETCH(qint64, delay);
    std::vector<Trace> traces;
    if (what == "noise") {
        for (unsigned seed = 1; seed <= 20; ++seed)
            traces.push_back(makeTrace(QString(), 10, 3, seed));
    } else if (what == "launch") {
        traces.push_back(makeTrace(kLaunch, 0, 1));
    } else if (what == "wide") {
        traces.push_back(makeTrace("0:120:100", -20, 1));
    } else if (what == "clipped") {
        traces.push_back(makeTrace("6:3:400", 0, 1));
    } else {
        Trace t;
        for (int i = 0; i < kN; ++i) {
            const int v = what == "high" ? 127
                : what == "low"          ? -128
                : what == "comb"         ? (i % 2) * 2 - 1
                                         : 0;
            t.samples[size_t(i)] = std::int8_t(v);
        }
        traces.push_back(t);
    }
    const double steps[] = {0.125, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), 0.0};
    int invented = 0;
    for (const Trace &t : traces) {
        SlotView v = t.view();
        if (what == "none")
            v.samples = nullptr;
        v.delay = delay;
        for (const double mps : steps) {
            const QVector<events::Event> found = events::detect(v, mps);
            invented += found.size();
            for (const events::Event &e : found)
                QVERIFY(std::isfinite(e.distance_m) && std::isfinite(e.sample));
        }
        QVERIFY(events::detectAgainst(v, v, 0.125).isEmpty());
    }
    QVERIFY2(invented == 0, qPrintable(QStringLiteral("%1 events invented").arg(invented)));
}

void TestEvents::distanceIsTheReadout_data()
{
    QTest::addColumn<int>("coef");
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<qint64>("scroll");
    QTest::addColumn<double>("ku");
    QTest::newRow("start-up KU") << 1 << qint64(0) << qint64(0) << 1.49896229;
    QTest::newRow("coarse step, delay, shift") << 4 << qint64(37) << qint64(-120) << 1.87;
    QTest::newRow("record KU above the range") << 2 << qint64(5) << qint64(64) << 25.0;
    QTest::newRow("record KU not a number")
        << 1 << qint64(0) << qint64(0) << std::numeric_limits<double>::quiet_NaN();
}

void TestEvents::distanceIsTheReadout()
{
    QFETCH(int, coef);
    QFETCH(qint64, delay);
    QFETCH(qint64, scroll);
    QFETCH(double, ku);
    // A record that starts after time zero shows no launch pulse.
    const Trace t = makeTrace((delay ? QString() : kLaunch) + "140:2:-40", 2, 0.5);
    SlotView v = t.view();
    v.coef = coef;
    v.delay = delay;
    v.scroll = scroll;
    const double mps = events::metresPerStepAt(ku);
    // The window's rule: a non-number is the start-up KU, the rest held to 1 .. 10 as a float.
    const double held
        = std::isfinite(ku) ? double(float(std::clamp(ku, 1.0, 10.0))) : double(float(1.49896229));
    QCOMPARE(mps, distancescale::kDistCoef0 / held);
    // On a whole sample the readout's own text, which holds the cursor's base-step count.
    for (const int i : {0, 17, 249}) {
        const QString readout
            = distancescale::countToDistance(trace::sampleX(v, i), mps, QStringLiteral("m"));
        QCOMPARE(QString::number(events::sampleDistance(v, i, mps), 'f', 2) + " m", readout);
    }
    const QVector<events::Event> found = events::detect(v, mps);
    QCOMPARE(found.size(), 1);
    const double x = double(scroll) + (double(delay) + found[0].sample) * coef;
    QVERIFY(std::abs(found[0].distance_m - x * mps) < 1e-3);
}

void TestEvents::reflectionAgainstTheLaunch()
{
    // The same width as the launch: the share of its peak is the share of its area.
    const Trace t = makeTrace("20:2:100;120:2:-50;200:4:25", 0, 0.5);
    SlotView v = t.view();
    const QVector<events::Event> found = events::detect(v, 0.125);
    QCOMPARE(found.size(), 2);
    QVERIFY(found[0].reflection && found[1].reflection);
    QVERIFY2(std::abs(*found[0].reflection + 0.5) < 0.03, qPrintable(describe(found)));
    // Spread twice as wide at half the peak, the same area: the same share.
    QVERIFY2(std::abs(*found[1].reflection - 0.5) < 0.05, qPrintable(describe(found)));
    // Without a launch pulse in the window there is nothing to compare with.
    v.delay = 1000;
    const Trace late = makeTrace("120:2:-50", 0, 0.5);
    SlotView w = late.view();
    w.delay = 1000;
    const QVector<events::Event> alone = events::detect(w, 0.125);
    QCOMPARE(alone.size(), 1);
    QVERIFY(!alone[0].reflection);
}

void TestEvents::againstReference_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("now");
    QTest::addColumn<qint64>("shift"); // the slot's scroll, in samples, the reference's 0
    QTest::addColumn<double>("edge"); // in the slot's samples; negative: no event
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("second"); // a second event's edge; negative: none
    const double edge = 150 - kTenth * 2;
    const double later = 190 - kTenth * 2;
    QTest::newRow("a new short") << kLaunch + "90:2:40" << kLaunch + "90:2:40;150:2:-20"
                                 << qint64(0) << edge << "low" << -1.0;
    QTest::newRow("a new open") << kLaunch + "90:2:40" << kLaunch + "90:2:40;150:2:20" << qint64(0)
                                << edge << "high" << -1.0;
    QTest::newRow("a reflection gone") << kLaunch + "90:2:40;150:2:20" << kLaunch + "90:2:40"
                                       << qint64(0) << edge << "low" << -1.0;
    QTest::newRow("nothing new") << kLaunch + "90:2:40" << kLaunch + "90:2:40" << qint64(0) << -1.0
                                 << "" << -1.0;
    // Shifted by three samples, the slot's trace is paired three samples on: its own sample
    // numbers still name the event.
    QTest::newRow("shifted slot") << "93:2:40;9:1.5:100" << kLaunch + "90:2:40;150:2:-20"
                                  << qint64(3) << edge << "low" << -1.0;
    // A new short reflecting 0.53 of the launch (its area over the launch's) lets 1 - 0.53^2
    // of it through there and back: the reflection behind it comes back at 0.716 of its size,
    // which is no event of its own.
    QTest::newRow("shadow of a new short")
        << kLaunch + "90:2:40;190:2:60" << kLaunch + "90:2:40;150:2:-40;190:2:42.9" << qint64(0)
        << edge << "low" << -1.0;
    QTest::newRow("shadow of a new open")
        << kLaunch + "190:2:-60" << kLaunch + "150:2:40;190:2:-42.9" << qint64(0) << edge << "high"
        << -1.0;
    // A small new reflection cannot explain a later one losing two thirds of itself: both are
    // changes.
    QTest::newRow("more lost than explained")
        << kLaunch + "90:2:40;190:2:60" << kLaunch + "90:2:40;150:2:-10;190:2:20" << qint64(0)
        << edge << "low" << later;
    // Grown behind a new reflection: no loss of transmission makes a reflection larger.
    QTest::newRow("grown behind a new event")
        << kLaunch + "190:2:30" << kLaunch + "150:2:-20;190:2:50" << qint64(0) << edge << "low"
        << later;
}

void TestEvents::againstReference()
{
    QFETCH(QString, reference);
    QFETCH(QString, now);
    QFETCH(qint64, shift);
    QFETCH(double, edge);
    QFETCH(QString, kind);
    QFETCH(double, second);
    // Two measurements: noise of their own each.
    const Trace r = makeTrace(reference, 4, 0.7, 11);
    const Trace s = makeTrace(now, 4, 0.7, 12);
    SlotView ref = r.view();
    SlotView slot = s.view();
    slot.scroll = shift;
    const QVector<events::Event> found = events::detectAgainst(slot, ref, 0.125);
    if (edge < 0) {
        QVERIFY2(found.isEmpty(), qPrintable(describe(found)));
        return;
    }
    QVERIFY2(found.size() == (second < 0 ? 1 : 2), qPrintable(describe(found)));
    QVERIFY2(std::abs(found[0].sample - edge) < 0.8, qPrintable(describe(found)));
    if (second >= 0)
        QVERIFY2(std::abs(found[1].sample - second) < 0.8, qPrintable(describe(found)));
    QCOMPARE(events::kindKey(found[0].kind), kind);
    QCOMPARE(found[0].distance_m, events::sampleDistance(slot, found[0].sample, 0.125));
    // Against itself nothing has changed, however low the threshold.
    for (const double db : {3.0, 6.0, events::kDefaultThresholdDb}) {
        events::Options options;
        options.thresholdDb = db;
        QVERIFY2(events::detectAgainst(slot, slot, 0.125, options).isEmpty(),
            qPrintable(QStringLiteral("%1 dB: %2")
                           .arg(db)
                           .arg(describe(events::detectAgainst(slot, slot, 0.125, options)))));
    }
}

void TestEvents::thresholdSetsTheSensitivity()
{
    // Peaks 6 and 30 noise deviations: the low threshold sees both, a high one only the large.
    const Trace t = makeTrace(kLaunch + "80:2:6;170:2:30", 0, 1.0, 3);
    events::Options low;
    low.thresholdDb = 10;
    events::Options high;
    high.thresholdDb = 30;
    QCOMPARE(events::detect(t.view(), 0.125, low).size(), 2);
    QCOMPARE(events::detect(t.view(), 0.125, high).size(), 1);
    events::Options nan;
    nan.thresholdDb = std::numeric_limits<double>::quiet_NaN();
    QCOMPARE(events::detect(t.view(), 0.125, nan).size(), 2);
}

QTEST_APPLESS_MAIN(TestEvents)
void TestEvents::analysedReferenceGivesTheSameEvents_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<double>("thresholdDb");
    QTest::newRow("launch and one reflection") << kLaunch + "150:2:40" << qint64(0) << 14.0;
    QTest::newRow("two reflections, low threshold")
        << kLaunch + "90:2:-30;190:3:45" << qint64(0) << 6.0;
    QTest::newRow("no launch in the window") << QStringLiteral("60:2:35") << qint64(200) << 20.0;
}

void TestEvents::analysedReferenceGivesTheSameEvents()
{
    QFETCH(QString, reference);
    QFETCH(qint64, delay);
    QFETCH(double, thresholdDb);
    events::Options options;
    options.thresholdDb = thresholdDb;
    const Trace r = makeTrace(reference, 4, 0.7, 21);
    SlotView ref = r.view();
    ref.delay = delay;
    // One analysis serves every trace in turn, shifted or not: each gets what detectAgainst
    // finds with the reference analysed anew.
    const events::ReferenceAnalysis analysis = events::analyseReference(ref, options);
    const QString traces[] = {kLaunch + "150:2:40;120:2:25", kLaunch + "90:2:-30;190:3:20",
        kLaunch + "60:2:35;210:2:-40", kLaunch + "100:2:2.5;150:2:40;200:2:-3", reference};
    const qint64 shifts[] = {0, 3, -5};
    int seen = 0;
    unsigned seed = 30;
    for (const QString &pulses : traces) {
        for (const qint64 shift : shifts) {
            const Trace t = makeTrace(pulses, 4, 0.7, ++seed);
            SlotView slot = t.view();
            slot.delay = delay;
            slot.scroll = shift;
            const QVector<events::Event> anew = events::detectAgainst(slot, ref, 0.125, options);
            const QVector<events::Event> reused = events::detectAgainst(slot, analysis, 0.125);
            QVERIFY2(anew.size() == reused.size(),
                qPrintable(describe(anew) + QStringLiteral(" / ") + describe(reused)));
            for (int k = 0; k < anew.size(); ++k) {
                const events::Event &a = anew[k];
                const events::Event &b = reused[k];
                QCOMPARE(b.sample, a.sample);
                QCOMPARE(b.distance_m, a.distance_m);
                QCOMPARE(b.kind, a.kind);
                QCOMPARE(b.amplitude, a.amplitude);
                QCOMPARE(b.reflection, a.reflection);
                QCOMPARE(b.snrDb, a.snrDb);
                QCOMPARE(b.merged, a.merged);
            }
            seen += anew.size();
        }
    }
    // The traces differ from the reference: the comparison is of events, not of empty lists.
    QVERIFY(seen > 0);

    // No reference: nothing against it.
    const Trace t = makeTrace(traces[0], 4, 0.7, 5);
    QVERIFY(events::detectAgainst(t.view(), events::ReferenceAnalysis(), 0.125).isEmpty());
    SlotView none = ref;
    none.samples = nullptr;
    QVERIFY(events::detectAgainst(t.view(), events::analyseReference(none), 0.125).isEmpty());
}

#include "tst_events.moc"
