#include "marklayout.h"

#include "miscfunc.h"
#include "recordinfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace marklayout {

std::int64_t markX(const SlotView &slot, std::uint32_t distance)
{
    const std::int64_t c = slot.step();
    return addSat(slot.scroll, mulSat(addSat(slot.delay, std::int64_t(distance)), c));
}

QVector<Placement> place(
    const SlotView &slot, const Protocol_Ostrel::CABLE_MARK_t *marks, int count, const Window &w)
{
    QVector<Placement> out;
    const bool usable = marks && count > 0 && std::isfinite(w.min) && std::isfinite(w.max)
        && std::isfinite(w.left) && std::isfinite(w.width) && w.max > w.min && w.width > 0;
    if (!usable)
        return out;
    const double right = w.left + w.width;
    for (int k = 0; k < count; ++k) {
        const Protocol_Ostrel::CABLE_MARK_t &m = marks[k];
        if (!recordinfo::isUsed(m))
            continue;
        std::uint32_t distance;
        std::memcpy(&distance, &m.distance_smpl, sizeof distance);
        const std::int64_t x = markX(slot, distance);
        if (double(x) < w.min || double(x) > w.max)
            continue;
        const double sx = w.left + (double(x) - w.min) / (w.max - w.min) * w.width;
        // Rounding must not put a mark on the window's edge a hair outside the plot.
        out.append({k, x, std::min(std::max(sx, w.left), right)});
    }
    return out;
}

} // namespace marklayout
