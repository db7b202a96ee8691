// Guards the panel's text forms: the two-line title and value, the KU with three decimals and
// the cursor readout, whose bytes the window and its tests rely on.
#include "paneltext.h"

#include <QtTest>

#include <cmath>

class TestPanelText : public QObject
{
    Q_OBJECT

private slots:
    void twoLines_data();
    void twoLines();
    void ku_data();
    void ku();
    void cursorReadout_data();
    void cursorReadout();
};

void TestPanelText::twoLines_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("gain") << "Gain"
                          << "3"
                          << "Gain\n3";
    // An empty slot's parameter dial shows the title over an empty line.
    QTest::newRow("no value") << "Y Shift"
                              << ""
                              << "Y Shift\n";
    // A value is taken as it is, never as a pattern.
    QTest::newRow("percent in the value") << "RFG 1"
                                          << "%1 %2"
                                          << "RFG 1\n%1 %2";
}

void TestPanelText::twoLines()
{
    QFETCH(QString, title);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(paneltext::twoLines(title, value), text);
}

void TestPanelText::ku_data()
{
    QTest::addColumn<double>("ku");
    QTest::addColumn<QString>("text");

    QTest::newRow("start-up KU") << 1.49896229 << "1.499";
    // The KU is kept as a float: the value the panel shows is the float's.
    QTest::newRow("start-up KU as float") << double(1.49896229f) << "1.499";
    QTest::newRow("lower limit") << 1.0 << "1.000";
    QTest::newRow("upper limit") << 10.0 << "10.000";
    QTest::newRow("unset") << 0.0 << "0.000";
}

void TestPanelText::ku()
{
    QFETCH(double, ku);
    QFETCH(QString, text);
    QCOMPARE(paneltext::ku(ku), text);
}

void TestPanelText::cursorReadout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("text");

    QTest::newRow("on a trace") << "Cursor A"
                                << "12.50 m"
                                << "-3"
                                << "Cursor A\n x = 12.50 m\n y = -3";
    // The no-level mark prints as an empty text.
    QTest::newRow("no level") << "Cursor B"
                              << "0.00 m"
                              << ""
                              << "Cursor B\n x = 0.00 m\n y = ";
}

void TestPanelText::cursorReadout()
{
    QFETCH(QString, name);
    QFETCH(QString, distance);
    QFETCH(QString, level);
    QFETCH(QString, text);
    QCOMPARE(paneltext::cursorReadout(name, distance, level), text);
}

QTEST_APPLESS_MAIN(TestPanelText)
#include "tst_paneltext.moc"
