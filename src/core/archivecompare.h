// What changed on a pair since its reference (its first measurement): the event detection run
// on the difference between a later trace and the reference, where a small new fault stands
// out, each change then named by the events the two traces show on their own there. Pure.
#pragma once

#include "archiverecord.h"
#include "events.h"

#include <QString>
#include <QVector>

#include <optional>

namespace archive {

enum class ChangeKind {
    New, // a reflection the reference lacks
    Gone, // a reflection of the reference the later trace lacks
    Moved, // the same reflection, found further along or nearer
    Grown, // a reflection of the reference that is bigger now
};

// "new", "gone", "moved", "grown": the words of the CSV tables (not translated).
QString changeKey(ChangeKind kind);

struct Change
{
    ChangeKind kind = ChangeKind::New;
    double distance_m = 0.0; // where it is now (for Gone: where it was), metres
    std::optional<double> fromDistance_m; // Moved: where it was
    // The change as the detection on the difference found it: its polarity (a new positive
    // reflection is High), size and how far it stands above the difference's noise.
    events::Kind polarity = events::Kind::High;
    double amplitude = 0.0;
    double snrDb = 0.0;
};

// Reflections of the two traces closer than this (in the later trace's samples) are one.
constexpr double kSameEventSamples = 4.0;
// A reflection found further than this from where the reference has it has moved.
constexpr double kMovedSamples = 1.5;

// The changes of `later` against `reference`, in order of distance. Traces that are not whole
// have none.
QVector<Change> compare(const Trace &later, const Trace &reference, double thresholdDb);
// The same, given what the detection at `thresholdDb` finds on each trace on its own (the
// events an index stored), so that only the difference is searched here.
QVector<Change> compare(const Trace &later, const Trace &reference, double thresholdDb,
    const QVector<events::Event> &own, const QVector<events::Event> &before);

// "new 123.456; grown 80.000" for a table's one field: each change's word and distance.
QString changesText(const QVector<Change> &changes);

} // namespace archive
