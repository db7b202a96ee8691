// Guards the velocity factor in its three forms, the calibration from a known length, the
// cable presets and the distance texts in metres and feet with their tick steps.
#include "distancescale.h"
#include "velocity.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>

using velocity::DistanceUnit;
using velocity::Refusal;

Q_DECLARE_METATYPE(velocity::Refusal)
Q_DECLARE_METATYPE(velocity::DistanceUnit)

namespace {
constexpr double kStartKu = 1.49896229; // 0.125 m per base step
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

QString fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}
} // namespace

class TestVelocity : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void fromOtherForms_data();
    void fromOtherForms();
    void refusals_data();
    void refusals();
    void fieldRanges_data();
    void fieldRanges();
    void calibration();
    void calibrationRefusals_data();
    void calibrationRefusals();
    void presets();
    void recordRealLength_data();
    void recordRealLength();
    void distanceText_data();
    void distanceText();
    void unitKeys_data();
    void unitKeys();
    void feetTickSteps_data();
    void feetTickSteps();
};

void TestVelocity::forms_data()
{
    QTest::addColumn<double>("ku");
    QTest::addColumn<QString>("vf");
    QTest::addColumn<QString>("halfSpeed");
    QTest::newRow("start-up") << kStartKu << "0.667"
                              << "100.000";
    QTest::newRow("KU 1") << 1.0 << "1.000"
                          << "149.896";
    QTest::newRow("KU 2") << 2.0 << "0.500"
                          << "74.948";
    QTest::newRow("KU 10") << 10.0 << "0.100"
                           << "14.990";
}

void TestVelocity::forms()
{
    QFETCH(double, ku);
    QFETCH(QString, vf);
    QFETCH(QString, halfSpeed);
    QCOMPARE(fixed(velocity::vfFromKu(ku), 3), vf);
    QCOMPARE(fixed(velocity::halfSpeedFromKu(ku), 3), halfSpeed);
}

void TestVelocity::fromOtherForms_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("ku");
    QTest::newRow("VF 0.66") << "vf" << 0.66 << "1.515";
    QTest::newRow("VF 0.667") << "vf" << 0.667 << "1.499";
    QTest::newRow("VF 1 is KU 1") << "vf" << 1.0 << "1.000";
    QTest::newRow("VF 0.1 is KU 10") << "vf" << 0.1 << "10.000";
    QTest::newRow("66 %") << "percent" << 66.0 << "1.515";
    QTest::newRow("V/2 100") << "half" << 100.0 << "1.499";
    QTest::newRow("V/2 of light") << "half" << 149.896229 << "1.000";
    QTest::newRow("KU 2.25") << "ku" << 2.25 << "2.250";
}

static velocity::KuResult fromForm(const QString &form, double value)
{
    if (form == "vf")
        return velocity::kuFromVf(value);
    if (form == "percent")
        return velocity::kuFromPercent(value);
    if (form == "half")
        return velocity::kuFromHalfSpeed(value);
    return velocity::checkKu(value);
}

void TestVelocity::fromOtherForms()
{
    QFETCH(QString, form);
    QFETCH(double, value);
    QFETCH(QString, ku);
    const velocity::KuResult r = fromForm(form, value);
    QVERIFY(r.ok());
    QCOMPARE(fixed(r.ku, 3), ku);
    QVERIFY(r.ku >= velocity::kKuMin && r.ku <= velocity::kKuMax);
}

void TestVelocity::refusals_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<double>("value");
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("VF 0") << "vf" << 0.0 << Refusal::NotPositive;
    QTest::newRow("VF negative") << "vf" << -0.66 << Refusal::NotPositive;
    QTest::newRow("VF NaN") << "vf" << kNaN << Refusal::NotANumber;
    QTest::newRow("VF infinite") << "vf" << kInf << Refusal::NotANumber;
    QTest::newRow("VF above 1") << "vf" << 1.2 << Refusal::KuBelowMin;
    QTest::newRow("VF below 0.1") << "vf" << 0.05 << Refusal::KuAboveMax;
    QTest::newRow("0 %") << "percent" << 0.0 << Refusal::NotPositive;
    QTest::newRow("% NaN") << "percent" << kNaN << Refusal::NotANumber;
    QTest::newRow("V/2 0") << "half" << 0.0 << Refusal::NotPositive;
    QTest::newRow("V/2 negative") << "half" << -100.0 << Refusal::NotPositive;
    QTest::newRow("V/2 faster than light") << "half" << 200.0 << Refusal::KuBelowMin;
    QTest::newRow("V/2 NaN") << "half" << kNaN << Refusal::NotANumber;
    QTest::newRow("KU 0.5") << "ku" << 0.5 << Refusal::KuBelowMin;
    QTest::newRow("KU 12") << "ku" << 12.0 << Refusal::KuAboveMax;
    QTest::newRow("KU 0") << "ku" << 0.0 << Refusal::NotPositive;
    QTest::newRow("KU NaN") << "ku" << kNaN << Refusal::NotANumber;
}

void TestVelocity::refusals()
{
    QFETCH(QString, form);
    QFETCH(double, value);
    QFETCH(Refusal, refusal);
    const velocity::KuResult r = fromForm(form, value);
    QVERIFY(!r.ok());
    QCOMPARE(r.refusal, refusal);
}

// The range a refusal names: both ends, typed as shown, are accepted, and one unit of the last
// decimal past either end is refused.
void TestVelocity::fieldRanges_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("lo");
    QTest::addColumn<QString>("hi");
    QTest::newRow("KU") << "ku" << 4 << "1.0000"
                        << "10.0000";
    QTest::newRow("VF") << "vf" << 3 << "0.100"
                        << "1.000";
    QTest::newRow("VF as a percentage") << "percent" << 1 << "10.0"
                                        << "100.0";
    QTest::newRow("V/2") << "half" << 3 << "14.990"
                         << "149.896";
    QTest::newRow("V/2, one decimal") << "half" << 1 << "15.0"
                                      << "149.8";
}

void TestVelocity::fieldRanges()
{
    QFETCH(QString, form);
    QFETCH(int, decimals);
    QFETCH(QString, lo);
    QFETCH(QString, hi);
    velocity::Range range = form == "vf" ? velocity::vfRange()
        : form == "half"                 ? velocity::halfSpeedRange()
                                         : velocity::kuRange();
    if (form == "percent")
        range = {100 * velocity::vfRange().lo, 100 * velocity::vfRange().hi};
    const velocity::Range shown = velocity::inward(range, decimals);
    QCOMPARE(fixed(shown.lo, decimals), lo);
    QCOMPARE(fixed(shown.hi, decimals), hi);
    const double unit = std::pow(10.0, -decimals);
    QVERIFY(fromForm(form, lo.toDouble()).ok());
    QVERIFY(fromForm(form, hi.toDouble()).ok());
    QVERIFY(!fromForm(form, lo.toDouble() - unit).ok());
    QVERIFY(!fromForm(form, hi.toDouble() + unit).ok());
}

// A step at sample 200 reads 25.00 m at the start-up KU; the cable is really 20 m long.
void TestVelocity::calibration()
{
    const int steps = 200;
    const double shown = steps * velocity::metresPerBaseStep(kStartKu);
    QCOMPARE(fixed(shown, 2), QString("25.00"));
    const velocity::KuResult r = velocity::calibrate(kStartKu, shown, 20.0);
    QVERIFY(r.ok());
    QCOMPARE(fixed(r.ku, 4), QString("1.8737"));
    // The window keeps the KU as a float; the same echo then reads the real length.
    const double after = steps * velocity::metresPerBaseStep(double(float(r.ku)));
    QCOMPARE(fixed(after, 2), QString("20.00"));
    // The cursors in the other order measure the same length.
    QCOMPARE(velocity::calibrate(kStartKu, -shown, 20.0).ku, r.ku);
    // The longest real length KU 1 allows is accepted, and gives KU 1.
    const double longest = velocity::longestRealLength(kStartKu, shown);
    QCOMPARE(fixed(longest, 3), QString("37.474"));
    const velocity::KuResult atOne = velocity::calibrate(kStartKu, shown, longest);
    QVERIFY(atOne.ok());
    QCOMPARE(atOne.ku, 1.0);
}

void TestVelocity::calibrationRefusals_data()
{
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("real");
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("cursors at one place") << 0.0 << 20.0 << Refusal::ShownLengthZero;
    QTest::newRow("real 0") << 25.0 << 0.0 << Refusal::RealLengthNotPositive;
    QTest::newRow("real negative") << 25.0 << -20.0 << Refusal::RealLengthNotPositive;
    QTest::newRow("real NaN") << 25.0 << kNaN << Refusal::NotANumber;
    QTest::newRow("real infinite") << 25.0 << kInf << Refusal::NotANumber;
    QTest::newRow("longer than KU 1 allows") << 25.0 << 37.5 << Refusal::RealLengthTooLarge;
    QTest::newRow("shorter than KU 10 allows") << 25.0 << 3.0 << Refusal::RealLengthTooSmall;
    QTest::newRow("shown NaN") << kNaN << 20.0 << Refusal::NotANumber;
}

void TestVelocity::calibrationRefusals()
{
    QFETCH(double, shown);
    QFETCH(double, real);
    QFETCH(Refusal, refusal);
    const velocity::KuResult r = velocity::calibrate(kStartKu, shown, real);
    QVERIFY(!r.ok());
    QCOMPARE(r.refusal, refusal);
}

// Every entry of the table must be choosable: a unique key found again, a name, and a factor
// that gives a KU within the limits.
void TestVelocity::presets()
{
    const auto &all = velocity::cablePresets();
    QVERIFY(!all.empty());
    std::set<std::string> keys;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const velocity::CablePreset &p = all[i];
        QVERIFY2(keys.insert(p.key).second, p.key);
        QCOMPARE(velocity::presetIndex(QString::fromLatin1(p.key)), int(i));
        QVERIFY(p.name && *p.name);
        QVERIFY2(velocity::kuFromVf(p.vf).ok(), p.key);
    }
    QCOMPARE(velocity::presetIndex("rg58-pe"), 0);
    QCOMPARE(all[0].vf, 0.66);
    QCOMPARE(velocity::presetIndex("no such cable"), -1);
    QCOMPARE(velocity::presetIndex(QString()), -1);
}

void TestVelocity::recordRealLength_data()
{
    QTest::addColumn<float>("stored");
    QTest::addColumn<double>("read");
    QTest::newRow("20 m") << 20.0f << 20.0;
    QTest::newRow("none typed") << 0.0f << 0.0;
    QTest::newRow("negative") << -5.0f << 0.0;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0.0;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 0.0;
}

void TestVelocity::recordRealLength()
{
    QFETCH(float, stored);
    QFETCH(double, read);
    auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
    std::memset(record.get(), 0, sizeof(*record));
    record->ext_params.real_cable_length = stored;
    QCOMPARE(velocity::recordRealLength(*record), read);
}

void TestVelocity::distanceText_data()
{
    QTest::addColumn<double>("metres");
    QTest::addColumn<DistanceUnit>("unit");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<char>("format");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    const DistanceUnit m = DistanceUnit::Metres, ft = DistanceUnit::Feet;
    QTest::newRow("12.5 m") << 12.5 << m << "m" << 'f' << " "
                            << "12.50 m";
    QTest::newRow("12.5 m in feet") << 12.5 << ft << "ft" << 'f' << " "
                                    << "41.01 ft";
    QTest::newRow("one foot") << 0.3048 << ft << "ft" << 'f' << " "
                              << "1.00 ft";
    QTest::newRow("zero in feet") << 0.0 << ft << "фут" << 'f' << " "
                                  << "0.00 фут";
    QTest::newRow("negative in feet") << -100.0 << ft << "ft" << 'f' << " "
                                      << "-328.08 ft";
    QTest::newRow("width in metres") << 31.25 << m << "m" << 'g' << " "
                                     << "31.25 m";
    QTest::newRow("width in feet") << 31.25 << ft << "ft" << 'g' << " "
                                   << "102.526 ft";
    QTest::newRow("scale item") << 8000.0 << m << "m" << 'g' << ""
                                << "8000m";
    QTest::newRow("scale item in feet") << 8000.0 << ft << "ft" << 'g' << ""
                                        << "26246.7ft";
    // What rounds to zero carries no sign.
    QTest::newRow("-1 mm") << -0.001 << m << "m" << 'f' << " "
                           << "0.00 m";
    QTest::newRow("-0") << -0.0 << m << "m" << 'f' << " "
                        << "0.00 m";
    QTest::newRow("-1 mm in feet") << -0.001 << ft << "ft" << 'f' << " "
                                   << "0.00 ft";
    QTest::newRow("-0 as a width") << -0.0 << m << "m" << 'g' << ""
                                   << "0m";
    QTest::newRow("-5 mm is -0.01") << -0.0051 << m << "m" << 'f' << " "
                                    << "-0.01 m";
}

void TestVelocity::distanceText()
{
    QFETCH(double, metres);
    QFETCH(DistanceUnit, unit);
    QFETCH(QString, suffix);
    QFETCH(char, format);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    velocity::DistanceForm form;
    form.format = format;
    form.precision = format == 'g' ? 6 : 2;
    form.separator = separator;
    QCOMPARE(velocity::distanceText(metres, unit, suffix, form), text);
}

void TestVelocity::unitKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<DistanceUnit>("unit");
    QTest::newRow("m") << "m" << DistanceUnit::Metres;
    QTest::newRow("ft") << "ft" << DistanceUnit::Feet;
    QTest::newRow("FT, spaced") << " FT " << DistanceUnit::Feet;
    QTest::newRow("missing") << QString() << DistanceUnit::Metres;
    QTest::newRow("yards") << "yd" << DistanceUnit::Metres;
    QTest::newRow("binary") << QString::fromLatin1("f\0t", 3) << DistanceUnit::Metres;
}

void TestVelocity::unitKeys()
{
    QFETCH(QString, key);
    QFETCH(DistanceUnit, unit);
    QCOMPARE(velocity::unitFromKey(key), unit);
    QCOMPARE(velocity::unitFromKey(velocity::unitKey(unit)), unit);
    QCOMPARE(velocity::unitToMetres(velocity::metresToUnit(123.45, unit), unit), 123.45);
}

// The scale counted in feet: the same tick rule applied to the span in feet gives labels
// that are round in feet at every zoom.
void TestVelocity::feetTickSteps_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("tick");
    QTest::addColumn<QString>("firstLabel");
    QTest::newRow("0: 102.5 ft") << 0 << 12.5 << "12.5";
    QTest::newRow("1: 205 ft") << 1 << 25.0 << "25";
    QTest::newRow("2: 410 ft") << 2 << 50.0 << "50";
    QTest::newRow("3: 820 ft") << 3 << 50.0 << "50";
    QTest::newRow("4: 1640 ft") << 4 << 125.0 << "125";
    QTest::newRow("5: 3281 ft") << 5 << 250.0 << "250";
    QTest::newRow("6: 6562 ft") << 6 << 500.0 << "500";
    QTest::newRow("7: 13123 ft") << 7 << 1250.0 << "1250";
    QTest::newRow("8: 26247 ft") << 8 << 2500.0 << "2500";
}

void TestVelocity::feetTickSteps()
{
    QFETCH(int, zoom);
    QFETCH(double, tick);
    QFETCH(QString, firstLabel);
    const double feetPerStep = velocity::metresToUnit(
        velocity::metresPerBaseStep(double(float(kStartKu))), DistanceUnit::Feet);
    const int hi = 250 << zoom;
    const distancescale::Layout layout = distancescale::compute(0, hi, feetPerStep, 700, 50, 12);
    QCOMPARE(layout.tick, tick);
    QVERIFY(layout.lineCount >= 1);
    QCOMPARE(layout.lines[0].text, firstLabel);
    // Every label is a whole multiple of the step in feet and lies inside the window.
    for (int i = 0; i < layout.lineCount; ++i) {
        const double value = layout.lines[i].text.toDouble();
        QCOMPARE(value, tick * (i + 1));
        QVERIFY(value < hi * feetPerStep);
    }
}

QTEST_APPLESS_MAIN(TestVelocity)
#include "tst_velocity.moc"
