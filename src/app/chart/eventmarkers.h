// The event markers on the chart: a small filled triangle in the trace's colour at each listed
// event, its tip on the drawn trace at the event's x (pointing down onto a high reflection, up
// onto a low one), so it reads apart from the cable marks' dashed lines. Placed through the
// chart's own mapping of the series, so a marker stands exactly where its trace is drawn.
#pragma once

#include "eventrows.h"
#include "guicompat.h"
#include "viewstate.h"

#include <QObject>
#include <QPointF>
#include <QVector>

#include <array>

class QGraphicsItem;
class QGraphicsPolygonItem;

class EventMarkers : public QObject
{
    Q_OBJECT

public:
    using SeriesSet = std::array<QtCharts::QXYSeries *, slotrules::kSlots>;
    // Adds its items to the chart's scene; `staircase` and `spline` are each slot's two series.
    EventMarkers(QtCharts::QChart *chart, const SeriesSet &staircase, const SeriesSet &spline,
        QObject *parent = nullptr);
    ~EventMarkers() override;

    struct Drawn
    {
        int slot = 0;
        int number = 0;
        QPointF tip; // scene coordinates: the trace's point at the event
        bool high = true;
    };
    // The markers on the chart now.
    const QVector<Drawn> &drawn() const { return m_drawn; }

    // The rows to mark in `state`; the markers are placed at once.
    void show(const ViewState &state, const QVector<eventrows::Row> &rows);
    void setShown(bool shown);

    // The level the series draws at x: along its points, the last of two at the same x.
    static std::optional<double> drawnLevel(const QtCharts::QXYSeries *series, double x);

public slots:
    // Places the markers again (the plot area moved or was resized).
    void place();

private:
    QGraphicsPolygonItem *marker(int i);

    QtCharts::QChart *m_chart;
    SeriesSet m_staircase, m_spline;
    ViewState m_state;
    QVector<eventrows::Row> m_rows;
    bool m_shown = true;
    QGraphicsItem *m_root = nullptr; // parent of every marker: the scene deletes them with it
    QVector<QGraphicsPolygonItem *> m_markers;
    QVector<Drawn> m_drawn;
};
