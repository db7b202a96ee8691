// A line with known discontinuities as a pulse reflectogram: the launch pulse, then at each
// discontinuity a copy of it scaled by the reflection coefficient, by what the discontinuities
// before it let through and by the line's loss, and widened with distance; a baseline, noise
// and the instrument's 8-bit rounding on top. Each reflection comes with its label: where its
// leading edge reaches a tenth of its own peak, its polarity and its size. Shared by the
// labelled sets, the reference pairs and the archive histories.
#pragma once

#include "tdrwriter.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <random>

namespace tdrgen {

enum class PulseShape {
    Gaussian,
    RaisedCosine, // cos^2, no tails at all
    Skewed, // a steep leading edge and a slower trailing one
};

struct Discontinuity
{
    double time = 0; // round-trip echo time of the reflection's peak, samples after time zero
    double gamma = 0; // reflection coefficient, -1 .. 1: positive where the impedance rises
};

struct Line
{
    PulseShape shape = PulseShape::Gaussian;
    double launchAmplitude = 100; // level units
    double launchTime = 6; // samples after the instrument's time zero
    double width = 1.5; // the launch pulse's width (Gaussian sigma), samples
    double undershoot = 0; // the pulse's own undershoot after its peak, a share of the peak
    double lossPerSample = 0; // nepers per sample of echo time
    double spreadPerSample = 0; // growth of the width's square per sample of echo time
    double baseline = 0; // level units
    double noise = 0; // standard deviation, level units
    unsigned seed = 1; // of the noise
    QVector<Discontinuity> faults; // in order of time
};

struct Label
{
    double sample = 0; // leading edge at a tenth of its own peak, in the record's samples
    bool high = true;
    double amplitude = 0; // peak deviation from the baseline, signed
    double snrDb = 0; // 20 log10(|amplitude| / noise); 200 for a noise-free line
    double width = 0; // the reflected pulse's width, samples
    double time = 0; // the discontinuity's echo time, samples after time zero
    PulseShape shape = PulseShape::Gaussian;
};

// The reflected pulse of each discontinuity, before noise and rounding.
struct Echo
{
    double amplitude = 0;
    double time = 0;
    double stretch = 1; // width over the launch's
};
QVector<Echo> echoes(const Line &line);

// The trace at `delay + i` after time zero for i in 0 .. count-1, with noise and rounding.
void render(const Line &line, std::uint32_t delay, std::int8_t *samples, int count);

// The labels of the reflections whose leading edge lies on the drawn samples 0 .. 249, and of
// those that began before the window but peak in it (their sample is 0).
QVector<Label> labels(const Line &line, std::uint32_t delay);

// Inserts a discontinuity in time order.
void addFault(Line &line, Discontinuity fault);

// A record of the line with the other fields from `p` (kind ignored).
Protocol_Ostrel::TDR_FILE_t makeLineRecord(const Params &p, const Line &line);

// A random line of the kind a crew meets: 1 to `maxFaults` reflections of both polarities
// spread over 20 dB and more, resolvable from each other, with random width, shape, loss,
// spread, baseline and noise. `delay` is the record's.
Line randomLine(std::mt19937 &rng, std::uint32_t delay, int maxFaults = 4);

// A new discontinuity for `line` that stands at least `minSnrDb` above the noise and apart
// from the others; false when the line has no room for one.
bool randomNewFault(
    std::mt19937 &rng, const Line &line, std::uint32_t delay, double minSnrDb, Discontinuity &out);

} // namespace tdrgen
