// Event detection on a reflectogram: the baseline and the noise estimated from the trace itself,
// then every reflection of the launch pulse that stands above the noise, with its leading edge,
// polarity and size. The same detection runs on the difference against a reference trace
// (aligned as difference mode aligns them), which shows what is new since the reference.
// Pure: no widget, no settings, no file access.
#pragma once

#include "protocol_ostrel.h"
#include "slotview.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace events {

enum class Kind { High, Low }; // a positive (impedance rises) or a negative reflection

// The sensitivity: how far above the noise a reflection must stand, in dB, once matched to its
// own width (a wide pulse collects more of itself than of the noise); whatever that gives, its
// own peak stands at least 8 dB above the noise.
constexpr double kDefaultThresholdDb = 14.0;
constexpr double kMinThresholdDb = 3.0;
constexpr double kMaxThresholdDb = 40.0;

struct Options
{
    double thresholdDb = kDefaultThresholdDb;
};

struct Event
{
    // Where the reflection begins: the point on its leading edge where the reflected pulse first
    // reaches 10 % of its own peak, in the record's own samples (0 the first stored sample,
    // before any shift or delay), fractional.
    double sample = 0.0;
    // That sample through the cursor readout's distance rule at the KU in force, metres.
    double distance_m = 0.0;
    Kind kind = Kind::High;
    // Peak deviation from the baseline, level units: positive for High, negative for Low.
    double amplitude = 0.0;
    // Peak deviation over the launch pulse's, signed; none where no launch pulse was seen.
    std::optional<double> reflection;
    // 20 log10(|amplitude| / noise standard deviation).
    double snrDb = 0.0;
    // Two or more reflections closer than the pulse resolves, reported once.
    bool merged = false;
};

// The events of one slot's drawn samples. `metresPerStep` is the window's metres per base step.
QVector<Event> detect(const SlotView &slot, double metresPerStep, const Options &options = {});

// The events of `slot` minus `reference` where both have a drawn sample at the same x (the
// pairing of the difference trace): what appeared, vanished or grew since the reference. Kind
// is that of the change in the slot: a new positive reflection is High.
QVector<Event> detectAgainst(const SlotView &slot, const SlotView &reference, double metresPerStep,
    const Options &options = {});

// What detectAgainst() learns of the reference alone (its reflections, its noise, where it is
// at its baseline), for comparing many traces with one reference without analysing it again
// each time. It keeps the reference's view, whose samples must outlive it, and the options it
// was made with. Copies share one analysis; a const one may be used from several threads.
// A default-constructed one is no reference: nothing is detected against it.
class ReferenceAnalysis
{
public:
    struct Data;
    ReferenceAnalysis() = default;
    explicit ReferenceAnalysis(std::shared_ptr<const Data> data);
    const Data *data() const { return m_data.get(); }

private:
    std::shared_ptr<const Data> m_data;
};

ReferenceAnalysis analyseReference(const SlotView &reference, const Options &options = {});

// detectAgainst(slot, reference, metresPerStep, options) with the reference and the options
// of `reference`: the same events.
QVector<Event> detectAgainst(
    const SlotView &slot, const ReferenceAnalysis &reference, double metresPerStep);

// Distance of a fractional sample of `slot` by the cursor readout's rule, metres.
double sampleDistance(const SlotView &slot, double sample, double metresPerStep);

// "high" / "low": the words of the CSV tables (not translated).
QString kindKey(Kind kind);

// The columns of an event table after "path" and "event": sample, distance_m, kind,
// amplitude, reflection, snr_db, merged; and one event's fields under them (sample to 0.001,
// metres to the millimetre, the reflection empty when none is known, merged 1 or 0).
QStringList tableColumns();
QStringList tableFields(const Event &event);

// A record alone on the chart, as the window shows it when it is the only file loaded: its step
// coefficient, delay, initial shifts and samples (which point into `record`).
SlotView recordSlot(const Protocol_Ostrel::TDR_FILE_t &record);
// Metres per base step with `ku` in force, as the window puts a KU in force: one that is not a
// number is the start-up KU, others are held to 1 .. 10 and kept as a float.
double metresPerStepAt(double ku);

} // namespace events
