/*
 * Fetches a chart series' points as one vector type, choosing the Qt call at compile time.
 */
#include "guicompat.h"

#include <QtCharts/QXYSeries>

QVector<QPointF> seriesPoints(const QtCharts::QXYSeries *series)
{
#if QT_VERSION_MAJOR >= 6
    return series->points();
#else
    return series->pointsVector();
#endif
}
