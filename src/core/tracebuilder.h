// Point lists of one slot's series: the staircase, the spline points and the difference
// against the master. x is in base steps (1.25 ns), y in level units.
#pragma once

#include <QPointF>
#include <QVector>

#include "slotview.h"

#include <cstdint>
#include <optional>

namespace trace {

// x of sample i: scroll + (delay + i) * coef, clamped to the int range.
int sampleX(const SlotView &slot, int i);
// Level of sample i as drawn: the sample plus the slot's vertical offset.
int sampleLevel(const SlotView &slot, int i);

// Whether slot `id` is drawn as its difference against the master: in difference mode, for
// every slot but the master, once a master exists. Before a master exists (several files
// arriving at once in difference mode) a slot is drawn as itself.
bool drawsDifference(bool differenceMode, int id, int masterId);

// One sample as the chart draws it: `x` and `y` are the point of the series (y is the
// difference master - slot on a difference trace), `level` the slot's own level there.
struct DrawnSample
{
    int sample = 0; // index in the slot's samples
    int x = 0; // base steps
    int y = 0; // level units
    int level = 0; // level units
};

// The samples of one slot's series, in drawing order: all 250 of a plain trace (master null),
// or those that meet a master sample on a difference trace.
QVector<DrawnSample> drawnSamples(const SlotView &slot, const SlotView *master);

// Plain trace. Smooth: fills `points_sp` with 250 points (one per sample) and leaves `points`
// alone. Otherwise fills `points` with the 499-point staircase (the last right end is dropped)
// and leaves `points_sp` alone. The buffers are resized, never reallocated when big enough.
void buildPlain(
    const SlotView &slot, bool smooth, QVector<QPointF> &points, QVector<QPointF> &points_sp);

// The plain trace's level at x: the sample whose staircase step [x_i, x_i + coef) holds x.
std::optional<int> levelAt(const SlotView &slot, std::int64_t x);

// Master level minus slot level at x, when both have a drawn sample exactly at x: the pairing
// of the difference trace, so that what a cursor reads there is what is drawn there.
std::optional<int> differenceAt(const SlotView &slot, const SlotView &master, std::int64_t x);

// Difference trace master - slot at every master sample where the slot has a sample at the
// same x. Smooth: n points into `points_sp`; otherwise 2n - 1 staircase points into `points`
// (0 when n is 0), each segment max(c_m, c) wide.
void buildDifference(const SlotView &slot, const SlotView &master, bool smooth,
    QVector<QPointF> &points, QVector<QPointF> &points_sp);

} // namespace trace
