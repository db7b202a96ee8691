// Guards the exported table: every row is a sample exactly as the chart draws it (x, level,
// difference from the trace builder's own point lists), and the CSV text is well formed in
// every locale, with hostile file names and on failing disks.
#include "distancescale.h"
#include "exportrows.h"
#include "tracebuilder.h"
#include "tracefixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

namespace {

Trace makeTrace(int seed)
{
    Trace t;
    for (int i = 0; i < 250; ++i)
        t.samples[i] = std::int8_t((i * seed) % 97 - 48);
    return t;
}

// A CSV row split by RFC 4180 rules (no line breaks inside fields in these fixtures).
QStringList splitRow(const QString &line)
{
    QStringList fields;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cur += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    fields << cur;
    return fields;
}

QStringList dataLines(const QByteArray &csv)
{
    QStringList lines = QString::fromUtf8(csv).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList out;
    for (const QString &l : lines)
        if (!l.startsWith('#'))
            out << l;
    return out;
}

} // namespace

class TestExportRows : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreTheDrawnPoints_data();
    void rowsAreTheDrawnPoints();
    void csvHeaderAndColumns_data();
    void csvHeaderAndColumns();
    void decimalPointInEveryLocale();
    void hostileNamesKeepTheFieldCount();
    void failedSaveKeepsThePreviousFile_data();
    void failedSaveKeepsThePreviousFile();
};

void TestExportRows::rowsAreTheDrawnPoints_data()
{
    QTest::addColumn<int>("coef");
    QTest::addColumn<qint64>("delay");
    QTest::addColumn<qint64>("scroll");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("masterCoef");
    QTest::addColumn<qint64>("masterScroll");
    QTest::addColumn<double>("ku");
    QTest::addColumn<bool>("difference");

    QTest::newRow("step 1, KU 1") << 1 << qint64(0) << qint64(0) << 0 << 1 << qint64(0) << 1.0
                                  << false;
    QTest::newRow("step 2, KU 2") << 2 << qint64(0) << qint64(0) << 0 << 1 << qint64(0) << 2.0
                                  << false;
    QTest::newRow("step 4, delay 30")
        << 4 << qint64(30) << qint64(0) << 0 << 1 << qint64(0) << 1.0 << false;
    QTest::newRow("shifts") << 2 << qint64(5) << qint64(-7) << 40 << 1 << qint64(0) << 2.0 << false;
    QTest::newRow("huge delay and shift") << 4 << qint64(4000000000LL) << qint64(2000000000) << -300
                                          << 1 << qint64(0) << 1.0 << false;
    QTest::newRow("difference, same step")
        << 1 << qint64(0) << qint64(3) << 5 << 1 << qint64(0) << 1.0 << true;
    QTest::newRow("difference, master 1, slot 2")
        << 2 << qint64(0) << qint64(0) << 0 << 1 << qint64(0) << 2.0 << true;
    QTest::newRow("difference, master 4, slot 2, delays")
        << 2 << qint64(20) << qint64(0) << -3 << 4 << qint64(8) << 1.0 << true;
    QTest::newRow("difference, nothing shared")
        << 2 << qint64(0) << qint64(1) << 0 << 2 << qint64(0) << 1.0 << true;
}

void TestExportRows::rowsAreTheDrawnPoints()
{
    QFETCH(int, coef);
    QFETCH(qint64, delay);
    QFETCH(qint64, scroll);
    QFETCH(int, offset);
    QFETCH(int, masterCoef);
    QFETCH(qint64, masterScroll);
    QFETCH(double, ku);
    QFETCH(bool, difference);

    const Trace mt = makeTrace(13), st = makeTrace(29);
    exportrows::Input in;
    in.differenceMode = difference;
    in.masterId = 0;
    in.master = mt.view(masterCoef, 0, masterScroll, 2);
    in.traces = {
        {0, "/m/master.tdr", in.master}, {3, "/s/slot.tdr", st.view(coef, delay, scroll, offset)}};
    in.ku = ku;
    in.distCoef = distancescale::kDistCoef0 / ku;

    // The chart's own series: the master always plain, the other slot plain or difference.
    QVector<QPointF> masterPoints, slotPoints, unused;
    trace::buildPlain(in.master, false, masterPoints, unused);
    if (difference)
        trace::buildDifference(in.traces[1].view, in.master, false, slotPoints, unused);
    else
        trace::buildPlain(in.traces[1].view, false, slotPoints, unused);

    const QVector<exportrows::Row> rows = exportrows::rows(in);
    const int slotRows = (slotPoints.size() + 1) / 2; // one staircase step per drawn sample
    QCOMPARE(rows.size(), 250 + slotRows);
    for (int i = 0; i < rows.size(); ++i) {
        const exportrows::Row &r = rows[i];
        const bool isMaster = i < 250;
        const QPointF p = isMaster ? masterPoints[2 * i] : slotPoints[2 * (i - 250)];
        QCOMPARE(r.slot, isMaster ? 1 : 4);
        QCOMPARE(r.distanceM, p.x() * in.distCoef);
        QCOMPARE(r.timeNs, p.x() * 1.25);
        QCOMPARE(r.hasDifference, difference && !isMaster);
        if (r.hasDifference) {
            QCOMPARE(r.difference, int(p.y()));
            QCOMPARE(r.level, trace::sampleLevel(in.traces[1].view, r.sample));
            QCOMPARE(trace::sampleX(in.traces[1].view, r.sample), int(p.x()));
        } else {
            QCOMPARE(r.level, int(p.y()));
            QCOMPARE(r.sample, isMaster ? i : i - 250);
        }
    }
    if (QByteArray(QTest::currentDataTag()) == "difference, nothing shared")
        QCOMPARE(slotRows, 0);
}

void TestExportRows::csvHeaderAndColumns_data()
{
    QTest::addColumn<bool>("difference");
    QTest::addColumn<int>("masterId");
    QTest::addColumn<QString>("modeLine");
    QTest::addColumn<QString>("header");
    QTest::newRow("normal") << false << 0 << "# mode normal"
                            << "slot,file,sample,time_ns,distance_m,level";
    QTest::newRow("difference") << true << 0 << "# mode difference, master slot 1"
                                << "slot,file,sample,time_ns,distance_m,level,difference";
    QTest::newRow("difference, no master")
        << true << -1 << "# mode difference, no master"
        << "slot,file,sample,time_ns,distance_m,level,difference";
}

void TestExportRows::csvHeaderAndColumns()
{
    QFETCH(bool, difference);
    QFETCH(int, masterId);
    QFETCH(QString, modeLine);
    QFETCH(QString, header);

    const Trace t = makeTrace(7);
    exportrows::Input in;
    in.differenceMode = difference;
    in.masterId = masterId;
    in.master = t.view(1, 0, 0, 0);
    in.traces = {{0, "/data/line 7/a.tdr", in.master}, {1, "/data/b.tdr", t.view(1, 0, 0, 1)}};
    in.ku = 2;
    in.distCoef = distancescale::kDistCoef0 / 2;

    const QStringList lines = QString::fromUtf8(exportrows::csv(in)).split('\n');
    QCOMPARE(lines.value(0), "# " + exportrows::programName());
    QVERIFY(lines.value(0).startsWith("# Varnel "));
    QCOMPARE(lines.value(1), QString("# KU 2"));
    QCOMPARE(lines.value(2), modeLine);
    QCOMPARE(lines.value(3), QString("# slot 1 /data/line 7/a.tdr"));
    QCOMPARE(lines.value(4), QString("# slot 2 /data/b.tdr"));
    QCOMPARE(lines.value(5), header);
    // Sample 3 of slot 2: x 3, 3 * 1.25 ns, 3 * 0.0936851... m, level sample + 1.
    const QStringList row = splitRow(lines.value(6 + 250 + 3));
    const QString level = QString::number(t.samples[3] + 1);
    QStringList expected = {"2", "b.tdr", "3", "3.75", "0.2811", level};
    if (difference)
        expected << (masterId == 0 ? "-1" : QString());
    QCOMPARE(row, expected);
    // The master's own rows carry no difference.
    if (difference)
        QCOMPARE(splitRow(lines.value(6)).last(), QString());
}

void TestExportRows::decimalPointInEveryLocale()
{
    const Trace t = makeTrace(5);
    exportrows::Input in;
    in.traces = {{2, "/x/c.tdr", t.view(2, 0, 0, 0)}};
    in.ku = 1.5;
    in.distCoef = distancescale::kDistCoef0 / 1.5;
    const QByteArray reference = exportrows::csv(in);
    const QLocale keep;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray german = exportrows::csv(in);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QByteArray russian = exportrows::csv(in);
    QLocale::setDefault(keep);
    QCOMPARE(german, reference);
    QCOMPARE(russian, reference);
    QVERIFY(reference.contains("\n3,c.tdr,1,2.50,0.2498,"));
    QVERIFY(reference.contains("# KU 1.5\n"));
}

void TestExportRows::hostileNamesKeepTheFieldCount()
{
    const Trace t = makeTrace(3);
    exportrows::Input in;
    in.differenceMode = true;
    in.masterId = 5;
    in.master = t.view(1, 0, 0, 0);
    const QString names[] = {"/a/comma,name.tdr", "/a/\"quoted\".tdr", "/a/ blank .tdr",
        QString::fromUtf8("/a/кабель №1.tdr"), "/a/line\nbreak.tdr"};
    int id = 0;
    for (const QString &n : names)
        in.traces.append({id++, n, t.view(1 + id % 3, 0, id, 0)});
    in.traces.append({5, "/a/master.tdr", in.master});
    in.ku = 1;
    in.distCoef = distancescale::kDistCoef0;
    const QByteArray bytes = exportrows::csv(in);
    QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes);

    // The '#' lines stay one line each; the name with a line break is the one row of this
    // fixture that spans two lines, so it is rejoined before counting.
    QStringList lines = dataLines(bytes);
    QStringList joined;
    for (int i = 0; i < lines.size(); ++i) {
        QString l = lines[i];
        if (l.count('"') % 2 == 1 && i + 1 < lines.size())
            l += '\n' + lines[++i];
        joined << l;
    }
    QCOMPARE(splitRow(joined.first()).size(), 7);
    for (const QString &l : joined)
        QCOMPARE(splitRow(l).size(), 7);
    QVERIFY(bytes.contains("\"comma,name.tdr\""));
    QVERIFY(bytes.contains("\"\"\"quoted\"\".tdr\""));
    QVERIFY(bytes.contains("\" blank .tdr\""));
    QVERIFY(bytes.contains(QString::fromUtf8(",кабель №1.tdr,").toUtf8()));
    int hashLines = 0;
    for (const QString &l : QString::fromUtf8(bytes).split('\n'))
        hashLines += l.startsWith('#');
    QCOMPARE(hashLines, 3 + 6);
}

void TestExportRows::failedSaveKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("target"); // relative to a fresh folder
    QTest::newRow("folder in place of the file") << "taken.csv";
    QTest::newRow("missing folder") << "no/such/folder/t.csv";
}

void TestExportRows::failedSaveKeepsThePreviousFile()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("taken.csv"));
    const Trace t = makeTrace(3);
    exportrows::Input in;
    in.traces = {{0, "/a/a.tdr", t.view(1, 0, 0, 0)}};
    in.distCoef = distancescale::kDistCoef0;
    in.ku = 1;

    QString error;
    QVERIFY(!exportrows::saveCsv(dir.filePath(target), in, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(dir.filePath("taken.csv")).isDir());

    // A good save over an earlier file replaces it whole.
    const QString good = dir.filePath("good.csv");
    QFile old(good);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QVERIFY(exportrows::saveCsv(good, in, &error));
    QFile now(good);
    QVERIFY(now.open(QIODevice::ReadOnly));
    QCOMPARE(now.readAll(), exportrows::csv(in));
}

QTEST_APPLESS_MAIN(TestExportRows)
#include "tst_exportrows.moc"
