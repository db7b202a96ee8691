// The chart the window and the renderer both draw: the chart in its scene under the title and
// cursor-step texts, the two cursor lines with their level lines and markers, the zero
// baseline, the axes and the six trace pairs, each with its pen, in the order they are drawn;
// and the sizes the chart and its texts take from the window. What is set here is what an
// export of the window and of the renderer have in common before anything is loaded.
#pragma once

#include "guicompat.h"
#include "slotrules.h"

#include <QList>
#include <QString>

#include <array>

class CurArrow;
class QFontMetricsF;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QSize;

namespace tracechart {

// The chart is made this much larger than the view showing it and moved up and left by half of
// it, so about half of its own 20-pixel margins lie outside the view.
constexpr qreal kChartOversize = 20.5;
constexpr qreal kChartShift = -10.25;

// What the chart is made of; the scene owns the chart, the chart its series and axes.
struct Parts
{
    QtCharts::QChart *chart = nullptr;
    QtCharts::QLineSeries *cursorA = nullptr, *levelA = nullptr;
    QtCharts::QLineSeries *cursorB = nullptr, *levelB = nullptr;
    QtCharts::QLineSeries *baseline = nullptr;
    QtCharts::QValueAxis *axisX = nullptr, *axisY = nullptr;
    std::array<QtCharts::QLineSeries *, slotrules::kSlots> lines {};
    std::array<QtCharts::QSplineSeries *, slotrules::kSlots> splines {};
};

// A new chart in `scene`, without legend or backgrounds of its own, followed there by the title
// and the cursor-step text (drawn above it, in the chart's title font).
QtCharts::QChart *addChart(
    QGraphicsScene *scene, QGraphicsSimpleTextItem &title, QGraphicsSimpleTextItem &stepText);

// The series and axes of `chart`, which addChart made: cursor A's line and level, its marker
// into `scene`, the same for cursor B, the baseline, both axes, then the six staircase and
// spline traces (the splines hidden, joining the chart when first shown, directly above their
// staircase). Items of one height are drawn in the order they joined.
Parts addSeries(QtCharts::QChart *chart, QGraphicsScene *scene, CurArrow &arrowA, CurArrow &arrowB);

// The series of `chart`, which addSeries filled, in the order they are drawn: the last on top.
QList<QtCharts::QAbstractSeries *> drawingOrder(const QtCharts::QChart *chart);

// Draws `series` above every other series of `chart`. The series stays in the chart with its
// chart item, axes and points (joining the chart again would rebuild the item and lay the whole
// chart out again); only its place in the drawing order changes.
void raise(QtCharts::QChart *chart, QtCharts::QXYSeries *series);

// A cursor's pens: yellow when it is the selected cursor, grey otherwise; the line solid and
// two pixels wide, the level line dashed and one pixel wide.
void setCursorPens(QtCharts::QLineSeries *line, QtCharts::QLineSeries *level, bool selected);
// The selected cursor's marker yellow and filled, drawn above the other, grey and hollow one.
void markSelected(CurArrow &selected, CurArrow &other);

// The interface font in points for a window of this size: per pixel of its height, but never
// from a width wider than 16 : 15 would give.
float fontSize(const QSize &window);
// A point size QFont takes (at least 1) from a computed one.
int pointSizeOf(float size);
// The axis labels' pixel size at this font size: it never shrinks below 10 pixels.
int axisPixels(float fontSize);
// The title's and cursor-step text's point size: they stop growing at 12 points.
int overlayPoints(float fontSize);

// The title `name` + `tail` as it fits `room` pixels in `metrics`: the name elided in the
// middle, the tail kept whole. Without room (before the first layout) the whole title.
QString fittedTitle(
    const QFontMetricsF &metrics, const QString &name, const QString &tail, qreal room);

} // namespace tracechart
