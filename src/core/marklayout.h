// Where a slot's cable marks stand on the chart: each used mark at the x of its sample, placed
// exactly like that sample of the trace (step, delay and X shift), and only inside the window.
#pragma once

#include "protocol_ostrel.h"
#include "slotview.h"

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

} // namespace marklayout
