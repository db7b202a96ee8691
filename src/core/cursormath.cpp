#include "cursormath.h"

#include "miscfunc.h"
#include "tdrfile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace cursormath {

namespace {

bool drawnIndex(std::int64_t i)
{
    return i >= 0 && i < tdr::kDrawnSamples;
}

// Index of the sample drawn at x: (x - scroll) / coef - delay, truncating toward zero.
std::int64_t sampleIndex(std::int64_t x, const SlotView &slot)
{
    return subSat(subSat(x, slot.scroll) / slot.step(), slot.delay);
}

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

Placement place(int xRaw, int xLength, const SlotView &current, bool currentLoaded, bool diff,
    const SlotView *master)
{
    Placement p;
    const int top = xLength < 0 ? 0 : xLength;
    const int raw = xRaw < 0 ? 0 : (xRaw > top ? top : xRaw);
    p.dialValue = raw;

    const std::int64_t k = current.step();
    std::int64_t x = k * (raw / k);
    p.y = kNoLevel;

    if (currentLoaded && current.samples) {
        if (!diff) {
            const std::int64_t i = sampleIndex(x, current);
            if (drawnIndex(i))
                p.y = clampToInt(std::int64_t(current.offset) + current.samples[i]);
        } else if (master && master->samples) {
            const std::int64_t km = master->step();
            // The master's delay can take the position left of the chart.
            x = std::min(x, subSat(km * (raw / km), master->delay));
            x = clampToInt(x);
            const std::int64_t im = subSat(x, master->scroll) / km;
            const std::int64_t i = sampleIndex(x, current);
            if (drawnIndex(im) && drawnIndex(i))
                p.y = clampToInt((std::int64_t(master->offset) + master->samples[im])
                    - (std::int64_t(current.offset) + current.samples[i]));
        }
    }
    p.x = clampToInt(x);
    return p;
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

} // namespace cursormath
