// Where a slot's cable marks stand on the chart: each used mark at the x of its sample, placed
// exactly like that sample of the trace (step, delay and X shift), and only inside the window.
#pragma once

#include "protocol_ostrel.h"
#include "slotview.h"

#include <QRectF>
#include <QVector>

#include <cstdint>

namespace marklayout {

// The visible x window in base steps and the plot area it is drawn into, in scene pixels.
struct Window
{
    double min = 0;
    double max = 0;
    double left = 0;
    double width = 0;
};

struct Placement
{
    int mark = 0; // 0 .. 31
    std::int64_t x = 0; // base steps
    double sceneX = 0; // within [left, left + width]
};

// Base-step x of the sample at `distance` samples: scroll + (delay + distance) * coef,
// saturated at the 64-bit ends.
std::int64_t markX(const SlotView &slot, std::uint32_t distance);

// The used marks (a distance or a note) that lie inside the window, in mark order. An empty
// or reversed window, or one that is not finite, places none.
QVector<Placement> place(const SlotView &slot, const Protocol_Ostrel::CABLE_MARK_t *marks,
    int count, const Window &window);

// The notes beside the lines: each wants `width` pixels beside its line at scene x `anchorX`.
struct LabelRequest
{
    double anchorX = 0;
    double width = 0;
};

// Where notes may stand: rows of `rowHeight` from `top` down, between `left` and `right`, at
// least `gap` from their line and from each other, never on `avoid` (the cursor-step text).
struct LabelArea
{
    double left = 0;
    double right = 0;
    double top = 0;
    double rowHeight = 0;
    int rows = 1;
    double gap = 3;
    double minWidth = 0; // narrower room than this shows no note at all
    QRectF avoid;
};

struct LabelSpot
{
    bool shown = false;
    QRectF box; // the note's room; narrower than asked when the note must be elided
    int row = 0;
};

// One spot per request, in the requests' order. From left to right, a note takes the first
// row where it fits whole: right of its line, or left of it where it would run past the right
// edge. Where no row has the room, it takes the widest room right of its line in any row, to
// be elided to it, or stays hidden when that is under minWidth. No two shown spots overlap.
QVector<LabelSpot> stackLabels(const QVector<LabelRequest> &labels, const LabelArea &area);

} // namespace marklayout
