// The traces on the chart (staircase, spline, difference), the visible x window and the
// distance scale drawn under the plot.
#include "mainwindow.h"

#include "colors.h"
#include "curarrow.h"
#include "cursormath.h"
#include "dictionary.h"
#include "distancescale.h"
#include "distancescaleitems.h"
#include "legendbutton.h"
#include "settingsdata.h"
#include "slotrules.h"
#include "tracebuilder.h"
#include "tracechartsetup.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPushButton>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace QtCharts;

namespace {

// The window's distance scale, drawn as the chart renderer draws its own.
DistanceScaleItems scaleItemsOf(MainWindow &w)
{
    return {w.axis_lbl, w.axis_lines, w.axis_0_lbl, w.axis_0_lines};
}

} // namespace

void MainWindow::load_rfg(int id)
{
    if (!slotrules::isSlot(id))
        return;
    if (drawnAsDifference(id))
        trace::buildDifference(
            slotView(id), slotView(rfg_master_ID), smooth_rfg_flag, points, points_sp);
    else
        trace::buildPlain(slotView(id), smooth_rfg_flag, points, points_sp);
    // Qt Charts lays out and strokes the whole trace again on every replace (a third of a
    // millisecond for a staircase), so a trace that comes out as it is drawn, as on a reset or
    // a reload of an unchanged file, keeps its points.
    QXYSeries *const series = smooth_rfg_flag ? static_cast<QXYSeries *>(rfg_series_sp[id])
                                              : static_cast<QXYSeries *>(rfg_series[id]);
    const QVector<QPointF> &drawn = smooth_rfg_flag ? points_sp : points;
    if (seriesPoints(series) != drawn)
        series->replace(drawn);
    noteStateChange();
}

void MainWindow::seriesUp(QXYSeries *series)
{
    tracechart::raise(Plot_Chart, series);
}

void MainWindow::seriaIsSelected()
{
    // The one caller, rfgSelect_slot, re-places both cursors next, which raises their four
    // lines above these traces again (inactive cursor below the active one). When the selected
    // traces already lie directly below those four lines, the six raises would only come back
    // to the same order.
    const bool b_active = Cur_flag == CURSOR_B;
    QXYSeries *const order_after[] = {rfg_series[rfg_ID], rfg_series_sp[rfg_ID],
        b_active ? cursor_A_add : cursor_B_add, b_active ? cursor_A : cursor_B,
        b_active ? cursor_B_add : cursor_A_add, b_active ? cursor_B : cursor_A};
    const QList<QAbstractSeries *> order = tracechart::drawingOrder(Plot_Chart);
    const int n = int(std::size(order_after));
    if (order.size() < n
        || !std::equal(std::begin(order_after), std::end(order_after), order.end() - n)) {
        seriesUp(rfg_series[rfg_ID]);
        seriesUp(rfg_series_sp[rfg_ID]);
    }
    for (int i = 0; i < slotrules::kSlots; ++i) {
        QPen pen = rfg_series[i]->pen();
        pen.setWidthF(i == rfg_ID ? 2.0 : 1.0);
        rfg_series[i]->setPen(pen);
        rfg_series_sp[i]->setPen(pen);
    }
}

void MainWindow::setSmoothFlag(bool flag)
{
    smooth_rfg_flag = flag;
    noteStateChange();
    for (int i = 0; i < slotrules::kSlots; ++i) {
        if (!isLoaded(i))
            continue;
        const bool shown = selected_rfg[i]->vis();
        rfg_series[i]->setVisible(!flag && shown);
        rfg_series_sp[i]->setVisible(flag && shown);
        load_rfg(i);
    }
}

void MainWindow::setDiff_flag(bool mode)
{
    diff_flag = mode ? DIFF : NORMAL;
    noteStateChange();
    Plot_Scene->setBackgroundBrush(
        QBrush(mode ? colors::kSceneDiff : colors::kSceneNormal, Qt::SolidPattern));
    for (int i = 0; i < slotrules::kSlots; ++i)
        if (isLoaded(i))
            load_rfg(i);
    rfgSelect_slot(rfg_ID);
}

void MainWindow::setPlotRange(int min, int max)
{
    cust_axisX->setRange(min, max);
    noteStateChange();
    const QRectF plot = Plot_Chart->plotArea();
    if (!(double(trueWidth) == plot.width())) {
        const QRectF scene_plot = Plot_Chart->mapRectToScene(plot);
        cur_arrowA->setRect(scene_plot);
        cur_arrowB->setRect(scene_plot);
        trueWidth = float(plot.width());
    }
    scrollfactorX = min;
    setXAxis();
    const int res = max - min;
    cur_arrowA->setXRes(res);
    cur_arrowB->setXRes(res);
    cur_arrowA->moveX(float(double(cursor_A_pos) - min));
    cur_arrowB->moveX(float(double(cursor_B_pos) - min));
    cur_arrowA->vis_state(isCursor_visible(CURSOR_A));
    cur_arrowB->vis_state(isCursor_visible(CURSOR_B));
    scroll_left_button->setEnabled(min != 0);
    scroll_right_button->setEnabled(max != x_length);
}

void MainWindow::plotScroll(int step)
{
    const double lo = cust_axisX->min();
    const double hi = cust_axisX->max();
    // A step past either end is void; there is no partial move to the end.
    if (lo + step < 0 || hi + step > x_length)
        step = 0;
    scrollfactorX = int(lo + step);
    if (scrollfactorX >= 0)
        setPlotRange(scrollfactorX, int(hi + step));
    else
        setPlotRange(0, int(hi - lo));
}

QString MainWindow::count_to_distance(int count)
{
    return distancescale::countToDistance(count, dist_coef, distanceSuffix(), distanceUnit());
}

velocity::DistanceUnit MainWindow::distanceUnit() const
{
    return settingsData ? settingsData->distance_unit : velocity::DistanceUnit::Metres;
}

QString MainWindow::distanceSuffix() const
{
    return distanceUnit() == velocity::DistanceUnit::Feet ? d->DIST_FEET_SUFFIX_STR
                                                          : d->DIST_SUFFIX_STR;
}

QString MainWindow::count_to_level(std::optional<int> level)
{
    return distancescale::countToLevel(level);
}

bool MainWindow::drawnAsDifference(int id) const
{
    // Before a master exists (several files arriving at once in difference mode) a slot is
    // drawn as itself; choosing the master rebuilds every slot right after.
    return trace::drawsDifference(diff_flag == DIFF, id, rfg_master_ID);
}

int MainWindow::cursorStep() const
{
    cursormath::StepInputs in;
    in.masterSet = master_is_set;
    in.currentLoaded = isLoaded(rfg_ID);
    in.currentCoef = slotView(rfg_ID).coef;
    in.difference = drawnAsDifference(rfg_ID);
    in.masterCoef = slotrules::isSlot(rfg_master_ID) ? slotView(rfg_master_ID).coef : 1;
    return cursormath::cursorStep(in);
}

void MainWindow::updateCursorStepText()
{
    cursor_step_lbl.setText(d->CUR_STEP_STR + " = " + count_to_distance(cursorStep()));
}

void MainWindow::axisCreate()
{
    scaleItemsOf(*this).addTo(Plot_Scene, Plot_Chart, cust_axisX);
    for (QGraphicsItem *item : gridItems())
        item->hide();
}

QVector<QGraphicsItem *> MainWindow::gridItems()
{
    QVector<QGraphicsItem *> items;
    for (int i = 0; i < distancescale::kGridLines; ++i)
        items << &axis_lbl[i] << &axis_lines[i];
    for (int i = 0; i < 2; ++i)
        items << &axis_0_lbl[i] << &axis_0_lines[i];
    return items;
}

void MainWindow::axisSetup(QRectF plot, QRectF chart)
{
    plotLeft = float(plot.left());
    scaleItemsOf(*this).layOut(plot, chart);
    setXAxis();
}

void MainWindow::setXAxis()
{
    const QRectF seen = Plot_View
        ? Plot_View->mapToScene(Plot_View->viewport()->rect()).boundingRect()
        : QRectF(-1e9, -1e9, 2e9, 2e9);
    scaleItemsOf(*this).place(int(cust_axisX->min()), int(cust_axisX->max()),
        velocity::metresToUnit(dist_coef, distanceUnit()), trueWidth, plotLeft, seen);
}
