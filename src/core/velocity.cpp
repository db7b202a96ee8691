#include "velocity.h"

#include "distancescale.h"

#include <QtGlobal>

#include <cmath>

namespace velocity {

namespace {

// A KU typed or derived with three or more decimals may land a hair outside the limits
// (1/0.1 is 10.000000000000002); that much is the limit itself.
constexpr double kLimitSlack = 1e-9;

KuResult refuse(Refusal why)
{
    KuResult r;
    r.refusal = why;
    return r;
}

} // namespace

double vfFromKu(double ku)
{
    return 1.0 / ku;
}

double halfSpeedFromKu(double ku)
{
    return kHalfLightSpeed / ku;
}

KuResult checkKu(double ku)
{
    if (!std::isfinite(ku))
        return refuse(Refusal::NotANumber);
    if (!(ku > 0))
        return refuse(Refusal::NotPositive);
    if (ku < kKuMin - kLimitSlack)
        return refuse(Refusal::KuBelowMin);
    if (ku > kKuMax + kLimitSlack)
        return refuse(Refusal::KuAboveMax);
    KuResult r;
    r.ku = qBound(kKuMin, ku, kKuMax);
    return r;
}

KuResult kuFromVf(double vf)
{
    if (!std::isfinite(vf))
        return refuse(Refusal::NotANumber);
    if (!(vf > 0))
        return refuse(Refusal::NotPositive);
    return checkKu(1.0 / vf);
}

KuResult kuFromPercent(double percent)
{
    if (!std::isfinite(percent))
        return refuse(Refusal::NotANumber);
    return kuFromVf(percent / 100.0);
}

KuResult kuFromHalfSpeed(double metresPerMicrosecond)
{
    if (!std::isfinite(metresPerMicrosecond))
        return refuse(Refusal::NotANumber);
    if (!(metresPerMicrosecond > 0))
        return refuse(Refusal::NotPositive);
    return checkKu(kHalfLightSpeed / metresPerMicrosecond);
}

Range kuRange()
{
    return {kKuMin, kKuMax};
}

Range vfRange()
{
    return {vfFromKu(kKuMax), vfFromKu(kKuMin)};
}

Range halfSpeedRange()
{
    return {halfSpeedFromKu(kKuMax), halfSpeedFromKu(kKuMin)};
}

Range inward(const Range &range, int decimals)
{
    const double scale = std::pow(10.0, qBound(0, decimals, 9));
    // An end that is already a whole number of the last decimal (1, 0.1, 10) stays itself,
    // whatever noise the division left in it.
    const double lo = range.lo * scale;
    const double hi = range.hi * scale;
    Range r;
    r.lo = (std::fabs(lo - std::round(lo)) < 1e-6 ? std::round(lo) : std::ceil(lo)) / scale;
    r.hi = (std::fabs(hi - std::round(hi)) < 1e-6 ? std::round(hi) : std::floor(hi)) / scale;
    return r;
}

double metresPerBaseStep(double ku)
{
    return distancescale::kDistCoef0 / ku;
}

double longestRealLength(double kuNow, double shownMetres)
{
    return kuNow * shownMetres / kKuMin;
}

KuResult calibrate(double kuNow, double shownMetres, double realMetres)
{
    if (!std::isfinite(kuNow) || !(kuNow > 0) || !std::isfinite(shownMetres))
        return refuse(Refusal::NotANumber);
    if (!(std::fabs(shownMetres) > 0))
        return refuse(Refusal::ShownLengthZero);
    if (!std::isfinite(realMetres))
        return refuse(Refusal::NotANumber);
    if (!(realMetres > 0))
        return refuse(Refusal::RealLengthNotPositive);
    // Cursors in either order measure the same length.
    const double ku = kuNow * std::fabs(shownMetres) / realMetres;
    if (!std::isfinite(ku))
        return refuse(Refusal::NotANumber);
    if (ku < kKuMin - kLimitSlack)
        return refuse(Refusal::RealLengthTooLarge);
    if (ku > kKuMax + kLimitSlack)
        return refuse(Refusal::RealLengthTooSmall);
    KuResult r;
    r.ku = qBound(kKuMin, ku, kKuMax);
    return r;
}

double recordRealLength(const Protocol_Ostrel::TDR_FILE_t &record)
{
    // Copied out: the record is packed, so the field may sit at any address.
    const float length = record.ext_params.real_cable_length;
    return std::isfinite(length) && length > 0 ? double(length) : 0.0;
}

const std::vector<CablePreset> &cablePresets()
{
    // Typical factors; a cable's own data sheet, or a calibration on a known length, wins.
    // Sources:
    //  [H] P. Harden (NA5N), "Coaxial Cable Specifications" data sheet, major types table
    //      (https://scribd.com/document/288288424/Coaxial-Cable-Specifications): RG-8 foam PE
    //      0.78, RG-8A solid PE 0.66 (RG-213 is its successor), RG-58 PE 0.66, RG-59 PE 0.66,
    //      RG-59 foam PE 0.78, RG-141 PTFE 0.70.
    //  [T] Tektronix 1502C MTDR User Manual, Table 1-2 "Vp of Various Dielectric Types"
    //      (http://lawnandgarden.manualsonline.com/manuals/mfg/tektronix/1502c.html?p=30):
    //      jelly filled .64, polyethylene (PIC, PE, SPE) .66, PTFE .70, pulp insulation .72,
    //      foam or cellular PE .78, semi-solid PE .84.
    //  [C] Conectronica, "NVP: what is it for?"
    //      (https://www.conectronica.com/en/new-features/structured-cabling/nvp-para-que-sirve):
    //      typical NVP of an unshielded data cable 69 %; Hioki 3665-20 LAN cable tester user
    //      guide, 4.1 "Setting an NVP value"
    //      (https://www.manualshelf.com/manual/hioki/3665-20/user-guide-english/page-38.html):
    //      default NVP 0.684.
    //  [S] SebaKMT, "Cable fault location in power cables" (2008), section 2: the v/2 of a
    //      power cable is set mainly by its insulation material
    //      (https://www.scribd.com/document/355804056/Cable-fault-location-in-power-cables-pdf).
    static const std::vector<CablePreset> presets = {
        {"rg58-pe", QT_TRANSLATE_NOOP("CablePreset", "RG-58, solid PE"), 0.66}, // [H]
        {"rg58-foam", QT_TRANSLATE_NOOP("CablePreset", "RG-58, foam PE"), 0.78}, // [T] foam PE
        {"rg59-pe", QT_TRANSLATE_NOOP("CablePreset", "RG-59, solid PE"), 0.66}, // [H]
        {"rg59-foam", QT_TRANSLATE_NOOP("CablePreset", "RG-59, foam PE"), 0.78}, // [H]
        // CATV RG-6 is mostly gas-injected foam, often 0.82 .. 0.85; foam PE is the safe floor.
        {"rg6-foam", QT_TRANSLATE_NOOP("CablePreset", "RG-6, foam PE"), 0.78}, // [T] foam PE
        {"rg213-pe", QT_TRANSLATE_NOOP("CablePreset", "RG-213, solid PE"), 0.66}, // [H] RG-8A
        {"rg8-foam", QT_TRANSLATE_NOOP("CablePreset", "RG-8, foam PE"), 0.78}, // [H]
        {"coax-ptfe", QT_TRANSLATE_NOOP("CablePreset", "Coaxial, PTFE"), 0.70}, // [H] [T]
        {"coax-sspe", QT_TRANSLATE_NOOP("CablePreset", "Coaxial, semi-solid PE"), 0.84}, // [T]
        {"tel-pe", QT_TRANSLATE_NOOP("CablePreset", "Telephone pair, PE insulated"), 0.66}, // [T]
        {"tel-jelly", QT_TRANSLATE_NOOP("CablePreset", "Telephone pair, jelly filled"),
            0.64}, // [T]
        {"tel-paper", QT_TRANSLATE_NOOP("CablePreset", "Telephone pair, paper (pulp)"),
            0.72}, // [T]
        {"cat5e", QT_TRANSLATE_NOOP("CablePreset", "Cat5e U/UTP"), 0.69}, // [C]
        {"cat6", QT_TRANSLATE_NOOP("CablePreset", "Cat6 U/UTP"), 0.69}, // [C]
        // The PE figure; screened XLPE power cables often read slower, so calibrate where a
        // known length is at hand.
        {"power-pe", QT_TRANSLATE_NOOP("CablePreset", "Power cable, PE/XLPE insulated"),
            0.66}, // [T] [S]
    };
    return presets;
}

int presetIndex(const QString &key)
{
    const std::vector<CablePreset> &all = cablePresets();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (key == QLatin1String(all[i].key))
            return int(i);
    return -1;
}

QString unitKey(DistanceUnit unit)
{
    return unit == DistanceUnit::Feet ? QStringLiteral("ft") : QStringLiteral("m");
}

DistanceUnit unitFromKey(const QString &key)
{
    return key.trimmed().compare(QLatin1String("ft"), Qt::CaseInsensitive) == 0
        ? DistanceUnit::Feet
        : DistanceUnit::Metres;
}

double metresToUnit(double metres, DistanceUnit unit)
{
    return unit == DistanceUnit::Feet ? metres / kMetresPerFoot : metres;
}

double unitToMetres(double value, DistanceUnit unit)
{
    return unit == DistanceUnit::Feet ? value * kMetresPerFoot : value;
}

QString numberText(double value, char format, int precision)
{
    QString text = QStringLiteral("%1").arg(value, 0, format, precision);
    if (text.startsWith(QLatin1Char('-'))) {
        // Only the digits before an exponent count: "-0e+00" is a zero too.
        bool zero = true;
        for (int i = 1; i < text.size() && zero; ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('e') || c == QLatin1Char('E'))
                break;
            zero = c == QLatin1Char('0') || c == QLatin1Char('.');
        }
        if (zero)
            text.remove(0, 1);
    }
    return text;
}

QString distanceText(
    double metres, DistanceUnit unit, const QString &suffix, const DistanceForm &form)
{
    return numberText(metresToUnit(metres, unit), form.format, form.precision) + form.separator
        + suffix;
}

} // namespace velocity
