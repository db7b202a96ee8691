// Guards that the highlighted legend button is always the selected slot, the one the chart
// title, the readouts and the offsets act on, after every action that can change the selection.
#include "dialoghelpers.h"
#include "windowfixture.h"

#include "legendbutton.h"

#include <QPushButton>

class TestSelection : public QObject
{
    Q_OBJECT

private slots:
    void checkedButtonIsTheSelectedSlot_data();
    void checkedButtonIsTheSelectedSlot();
    void typedShiftGoesToTheHighlightedSlot();
};

void TestSelection::checkedButtonIsTheSelectedSlot_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("selected"); // the slot selected after the action

    // Three files loaded with master 0 and slot 2 chosen by the user before each action.
    QTest::newRow("Files...: the master is selected") << "files" << 0;
    QTest::newRow("Reset All: the master is selected") << "reset all" << 0;
    QTest::newRow("Reset on the master resets all") << "reset master" << 0;
    QTest::newRow("Reset of the selected slot") << "reset selected" << 2;
    QTest::newRow("Clear of the selected slot") << "clear selected" << 2;
    QTest::newRow("Clear of the master") << "clear master" << 2;
    QTest::newRow("Set as Master") << "set master" << 2;
    QTest::newRow("Load into another slot") << "load" << 2;
    QTest::newRow("difference mode") << "difference" << 2;
    QTest::newRow("a click on another slot") << "click" << 1;
}

void TestSelection::checkedButtonIsTheSelectedSlot()
{
    QFETCH(QString, action);
    QFETCH(int, selected);

    WindowFixture f;
    const QStringList paths = {f.writeFile("a.tdr"), f.writeFile("b.tdr"), f.writeFile("c.tdr")};
    MainWindow *w = f.start(settingsWithFiles(paths, 0));
    // The start-up load selects the stored master and highlights it.
    QCOMPARE(w->rfg_ID, 0);
    QCOMPARE(w->rfg_buttons->checkedId(), 0);
    w->selected_rfg[2]->click();
    QCOMPARE(w->rfg_ID, 2);

    if (action == "files") {
        const Answerer answerer = answerFileDialog(f.dir.path(), {"a.tdr", "b.tdr", "c.tdr"});
        w->files_slot();
    } else if (action == "reset all") {
        w->reset_all_button->click();
    } else if (action == "reset master") {
        emit w->selected_rfg[0]->reset_signal(0);
    } else if (action == "reset selected") {
        emit w->selected_rfg[2]->reset_signal(2);
    } else if (action == "clear selected") {
        emit w->selected_rfg[2]->clear_signal(2);
    } else if (action == "clear master") {
        emit w->selected_rfg[0]->clear_signal(0);
    } else if (action == "set master") {
        emit w->selected_rfg[1]->master_signal(1);
    } else if (action == "load") {
        w->add_Selected_RFG(f.writeFile("d.tdr"), 4);
    } else if (action == "difference") {
        w->difference_button->setChecked(true);
    } else if (action == "click") {
        w->selected_rfg[1]->click();
    }

    QCOMPARE(w->rfg_ID, selected);
    QCOMPARE(w->rfg_buttons->checkedId(), w->rfg_ID);
    QVERIFY(w->selected_rfg[w->rfg_ID]->isChecked());
    // A click on the highlighted button keeps that slot selected.
    w->selected_rfg[w->rfg_ID]->click();
    QCOMPARE(w->rfg_ID, selected);
    QCOMPARE(w->rfg_buttons->checkedId(), selected);
}

// The fault as met: RFG 3 highlighted after Reset All while the master was selected, and a
// typed X Shift went to the master.
void TestSelection::typedShiftGoesToTheHighlightedSlot()
{
    WindowFixture f;
    const QStringList paths = {f.writeFile("a.tdr"), f.writeFile("b.tdr"), f.writeFile("c.tdr")};
    MainWindow *w = f.start(settingsWithFiles(paths, 0));
    w->selected_rfg[2]->click();
    w->reset_all_button->click();
    const int highlighted = w->rfg_buttons->checkedId();
    w->H_Offset_change(16);
    QCOMPARE(w->rfg_DATA[highlighted].scroll, 16);
    for (int i = 0; i < 3; ++i)
        if (i != highlighted)
            QCOMPARE(w->rfg_DATA[i].scroll, 0);
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
