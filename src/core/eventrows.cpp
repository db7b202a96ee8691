/*
 * Turns a view state into numbered event rows, and events into chart positions and CSV text. Both
 * row functions go through one per-slot helper, which searches a slot on its own or, in difference
 * mode, against an analysis of the master. The caller owns that analysis, so one pass over the
 * slots makes it at most once and nothing is kept between calls.
 */
#include "eventrows.h"

#include "miscfunc.h"
#include "slotrules.h"

#include <cmath>
#include <limits>
#include <optional>

namespace eventrows {

namespace {

QVector<Row> numbered(int slot, const QVector<events::Event> &found)
{
    QVector<Row> out;
    out.reserve(found.size());
    for (int k = 0; k < found.size(); ++k)
        out.append(Row {slot, k, found[k]});
    return out;
}

// The rows of slot `id`. In difference mode the master is analysed into `master` when it is
// first needed, and reused from there for the next slots.
QVector<Row> rowsOf(const ViewState &state, int id, const events::Options &options,
    std::optional<events::ReferenceAnalysis> &master)
{
    if (!slotrules::isSlot(id))
        return {};
    const ViewState::Slot &slot = state.slot[id];
    // Tested before the master is touched, so an empty slot never triggers its analysis.
    if (!slot.loaded || !slot.record)
        return {};
    if (state.difference && state.hasMaster()) {
        if (id == state.master)
            return {};
        if (!master)
            master = events::analyseReference(state.slot[state.master].view, options);
        // No options are passed here: the threshold was stored in the analysis when it was made.
        return numbered(id, events::detectAgainst(slot.view, *master, state.metresPerStep));
    }
    return numbered(id, events::detect(slot.view, state.metresPerStep, options));
}

} // namespace

QVector<Row> slotRows(const ViewState &state, int id, const events::Options &options)
{
    std::optional<events::ReferenceAnalysis> master;
    return rowsOf(state, id, options, master);
}

QVector<Row> rows(const ViewState &state, const events::Options &options)
{
    std::optional<events::ReferenceAnalysis> master;
    QVector<Row> out;
    for (int id = 0; id < slotrules::kSlots; ++id)
        if (state.slot[id].visible)
            out += rowsOf(state, id, options, master);
    return out;
}

double sampleX(const SlotView &slot, double sample)
{
    // Summed in doubles, so large scroll or delay values cannot overflow an integer: scroll 100,
    // delay 10, sample 2.5 and step 4 give 150.
    return double(slot.scroll) + (double(slot.delay) + sample) * double(slot.step());
}

int cursorX(const SlotView &slot, double sample)
{
    // Rounded before scaling, so the result falls on a sample: at step 4, sample 2.6 adds 12, not
    // 10.4. A non-finite sample counts as 0.
    const double x = sampleX(slot, std::isfinite(sample) ? std::round(sample) : 0.0);
    // Converting an out-of-range double to int is undefined, hence the limits first; the negated
    // test also catches NaN.
    if (!(x > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(x < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(x);
}

QByteArray csv(const QVector<Row> &rows, velocity::DistanceUnit unit)
{
    const bool feet = unit == velocity::DistanceUnit::Feet;
    QByteArray out = feet ? "channel,event,sample,distance_ft,kind,amplitude\n"
                          : "channel,event,sample,distance_m,kind,amplitude\n";
    for (const Row &r : rows) {
        const events::Event &e = r.event;
        // QByteArray::number ignores the locale, so no decimal comma can split a field.
        out += QByteArray::number(r.slot + 1) + ',' + QByteArray::number(r.number) + ','
            + QByteArray::number(e.sample, 'f', 3) + ','
            + QByteArray::number(velocity::metresToUnit(e.distance_m, unit), 'f', 3) + ','
            + events::kindKey(e.kind).toUtf8() + ',' + QByteArray::number(e.amplitude, 'f', 1)
            + '\n';
    }
    return out;
}

} // namespace eventrows
