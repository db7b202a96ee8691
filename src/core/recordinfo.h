// Every field of a record as a named, typed value with its display text: the information
// dialog, the comparison of slots and any listing or report read the record through this one
// decoder, so they agree on every word and digit.
#pragma once

#include "protocol_ostrel.h"
#include "velocity.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

namespace recordinfo {

// Display order of the groups.
enum class Group { Instrument, Channel, Settings, TestTime, Cursors, Measured, Site, Marks, Notes };

struct Row
{
    // Stable, untranslated: the field's name in the record layout ("sn", "mode", "delay"),
    // its path where a name repeats ("ch.id", "cursor[1].state", "mark[3].note").
    QString key;
    Group group = Group::Instrument;
    QString label; // in the language in force when decoded
    QVariant value; // as stored: unsigned/signed integer, float (as double) or text
    QString text; // what the user sees
};

struct Options
{
    // Metres per base step at the velocity factor in force; the saved cursors' positions are
    // also given as distances with it. 0 or anything not finite and positive leaves them out.
    double metresPerBaseStep = 0;
    // The unit those distances are written in, and its suffix.
    velocity::DistanceUnit unit = velocity::DistanceUnit::Metres;
    QString metreSuffix = QStringLiteral("m");
    // All 32 marks (a fixed set of keys for a table of many files) instead of the used ones.
    bool allMarks = false;
    // Line breaks in the notes kept as they are (a table that quotes them) instead of spaces.
    bool keepLineBreaks = false;
    // Without the marks' rows (a table that folds them into columns of its own).
    bool marks = true;
    // Keys, labels and values; without them each row has only its group and text, for a table
    // that knows its columns and would spend most of its time translating labels.
    bool labels = true;
};

QVector<Row> describe(const Protocol_Ostrel::TDR_FILE_t &record, const Options &options = {});

QString groupTitle(Group group);

// The enumerations as words; a value outside them as its number.
QString modeText(std::uint32_t mode);
QString statusText(std::uint32_t status);

// One BCD byte as its two digits as stored: 0x21 -> "21", 0x1F -> "1F".
QString bcdText(std::uint8_t bcd);
// "2021-02-15", "09:30:05"; digits that are not BCD, or a day or time off the calendar, are
// shown as stored with a note saying so.
QString dateText(const Protocol_Ostrel::RTC_DateTypeDef &date);
QString timeText(const Protocol_Ostrel::RTC_TimeTypeDef &time);
// The words for a time stamp that is not one, wherever it is shown.
QString notADate();
QString notATime();
// The legend's and the chart title's forms of a decoded date ("15 Feb 2021", months in
// `language`) and time ("09:30:05"); an invalid one is shown as not a date (time).
QString shortDate(const QDate &date, const QString &language);
QString shortTime(const QTime &time);

// The shortest text that reads back as the same float; "NaN", "inf", "-inf" as such, and a
// zero as "0" whatever its sign.
QString floatText(float value);
QString doubleText(double value);

// A text field: up to the first NUL (or all `size` bytes), UTF-8 when the bytes are valid
// UTF-8, else Windows-1251; control characters become spaces (CR and LF kept with
// `keepLineBreaks`). Always valid UTF-16.
QString noteText(const char *bytes, int size, bool keepLineBreaks = false);
bool isValidUtf8(const char *bytes, int size);
// Windows-1251 byte to Unicode; the one byte the code page leaves unassigned gives U+FFFD.

// A mark is in use when it has a distance or a note.
bool isUsed(const Protocol_Ostrel::CABLE_MARK_t &mark);

// Slots side by side: the union of the rows' keys in first-seen order, one text per column
// (empty where a column lacks the row), `differs` when the texts are not all the same.
struct ComparedRow
{
    QString key;
    Group group = Group::Instrument;
    QString label;
    QStringList texts;
    QVector<bool> present;
    bool differs = false;
};
QVector<ComparedRow> compare(const QVector<QVector<Row>> &columns);

// The rows as plain text, grouped under their titles, one "label: text" line each.
QString plainText(const QVector<Row> &rows);

} // namespace recordinfo
