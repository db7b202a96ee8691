// Guards the distance scale under the plot (tick step, grid lines, edge markers) and the
// distance and level texts.
#include "distancescale.h"
#include "limitsandmarks.h"
#include "velocity.h"

#include <QtTest>

#include <cmath>
#include <limits>

using distancescale::Layout;
using velocity::DistanceUnit;

Q_DECLARE_METATYPE(DistanceUnit)

namespace {

constexpr double kStartCoef = 0.125; // metres per base step at the start-up KU
constexpr float kWidth = 700;
constexpr float kLeft = 50;
constexpr int kFont = 12; // half a label: 6 px

bool allHidden(const Layout &layout)
{
    if (layout.tick != -1 || layout.lineCount != 0 || layout.start.visible || layout.end.visible)
        return false;
    for (const distancescale::Mark &m : layout.lines)
        if (m.visible)
            return false;
    return true;
}

} // namespace

class TestDistanceScale : public QObject
{
    Q_OBJECT

private slots:
    void workedExample();
    void zoomLevels_data();
    void zoomLevels();
    void edgeMarkers_data();
    void edgeMarkers();
    void tickStep_data();
    void tickStep();
    void doubledKU();
    void readableLabels_data();
    void readableLabels();
    void linesStayInsideTheWindow();
    void hidden_data();
    void hidden();
    void distanceText_data();
    void distanceText();
    void levelText_data();
    void levelText();
    void typedDistance_data();
    void typedDistance();
    void acceptedUnchanged_data();
    void acceptedUnchanged();
    void boundTowardZero_data();
    void boundTowardZero();
};

// Window 0 .. 250 at 0.125 m per base step on a 700 px plot.
void TestDistanceScale::workedExample()
{
    const Layout layout = distancescale::compute(0, 250, kStartCoef, kWidth, kLeft, kFont);
    QCOMPARE(layout.tick, 2.5);
    QVERIFY(layout.start.visible);
    QCOMPARE(layout.start.lineX, 0.0);
    QCOMPARE(layout.start.labelX, double(kLeft - 6));
    QCOMPARE(layout.start.text, QString("0.0"));
    QCOMPARE(layout.lineCount, 12);
    for (int i = 0; i < 12; ++i) {
        const distancescale::Mark &m = layout.lines[i];
        QVERIFY(m.visible);
        QCOMPARE(m.lineX, 56.0 * (i + 1));
        QCOMPARE(m.labelX, kLeft + 56.0 * (i + 1) - 6);
        QCOMPARE(m.text, QString::number(2.5 * (i + 1), 'f', 1));
    }
    QCOMPARE(layout.lines[11].text, QString("30.0"));
    for (int i = 12; i < distancescale::kGridLines; ++i)
        QVERIFY(!layout.lines[i].visible);
    // 31.25 - 30 = 1.25 is not above 0.75 * 2.5.
    QVERIFY(!layout.end.visible);
}

void TestDistanceScale::zoomLevels_data()
{
    QTest::addColumn<double>("coef");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("tick");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<bool>("endShown");
    QTest::addColumn<QString>("endText");

    struct Row
    {
        const char *name;
        int zoom;
        double tick;
        int lines;
        const char *start, *first;
        bool endShown;
        const char *end;
    };
    const Row rows[] = {
        {"0: 31.25 m", 0, 2.5, 12, "0.0", "2.5", false, ""},
        {"1: 62.5 m", 1, 5.0, 12, "0", "5", false, ""},
        {"2: 125 m, log10 125 > 2", 2, 12.5, 9, "0.0", "12.5", true, ""},
        {"3: 250 m", 3, 25.0, 9, "0", "25", true, "250"},
        {"4: 500 m", 4, 50.0, 9, "0", "50", true, "500"},
        {"5: 1000 m", 5, 125.0, 7, "0", "125", true, "1000"},
        {"6: 2000 m, log10 2000 > 3", 6, 250.0, 7, "0", "250", true, ""},
        {"7: 4000 m", 7, 500.0, 7, "0", "500", true, ""},
        {"8: 8000 m", 8, 500.0, 15, "0", "500", true, ""},
    };
    // The window's KU is a float: its metres are a few parts in 10^8 off the exact ones and
    // must give the same scale.
    const double floatCoef = distancescale::kDistCoef0 / double(1.49896229f);
    for (const Row &r : rows) {
        QTest::newRow(r.name) << kStartCoef << r.zoom << r.tick << r.lines << r.start << r.first
                              << r.endShown << r.end;
        QTest::newRow(qPrintable(QString("float KU, ") + r.name))
            << floatCoef << r.zoom << r.tick << r.lines << r.start << r.first << r.endShown
            << r.end;
    }
}

void TestDistanceScale::zoomLevels()
{
    QFETCH(double, coef);
    QFETCH(int, zoom);
    QFETCH(double, tick);
    QFETCH(int, lines);
    QFETCH(QString, startText);
    QFETCH(QString, firstLabel);
    QFETCH(bool, endShown);
    QFETCH(QString, endText);

    const Layout layout = distancescale::compute(0, 250 << zoom, coef, kWidth, kLeft, kFont);
    QCOMPARE(layout.tick, tick);
    QCOMPARE(layout.lineCount, lines);
    QVERIFY(layout.start.visible);
    QCOMPARE(layout.start.text, startText);
    QCOMPARE(layout.lines[0].text, firstLabel);
    QCOMPARE(layout.end.visible, endShown);
    if (endShown) {
        QCOMPARE(layout.end.text, endText);
        QCOMPARE(layout.end.lineX, double(kWidth));
        QCOMPARE(layout.end.labelX, double(kWidth + kLeft - 6));
    }
}

void TestDistanceScale::edgeMarkers_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<bool>("startShown");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<double>("firstLineX");
    QTest::addColumn<bool>("endShown");
    QTest::addColumn<QString>("endText");

    // 12.5 m .. 43.75 m: the left edge is itself a multiple of the 2.5 m step.
    QTest::newRow("100 .. 350") << 100 << 350 << true << "12.5" << 12 << "15.0" << 56.0 << false
                                << "";
    // 3.75 m is 1.25 m past 2.5 m, not within 0.3 of a step; 35 m is 2.5 m past 32.5 m.
    QTest::newRow("30 .. 280") << 30 << 280 << false << "" << 12 << "5.0" << 28.0 << true << "35.0";
}

void TestDistanceScale::edgeMarkers()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(bool, startShown);
    QFETCH(QString, startText);
    QFETCH(int, lines);
    QFETCH(QString, firstLabel);
    QFETCH(double, firstLineX);
    QFETCH(bool, endShown);
    QFETCH(QString, endText);

    const Layout layout = distancescale::compute(lo, hi, kStartCoef, kWidth, kLeft, kFont);
    QCOMPARE(layout.tick, 2.5);
    QCOMPARE(layout.start.visible, startShown);
    if (startShown)
        QCOMPARE(layout.start.text, startText);
    QCOMPARE(layout.lineCount, lines);
    QCOMPARE(layout.lines[0].text, firstLabel);
    QCOMPARE(layout.lines[0].lineX, firstLineX);
    QCOMPARE(layout.end.visible, endShown);
    if (endShown)
        QCOMPARE(layout.end.text, endText);
}

void TestDistanceScale::tickStep_data()
{
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("tick");

    QTest::newRow("20: 1.25p and 2.5p qualify, 2.5p wins") << 20.0 << 2.5;
    QTest::newRow("31.25") << 31.25 << 2.5;
    QTest::newRow("15.625") << 15.625 << 1.25;
    QTest::newRow("100") << 100.0 << 12.5;
    QTest::newRow("8.75") << 8.75 << 0.5;
    QTest::newRow("0") << 0.0 << -1.0;
    QTest::newRow("negative") << -31.25 << -1.0;
    QTest::newRow("NaN") << std::nan("") << -1.0;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << -1.0;
}

void TestDistanceScale::tickStep()
{
    QFETCH(double, span);
    QFETCH(double, tick);
    QCOMPARE(distancescale::tickStep(span), tick);
}

// Twice the velocity factor halves the metres of the same window; the step is chosen anew.
void TestDistanceScale::doubledKU()
{
    const double coef = distancescale::kDistCoef0 / double(2 * 1.49896229f);
    const Layout layout = distancescale::compute(0, 250, coef, kWidth, kLeft, kFont);
    QCOMPARE(layout.tick, 1.25);
    QCOMPARE(layout.lineCount, 12);
    QCOMPARE(layout.lines[1].text, QString("2.5"));
}

// Over many windows, factors and widths: lines strictly inside the plot, one step apart, at
// most 20, and the end marker only where the gap is wide enough.
// Labels 7 px a character, as a small font draws digits; 6 px between neighbours at least.
void TestDistanceScale::readableLabels_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<double>("coef");
    QTest::addColumn<float>("width");
    QTest::addColumn<double>("labelStep");
    QTest::addColumn<QString>("grid"); // the grid labels shown, left to right
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    const double feetAtKu1 = distancescale::kDistCoef0 / 0.3048;
    QTest::newRow("start-up window: every line") << 0 << 250 << kStartCoef << kWidth << 2.5
                                                 << "2.5 5.0 7.5 10.0 12.5 15.0 17.5 20.0 22.5 "
                                                    "25.0 27.5 30.0"
                                                 << "0.0"
                                                 << "";
    // 39200.0 39212.5 ... would run into each other.
    QTest::newRow("feet near the chart's end, KU 1")
        << 63750 << 64000 << feetAtKu1 << 450.0f << 25.0 << "39200 39225 39250 39275 39300 39325"
        << ""
        << "";
    QTest::newRow("narrow plot") << 0 << 250 << kStartCoef << 150.0f << 5.0 << "5 10 15 20 25 30"
                                 << "0.0"
                                 << "";
    // 245 m would stand 24 px from 225 m.
    QTest::newRow("end marker gives way")
        << 0 << 1960 << kStartCoef << 300.0f << 25.0 << "25 50 75 100 125 150 175 200 225"
        << "0"
        << "";
    QTest::newRow("end marker with room")
        << 0 << 1960 << kStartCoef << kWidth << 25.0 << "25 50 75 100 125 150 175 200 225"
        << "0"
        << "245";
    QTest::newRow("plot narrower than two labels")
        << 63750 << 64000 << feetAtKu1 << 40.0f << 200.0 << "39200"
        << ""
        << "";
}

void TestDistanceScale::readableLabels()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(double, coef);
    QFETCH(float, width);
    QFETCH(double, labelStep);
    QFETCH(QString, grid);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const auto textWidth = [](const QString &text) { return 7.0 * text.size(); };
    const double gap = kFont / 2;
    const double viewLeft = kLeft - 20;
    const double viewRight = kLeft + width + 20;
    Layout layout = distancescale::compute(lo, hi, coef, width, kLeft, kFont);
    distancescale::fitLabels(layout, textWidth, viewLeft, viewRight, gap);
    QCOMPARE(layout.labelStep, labelStep);

    QStringList texts;
    QVector<QPair<double, double>> boxes;
    auto take = [&](const distancescale::Mark &m) {
        if (!m.visible || m.text.isEmpty())
            return;
        const double w = textWidth(m.text);
        // Centred on its line, unless that would take it out of the view.
        if (m.centreX - w / 2 >= viewLeft && m.centreX + w / 2 <= viewRight)
            QCOMPARE(m.labelX, m.centreX - w / 2);
        QVERIFY(m.labelX >= viewLeft && m.labelX + w <= viewRight);
        boxes.append({m.labelX, m.labelX + w});
    };
    for (int i = 0; i < layout.lineCount; ++i) {
        // Thinning leaves the lines where they are.
        QVERIFY(layout.lines[i].visible);
        if (!layout.lines[i].text.isEmpty()) {
            texts << layout.lines[i].text;
            QCOMPARE(std::remainder(layout.lines[i].value, labelStep), 0.0);
        }
        take(layout.lines[i]);
    }
    QCOMPARE(texts.join(' '), grid);
    QCOMPARE(layout.start.text, start);
    QCOMPARE(layout.end.text, end);
    take(layout.start);
    take(layout.end);
    std::sort(boxes.begin(), boxes.end());
    for (int i = 1; i < boxes.size(); ++i)
        QVERIFY2(boxes[i].first >= boxes[i - 1].second + gap,
            qPrintable(QString("label %1 meets the one before").arg(i)));
}

void TestDistanceScale::linesStayInsideTheWindow()
{
    for (const double ku : {1.0, 1.49896229, 3.3, 10.0})
        for (const float width : {700.0f, 123.5f, 1919.0f})
            for (int zoom = 0; zoom <= 8; ++zoom)
                for (const int lo : {0, 1, 37, 100, 999, 5000, 63000}) {
                    const int hi = lo + (250 << zoom);
                    const double coef = distancescale::kDistCoef0 / ku;
                    const Layout l = distancescale::compute(lo, hi, coef, width, kLeft, kFont);
                    const QByteArray where = QString("ku %1 width %2 window %3 .. %4")
                                                 .arg(ku)
                                                 .arg(width)
                                                 .arg(lo)
                                                 .arg(hi)
                                                 .toUtf8();
                    QVERIFY2(l.tick > 0, where);
                    QVERIFY2(l.lineCount >= 5 && l.lineCount <= distancescale::kGridLines, where);
                    const double tPx = l.tick / ((hi - lo) * coef / width);
                    for (int i = 0; i < l.lineCount; ++i) {
                        QVERIFY2(l.lines[i].lineX > 0 && l.lines[i].lineX < width, where);
                        QVERIFY2(!l.lines[i].text.isEmpty(), where);
                        if (i > 0)
                            QVERIFY2(std::abs(l.lines[i].lineX - l.lines[i - 1].lineX - tPx) < 1e-6,
                                where);
                    }
                    const double lastX = l.lines[l.lineCount - 1].lineX;
                    QCOMPARE(l.end.visible, width - lastX > 0.75 * tPx + 1e-9);
                }
}

void TestDistanceScale::hidden_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<double>("distCoef");
    QTest::addColumn<float>("width");

    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("span 0: equal ends") << 250 << 250 << kStartCoef << kWidth;
    QTest::newRow("span 0: no KU yet") << 0 << 250 << 0.0 << kWidth;
    QTest::newRow("reversed window") << 250 << 0 << kStartCoef << kWidth;
    QTest::newRow("width 0") << 0 << 250 << kStartCoef << 0.0f;
    QTest::newRow("negative width") << 0 << 250 << kStartCoef << -700.0f;
    QTest::newRow("NaN width") << 0 << 250 << kStartCoef << float(nan);
    QTest::newRow("infinite width") << 0 << 250 << kStartCoef << float(inf);
    QTest::newRow("NaN metres") << 0 << 250 << nan << kWidth;
    QTest::newRow("infinite metres") << 0 << 250 << inf << kWidth;
}

void TestDistanceScale::hidden()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(double, distCoef);
    QFETCH(float, width);
    QVERIFY(allHidden(distancescale::compute(lo, hi, distCoef, width, kLeft, kFont)));
}

void TestDistanceScale::distanceText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("distCoef");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << kStartCoef << "m"
                       << "0.00 m";
    QTest::newRow("100") << 100 << kStartCoef << "m"
                         << "12.50 m";
    QTest::newRow("60 (a delta)") << 60 << kStartCoef << "m"
                                  << "7.50 m";
    QTest::newRow("negative") << -8 << kStartCoef << "m"
                              << "-1.00 m";
    QTest::newRow("whole chart") << 64000 << kStartCoef << "m"
                                 << "8000.00 m";
    QTest::newRow("INT_MAX, no overflow") << std::numeric_limits<int>::max() << 1.0 << "m"
                                          << "2147483647.00 m";
    QTest::newRow("translated suffix") << 8 << kStartCoef << "м"
                                       << "1.00 м";
}

void TestDistanceScale::distanceText()
{
    QFETCH(int, count);
    QFETCH(double, distCoef);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    QCOMPARE(distancescale::countToDistance(count, distCoef, suffix), text);
}

void TestDistanceScale::levelText_data()
{
    QTest::addColumn<bool>("hasLevel");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");

    QTest::newRow("no level") << false << 0 << "";
    // 124 with a Y shift of +5, or a difference: a level like any other.
    QTest::newRow("129 is a level") << true << 129 << "129";
    QTest::newRow("-255, the lowest difference") << true << -255 << "-255";
    QTest::newRow("-5") << true << -5 << "-5";
    QTest::newRow("0") << true << 0 << "0";
    QTest::newRow("128") << true << 128 << "128";
    QTest::newRow("130 is a level") << true << 130 << "130";
}

void TestDistanceScale::levelText()
{
    QFETCH(bool, hasLevel);
    QFETCH(int, level);
    QFETCH(QString, text);
    QCOMPARE(
        distancescale::countToLevel(hasLevel ? std::optional<int>(level) : std::nullopt), text);
}

QTEST_APPLESS_MAIN(TestDistanceScale)
#include "tst_distancescale.moc"

void TestDistanceScale::typedDistance_data()
{
    QTest::addColumn<float>("ku"); // as the window keeps it
    QTest::addColumn<DistanceUnit>("unit");
    QTest::addColumn<double>("typed"); // in the unit
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown"); // where the count stands, as the dialog states it

    const auto m = DistanceUnit::Metres;
    const auto ft = DistanceUnit::Feet;
    const float start = float(units::kDefaultKU); // 0.12500000057 m per base step
    const float tenth = float(distancescale::kDistCoef0 / 0.1); // 0.0999999989 m
    const float eighthFoot = float(distancescale::kDistCoef0 / 0.0381); // 0.1250000004 ft

    // The cursor dialogs.
    QTest::newRow("cursor, 10 m") << start << m << 10.0 << 80 << "10.00";
    QTest::newRow("cursor, 12.5 m") << start << m << 12.5 << 100 << "12.50";
    QTest::newRow("cursor, 5 m") << start << m << 5.0 << 40 << "5.00";
    QTest::newRow("cursor, 1000 m") << start << m << 1000.0 << 8000 << "1000.00";
    QTest::newRow("cursor, the chart's end") << start << m << 8000.0 << 64000 << "8000.00";
    QTest::newRow("cursor, 10.06 m truncates") << start << m << 10.06 << 80 << "10.00";
    QTest::newRow("cursor, 0") << start << m << 0.0 << 0 << "0.00";
    QTest::newRow("cursor, KU 1.8737, 10 m") << tenth << m << 10.0 << 100 << "10.00";
    QTest::newRow("cursor, KU 1.8737, 7.3 m") << tenth << m << 7.3 << 73 << "7.30";
    QTest::newRow("cursor, KU 1, 14.99 m") << 1.0f << m << 14.99 << 80 << "14.99";
    QTest::newRow("cursor, KU 10, 1.5 m") << 10.0f << m << 1.5 << 80 << "1.50";
    QTest::newRow("cursor in feet, 10 ft") << eighthFoot << ft << 10.0 << 80 << "10.00";
    QTest::newRow("cursor in feet, 1000 ft") << eighthFoot << ft << 1000.0 << 8000 << "1000.00";
    QTest::newRow("cursor in feet, start-up KU, 41.01 ft")
        << start << ft << 41.02 << 100 << "41.01";
    QTest::newRow("cursor in feet, start-up KU, 4.10 ft as shown")
        << start << ft << 4.10 << 10 << "4.10";
    QTest::newRow("cursor in feet, start-up KU, 4.12 ft truncates")
        << start << ft << 4.12 << 10 << "4.10";
    // The X shift dialog, both ways.
    QTest::newRow("X shift, 1.25 m") << start << m << 1.25 << 10 << "1.25";
    QTest::newRow("X shift, 2.5 m") << start << m << 2.5 << 20 << "2.50";
    QTest::newRow("X shift, -1.25 m") << start << m << -1.25 << -10 << "-1.25";
    QTest::newRow("X shift, -8000 m") << start << m << -8000.0 << -64000 << "-8000.00";
    QTest::newRow("X shift, 12.3 m truncates") << start << m << 12.3 << 98 << "12.25";
    QTest::newRow("X shift, -12.3 m toward zero") << start << m << -12.3 << -98 << "-12.25";
    QTest::newRow("X shift in feet, -2.5 ft") << eighthFoot << ft << -2.5 << -20 << "-2.50";
    QTest::newRow("X shift in feet, start-up KU, -0.82 ft as shown")
        << start << ft << -0.82 << -2 << "-0.82";
    // After a calibration from a known length the typed length lands on the calibrated span.
    struct Calibration
    {
        const char *name;
        int span; // base steps between the cursors
        double real; // in the unit
        DistanceUnit unit;
    };
    for (const Calibration &c : {Calibration {"calibrated to 12 m, 12 m", 80, 12.0, m},
             Calibration {"calibrated to 987.65 m, 987.65 m", 7000, 987.65, m},
             Calibration {"calibrated to 40 ft, 40 ft", 80, 40.0, ft},
             Calibration {"calibrated to 20000 ft, 20000 ft", 64000, 20000.0, ft}}) {
        const double shown = c.span * velocity::metresPerBaseStep(start);
        const velocity::KuResult r
            = velocity::calibrate(start, shown, velocity::unitToMetres(c.real, c.unit));
        QVERIFY(r.ok());
        QTest::newRow(c.name) << float(r.ku) << c.unit << c.real << c.span
                              << QString::number(c.real, 'f', 2);
    }
}

void TestDistanceScale::typedDistance()
{
    QFETCH(float, ku);
    QFETCH(DistanceUnit, unit);
    QFETCH(double, typed);
    QFETCH(int, count);
    QFETCH(QString, shown);

    // The window's own arithmetic: metres per base step from the float KU, then the unit.
    const double metres = distancescale::kDistCoef0 / double(ku);
    const double perStep = velocity::metresToUnit(metres, unit);
    const std::optional<int> got = distancescale::distanceToCount(typed, perStep);
    QVERIFY(got.has_value());
    QCOMPARE(*got, count);
    QCOMPARE(distancescale::countToDistance(count, metres, "u", unit), shown + " u");
}

void TestDistanceScale::acceptedUnchanged_data()
{
    QTest::addColumn<double>("accepted");
    QTest::addColumn<double>("offered");
    QTest::addColumn<double>("perStep");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<int>("count");

    const double start = distancescale::kDistCoef0 / double(float(units::kDefaultKU));
    // Sample 40 of a record sampled every 4.7 ns is step 150 at 18.75 m, offered as 18.75.
    QTest::newRow("unchanged") << 18.75 << 18.75 << start << false << 0;
    // Step 59 is 7.374 m, offered as 7.37, which would go back as 58.
    QTest::newRow("unchanged, rounded down") << 7.37 << 7.37 << 0.12499 << false << 0;
    QTest::newRow("changed") << 7.5 << 7.37 << start << true << 60;
    QTest::newRow("changed to 0") << 0.0 << 7.37 << start << true << 0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 7.37 << start
                                  << false << 0;
    QTest::newRow("past any int") << 1e300 << 7.37 << start << false << 0;
}

void TestDistanceScale::acceptedUnchanged()
{
    QFETCH(double, accepted);
    QFETCH(double, offered);
    QFETCH(double, perStep);
    QFETCH(bool, applies);
    QFETCH(int, count);
    const std::optional<int> got = distancescale::acceptedCount(accepted, offered, perStep);
    QCOMPARE(got.has_value(), applies);
    if (applies)
        QCOMPARE(*got, count);
}

void TestDistanceScale::boundTowardZero_data()
{
    QTest::addColumn<double>("bound");
    QTest::addColumn<double>("rounded");
    QTest::addColumn<QString>("text");

    QTest::newRow("KU 1: 11991.698 m")
        << 64000 * distancescale::kDistCoef0 << 11991.69 << "11991.69";
    QTest::newRow("and to the left")
        << -64000 * distancescale::kDistCoef0 << -11991.69 << "-11991.69";
    QTest::newRow("start-up KU: 8000.0000366 m")
        << 64000 * distancescale::kDistCoef0 / double(float(units::kDefaultKU)) << 8000.0 << "8000";
    QTest::newRow("in feet: 26246.7193 ft")
        << 64000 * distancescale::kDistCoef0 / double(float(units::kDefaultKU)) / 0.3048 << 26246.71
        << "26246.71";
    QTest::newRow("already two decimals") << 0.29 << 0.29 << "0.29";
    QTest::newRow("KU 10: 1199.1698 m") << 1199.1698 << 1199.16 << "1199.16";
    QTest::newRow("one decimal") << -0.5 << -0.5 << "-0.5";
    QTest::newRow("0") << 0.0 << 0.0 << "0";
    QTest::newRow("just below 0.01") << -0.0099 << 0.0 << "0";
}

void TestDistanceScale::boundTowardZero()
{
    QFETCH(double, bound);
    QFETCH(double, rounded);
    QFETCH(QString, text);
    const double got = distancescale::boundTowardZero(bound, 2);
    QCOMPARE(got, rounded);
    QCOMPARE(distancescale::boundText(got, 2), text);
    QVERIFY(std::fabs(got) <= std::fabs(bound));
    QVERIFY(!std::signbit(got) || got != 0); // no "-0" to show
}
