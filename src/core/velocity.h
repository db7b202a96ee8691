// The velocity factor in the three forms crews use (KU >= 1, VF = 1/KU, V/2 in m/us), the
// calibration from a cable of known length, typical factors of common cables, and the one
// place where a distance in metres becomes a text in the unit the user reads.
#pragma once

#include "protocol_ostrel.h"

#include <QString>

#include <vector>

namespace velocity {

// Half the speed of light in m/us: the V/2 of KU 1. 0.299792458 m/ns * 1000 / 2.
constexpr double kHalfLightSpeed = 149.896229;
constexpr double kKuMin = 1.0;
constexpr double kKuMax = 10.0;
constexpr double kMetresPerFoot = 0.3048; // the international foot, exactly

enum class Refusal {
    None,
    NotANumber, // NaN, infinity, or text that does not read as a number
    NotPositive, // 0 or negative where only a positive value makes sense
    KuBelowMin, // the value asks for a KU below 1: faster than light
    KuAboveMax, // the value asks for a KU above 10
    ShownLengthZero, // both ends of the shown length at one place
    RealLengthNotPositive,
    RealLengthTooLarge, // longer than the shown time allows even at KU 1
    RealLengthTooSmall, // shorter than the shown time allows even at KU 10
};

// A KU or a refusal with its reason; `ku` is meaningful only when `ok()`.
struct KuResult
{
    double ku = 0;
    Refusal refusal = Refusal::None;
    bool ok() const { return refusal == Refusal::None; }
};

double vfFromKu(double ku);
double halfSpeedFromKu(double ku); // m/us
// Each refuses values that are not finite and positive, and any whose KU lies outside 1 .. 10.
KuResult checkKu(double ku);
KuResult kuFromVf(double vf);
KuResult kuFromPercent(double percent);
KuResult kuFromHalfSpeed(double metresPerMicrosecond);

// The values a field of the KU accepts, both ends included.
struct Range
{
    double lo = 0;
    double hi = 0;
};
Range kuRange();
Range vfRange();
Range halfSpeedRange(); // m/us
// The range with its ends rounded inward to `decimals`, so that either end, typed as shown,
// is accepted: V/2 14.9896229 .. 149.896229 becomes 14.990 .. 149.896 at three decimals.
Range inward(const Range &range, int decimals);

// Metres per base step (1.25 ns of echo time) at a KU.
double metresPerBaseStep(double ku);
// The KU that makes a length shown as `shownMetres` at `kuNow` read as `realMetres`:
// KU_now * shown / real. The distance shown scales as 1/KU, so after it the same echo time
// reads exactly the real length.
KuResult calibrate(double kuNow, double shownMetres, double realMetres);
// The real length that KU 1 would show for the same echo time: the longest a calibration
// can accept.
double longestRealLength(double kuNow, double shownMetres);

// The real cable length (metres) the record carries, or 0 when it holds none that could be
// one (0, negative, NaN, infinity): the instrument leaves the field 0 when nobody typed it.
double recordRealLength(const Protocol_Ostrel::TDR_FILE_t &record);

// Typical factors of common cable types. `key` is stable and kept in the settings; `name` is
// the English text, translated in the context "CablePreset".
struct CablePreset
{
    const char *key;
    const char *name;
    double vf;
};
const std::vector<CablePreset> &cablePresets();
// Index into cablePresets(), -1 for a key no entry has.
int presetIndex(const QString &key);

// The unit every distance text is written in.
enum class DistanceUnit { Metres, Feet };
// "m" and "ft": the settings file's words; anything else reads as metres.
QString unitKey(DistanceUnit unit);
DistanceUnit unitFromKey(const QString &key);
double metresToUnit(double metres, DistanceUnit unit);
double unitToMetres(double value, DistanceUnit unit);

// How a distance is written: the number form of QString::arg(double), and what stands
// between the number and the unit's suffix.
struct DistanceForm
{
    char format = 'f';
    int precision = 2;
    QString separator = QStringLiteral(" ");
};
// `value` as QString::arg(value, 0, format, precision) writes it, but a value that rounds
// to zero is written without a sign: "0.00", never "-0.00"; "0", never "-0".
QString numberText(double value, char format, int precision);

// Every distance the user reads: `metres` in `unit`, then the separator and `suffix` (the
// caller's text for that unit). "12.50 m", "41.01 ft".
QString distanceText(double metres, DistanceUnit unit, const QString &suffix,
    const DistanceForm &form = DistanceForm());

} // namespace velocity
