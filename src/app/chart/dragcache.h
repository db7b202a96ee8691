// Pictures of the chart's still lines while a cursor is dragged. A cursor move repaints two
// strips as tall as the plot, and two as wide as it once the level changes; every trace and grid
// line crossing them is stroked again in whole, segment by segment, though only the cursor
// moved. While the drag lasts, the traces, the baseline and the grid and scale lines are each
// drawn once into a pixmap of their own, which the view then copies (Qt's device coordinate
// cache, which the items' own updates keep true); the release gives the memory back. The cursor
// lines, arrows and texts are drawn as before: they move anyway, and a dashed level line
// reaching far beyond the view is not dashed quite alike in a picture of the view's size.
#pragma once

#include "guicompat.h"

#include <QList>

class QGraphicsView;

class DragCache
{
public:
    // Gives each line item of `view`'s scene, and the items that draw the series `still`, a
    // pixmap, where they have no cache of their own; a second call during the same drag does
    // nothing.
    void begin(QGraphicsView *view, const QList<QtCharts::QAbstractSeries *> &still);
    // Takes the pixmaps back from the items that begin gave one and that still exist.
    void end(QGraphicsView *view);
    bool isActive() const { return m_active; }

private:
    bool m_active = false;
    int m_savedLimit = 0; // the pixmap cache's own limit, in KiB
};
