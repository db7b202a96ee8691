#include "tracebuilder.h"

#include "miscfunc.h"
#include "slotrules.h"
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

// Floor division: a position left of the trace must not round up into sample 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

bool drawn(std::int64_t i)
{
    return i >= 0 && i < kSamples;
}

// The sample drawn exactly at x, if the slot has one there.
std::optional<int> sampleAt(const SlotView &slot, std::int64_t x)
{
    const std::int64_t i = subSat(subSat(x, slot.scroll) / std::int64_t(slot.step()), slot.delay);
    if (!drawn(i) || position(slot, i) != x)
        return std::nullopt;
    return int(i);
}

// Calls fn(k, xm, value) for every master sample whose x a slot sample k shares, in master
// order; value is master - slot there, exactly as differenceAt gives it. The one home of the
// difference alignment: the drawn trace, the cursor and the exported rows all follow it.
template<typename Fn> void forEachMatch(const SlotView &slot, const SlotView &master, Fn fn)
{
    const std::int64_t cm = std::int64_t(master.step());
    std::int64_t xm = position(master, 0);
    for (int j = 0; j < kSamples; ++j, xm = addSat(xm, cm)) {
        const std::optional<int> k = sampleAt(slot, xm);
        if (!k)
            continue;
        const std::optional<int> value = differenceAt(slot, master, xm);
        if (!value)
            continue;
        fn(*k, xm, *value);
    }
}

} // namespace

std::optional<int> levelAt(const SlotView &slot, std::int64_t x)
{
    const std::int64_t i
        = subSat(floorDiv(subSat(x, slot.scroll), std::int64_t(slot.step())), slot.delay);
    if (!drawn(i))
        return std::nullopt;
    return level(slot, int(i));
}

std::optional<int> differenceAt(const SlotView &slot, const SlotView &master, std::int64_t x)
{
    const std::optional<int> j = sampleAt(master, x);
    const std::optional<int> k = sampleAt(slot, x);
    if (!j || !k)
        return std::nullopt;
    return clampToInt(std::int64_t(level(master, *j)) - level(slot, *k));
}

int sampleX(const SlotView &slot, int i)
{
    return clampToInt(position(slot, i));
}

int sampleLevel(const SlotView &slot, int i)
{
    return i >= 0 && i < kSamples ? level(slot, i) : 0;
}

bool drawsDifference(bool differenceMode, int id, int masterId)
{
    return differenceMode && id != masterId && slotrules::isSlot(masterId);
}

QVector<DrawnSample> drawnSamples(const SlotView &slot, const SlotView *master)
{
    QVector<DrawnSample> out;
    out.reserve(kSamples);
    if (!master) {
        for (int i = 0; i < kSamples; ++i) {
            const int y = level(slot, i);
            out.append(DrawnSample {i, sampleX(slot, i), y, y});
        }
        return out;
    }
    forEachMatch(slot, *master, [&](int k, std::int64_t xm, int value) {
        out.append(DrawnSample {k, clampToInt(xm), value, level(slot, k)});
    });
    return out;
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
    forEachMatch(slot, master, [&](int, std::int64_t xm, int value) {
        const int x = clampToInt(xm);
        if (smooth) {
            points_sp[n] = QPointF(x, value);
        } else {
            points[2 * n] = QPointF(x, value);
            points[2 * n + 1] = QPointF(clampToInt(addSat(xm, width)), value);
        }
        ++n;
    });
    if (smooth)
        points_sp.resize(n);
    else
        points.resize(n > 0 ? 2 * n - 1 : 0);
}

} // namespace trace
