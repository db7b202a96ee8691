// varnel-batch events: the event table of every record of an archive, one CSV row per event,
// from the core alone (no window): the record decoded, its slot as the window would show it
// alone, and the detector at the record's KU or the one given.
#pragma once

#include "batchjob.h"

#include <optional>

struct EventsOptions
{
    QString against; // the reference record: events of each record minus it
    std::optional<double> thresholdDb;
    std::optional<double> ku;
};

// Exit status: 0 all read and written, 1 some refused or the table not written, 2 a
// reference that cannot be read.
int runEvents(const BatchOptions &options, const EventsOptions &events);
