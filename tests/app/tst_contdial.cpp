// Guards the multi-turn dial: wraps over the top are counted, the running value is clamped
// without storing the excess, a press is not movement, and the accuracy sets the steps.
#include "cont_dial.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

class TestContDial : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void folding_data();
    void folding();
    void clampDoesNotStoreExcess();
    void turnsFollowTheHand_data();
    void turnsFollowTheHand();
    void accuracySteps_data();
    void accuracySteps();
    void pressIsNotMovement();
    void textRectFollowsSize_data();
    void textRectFollowsSize();
    void titleIsPainted();
};

void TestContDial::construction()
{
    Cont_dial dial;
    QCOMPARE(dial.trueValue, 0);
    QCOMPARE(dial.trueMin, 0);
    QCOMPARE(dial.trueMax, 100);
    QCOMPARE(dial.oldValue, 0);
    QVERIFY(dial.titleText.isEmpty());
    QVERIFY(dial.textRect.isNull());
    QCOMPARE(dial.minimum(), 0);
    QCOMPARE(dial.maximum(), 100);
    QCOMPARE(dial.singleStep(), 1);
    QCOMPARE(dial.pageStep(), 10);
    QVERIFY(dial.wrapping());
    QVERIFY(dial.notchesVisible());
}

void TestContDial::folding_data()
{
    QTest::addColumn<int>("accuracy");
    QTest::addColumn<int>("trueMin");
    QTest::addColumn<int>("trueMax");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("oldRaw");
    QTest::addColumn<int>("newRaw");
    QTest::addColumn<int>("expected");
    QTest::newRow("forward wrap 98 -> 2") << 100 << 0 << 1000 << 500 << 98 << 2 << 504;
    QTest::newRow("backward wrap 3 -> 97") << 100 << 0 << 1000 << 500 << 3 << 97 << 494;
    QTest::newRow("plain step") << 100 << 0 << 1000 << 500 << 40 << 47 << 507;
    QTest::newRow("plain step back") << 100 << 0 << 1000 << 500 << 47 << 40 << 493;
    // The windows at the top are a page step (5) wide, edges included.
    QTest::newRow("forward wrap at the window edges 95 -> 5")
        << 100 << 0 << 1000 << 500 << 95 << 5 << 510;
    QTest::newRow("backward wrap at the window edges 5 -> 95")
        << 100 << 0 << 1000 << 500 << 5 << 95 << 490;
    // Just outside the page-wide window at the top: a long way round, not a wrap.
    QTest::newRow("94 -> 2 is no wrap") << 100 << 0 << 1000 << 500 << 94 << 2 << 408;
    QTest::newRow("negative range") << 100 << -300 << -10 << -100 << 98 << 2 << -96;
    QTest::newRow("clamped at max, still emits") << 8 << 0 << 8 << 8 << 3 << 4 << 8;
    QTest::newRow("clamped at min, still emits") << 8 << 0 << 8 << 0 << 4 << 3 << 0;
    QTest::newRow("wrap lands on clamp") << 100 << 0 << 502 << 500 << 98 << 2 << 502;
}

void TestContDial::folding()
{
    QFETCH(int, accuracy);
    QFETCH(int, trueMin);
    QFETCH(int, trueMax);
    QFETCH(int, start);
    QFETCH(int, oldRaw);
    QFETCH(int, newRaw);
    QFETCH(int, expected);

    Cont_dial dial;
    dial.setAccuracy(accuracy);
    dial.trueMin = trueMin;
    dial.trueMax = trueMax;
    dial.trueValue = start;
    dial.oldValue = oldRaw;
    QSignalSpy changed(&dial, &Cont_dial::trueValueChanged);

    dial.trueValue_slot(newRaw);

    QCOMPARE(dial.trueValue, expected);
    QCOMPARE(dial.oldValue, newRaw);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), expected);
}

void TestContDial::turnsFollowTheHand_data()
{
    QTest::addColumn<int>("accuracy");
    QTest::addColumn<int>("step"); // raw steps per move
    // Every speed the settings dialog offers below 100, the scale's 8, and sound ones above.
    for (int speed = 10; speed <= 90; speed += 10) {
        QTest::addRow("speed %d, step 1", speed) << speed << 1;
        QTest::addRow("speed %d, single step", speed) << speed << speed / 10;
    }
    QTest::newRow("scale accuracy 8") << 8 << 1;
    QTest::newRow("speed 99, single step") << 99 << 9;
    QTest::newRow("speed 100") << 100 << 1;
    QTest::newRow("speed 250, step 3") << 250 << 3;
    QTest::newRow("speed 1000, single step") << 1000 << 10;
}

// Two turns clockwise and two back, in small moves as a hand makes them: the running value
// goes up by two turns and comes back to where it started.
void TestContDial::turnsFollowTheHand()
{
    QFETCH(int, accuracy);
    QFETCH(int, step);

    Cont_dial dial;
    dial.setAccuracy(accuracy);
    dial.trueMin = -1000000;
    dial.trueMax = 1000000;
    dial.trueValue = 0;
    dial.setValue(0);
    dial.nullifier_slot();
    dial.setSliderDown(true);

    int raw = 0;
    int lowest = 0, highest = 0;
    QList<int> path;
    const auto move = [&](int by) {
        raw = ((raw + by) % accuracy + accuracy) % accuracy;
        dial.setSliderPosition(raw);
        path << dial.trueValue;
        lowest = qMin(lowest, dial.trueValue);
        highest = qMax(highest, dial.trueValue);
    };
    const int moves = 2 * accuracy / step;
    for (int i = 0; i < moves; ++i)
        move(step);
    QCOMPARE(lowest, 0);
    QCOMPARE(dial.trueValue, moves * step);
    for (int i = 0; i < moves; ++i)
        move(-step);
    QCOMPARE(highest, moves * step);
    QCOMPARE(dial.trueValue, 0);
    // Every move went the way the hand did, by one step.
    for (int i = 1; i < path.size(); ++i)
        QCOMPARE(qAbs(path[i] - path[i - 1]), step);
}

void TestContDial::clampDoesNotStoreExcess()
{
    Cont_dial dial;
    dial.setAccuracy(8);
    dial.trueMin = 0;
    dial.trueMax = 8;
    QSignalSpy changed(&dial, &Cont_dial::trueValueChanged);

    // Three full turns forward, one raw step at a time, passing the top each turn.
    int raw = 0;
    for (int step = 0; step < 3 * 8; ++step) {
        raw = (raw + 1) % 8;
        dial.trueValue_slot(raw);
    }
    QCOMPARE(dial.trueValue, 8);
    QCOMPARE(changed.count(), 3 * 8);

    dial.trueValue_slot(raw - 1 < 0 ? 7 : raw - 1);
    QCOMPARE(dial.trueValue, 7);
}

void TestContDial::accuracySteps_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("single");
    QTest::addColumn<int>("page");
    QTest::newRow("8") << 8 << 8 << 1 << 1;
    QTest::newRow("9") << 9 << 9 << 1 << 1;
    QTest::newRow("10") << 10 << 10 << 1 << 5;
    QTest::newRow("20") << 20 << 20 << 2 << 10;
    QTest::newRow("50") << 50 << 50 << 5 << 25;
    QTest::newRow("99") << 99 << 99 << 9 << 45;
    QTest::newRow("100") << 100 << 100 << 1 << 5;
    QTest::newRow("1000") << 1000 << 1000 << 10 << 50;
    // A settings file may hold any speed: the range never collapses.
    QTest::newRow("0 becomes 1") << 0 << 1 << 1 << 1;
    QTest::newRow("negative becomes 1") << -50 << 1 << 1 << 1;
}

void TestContDial::accuracySteps()
{
    QFETCH(int, n);
    QFETCH(int, maximum);
    QFETCH(int, single);
    QFETCH(int, page);

    Cont_dial dial;
    dial.trueMin = -5;
    dial.trueMax = 50;
    dial.trueValue = 17;
    dial.oldValue = 3;
    dial.setAccuracy(n);

    QCOMPARE(dial.minimum(), 0);
    QCOMPARE(dial.maximum(), maximum);
    QCOMPARE(dial.singleStep(), single);
    QCOMPARE(dial.pageStep(), page);
    QCOMPARE(dial.trueValue, 17);
    QCOMPARE(dial.trueMin, -5);
    QCOMPARE(dial.trueMax, 50);
    QCOMPARE(dial.oldValue, 3);
}

void TestContDial::pressIsNotMovement()
{
    Cont_dial dial;
    dial.resize(120, 120);
    dial.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    dial.trueMax = 1000;
    dial.trueValue = 300;
    dial.setValue(0);
    QSignalSpy changed(&dial, &Cont_dial::trueValueChanged);

    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, dial.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&dial, &event);
    };
    // Grab the knob on its left side: it jumps there, which is not a turn.
    const QPoint left(10, 60);
    send(QEvent::MouseButtonPress, left, Qt::LeftButton);
    const int grabbed = dial.value();
    QVERIFY(grabbed != 0);
    QCOMPARE(dial.oldValue, grabbed);
    QCOMPARE(dial.trueValue, 300);
    QCOMPARE(changed.count(), 0);

    // Dragging to the top is.
    const QPoint top(60, 10);
    send(QEvent::MouseMove, top, Qt::LeftButton);
    const int dragged = dial.value();
    QVERIFY(dragged != grabbed);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dial.trueValue, 300 + dragged - grabbed);

    send(QEvent::MouseButtonRelease, top, Qt::NoButton);
    QCOMPARE(dial.trueValue, 300 + dragged - grabbed);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dial.oldValue, dial.value());
}

void TestContDial::textRectFollowsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRectF>("textRect");
    // Centre of rect() is ((w - 1) / 2, (h - 1) / 2); halves are integer.
    QTest::newRow("200 x 101") << QSize(200, 101) << QRectF(-1, 25, 200, 50);
    QTest::newRow("100 x 100") << QSize(100, 100) << QRectF(-1, 24, 100, 50);
    QTest::newRow("61 x 40") << QSize(61, 40) << QRectF(0, 9, 61, 20);
}

void TestContDial::textRectFollowsSize()
{
    QFETCH(QSize, size);
    QFETCH(QRectF, textRect);
    QWidget holder;
    holder.resize(300, 300);
    Cont_dial *dial = new Cont_dial(&holder);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    dial->resize(size);
    QTRY_COMPARE(dial->textRect, textRect);
}

void TestContDial::titleIsPainted()
{
    Cont_dial dial;
    dial.resize(120, 120);
    dial.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    const QImage blank = dial.grab().toImage();
    dial.setText(QStringLiteral("KU\n1.499"));
    QCOMPARE(dial.titleText, QStringLiteral("KU\n1.499"));
    QVERIFY(dial.grab().toImage() != blank);
}

QTEST_MAIN(TestContDial)
#include "tst_contdial.moc"
