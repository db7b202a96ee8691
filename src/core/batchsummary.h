// The summary table of an archive: one CSV row per record file, its columns fixed whatever
// the records hold, so tables of different runs line up. Texts are the information dialog's
// (enumerations as words); the marks are their count and the first mark's note.
#pragma once

#include "protocol_ostrel.h"

#include <QString>
#include <QStringList>

namespace batchsummary {

// A field a spreadsheet would take for a formula (starting with '=', '+', '-', '@', a tab or a
// carriage return) gets a leading single quote; a plain number ("-4", "-1.5e-3") is left as
// it is, so that it stays a number.
QString guardFormula(const QString &field);

// "path", every decoded field by its layout name, "marks", "first_mark_note", "note", "events"
// (how many the detector finds at the default sensitivity), "first_event_m" (the first one's
// distance at the record's KU, empty when none), "error".
QStringList columns();
// The header line, CRLF ended.
QString header();
// A record's line; `record` null for a refused file, whose reason goes in the error column.
QString row(const QString &path, const Protocol_Ostrel::TDR_FILE_t *record,
    const QString &error = QString());

} // namespace batchsummary
