// The events the viewer lists for a view state: which slots are searched and against what, where
// an event stands on the chart's x axis and where the cursor goes for it, and the table as CSV.
// The Events window, its chart markers and the report all take their rows from here.
#pragma once

#include "events.h"
#include "velocity.h"
#include "viewstate.h"

#include <QByteArray>
#include <QVector>

namespace eventrows {

struct Row
{
    int slot = 0; // 0 .. 5
    int number = 0; // within its slot, from 0, in the detector's order
    events::Event event;
};

// The events of every visible loaded slot, in slot order. In difference mode with a master,
// each other slot is searched against the master (what changed since the reference) and the
// master itself lists none; otherwise each slot on its own.
QVector<Row> rows(const ViewState &state, const events::Options &options);

// The events of slot `id` alone as rows() gives them, visible or not (the report lists every
// loaded record); none for a slot that holds no record.
QVector<Row> slotRows(const ViewState &state, int id, const events::Options &options);

// x of a fractional sample of `slot` on the chart, base steps: scroll + (delay + sample) * coef.
double sampleX(const SlotView &slot, double sample);
// The position of the whole sample nearest to `sample`, where a cursor put on the event stands.
int cursorX(const SlotView &slot, double sample);

// "channel,event,sample,distance_m,kind,amplitude" (distance_ft in feet), one line per row:
// channel from 1, event from 0 in each channel, kind "high"/"low", '.' decimal point, UTF-8,
// "\n" line ends.
QByteArray csv(const QVector<Row> &rows, velocity::DistanceUnit unit);

} // namespace eventrows
