// Where Qt 5.15 and Qt 6 differ for widgets, the sources say so once, here; everything else is
// written for both (the CMake variable VARNEL_QT picks the version; src/core/compat.h holds the
// Core differences). Both builds refuse deprecated calls, so code that builds with one builds
// with the other.
//   Charts      Include <QtCharts/QName>; name a class QtCharts::QName (headers) or write
//               `using namespace QtCharts;` (sources). Qt 6 dropped the namespace, so it is
//               rebuilt below from using-declarations: a class named with the prefix must be
//               in the list. Do not forward-declare Charts classes yourself.
//   Mouse       mousePosition(e) / mouseGlobalPosition(e), not localPos()/pos()/position().
//               QWheelEvent::position() and angleDelta() are the same in both.
//   Series      seriesPoints(series) for the points of a line or spline series (Qt 5's points()
//               copies into a list, Qt 6's pointsVector() is deprecated).
//   Enter       void enterEvent(EnterEvent *event) override;
//   Icon engine availableSizes() and iconName() are overridden as `... VARNEL_QT5_CONST override`.
//   Text        decodeUtf8Strict(), decodeWindows1251() in src/core/compat.h.
#pragma once

#include "compat.h"

#include <QMouseEvent>
#include <QPointF>
#include <QVector>
#include <QtGlobal>

#if QT_VERSION_MAJOR >= 6
QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QAbstractSeries;
class QAreaSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QLegend;
class QLegendMarker;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QSplineSeries;
class QValueAxis;
class QXYSeries;
QT_END_NAMESPACE

namespace QtCharts {
using QT_PREPEND_NAMESPACE(QAbstractAxis);
using QT_PREPEND_NAMESPACE(QAbstractSeries);
using QT_PREPEND_NAMESPACE(QAreaSeries);
using QT_PREPEND_NAMESPACE(QCategoryAxis);
using QT_PREPEND_NAMESPACE(QChart);
using QT_PREPEND_NAMESPACE(QChartView);
using QT_PREPEND_NAMESPACE(QLegend);
using QT_PREPEND_NAMESPACE(QLegendMarker);
using QT_PREPEND_NAMESPACE(QLineSeries);
using QT_PREPEND_NAMESPACE(QLogValueAxis);
using QT_PREPEND_NAMESPACE(QScatterSeries);
using QT_PREPEND_NAMESPACE(QSplineSeries);
using QT_PREPEND_NAMESPACE(QValueAxis);
using QT_PREPEND_NAMESPACE(QXYSeries);
} // namespace QtCharts

using EnterEvent = QEnterEvent;
#define VARNEL_QT5_CONST

inline QPointF mousePosition(const QMouseEvent *event)
{
    return event->position();
}

inline QPointF mouseGlobalPosition(const QMouseEvent *event)
{
    return event->globalPosition();
}
#else
namespace QtCharts {
class QAbstractAxis;
class QAbstractSeries;
class QAreaSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QLegend;
class QLegendMarker;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QSplineSeries;
class QValueAxis;
class QXYSeries;
} // namespace QtCharts

class QEvent;
using EnterEvent = QEvent;
#define VARNEL_QT5_CONST const

inline QPointF mousePosition(const QMouseEvent *event)
{
    return event->localPos();
}

inline QPointF mouseGlobalPosition(const QMouseEvent *event)
{
    return event->screenPos();
}
#endif

QVector<QPointF> seriesPoints(const QtCharts::QXYSeries *series);
