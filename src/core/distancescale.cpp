#include "distancescale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace distancescale {

// The KU is a float, so metres carry noise of a few parts in 10^8: 250 m at the start-up KU
// is 250.0000011 m. Comparisons against multiples of the step allow for that much, so a line
// at the window's end is not taken for one inside it.
constexpr double kSlack = 1e-7;
// How far from a whole number of base steps a typed distance may be and still be that number:
// a millionth of a step, and a part in 10^7 of the count where that is more. The float KU is
// off by up to a part in 1.7 * 10^7, so 1000 m at the start-up KU is 8000 steps less 3.7e-5.
constexpr double kTypedStepTolerance = 1e-6;
constexpr double kTypedRelativeTolerance = 1e-7;

namespace {

QString valueText(double value, bool wholeStep)
{
    return velocity::numberText(value, 'f', wholeStep ? 0 : 1);
}

// The edge markers drop their text when it would be too wide for the space they have.
QString markerText(double value, bool wholeStep)
{
    if (std::log10(value) > (wholeStep ? 3 : 2) + kSlack)
        return QString();
    return valueText(value, wholeStep);
}

} // namespace

double tickStep(double span)
{
    if (!(span > 0) || !std::isfinite(span))
        return -1;
    const double p = std::pow(10.0, std::floor(std::log10(span) + kSlack) - 1);
    double tick = -1;
    // The largest qualifying candidate wins: a span of exactly 20p takes 2.5p, not 1.25p.
    for (const double factor : {1.25, 2.5, 5.0}) {
        const double c = factor * p;
        if (7 * c <= span * (1 + kSlack) && span <= 20 * c * (1 + kSlack))
            tick = c;
    }
    return tick;
}

Layout compute(int lo, int hi, double distCoef, float trueWidth, float plotLeft, int fontPixelSize)
{
    Layout layout;
    const double dLo = lo * distCoef;
    const double dHi = hi * distCoef;
    const double span = dHi - dLo;
    const double width = trueWidth;
    if (!(span > 0) || !std::isfinite(span) || !(width > 0) || !std::isfinite(width)
        || !std::isfinite(plotLeft))
        return layout;

    const double mpp = span / width; // metres per pixel
    const double t = tickStep(span);
    if (!(t > 0) || !(mpp > 0) || !std::isfinite(mpp))
        return layout;
    const double tPx = t / mpp;
    const int w2 = fontPixelSize / 2; // half a label, roughly
    // Largest multiple of the step at or below the left edge, and how far left of it it lies.
    const double f = t * std::floor(dLo / t + kSlack);
    const double fPx = (dLo - f) / mpp;
    if (!std::isfinite(tPx) || !std::isfinite(f) || !std::isfinite(fPx))
        return layout;
    const bool whole = std::floor(t) == t;
    layout.tick = t;

    // 0.3 and 0.75 of a step keep the edge labels off the nearest grid label.
    if (dLo - f < 0.3 * t) {
        layout.start.visible = true;
        layout.start.lineX = 0;
        layout.start.labelX = plotLeft - w2;
        layout.start.centreX = plotLeft;
        layout.start.value = dLo;
        layout.start.text = markerText(dLo, whole);
    }

    // Multiples of the step strictly inside the window; the count is bounded by the items
    // there are, whatever a hostile range asks for.
    const double inside = (dHi - f) / t - 1 - kSlack;
    double value = f;
    int n = 0;
    for (; n < kGridLines && n < inside; ++n) {
        value += t;
        Mark &line = layout.lines[n];
        line.visible = true;
        line.lineX = (n + 1) * tPx - fPx;
        line.labelX = plotLeft + (n + 1) * tPx - fPx - w2;
        line.centreX = plotLeft + line.lineX;
        line.value = value;
        line.text = valueText(value, whole);
    }
    layout.lineCount = n;

    if (dHi - (f + n * t) > 0.75 * t) {
        layout.end.visible = true;
        layout.end.lineX = trueWidth;
        layout.end.labelX = trueWidth + plotLeft - w2;
        layout.end.centreX = double(trueWidth) + plotLeft;
        layout.end.value = dHi;
        layout.end.text = markerText(dHi, whole);
    }
    return layout;
}

namespace {

// The tick step, then those of its multiples that are round numbers (1, 2, 2.5 or 5 times a
// power of ten), smallest first: the steps labels may be thinned to.
std::vector<double> roundMultiples(double tick)
{
    std::vector<double> out {tick};
    const double p = std::pow(10.0, std::floor(std::log10(tick) + kSlack));
    for (int decade = 0; decade < 4; ++decade)
        for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
            const double step = m * p * std::pow(10.0, decade);
            const double k = step / tick;
            if (k > 1 + kSlack && std::fabs(k - std::round(k)) < 1e-6
                && step > out.back() * (1 + kSlack))
                out.push_back(step);
        }
    return out;
}

struct Box
{
    double left = 0;
    double right = 0;
};

} // namespace

void fitLabels(
    Layout &layout, const TextWidth &width, double viewLeft, double viewRight, double gap)
{
    const int n = layout.lineCount;
    const double t = layout.tick;
    if (!(t > 0) || !width)
        return;
    auto atMultiple = [t](double value, double step) {
        return std::fabs(std::remainder(value, step)) < t * 1e-3;
    };
    auto text
        = [](double value, double step) { return valueText(value, std::floor(step) == step); };

    // The smallest round multiple of the step whose labels, the widest of them included, stand
    // `gap` apart. Lines are one step apart, so k steps are k times that many pixels.
    layout.labelStep = t;
    const double tPx = n > 1 ? layout.lines[1].lineX - layout.lines[0].lineX : 0;
    if (n > 1 && tPx > 0) {
        for (const double step : roundMultiples(t)) {
            double widest = 0;
            for (int i = 0; i < n; ++i)
                if (atMultiple(layout.lines[i].value, step))
                    widest = std::max(widest, width(text(layout.lines[i].value, step)));
            layout.labelStep = step;
            if (std::round(step / t) * tPx >= widest + gap)
                break;
        }
    }
    const double step = layout.labelStep;

    // Centred on its line, within the view.
    auto box = [&](Mark &mark) {
        const double w = width(mark.text);
        const double x = std::max(viewLeft, std::min(mark.centreX - w / 2, viewRight - w));
        mark.labelX = x;
        return Box {x, x + w};
    };
    std::vector<Box> shown; // the grid labels kept, left to right
    for (int i = 0; i < n; ++i) {
        Mark &line = layout.lines[i];
        if (!atMultiple(line.value, step)) {
            line.text.clear();
            continue;
        }
        line.text = text(line.value, step);
        const Box b = box(line);
        // Pushed in at a view edge, a label can still meet its neighbour.
        if (!shown.empty() && b.left < shown.back().right + gap) {
            line.text.clear();
            continue;
        }
        shown.push_back(b);
    }
    // The edge markers give way to the grid labels.
    auto fitMarker = [&](Mark &marker) {
        if (!marker.visible || marker.text.isEmpty())
            return;
        const Box b = box(marker);
        for (const Box &other : shown)
            if (b.left < other.right + gap && other.left < b.right + gap) {
                marker.text.clear();
                return;
            }
        shown.push_back(b);
    };
    fitMarker(layout.start);
    fitMarker(layout.end);
    // A window narrower than both markers.
    if (layout.start.visible && layout.end.visible && !layout.start.text.isEmpty()
        && !layout.end.text.isEmpty()) {
        const double startRight = layout.start.labelX + width(layout.start.text);
        if (layout.end.labelX < startRight + gap)
            layout.end.text.clear();
    }
}

QString countToDistance(
    int count, double distCoef, const QString &suffix, velocity::DistanceUnit unit)
{
    return velocity::distanceText(count * distCoef, unit, suffix);
}

std::optional<int> distanceToCount(double value, double perStep)
{
    const double q = value / perStep;
    if (!std::isfinite(q))
        return std::nullopt;
    const double nearest = std::round(q);
    const double tolerance = std::max(kTypedStepTolerance, kTypedRelativeTolerance * std::fabs(q));
    double whole = std::fabs(q - nearest) <= tolerance ? nearest : std::trunc(q);
    // A value typed as the dialog shows a step (two decimals) names that step, though the
    // shown text is rounded: 4.10 ft is step 10 at 0.41010 ft a step (4.1010 ft), not step 9.
    const auto shown = [](double v) { return QString::number(v, 'f', 2); };
    const double next = whole + (q < 0 ? -1.0 : 1.0);
    if (shown(whole * perStep) != shown(value) && shown(next * perStep) == shown(value))
        whole = next;
    if (!(whole >= double(std::numeric_limits<int>::min()))
        || !(whole <= double(std::numeric_limits<int>::max())))
        return std::nullopt;
    return int(whole);
}

std::optional<int> acceptedCount(double accepted, double offered, double perStep)
{
    if (accepted == offered)
        return std::nullopt;
    return distanceToCount(accepted, perStep);
}

double boundTowardZero(double bound, int decimals)
{
    if (!std::isfinite(bound))
        return bound;
    // Rounded as the dialog's spin box rounds (through its decimal text), then stepped back
    // once where that went outward.
    const auto round
        = [decimals](double v) { return QString::number(v, 'f', decimals).toDouble(); };
    double r = round(bound);
    if (std::fabs(r) > std::fabs(bound))
        r = round(r - std::copysign(std::pow(10.0, -decimals), bound));
    return r == 0 ? 0.0 : r;
}

QString boundText(double bound, int decimals)
{
    QString text = velocity::numberText(bound, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString countToLevel(std::optional<int> level)
{
    if (!level)
        return QString();
    return QString("%1").arg(*level);
}

} // namespace distancescale
