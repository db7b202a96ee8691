#include "tdrwriter.h"

#include "compat.h"

#include "recordinfo.h"

#include <QDate>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace tdrgen {

namespace {

using Protocol_Ostrel::TDR_FILE_t;

// Samples the instrument would have stored; the viewer draws only the first 250.
constexpr int kStoredSamples = 1000;
constexpr double kLaunchAmplitude = 110; // level units of the outgoing pulse
constexpr double kLaunchCentre = 6; // samples after the instrument's time zero

double gauss(double n, double centre, double sigma)
{
    const double u = (n - centre) / sigma;
    return std::exp(-0.5 * u * u);
}

// Smooth step from 0 to 1 around `at`, `width` samples wide.
double edge(double n, double at, double width)
{
    return 0.5 * (1 + std::tanh((n - at) / width));
}

// Small repeatable noise, so two runs of the tool give byte-identical files.
class Noise
{
public:
    explicit Noise(unsigned seed)
        : state(seed * 2654435761u + 1)
    { }
    double next()
    {
        state = state * 1664525u + 1013904223u;
        const double a = (state >> 8) / double(1 << 24);
        state = state * 1664525u + 1013904223u;
        const double b = (state >> 8) / double(1 << 24);
        return a + b - 1; // triangular, -1 .. 1
    }

private:
    unsigned state;
};

// Level of the trace at `n` samples after the instrument's time zero, before noise.
double model(const Params &p, double n)
{
    const double step
        = p.sample_minstep > 0 && std::isfinite(p.sample_minstep) ? double(p.sample_minstep) : 1.25;
    // A coarser step covers more cable per sample: more loss and spread per sample.
    const double perSample = step / 2.5;
    const double sigma0 = std::clamp(p.pulse_width / step / 2.5, 0.8, 12.0);
    const auto atten = [&](double at) { return std::exp(-0.004 * perSample * at); };
    const auto spread = [&](double at) { return sigma0 * (1 + 0.004 * perSample * at); };
    const auto echo = [&](double at, double gain) {
        return gain * kLaunchAmplitude * atten(at) * gauss(n, at, spread(at));
    };

    // The outgoing pulse with its small undershoot.
    double v = kLaunchAmplitude * gauss(n, kLaunchCentre, sigma0)
        - 8 * gauss(n, kLaunchCentre + 3 * sigma0, 2 * sigma0);
    const double fault = double(p.delay) + p.faultSample;
    const double farEnd = fault + 110;
    switch (p.kind) {
    case Kind::OpenEnd:
        v += echo(fault, 0.75);
        v += echo(2 * fault, 0.2); // the echo of the echo
        break;
    case Kind::Short:
        v += echo(fault, -0.8);
        v += echo(2 * fault, 0.25);
        break;
    case Kind::Splice:
        // A doublet: the impedance rises, then falls back a few samples later.
        v += echo(fault, 0.18);
        v += echo(fault + 2.5 * spread(fault), -0.12);
        v += echo(farEnd, 0.7);
        break;
    case Kind::WetSection: {
        const double length = 40;
        const double depth = 14 * atten(fault);
        v -= depth * edge(n, fault, 3 * perSample + 2) * (1 - edge(n, fault + length, 4));
        v += echo(fault + length, 0.05);
        v += echo(farEnd, 0.65);
        break;
    }
    }
    return v;
}

const char *kindNote(Kind kind)
{
    switch (kind) {
    case Kind::OpenEnd:
        return "open end";
    case Kind::Short:
        return "short circuit";
    case Kind::Splice:
        return "splice";
    case Kind::WetSection:
        return "wet section";
    }
    return "";
}

} // namespace

QByteArray toCp1251(const QString &text)
{
    // The reader's own table, turned round: every byte's character, at the byte's index.
    static const QString table = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        return decodeWindows1251(all);
    }();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int byte = table.indexOf(c);
        out.append(byte >= 0 ? char(byte) : '?');
    }
    return out;
}

std::uint8_t toBcd(int value)
{
    value = std::clamp(value, 0, 99);
    return std::uint8_t(((value / 10) << 4) | (value % 10));
}

TDR_FILE_t makeRecord(const Params &p)
{
    TDR_FILE_t r;
    std::memset(&r, 0, sizeof r);

    r.name.type = 0x0301;
    r.name.len_samples = kStoredSamples;
    r.name.bytes_in_sample = 1;
    r.name.sn = p.sn;
    r.ver.altera_version = 0x00010203;
    r.ver.proc_version = 0x00020001;

    r.ch.id = 1;
    // Through the bytes: a value outside the enumeration is written as given.
    std::memcpy(&r.ch.mode, &p.mode, sizeof r.ch.mode);
    std::memcpy(&r.ch.status, &p.status, sizeof r.ch.status);
    Protocol_Ostrel::CH_PARAMS_t &c = r.ch.params;
    c.calibrate = 1;
    c.sample_selection = 1;
    c.sample_minstep = p.sample_minstep;
    c.delay = p.delay;
    c.scale = 1.0f;
    c.pulse_width = p.pulse_width;
    c.pulse_amplitude = p.pulse_amplitude;
    c.average = p.average;
    c.gain = p.gain;
    c.impedance = p.impedance;
    c.KU = p.KU;
    c.shiftX = p.shiftX;
    c.shiftY = p.shiftY;
    r.ch.fault_distance = std::uint32_t(std::max(0, p.faultSample)) + p.delay;

    r.ch.test_time.RTC_Hours = toBcd(p.hour);
    r.ch.test_time.RTC_Minutes = toBcd(p.minute);
    r.ch.test_time.RTC_Seconds = toBcd(p.second);
    const QDate date(p.year, p.month, p.day);
    r.ch.test_date.RTC_WeekDay = std::uint8_t(date.isValid() ? date.dayOfWeek() : 0);
    r.ch.test_date.RTC_Month = toBcd(p.month);
    r.ch.test_date.RTC_Date = toBcd(p.day);
    r.ch.test_date.RTC_Year = toBcd(p.year - 2000);

    r.ch.id_cursor = 0;
    r.ch.cursor[0].state = 1;
    r.ch.cursor[0].position_pixel = std::uint16_t(std::clamp(p.faultSample, 0, 249));
    r.ch.cursor[0].position_ns = (double(p.delay) + p.faultSample) * p.sample_minstep;

    Noise noise(unsigned(p.faultSample) * 31u + unsigned(p.kind) * 7u + unsigned(p.day));
    for (int i = 0; i < kStoredSamples; ++i) {
        double v = model(p, double(p.delay) + i) + 2.0 * noise.next();
        if (!std::isfinite(v))
            v = 0;
        r.samples[i] = std::int8_t(std::lround(std::clamp(v, -128.0, 127.0)));
    }

    // Half the distance light travels per ns in vacuum, slowed by the velocity factor. The
    // tool also writes hostile records on purpose; their length is simply 0.
    const double ku = p.KU > 0 ? double(p.KU) : 0.0;
    const double metresPerSample = ku > 0 ? double(p.sample_minstep) * 0.299792458 / 2 / ku : 0.0;
    const double length = (double(p.delay) + p.faultSample) * metresPerSample;
    r.ext_params.measured_cable_length
        = std::isfinite(length) && std::abs(length) < 1e30 ? float(length) : 0.0f;
    r.ext_params.real_cable_length = r.ext_params.measured_cable_length;
    if (p.measured_cable_length)
        r.ext_params.measured_cable_length = *p.measured_cable_length;
    if (p.real_cable_length)
        r.ext_params.real_cable_length = *p.real_cable_length;
    r.ext_params.insulation_resistance = p.insulation_resistance;
    r.ext_params.loop_resistance = p.loop_resistance;
    r.ext_params.capacity = p.capacity;
    r.ext_params.breakdown_voltage = p.breakdown_voltage;
    if (p.note.isEmpty())
        std::snprintf(r.ext_params.note, sizeof r.ext_params.note, "Synthetic reflectogram: %s",
            kindNote(p.kind));
    else
        std::memcpy(r.ext_params.note, p.note.constData(),
            std::min(sizeof r.ext_params.note, size_t(p.note.size())));
    r.ext_nodes.id_site = p.id_site;
    r.ext_nodes.id_nodeA = p.id_nodeA;
    r.ext_nodes.id_nodeB = p.id_nodeB;
    r.ext_nodes.id_cable = p.id_cable;
    r.ext_nodes.id_pair = p.id_pair;

    const int marks = int(std::min<qsizetype>(p.marks.size(), qsizetype(std::size(r.mark))));
    for (int k = 0; k < marks; ++k) {
        const Params::Mark &m = p.marks[k];
        Protocol_Ostrel::CABLE_MARK_t &out = r.mark[k];
        out.id = std::uint8_t(k + 1);
        out.distance_smpl = m.distance;
        out.KU_left = m.KU_left;
        std::memcpy(out.note, m.note.constData(), std::min(sizeof out.note, size_t(m.note.size())));
    }

    updateChecksum(r);
    return r;
}

void updateChecksum(TDR_FILE_t &r)
{
    // The viewer checks no checksum; this one is simply the byte sum, so the field is filled.
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(&r);
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < sizeof r; ++i)
        sum += bytes[i];
    r.crc = std::uint8_t(sum);
}

QByteArray toBytes(const TDR_FILE_t &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

bool writeRecord(const QString &path, const TDR_FILE_t &record)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBytes(record);
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace tdrgen
