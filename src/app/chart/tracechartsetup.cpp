#include "tracechartsetup.h"

#include "colors.h"
#include "curarrow.h"
#include "miscfunc.h"
#include "tdrfile.h"

#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QSize>
#include <QVariant>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {

// Where a series' chart item is kept on the series. Qt Charts gives every series of the chart
// its own item, a child of the chart, all at one z-value and so drawn in the order they joined.
constexpr char kItemProperty[] = "varnelChartItem";
// Raised series step up from the series layer of Qt Charts by this much, well below the next
// layer (the legend's): the steps are compacted again long before they could reach it.
constexpr qreal kRaiseStep = 1.0 / 1024;
constexpr qreal kRaiseRoom = 0.5;

QGraphicsItem *itemOf(const QAbstractSeries *series)
{
    return static_cast<QGraphicsItem *>(series->property(kItemProperty).value<void *>());
}

// Adds `series` to `chart` and keeps its new chart item, drawn above the series there before.
void join(QChart *chart, QAbstractSeries *series)
{
    const QList<QGraphicsItem *> before = chart->childItems();
    chart->addSeries(series);
    QGraphicsItem *item = nullptr;
    for (QGraphicsItem *child : chart->childItems())
        if (!before.contains(child))
            item = child;
    series->setProperty(kItemProperty, QVariant::fromValue(static_cast<void *>(item)));
    if (item)
        item->setZValue(item->zValue() + kRaiseStep * chart->series().size());
}

constexpr double kFontPerPixel = 0.018;
constexpr float kOverlayMaxPoints = 12.0f;
constexpr int kAxisMinPixels = 10;

// A cursor's vertical line across the whole level range and its level line across the whole
// x range, drawn in `color`; its marker joins the scene above the chart.
void addCursor(QChart *chart, QGraphicsScene *scene, QLineSeries *line, QLineSeries *level,
    const QColor &color, const QColor &levelColor, CurArrow &arrow)
{
    line->append(0, -128);
    line->append(0, 128);
    level->append(0, 0);
    level->append(tdr::kChartSteps, 0);
    QPen pen(color);
    pen.setWidthF(2);
    line->setPen(pen);
    pen.setColor(levelColor);
    pen.setWidthF(0.5);
    level->setPen(pen);
    join(chart, line);
    join(chart, level);
    arrow.setXRes(tdr::kDrawnSamples);
    arrow.setColor(color);
    scene->addItem(arrow.group);
    arrow.group->setZValue(10);
}

} // namespace

namespace tracechart {

QChart *addChart(
    QGraphicsScene *scene, QGraphicsSimpleTextItem &title, QGraphicsSimpleTextItem &stepText)
{
    auto *chart = new QChart(nullptr, Qt::WindowFlags());
    scene->addItem(chart);
    chart->setMargins(QMargins(20, 20, 20, 20));
    chart->setPlotAreaBackgroundVisible(false);
    chart->setBackgroundVisible(false);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    title.setFont(titleFont);
    title.setBrush(QBrush(Qt::gray, Qt::SolidPattern));
    title.setPen(Qt::NoPen);
    scene->addItem(&title);
    stepText.setFont(chart->titleFont());
    stepText.setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    stepText.setPen(Qt::NoPen);
    scene->addItem(&stepText);
    chart->legend()->hide();
    return chart;
}

Parts addSeries(QChart *chart, QGraphicsScene *scene, CurArrow &arrowA, CurArrow &arrowB)
{
    Parts p;
    p.chart = chart;
    p.cursorA = new QLineSeries;
    p.cursorB = new QLineSeries;
    p.levelA = new QLineSeries;
    p.levelB = new QLineSeries;
    p.baseline = new QLineSeries;
    addCursor(chart, scene, p.cursorA, p.levelA, Qt::yellow, Qt::darkYellow, arrowA);
    addCursor(chart, scene, p.cursorB, p.levelB, Qt::gray, Qt::gray, arrowB);

    p.baseline->append(0, 0);
    p.baseline->append(tdr::kChartSteps, 0);
    QPen pen(colors::kAxis);
    pen.setWidthF(3);
    p.baseline->setPen(pen);
    join(chart, p.baseline);

    chart->createDefaultAxes();
    p.axisX = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).value(0));
    p.axisY = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
    for (QValueAxis *axis : {p.axisX, p.axisY}) {
        QPen line(colors::kAxis);
        line.setWidth(2);
        axis->setLinePen(line);
        axis->setGridLineColor(colors::kAxis);
        axis->setLabelsColor(Qt::gray);
        axis->setLabelFormat("%i");
    }
    // The x axis only spans the plot: the distance scale is drawn in its place.
    p.axisX->setRange(0, tdr::kDrawnSamples);
    p.axisX->setTickCount(2);
    p.axisX->setTitleBrush(QBrush(Qt::gray, Qt::SolidPattern));
    QFont xFont = p.axisX->labelsFont();
    xFont.setPixelSize(1);
    p.axisX->setLabelsFont(xFont);
    p.axisX->setLabelsVisible(false);
    p.axisY->setRange(-128, 128);
    p.axisY->setTickCount(9);
    QFont yFont = p.axisY->labelsFont();
    yFont.setPixelSize(10);
    p.axisY->setLabelsFont(yFont);

    for (int i = 0; i < slotrules::kSlots; ++i) {
        p.lines[i] = new QLineSeries;
        p.splines[i] = new QSplineSeries;
        QPen trace(colors::slotColor(i));
        trace.setWidthF(2);
        p.lines[i]->setPen(trace);
        p.splines[i]->setPen(trace);
        join(chart, p.lines[i]);
        join(chart, p.splines[i]);
        for (QXYSeries *s :
            {static_cast<QXYSeries *>(p.lines[i]), static_cast<QXYSeries *>(p.splines[i])}) {
            s->attachAxis(p.axisX);
            s->attachAxis(p.axisY);
        }
        p.splines[i]->hide();
    }
    return p;
}

QList<QAbstractSeries *> drawingOrder(const QChart *chart)
{
    QList<QAbstractSeries *> order = chart->series();
    const auto z = [](const QAbstractSeries *s) {
        const QGraphicsItem *item = itemOf(s);
        return item ? item->zValue() : -qInf();
    };
    std::stable_sort(order.begin(), order.end(),
        [&z](const QAbstractSeries *a, const QAbstractSeries *b) { return z(a) < z(b); });
    return order;
}

void raise(QChart *chart, QXYSeries *series)
{
    QGraphicsItem *item = itemOf(series);
    if (!item) {
        // Not added here: only joining the chart again puts it above the others.
        const QList<QAbstractSeries *> order = chart->series();
        if (!order.isEmpty() && order.last() == series)
            return;
        const QList<QAbstractAxis *> axes = series->attachedAxes();
        chart->removeSeries(series);
        chart->addSeries(series);
        for (QAbstractAxis *axis : axes)
            series->attachAxis(axis);
        return;
    }
    const QList<QAbstractSeries *> order = drawingOrder(chart);
    if (order.isEmpty() || order.last() == series)
        return;
    const QGraphicsItem *top = itemOf(order.last());
    const qreal layer = std::floor(item->zValue());
    if (top && top->zValue() + kRaiseStep < layer + kRaiseRoom) {
        item->setZValue(top->zValue() + kRaiseStep);
        return;
    }
    // Out of room above: the series one step apart again, in the order they are drawn now.
    qreal z = layer;
    for (QAbstractSeries *s : order)
        if (QGraphicsItem *i = itemOf(s); i && s != series)
            i->setZValue(z += kRaiseStep);
    item->setZValue(z + kRaiseStep);
}

void setCursorPens(QLineSeries *line, QLineSeries *level, bool selected)
{
    QPen pen(selected ? Qt::yellow : Qt::gray);
    pen.setWidthF(2);
    line->setPen(pen);
    pen.setWidthF(1);
    pen.setStyle(Qt::DashLine);
    level->setPen(pen);
}

void markSelected(CurArrow &selected, CurArrow &other)
{
    other.group->stackBefore(selected.group);
    selected.setBr_style(Qt::SolidPattern);
    other.setBr_style(Qt::NoBrush);
    selected.setColor(Qt::yellow);
    other.setColor(Qt::gray);
}

float fontSize(const QSize &window)
{
    int normalHeight = window.width() * 15 / 16;
    if (window.height() < normalHeight)
        normalHeight = window.height();
    return float(normalHeight * kFontPerPixel);
}

int pointSizeOf(float size)
{
    // QFont refuses point sizes below 1; a hidden window can be resized to anything.
    return std::max(1, truncToInt(size));
}

int axisPixels(float fontSize)
{
    return std::max(kAxisMinPixels, truncToInt(fontSize));
}

int overlayPoints(float fontSize)
{
    return pointSizeOf(std::min(fontSize * 0.9f, kOverlayMaxPoints));
}

QString fittedTitle(
    const QFontMetricsF &metrics, const QString &name, const QString &tail, qreal room)
{
    const QString full = name + tail;
    if (room > 0 && metrics.horizontalAdvance(full) > room) {
        const qreal nameRoom = qMax<qreal>(0, room - metrics.horizontalAdvance(tail));
        return metrics.elidedText(name, Qt::ElideMiddle, nameRoom) + tail;
    }
    return full;
}

} // namespace tracechart
