// What changed since the reference: a trace measured again unchanged shows no change at the
// detector's default threshold, whatever the line and its shifts.
#include "archivecompare.h"
#include "tdrwriter.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(tdrgen::Kind)

class TestArchiveCompare : public QObject
{
    Q_OBJECT

private slots:
    void unchangedTrace_data()
    {
        QTest::addColumn<tdrgen::Kind>("kind");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("shiftY");
        QTest::addColumn<double>("thresholdDb");
        QTest::addColumn<bool>("flat"); // every sample 0
        QTest::newRow("open end") << tdrgen::Kind::OpenEnd << 0 << 0 << 14.0 << false;
        QTest::newRow("short") << tdrgen::Kind::Short << 0 << 0 << 14.0 << false;
        QTest::newRow("splice, delayed and shifted")
            << tdrgen::Kind::Splice << 40 << -12 << 14.0 << false;
        QTest::newRow("wet section") << tdrgen::Kind::WetSection << 0 << 0 << 14.0 << false;
        QTest::newRow("flat line, most sensitive")
            << tdrgen::Kind::OpenEnd << 0 << 0 << 3.0 << true;
    }
    void unchangedTrace()
    {
        QFETCH(tdrgen::Kind, kind);
        QFETCH(int, delay);
        QFETCH(int, shiftY);
        QFETCH(double, thresholdDb);
        QFETCH(bool, flat);
        tdrgen::Params p;
        p.kind = kind;
        p.delay = std::uint32_t(delay);
        p.shiftY = std::int16_t(shiftY);
        const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(tdrgen::makeRecord(p));
        archive::Trace reference = archive::makeTrace(*record);
        if (flat)
            reference.samples.fill(0);
        const archive::Trace again = reference; // the same trace, measured once more
        QVERIFY(reference.whole());
        QVERIFY(archive::compare(again, reference, thresholdDb).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestArchiveCompare)
#include "tst_archivecompare.moc"
