// One channel slot: the record read from a .tdr file and the display state derived from it.
#pragma once

#include "protocol_ostrel.h"
#include "slotview.h"
#include "tdrfile.h"

#include <QDate>
#include <QString>
#include <QTime>

struct rfg_SHOWN
{
    rfg_SHOWN();

    Protocol_Ostrel::TDR_FILE_t f_p_tarn; // all zero until a file is read
    int offset = 0; // vertical shift, level units
    int scroll = 0; // horizontal shift, base steps
    int coef_from_min = 1; // base steps per sample, always >= 1
    QString file_name; // base name up to the first dot
    QString dir_name; // last component of the folder
    QString full_path; // the path exactly as given to the read
    QString name; // "RFG 3": the slot's display name
    int cable_id = 0;
    QString location;
    QString meta_data;
    QDate date;
    QTime time;

    // What the trace and cursor computations need.
    SlotView view() const;
};

// Reads `path` into `slot` and derives its fields; `rfgStr` is the current text of "RFG" and
// `id` the slot number 0 .. 5. A file that cannot be used leaves the slot untouched.
tdr::ReadResult readSlot(rfg_SHOWN &slot, const QString &path, const QString &rfgStr, int id);
// readSlot with the record read into `scratch` first, the caller's own buffer, which then holds
// the slot's record too (and part of the file after a refusal): a caller that keeps the record
// apart as well saves a copy.
tdr::ReadResult readSlot(rfg_SHOWN &slot, const QString &path, const QString &rfgStr, int id,
    Protocol_Ostrel::TDR_FILE_t &scratch);
