#include "marklayout.h"

#include "miscfunc.h"
#include "recordinfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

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

QVector<LabelSpot> stackLabels(const QVector<LabelRequest> &labels, const LabelArea &area)
{
    QVector<LabelSpot> spots(labels.size());
    const bool usable = std::isfinite(area.left) && std::isfinite(area.right)
        && std::isfinite(area.top) && area.rowHeight > 0 && std::isfinite(area.rowHeight)
        && area.right > area.left && area.rows > 0;
    if (!usable)
        return spots;
    const int rows = std::min(area.rows, 1000);
    const double gap = std::isfinite(area.gap) ? std::max(0.0, area.gap) : 0.0;
    // Left to right, so that a note's neighbours on its left are placed before it.
    QVector<int> order(labels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return labels[a].anchorX < labels[b].anchorX; });

    // What stands in each row, as horizontal spans; the cursor-step text where it crosses it.
    QVector<QVector<QPair<double, double>>> taken(rows);
    for (int r = 0; r < rows; ++r) {
        const QRectF row(
            area.left, area.top + r * area.rowHeight, area.right - area.left, area.rowHeight);
        if (!area.avoid.isEmpty() && area.avoid.intersects(row))
            taken[r].append({area.avoid.left(), area.avoid.right()});
    }
    auto isFree = [&](int r, double x0, double x1) {
        for (const auto &span : taken[r])
            if (x0 < span.second + gap && span.first < x1 + gap)
                return false;
        return true;
    };
    auto put = [&](int index, int r, double x, double width) {
        LabelSpot &spot = spots[index];
        spot.shown = true;
        spot.row = r;
        spot.box = QRectF(x, area.top + r * area.rowHeight, width, area.rowHeight);
        taken[r].append({x, x + width});
    };

    for (const int index : order) {
        const LabelRequest &l = labels[index];
        if (!std::isfinite(l.anchorX) || !std::isfinite(l.width) || !(l.width > 0))
            continue;
        // Right of the line; left of it where only that side has the room; where neither
        // has, on the roomier side, cut to it.
        const double rightRoom = area.right - (l.anchorX + gap);
        const double leftRoom = l.anchorX - gap - area.left;
        double x = l.anchorX + gap;
        double width = l.width;
        if (l.width > rightRoom) {
            if (l.width <= leftRoom)
                x = l.anchorX - gap - l.width;
            else if (leftRoom > rightRoom) {
                x = area.left;
                width = leftRoom;
            } else
                width = rightRoom;
        }
        if (!(width > 0))
            continue;
        bool placed = false;
        for (int r = 0; r < rows && !placed; ++r) {
            if (isFree(r, x, x + width)) {
                put(index, r, x, width);
                placed = true;
            }
        }
        if (placed)
            continue;
        // No row has it whole: the widest room right of the line.
        const double start = l.anchorX + gap;
        double best = 0;
        int bestRow = -1;
        for (int r = 0; r < rows; ++r) {
            double end = area.right;
            bool blocked = false;
            for (const auto &span : taken[r]) {
                if (span.first - gap <= start && start < span.second + gap)
                    blocked = true;
                else if (span.first > start)
                    end = std::min(end, span.first - gap);
            }
            if (!blocked && end - start > best) {
                best = end - start;
                bestRow = r;
            }
        }
        if (bestRow >= 0 && best >= area.minWidth && best > 0)
            put(index, bestRow, start, std::min(best, l.width));
    }
    return spots;
}

} // namespace marklayout
