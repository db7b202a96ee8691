// The distance scale under the chart's plot as scene items: the grid lines (beneath the
// traces) and their labels, placed by distancescale's layout. The window and the chart
// renderer both draw their scale through this, so the two come out the same.
#pragma once

#include "distancescale.h"
#include "guicompat.h"

#include <QRectF>

class QGraphicsLineItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;

struct DistanceScaleItems
{
    QGraphicsSimpleTextItem *labels; // kGridLines of each
    QGraphicsLineItem *lines;
    QGraphicsSimpleTextItem *endLabels; // 2 of each: the window's start and end
    QGraphicsLineItem *endLines;

    // Adds the items to `scene`, the lines beneath `chart`, in the colours of `axis`; hidden.
    void addTo(QGraphicsScene *scene, QtCharts::QChart *chart, const QtCharts::QValueAxis *axis);
    // Puts the lines over the plot's height and the labels in the band under it (scene
    // coordinates of the plot and of the whole chart); hidden until placed.
    void layOut(const QRectF &plot, const QRectF &chart);
    // Shows the scale of the x window [xMin, xMax] in `unitsPerStep` (metres or feet per base
    // step) over a plot `plotWidth` wide from `plotLeft`; the labels stay inside `seen`, the
    // part of the scene the view shows.
    void place(int xMin, int xMax, double unitsPerStep, float plotWidth, float plotLeft,
        const QRectF &seen);
};
