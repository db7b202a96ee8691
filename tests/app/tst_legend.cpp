// The legend column and the master slot: which slot becomes master, what that does to zoom,
// window and icons, clearing slots, and the texts of empty slots.
#include "windowfixture.h"

#include "legendbutton.h"
#include "slotrules.h"

#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace {
// Icons have no comparison of their own, so they are drawn at one size and brought to one pixel
// format, which lets QImage compare them pixel by pixel.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
}
bool hasIcon(LegendButton *b, const QString &path)
{
    // The qualified call reads the icon the base button really holds, whatever LegendButton may
    // declare under the same name.
    return iconImage(b->QAbstractButton::icon()) == iconImage(QIcon(path));
}
// Only the step and the delay are set; the other parameters keep the generator's defaults. The
// step decides the zoom a master brings: 2.5 gives scale 1 and 5.0 gives scale 2.
tdrgen::Params withStep(float minstep, quint32 delay = 0)
{
    tdrgen::Params p;
    p.sample_minstep = minstep;
    p.delay = delay;
    return p;
}
} // namespace

class TestLegend : public QObject
{
    Q_OBJECT

private slots:
    void firstFileBecomesMaster();
    void clearingTheMaster();
    void emptySlotNeverLooksMaster_data();
    void emptySlotNeverLooksMaster();
    void masterIdOutOfRange_data();
    void masterIdOutOfRange();
    void sameMasterTwiceChangesNothing();
    void masterSetsZoomAndWindow();
    void iconsFollowVisibilityAndMaster();
    void storedMasterNotLoaded();
    void emptySlotSelected();
};

void TestLegend::firstFileBecomesMaster()
{
    WindowFixture f;
    MainWindow *w = f.start();
    QVERIFY(!w->master_is_set);
    // Slot 3 is used with slots 0 to 2 empty, so becoming master depends on being the first file
    // loaded and not on the slot's position.
    w->add_Selected_RFG(f.writeFile("s.tdr", withStep(5.0f)), 3);
    QCOMPARE(w->rfg_master_ID, 3);
    QVERIFY(w->master_is_set);
    QVERIFY(w->selected_rfg[3]->mast());
    QVERIFY(hasIcon(w->selected_rfg[3], "://icons/canal_64/canal_4M"));
    QCOMPARE(w->master_scale, 2);
    // Becoming master does not select the slot: the selection stays at 0 while the master is 3.
    QCOMPARE(w->rfg_ID, 0);
    QCOMPARE(w->selected_rfg[3]->text().section('\n', 0, 0), QString("RFG 4"));
}

void TestLegend::clearingTheMaster()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start();
    for (int slot : {0, 2, 5})
        w->add_Selected_RFG(a, slot);
    QCOMPARE(w->rfg_master_ID, 0);
    // The role passes to the lowest slot still loaded: with 2 and 5 left it goes to 2, and then to
    // 5.
    w->remove_Selected_RFG(0);
    QCOMPARE(w->rfg_master_ID, 2);
    QVERIFY(w->selected_rfg[2]->mast());
    QVERIFY(!w->selected_rfg[0]->mast());
    w->remove_Selected_RFG(2);
    QCOMPARE(w->rfg_master_ID, 5);
    w->remove_Selected_RFG(5);
    QVERIFY(!w->master_is_set);
    // rfg_read_index holds one bit for each loaded slot, so 0 means that nothing is loaded.
    QCOMPARE(int(w->rfg_read_index), 0);
    QCOMPARE(w->selected_rfg[5]->text(), QString("RFG 6\n(not loaded)"));
    // The next file becomes master again.
    w->add_Selected_RFG(a, 4);
    QCOMPARE(w->rfg_master_ID, 4);
}

void TestLegend::emptySlotNeverLooksMaster_data()
{
    QTest::addColumn<QList<int>>("clearOrder"); // slots 0, 2 and 5 are loaded, 0 is master
    QTest::newRow("master first") << QList<int> {0, 2, 5};
    // Here the master stays in place until the last removal, so no successor is left to take the
    // mark away from slot 0.
    QTest::newRow("master last") << QList<int> {2, 5, 0};
    QTest::newRow("master in the middle") << QList<int> {5, 0, 2};
}

void TestLegend::emptySlotNeverLooksMaster()
{
    QFETCH(QList<int>, clearOrder);
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start();
    for (int slot : {0, 2, 5})
        w->add_Selected_RFG(a, slot);
    for (int slot : clearOrder) {
        w->remove_Selected_RFG(slot);
        // All slots are checked after each removal, so a mark that is wrong only for a moment in
        // the sequence is found too.
        for (int i = 0; i < slotrules::kSlots; ++i) {
            if (!checkbit(w->rfg_read_index, i))
                QVERIFY2(!w->selected_rfg[i]->mast(), qPrintable(QString::number(i)));
        }
    }
    QVERIFY(!w->master_is_set);
}

void TestLegend::masterIdOutOfRange_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("7") << 7;
    QTest::newRow("-1") << -1;
    // The slots run from 0 to 5, so 6 is the first id past the end.
    QTest::newRow("6") << 6;
}

void TestLegend::masterIdOutOfRange()
{
    QFETCH(int, id);
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    // The master starts at 2, so the fallback to 0 shows as a real change and the old master can
    // be seen to lose its mark.
    MainWindow *w = f.start(settingsWithFiles({a, a, a}, 2));
    QCOMPARE(w->rfg_master_ID, 2);
    w->setMasterID(id);
    QCOMPARE(w->rfg_master_ID, 0);
    QCOMPARE(w->getMasterID(), 0);
    QVERIFY(w->selected_rfg[0]->mast());
    QVERIFY(!w->selected_rfg[2]->mast());
    QCOMPARE(int(w->settingsData->master_ID), 0);
}

void TestLegend::sameMasterTwiceChangesNothing()
{
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr", withStep(2.5f))}));
    QCOMPARE(w->master_scale, 1);
    // A zoom chosen by hand, different from the 1 that the file's step gives. Setting the same
    // master again must not put it back to 1.
    w->scale_change(5);
    w->setMasterID(0);
    QCOMPARE(w->master_scale, 5);
}

void TestLegend::masterSetsZoomAndWindow()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    const QString b = f.writeFile("b.tdr", withStep(5.0f, 100));
    MainWindow *w = f.start(settingsWithFiles({a, b}));
    QCOMPARE(w->master_scale, 0);
    w->setMasterID(1);
    QCOMPARE(w->master_scale, 2);
    // The window starts at the new master's delay of 100 and spans 1000, which puts its end at
    // 1100.
    QCOMPARE(w->cust_axisX->min(), 100.0);
    QCOMPARE(w->cust_axisX->max(), 1100.0);
    // Empty slots step like the master.
    QCOMPARE(w->rfg_DATA[4].coef_from_min, 4);
}

void TestLegend::iconsFollowVisibilityAndMaster()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a, a}));
    LegendButton *m = w->selected_rfg[0];
    LegendButton *other = w->selected_rfg[1];
    QVERIFY(hasIcon(m, "://icons/canal_64/canal_1M"));
    QVERIFY(hasIcon(other, "://icons/canal_64/canal_2"));
    // Hiding wins over the master mark: the slot is still master but shows the disabled icon.
    w->RFG_visibleToggle(0, false);
    QVERIFY(hasIcon(m, "://icons/canal_64/Canal_Disabled"));
    QVERIFY(!w->rfg_series[0]->isVisible());
    w->RFG_visibleToggle(1, false);
    // Slot 1 becomes master while hidden, so its icon must stay disabled. The "M" form appears
    // only once it is shown again, and slot 0 then comes back with the plain icon.
    w->setMasterID(1);
    QVERIFY(hasIcon(other, "://icons/canal_64/Canal_Disabled"));
    w->RFG_visibleToggle(1, true);
    QVERIFY(hasIcon(other, "://icons/canal_64/canal_2M"));
    w->RFG_visibleToggle(0, true);
    QVERIFY(hasIcon(m, "://icons/canal_64/canal_1"));
    // The legend menu asks for the opposite of what is shown.
    QSignalSpy spy(other, &LegendButton::visible_signal);
    other->visible_action->trigger();
    QCOMPARE(spy.count(), 1);
    // Argument 1 is the wanted visibility. The slot is shown at this point, so the request is
    // false, and the button's own state has followed.
    QCOMPARE(spy.at(0).at(1).toBool(), false);
    QVERIFY(!other->vis());
}

void TestLegend::storedMasterNotLoaded()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    // Master 4 is not among the two stored files: the lowest loaded slot takes over.
    MainWindow *w = f.start(settingsWithFiles({a, a}, 4));
    QCOMPARE(w->rfg_master_ID, 0);
    QCOMPARE(w->rfg_ID, 0);
    QVERIFY(w->master_is_set);
    // The empty slot named in the settings must not keep the mark after the master has moved to 0.
    QVERIFY(!w->selected_rfg[4]->mast());
}

void TestLegend::emptySlotSelected()
{
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}));
    // Checking the button selects the slot, as a click would. An empty slot has no values, so the
    // captions are the bare names.
    w->rfg_buttons->button(3)->setChecked(true);
    QCOMPARE(w->rfg_ID, 3);
    QCOMPARE(w->chart_title.text(), QString("RFG 4"));
    QCOMPARE(w->gain_button->text(), QString("Gain"));
    QCOMPARE(w->H_offset_button->text(), QString("X Shift"));
    w->rfg_buttons->button(0)->setChecked(true);
    QVERIFY(w->chart_title.text().startsWith("a, /"));
    // Back on the loaded slot, the gain value returns as a second line under the caption.
    QCOMPARE(w->gain_button->text(), QString("Gain\n12"));
}

QTEST_MAIN(TestLegend)
#include "tst_legend.moc"
