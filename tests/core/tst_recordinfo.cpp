// Guards the record decoder: every field named and shown as stored, the enumerations as words,
// BCD dates with bad digits, floats that are not numbers, the notes in either encoding, and
// the comparison of several records row by row.
#include "compat.h"
#include "protocol_ostrel.h"
#include "recordinfo.h"
#include "tdrwriter.h"

#include <QSet>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using Protocol_Ostrel::TDR_FILE_t;
using recordinfo::Row;
using Columns = QVector<QVector<Row>>;
Q_DECLARE_METATYPE(Columns)

namespace {

const QString kMufta = QString::fromUtf8("Муфта 3");

QString textOf(const QVector<Row> &rows, const QString &key)
{
    for (const Row &row : rows) {
        if (row.key == key)
            return row.text;
    }
    return QStringLiteral("<missing %1>").arg(key);
}

// No lone surrogate: what a text widget or a UTF-8 file could not hold.
bool isValidUtf16(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

TDR_FILE_t filled(unsigned char byte)
{
    TDR_FILE_t r;
    std::memset(&r, byte, sizeof r);
    return r;
}

} // namespace

Q_DECLARE_METATYPE(velocity::DistanceUnit)

class TestRecordInfo : public QObject
{
    Q_OBJECT

private slots:
    void note_data();
    void note();
    void cp1251Table();
    void enumerations_data();
    void enumerations();
    void dateAndTime_data();
    void dateAndTime();
    void shortDateFollowsTheLanguage();
    void floats_data();
    void floats();
    void describeGeneratedRecord();
    void cursorDistances_data();
    void cursorDistances();
    void describeHostileRecord_data();
    void describeHostileRecord();
    void allMarks();
    void compare_data();
    void compare();
    void plainText();
};

void TestRecordInfo::note_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the whole field
    QTest::addColumn<QString>("expected");

    QTest::newRow("ascii") << QByteArray("Pair 7\0junk", 11) << QString("Pair 7");
    QTest::newRow("cp1251") << QByteArray("\xCC\xF3\xF4\xF2\xE0 3\0", 8) << kMufta;
    QTest::newRow("utf8") << (kMufta.toUtf8() + QByteArray(10, '\0')) << kMufta;
    QTest::newRow("cp1251 without NUL, 64 bytes")
        << QByteArray(64, '\xE0') << QString(64, QChar(0x0430));
    QTest::newRow("ascii without NUL, 64 bytes") << QByteArray(64, 'x') << QString(64, 'x');
    QTest::newRow("stops at the first NUL") << QByteArray("ab\0cd", 5) << QString("ab");
    QTest::newRow("empty") << QByteArray(8, '\0') << QString();
    QTest::newRow("control characters") << QByteArray("a\tb\x01\x7f"
                                                      "c",
        6) << QString("a b  c");
    QTest::newRow("utf8 C1 control") << QByteArray("a\xC2\x85"
                                                   "b")
                                     << QString("a b");
    QTest::newRow("utf8 line separator") << QByteArray("a\xE2\x80\xA8"
                                                       "b")
                                         << QString("a b");
    QTest::newRow("utf8 four bytes") << QByteArray("\xF0\x9F\x94\x8C") << QString::fromUtf8("🔌");
    // Not UTF-8: each byte is a Windows-1251 character, 0x98 has none.
    QTest::newRow("neither") << QByteArray("\x98\xC0") << QString::fromUtf8("\xEF\xBF\xBD\xD0\x90");
    QTest::newRow("lone continuation") << QByteArray("\x80z") << QString::fromUtf8("Ђz");
    QTest::newRow("overlong") << QByteArray("\xC0\xAF") << QString::fromUtf8("АЇ");
    QTest::newRow("surrogate encoded")
        << QByteArray("\xED\xA0\x80") << QString::fromUtf8("н\xC2\xA0Ђ");
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QString::fromUtf8("фђЂЂ");
    QTest::newRow("utf8 cut at the end") << QByteArray("\xD0\x9C\xD1") << QString::fromUtf8("РњС");
}

void TestRecordInfo::note()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const QString text = recordinfo::noteText(bytes.constData(), bytes.size());
    QCOMPARE(text, expected);
    QVERIFY(isValidUtf16(text));
}

void TestRecordInfo::cp1251Table()
{
    // Windows-1251 round trip for every character it has, and the Cyrillic letters in order.
    const auto decoded
        = [](int b) { return decodeWindows1251(QByteArray(1, char(b))).at(0).unicode(); };
    for (int b = 0; b < 256; ++b) {
        const char16_t u = decoded(b);
        if (b == 0x98) {
            QCOMPARE(int(u), 0xFFFD);
            continue;
        }
        QCOMPARE(tdrgen::toCp1251(QString(QChar(u))), QByteArray(1, char(b)));
    }
    QCOMPARE(int(decoded(0xC0)), 0x0410); // А
    QCOMPARE(int(decoded(0xFF)), 0x044F); // я
    QCOMPARE(int(decoded(0xA8)), 0x0401); // Ё
    QCOMPARE(int(decoded(0xB9)), 0x2116); // №
}

void TestRecordInfo::enumerations_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("status");
    QTest::newRow("0") << 0u << "off"
                       << "failed";
    QTest::newRow("1") << 1u << "on"
                       << "passed";
    QTest::newRow("2") << 2u << "TDR"
                       << "skipped";
    QTest::newRow("3") << 3u << "ARM"
                       << "skipped (voltage)";
    QTest::newRow("4") << 4u << "wave"
                       << "failed (break)";
    QTest::newRow("5") << 5u << "5"
                       << "5";
    QTest::newRow("pack") << 0xFFFFFFFFu << "4294967295"
                          << "4294967295";
}

void TestRecordInfo::enumerations()
{
    QFETCH(quint32, value);
    QFETCH(QString, mode);
    QFETCH(QString, status);
    QCOMPARE(recordinfo::modeText(value), mode);
    QCOMPARE(recordinfo::statusText(value), status);
}

void TestRecordInfo::dateAndTime_data()
{
    QTest::addColumn<QByteArray>("bcd"); // year, month, day / hours, minutes, seconds
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("valid") << QByteArray("\x21\x02\x15") << "2021-02-15"
                           << "21:02:15";
    QTest::newRow("zero") << QByteArray("\x00\x00\x00", 3) << "2000-00-00 (not a date)"
                          << "00:00:00";
    QTest::newRow("month 13") << QByteArray("\x21\x13\x15") << "2021-13-15 (not a date)"
                              << "21:13:15";
    QTest::newRow("30 February") << QByteArray("\x24\x02\x30") << "2024-02-30 (not a date)"
                                 << "24:02:30 (not a time)";
    QTest::newRow("0xFF") << QByteArray("\xFF\xFF\xFF") << "20FF-FF-FF (not a date)"
                          << "FF:FF:FF (not a time)";
    // 0x0A would decode to a valid 10 without the digit check.
    QTest::newRow("digit above 9") << QByteArray("\x21\x0A\x01") << "2021-0A-01 (not a date)"
                                   << "21:0A:01 (not a time)";
    QTest::newRow("last second") << QByteArray("\x23\x59\x59") << "2023-59-59 (not a date)"
                                 << "23:59:59";
}

void TestRecordInfo::dateAndTime()
{
    QFETCH(QByteArray, bcd);
    QFETCH(QString, date);
    QFETCH(QString, time);
    Protocol_Ostrel::RTC_DateTypeDef d {};
    d.RTC_Year = std::uint8_t(bcd[0]);
    d.RTC_Month = std::uint8_t(bcd[1]);
    d.RTC_Date = std::uint8_t(bcd[2]);
    Protocol_Ostrel::RTC_TimeTypeDef t {};
    t.RTC_Hours = std::uint8_t(bcd[0]);
    t.RTC_Minutes = std::uint8_t(bcd[1]);
    t.RTC_Seconds = std::uint8_t(bcd[2]);
    QCOMPARE(recordinfo::dateText(d), date);
    QCOMPARE(recordinfo::timeText(t), time);
}

// The legend's dates, asked for in one language and then another and back: each in its own.
void TestRecordInfo::shortDateFollowsTheLanguage()
{
    const QDate date(2024, 3, 1);
    const QString english = QStringLiteral("1 Mar 2024");
    QCOMPARE(recordinfo::shortDate(date, "en_US"), english);
    const QString russian = recordinfo::shortDate(date, "ru_RU");
    QVERIFY2(russian.startsWith("1 ") && russian.endsWith(" 2024") && russian != english,
        qPrintable(russian));
    QCOMPARE(recordinfo::shortDate(date, "en_US"), english);
    QCOMPARE(recordinfo::shortDate(date, "ru_RU"), russian);
}

void TestRecordInfo::floats_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.25") << 1.25f << "1.25";
    QTest::newRow("0.1") << 0.1f << "0.1";
    QTest::newRow("KU") << 1.49896229f << "1.4989623";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("large") << 123456792.0f << "123456792";
    QTest::newRow("520") << 520.0f << "520";
    QTest::newRow("1500") << 1500.0f << "1500";
    QTest::newRow("18.4") << 18.4f << "18.4";
    QTest::newRow("-6.25") << -6.25f << "-6.25";
    QTest::newRow("small") << 0.00012f << "0.00012";
    QTest::newRow("tiny") << 1.5e-7f << "1.5e-07";
    QTest::newRow("huge") << 2.5e12f << "2.5e+12";
    QTest::newRow("max") << FLT_MAX << "3.4028235e+38";
    QTest::newRow("smallest") << std::numeric_limits<float>::denorm_min() << "1e-45";
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "NaN";
    QTest::newRow("inf") << std::numeric_limits<float>::infinity() << "inf";
    QTest::newRow("-inf") << -std::numeric_limits<float>::infinity() << "-inf";
}

void TestRecordInfo::floats()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(recordinfo::floatText(value), text);
    if (std::isfinite(value))
        QCOMPARE(float(recordinfo::floatText(value).toDouble()), value); // reads back as stored
}

void TestRecordInfo::describeGeneratedRecord()
{
    tdrgen::Params p;
    p.sn = 987654;
    p.mode = Protocol_Ostrel::CH_WAVE;
    p.status = Protocol_Ostrel::CH_FAILED_BREAK;
    p.pulse_width = 40;
    p.marks.append({90, 1.5f, tdrgen::toCp1251(kMufta)});
    p.marks.append({0, 0, QByteArray()}); // unused: skipped
    p.marks.append({0, 0, QByteArray(64, 'N')}); // note only, unterminated
    p.insulation_resistance = 250.5f;
    p.id_pair = 17;
    p.note = kMufta.toUtf8();
    TDR_FILE_t r = tdrgen::makeRecord(p);
    r.ch.cursor[1].state = 3;
    r.ch.cursor[1].position_ns = 250.0;

    recordinfo::Options options;
    options.metresPerBaseStep = 0.125;
    const QVector<Row> rows = recordinfo::describe(r, options);

    QSet<QString> keys;
    for (const Row &row : rows) {
        QVERIFY2(!keys.contains(row.key), qPrintable(row.key));
        keys.insert(row.key);
        QVERIFY2(!row.label.isEmpty(), qPrintable(row.key));
    }
    QCOMPARE(textOf(rows, "sn"), QString("987654"));
    QCOMPARE(textOf(rows, "mode"), QString("wave"));
    QCOMPARE(textOf(rows, "status"), QString("failed (break)"));
    QCOMPARE(textOf(rows, "pulse_width"), QString("40"));
    QCOMPARE(textOf(rows, "KU"), QString("1.4989623"));
    QCOMPARE(textOf(rows, "test_date"), QString("2021-02-15"));
    QCOMPARE(textOf(rows, "test_time"), QString("09:30:05"));
    QCOMPARE(textOf(rows, "insulation_resistance"), QString("250.5"));
    QCOMPARE(textOf(rows, "id_pair"), QString("17"));
    QCOMPARE(textOf(rows, "note"), kMufta);
    QCOMPARE(textOf(rows, "mark[0].distance_smpl"), QString("90"));
    QCOMPARE(textOf(rows, "mark[0].KU_left"), QString("1.5"));
    QCOMPARE(textOf(rows, "mark[0].note"), kMufta);
    QVERIFY(!keys.contains("mark[1].note"));
    QCOMPARE(textOf(rows, "mark[2].note"), QString(64, 'N'));
    QCOMPARE(textOf(rows, "cursor[1].state"), QString("3"));
    QCOMPARE(textOf(rows, "cursor[1].position_ns"), QString("250"));
    // 250 ns is 200 base steps, 25 m at 0.125 m per step.
    QCOMPARE(textOf(rows, "cursor[1].distance"), QString("25.00 m"));
    QCOMPARE(textOf(rows, "crc"), QString::number(r.crc));
    QCOMPARE(rows.last().group, recordinfo::Group::Notes);

    // Without a velocity factor in force the distances are left out, nothing else changes.
    const QVector<Row> plain = recordinfo::describe(r);
    QCOMPARE(plain.size(), rows.size() - 3);
    QVERIFY(textOf(plain, "cursor[1].distance").startsWith("<missing"));
}

void TestRecordInfo::cursorDistances_data()
{
    QTest::addColumn<double>("ns");
    QTest::addColumn<velocity::DistanceUnit>("unit");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("distance");

    const auto m = velocity::DistanceUnit::Metres;
    const auto ft = velocity::DistanceUnit::Feet;
    // 250 ns is 200 base steps, 25 m at 0.125 m per step.
    QTest::newRow("25 m") << 250.0 << m << "m"
                          << "250"
                          << "25.00 m";
    QTest::newRow("in feet") << 250.0 << ft << "ft"
                             << "250"
                             << "82.02 ft";
    QTest::newRow("in feet, Russian") << 250.0 << ft << "фут"
                                      << "250"
                                      << "82.02 фут";
    QTest::newRow("-0") << -0.0 << m << "m"
                        << "0"
                        << "0.00 m";
    QTest::newRow("just left of 0") << -0.001 << ft << "ft"
                                    << "-0.001"
                                    << "0.00 ft";
    QTest::newRow("beyond any cable, in feet") << 1e12 << ft << "ft"
                                               << "1e+12"
                                               << "3.28084e+11 ft";
}

void TestRecordInfo::cursorDistances()
{
    QFETCH(double, ns);
    QFETCH(velocity::DistanceUnit, unit);
    QFETCH(QString, suffix);
    QFETCH(QString, position);
    QFETCH(QString, distance);
    TDR_FILE_t r = tdrgen::makeRecord(tdrgen::Params());
    r.ch.cursor[1].position_ns = ns;
    recordinfo::Options options;
    options.metresPerBaseStep = 0.125;
    options.unit = unit;
    options.metreSuffix = suffix;
    const QVector<Row> rows = recordinfo::describe(r, options);
    QCOMPARE(textOf(rows, "cursor[1].position_ns"), position);
    QCOMPARE(textOf(rows, "cursor[1].distance"), distance);
}

void TestRecordInfo::describeHostileRecord_data()
{
    QTest::addColumn<int>("byte");
    QTest::newRow("0xFF") << 0xFF;
    QTest::newRow("0x80") << 0x80;
    QTest::newRow("0x7F") << 0x7F;
    QTest::newRow("zero") << 0;
}

void TestRecordInfo::describeHostileRecord()
{
    QFETCH(int, byte);
    const TDR_FILE_t r = filled(std::uint8_t(byte));
    recordinfo::Options options;
    options.metresPerBaseStep = 0.125;
    const QVector<Row> rows = recordinfo::describe(r, options);
    for (const Row &row : rows)
        QVERIFY2(isValidUtf16(row.text) && isValidUtf16(row.label), qPrintable(row.key));
    if (byte == 0xFF) {
        QCOMPARE(textOf(rows, "mode"), QString("4294967295"));
        QCOMPARE(textOf(rows, "status"), QString("4294967295"));
        QCOMPARE(textOf(rows, "sample_minstep"), QString("NaN"));
        QCOMPARE(textOf(rows, "cursor[0].position_ns"), QString("NaN"));
        QCOMPARE(textOf(rows, "cursor[0].distance"), QString("NaN"));
        QCOMPARE(textOf(rows, "test_date"), QString("20FF-FF-FF (not a date)"));
        QCOMPARE(textOf(rows, "mark[31].distance_smpl"), QString("4294967295"));
        // 0xFF is я in Windows-1251; no NUL, so the whole 64-byte field.
        QCOMPARE(textOf(rows, "mark[31].note"), QString(64, QChar(0x044F)));
        QCOMPARE(textOf(rows, "note"), QString(1024, QChar(0x044F)));
        QCOMPARE(textOf(rows, "shiftY"), QString("-1"));
    }
    if (byte == 0x7F) // a huge finite float and a control character everywhere
        QCOMPARE(textOf(rows, "note"), QString(1024, ' '));
    if (byte == 0) {
        for (const Row &row : rows)
            QVERIFY2(!row.key.startsWith("mark["), qPrintable(row.key));
    }
}

void TestRecordInfo::allMarks()
{
    const TDR_FILE_t r = filled(0);
    recordinfo::Options options;
    options.allMarks = true;
    const QVector<Row> rows = recordinfo::describe(r, options);
    int marks = 0;
    for (const Row &row : rows)
        marks += row.group == recordinfo::Group::Marks;
    QCOMPARE(marks, 32 * 4);
    QCOMPARE(textOf(rows, "mark[31].note"), QString());
}

void TestRecordInfo::compare_data()
{
    QTest::addColumn<Columns>("columns");
    QTest::addColumn<QStringList>("keys"); // in the order compared
    QTest::addColumn<QStringList>("differing");

    using recordinfo::Group;
    const Row sn1 {"sn", Group::Instrument, "Serial", 1u, "1"};
    const Row sn2 {"sn", Group::Instrument, "Serial", 2u, "2"};
    const Row gain {"gain", Group::Settings, "Gain", 12u, "12"};
    const Row mark {"mark[0].note", Group::Marks, "Mark", QString("x"), "x"};
    const Row note {"note", Group::Notes, "Note", QString(), ""};
    const Row emptyMark {"mark[0].note", Group::Marks, "Mark", QString(), ""};

    QTest::newRow("one column") << Columns {{sn1, gain}} << QStringList {"sn", "gain"}
                                << QStringList {};
    QTest::newRow("same") << Columns {{sn1, gain}, {sn1, gain}, {sn1, gain}}
                          << QStringList {"sn", "gain"} << QStringList {};
    QTest::newRow("one value differs") << Columns {{sn1, gain}, {sn1, gain}, {sn2, gain}}
                                       << QStringList {"sn", "gain"} << QStringList {"sn"};
    // A mark only the second record has lands in the marks group, before the note.
    QTest::newRow("row only in one")
        << Columns {{sn1, note}, {sn1, mark, note}} << QStringList {"sn", "mark[0].note", "note"}
        << QStringList {"mark[0].note"};
    // An empty text and a missing row look alike but are not the same record.
    QTest::newRow("missing and empty")
        << Columns {{sn1, emptyMark}, {sn1}} << QStringList {"sn", "mark[0].note"}
        << QStringList {"mark[0].note"};
    QTest::newRow("no columns") << Columns {} << QStringList {} << QStringList {};
}

void TestRecordInfo::compare()
{
    QFETCH(Columns, columns);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, differing);
    const QVector<recordinfo::ComparedRow> rows = recordinfo::compare(columns);
    QStringList gotKeys, gotDiffering;
    for (const recordinfo::ComparedRow &row : rows) {
        gotKeys.append(row.key);
        if (row.differs)
            gotDiffering.append(row.key);
        QCOMPARE(row.texts.size(), columns.size());
        QCOMPARE(row.present.size(), columns.size());
    }
    QCOMPARE(gotKeys, keys);
    QCOMPARE(gotDiffering, differing);
}

void TestRecordInfo::plainText()
{
    using recordinfo::Group;
    const QVector<Row> rows {{"sn", Group::Instrument, "Serial number", 5u, "5"},
        {"crc", Group::Instrument, "Check byte", 1u, "1"},
        {"note", Group::Notes, "Note", QString("%1"), "%1 x"}};
    QCOMPARE(recordinfo::plainText(rows),
        QString("Instrument\n  Serial number: 5\n  Check byte: 1\n\nNotes\n  Note: %1 x\n"));
}

QTEST_GUILESS_MAIN(TestRecordInfo)
#include "tst_recordinfo.moc"
