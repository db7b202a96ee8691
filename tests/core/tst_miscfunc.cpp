// Guards the bit-set and numeric helpers every part relies on, including hostile arguments.
#include "miscfunc.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestMiscFunc : public QObject
{
    Q_OBJECT

private slots:
    void bits_data();
    void bits();
    void firstbit_data();
    void firstbit();
    void pow2_data();
    void pow2();
    void signAndBcd();
    void saturation_data();
    void saturation();
    void truncation_data();
    void truncation();
};

void TestMiscFunc::bits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("isSet");
    QTest::addColumn<int>("withBit");
    QTest::addColumn<int>("withoutBit");

    QTest::newRow("checkbit(6, 1)") << 6 << 1 << true << 6 << 4;
    QTest::newRow("setbit(0, 5)") << 0 << 5 << false << 32 << 0;
    QTest::newRow("unsetbit(63, 0)") << 63 << 0 << true << 63 << 62;
    QTest::newRow("bit 31 of -1") << -1 << 31 << true << -1 << std::numeric_limits<int>::max();
    QTest::newRow("bit 31 set on 0") << 0 << 31 << false << std::numeric_limits<int>::min() << 0;
    // Shifting by these would be undefined: the set stays as it is.
    QTest::newRow("position 32") << 7 << 32 << false << 7 << 7;
    QTest::newRow("position -1") << 7 << -1 << false << 7 << 7;
    QTest::newRow("position huge") << -1 << 1000 << false << -1 << -1;
}

void TestMiscFunc::bits()
{
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(bool, isSet);
    QFETCH(int, withBit);
    QFETCH(int, withoutBit);
    QCOMPARE(checkbit(value, position), isSet);
    QCOMPARE(setbit(value, position), withBit);
    QCOMPARE(unsetbit(value, position), withoutBit);
}

void TestMiscFunc::firstbit_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("first");

    QTest::newRow("empty set") << 0 << 100;
    QTest::newRow("0b101000") << 0b101000 << 3;
    QTest::newRow("slot 0") << 1 << 0;
    QTest::newRow("slot 5 only") << 32 << 5;
    QTest::newRow("bit 31") << std::numeric_limits<int>::min() << 31;
}

void TestMiscFunc::firstbit()
{
    QFETCH(int, value);
    QFETCH(int, first);
    QCOMPARE(int(::firstbit(value)), first);
}

void TestMiscFunc::pow2_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<float>("expected");

    QTest::newRow("8") << 8 << 256.0f;
    QTest::newRow("0") << 0 << 1.0f;
    QTest::newRow("-2") << -2 << 0.25f;
    QTest::newRow("30") << 30 << 1073741824.0f;
    QTest::newRow("-30") << -30 << float(1.0 / 1073741824.0);
    QTest::newRow("31 clamps to 30") << 31 << 1073741824.0f;
    QTest::newRow("INT_MAX clamps") << std::numeric_limits<int>::max() << 1073741824.0f;
    QTest::newRow("INT_MIN clamps") << std::numeric_limits<int>::min() << float(1.0 / 1073741824.0);
}

void TestMiscFunc::pow2()
{
    QFETCH(int, n);
    QFETCH(float, expected);
    QCOMPARE(m_pow2(n), expected);
}

void TestMiscFunc::signAndBcd()
{
    QCOMPARE(sign(-7), -1);
    QCOMPARE(sign(0), 0);
    QCOMPARE(sign(std::numeric_limits<int>::min()), -1);
    QCOMPARE(sign(3), 1);
    QCOMPARE(hexdec(0x59), 59);
    QCOMPARE(hexdec(0x00), 0);
    // Digits are not checked: 0xFF is 15 * 10 + 15.
    QCOMPARE(hexdec(0xFF), 165);
}

void TestMiscFunc::saturation_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("sum");
    QTest::addColumn<qint64>("difference");
    QTest::addColumn<qint64>("product");

    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("small") << qint64(-7) << qint64(3) << qint64(-4) << qint64(-10) << qint64(-21);
    QTest::newRow("delay times step")
        << qint64(0xFFFFFFFFll) << qint64(1 << 20) << qint64(0xFFFFFFFFll + (1 << 20))
        << qint64(0xFFFFFFFFll - (1 << 20)) << qint64(0xFFFFFFFFll) * (1 << 20);
    QTest::newRow("top end") << max << qint64(1) << max << max - 1 << max;
    QTest::newRow("bottom end") << min << qint64(-1) << min << min + 1 << max;
    QTest::newRow("past both") << min << max << qint64(-1) << min << min;
}

void TestMiscFunc::saturation()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, sum);
    QFETCH(qint64, difference);
    QFETCH(qint64, product);
    QCOMPARE(qint64(addSat(a, b)), sum);
    QCOMPARE(qint64(subSat(a, b)), difference);
    QCOMPARE(qint64(mulSat(a, b)), product);
}

void TestMiscFunc::truncation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // finiteToInt takes only numbers: it refuses NaN and the infinities and leaves its output.
    QTest::addColumn<bool>("finite");

    QTest::newRow("toward zero, positive") << 2.96 << 2 << true;
    QTest::newRow("toward zero, negative") << -2.96 << -2 << true;
    QTest::newRow("NaN") << std::nan("") << 0 << false;
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity()
                          << std::numeric_limits<int>::max() << false;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity()
                          << std::numeric_limits<int>::min() << false;
    QTest::newRow("just past int") << 2147483648.5 << std::numeric_limits<int>::max() << true;
    QTest::newRow("int min exactly") << -2147483648.0 << std::numeric_limits<int>::min() << true;
}

void TestMiscFunc::truncation()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QFETCH(bool, finite);
    QCOMPARE(truncToInt(value), expected);
    int out = 7;
    QCOMPARE(finiteToInt(value, out), finite);
    QCOMPARE(out, finite ? expected : 7);
}

QTEST_APPLESS_MAIN(TestMiscFunc)
#include "tst_miscfunc.moc"
