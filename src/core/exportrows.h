// What the chart draws, as a table: one row per drawn sample of every slot handed in, and
// that table written as CSV. The window and a batch tool hand in the same plain values, so
// the same traces give the same bytes from either.
#pragma once

#include "slotview.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class QIODevice;

namespace exportrows {

// One slot whose trace is drawn.
struct SlotInput
{
    int id = 0; // 0 .. 5; the table names it id + 1, as the legend does
    QString file; // the path it was read from
    SlotView view;
};

struct Input
{
    QVector<SlotInput> traces; // in slot order
    bool differenceMode = false;
    int masterId = -1; // -1: none
    SlotView master; // used in difference mode when masterId is a slot
    double distCoef = 0; // metres per base step at the KU in force
    double ku = 0; // velocity factor in force
};

struct Row
{
    int slot = 0; // 1 .. 6
    int sample = 0; // index in the slot's samples
    double timeNs = 0; // echo time of the drawn x: base steps * 1.25 ns
    double distanceM = 0; // drawn x * distCoef
    int level = 0; // the slot's own level there (sample + vertical offset)
    bool hasDifference = false; // a difference trace: master - slot, the drawn value
    int difference = 0;
    int fileIndex = 0; // into Input::traces
};

// Rows of every slot in Input order, each slot's in drawing order.
QVector<Row> rows(const Input &input);

// "Varnel 0.1.0".
QString programName();

// The whole CSV: '#' lines (program, KU, mode, each slot's file), the header row, the rows.
// UTF-8, comma separated, '.' decimal point whatever the locale, "\n" line ends.
QByteArray csv(const Input &input);

// RFC 4180: a field with a comma, a quote, a line break or blanks at either end is quoted,
// its quotes doubled.
QString quoteField(const QString &field);

// Writes csv(input) to `path` whole or not at all; a previous file stays whole when the write
// fails. On failure `error` (when given) gets the reason.
bool saveCsv(const QString &path, const Input &input, QString *error = nullptr);

// Replaces `path` by `bytes` whole or not at all (a temporary file beside it, renamed over it
// only when every byte is on disk); the reason of a failure goes to `error` when given.
bool saveWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace exportrows
