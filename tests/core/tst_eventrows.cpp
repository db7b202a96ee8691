// Guards which events the viewer lists for a view state (visible slots only; in difference
// mode each non-master slot against the master and the master none), the cursor's place for
// an event, and the event table's CSV form.
#include "eventrows.h"
#include "protocol_ostrel.h"
#include "tracefixture.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// A launch pulse and a reflection of `height` at `at`, a second one at `extraAt` when given.
std::shared_ptr<Protocol_Ostrel::TDR_FILE_t> record(int at, int height, int extraAt = -1)
{
    auto r = std::make_shared<Protocol_Ostrel::TDR_FILE_t>();
    std::memset(r.get(), 0, sizeof *r);
    auto pulse = [&r](int centre, double h) {
        for (int i = 0; i < 250; ++i) {
            const double d = (i - centre) / 4.0;
            r->samples[i] = std::int8_t(std::lround(r->samples[i] + h * std::exp(-d * d)));
        }
    };
    for (int i = 0; i < 250; ++i)
        r->samples[i] = std::int8_t(i * 37 % 5 - 2);
    pulse(6, 100);
    pulse(at, height);
    if (extraAt >= 0)
        pulse(extraAt, 50);
    return r;
}

void put(ViewState &s, int id, std::shared_ptr<Protocol_Ostrel::TDR_FILE_t> r, bool visible = true)
{
    ViewState::Slot &slot = s.slot[id];
    slot.loaded = true;
    slot.visible = visible;
    slot.view.samples = r->samples;
    slot.record = std::move(r);
}

} // namespace

class TestEventRows : public QObject
{
    Q_OBJECT

private slots:
    void whichSlots_data();
    void whichSlots();
    void cursorX_data();
    void cursorX();
    void csvForm();
};

void TestEventRows::whichSlots_data()
{
    QTest::addColumn<bool>("difference");
    QTest::addColumn<int>("master");
    QTest::addColumn<bool>("secondVisible");
    QTest::addColumn<QVector<int>>("bySlot"); // the slot of each row
    QTest::addColumn<QVector<int>>("near"); // the sample each row's edge is near
    QTest::addColumn<QString>("kinds"); // each row's: H high, L low

    // Slot 0: a reflection at 120. Slot 2: the same line with a new fault at 180.
    QTest::newRow("plain") << false << 0 << true << QVector<int> {0, 2, 2}
                           << QVector<int> {116, 116, 176} << QStringLiteral("HHH");
    QTest::newRow("hidden slot lists none")
        << false << 0 << false << QVector<int> {0} << QVector<int> {116} << QStringLiteral("H");
    QTest::newRow("difference: what is new")
        << true << 0 << true << QVector<int> {2} << QVector<int> {176} << QStringLiteral("H");
    // Against the line with the fault, the fault has vanished from slot 0: a fall.
    QTest::newRow("difference, other master")
        << true << 2 << true << QVector<int> {0} << QVector<int> {176} << QStringLiteral("L");
    QTest::newRow("difference without a master")
        << true << slotrules::kNoMaster << true << QVector<int> {0, 2, 2}
        << QVector<int> {116, 116, 176} << QStringLiteral("HHH");
}

void TestEventRows::whichSlots()
{
    QFETCH(bool, difference);
    QFETCH(int, master);
    QFETCH(bool, secondVisible);
    QFETCH(QVector<int>, bySlot);
    QFETCH(QVector<int>, near);
    QFETCH(QString, kinds);
    ViewState s;
    s.metresPerStep = 0.125;
    s.difference = difference;
    s.master = master;
    put(s, 0, record(120, 60));
    put(s, 2, record(120, 60, 180), secondVisible);
    const QVector<eventrows::Row> rows = eventrows::rows(s, events::Options());
    QCOMPARE(rows.size(), bySlot.size());
    int number = 0;
    for (int k = 0; k < rows.size(); ++k) {
        QCOMPARE(rows[k].slot, bySlot[k]);
        number = k > 0 && rows[k - 1].slot == rows[k].slot ? number + 1 : 0;
        QCOMPARE(rows[k].number, number);
        QVERIFY2(std::abs(rows[k].event.sample - near[k]) < 5,
            qPrintable(QString::number(rows[k].event.sample)));
        QCOMPARE(rows[k].event.kind, kinds[k] == 'H' ? events::Kind::High : events::Kind::Low);
    }
    // A slot's own rows are what rows() lists for it, visible or not.
    QCOMPARE(eventrows::slotRows(s, 2, events::Options()).size(),
        difference && slotrules::isSlot(master) ? (master == 2 ? 0 : 1) : 2);
    QCOMPARE(eventrows::slotRows(s, 4, events::Options()).size(), 0);
}

void TestEventRows::cursorX_data()
{
    QTest::addColumn<int>("coef");
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<qint64>("scroll");
    QTest::addColumn<double>("sample");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("exactX");

    QTest::newRow("whole") << 1 << qint64(0) << qint64(0) << 10.0 << 10 << 10.0;
    QTest::newRow("rounds down") << 4 << qint64(0) << qint64(0) << 10.4 << 40 << 41.6;
    QTest::newRow("rounds up") << 4 << qint64(0) << qint64(0) << 10.6 << 44 << 42.4;
    QTest::newRow("delay and shift") << 2 << qint64(100) << qint64(-8) << 3.0 << 198 << 198.0;
    QTest::newRow("beyond int") << 1 << qint64(4000000000) << qint64(0) << 0.0
                                << std::numeric_limits<int>::max() << 4e9;
    QTest::newRow("not a number") << 1 << qint64(5) << qint64(0) << std::nan("") << 5
                                  << std::nan("");
}

void TestEventRows::cursorX()
{
    QFETCH(int, coef);
    QFETCH(qint64, delay);
    QFETCH(qint64, scroll);
    QFETCH(double, sample);
    QFETCH(int, x);
    QFETCH(double, exactX);
    Trace t;
    const SlotView v = t.view(coef, delay, scroll, 0);
    QCOMPARE(eventrows::cursorX(v, sample), x);
    if (std::isfinite(exactX))
        QCOMPARE(eventrows::sampleX(v, sample), exactX);
}

void TestEventRows::csvForm()
{
    eventrows::Row a;
    a.slot = 0;
    a.number = 0;
    a.event.sample = 12.25;
    a.event.distance_m = 3.048;
    a.event.kind = events::Kind::High;
    a.event.amplitude = 40.04;
    eventrows::Row b = a;
    b.slot = 3;
    b.number = 1;
    b.event.kind = events::Kind::Low;
    b.event.amplitude = -7.26;
    QCOMPARE(eventrows::csv({a, b}, velocity::DistanceUnit::Metres),
        QByteArray("channel,event,sample,distance_m,kind,amplitude\n"
                   "1,0,12.250,3.048,high,40.0\n"
                   "4,1,12.250,3.048,low,-7.3\n"));
    QCOMPARE(eventrows::csv({a}, velocity::DistanceUnit::Feet),
        QByteArray("channel,event,sample,distance_ft,kind,amplitude\n"
                   "1,0,12.250,10.000,high,40.0\n"));
    QCOMPARE(eventrows::csv({}, velocity::DistanceUnit::Metres),
        QByteArray("channel,event,sample,distance_m,kind,amplitude\n"));
}

QTEST_GUILESS_MAIN(TestEventRows)
#include "tst_eventrows.moc"
