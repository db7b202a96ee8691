// The window wires the trace, scale and cursor computations to its chart: series points and
// visibility, the distance labels in the scene, the parameter texts and dial, the cursors.
#include "windowfixture.h"

#include "cont_dial.h"
#include "curarrow.h"
#include "legendbutton.h"
#include "tracebuilder.h"

#include <QGraphicsScene>
#include <QPushButton>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

using QtCharts::QXYSeries;

namespace {
QStringList visibleTexts(MainWindow *w)
{
    QStringList texts;
    for (auto &label : w->axis_lbl)
        if (label.isVisible())
            texts << label.text();
    return texts;
}
} // namespace

class TestChartWindow : public QObject
{
    Q_OBJECT

private slots:
    void tracesAndModes();
    void reloadRedrawsOnlyChangedTraces_data();
    void reloadRedrawsOnlyChangedTraces();
    void distanceLabelsInScene();
    void scrollButtonsFollowWindow();
    void kuDialReadsOnButton();
    void offsetClamps_data();
    void offsetClamps();
    void zoomButtonRecentresOnCursor();
    void selectingBSwapsPensAndStacking();
    void cursorReadouts();
};

void TestChartWindow::tracesAndModes()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a, a}));
    QCOMPARE(w->rfg_series[0]->count(), 499);
    QCOMPARE(w->rfg_series[0]->pen().color(), QColor(0, 255, 0));
    QCOMPARE(w->rfg_series[1]->pen().color(), QColor(0, 255, 255));
    QCOMPARE(w->rfg_series[0]->pen().widthF(), 2.0); // selected
    QCOMPARE(w->rfg_series[1]->pen().widthF(), 1.0);

    w->smooth_button->setChecked(true);
    QVERIFY(!w->rfg_series[0]->isVisible());
    QVERIFY(w->rfg_series_sp[0]->isVisible());
    QCOMPARE(w->rfg_series_sp[0]->count(), 250);
    QVERIFY(!w->rfg_series_sp[2]->isVisible()); // empty slot left alone
    w->smooth_button->setChecked(false);

    // A copy of the master is a flat line at 0 in difference mode, on a dark blue scene.
    w->difference_button->setChecked(true);
    QCOMPARE(w->Plot_Scene->backgroundBrush().color(), QColor(40, 40, 60));
    const QVector<QPointF> diff = seriesPoints(w->rfg_series[1]);
    QCOMPARE(diff.size(), 499);
    for (const QPointF &p : diff)
        QCOMPARE(p.y(), 0.0);
    QVERIFY(seriesPoints(w->rfg_series[0]) != diff);
    w->difference_button->setChecked(false);
    QCOMPARE(w->Plot_Scene->backgroundBrush().color(), QColor(11, 12, 13));
}

void TestChartWindow::reloadRedrawsOnlyChangedTraces_data()
{
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<bool>("fileChanged");
    QTest::newRow("staircase, same file") << false << false;
    QTest::newRow("staircase, file changed") << false << true;
    QTest::newRow("smooth, same file") << true << false;
    QTest::newRow("smooth, file changed") << true << true;
}

// A reset of a slot reads its file again; an unchanged trace keeps its points (Qt Charts would
// stroke it all again), a changed one shows the file's new points.
void TestChartWindow::reloadRedrawsOnlyChangedTraces()
{
    QFETCH(bool, smooth);
    QFETCH(bool, fileChanged);
    WindowFixture f;
    const QString master = f.writeFile("master.tdr");
    tdrgen::Params p;
    p.kind = tdrgen::Kind::Short;
    const QString other = f.writeFile("other.tdr", p);
    MainWindow *w = f.start(settingsWithFiles({master, other}));
    w->smooth_button->setChecked(smooth);
    QXYSeries *series = smooth ? static_cast<QXYSeries *>(w->rfg_series_sp[1])
                               : static_cast<QXYSeries *>(w->rfg_series[1]);
    const QVector<QPointF> before = seriesPoints(series);
    QVERIFY(!before.isEmpty());
    if (fileChanged) {
        p.faultSample = 60;
        QCOMPARE(f.writeFile("other.tdr", p), other);
    }
    QSignalSpy replaced(series, &QXYSeries::pointsReplaced);
    w->resetCurrent_slot(1);

    QVector<QPointF> points, points_sp;
    trace::buildPlain(w->rfg_DATA[1].view(), smooth, points, points_sp);
    QCOMPARE(seriesPoints(series), smooth ? points_sp : points);
    QCOMPARE(seriesPoints(series) != before, fileChanged);
    QCOMPARE(replaced.count(), fileChanged ? 1 : 0);
}

void TestChartWindow::distanceLabelsInScene()
{
    WindowFixture f;
    MainWindow *w = f.start();
    QVERIFY(w->trueWidth > 0);
    QVERIFY(qAbs(w->dist_coef - 0.125) < 1e-8); // the KU is a float
    // 0 .. 250 base steps is 31.25 m: a 2.5 m step, twelve lines, start marker 0.0.
    const QStringList texts = visibleTexts(w);
    QCOMPARE(texts.size(), 12);
    QCOMPARE(texts.first(), QString("2.5"));
    QCOMPARE(texts.last(), QString("30.0"));
    QVERIFY(w->axis_0_lbl[0].isVisible());
    QCOMPARE(w->axis_0_lbl[0].text(), QString("0.0"));
    QVERIFY(!w->axis_0_lbl[1].isVisible());
    // Labels sit under the plot area, lines span it.
    const QRectF plot = w->Plot_Chart->mapRectToScene(w->Plot_Chart->plotArea());
    QVERIFY(w->axis_lbl[0].y() >= plot.bottom());
    QCOMPARE(w->axis_lines[0].line().length(), plot.height());
    w->scale_change(3);
    QCOMPARE(visibleTexts(w).size(), 9);
    QCOMPARE(w->axis_0_lbl[1].text(), QString("250"));
}

void TestChartWindow::scrollButtonsFollowWindow()
{
    WindowFixture f;
    MainWindow *w = f.start();
    QVERIFY(!w->scroll_left_button->isEnabled());
    QVERIFY(w->scroll_right_button->isEnabled());
    w->scale_change(1);
    QTest::mouseClick(w->scroll_right_button, Qt::LeftButton);
    QCOMPARE(w->cust_axisX->min(), 2.0);
    QVERIFY(w->scroll_left_button->isEnabled());
    // A step past the start is void.
    w->setPlotRange(10, 510);
    w->plotScroll(-16);
    QCOMPARE(w->cust_axisX->min(), 10.0);
    QVERIFY(w->scroll_left_button->isEnabled());
    w->setPlotRange(63500, 64000);
    QVERIFY(!w->scroll_right_button->isEnabled());
}

void TestChartWindow::kuDialReadsOnButton()
{
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}));
    w->KU_button->setChecked(true);
    QCOMPARE(w->param_dial->trueMax, 9000);
    // 1.49896229 in thousandths above 1.0, rounded: the first notch up reaches 1.500.
    QCOMPARE(w->param_dial->trueValue, 499);
    w->paramSetup_slot(499);
    QCOMPARE(w->KU_button->text(), QString("KU\n1.499"));
    QCOMPARE(w->param_dial->titleText, QString("KU\n1.499"));
    QCOMPARE(float(w->rfg_DATA[0].f_p_tarn.ch.params.KU), float(w->master_params.KU));
    w->KU_change(0.5);
    QCOMPARE(float(w->master_params.KU), 1.0f);
    w->KU_change(12);
    QCOMPARE(float(w->master_params.KU), 10.0f);
    w->KU_change(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(w->KU_button->text(), QString("KU\n1.499"));
}

void TestChartWindow::offsetClamps_data()
{
    QTest::addColumn<float>("minstep");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("scroll");
    QTest::newRow("70000 -> 64000") << 1.25f << 70000 << 64000;
    QTest::newRow("63999 at c 4") << 5.0f << 63999 << 63996;
    QTest::newRow("7 at c 4") << 5.0f << 7 << 4;
    QTest::newRow("-7 at c 4") << 5.0f << -7 << -4;
}

void TestChartWindow::offsetClamps()
{
    QFETCH(float, minstep);
    QFETCH(int, request);
    QFETCH(int, scroll);
    WindowFixture f;
    tdrgen::Params p;
    p.sample_minstep = minstep;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr", p)}));
    w->H_Offset_change(request);
    QCOMPARE(w->rfg_DATA[0].scroll, scroll);
    QCOMPARE(w->H_offset_button->text(), "X Shift\n" + w->count_to_distance(scroll));
    w->V_Offset_change(300);
    QCOMPARE(w->rfg_DATA[0].offset, 256);
    w->V_Offset_change(-300);
    QCOMPARE(w->rfg_DATA[0].offset, -256);
    QCOMPARE(w->V_offset_button->text(), QString("Y Shift\n-256"));
}

void TestChartWindow::zoomButtonRecentresOnCursor()
{
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}));
    w->scale_change(8);
    w->cursorSetup_slot(2000);
    QTest::mouseClick(w->scale_down_button, Qt::LeftButton); // zoom in: 32000 wide
    QCOMPARE(w->master_scale, 7);
    QCOMPARE(w->cust_axisX->min(), 0.0);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w->scale_down_button, Qt::LeftButton);
    QCOMPARE(w->master_scale, 4); // 4000 wide, centred on 2000
    QCOMPARE(w->cust_axisX->min(), 0.0);
    QTest::mouseClick(w->scale_down_button, Qt::LeftButton);
    QCOMPARE(w->cust_axisX->min(), 1000.0);
    QCOMPARE(w->cust_axisX->max(), 3000.0);
    w->scale_change(9);
    QCOMPARE(w->master_scale, 8);
    w->scale_change(-1);
    QCOMPARE(w->master_scale, 0);
    QVERIFY(w->scale_up_button->isEnabled());
    QVERIFY(!w->scale_down_button->isEnabled());
}

void TestChartWindow::selectingBSwapsPensAndStacking()
{
    WindowFixture f;
    MainWindow *w = f.start();
    auto order = [w] {
        const QList<QGraphicsItem *> items = w->Plot_Scene->items(Qt::DescendingOrder);
        return items.indexOf(w->cur_arrowA->group) < items.indexOf(w->cur_arrowB->group);
    };
    QCOMPARE(w->cursor_A->pen().color(), QColor(Qt::yellow));
    QVERIFY(order()); // A on top
    w->curB_button->setChecked(true);
    QCOMPARE(w->Cur_flag, CURSOR_B);
    QCOMPARE(w->cursor_B->pen().color(), QColor(Qt::yellow));
    QCOMPARE(w->cursor_A->pen().color(), QColor(Qt::gray));
    QCOMPARE(w->cursor_A_add->pen().style(), Qt::DashLine);
    QCOMPARE(w->cursor_B_add->pen().widthF(), 1.0);
    QVERIFY(!order()); // B on top
    QVERIFY(w->curB_nav_button->isChecked());
    QVERIFY(w->curB_action->isChecked());
    QCOMPARE(w->cur_arrowB->color, QColor(Qt::yellow));
    QCOMPARE(w->cur_arrowA->br_style, Qt::NoBrush);
    // The navigation button reaches the top bar and through it the selection.
    w->curA_nav_button->setChecked(true);
    QVERIFY(w->curA_button->isChecked());
    QCOMPARE(w->Cur_flag, CURSOR_A);
}

void TestChartWindow::cursorReadouts()
{
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}));
    const qint8 *s = w->rfg_DATA[0].f_p_tarn.samples;
    w->cursorSetup_slot(100);
    QCOMPARE(w->cursor_A_pos, 100);
    QCOMPARE(w->cursor_A_pos_Y, int(s[100]));
    QCOMPARE(w->curA_button->text(), QString("Cursor A\n x = 12.50 m\n y = %1").arg(int(s[100])));
    QCOMPARE(w->cursor_A->at(0), QPointF(100, -128));
    QCOMPARE(w->cursor_A_add->at(1), QPointF(64000, s[100]));
    w->curB_button->setChecked(true);
    w->cursorSetup_slot(40);
    QCOMPARE(w->delta_lbl->text(), QString("Δ = 7.50 m"));
    QCOMPARE(w->cursor_dial->titleText, QString("Cursor B\n5.00 m"));
    // Past the 250th sample there is no level.
    w->cursorSetup_slot(250);
    QCOMPARE(w->curB_button->text(), QString("Cursor B\n x = 31.25 m\n y = "));
    QCOMPARE(w->cursor_B_pos_Y, std::nullopt);
    // The offsets re-place both cursors on the changed trace.
    w->V_Offset_change(10);
    QCOMPARE(w->cursor_A_pos_Y, int(s[100]) + 10);
    QCOMPARE(w->Cur_flag, CURSOR_B);
    QCOMPARE(w->cursor_dial->trueValue, 250);
}

QTEST_MAIN(TestChartWindow)
#include "tst_chartwindow.moc"
