#include "events.h"

#include "distancescale.h"
#include "limitsandmarks.h"
#include "tdrfile.h"
#include "tracebuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace events {

namespace {

constexpr int kMaxPoints = tdr::kDrawnSamples;
// A trace without noise still carries the 8-bit rounding (0.29 level units rms); below half a
// level unit nothing is called noise, so a clean trace does not make every rounding an event.
constexpr double kNoiseFloor = 0.5;
// The widths (standard deviations, samples) a reflection is looked for at: from the narrowest
// pulse a sample can show to a pulse spread over a large part of the window.
constexpr std::array<double, 5> kScales {0.8, 1.5, 3.0, 6.0, 12.0};
constexpr int kMaxComponents = 32;
// How much a wider match is held back in the search: z / width^kWidePenalty.
constexpr double kWidePenalty = 0.25;
// sqrt(2 ln 10): a Gaussian pulse reaches a tenth of its peak this many widths before it.
const double kTenthWidths = std::sqrt(2 * std::log(10.0));
// A lobe next to a larger one that is smaller than this share of it is taken for the larger
// pulse's own shape (its undershoot, its deviation from a Gaussian), not for a reflection.
constexpr double kShadowShare = 0.12;
constexpr double kShadowWidths = 3.5;
// Pulses whose centres are closer than this many widths cannot be told apart.
// (in the sum of the first's trailing and the second's leading width).
constexpr double kResolveSame = 1.0;
constexpr double kResolveOpposite = 0.6;
// The launch pulse: where it may stand when the record starts at the instrument's time zero,
// and how far its tail reaches.
constexpr std::int64_t kLaunchDelay = 48; // samples of delay beyond which no launch is drawn
constexpr double kLaunchLatest = 30; // samples: the latest leading edge of a launch pulse
constexpr double kLaunchBody = 3.0; // widths after its centre: still the launch pulse itself
constexpr double kLaunchTail = 6.0; // widths after its centre: its tail, for smaller lobes
constexpr double kLaunchTailShare = 0.15;
// No reflection is larger than the launch; one cut by the window's start or clipped may seem
// so, but not by more than this.
constexpr double kLaunchShare = 0.3;
// The samples after the launch pulse's body that must be left for a baseline.
constexpr int kLaunchQuiet = 25;
// Whatever the matched filter sees, a reflection's own peak stands this far above the noise
// (standard deviations): a wide shallow swell of a few level units is the baseline's, not a
// reflection.
constexpr double kMinPeakSnr = 2.5;
// What a second width must take off the sum of squares to be believed, in noise variances.
constexpr double kSplitGain = 9.0;
// Below this peak over the noise the noise hides any asymmetry: no second width is tried.
constexpr double kSplitPeakSnr = 6.0;

// Against a reference: the threshold down to which the reference's own reflections are looked
// for, and how far around them (widths) its samples are used as they are; the neighbouring
// pairs a noise estimate needs.
constexpr double kMaskZ = 3.0;
constexpr double kMaskWidths = 3.0;
constexpr int kLeastNoisePairs = 30;
// How many events along the line have their shadow on later reflections taken off, and how
// much more than its apparent size explains a shadow may be: the line's loss to the event and
// back hides part of its coefficient (a factor 10 in gamma^2 is 10 dB of loss).
constexpr int kMaxTransmissionSteps = 4;
constexpr double kLossAllowance = 10.0;

// The points detection runs on: a level per point and whether the instrument's range clipped
// it; `sample` maps a point back to the slot's own samples.
struct Series
{
    int n = 0;
    std::array<double, kMaxPoints> y {};
    std::array<bool, kMaxPoints> clipped {};
    std::array<int, kMaxPoints> sample {};
    double samplesPerPoint = 1;
    // The noise's standard deviation at each point where it is not the same everywhere (the
    // difference against a reference carries both traces' noise only where the reference is
    // not known to be at its baseline); `sigma0` is then its least value.
    bool hetero = false;
    std::array<double, kMaxPoints> noise {};
    double sigma0 = 0;
    // Every level is a whole one in -128 .. 127 (the samples as they are): medians and the
    // noise can then be counted instead of sorted.
    bool integral = false;
};

double noiseAt(const Series &in, double sigma, double point)
{
    if (!in.hetero || in.n <= 0)
        return sigma;
    const int i = std::clamp(int(std::lround(point)), 0, in.n - 1);
    return in.noise[size_t(i)];
}

// One pulse: a Gaussian of peak a at mu with a width of its own on either side (a pulse
// spread by the line rises faster than it falls), in points.
struct Pulse
{
    double a = 0;
    double mu = 0;
    double sl = 1; // leading width (standard deviation)
    double sr = 1; // trailing width
    double z = 0; // matched signal-to-noise
    bool keep = true;

    double lo(double widths) const { return mu - widths * sl; }
    double hi(double widths) const { return mu + widths * sr; }
    double width() const { return std::max(sl, sr); }
};

// Peak times mean width: proportional to the pulse's area.
double pulseArea(const Pulse &p)
{
    return p.a * (p.sl + p.sr) / 2;
}

double gaussAt(const Pulse &p, double x)
{
    const double u = (x - p.mu) / (x < p.mu ? p.sl : p.sr);
    return p.a * std::exp(-0.5 * u * u);
}

// The pulse's shape (peak 1) at the whole points lo .. hi into out[0 .. hi - lo]: on each side
// of the centre from one exponential on, each next point's ratio to the last shrinking by a
// constant factor (the square in the exponent grows by odd steps).
void shapeRow(const Pulse &p, int lo, int hi, double *out)
{
    const int split = int(std::ceil(p.mu)); // the first point on the trailing side
    if (split <= hi) {
        const int x0 = std::max(lo, split);
        const double w2 = p.sr * p.sr;
        const double d = x0 - p.mu;
        double g = std::exp(-0.5 * d * d / w2);
        double r = std::exp(-(d + 0.5) / w2);
        const double q = std::exp(-1 / w2);
        for (int x = x0; x <= hi; ++x) {
            out[x - lo] = g;
            g *= r;
            r *= q;
        }
    }
    if (split - 1 >= lo) {
        const int x1 = std::min(hi, split - 1);
        const double w2 = p.sl * p.sl;
        const double d = x1 - p.mu;
        double g = std::exp(-0.5 * d * d / w2);
        double r = std::exp((d - 0.5) / w2);
        const double q = std::exp(-1 / w2);
        for (int x = x1; x >= lo; --x) {
            out[x - lo] = g;
            g *= r;
            r *= q;
        }
    }
}

bool clippedLevel(int raw)
{
    return raw >= 127 || raw <= -128;
}

double median(double *first, double *last)
{
    const std::ptrdiff_t n = last - first;
    if (n <= 0)
        return 0;
    double *mid = first + n / 2;
    std::nth_element(first, mid, last);
    double m = *mid;
    if (n % 2 == 0) {
        m = (m + *std::max_element(first, mid)) / 2;
    }
    return m;
}

// Counts of the whole levels -128 .. 127.
using LevelCounts = std::array<int, 256>;

// The k-th smallest (from 0) of the levels counted, k below their number.
int countedLevel(const LevelCounts &counts, int k)
{
    for (int v = 0; v < 256; ++v) {
        k -= counts[size_t(v)];
        if (k < 0)
            return v - 128;
    }
    return 127;
}

// The median of the levels counted, as median() gives it.
double countedMedian(const LevelCounts &counts, int n)
{
    if (n <= 0)
        return 0;
    const double m = countedLevel(counts, n / 2);
    return n % 2 == 0 ? (m + countedLevel(counts, n / 2 - 1)) / 2 : m;
}

// The noise's standard deviation from the differences of neighbouring points: the pulses are
// smooth and occupy a minority of them, so the smallest 60 % of |difference| are noise. Their
// rms, corrected for the cut of a normal distribution there, and over sqrt 2 for the
// difference of two samples.
// With `select`, only neighbours that are both selected count; fewer than `least` of them give
// none.
std::optional<double> noiseSigmaWhere(
    const Series &in, const std::array<bool, kMaxPoints> *select, int least)
{
    std::array<double, kMaxPoints> d;
    std::array<int, 256> counts {}; // of whole differences 0 .. 255
    int m = 0;
    for (int i = 1; i < in.n; ++i) {
        if (in.clipped[i] && in.clipped[i - 1])
            continue;
        if (select && !((*select)[size_t(i)] && (*select)[size_t(i - 1)]))
            continue;
        const double diff = std::abs(in.y[i] - in.y[i - 1]);
        if (in.integral)
            ++counts[size_t(diff)];
        else
            d[size_t(m)] = diff;
        ++m;
    }
    if (m < least)
        return std::nullopt;
    const int keep = std::max(4, int(m * 0.6));
    // The squares of the smallest `keep` differences, summed from the smallest up.
    double sum = 0;
    if (in.integral) {
        int left = keep;
        for (int v = 0; v < 256 && left > 0; ++v) {
            const double square = double(v) * double(v);
            for (int c = std::min(left, counts[size_t(v)]); c > 0; --c, --left)
                sum += square;
        }
    } else {
        std::nth_element(d.begin(), d.begin() + (keep - 1), d.begin() + m);
        std::sort(d.begin(), d.begin() + (keep - 1));
        for (int i = 0; i < keep; ++i)
            sum += d[size_t(i)] * d[size_t(i)];
    }
    // E[x^2 | |x| < q] = 0.2145 for the 60 % quantile q = 0.8416 of |x|, x standard normal.
    const double sigma = std::sqrt(sum / keep / 0.2145) / std::sqrt(2.0);
    return std::max(sigma, kNoiseFloor);
}

double noiseSigma(const Series &in)
{
    return noiseSigmaWhere(in, nullptr, 8).value_or(kNoiseFloor);
}

// The baseline: the median of the points that stand near the overall median, twice, so the
// pulses do not pull it.
double baselineLevel(const Series &in, double sigma)
{
    if (in.integral) {
        LevelCounts all {};
        for (int i = 0; i < in.n; ++i)
            ++all[size_t(int(in.y[size_t(i)]) + 128)];
        double base = countedMedian(all, in.n);
        for (int pass = 0; pass < 2; ++pass) {
            LevelCounts near {};
            int m = 0;
            for (int v = 0; v < 256; ++v)
                if (all[size_t(v)] > 0 && std::abs(double(v - 128) - base) <= 4 * sigma) {
                    near[size_t(v)] = all[size_t(v)];
                    m += all[size_t(v)];
                }
            if (m < in.n / 4)
                break;
            base = countedMedian(near, m);
        }
        return base;
    }
    std::array<double, kMaxPoints> v;
    for (int i = 0; i < in.n; ++i)
        v[i] = in.y[i];
    double base = median(v.data(), v.data() + in.n);
    for (int pass = 0; pass < 2; ++pass) {
        int m = 0;
        for (int i = 0; i < in.n; ++i)
            if (std::abs(in.y[i] - base) <= 4 * sigma)
                v[m++] = in.y[i];
        if (m < in.n / 4)
            break;
        base = median(v.data(), v.data() + m);
    }
    return base;
}

// The largest of n values that are all zero or more, zero for none.
double highest(const double *v, int n)
{
    int i = 0;
#ifdef __SSE2__
    __m128d a = _mm_setzero_pd(), b = _mm_setzero_pd();
    for (; i + 4 <= n; i += 4) {
        a = _mm_max_pd(a, _mm_loadu_pd(v + i));
        b = _mm_max_pd(b, _mm_loadu_pd(v + i + 2));
    }
    a = _mm_max_pd(a, b);
    double top = std::max(_mm_cvtsd_f64(a), _mm_cvtsd_f64(_mm_unpackhi_pd(a, a)));
#else
    double top = 0;
#endif
    for (; i < n; ++i)
        top = std::max(top, v[i]);
    return top;
}

// num[t] += w * (before[t] + after[t]) for t < n: one pair of taps at many points.
void addTaps(double *__restrict num, const double *__restrict before,
    const double *__restrict after, double w, int n)
{
    for (int t = 0; t < n; ++t)
        num[t] += w * (before[t] + after[t]);
}

// var[t] += w2 * before[t]^2, then w2 * after[t]^2, for t < n.
void addSquareTaps(double *__restrict var, const double *__restrict before,
    const double *__restrict after, double w2, int n)
{
    for (int t = 0; t < n; ++t) {
        var[t] += w2 * before[t] * before[t];
        var[t] += w2 * after[t] * after[t];
    }
}

// The residual's match against a Gaussian of each width at each point: the least-squares peak
// of such a pulse there and its signal-to-noise.
class MatchedFilter
{
    static constexpr int kKernel = 64;
    // Every width is looked at on every (width / 2)-th point; the widest has the longest step.
    static constexpr int kMaxStride = std::max(1, int(kScales.back() / 2));
    // The taps of each width's Gaussian (peak 1), to 3 widths on either side, and its energy:
    // the same for every trace, worked out once.
    struct Kernels
    {
        std::array<int, kScales.size()> half {};
        std::array<int, kScales.size()> stride {};
        std::array<double, kScales.size()> full {}; // the whole kernel's energy
        std::array<double, kScales.size()> invFull {}, penalty {};
        std::array<std::array<double, kKernel>, kScales.size()> taps {};

        Kernels()
        {
            for (size_t k = 0; k < kScales.size(); ++k) {
                const double s = kScales[k];
                half[k] = int(std::ceil(3 * s));
                stride[k] = std::max(1, int(s / 2));
                Q_ASSERT(stride[k] <= kMaxStride);
                for (int j = 0; j <= half[k] && j < kKernel; ++j)
                    taps[k][size_t(j)] = std::exp(-0.5 * (j / s) * (j / s));
                full[k] = taps[k][0] * taps[k][0];
                for (int j = 1; j <= half[k] && j < kKernel; ++j)
                    full[k] += 2 * taps[k][size_t(j)] * taps[k][size_t(j)];
                invFull[k] = 1 / full[k];
                penalty[k] = std::pow(s, -kWidePenalty);
            }
        }
    };
    static const Kernels &kernels()
    {
        static const Kernels k;
        return k;
    }

public:
    MatchedFilter(const std::array<double, kMaxPoints> &r, int n, double sigma,
        const std::array<double, kMaxPoints> *noise = nullptr)
        : m_r(r)
        , m_n(n)
        , m_sigma(sigma)
        , m_noise(noise)
        , m_k(kernels())
    {
        for (size_t k = 0; k < kScales.size(); ++k) {
            m_zScale[k] = 1 / (m_sigma * std::sqrt(m_k.full[k]));
            m_count[k] = n > 0 ? (n - 1) / m_k.stride[k] + 1 : 0;
            // The energy of the taps that fall on points where the kernel reaches past an end.
            const std::array<double, kKernel> &taps = m_k.taps[k];
            const int reach = m_k.half[k];
            for (int i = 0; i < n; i += m_k.stride[k]) {
                if (i - reach >= 0 && i + reach < n) {
                    // On to the first point whose kernel reaches past the far end.
                    const int skip = std::max(i, n - reach);
                    i += (skip - i - 1) / m_k.stride[k] * m_k.stride[k];
                    continue;
                }
                double den = taps[0] * taps[0];
                for (int j = 1; j <= reach; ++j) {
                    const double w = taps[size_t(j)];
                    if (i - j >= 0)
                        den += w * w;
                    if (i + j < n)
                        den += w * w;
                }
                m_edgeDen[k][size_t(i)] = den;
                m_edgeNorm[k][size_t(i)] = m_sigma * std::sqrt(den);
            }
            if (noise) {
                // The statistic's own deviation where the noise differs from point to point:
                // fixed by the noise, whatever the residual (needed only where it is looked at).
                const std::array<double, kMaxPoints> &q = *noise;
                const std::array<double, kKernel> &g = m_k.taps[k];
                const int half = m_k.half[k], stride = m_k.stride[k];
                const auto edge = [&](int i) {
                    double var = g[0] * g[0] * q[size_t(i)] * q[size_t(i)];
                    for (int j = 1; j <= half; ++j) {
                        const double w2 = g[size_t(j)] * g[size_t(j)];
                        if (i - j >= 0)
                            var += w2 * q[size_t(i - j)] * q[size_t(i - j)];
                        if (i + j < n)
                            var += w2 * q[size_t(i + j)] * q[size_t(i + j)];
                    }
                    m_pointScale[k][size_t(i)] = var > 0 ? 1 / std::sqrt(var) : 0;
                };
                // Inside, tap by tap over all the points at once, each in the same order.
                const int first = (half + stride - 1) / stride * stride;
                const int count = n - 1 - half >= first ? (n - 1 - half - first) / stride + 1 : 0;
                for (int i = 0; i < n && (count == 0 || i < first); i += stride)
                    edge(i);
                if (count > 0) {
                    const Rows rows = dealt(q.data(), first, count, stride, half);
                    std::array<double, kMaxPoints> var;
                    const double *centre = rows.at(first);
                    for (int t = 0; t < count; ++t)
                        var[size_t(t)] = g[0] * g[0] * centre[t] * centre[t];
                    for (int j = 1; j <= half; ++j)
                        addSquareTaps(var.data(), rows.at(first - j), rows.at(first + j),
                            g[size_t(j)] * g[size_t(j)], count);
                    for (int t = 0; t < count; ++t)
                        m_pointScale[k][size_t(first + t * stride)]
                            = var[size_t(t)] > 0 ? 1 / std::sqrt(var[size_t(t)]) : 0;
                    for (int i = first + count * stride; i < n; i += stride)
                        edge(i);
                }
            }
        }
        update(0, n - 1);
    }

    // Recomputes the points lo .. hi (after the residual changed around them).
    void update(int lo, int hi)
    {
        const double *r = m_r.data();
        for (size_t k = 0; k < kScales.size(); ++k) {
            const int half = m_k.half[k];
            const int stride = m_k.stride[k];
            int from = std::max(0, lo - half);
            from -= from % stride;
            const int to = std::min(m_n - 1, hi + half);
            const std::array<double, kKernel> &g = m_k.taps[k];
            // Inside, where the whole kernel falls on points: the taps in pairs, its energy
            // known, tap by tap over all those points at once (each point's sum in the same
            // order as one at a time).
            int first = from;
            if (first < half)
                first += (half - first + stride - 1) / stride * stride;
            const int last = std::min(to, m_n - 1 - half);
            const int count = last >= first ? (last - first) / stride + 1 : 0;
            std::array<double, kMaxPoints> num;
            if (count > 0) {
                const Rows rows = dealt(r, first, count, stride, half);
                const auto at = [&](int x) { return rows.at(x); };
                const double *centre = at(first);
                for (int t = 0; t < count; ++t)
                    num[size_t(t)] = g[0] * centre[t];
                for (int j = 1; j <= half; ++j)
                    addTaps(num.data(), at(first - j), at(first + j), g[size_t(j)], count);
            }
            for (int t = 0; t < count; ++t) {
                const size_t i = size_t(first + t * stride);
                m_amp[k][i] = num[size_t(t)] * m_k.invFull[k];
                m_z[k][i] = num[size_t(t)] * (m_noise ? m_pointScale[k][i] : m_zScale[k]);
                score(k, int(i));
            }
            // At the ends: the taps that fall on points, in the same order, the energy of
            // those taps known.
            const auto edge = [&](int i) {
                const int left = std::min(half, i), right = std::min(half, m_n - 1 - i);
                const int both = std::min(left, right);
                double num = g[0] * r[i];
                int j = 1;
                for (; j <= both; ++j) {
                    num += g[size_t(j)] * r[i - j];
                    num += g[size_t(j)] * r[i + j];
                }
                for (int l = j; l <= left; ++l)
                    num += g[size_t(l)] * r[i - l];
                for (int h = j; h <= right; ++h)
                    num += g[size_t(h)] * r[i + h];
                m_amp[k][size_t(i)] = num / m_edgeDen[k][size_t(i)];
                if (m_noise)
                    m_z[k][size_t(i)] = num * m_pointScale[k][size_t(i)];
                else
                    m_z[k][size_t(i)] = num / m_edgeNorm[k][size_t(i)];
                score(k, i);
            };
            if (count == 0) {
                for (int i = from; i <= to; i += stride)
                    edge(i);
            } else {
                for (int i = from; i < first; i += stride)
                    edge(i);
                for (int i = first + count * stride; i <= to; i += stride)
                    edge(i);
            }
        }
    }

    struct Best
    {
        double z = 0;
        double amp = 0;
        int at = 0;
        double s = 1;
    };
    // The strongest match, the wider widths held back a little: two pulses side by side
    // match a wide Gaussian better than either alone, and the fit must start from one of them.
    Best best(const std::array<bool, kMaxPoints> &blocked) const
    {
        // The highest score first; the first point that has it wins, as in the scan below,
        // unless it is blocked.
        double top = 0;
        for (size_t k = 0; k < kScales.size(); ++k)
            top = std::max(top, highest(m_score[k].data(), m_count[k]));
        Best out;
        if (!(top > 0))
            return out;
        for (size_t k = 0; k < kScales.size(); ++k) {
            const double *sc = m_score[k].data();
            for (int t = 0; t < m_count[k]; ++t) {
                if (sc[t] != top)
                    continue;
                const int i = t * m_k.stride[k];
                if (blocked[size_t(i)])
                    return scan(blocked);
                out.z = m_z[k][size_t(i)];
                out.amp = m_amp[k][size_t(i)];
                out.at = i;
                out.s = kScales[k];
                return out;
            }
        }
        return scan(blocked);
    }

private:
    // Points of a series dealt into `stride` rows (row p holds points p, p + stride, ...), so
    // the points one tap meets at every stride-th point lie side by side; a stride of 1 is the
    // series itself.
    struct Rows
    {
        const double *data;
        int stride, len;
        const double *at(int x) const { return data + (x % stride) * len + x / stride; }
    };
    // The points the kernel meets around `count` points from `first` on, every `stride`-th.
    Rows dealt(const double *src, int first, int count, int stride, int half)
    {
        if (stride == 1)
            return {src, 1, m_n};
        const int len = (m_n + stride - 1) / stride;
        const int lowest = first - half, highest = first + (count - 1) * stride + half;
        for (int x0 = lowest; x0 < lowest + stride; ++x0) {
            double *to = m_rows.data() + (x0 % stride) * len + x0 / stride;
            for (int x = x0; x <= highest; x += stride)
                *to++ = src[x];
        }
        return {m_rows.data(), stride, len};
    }

    // Every point in turn, the blocked ones left out.
    Best scan(const std::array<bool, kMaxPoints> &blocked) const
    {
        Best out;
        double score = 0;
        for (size_t k = 0; k < kScales.size(); ++k) {
            for (int t = 0; t < m_count[k]; ++t) {
                const int i = t * m_k.stride[k];
                if (m_score[k][size_t(t)] > score && !blocked[size_t(i)]) {
                    score = m_score[k][size_t(t)];
                    out.z = m_z[k][size_t(i)];
                    out.amp = m_amp[k][size_t(i)];
                    out.at = i;
                    out.s = kScales[k];
                }
            }
        }
        return out;
    }

    // The search's score of point i at width k: its |z|, the wider widths held back (a score
    // that is not a number is never the best, as none above zero).
    void score(size_t k, int i)
    {
        const double sc = std::abs(m_z[k][size_t(i)]) * m_k.penalty[k];
        m_score[k][size_t(i / m_k.stride[k])] = sc > 0 ? sc : 0;
    }

    const std::array<double, kMaxPoints> &m_r;
    int m_n;
    double m_sigma;
    const std::array<double, kMaxPoints> *m_noise;
    const Kernels &m_k;
    std::array<double, kScales.size()> m_zScale {};
    // Filled at the points looked at (every stride-th).
    std::array<std::array<double, kMaxPoints>, kScales.size()> m_amp;
    std::array<std::array<double, kMaxPoints>, kScales.size()> m_z;
    std::array<std::array<double, kMaxPoints>, kScales.size()> m_pointScale;
    std::array<std::array<double, kMaxPoints>, kScales.size()> m_edgeDen, m_edgeNorm;
    // The scores of the points looked at, one after another.
    std::array<std::array<double, kMaxPoints>, kScales.size()> m_score;
    std::array<int, kScales.size()> m_count {};
    // `stride` rows of ceil(n / stride) points each: up to stride - 1 more than n.
    std::array<double, kMaxPoints + kMaxStride> m_rows;
};

// Solves the n x n system m x = v (n <= 4) by elimination with pivoting; false when it is
// singular.
bool solve(int n, double m[4][4], double v[4], double x[4])
{
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::abs(m[r][c]) > std::abs(m[pivot][c]))
                pivot = r;
        if (!(std::abs(m[pivot][c]) > 1e-300))
            return false;
        if (pivot != c) {
            std::swap(m[pivot], m[c]);
            std::swap(v[pivot], v[c]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = m[r][c] / m[c][c];
            for (int k = c; k < n; ++k)
                m[r][k] -= f * m[c][k];
            v[r] -= f * v[c];
        }
    }
    for (int c = n - 1; c >= 0; --c) {
        double t = v[c];
        for (int k = c + 1; k < n; ++k)
            t -= m[c][k] * x[k];
        x[c] = t / m[c][c];
        if (!std::isfinite(x[c]))
            return false;
    }
    return true;
}

// Sum of squares of `data - pulse` over lo .. hi, clipped points left out; `row` gets the
// pulse's shape there.
double misfit(const std::array<double, kMaxPoints> &data, const Series &in, int lo, int hi,
    const Pulse &p, double *row)
{
    shapeRow(p, lo, hi, row);
    double sum = 0;
    for (int x = lo; x <= hi; ++x) {
        if (in.clipped[size_t(x)])
            continue;
        const double e = data[size_t(x)] - p.a * row[x - lo];
        sum += e * e;
    }
    return sum;
}

// Levenberg-Marquardt fit of one pulse to `data` around the start value, symmetric or with
// a width of its own on either side (`split`); false when the fit leaves the plausible (a sign
// change, a width out of range, a centre far off). `cost` gets the sum of squares left.
template<bool split>
bool fitShape(const std::array<double, kMaxPoints> &data, const Series &in, Pulse &p, double &cost)
{
    const Pulse start = p;
    const int lo = std::max(0, int(std::floor(p.lo(3.5))));
    const int hi = std::min(in.n - 1, int(std::ceil(p.hi(3.5))));
    int usable = 0;
    for (int x = lo; x <= hi; ++x)
        usable += in.clipped[size_t(x)] ? 0 : 1;
    if (usable < 5)
        return false;
    const double maxWidth = 4 * start.width() + 6;
    double lambda = 1e-2;
    constexpr int n = split ? 4 : 3;
    // Only the points lo .. hi of these are written and read.
    std::array<double, kMaxPoints> row, tried;
    cost = misfit(data, in, lo, hi, p, row.data());
    for (int iter = 0; iter < 10; ++iter) {
        double jtj[4][4] = {};
        double jtr[4] = {};
        for (int x = lo; x <= hi; ++x) {
            if (in.clipped[size_t(x)])
                continue;
            const bool left = x < p.mu;
            const double w = left ? p.sl : p.sr;
            const double u = (x - p.mu) / w;
            const double e = row[size_t(x - lo)];
            // The derivatives by the peak, the centre and this side's width; the other
            // side's width has none here, and the sums it would add to are left as they are.
            const double ae = p.a * e, aeu = ae * u;
            const double dmu = aeu / w, ds = aeu * u / w;
            const int c = split && !left ? 3 : 2;
            const double r = data[size_t(x)] - ae;
            jtr[0] += e * r;
            jtr[1] += dmu * r;
            jtr[c] += ds * r;
            jtj[0][0] += e * e;
            jtj[0][1] += e * dmu;
            jtj[0][c] += e * ds;
            jtj[1][1] += dmu * dmu;
            jtj[1][c] += dmu * ds;
            jtj[c][c] += ds * ds;
        }
        for (int a = 1; a < n; ++a)
            for (int b = 0; b < a; ++b)
                jtj[a][b] = jtj[b][a];
        bool improved = false;
        bool done = false;
        for (int tries = 0; tries < 4 && !improved; ++tries) {
            double m[4][4];
            double v[4];
            for (int a = 0; a < n; ++a) {
                v[a] = jtr[a];
                for (int b = 0; b < n; ++b)
                    m[a][b] = jtj[a][b] + (a == b ? lambda * (jtj[a][a] + 1e-9) : 0);
            }
            double step[4] = {};
            if (!solve(n, m, v, step)) {
                lambda *= 10;
                continue;
            }
            Pulse q = p;
            q.a += step[0];
            q.mu += step[1];
            q.sl += step[2];
            q.sr += split ? step[3] : step[2];
            if (q.sl < 0.3 || q.sr < 0.3 || q.sl > maxWidth || q.sr > maxWidth) {
                lambda *= 10;
                continue;
            }
            const double c = misfit(data, in, lo, hi, q, tried.data());
            if (c < cost) {
                std::copy(tried.begin(), tried.begin() + (hi - lo + 1), row.begin());
                done = cost - c < 1e-6 * (1 + cost);
                p = q;
                cost = c;
                lambda = std::max(lambda / 10, 1e-7);
                improved = true;
            } else {
                lambda *= 10;
            }
        }
        if (!improved || done)
            break;
    }
    const bool sameSign = (p.a > 0) == (start.a > 0) && p.a != 0;
    const bool nearby = std::abs(p.mu - start.mu) <= 2 * start.width() + 2;
    const bool shape = p.sl >= 0.35 && p.sr >= 0.35 && p.sr < 6 * p.sl + 1 && p.sl < 6 * p.sr + 1;
    return sameSign && nearby && shape && std::isfinite(p.a) && std::isfinite(p.mu);
}

// The symmetric fit, then the one with two widths where the data ask for it: where it takes
// off more than a few noise variances. A weak pulse keeps the steadier symmetric shape.
bool fitPulse(const std::array<double, kMaxPoints> &data, const Series &in, Pulse &p, double sigma)
{
    double symmetric = 0, split = 0;
    if (!fitShape<false>(data, in, p, symmetric))
        return false;
    const double local = noiseAt(in, sigma, p.mu);
    if (std::abs(p.a) < kSplitPeakSnr * local)
        return true;
    Pulse q = p;
    if (fitShape<true>(data, in, q, split) && symmetric - split > kSplitGain * local * local)
        p = q;
    return true;
}

void subtract(
    std::array<double, kMaxPoints> &r, int n, const Pulse &p, double sign, int &lo, int &hi)
{
    lo = std::max(0, int(std::floor(p.lo(5))));
    hi = std::min(n - 1, int(std::ceil(p.hi(5))));
    if (hi < lo)
        return;
    std::array<double, kMaxPoints> row; // 0 .. hi - lo written
    shapeRow(p, lo, hi, row.data());
    for (int x = lo; x <= hi; ++x)
        r[size_t(x)] -= sign * p.a * row[size_t(x - lo)];
}

// The matched signal-to-noise of a fitted pulse: its energy over the points against the noise.
double pulseZ(const Pulse &p, const Series &in, double sigma)
{
    double e2 = 0, var = 0;
    const int lo = std::max(0, int(std::floor(p.lo(4))));
    const int hi = std::min(in.n - 1, int(std::ceil(p.hi(4))));
    if (hi < lo)
        return 0;
    std::array<double, kMaxPoints> row; // 0 .. hi - lo written
    shapeRow(p, lo, hi, row.data());
    for (int x = lo; x <= hi; ++x) {
        const double g = p.a * row[size_t(x - lo)];
        e2 += g * g;
        if (in.hetero)
            var += g * g * in.noise[size_t(x)] * in.noise[size_t(x)];
    }
    if (in.hetero)
        return var > 0 ? e2 / std::sqrt(var) : 0;
    return std::sqrt(e2) / sigma;
}

struct Found
{
    std::vector<Pulse> pulses; // sorted by centre
    double sigma = kNoiseFloor;
    double baseline = 0;
    bool measured = false; // the series had a quiet part to measure the baseline on
};

// Every pulse in the series that the matched filter sees above `zMin`, fitted, subtracted in
// turn, then refitted against the others.
Found decompose(const Series &in, double zMin)
{
    Found out;
    if (in.n < 8)
        return out;
    out.sigma = in.hetero ? in.sigma0 : noiseSigma(in);
    out.baseline = baselineLevel(in, out.sigma);
    // A trace with no quiet part (one slope over the whole window, a launch pulse that fills
    // it) has no baseline to measure reflections from.
    int quiet = 0;
    for (int i = 0; i < in.n; ++i)
        quiet += std::abs(in.y[size_t(i)] - out.baseline) <= 3 * noiseAt(in, out.sigma, i) ? 1 : 0;
    if (quiet < in.n / 5)
        return out;
    out.measured = true;
    std::array<double, kMaxPoints> r {};
    for (int i = 0; i < in.n; ++i)
        r[size_t(i)] = in.y[size_t(i)] - out.baseline;

    MatchedFilter filter(r, in.n, out.sigma, in.hetero ? &in.noise : nullptr);
    std::array<bool, kMaxPoints> blocked {};
    std::vector<Pulse> &pulses = out.pulses;
    for (int iter = 0; iter < 3 * kMaxComponents && int(pulses.size()) < kMaxComponents; ++iter) {
        const MatchedFilter::Best b = filter.best(blocked);
        if (std::abs(b.z) < zMin)
            break;
        Pulse p;
        p.a = b.amp;
        p.mu = b.at;
        p.sl = p.sr = b.s;
        Pulse fitted = p;
        int lo = 0, hi = 0;
        if (fitPulse(r, in, fitted, out.sigma)) {
            subtract(r, in.n, fitted, 1, lo, hi);
            fitted.z = pulseZ(fitted, in, out.sigma);
            pulses.push_back(fitted);
        } else {
            // The matched estimate itself: taking it off always lowers the filter there, so
            // the search moves on; a point that gives no fit twice is not looked at again.
            subtract(r, in.n, p, 1, lo, hi);
            p.z = std::abs(b.z);
            pulses.push_back(p);
            if (std::count_if(pulses.begin(), pulses.end(),
                    [&](const Pulse &q) { return std::abs(q.mu - b.at) < 0.5; })
                > 1)
                blocked[size_t(b.at)] = true;
        }
        filter.update(lo, hi);
    }

    // Each pulse again against the data less all the others: a pulse fitted first on the
    // flank of a larger one is better placed once that one is taken off.
    for (Pulse &p : pulses) {
        const bool crowded = std::any_of(pulses.begin(), pulses.end(), [&](const Pulse &q) {
            return &q != &p && q.mu > p.lo(5) - 4 * q.sr && q.mu < p.hi(5) + 4 * q.sl;
        });
        if (!crowded)
            continue;
        int lo = 0, hi = 0;
        subtract(r, in.n, p, -1, lo, hi); // r now holds this pulse again
        Pulse q = p;
        if (fitPulse(r, in, q, out.sigma)) {
            q.z = pulseZ(q, in, out.sigma);
            p = q;
        }
        subtract(r, in.n, p, 1, lo, hi);
    }
    std::sort(
        pulses.begin(), pulses.end(), [](const Pulse &a, const Pulse &b) { return a.mu < b.mu; });
    return out;
}

// Drops what cannot be a reflection of its own: lobes too weak once fitted, and the small
// lobes beside a much larger pulse, which are that pulse's own shape.
void dropArtefacts(std::vector<Pulse> &pulses, double zMin, double sigma, const Series &in)
{
    for (Pulse &p : pulses)
        if (p.z < zMin || std::abs(p.a) < kMinPeakSnr * noiseAt(in, sigma, p.mu))
            p.keep = false;
    for (Pulse &p : pulses) {
        for (const Pulse &big : pulses) {
            if (&big == &p || !big.keep || std::abs(big.a) <= std::abs(p.a))
                continue;
            if (p.mu > big.lo(kShadowWidths) - p.sr && p.mu < big.hi(kShadowWidths) + p.sl
                && std::abs(p.a) < kShadowShare * std::abs(big.a))
                p.keep = false;
        }
    }
}

// The launch pulse among the pulses, when the record starts early enough to show it: the
// largest pulse whose leading edge lies in the first samples, or a lobe cut by the window's
// start. Its tail (smaller lobes that follow it closely) goes with it.
std::optional<Pulse> takeLaunch(std::vector<Pulse> &pulses, std::int64_t delay)
{
    if (delay > kLaunchDelay || pulses.empty())
        return std::nullopt;
    double largest = 0;
    for (const Pulse &p : pulses)
        if (p.keep)
            largest = std::max(largest, std::abs(p.a));
    Pulse *launch = nullptr;
    for (Pulse &p : pulses)
        if (p.keep && p.lo(kTenthWidths) <= kLaunchLatest - double(delay)
            && std::abs(p.a) >= kLaunchShare * largest
            && (!launch || std::abs(p.a) > std::abs(launch->a)))
            launch = &p;
    if (!launch) {
        // A record that starts after the launch may still show the end of it: a first lobe
        // whose peak lies before the window.
        for (Pulse &p : pulses)
            if (p.keep) {
                if (p.mu < 0)
                    launch = &p;
                break;
            }
    }
    if (!launch)
        return std::nullopt;
    const Pulse l = *launch;
    for (Pulse &p : pulses) {
        if (!p.keep)
            continue;
        if (p.mu <= l.hi(kLaunchBody))
            p.keep = false;
        else if (p.mu <= l.hi(kLaunchTail) && std::abs(p.a) < kLaunchTailShare * std::abs(l.a))
            p.keep = false;
    }
    return l;
}

// The fractional point where `pulses` summed first reach a tenth of their peak before it, and
// that peak. A single Gaussian has it in closed form.
void edgeOf(const Pulse *first, const Pulse *last, double &edge, double &peak)
{
    if (last - first == 1) {
        edge = first->lo(kTenthWidths);
        peak = first->a;
        return;
    }
    double lo = first->mu, hi = first->mu;
    for (const Pulse *p = first; p != last; ++p) {
        lo = std::min(lo, p->lo(4));
        hi = std::max(hi, p->hi(4));
    }
    const auto sum = [&](double x) {
        double v = 0;
        for (const Pulse *p = first; p != last; ++p)
            v += gaussAt(*p, x);
        return v;
    };
    const int steps = 400;
    const double h = (hi - lo) / steps;
    double best = 0, at = lo;
    for (int k = 0; k <= steps; ++k) {
        const double v = sum(lo + k * h);
        if (std::abs(v) > std::abs(best)) {
            best = v;
            at = lo + k * h;
        }
    }
    peak = best;
    edge = at;
    // Walk back from the peak to the first tenth crossing, then refine between the two points.
    double x = at;
    while (x > lo && std::abs(sum(x)) >= 0.1 * std::abs(best) && sum(x) * best > 0)
        x -= h;
    double a = x, b = std::min(at, x + h);
    for (int k = 0; k < 40; ++k) {
        const double m = (a + b) / 2;
        if (sum(m) * best >= 0.1 * best * best)
            b = m;
        else
            a = m;
    }
    edge = (a + b) / 2;
}

double pointToSample(const Series &in, double point)
{
    if (in.n <= 0)
        return 0;
    if (!(point > 0))
        return in.sample[0];
    if (point >= in.n - 1)
        return in.sample[size_t(in.n - 1)];
    const int i = int(point);
    const double f = point - i;
    return in.sample[size_t(i)] + f * (in.sample[size_t(i) + 1] - in.sample[size_t(i)]);
}

double zFor(const Options &options)
{
    const double db = std::isfinite(options.thresholdDb)
        ? std::clamp(options.thresholdDb, kMinThresholdDb, kMaxThresholdDb)
        : kDefaultThresholdDb;
    return std::pow(10.0, db / 20);
}

// The area of an unclipped launch pulse, peak times width in samples: what a reflection's own
// area is compared with (both spread alike with distance, so the area keeps the share the
// line reflected). None for a launch the instrument clipped or the window cut.
std::optional<double> launchArea(const Series &in, const std::optional<Pulse> &launch)
{
    if (!launch || !(launch->lo(1) > 0) || launch->a == 0)
        return std::nullopt;
    const int lo = std::max(0, int(std::floor(launch->lo(3))));
    const int hi = std::min(in.n - 1, int(std::ceil(launch->hi(3))));
    for (int x = lo; x <= hi; ++x)
        if (in.clipped[size_t(x)])
            return std::nullopt;
    return pulseArea(*launch) * in.samplesPerPoint;
}

// The reflections of a series as fitted pulses, sorted by centre, artefacts dropped; with
// `findLaunch` (a plain trace) the launch pulse and its tail set apart too, and `area` gets the
// launch's. Empty when the series has no baseline to measure from.
std::vector<Pulse> reflections(const Series &in, std::int64_t delay, double zMin, bool findLaunch,
    double &sigma, std::optional<double> &area, double *baseline = nullptr)
{
    Found found = decompose(in, zMin);
    sigma = found.sigma;
    if (baseline)
        *baseline = found.baseline;
    std::vector<Pulse> &pulses = found.pulses;
    dropArtefacts(pulses, zMin, found.sigma, in);
    if (findLaunch) {
        const std::optional<Pulse> launch = takeLaunch(pulses, delay);
        // A launch pulse that fills the window leaves no baseline to measure anything from.
        if (launch && launch->hi(kLaunchBody) >= in.n - kLaunchQuiet)
            return {};
        area = launchArea(in, launch);
    }
    pulses.erase(
        std::remove_if(pulses.begin(), pulses.end(), [](const Pulse &p) { return !p.keep; }),
        pulses.end());
    return std::move(pulses);
}

// The events of fitted pulses: those closer than the pulse resolves reported once, merged.
// `area` is the launch's, if known.
QVector<Event> eventsOf(const std::vector<Pulse> &pulses, const Series &in, double sigma,
    const SlotView &slot, double metresPerStep, std::optional<double> area)
{
    QVector<Event> out;
    for (size_t i = 0; i < pulses.size();) {
        size_t j = i + 1;
        while (j < pulses.size()) {
            const Pulse &a = pulses[j - 1];
            const Pulse &b = pulses[j];
            const double share = (a.a > 0) == (b.a > 0) ? kResolveSame : kResolveOpposite;
            if (b.mu - a.mu >= share * (a.sr + b.sl))
                break;
            ++j;
        }
        double edge = 0, peak = 0;
        edgeOf(&pulses[i], &pulses[0] + j, edge, peak);
        if (peak != 0 && std::isfinite(edge)) {
            Event e;
            const double point = std::clamp(edge, 0.0, double(in.n - 1));
            e.sample = pointToSample(in, point);
            e.distance_m = sampleDistance(slot, e.sample, metresPerStep);
            e.kind = peak > 0 ? Kind::High : Kind::Low;
            e.amplitude = peak;
            e.snrDb = 20 * std::log10(std::abs(peak) / noiseAt(in, sigma, pulses[i].mu));
            e.merged = j - i > 1;
            if (area) {
                double own = 0;
                for (size_t k = i; k < j; ++k)
                    own += pulseArea(pulses[k]) * in.samplesPerPoint;
                e.reflection = own / *area;
            }
            out.append(e);
        }
        i = j;
    }
    // A wide pulse may begin before a narrow one whose peak comes first: in order of where
    // they begin.
    std::stable_sort(
        out.begin(), out.end(), [](const Event &a, const Event &b) { return a.sample < b.sample; });
    return out;
}

Series plainSeries(const SlotView &slot)
{
    Series s;
    if (!slot.samples)
        return s;
    s.n = kMaxPoints;
    s.integral = true;
    for (int i = 0; i < kMaxPoints; ++i) {
        s.y[size_t(i)] = slot.samples[i];
        s.clipped[size_t(i)] = clippedLevel(slot.samples[i]);
        s.sample[size_t(i)] = i;
    }
    return s;
}

} // namespace

double sampleDistance(const SlotView &slot, double sample, double metresPerStep)
{
    if (!std::isfinite(sample) || !std::isfinite(metresPerStep))
        return 0;
    // The cursor's x: scroll + (delay + sample) * coef base steps, held in an int as the chart
    // holds it.
    double x = double(slot.scroll) + (double(slot.delay) + sample) * double(slot.step());
    x = std::clamp(
        x, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    const double d = x * metresPerStep;
    return std::isfinite(d) ? d : 0;
}

QVector<Event> detect(const SlotView &slot, double metresPerStep, const Options &options)
{
    const Series s = plainSeries(slot);
    if (s.n == 0)
        return {};
    double sigma = 0;
    std::optional<double> area;
    const std::vector<Pulse> pulses = reflections(s, slot.delay, zFor(options), true, sigma, area);
    return eventsOf(pulses, s, sigma, slot, metresPerStep, area);
}

struct ReferenceAnalysis::Data
{
    SlotView view;
    Options options;
    // The reference's own structure, down to what barely stands out of its noise: where it has
    // none, its best estimate is its baseline, and its samples there add only noise to the
    // difference.
    Found found;
    // Its reflections at the threshold, the launch set apart: what a new event earlier on the
    // line lets less of through.
    std::vector<Pulse> reflections;
};

ReferenceAnalysis::ReferenceAnalysis(std::shared_ptr<const Data> data)
    : m_data(std::move(data))
{ }

ReferenceAnalysis analyseReference(const SlotView &reference, const Options &options)
{
    auto data = std::make_shared<ReferenceAnalysis::Data>();
    data->view = reference;
    data->options = options;
    if (reference.samples) {
        const Series ref = plainSeries(reference);
        data->found = decompose(ref, kMaskZ);
        std::vector<Pulse> &refReflections = data->reflections;
        refReflections = data->found.pulses;
        dropArtefacts(refReflections, zFor(options), data->found.sigma, ref);
        takeLaunch(refReflections, reference.delay);
        refReflections.erase(std::remove_if(refReflections.begin(), refReflections.end(),
                                 [](const Pulse &p) { return !p.keep; }),
            refReflections.end());
    }
    return ReferenceAnalysis(std::move(data));
}

QVector<Event> detectAgainst(
    const SlotView &slot, const SlotView &reference, double metresPerStep, const Options &options)
{
    if (!slot.samples || !reference.samples)
        return {};
    return detectAgainst(slot, analyseReference(reference, options), metresPerStep);
}

QVector<Event> detectAgainst(
    const SlotView &slot, const ReferenceAnalysis &analysis, double metresPerStep)
{
    const ReferenceAnalysis::Data *data = analysis.data();
    if (!data || !slot.samples || !data->view.samples)
        return {};
    const SlotView &reference = data->view;
    const double zMin = zFor(data->options);
    const Found &refFound = data->found;
    const std::vector<Pulse> &refReflections = data->reflections;

    Series s;
    std::array<double, kMaxPoints> refSample {}; // the reference's sample at each point
    std::array<double, kMaxPoints> rawChange {};
    std::array<bool, kMaxPoints> quiet {};
    const std::int64_t refStep = std::max<std::int64_t>(1, reference.step());
    // The difference trace pairs reference - slot at each shared x; the change is its negative.
    const QVector<trace::DrawnSample> drawn = trace::drawnSamples(slot, &reference);
    for (const trace::DrawnSample &d : drawn) {
        if (s.n >= kMaxPoints)
            break;
        // In doubles: a hostile shift or delay must not overflow; paired samples are exact.
        const double jd = std::floor((double(d.x) - double(reference.scroll)) / double(refStep))
            - double(reference.delay);
        const int j = int(std::clamp(jd, 0.0, double(kMaxPoints - 1)));
        const size_t i = size_t(s.n++);
        rawChange[i] = -double(d.y);
        s.sample[i] = d.sample;
        refSample[i] = j;
        s.clipped[i] = clippedLevel(slot.samples[d.sample]) || clippedLevel(reference.samples[j]);
        bool structured = !refFound.measured || s.clipped[i];
        for (const Pulse &p : refFound.pulses)
            structured = structured || (j >= p.lo(kMaskWidths) && j <= p.hi(kMaskWidths));
        quiet[i] = !structured;
    }
    // Nothing changed where the two are drawn together: the model of the reference below must
    // not turn its residual into changes (the same record twice, a copy in the archive).
    if (s.n == 0
        || std::all_of(rawChange.begin(), rawChange.begin() + s.n, [](double c) { return c == 0; }))
        return {};
    if (s.n > 1)
        s.samplesPerPoint
            = std::max(1.0, double(s.sample[size_t(s.n - 1)] - s.sample[0]) / (s.n - 1));
    // Where the reference is quiet the change is the slot against the reference's baseline
    // (and the little its reflections still reach there); elsewhere against its samples.
    for (int i = 0; i < s.n; ++i) {
        s.y[size_t(i)] = rawChange[size_t(i)];
        if (!quiet[size_t(i)])
            continue;
        const int j = int(refSample[size_t(i)]);
        double model = refFound.baseline;
        for (const Pulse &p : refFound.pulses)
            model += gaussAt(p, j);
        s.y[size_t(i)] += double(reference.samples[j]) - model;
    }
    // The difference's noise from the difference itself, apart where the reference is quiet
    // (the slot's noise alone) and where it is not (both traces' noise).
    const std::optional<double> quietSigma = noiseSigmaWhere(s, &quiet, kLeastNoisePairs);
    if (quietSigma) {
        std::array<bool, kMaxPoints> busy {};
        for (int i = 0; i < s.n; ++i)
            busy[size_t(i)] = !quiet[size_t(i)];
        const double both = std::sqrt(*quietSigma * *quietSigma + refFound.sigma * refFound.sigma);
        const double busySigma
            = std::max(*quietSigma, noiseSigmaWhere(s, &busy, kLeastNoisePairs).value_or(both));
        s.hetero = true;
        s.sigma0 = *quietSigma;
        for (int i = 0; i < s.n; ++i)
            s.noise[size_t(i)] = quiet[size_t(i)] ? *quietSigma : busySigma;
    } else {
        // Too little of the reference is quiet to tell: the plain difference.
        s.y = rawChange;
    }

    // The size of a change is compared with the slot's own launch pulse.
    const Series own = plainSeries(slot);
    std::optional<double> area;
    if (slot.delay <= kLaunchDelay) { // a record that starts later shows no launch pulse
        double sigma = 0;
        reflections(own, slot.delay, zMin, true, sigma, area);
    }
    const auto refAt = [&](double point) {
        if (s.n <= 1 || !(point > 0))
            return refSample[0];
        if (point >= s.n - 1)
            return refSample[size_t(s.n - 1)];
        const int i = int(point);
        return refSample[size_t(i)]
            + (point - i) * (refSample[size_t(i) + 1] - refSample[size_t(i)]);
    };

    // Every reflection past a new event comes back smaller by what that event reflects (the
    // transmission there and back, 1 - gamma^2), and the difference shows each as a change of
    // the reflection's own shape and the opposite sign. Event by event along the line: the
    // share the reference's later reflections lost, by least squares on their own shapes; where
    // it is what the event's size explains, those changes are taken off.
    double through = 1; // what the events so far let through, against the reference
    double after = -std::numeric_limits<double>::infinity();
    double sigma = 0, baseline = 0;
    std::optional<double> unused;
    std::vector<Pulse> pulses = reflections(s, slot.delay, zMin, false, sigma, unused, &baseline);
    // The reference's reflections at each point, worked out once for all the rounds.
    const size_t refCount = refReflections.size();
    std::vector<double> refShape;
    std::vector<char> isLater(refCount);
    for (int round = 0; round < kMaxTransmissionSteps; ++round) {
        const auto source = std::find_if(
            pulses.begin(), pulses.end(), [&](const Pulse &p) { return p.mu > after; });
        if (source == pulses.end())
            break;
        after = source->hi(kShadowWidths);
        // Later reflections: those the source's pulse can be told apart from.
        const Pulse src = *source;
        const double srcAt = refAt(src.mu);
        const auto later
            = [&](const Pulse &q) { return q.mu - srcAt >= kResolveSame * (src.sr + q.sl); };
        if (refShape.empty() && refCount > 0) {
            refShape.resize(refCount * size_t(s.n));
            for (int i = 0; i < s.n; ++i)
                for (size_t k = 0; k < refCount; ++k)
                    refShape[size_t(i) * refCount + k]
                        = gaussAt(refReflections[k], refSample[size_t(i)]);
        }
        for (size_t k = 0; k < refCount; ++k)
            isLater[k] = later(refReflections[k]);
        std::array<double, kMaxPoints> m {};
        double mm = 0, md = 0, var = 0;
        for (int i = 0; i < s.n; ++i) {
            if (s.clipped[size_t(i)])
                continue;
            double v = 0;
            for (size_t k = 0; k < refCount; ++k)
                if (isLater[k])
                    v += refShape[size_t(i) * refCount + k];
            v *= through;
            m[size_t(i)] = v;
            mm += v * v;
            md += v * (s.y[size_t(i)] - baseline - gaussAt(src, i));
            const double n = noiseAt(s, sigma, i);
            var += v * v * n * n;
        }
        if (!(mm > 0))
            continue;
        const double lost = -md / mm; // the share of the later reflections gone since
        const double spread = 3 * std::sqrt(var) / mm;
        bool explained = lost <= 1 + spread && lost >= -spread;
        if (area && *area != 0) {
            // The reflection coefficient at the event before and after: the reference's own
            // reflections there, and those plus the change.
            double before = 0;
            for (const Pulse &q : refReflections)
                if (!later(q) && refAt(src.mu) - q.mu < kResolveSame * (q.sr + src.sl))
                    before += pulseArea(q);
            before /= *area;
            const double now = before + pulseArea(src) * s.samplesPerPoint / *area;
            const double g0 = std::min(before * before, 0.99), g1 = std::min(now * now, 0.99);
            const double expected = 1 - (1 - g1) / (1 - g0);
            // The line's loss on the way to the event makes its coefficient look smaller than it
            // is, never larger.
            explained = explained && std::abs(lost) <= kLossAllowance * std::abs(expected) + spread
                && (lost > 0) == (expected > 0);
        }
        if (!explained)
            continue;
        for (int i = 0; i < s.n; ++i)
            s.y[size_t(i)] += lost * m[size_t(i)];
        through *= 1 - lost;
        // Only a change found where a later reflection stands can have been its shadow.
        const bool shadowSeen = std::any_of(pulses.begin(), pulses.end(), [&](const Pulse &p) {
            return p.mu > src.mu
                && std::any_of(refReflections.begin(), refReflections.end(), [&](const Pulse &q) {
                       return later(q)
                           && std::abs(refAt(p.mu) - q.mu) < kResolveSame * (p.width() + q.width());
                   });
        });
        if (shadowSeen)
            pulses = reflections(s, slot.delay, zMin, false, sigma, unused, &baseline);
    }
    return eventsOf(pulses, s, sigma, slot, metresPerStep, area);
}

QStringList tableColumns()
{
    return {QStringLiteral("sample"), QStringLiteral("distance_m"), QStringLiteral("kind"),
        QStringLiteral("amplitude"), QStringLiteral("reflection"), QStringLiteral("snr_db"),
        QStringLiteral("merged")};
}

QStringList tableFields(const Event &e)
{
    return {QString::number(e.sample, 'f', 3), QString::number(e.distance_m, 'f', 3),
        kindKey(e.kind), QString::number(e.amplitude, 'f', 2),
        e.reflection ? QString::number(*e.reflection, 'f', 4) : QString(),
        QString::number(e.snrDb, 'f', 1), e.merged ? QStringLiteral("1") : QStringLiteral("0")};
}

SlotView recordSlot(const Protocol_Ostrel::TDR_FILE_t &record)
{
    const Protocol_Ostrel::CH_PARAMS_t &params = record.ch.params;
    SlotView v;
    v.coef = tdr::stepCoefficient(params.sample_minstep);
    v.delay = params.delay;
    v.scroll = tdr::scrollFromShift(params.shiftX, v.coef);
    v.offset = params.shiftY;
    v.samples = record.samples;
    return v;
}

double metresPerStepAt(double ku)
{
    if (!std::isfinite(ku))
        ku = units::kDefaultKU;
    const float held = float(std::clamp(ku, 1.0, 10.0));
    return distancescale::kDistCoef0 / double(held);
}

QString kindKey(Kind kind)
{
    return kind == Kind::High ? QStringLiteral("high") : QStringLiteral("low");
}

} // namespace events
