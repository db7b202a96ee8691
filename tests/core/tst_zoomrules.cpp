// Guards the zoom rules: the window's width in base steps and in metres at the velocity factor
// in force (what the scale button, dial and dialog show), the zoom a sampling step calls for,
// the window a new master shows, and the velocity factor in the parameter dial's unit.
#include "distancescale.h"
#include "zoomrules.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestZoomRules : public QObject
{
    Q_OBJECT

private slots:
    void window_data();
    void window();
    void zoomForWidthText_data();
    void zoomForWidthText();
    void zoomForStep_data();
    void zoomForStep();
    void masterWindow_data();
    void masterWindow();
    void kuDialValue_data();
    void kuDialValue();
};

void TestZoomRules::window_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("ku");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("text");

    const double startKU = 1.49896229; // 0.125 m per base step
    QTest::newRow("zoom 0, start-up KU") << 0 << startKU << 250 << "31.25";
    QTest::newRow("zoom 1") << 1 << startKU << 500 << "62.5";
    QTest::newRow("zoom 2") << 2 << startKU << 1000 << "125";
    QTest::newRow("zoom 5") << 5 << startKU << 8000 << "1000";
    QTest::newRow("zoom 8") << 8 << startKU << 64000 << "8000";
    // The button read 31.25 m here while the window was 23.42 m wide.
    QTest::newRow("zoom 0, KU 2") << 0 << 2.0 << 250 << "23.42";
    QTest::newRow("zoom 8, KU 2") << 8 << 2.0 << 64000 << "5995.85";
    QTest::newRow("zoom 3, KU 1") << 3 << 1.0 << 2000 << "374.74";
    QTest::newRow("zoom 0, KU 10") << 0 << 10.0 << 250 << "4.68";
    QTest::newRow("zoom 4, KU 1.234") << 4 << 1.234 << 4000 << "607.36";
    QTest::newRow("zoom 9 is zoom 8") << 9 << startKU << 64000 << "8000";
    QTest::newRow("zoom -1 is zoom 0") << -1 << startKU << 250 << "31.25";
}

void TestZoomRules::window()
{
    QFETCH(int, zoom);
    QFETCH(double, ku);
    QFETCH(int, steps);
    QFETCH(QString, text);
    const double distCoef = distancescale::kDistCoef0 / ku;
    QCOMPARE(zoom::windowSteps(zoom), steps);
    QCOMPARE(zoom::windowMetres(zoom, distCoef), steps * distCoef);
    QCOMPARE(zoom::widthText(zoom::windowMetres(zoom, distCoef)), text);
}

void TestZoomRules::zoomForWidthText_data()
{
    QTest::addColumn<double>("ku");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zoom");

    QTest::newRow("500 at the start-up KU") << 1.49896229 << "500" << 4;
    QTest::newRow("23.42 at KU 2") << 2.0 << "23.42" << 0;
    QTest::newRow("5995.85 at KU 2") << 2.0 << "5995.85" << 8;
    QTest::newRow("a width of another KU") << 2.0 << "31.25" << -1;
    QTest::newRow("not a number") << 2.0 << "abc" << -1;
}

// Every width the dialog lists selects its own zoom.
void TestZoomRules::zoomForWidthText()
{
    QFETCH(double, ku);
    QFETCH(QString, text);
    QFETCH(int, zoom);
    const double distCoef = distancescale::kDistCoef0 / ku;
    QCOMPARE(zoom::zoomForWidthText(text, distCoef), zoom);
    for (int z = 0; z <= zoom::kMaxZoom; ++z)
        QCOMPARE(
            zoom::zoomForWidthText(zoom::widthText(zoom::windowMetres(z, distCoef)), distCoef), z);
}

void TestZoomRules::zoomForStep_data()
{
    QTest::addColumn<float>("minstep");
    QTest::addColumn<int>("zoom");

    QTest::newRow("1.25 ns") << 1.25f << 0;
    QTest::newRow("2.5 ns") << 2.5f << 1;
    QTest::newRow("5 ns: 4 base steps per sample") << 5.0f << 2;
    QTest::newRow("3.7 ns truncates") << 3.7f << 1;
    QTest::newRow("320 ns") << 320.0f << 8;
    QTest::newRow("far above") << 1e30f << 8;
    QTest::newRow("below 1.25 ns") << 1.0f << 0;
    QTest::newRow("zero") << 0.0f << 0;
    QTest::newRow("negative") << -5.0f << 0;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0;
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 0;
}

void TestZoomRules::zoomForStep()
{
    QFETCH(float, minstep);
    QFETCH(int, zoom);
    QCOMPARE(zoom::zoomForStep(minstep), zoom);
}

void TestZoomRules::masterWindow_data()
{
    QTest::addColumn<quint32>("delay");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("delay 0, zoom 0") << 0u << 0 << 0 << 250;
    QTest::newRow("delay 20, zoom 2: 20 .. 1020") << 20u << 2 << 20 << 1020;
    QTest::newRow("kept inside the chart") << 63900u << 0 << 63750 << 64000;
    QTest::newRow("delay 0xFFFFFFFF") << 0xFFFFFFFFu << 1 << 63500 << 64000;
    QTest::newRow("zoom 8 covers the chart") << 100u << 8 << 0 << 64000;
}

void TestZoomRules::masterWindow()
{
    QFETCH(quint32, delay);
    QFETCH(int, zoom);
    QFETCH(int, min);
    QFETCH(int, max);
    const zoom::Window w = zoom::masterWindow(delay, zoom, 64000);
    QCOMPARE(w.min, min);
    QCOMPARE(w.max, max);
}

void TestZoomRules::kuDialValue_data()
{
    QTest::addColumn<float>("ku");
    QTest::addColumn<int>("value");

    // Typed 1.234 is stored as the float 1.23399996...: truncated it gave 233, and the first
    // notch up (234) left the factor at 1.234.
    QTest::newRow("typed 1.234") << 1.234f << 234;
    QTest::newRow("1.499") << 1.499f << 499;
    QTest::newRow("start-up 1.49896229") << 1.49896229f << 499;
    QTest::newRow("1.0") << 1.0f << 0;
    QTest::newRow("10.0") << 10.0f << 9000;
    QTest::newRow("2.25") << 2.25f << 1250;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0;
}

// Every notch after the value moves the factor by 0.001.
void TestZoomRules::kuDialValue()
{
    QFETCH(float, ku);
    QFETCH(int, value);
    const int v = zoom::kuDialValue(ku, 1.0);
    QCOMPARE(v, value);
    if (std::isfinite(ku) && ku < 10.0f) {
        const float next = float((v + 1) / 1000.0 + 1.0);
        QCOMPARE(QString::number(next, 'f', 3), QString::number((v + 1) / 1000.0 + 1.0, 'f', 3));
        QVERIFY(QString::number(next, 'f', 3) != QString::number(ku, 'f', 3));
    }
}

QTEST_APPLESS_MAIN(TestZoomRules)
#include "tst_zoomrules.moc"
