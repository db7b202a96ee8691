#include "linesim.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tdrgen {

namespace {

constexpr int kStoredSamples = 1000; // as makeRecord stores them
constexpr int kDrawn = 250;
constexpr double kPi = 3.14159265358979323846;
// cos^2 over +-w has the half-height width of a Gaussian of width 1 when w is 2 sqrt(2 ln 2).
constexpr double kCosHalf = 2.3548200450309493;
constexpr double kSkewTrail = 2.2; // the skewed pulse's trailing width, in leading widths

// The launch pulse's shape in units of its width, peak 1 at 0 before the undershoot.
double shape(PulseShape s, double undershoot, double u)
{
    double v = 0;
    switch (s) {
    case PulseShape::Gaussian:
        v = std::exp(-0.5 * u * u);
        break;
    case PulseShape::RaisedCosine:
        if (std::abs(u) < kCosHalf) {
            const double c = std::cos(kPi * u / (2 * kCosHalf));
            v = c * c;
        }
        break;
    case PulseShape::Skewed: {
        const double w = u < 0 ? u : u / kSkewTrail;
        v = std::exp(-0.5 * w * w);
        break;
    }
    }
    if (undershoot > 0) {
        const double w = (u - 3) / 2;
        v -= undershoot * std::exp(-0.5 * w * w);
    }
    return v;
}

// The shape's peak and where its leading edge reaches a tenth of it, in widths.
struct ShapeFacts
{
    double peak = 1;
    double peakAt = 0;
    double tenth = 0;
};

ShapeFacts facts(PulseShape s, double undershoot)
{
    ShapeFacts f;
    f.peak = -1;
    for (int k = -200; k <= 200; ++k) {
        const double u = k / 100.0;
        const double v = shape(s, undershoot, u);
        if (v > f.peak) {
            f.peak = v;
            f.peakAt = u;
        }
    }
    double a = -8, b = f.peakAt;
    for (int k = 0; k < 60; ++k) {
        const double m = (a + b) / 2;
        if (shape(s, undershoot, m) >= 0.1 * f.peak)
            b = m;
        else
            a = m;
    }
    f.tenth = (a + b) / 2;
    return f;
}

double uniform(std::mt19937 &rng, double lo, double hi)
{
    return lo + (hi - lo) * ((rng() + 0.5) / 4294967296.0);
}

double logUniform(std::mt19937 &rng, double lo, double hi)
{
    return std::exp(uniform(rng, std::log(lo), std::log(hi)));
}

// Standard normal by Box-Muller on the generator's own words, so a seed gives the same trace
// with every standard library.
double normal(std::mt19937 &rng)
{
    const double u1 = (rng() + 0.5) / 4294967296.0;
    const double u2 = (rng() + 0.5) / 4294967296.0;
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * kPi * u2);
}

double stretchAt(const Line &line, double time)
{
    const double travelled = std::max(0.0, time - line.launchTime);
    const double w2 = line.width * line.width + line.spreadPerSample * travelled;
    return std::sqrt(w2) / line.width;
}

// The size a discontinuity's reflection has per unit of its coefficient, before the earlier
// discontinuities' share: the launch, the loss there and back, the spread (which keeps the
// pulse's area).
double echoScale(const Line &line, double time)
{
    const double travelled = std::max(0.0, time - line.launchTime);
    return line.launchAmplitude * std::exp(-line.lossPerSample * travelled) / stretchAt(line, time);
}

// Is `time` clear of every fault of `line` (and of the launch pulse) by what resolves them?
bool clear(const Line &line, double time)
{
    const double w = line.width * stretchAt(line, time);
    if (time < line.launchTime + 9 * line.width + 4)
        return false;
    for (const Discontinuity &d : line.faults) {
        const double wd = line.width * stretchAt(line, d.time);
        if (std::abs(d.time - time) < 3.5 * std::max(w, wd) + 3)
            return false;
    }
    return true;
}

} // namespace

QVector<Echo> echoes(const Line &line)
{
    QVector<Echo> out;
    double through = 1; // what the discontinuities so far let through, there and back
    for (const Discontinuity &d : line.faults) {
        Echo e;
        e.time = d.time;
        e.stretch = stretchAt(line, d.time);
        e.amplitude = d.gamma * through * echoScale(line, d.time);
        out.append(e);
        through *= 1 - d.gamma * d.gamma;
    }
    return out;
}

void render(const Line &line, std::uint32_t delay, std::int8_t *samples, int count)
{
    std::mt19937 rng(line.seed);
    const QVector<Echo> all = echoes(line);
    for (int i = 0; i < count; ++i) {
        const double t = double(delay) + i;
        double v = line.baseline
            + line.launchAmplitude
                * shape(line.shape, line.undershoot, (t - line.launchTime) / line.width);
        for (const Echo &e : all) {
            const double u = (t - e.time) / (line.width * e.stretch);
            if (std::abs(u) < 40)
                v += e.amplitude * shape(line.shape, line.undershoot, u);
        }
        if (line.noise > 0)
            v += line.noise * normal(rng);
        if (!std::isfinite(v))
            v = 0;
        samples[i] = std::int8_t(std::lround(std::clamp(v, -128.0, 127.0)));
    }
}

QVector<Label> labels(const Line &line, std::uint32_t delay)
{
    QVector<Label> out;
    const ShapeFacts f = facts(line.shape, line.undershoot);
    for (const Echo &e : echoes(line)) {
        const double w = line.width * e.stretch;
        Label l;
        // The echo's time is that of the shape's centre; its peak may stand a little off it.
        l.sample = e.time + f.tenth * w - double(delay);
        // A reflection that began before the window's start is seen from there.
        const double peakAt = e.time + f.peakAt * w - double(delay);
        if (l.sample < 0 && peakAt >= 0)
            l.sample = 0;
        l.high = e.amplitude > 0;
        l.amplitude = e.amplitude * f.peak;
        l.snrDb = line.noise > 0 ? 20 * std::log10(std::abs(l.amplitude) / line.noise) : 200;
        l.width = w;
        l.time = e.time;
        l.shape = line.shape;
        if (l.sample >= 0 && l.sample <= kDrawn - 1)
            out.append(l);
    }
    return out;
}

void addFault(Line &line, Discontinuity fault)
{
    auto at = std::upper_bound(line.faults.begin(), line.faults.end(), fault,
        [](const Discontinuity &a, const Discontinuity &b) { return a.time < b.time; });
    line.faults.insert(at, fault);
}

Protocol_Ostrel::TDR_FILE_t makeLineRecord(const Params &p, const Line &line)
{
    Params q = p;
    if (q.note.isEmpty())
        q.note = QByteArray("Synthetic line: ") + QByteArray::number(line.faults.size())
            + " reflections";
    Protocol_Ostrel::TDR_FILE_t r = makeRecord(q);
    render(line, p.delay, r.samples, kStoredSamples);
    updateChecksum(r);
    return r;
}

Line randomLine(std::mt19937 &rng, std::uint32_t delay, int maxFaults)
{
    Line line;
    const double pick = uniform(rng, 0, 1);
    line.shape = pick < 0.5 ? PulseShape::Gaussian
        : pick < 0.75       ? PulseShape::RaisedCosine
                            : PulseShape::Skewed;
    line.launchAmplitude = uniform(rng, 50, 115);
    line.launchTime = uniform(rng, 3, 9);
    line.width = logUniform(rng, 0.8, 4.0);
    line.undershoot = uniform(rng, 0, 1) < 0.5 ? 0 : uniform(rng, 0.02, 0.08);
    line.lossPerSample = uniform(rng, 0, 0.004);
    line.spreadPerSample = uniform(rng, 0, 0.06);
    line.baseline = uniform(rng, -25, 20);
    line.noise = logUniform(rng, 0.4, 4.0);
    line.seed = rng();

    const int count = 1 + int(uniform(rng, 0, std::max(1, maxFaults)));
    for (int k = 0; k < count; ++k) {
        for (int tries = 0; tries < 50; ++tries) {
            const double time = uniform(rng, double(delay) + 4, double(delay) + kDrawn - 6);
            if (clear(line, time)) {
                addFault(line, {time, 0});
                break;
            }
        }
    }
    // Sizes in time order, each from the signal-to-noise it is to have: what the earlier ones
    // let through is known by then.
    double through = 1;
    for (Discontinuity &d : line.faults) {
        const double snr = uniform(rng, 6, 40);
        const double want = line.noise * std::pow(10.0, snr / 20);
        const double per = through * echoScale(line, d.time);
        const double gamma = std::min(0.9, want / per);
        d.gamma = uniform(rng, 0, 1) < 0.5 ? gamma : -gamma;
        through *= 1 - d.gamma * d.gamma;
    }
    return line;
}

bool randomNewFault(
    std::mt19937 &rng, const Line &line, std::uint32_t delay, double minSnrDb, Discontinuity &out)
{
    for (int tries = 0; tries < 100; ++tries) {
        const double time = uniform(rng, double(delay) + 4, double(delay) + kDrawn - 6);
        if (!clear(line, time))
            continue;
        double through = 1;
        for (const Discontinuity &d : line.faults)
            if (d.time < time)
                through *= 1 - d.gamma * d.gamma;
        const double snr = uniform(rng, minSnrDb, minSnrDb + 20);
        const double want = std::max(line.noise, 0.5) * std::pow(10.0, snr / 20);
        const double gamma = want / (through * echoScale(line, time));
        if (gamma > 0.9)
            continue;
        out.time = time;
        out.gamma = uniform(rng, 0, 1) < 0.5 ? gamma : -gamma;
        return true;
    }
    return false;
}

} // namespace tdrgen
