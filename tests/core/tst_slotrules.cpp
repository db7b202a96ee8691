// Guards the slot rules: which numbers name a slot, which slot becomes the master, and which one
// takes over when the master goes, for numbers from buttons, settings files and signals alike.
#include "slotrules.h"

#include <QtTest>

#include <limits>

class TestSlotRules : public QObject
{
    Q_OBJECT

private slots:
    void slotNumbers_data();
    void slotNumbers();
    void loaded_data();
    void loaded();
    void masterAfterLoad_data();
    void masterAfterLoad();
    void masterAfterClear_data();
    void masterAfterClear();
};

void TestSlotRules::slotNumbers_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("isSlot");
    QTest::addColumn<int>("read"); // slotOrFirst
    QTest::addColumn<int>("master"); // masterFor

    QTest::newRow("first slot") << 0 << true << 0 << 0;
    QTest::newRow("slot 3") << 3 << true << 3 << 3;
    QTest::newRow("last slot") << 5 << true << 5 << 5;
    // setMasterID(7) and setMasterID(-1) make slot 0 the master.
    QTest::newRow("one past the last") << 6 << false << 0 << 0;
    QTest::newRow("7") << 7 << false << 0 << 0;
    QTest::newRow("no master yet") << -1 << false << 0 << 0;
    QTest::newRow("a char's 100, firstbit of nothing") << 100 << false << 0 << 0;
    QTest::newRow("int min") << std::numeric_limits<int>::min() << false << 0 << 0;
    QTest::newRow("int max") << std::numeric_limits<int>::max() << false << 0 << 0;
}

void TestSlotRules::slotNumbers()
{
    QFETCH(int, id);
    QFETCH(bool, isSlot);
    QFETCH(int, read);
    QFETCH(int, master);
    QCOMPARE(slotrules::isSlot(id), isSlot);
    QCOMPARE(slotrules::slotOrFirst(id), read);
    QCOMPARE(slotrules::masterFor(id), master);
}

void TestSlotRules::loaded_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("{0, 2, 5} holds 2") << 0b100101 << 2 << true;
    QTest::newRow("{0, 2, 5} lacks 1") << 0b100101 << 1 << false;
    QTest::newRow("{0, 2, 5} holds 5") << 0b100101 << 5 << true;
    // Bits beyond the six slots (a hand-edited settings mask) name no slot.
    QTest::newRow("bit 6 is no slot") << 0xFF << 6 << false;
    QTest::newRow("negative number") << -1 << -1 << false;
    QTest::newRow("empty set") << 0 << 0 << false;
}

void TestSlotRules::loaded()
{
    QFETCH(int, set);
    QFETCH(int, id);
    QFETCH(bool, loaded);
    QCOMPARE(slotrules::isLoaded(set, id), loaded);
}

void TestSlotRules::masterAfterLoad_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("master");

    QTest::newRow("stored master loaded") << 3 << 0b001011 << 3;
    QTest::newRow("stored master 0 loaded") << 0 << 0b000001 << 0;
    // Fewer files chosen than the master's slot number: the lowest loaded slot takes over.
    QTest::newRow("stored master left empty") << 4 << 0b000110 << 1;
    QTest::newRow("stored master out of range") << 9 << 0b110000 << 4;
    QTest::newRow("stored master negative") << -1 << 0b000100 << 2;
    QTest::newRow("nothing loaded") << 2 << 0 << slotrules::kNoMaster;
}

void TestSlotRules::masterAfterLoad()
{
    QFETCH(int, stored);
    QFETCH(int, set);
    QFETCH(int, master);
    QCOMPARE(slotrules::masterAfterLoad(stored, set), master);
}

void TestSlotRules::masterAfterClear_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("master");

    // Master 0 with {0, 2, 5}: clearing 0 makes 2 the master, clearing 2 and 5 leaves none.
    QTest::newRow("{2, 5} left") << 0b100100 << 2;
    QTest::newRow("{5} left") << 0b100000 << 5;
    QTest::newRow("nothing left") << 0 << slotrules::kNoMaster;
    QTest::newRow("only bits beyond the slots") << 0b11000000 << slotrules::kNoMaster;
}

void TestSlotRules::masterAfterClear()
{
    QFETCH(int, left);
    QFETCH(int, master);
    QCOMPARE(slotrules::masterAfterClear(left), master);
}

QTEST_APPLESS_MAIN(TestSlotRules)
#include "tst_slotrules.moc"
