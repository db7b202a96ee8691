#include "tracebuilder.h"

#include "miscfunc.h"
#include "tdrfile.h"

#include <algorithm>

namespace trace {

namespace {

constexpr int kSamples = tdr::kDrawnSamples;

// Every division and segment width below relies on at least one base step per sample:
// SlotView::step().

// scroll + (delay + i) * coef, exact for every value a record can give (delay < 2^32,
// coef <= 2^20, scroll within int), saturated beyond.
std::int64_t position(const SlotView &slot, std::int64_t i)
{
    return addSat(slot.scroll, mulSat(addSat(slot.delay, i), slot.step()));
}

int level(const SlotView &slot, int i)
{
    const int sample = slot.samples ? slot.samples[i] : 0;
    return clampToInt(std::int64_t(slot.offset) + sample);
}

} // namespace

int sampleX(const SlotView &slot, int i)
{
    return clampToInt(position(slot, i));
}

void buildPlain(
    const SlotView &slot, bool smooth, QVector<QPointF> &points, QVector<QPointF> &points_sp)
{
    const std::int64_t c = slot.step();
    if (smooth) {
        points_sp.resize(kSamples);
        for (int i = 0; i < kSamples; ++i)
            points_sp[i] = QPointF(sampleX(slot, i), level(slot, i));
        return;
    }
    points.resize(2 * kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const std::int64_t x = position(slot, i);
        const int y = level(slot, i);
        points[2 * i] = QPointF(clampToInt(x), y);
        points[2 * i + 1] = QPointF(clampToInt(addSat(x, c)), y);
    }
    // The last sample's segment has no right end: the staircase stops at its riser.
    points.resize(2 * kSamples - 1);
}

void buildDifference(const SlotView &slot, const SlotView &master, bool smooth,
    QVector<QPointF> &points, QVector<QPointF> &points_sp)
{
    const std::int64_t c = slot.step();
    const std::int64_t cm = master.step();
    const std::int64_t width = std::max(c, cm);
    if (smooth)
        points_sp.resize(kSamples);
    else
        points.resize(2 * kSamples);

    int n = 0;
    std::int64_t xm = position(master, 0);
    for (int j = 0; j < kSamples; ++j, xm = addSat(xm, cm)) {
        // The slot sample that would sit at the master sample's x, if there is one.
        const std::int64_t k = subSat(subSat(xm, slot.scroll) / c, slot.delay);
        if (k < 0 || k >= kSamples || position(slot, k) != xm)
            continue;
        const int value = clampToInt(std::int64_t(level(master, j)) - level(slot, int(k)));
        const int x = clampToInt(xm);
        if (smooth) {
            points_sp[n] = QPointF(x, value);
        } else {
            points[2 * n] = QPointF(x, value);
            points[2 * n + 1] = QPointF(clampToInt(addSat(xm, width)), value);
        }
        ++n;
    }
    if (smooth)
        points_sp.resize(n);
    else
        points.resize(n > 0 ? 2 * n - 1 : 0);
}

} // namespace trace
