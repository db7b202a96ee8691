// Guards the clock label: its two-line format, a time shown from the start, and the refresh.
#include "datetime_lbl.h"

#include <QDateTime>
#include <QtTest>

// Checks DateTime_lbl from two sides: its static format() against fixed dates, and live labels
// against the system clock. The clock can move on between two readings, so the live tests accept
// either of two neighbouring texts instead of a single one.
class TestDateTimeLbl : public QObject
{
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void showsTimeAtOnce();
    void refreshes();
};

void TestDateTimeLbl::format_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    // Day, month and hour are padded to two digits, and the time line starts with a space.
    QTest::newRow("morning") << QDateTime(QDate(2021, 3, 7), QTime(9, 5, 3))
                             << "07.03.2021\n 09:05:03";
    QTest::newRow("last second of a year")
        << QDateTime(QDate(2021, 12, 31), QTime(23, 59, 59)) << "31.12.2021\n 23:59:59";
    QTest::newRow("midnight") << QDateTime(QDate(2022, 1, 1), QTime(0, 0, 0))
                              << "01.01.2022\n 00:00:00";
    QTest::newRow("afternoon, 24-hour")
        << QDateTime(QDate(1999, 10, 20), QTime(13, 40, 0)) << "20.10.1999\n 13:40:00";
}

void TestDateTimeLbl::format()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QCOMPARE(DateTime_lbl::format(when), text);
}

void TestDateTimeLbl::showsTimeAtOnce()
{
    // The clock is read on both sides of the construction, so the label's own reading lies between
    // the two.
    const QDateTime before = QDateTime::currentDateTime();
    QWidget parent;
    DateTime_lbl label(&parent);
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(label.parentWidget(), &parent);
    QCOMPARE(label.alignment(), Qt::AlignCenter);
    // The constructor may straddle a second.
    const QStringList possible = {DateTime_lbl::format(before), DateTime_lbl::format(after)};
    QVERIFY2(possible.contains(label.text()), qPrintable(label.text()));
}

void TestDateTimeLbl::refreshes()
{
    DateTime_lbl label;
    const QString first = label.text();
    // Polls while running the event loop, which a timer needs in order to fire. The limit spans at
    // least two changes of second.
    QTRY_VERIFY_WITH_TIMEOUT(label.text() != first, 2500);
    const QString now = DateTime_lbl::format(QDateTime::currentDateTime());
    // The second may turn between the label's update and this check, so a text one second old also
    // passes.
    const QString justBefore = DateTime_lbl::format(QDateTime::currentDateTime().addSecs(-1));
    QVERIFY2(label.text() == now || label.text() == justBefore, qPrintable(label.text()));
}

QTEST_MAIN(TestDateTimeLbl)
#include "tst_datetimelbl.moc"
