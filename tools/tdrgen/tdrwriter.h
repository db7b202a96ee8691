// Writes synthetic reflectograms field by field: the fixtures of the tests and the samples.
#pragma once

#include "protocol_ostrel.h"

#include <optional>

#include <QByteArray>
#include <QString>
#include <QVector>

namespace tdrgen {

enum class Kind {
    OpenEnd, // the pulse comes back positive at the far end
    Short, // ... comes back negative
    Splice, // a small bump in the middle of the line
    WetSection // a long shallow dip
};

struct Params
{
    Kind kind = Kind::OpenEnd;
    float sample_minstep = 1.25f; // ns per sample
    std::uint32_t delay = 0; // samples
    std::uint32_t shiftX = 0; // samples
    std::int16_t shiftY = 0; // level units
    float KU = 1.49896229f;
    int faultSample = 180; // where the reflection is, in samples (0 .. 249)
    // Test date and time (decimal; written as BCD).
    int year = 2021, month = 2, day = 15, hour = 9, minute = 30, second = 5;
    std::uint16_t gain = 12, average = 64, impedance = 100, pulse_amplitude = 5;
    std::uint32_t pulse_width = 20;

    // The fields the viewer only shows. The defaults are those of the sample set.
    std::uint32_t sn = 210015;
    std::uint32_t mode = Protocol_Ostrel::CH_TDR; // any 32-bit value, also outside the enum
    std::uint32_t status = Protocol_Ostrel::CH_PASSED;
    struct Mark
    {
        std::uint32_t distance = 0; // samples
        float KU_left = 0;
        QByteArray note; // raw bytes: up to 64 are written, without a NUL when 64 or more
    };
    QVector<Mark> marks; // written as marks 0, 1, ... with numbers 1, 2, ...
    float insulation_resistance = 0, loop_resistance = 0, capacity = 0, breakdown_voltage = 0;
    // Lengths: none given writes the length of the fault at the record's step and KU.
    std::optional<float> measured_cable_length, real_cable_length;
    std::uint32_t id_site = 7, id_nodeA = 1, id_nodeB = 2, id_cable = 12;
    std::uint8_t id_pair = 1;
    // Raw bytes of the record's note (up to 1024); empty writes "Synthetic reflectogram: ...".
    QByteArray note;
};

// An all-zero record with the interpreted fields of `p` and a trace of its kind.
Protocol_Ostrel::TDR_FILE_t makeRecord(const Params &p);
// Fills the record's checksum byte (the byte sum of all before it) after a change.
void updateChecksum(Protocol_Ostrel::TDR_FILE_t &record);
// Record as file bytes (exactly 37775).
QByteArray toBytes(const Protocol_Ostrel::TDR_FILE_t &record);
// Writes the bytes of the record; false when the file cannot be written.
bool writeRecord(const QString &path, const Protocol_Ostrel::TDR_FILE_t &record);
// Decimal 0 .. 99 to BCD: 21 -> 0x21.
std::uint8_t toBcd(int value);
// Text in Windows-1251, the instruments' code page; a character it lacks becomes '?'.
QByteArray toCp1251(const QString &text);

} // namespace tdrgen
