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
#include <QVector>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

using namespace QtCharts;

namespace {

constexpr double kFontPerPixel = 0.018;
constexpr float kOverlayMaxPoints = 12.0f;
constexpr int kAxisMinPixels = 10;

// The key under which a series' chart item names its series. Qt Charts gives every series of
// the chart its own item, a child of the chart, all at one z-value and so drawn in the order
// they joined.
constexpr int kSeriesKey = 0x7661;
// Raised series step up from the series layer of Qt Charts by this much, well below the next
// layer (the legend's): the steps are compacted again long before they could reach it.
constexpr qreal kRaiseStep = 1.0 / 1024;
constexpr qreal kRaiseRoom = 0.5;

QAbstractSeries *seriesOf(const QGraphicsItem *item)
{
    return static_cast<QAbstractSeries *>(item->data(kSeriesKey).value<void *>());
}

// The chart items of the series that joined `chart` here, in the order they are drawn.
QVector<QGraphicsItem *> seriesItems(const QChart *chart)
{
    QVector<QGraphicsItem *> items;
    for (QGraphicsItem *child : chart->childItems()) // in their stacking order
        if (seriesOf(child))
            items.append(child);
    return items;
}

// Adds `series` to `chart`, drawn above the series there before, and names it on its new item.
void join(QChart *chart, QAbstractSeries *series)
{
    const QList<QGraphicsItem *> before = chart->childItems();
    chart->addSeries(series);
    for (QGraphicsItem *child : chart->childItems()) {
        if (before.contains(child))
            continue;
        child->setData(kSeriesKey, QVariant::fromValue(static_cast<void *>(series)));
        child->setZValue(child->zValue() + kRaiseStep * chart->series().size());
        break;
    }
}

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

// Adds `series` to `chart` on the two axes, drawn directly above `below`: it is raised each
// time `below` is, right after it, so that is where it would be had it joined with it.
void joinAbove(QChart *chart, QAbstractSeries *series, const QAbstractSeries *below,
    QAbstractAxis *axisX, QAbstractAxis *axisY)
{
    join(chart, series);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    const QVector<QGraphicsItem *> items = seriesItems(chart);
    const auto itemOf = [&items](const QAbstractSeries *s) {
        const auto found = std::find_if(items.begin(), items.end(),
            [s](const QGraphicsItem *item) { return seriesOf(item) == s; });
        return found == items.end() ? nullptr : *found;
    };
    // At the same height, the item that joined last is drawn above.
    if (QGraphicsItem *item = itemOf(series))
        if (const QGraphicsItem *under = itemOf(below))
            item->setZValue(under->zValue());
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
        QLineSeries *const line = p.lines[i] = new QLineSeries;
        // Until it is first shown, the spline waits outside the chart, which owns it.
        QSplineSeries *const spline = p.splines[i] = new QSplineSeries(chart);
        QPen trace(colors::slotColor(i));
        trace.setWidthF(2);
        line->setPen(trace);
        spline->setPen(trace);
        spline->hide();
        join(chart, line);
        line->attachAxis(p.axisX);
        line->attachAxis(p.axisY);
        QObject::connect(spline, &QAbstractSeries::visibleChanged, chart,
            [chart, line, spline, x = p.axisX, y = p.axisY] {
                if (spline->isVisible() && !spline->chart())
                    joinAbove(chart, spline, line, x, y);
            });
    }
    return p;
}

QList<QAbstractSeries *> drawingOrder(const QChart *chart)
{
    QList<QAbstractSeries *> order;
    for (const QGraphicsItem *item : seriesItems(chart))
        order.append(seriesOf(item));
    // Series that came without a named item (none do) keep the order they joined in, below.
    const QList<QAbstractSeries *> all = chart->series();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (!order.contains(*it))
            order.prepend(*it);
    return order;
}

void raise(QChart *chart, QXYSeries *series)
{
    const QVector<QGraphicsItem *> items = seriesItems(chart);
    const auto found = std::find_if(items.begin(), items.end(),
        [series](const QGraphicsItem *item) { return seriesOf(item) == series; });
    if (found == items.end()) {
        // A spline not shown yet joins the chart in its place when it is. Without a named item
        // only joining the chart again puts the series above the others.
        const QList<QAbstractSeries *> order = chart->series();
        if (!order.contains(series) || order.last() == series)
            return;
        const QList<QAbstractAxis *> axes = series->attachedAxes();
        chart->removeSeries(series);
        chart->addSeries(series);
        for (QAbstractAxis *axis : axes)
            series->attachAxis(axis);
        return;
    }
    QGraphicsItem *const item = *found;
    const QGraphicsItem *const top = items.last();
    if (item == top)
        return;
    const qreal layer = std::floor(item->zValue());
    if (top->zValue() + kRaiseStep < layer + kRaiseRoom) {
        item->setZValue(top->zValue() + kRaiseStep);
        return;
    }
    // Out of room above: the series one step apart again, in the order they are drawn now.
    qreal z = layer;
    for (QGraphicsItem *other : items)
        if (other != item)
            other->setZValue(z += kRaiseStep);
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
