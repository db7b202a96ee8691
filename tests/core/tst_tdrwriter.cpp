// Guards the synthetic reflectogram writer behind the samples and the test fixtures: fields
// land where the viewer reads them, each kind of fault shows its own echo, output repeats.
#include "tdrfile.h"
#include "tdrwriter.h"

#include <QtTest>

#include <algorithm>

Q_DECLARE_METATYPE(tdrgen::Kind)

namespace {

// Extreme level in samples [from, to], the launch pulse excluded by the caller's range.
int extreme(const Protocol_Ostrel::TDR_FILE_t &r, int from, int to, bool highest)
{
    int best = r.samples[from];
    for (int i = from; i <= to; ++i)
        best = highest ? std::max(best, int(r.samples[i])) : std::min(best, int(r.samples[i]));
    return best;
}

} // namespace

class TestTdrWriter : public QObject
{
    Q_OBJECT

private slots:
    void bcd_data();
    void bcd();
    void fields();
    void shownFields();
    void echoes_data();
    void echoes();
    void repeatable();
    void writes();
};

void TestTdrWriter::bcd_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("bcd");

    QTest::newRow("21") << 21 << 0x21;
    QTest::newRow("0") << 0 << 0x00;
    QTest::newRow("9") << 9 << 0x09;
    QTest::newRow("99") << 99 << 0x99;
    QTest::newRow("100 clamps") << 100 << 0x99;
    QTest::newRow("-1 clamps") << -1 << 0x00;
}

void TestTdrWriter::bcd()
{
    QFETCH(int, value);
    QFETCH(int, bcd);
    QCOMPARE(int(tdrgen::toBcd(value)), bcd);
}

void TestTdrWriter::fields()
{
    tdrgen::Params p;
    p.sample_minstep = 5.0f;
    p.delay = 1234;
    p.shiftX = 10;
    p.shiftY = -5;
    p.KU = 1.7f;
    p.gain = 33;
    p.average = 128;
    p.impedance = 75;
    p.pulse_amplitude = 12;
    p.pulse_width = 40;
    p.year = 2023;
    p.month = 10;
    p.day = 9;
    p.hour = 16;
    p.minute = 45;
    p.second = 30;
    const Protocol_Ostrel::TDR_FILE_t r = tdrgen::makeRecord(p);
    const Protocol_Ostrel::CH_PARAMS_t &c = r.ch.params;
    QCOMPARE(float(c.sample_minstep), 5.0f);
    QCOMPARE(quint32(c.delay), quint32(1234));
    QCOMPARE(quint32(c.shiftX), quint32(10));
    QCOMPARE(int(c.shiftY), -5);
    QCOMPARE(float(c.KU), 1.7f);
    QCOMPARE(int(c.gain), 33);
    QCOMPARE(int(c.average), 128);
    QCOMPARE(int(c.impedance), 75);
    QCOMPARE(int(c.pulse_amplitude), 12);
    QCOMPARE(quint32(c.pulse_width), quint32(40));
    QCOMPARE(tdr::bcdDate(r.ch.test_date), QDate(2023, 10, 9));
    QCOMPARE(tdr::bcdTime(r.ch.test_time), QTime(16, 45, 30));
    QCOMPARE(int(r.ch.test_date.RTC_WeekDay), QDate(2023, 10, 9).dayOfWeek());
    QCOMPARE(tdr::stepCoefficient(c.sample_minstep), 4);
}

void TestTdrWriter::shownFields()
{
    tdrgen::Params p;
    p.sn = 42;
    p.mode = 0xFFFFFFFFu;
    p.status = 7;
    p.marks = {{90, 1.5f, "splice"}, {0xFFFFFFFFu, 2.0f, QByteArray(70, 'x')}};
    p.insulation_resistance = 1.5f;
    p.real_cable_length = 250.0f;
    p.id_pair = 200;
    p.note = QByteArray(1100, 'n');
    const Protocol_Ostrel::TDR_FILE_t r = tdrgen::makeRecord(p);
    QCOMPARE(quint32(r.name.sn), 42u);
    QCOMPARE(quint32(r.ch.mode), 0xFFFFFFFFu);
    QCOMPARE(quint32(r.ch.status), 7u);
    QCOMPARE(int(r.mark[0].id), 1);
    QCOMPARE(quint32(r.mark[0].distance_smpl), 90u);
    QCOMPARE(float(r.mark[0].KU_left), 1.5f);
    QCOMPARE(QByteArray(r.mark[0].note), QByteArray("splice"));
    QCOMPARE(int(r.mark[1].id), 2);
    QCOMPARE(quint32(r.mark[1].distance_smpl), 0xFFFFFFFFu);
    // A long note fills its field without a NUL; the next mark stays untouched.
    QCOMPARE(QByteArray(r.mark[1].note, 64), QByteArray(64, 'x'));
    QCOMPARE(int(r.mark[2].id), 0);
    QCOMPARE(float(r.ext_params.insulation_resistance), 1.5f);
    QCOMPARE(float(r.ext_params.real_cable_length), 250.0f);
    QVERIFY(float(r.ext_params.measured_cable_length) > 0); // the fault's, as before
    QCOMPARE(int(r.ext_nodes.id_pair), 200);
    QCOMPARE(QByteArray(r.ext_params.note, 1024), QByteArray(1024, 'n'));
    QCOMPARE(int(r.ext_params.reserve[0]), 0);
    QCOMPARE(tdrgen::toCp1251(QString::fromUtf8("Муфта 3")), QByteArray("\xCC\xF3\xF4\xF2\xE0 3"));
    QCOMPARE(tdrgen::toCp1251(QString::fromUtf8("a€\u4e2d")), QByteArray("a\x88?"));
}

void TestTdrWriter::echoes_data()
{
    QTest::addColumn<tdrgen::Kind>("kind");
    QTest::addColumn<float>("minstep");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    // Extreme level near the fault: a strong echo of the pulse's sign for an open end, of the
    // other sign for a short, a small bump for a splice, a shallow dip for a wet section.
    QTest::newRow("open end") << tdrgen::Kind::OpenEnd << 2.5f << 180 << 25 << 80;
    QTest::newRow("short") << tdrgen::Kind::Short << 2.5f << 120 << -100 << -30;
    QTest::newRow("splice") << tdrgen::Kind::Splice << 5.0f << 90 << 4 << 20;
    QTest::newRow("wet section") << tdrgen::Kind::WetSection << 5.0f << 60 << -16 << -5;
}

void TestTdrWriter::echoes()
{
    QFETCH(tdrgen::Kind, kind);
    QFETCH(float, minstep);
    QFETCH(int, fault);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    tdrgen::Params p;
    p.kind = kind;
    p.sample_minstep = minstep;
    p.faultSample = fault;
    const Protocol_Ostrel::TDR_FILE_t r = tdrgen::makeRecord(p);
    const bool positive = highest > 0;
    const int near = extreme(r, fault - 3, fault + 30, positive);
    QVERIFY2(near >= lowest && near <= highest, QByteArray::number(near));
    // Well before the fault the line is quiet, after the launch pulse has died away.
    const int quiet = std::max(
        std::abs(extreme(r, 30, fault - 20, true)), std::abs(extreme(r, 30, fault - 20, false)));
    QVERIFY2(quiet <= 4, QByteArray::number(quiet));
    // The launch pulse itself.
    QVERIFY(extreme(r, 0, 15, true) > 90);
}

void TestTdrWriter::repeatable()
{
    tdrgen::Params p;
    p.kind = tdrgen::Kind::WetSection;
    QCOMPARE(tdrgen::toBytes(tdrgen::makeRecord(p)), tdrgen::toBytes(tdrgen::makeRecord(p)));
    QCOMPARE(tdrgen::toBytes(tdrgen::makeRecord(p)).size(), 37775);
}

void TestTdrWriter::writes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Protocol_Ostrel::TDR_FILE_t r = tdrgen::makeRecord(tdrgen::Params());
    const QString path = dir.filePath("out.tdr");
    QVERIFY(tdrgen::writeRecord(path, r));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), tdrgen::toBytes(r));
    // A folder in the way, and a folder that does not exist.
    QVERIFY(QDir(dir.path()).mkdir("taken.tdr"));
    QVERIFY(!tdrgen::writeRecord(dir.filePath("taken.tdr"), r));
    QVERIFY(!tdrgen::writeRecord(dir.filePath("no/such/folder.tdr"), r));
}

QTEST_GUILESS_MAIN(TestTdrWriter)
#include "tst_tdrwriter.moc"
