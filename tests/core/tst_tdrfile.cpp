// Guards reading .tdr files: the byte layout, refusing unusable files with the right reason,
// the BCD time stamp, the step coefficient, scroll and the names taken from the path.
#include "protocol_ostrel.h"
#include "rfg_shown.h"
#include "tdrfile.h"
#include "tdrwriter.h"
#include "unprivileged.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

using Protocol_Ostrel::TDR_FILE_t;

Q_DECLARE_METATYPE(tdr::ReadStatus)

namespace {

enum class Fixture { Bytes, Folder, Missing, Unreadable, Pipe, Sparse };

TDR_FILE_t filled(unsigned char byte)
{
    TDR_FILE_t r;
    std::memset(&r, byte, sizeof r);
    return r;
}

QByteArray recordBytes(const TDR_FILE_t &r)
{
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
}

// `image` as the listing's reader leaves a record that held `before`: the samples past the drawn
// ones are still before's.
QByteArray withoutTrace(const QByteArray &image, const TDR_FILE_t &before)
{
    TDR_FILE_t r;
    std::memcpy(&r, image.constData(), sizeof r);
    std::memcpy(r.samples + tdr::kDrawnSamples, before.samples + tdr::kDrawnSamples,
        sizeof r.samples - tdr::kDrawnSamples);
    return recordBytes(r);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestTdrFile : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void readRecord_data();
    void readRecord();
    void recordContent_data();
    void recordContent();
    void bcd_data();
    void bcd();
    void stepCoefficient_data();
    void stepCoefficient();
    void scroll_data();
    void scroll();
    void names_data();
    void names();
    void slotFields();

private:
    QTemporaryDir dir;
};

// The writer's bytes read back land in the fields the format puts them in.
void TestTdrFile::layout()
{
    QVERIFY(dir.isValid());
    tdrgen::Params p;
    p.kind = tdrgen::Kind::Short;
    QByteArray bytes = tdrgen::toBytes(tdrgen::makeRecord(p));
    QCOMPARE(bytes.size(), 37775);
    bytes[261] = char(0x85); // samples[0] = -123
    bytes[262] = char(0x7F);
    bytes[37774] = char(0x5A);
    bytes[53] = char(0x10); // shiftX
    bytes[54] = 0;
    bytes[55] = 0;
    bytes[56] = 0;
    bytes[57] = char(0xFE); // shiftY
    bytes[58] = char(0xFF);
    const QString path = dir.filePath("layout.tdr");
    QVERIFY(writeFile(path, bytes));

    TDR_FILE_t r = filled(0);
    QVERIFY(tdr::readRecord(path, r).ok());
    QCOMPARE(int(r.samples[0]), -123);
    QCOMPARE(int(r.samples[1]), 127);
    QCOMPARE(int(r.crc), 0x5A);
    QCOMPARE(quint32(r.ch.params.shiftX), quint32(16));
    QCOMPARE(int(r.ch.params.shiftY), -2);
    QCOMPARE(float(r.ch.params.sample_minstep), p.sample_minstep);
    QCOMPARE(float(r.ch.params.KU), p.KU);
    QCOMPARE(int(r.ch.test_date.RTC_Year), 0x21);
    QCOMPARE(int(r.ch.test_time.RTC_Seconds), 0x05);
}

void TestTdrFile::readRecord_data()
{
    QTest::addColumn<int>("fixture");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<tdr::ReadStatus>("status");
    QTest::addColumn<QString>("reason");

    const int bytes = int(Fixture::Bytes);
    QTest::newRow("exact size") << bytes << qint64(37775) << tdr::ReadStatus::Ok << QString();
    QTest::newRow("40000 bytes, the rest ignored")
        << bytes << qint64(40000) << tdr::ReadStatus::Ok << QString();
    QTest::newRow("0 bytes") << bytes << qint64(0) << tdr::ReadStatus::TooShort
                             << "shorter than a reflectogram: 0 of 37775 bytes";
    QTest::newRow("100 bytes") << bytes << qint64(100) << tdr::ReadStatus::TooShort
                               << "shorter than a reflectogram: 100 of 37775 bytes";
    QTest::newRow("one byte short") << bytes << qint64(37774) << tdr::ReadStatus::TooShort
                                    << "shorter than a reflectogram: 37774 of 37775 bytes";
    QTest::newRow("folder") << int(Fixture::Folder) << qint64(0) << tdr::ReadStatus::IsFolder
                            << "is a folder";
    QTest::newRow("missing") << int(Fixture::Missing) << qint64(0) << tdr::ReadStatus::CannotOpen
                             << "cannot be opened: no such file or directory";
    QTest::newRow("unreadable") << int(Fixture::Unreadable) << qint64(37775)
                                << tdr::ReadStatus::CannotOpen
                                << "cannot be opened: permission denied";
    // Opening a pipe for reading would wait for a writer for ever.
    QTest::newRow("named pipe") << int(Fixture::Pipe) << qint64(0) << tdr::ReadStatus::CannotOpen
                                << "cannot be opened: not a regular file";
    // Only the record is read, and the size past 4 GiB is still told right.
    QTest::newRow("sparse 5 GiB") << int(Fixture::Sparse) << (qint64(5) << 30)
                                  << tdr::ReadStatus::Ok << QString();
}

void TestTdrFile::readRecord()
{
    QFETCH(int, fixture);
    QFETCH(qint64, size);
    QFETCH(tdr::ReadStatus, status);
    QFETCH(QString, reason);

    QTemporaryDir here;
    QVERIFY(here.isValid());
    tdrgen::Params p;
    p.kind = tdrgen::Kind::Splice;
    p.delay = 1234;
    const QByteArray image = tdrgen::toBytes(tdrgen::makeRecord(p));
    QString path = here.filePath("trace.tdr");

    switch (Fixture(fixture)) {
    case Fixture::Bytes: {
        QByteArray content = image.left(int(size));
        content.append(QByteArray(int(size) - content.size(), char(0xEE)));
        QVERIFY(writeFile(path, content));
        break;
    }
    case Fixture::Folder:
        QVERIFY(QDir(here.path()).mkdir("folder.tdr"));
        path = here.filePath("folder.tdr");
        break;
    case Fixture::Missing:
        path = here.filePath("nothing-here.tdr");
        break;
    case Fixture::Unreadable:
        if (unprivileged::needed())
            VARNEL_RUN_UNPRIVILEGED();
        QVERIFY(writeFile(path, image));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
        break;
    case Fixture::Pipe:
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        break;
    case Fixture::Sparse: {
        QVERIFY(writeFile(path, image));
        QFile f(path);
        QVERIFY(f.resize(size));
        break;
    }
    }

    const TDR_FILE_t before = filled(0xAB);
    TDR_FILE_t record = before;
    const tdr::ReadResult result = tdr::readRecord(path, record);
    QCOMPARE(result.status, status);
    QCOMPARE(result.ok(), status == tdr::ReadStatus::Ok);
    QCOMPARE(result.reason, reason);
    if (status == tdr::ReadStatus::Ok || status == tdr::ReadStatus::TooShort)
        QCOMPARE(result.size, size);
    if (status == tdr::ReadStatus::Ok)
        QCOMPARE(recordBytes(record), image);
    else
        QCOMPARE(recordBytes(record), recordBytes(before));

    // The listing's reader: the same outcome in the same words, without the trace.
    TDR_FILE_t listed = before;
    const tdr::ReadResult quick = tdr::readWithoutTrace(path, listed);
    QCOMPARE(quick.status, status);
    QCOMPARE(quick.reason, reason);
    if (status == tdr::ReadStatus::Ok || status == tdr::ReadStatus::TooShort)
        QCOMPARE(quick.size, size);
    QCOMPARE(recordBytes(listed),
        status == tdr::ReadStatus::Ok ? withoutTrace(image, before) : recordBytes(before));

    // The reader into a buffer of the caller's own: the same outcome in the same words, the
    // whole record when it succeeds (after a refusal the buffer is not looked at).
    TDR_FILE_t scratch = before;
    const tdr::ReadResult into = tdr::readRecordInto(path, scratch);
    QCOMPARE(into.status, status);
    QCOMPARE(into.reason, reason);
    if (status == tdr::ReadStatus::Ok)
        QCOMPARE(recordBytes(scratch), image);
}

// What the bytes say decides whether a file is a record, and what needs telling about it.
void TestTdrFile::recordContent_data()
{
    QTest::addColumn<float>("ku");
    QTest::addColumn<float>("minstep");
    QTest::addColumn<int>("sample"); // sample 31999, the others zero
    QTest::addColumn<qint64>("size"); // zeros appended past the record: a sparse file
    QTest::addColumn<tdr::ReadStatus>("status");
    QTest::addColumn<QString>("text"); // the reason, or the note on a record read

    const float inf = std::numeric_limits<float>::infinity();
    const QString blank = "not a reflectogram: its KU, sampling step and samples are all zero";
    QTest::newRow("all zero") << 0.0f << 0.0f << 0 << qint64(37775) << tdr::ReadStatus::NotARecord
                              << blank;
    QTest::newRow("all zero, sparse 10 GiB")
        << 0.0f << 0.0f << 0 << (qint64(10) << 30) << tdr::ReadStatus::NotARecord << blank;
    QTest::newRow("-0 is zero too")
        << -0.0f << -0.0f << 0 << qint64(37775) << tdr::ReadStatus::NotARecord << blank;
    QTest::newRow("one sample") << 0.0f << 0.0f << -1 << qint64(37775) << tdr::ReadStatus::Ok
                                << QString();
    QTest::newRow("a KU") << 1.5f << 0.0f << 0 << qint64(37775) << tdr::ReadStatus::Ok << QString();
    QTest::newRow("a step") << 0.0f << 1.25f << 0 << qint64(37775) << tdr::ReadStatus::Ok
                            << QString();
    QTest::newRow("KU +inf") << inf << 1.25f << 3 << qint64(37775) << tdr::ReadStatus::Ok
                             << "its KU is not a number (inf): the default 1.499 is used";
    QTest::newRow("KU -inf") << -inf << 1.25f << 3 << qint64(37775) << tdr::ReadStatus::Ok
                             << "its KU is not a number (-inf): the default 1.499 is used";
    QTest::newRow("KU NaN") << std::numeric_limits<float>::quiet_NaN() << 0.0f << 0 << qint64(37775)
                            << tdr::ReadStatus::Ok
                            << "its KU is not a number (NaN): the default 1.499 is used";
}

void TestTdrFile::recordContent()
{
    QFETCH(float, ku);
    QFETCH(float, minstep);
    QFETCH(int, sample);
    QFETCH(qint64, size);
    QFETCH(tdr::ReadStatus, status);
    QFETCH(QString, text);

    QTemporaryDir here;
    QVERIFY(here.isValid());
    TDR_FILE_t image = filled(0);
    image.ch.params.KU = ku;
    image.ch.params.sample_minstep = minstep;
    image.samples[31999] = std::int8_t(sample);
    const QString path = here.filePath("r.tdr");
    QVERIFY(writeFile(path, recordBytes(image)));
    QVERIFY(QFile(path).resize(size));

    TDR_FILE_t record = filled(0xAB);
    const tdr::ReadResult result = tdr::readRecord(path, record);
    QCOMPARE(result.status, status);
    QCOMPARE(result.ok() ? result.note() : result.describe(), text);
    QCOMPARE(recordBytes(record), recordBytes(result.ok() ? image : filled(0xAB)));

    // The listing's reader tells a blank record by all its samples, as the record's reader
    // does; of any other it reads only the drawn samples.
    TDR_FILE_t listed = filled(0xAB);
    const tdr::ReadResult quick = tdr::readWithoutTrace(path, listed);
    QCOMPARE(quick.status, status);
    QCOMPARE(quick.ok() ? quick.note() : quick.describe(), text);
    const bool mayBeBlank = ku == 0 && minstep == 0;
    QCOMPARE(recordBytes(listed),
        !quick.ok()      ? recordBytes(filled(0xAB))
            : mayBeBlank ? recordBytes(image)
                         : withoutTrace(recordBytes(image), filled(0xAB)));
}

void TestTdrFile::bcd_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");

    QTest::newRow("15 Feb 2021 09:30:05")
        << 0x21 << 0x02 << 0x15 << 0x09 << 0x30 << 0x05 << QDate(2021, 2, 15) << QTime(9, 30, 5);
    QTest::newRow("month 0x13") << 0x21 << 0x13 << 0x01 << 0x23 << 0x59 << 0x59 << QDate()
                                << QTime(23, 59, 59);
    QTest::newRow("hour 0x25") << 0x99 << 0x12 << 0x31 << 0x25 << 0x00 << 0x00
                               << QDate(2099, 12, 31) << QTime();
    // A nibble above 9 is no digit: 0x1A is not 1 * 10 + 10 = 20.
    QTest::newRow("nibble above 9")
        << 0x24 << 0x02 << 0x1A << 0x10 << 0x5A << 0x00 << QDate() << QTime();
    QTest::newRow("0x2A 0x0A 0x1F is not 25 Oct 2030")
        << 0x2A << 0x0A << 0x1F << 0x10 << 0x0A << 0x00 << QDate() << QTime();
    QTest::newRow("all zero") << 0 << 0 << 0 << 0 << 0 << 0 << QDate() << QTime(0, 0, 0);
    QTest::newRow("all 0xFF") << 0xFF << 0xFF << 0xFF << 0xFF << 0xFF << 0xFF << QDate() << QTime();
}

void TestTdrFile::bcd()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(QDate, date);
    QFETCH(QTime, time);

    Protocol_Ostrel::RTC_DateTypeDef d {};
    d.RTC_Year = std::uint8_t(year);
    d.RTC_Month = std::uint8_t(month);
    d.RTC_Date = std::uint8_t(day);
    d.RTC_WeekDay = 0x07; // not interpreted
    Protocol_Ostrel::RTC_TimeTypeDef t {};
    t.RTC_Hours = std::uint8_t(hour);
    t.RTC_Minutes = std::uint8_t(minute);
    t.RTC_Seconds = std::uint8_t(second);
    t.RTC_H12 = 0x01; // not interpreted
    QCOMPARE(tdr::bcdDate(d), date);
    QCOMPARE(tdr::bcdTime(t), time);
    QCOMPARE(tdr::bcdDate(d).isValid(), date.isValid());
    QCOMPARE(tdr::bcdTime(t).isValid(), time.isValid());
}

void TestTdrFile::stepCoefficient_data()
{
    QTest::addColumn<float>("minstep");
    QTest::addColumn<int>("coef");

    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("1.25") << 1.25f << 1;
    QTest::newRow("2.5") << 2.5f << 2;
    QTest::newRow("3.7 (2.96 truncated)") << 3.7f << 2;
    QTest::newRow("5.0") << 5.0f << 4;
    QTest::newRow("1.0 (below the base step)") << 1.0f << 1;
    QTest::newRow("just below 1.25") << std::nextafter(1.25f, 0.0f) << 1;
    QTest::newRow("zero") << 0.0f << 1;
    QTest::newRow("negative") << -5.0f << 1;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 1;
    QTest::newRow("+inf") << inf << 1;
    QTest::newRow("-inf") << -inf << 1;
    QTest::newRow("denormal") << std::numeric_limits<float>::denorm_min() << 1;
    QTest::newRow("just under the cap") << 1250000.0f << 1000000;
    QTest::newRow("1e30 capped") << 1e30f << tdr::kMaxStepCoefficient;
    QTest::newRow("FLT_MAX capped") << FLT_MAX << tdr::kMaxStepCoefficient;
}

void TestTdrFile::stepCoefficient()
{
    QFETCH(float, minstep);
    QFETCH(int, coef);
    QCOMPARE(tdr::stepCoefficient(minstep), coef);
}

void TestTdrFile::scroll_data()
{
    QTest::addColumn<quint32>("shiftX");
    QTest::addColumn<int>("coef");
    QTest::addColumn<int>("scroll");

    QTest::newRow("shiftX 10, coef 4") << quint32(10) << 4 << 40;
    QTest::newRow("zero") << quint32(0) << 7 << 0;
    // The stored value is a signed shift: 0xFFFFFFF8 is 8 samples to the left.
    QTest::newRow("-8, coef 1") << quint32(0xFFFFFFF8) << 1 << -8;
    QTest::newRow("-8, coef 2") << quint32(0xFFFFFFF8) << 2 << -16;
    QTest::newRow("-1, coef 4") << quint32(0xFFFFFFFF) << 4 << -4;
    // Beyond what the chart can show: the limit, in whole samples.
    QTest::newRow("0x80000000, coef 1") << quint32(0x80000000) << 1 << -64000;
    QTest::newRow("0x80000000, coef 2: no 32-bit wrap") << quint32(0x80000000) << 2 << -64000;
    QTest::newRow("0x7FFFFFFF, coef 1") << quint32(0x7FFFFFFF) << 1 << 64000;
    QTest::newRow("0x7FFFFFFF, coef 3") << quint32(0x7FFFFFFF) << 3 << 63999;
    QTest::newRow("0x7FFFFFFF, capped coef: no whole sample fits")
        << quint32(0x7FFFFFFF) << tdr::kMaxStepCoefficient << 0;
    QTest::newRow("coef 0 counts as 1") << quint32(16) << 0 << 16;
    QTest::newRow("negative coef counts as 1") << quint32(5) << -3 << 5;
}

void TestTdrFile::scroll()
{
    QFETCH(quint32, shiftX);
    QFETCH(int, coef);
    QFETCH(int, scroll);
    QCOMPARE(tdr::scrollFromShift(shiftX, coef), scroll);
}

void TestTdrFile::names_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("dirName");
    QTest::addColumn<QString>("folder");

    QTest::newRow("up to the first dot") << "C:/traces/line7/run.1.tdr"
                                         << "run"
                                         << "line7"
                                         << "C:/traces/line7";
    QTest::newRow("absolute") << "/data/rfg/open_end.tdr"
                              << "open_end"
                              << "rfg"
                              << "/data/rfg";
    QTest::newRow("no extension") << "/data/rfg/trace"
                                  << "trace"
                                  << "rfg"
                                  << "/data/rfg";
    QTest::newRow("leading dot") << "/data/rfg/.hidden.tdr"
                                 << ""
                                 << "rfg"
                                 << "/data/rfg";
}

void TestTdrFile::names()
{
    QFETCH(QString, path);
    QFETCH(QString, fileName);
    QFETCH(QString, dirName);
    QFETCH(QString, folder);
    QCOMPARE(tdr::fileBaseName(path), fileName);
    QCOMPARE(tdr::folderName(path), dirName);
    QCOMPARE(tdr::folderPath(path), folder);
}

// A slot read from a written record derives its fields from the same helpers.
void TestTdrFile::slotFields()
{
    QVERIFY(dir.isValid());
    tdrgen::Params p;
    p.sample_minstep = 5.0f;
    p.shiftX = 10;
    p.shiftY = -5;
    p.year = 2021;
    p.month = 2;
    p.day = 15;
    QVERIFY(QDir(dir.path()).mkpath("line7"));
    const QString path = dir.filePath("line7/run.1.tdr");
    QVERIFY(tdrgen::writeRecord(path, tdrgen::makeRecord(p)));

    rfg_SHOWN slot;
    QVERIFY(readSlot(slot, path, "RFG", 2).ok());
    QCOMPARE(slot.coef_from_min, 4);
    QCOMPARE(slot.scroll, 40);
    QCOMPARE(slot.offset, -5);
    QCOMPARE(slot.file_name, QString("run"));
    QCOMPARE(slot.dir_name, QString("line7"));
    QCOMPARE(slot.name, QString("RFG 3"));
    QCOMPARE(slot.full_path, path);
    QCOMPARE(slot.date, QDate(2021, 2, 15));
    QCOMPARE(slot.time, QTime(9, 30, 5));

    // A refused file leaves the slot as it was.
    QVERIFY(writeFile(dir.filePath("short.tdr"), QByteArray(100, '\0')));
    QCOMPARE(readSlot(slot, dir.filePath("short.tdr"), "RFG", 4).status, tdr::ReadStatus::TooShort);
    QCOMPARE(slot.name, QString("RFG 3"));
    QCOMPARE(slot.full_path, path);
    QCOMPARE(slot.scroll, 40);
}

QTEST_GUILESS_MAIN(TestTdrFile)
#include "tst_tdrfile.moc"
