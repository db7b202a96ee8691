// Guards the window's view state: what viewState() holds is what the window shows, the records
// it shares stay alive and unchanged with the state, and stateChanged() fires once per user
// action, never for an action that changes nothing and never in storms.
#include "windowfixture.h"

#include "slotrules.h"
#include "velocity.h"

#include <QPushButton>
#include <QtCharts/QValueAxis>

#include <cstring>
#include <functional>

namespace {

// Sets just the parameters in which the test records differ; the rest keep the defaults of
// tdrgen::Params.
tdrgen::Params record(tdrgen::Kind kind, int fault, int day)
{
    tdrgen::Params p;
    p.kind = kind;
    p.faultSample = fault;
    p.day = day;
    return p;
}

// Three records in slots 0, 1, 2, slot 1 the master.
MainWindow *threeSlots(WindowFixture &f)
{
    // The three records differ in kind, fault sample and day, so a state that held another slot's
    // record would fail the byte comparison.
    const QStringList paths {f.writeFile("a.tdr", record(tdrgen::Kind::OpenEnd, 180, 1)),
        f.writeFile("b.tdr", record(tdrgen::Kind::Short, 120, 2)),
        f.writeFile("c.tdr", record(tdrgen::Kind::Splice, 90, 3))};
    return f.start(settingsWithFiles(paths, 1));
}

} // namespace

using Action = std::function<void(MainWindow *)>;
// QTest keeps row values by meta type, so a std::function needs this declaration before it can be
// a column. The macro has to stand outside any namespace, which is why the alias is not in the
// anonymous one above.
Q_DECLARE_METATYPE(Action)

class TestViewState : public QObject
{
    Q_OBJECT

private slots:
    void holdsWhatTheWindowShows();
    void recordOutlivesReload();
    void oneSignalPerAction_data();
    void oneSignalPerAction();
};

void TestViewState::holdsWhatTheWindowShows()
{
    WindowFixture f;
    MainWindow *w = threeSlots(f);
    // Several settings are moved off their start-up values before the state is taken; a field left
    // at its default could otherwise match by chance.
    w->difference_button->setChecked(true);
    w->applyTypedKu(2.0);
    w->settingsData->distance_unit = velocity::DistanceUnit::Feet;
    // Assigning the unit just changes the stored setting; this call makes the window take it up.
    w->settingsData->updateSettings(SettingsData::sectionMask(SettingsData::LanguageBit));
    // Cursor B has to be the active one before cursorSetup_slot(), which moves whichever cursor is
    // chosen. The state reports that choice as 2.
    w->curB_button->setChecked(true);
    w->cursorSetup_slot(64);

    const ViewState s = w->viewState();
    for (int i = 0; i < slotrules::kSlots; ++i) {
        const ViewState::Slot &slot = s.slot[i];
        QCOMPARE(slot.loaded, i < 3);
        QCOMPARE(slot.visible, i < 3);
        // Empty slots carry a name too, and their `samples` is not null although they hold no
        // record; `loaded` or `record` tells them apart.
        QCOMPARE(slot.name, QStringLiteral("RFG %1").arg(i + 1));
        QCOMPARE(slot.path, i < 3 ? w->rfg_DATA[i].full_path : QString());
        QCOMPARE(bool(slot.record), i < 3);
        QVERIFY(slot.view.samples);
        if (i >= 3)
            continue;
        // The record as read, the view as the window computes with it, pointing into it.
        QCOMPARE(memcmp(slot.record.get(), &w->rfg_DATA[i].f_p_tarn,
                     sizeof(Protocol_Ostrel::TDR_FILE_t)),
            0);
        // This compares addresses, not sample values: the view must point into the record that the
        // state shares, so that both live equally long.
        QCOMPARE(slot.view.samples, slot.record->samples);
        const SlotView own = w->rfg_DATA[i].view();
        QCOMPARE(slot.view.coef, own.coef);
        QCOMPARE(slot.view.delay, own.delay);
        QCOMPARE(slot.view.scroll, own.scroll);
        QCOMPARE(slot.view.offset, own.offset);
    }
    QCOMPARE(s.master, 1);
    QVERIFY(s.hasMaster());
    QVERIFY(s.difference);
    // The master is the trace the others are compared with, so it draws no difference of its own.
    QVERIFY(s.drawsDifference(0));
    QVERIFY(!s.drawsDifference(1));
    QCOMPARE(s.ku, 2.0);
    QCOMPARE(s.metresPerStep, w->dist_coef);
    // Without this, two zeros would satisfy the comparison above.
    QVERIFY(s.metresPerStep > 0);
    QCOMPARE(s.unit, velocity::DistanceUnit::Feet);
    QCOMPARE(s.zoom, w->master_scale);
    QCOMPARE(s.xMin, int(w->cust_axisX->min()));
    QCOMPARE(s.xMax, int(w->cust_axisX->max()));
    QCOMPARE(s.activeCursor, 2);
    QCOMPARE(s.cursorB.position, w->cursor_B_pos);
    QCOMPARE(s.cursorB.level, w->cursor_B_pos_Y);
    QCOMPARE(s.cursorA.position, w->cursor_A_pos);
    QCOMPARE(s.selected, w->rfg_ID);
    QCOMPARE(s.language, w->settingsData->current_language);

    // A slot hidden in the legend is loaded but not visible; a cleared one is neither and
    // shares no record.
    w->RFG_visibleToggle(2, false);
    w->remove_Selected_RFG(0);
    // A ViewState is a snapshot, so the changes show in a newly taken one and not in `s`.
    const ViewState after = w->viewState();
    QVERIFY(after.slot[2].loaded);
    QVERIFY(!after.slot[2].visible);
    QVERIFY(!after.slot[0].loaded);
    QVERIFY(!after.slot[0].record);
}

void TestViewState::recordOutlivesReload()
{
    // A state taken before a slot is read again keeps the record it was taken with.
    WindowFixture f;
    const QString path = f.writeFile("a.tdr", record(tdrgen::Kind::OpenEnd, 180, 1));
    MainWindow *w = f.start(settingsWithFiles({path}));
    const ViewState before = w->viewState();
    // A copy by value, kept apart from the shared record, so that overwriting the record in place
    // would be noticed.
    const Protocol_Ostrel::TDR_FILE_t kept = *before.slot[0].record;
    // The same name, another record.
    f.writeFile("a.tdr", record(tdrgen::Kind::Short, 60, 9));
    w->resetCurrent_slot(0);
    w->add_Selected_RFG(path, 0);
    const ViewState now = w->viewState();
    // `before` still holds the old record, so the new one cannot have been given the same address,
    // and differing pointers prove a separate record.
    QVERIFY(now.slot[0].record != before.slot[0].record);
    QCOMPARE(memcmp(before.slot[0].record.get(), &kept, sizeof kept), 0);
    QCOMPARE(before.slot[0].view.samples, before.slot[0].record->samples);
    // Shows that the second file was really read; with equal samples the checks above would prove
    // little.
    QVERIFY(memcmp(now.slot[0].record->samples, kept.samples, sizeof kept.samples) != 0);
}

void TestViewState::oneSignalPerAction_data()
{
    // The lambdas are wrapped in Action because the value streamed into a row must have exactly
    // the column's type.
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("expected");

    QTest::newRow("select a slot")
        << Action([](MainWindow *w) { w->selected_rfg[2]->click(); }) << 1;
    // rfg_ID is read when the action runs, not when the row is built, so it names the slot
    // selected at that moment.
    QTest::newRow("select the selected slot")
        << Action([](MainWindow *w) { w->selected_rfg[w->rfg_ID]->click(); }) << 0;
    QTest::newRow("difference mode")
        << Action([](MainWindow *w) { w->difference_button->click(); }) << 1;
    QTest::newRow("smooth") << Action([](MainWindow *w) { w->smooth_button->click(); }) << 1;
    QTest::newRow("master") << Action([](MainWindow *w) { w->setMasterID(0); }) << 1;
    QTest::newRow("master again") << Action([](MainWindow *w) { w->setMasterID(1); }) << 0;
    QTest::newRow("typed KU") << Action([](MainWindow *w) { w->applyTypedKu(2.0); }) << 1;
    // The KU in force is a float widened to double; typing it back must count as no change.
    QTest::newRow("same KU") << Action([](MainWindow *w) {
        w->applyTypedKu(double(w->master_params.KU));
    }) << 0;
    QTest::newRow("shift") << Action([](MainWindow *w) { w->H_Offset_change(16); }) << 1;
    QTest::newRow("zoom out") << Action([](MainWindow *w) {
        QTest::mouseClick(w->scale_up_button, Qt::LeftButton);
    }) << 1;
    // The records' step gives the deepest zoom already: the button is disabled.
    QTest::newRow("zoom in at the deepest")
        << Action([](MainWindow *w) { QTest::mouseClick(w->scale_down_button, Qt::LeftButton); })
        << 0;
    // Asks for one step before the start: from a left edge at 0 the shift is -0 - 1 = -1, which
    // the window has to ignore.
    QTest::newRow("scroll past the start")
        << Action([](MainWindow *w) { w->plotScroll(-int(w->cust_axisX->min()) - 1); }) << 0;
    QTest::newRow("cursor") << Action([](MainWindow *w) { w->cursorSetup_slot(1000); }) << 1;
    QTest::newRow("other cursor") << Action([](MainWindow *w) { w->curB_button->click(); }) << 1;
    QTest::newRow("unit") << Action([](MainWindow *w) {
        w->settingsData->distance_unit = velocity::DistanceUnit::Feet;
        w->settingsData->updateSettings(SettingsData::sectionMask(SettingsData::LanguageBit));
    }) << 1;
    QTest::newRow("language") << Action([](MainWindow *w) {
        w->settingsData->current_language = QStringLiteral("ru_RU");
        w->settingsData->updateSettings(SettingsData::sectionMask(SettingsData::LanguageBit));
    }) << 1;
    QTest::newRow("hide a trace") << Action([](MainWindow *w) { w->RFG_visibleToggle(2, false); })
                                  << 1;
    QTest::newRow("clear a slot") << Action([](MainWindow *w) { w->remove_Selected_RFG(2); }) << 1;
    QTest::newRow("reload a slot") << Action([](MainWindow *w) { w->resetCurrent_slot(0); }) << 1;
    // Touches all the slots at once and still has to end in a single signal.
    QTest::newRow("reset all") << Action([](MainWindow *w) { w->reset_all_button->click(); }) << 1;
}

void TestViewState::oneSignalPerAction()
{
    QFETCH(Action, action);
    QFETCH(int, expected);
    WindowFixture f;
    MainWindow *w = threeSlots(f);
    QSignalSpy spy(w, &MainWindow::stateChanged);
    settle(w); // start-up's own notice is not counted
    // A check that fails inside settle() returns from that helper alone, so the test has to stop
    // itself here.
    QVERIFY(!QTest::currentTestFailed());
    spy.clear();
    const ViewState before = w->viewState();
    action(w);
    // The signal may come after the action has returned, so counting waits until the window has
    // settled; extra signals would arrive in that time too.
    settle(w);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(spy.count(), expected);
    // A signal means the state really moved; none means it is as it was.
    const ViewState after = w->viewState();
    // Lists the fields that the rows above can change. A new row that changes something else needs
    // its field added here, or `moved` stays false and the last check fails.
    const bool moved = after.selected != before.selected || after.difference != before.difference
        || after.smooth != before.smooth || after.master != before.master || after.ku != before.ku
        || after.zoom != before.zoom || after.xMin != before.xMin
        || after.cursorA.position != before.cursorA.position
        || after.activeCursor != before.activeCursor || after.unit != before.unit
        || after.language != before.language || after.slot[0].record != before.slot[0].record
        || after.slot[2].visible != before.slot[2].visible
        || after.slot[2].loaded != before.slot[2].loaded
        || after.slot[0].view.scroll != before.slot[0].view.scroll
        || after.slot[1].view.scroll != before.slot[1].view.scroll;
    QCOMPARE(moved, expected > 0);
}

QTEST_MAIN(TestViewState)
#include "tst_viewstate.moc"
