// Reading a .tdr file into a record, and the slot fields derived from it.
#pragma once

#include "protocol_ostrel.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace tdr {

constexpr int kRecordSize = int(sizeof(Protocol_Ostrel::TDR_FILE_t)); // 37775
constexpr int kDrawnSamples = 250; // samples 0 .. 249 are drawn and read out
constexpr int kChartSteps = kDrawnSamples << 8; // x extent of the chart, base steps (64000)
constexpr double kBaseStepNs = 1.25; // one base step of the chart x axis
// Largest step coefficient accepted: keeps s + (delay + i) * c inside 32 bits for any delay
// that leaves at least one sample on a 64000-step chart.
constexpr int kMaxStepCoefficient = 1 << 20;

enum class ReadStatus { Ok, CannotOpen, IsFolder, TooShort, NotARecord };

struct ReadResult
{
    ReadStatus status = ReadStatus::CannotOpen;
    qint64 size = 0; // bytes the file has (when it could be opened)
    QString reason; // user-facing reason when status != Ok, in the language of the read, e.g.
                    // "shorter than a reflectogram: 100 of 37775 bytes"
    // Why a file could not be opened: one of our texts, untranslated ("permission denied"), or
    // else the system's own text.
    const char *openReason = nullptr;
    QString systemReason;
    // A record read whose KU is not a finite number: it is shown with the default KU.
    bool defaultKu = false;
    float fileKu = 0; // the KU the file holds, when defaultKu
    bool ok() const { return status == ReadStatus::Ok; }
    // The reason in the language in force now (a refusal found during start-up is shown after
    // the stored language has been installed).
    QString describe() const;
    // What a record that was read needs said about it ("its KU is not a number (inf): the
    // default 1.499 is used"), in the words of a refusal; empty when nothing.
    QString note() const;
};

// Reads `path` into `record`. The record is replaced only when the file is usable: it can be
// opened, is not a folder, has at least 37775 bytes (extra bytes are ignored) and is not
// blank (KU, sampling step and every sample zero, as a file of zeros is). Otherwise the
// record is untouched and the result names the reason.
ReadResult readRecord(const QString &path, Protocol_Ostrel::TDR_FILE_t &record);
// readRecord into a record of the caller's own that a refusal may leave half written (one
// read into a fresh buffer, kept only when the read succeeds): it saves readRecord's copy.
ReadResult readRecordInto(const QString &path, Protocol_Ostrel::TDR_FILE_t &scratch);
// readRecord for a listing of many records: the same outcome and reasons, but of the samples
// only the drawn ones (0 .. kDrawnSamples - 1) are read and replaced, the rest of `record`'s
// samples are left as they were, unless the record may be blank (KU and sampling step zero),
// when all of them are read to tell.
ReadResult readWithoutTrace(const QString &path, Protocol_Ostrel::TDR_FILE_t &record);

// Base steps per sample: sample_minstep / 1.25 truncated. Values that cannot be used
// (below 1.25, zero, negative, NaN, infinite) give 1; huge ones are capped at
// kMaxStepCoefficient.
int stepCoefficient(float sample_minstep);

// shiftX (stored unsigned, meant as a signed 32-bit count of samples) times the step
// coefficient, in base steps: limited to the shift the chart can show, +-kChartSteps, and kept
// a whole number of samples there.
int scrollFromShift(std::uint32_t shiftX, int coef);

// Two decimal digits, one a nibble.
bool isBcd(std::uint8_t byte);
// The one rule for the time stamp everywhere it is shown: invalid when a byte is not two
// decimal digits or the value is outside the calendar (the clock).
QDate bcdDate(const Protocol_Ostrel::RTC_DateTypeDef &date);
QTime bcdTime(const Protocol_Ostrel::RTC_TimeTypeDef &time);

// "C:/traces/line7/run.1.tdr" -> "run" (up to the first dot) and "line7" (last folder part).
QString fileBaseName(const QString &path);
QString folderName(const QString &path);
// Full path of the folder that holds the file: "C:/traces/line7".
QString folderPath(const QString &path);

} // namespace tdr
