#include "cursormath.h"

#include "miscfunc.h"
#include "tdrfile.h"
#include "tracebuilder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace cursormath {

namespace {

// Narrowing a double past the float range is undefined; the window code works in float.
float toFloat(double v)
{
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

} // namespace

int cursorStep(const StepInputs &in)
{
    if (!in.currentLoaded)
        return in.masterSet ? int(units::atLeastOneStep(in.masterCoef)) : 1;
    const std::int64_t c = units::atLeastOneStep(in.currentCoef);
    if (!in.difference)
        return int(c);
    const std::int64_t cm = units::atLeastOneStep(in.masterCoef);
    // Both at most 2^20 (the step coefficient's cap), so the product cannot overflow.
    return clampToInt(c / std::gcd(c, cm) * cm);
}

Placement place(int xRaw, int xLength, int step, const SlotView &current, bool currentLoaded,
    const SlotView *diffMaster)
{
    Placement p;
    const int top = xLength < 0 ? 0 : xLength;
    const int raw = xRaw < 0 ? 0 : (xRaw > top ? top : xRaw);
    p.dialValue = raw;

    const int k = units::atLeastOneStep(step);
    p.x = k * (raw / k);
    if (currentLoaded && current.samples) {
        if (!diffMaster)
            p.y = trace::levelAt(current, p.x);
        else if (diffMaster->samples)
            p.y = trace::differenceAt(current, *diffMaster, p.x);
    }
    return p;
}

int wheelTarget(int dialValue, int step, int t)
{
    // A hostile record can carry any spacing: add in 64 bits, come back clamped.
    return clampToInt(addSat(dialValue, mulSat(step, t)));
}

int paramWheelTarget(int value, bool xShift, int coef, int t, int lo, int hi)
{
    const std::int64_t step = xShift ? mulSat(coef, t) : t;
    std::int64_t v = addSat(value, step);
    if (v > hi)
        v = hi;
    else if (v < lo)
        v = lo;
    return clampToInt(v);
}

std::optional<Extent> drawnExtent(
    const SlotView &current, bool currentLoaded, const SlotView *diffMaster)
{
    if (!currentLoaded || !current.samples || (diffMaster && !diffMaster->samples))
        return std::nullopt;
    const QVector<trace::DrawnSample> drawn = trace::drawnSamples(current, diffMaster);
    if (drawn.isEmpty())
        return std::nullopt;
    Extent e {drawn.first().x, drawn.first().x};
    for (const trace::DrawnSample &s : drawn) {
        e.first = std::min(e.first, s.x);
        e.last = std::max(e.last, s.x);
    }
    return e;
}

int keyTarget(int pos, int step, int steps, std::optional<Extent> data, int xLength)
{
    const std::int64_t top = std::max(0, xLength);
    std::int64_t target = addSat(pos, mulSat(units::atLeastOneStep(step), steps));
    if (steps > 0) {
        const std::int64_t end = data ? std::min<std::int64_t>(data->last, top) : top;
        target = std::min(target, std::max<std::int64_t>(pos, end));
    } else if (steps < 0) {
        const std::int64_t start = data ? std::max(data->first, 0) : 0;
        target = std::max(target, std::min<std::int64_t>(pos, start));
    }
    return clampToInt(std::clamp<std::int64_t>(target, 0, top));
}

Window windowFollowing(double axisMin, double axisMax, int cursorPos, int xLength)
{
    Window w;
    w.min = truncToInt(axisMin);
    w.max = truncToInt(axisMax);
    const std::int64_t width = std::int64_t(w.max) - w.min;
    if (width <= 0 || width > xLength)
        return w;
    std::int64_t min = w.min;
    if (cursorPos < w.min)
        min = cursorPos;
    else if (cursorPos > w.max)
        min = std::int64_t(cursorPos) - width;
    min = std::clamp<std::int64_t>(min, 0, std::int64_t(xLength) - width);
    w.min = int(min);
    w.max = int(min + width);
    return w;
}

Window windowAround(double axisMin, double axisMax, int cursorPos, int xLength)
{
    const float halfRange = toFloat((axisMax - axisMin) / 2.0);
    const float pos = float(cursorPos);
    const float length = float(xLength);
    Window w;
    if (pos > length - halfRange) {
        w.min = truncToInt(length - 2 * halfRange);
        w.max = xLength;
    } else if (pos > halfRange) {
        w.min = truncToInt(pos - halfRange);
        w.max = truncToInt(pos + halfRange);
    } else {
        w.min = 0;
        w.max = truncToInt(2 * halfRange);
    }
    return w;
}

bool isInside(int cursorPos, double axisMin, double axisMax)
{
    return axisMin <= cursorPos && cursorPos <= axisMax;
}

int cursorGap(int a, int b)
{
    const std::int64_t gap = std::llabs(std::int64_t(a) - std::int64_t(b));
    return int(std::min<std::int64_t>(gap, std::numeric_limits<int>::max()));
}

} // namespace cursormath
