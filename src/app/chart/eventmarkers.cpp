#include "eventmarkers.h"

#include "colors.h"
#include "guicompat.h"

#include <QGraphicsItemGroup>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QPen>
#include <QPolygonF>
#include <QtCharts/QChart>
#include <QtCharts/QXYSeries>

#include <algorithm>

namespace {

constexpr double kZ = 6; // above the traces and the cable marks (5), below the cursor arrows (10)
constexpr double kHalfWidth = 4.5; // pixels
constexpr double kHeight = 8; // pixels

} // namespace

EventMarkers::EventMarkers(
    QtCharts::QChart *chart, const SeriesSet &staircase, const SeriesSet &spline, QObject *parent)
    : QObject(parent)
    , m_chart(chart)
    , m_staircase(staircase)
    , m_spline(spline)
{
    setObjectName(QStringLiteral("eventMarkers"));
    m_root = new QGraphicsItemGroup; // draws nothing itself
    m_root->setZValue(kZ);
    if (QGraphicsScene *scene = chart->scene()) {
        scene->addItem(m_root);
        connect(scene, &QObject::destroyed, this, [this] {
            m_root = nullptr;
            m_markers.clear();
        });
    }
    // Queued: the chart lays its series out again only after the plot area changed.
    connect(chart, &QtCharts::QChart::plotAreaChanged, this, &EventMarkers::place,
        Qt::QueuedConnection);
}

EventMarkers::~EventMarkers()
{
    delete m_root; // null once the scene has deleted it
}

void EventMarkers::show(const ViewState &state, const QVector<eventrows::Row> &rows)
{
    m_state = state;
    m_rows = rows;
    place();
}

void EventMarkers::setShown(bool shown)
{
    m_shown = shown;
    place();
}

std::optional<double> EventMarkers::drawnLevel(const QtCharts::QXYSeries *series, double x)
{
    const QVector<QPointF> points = seriesPoints(series);
    if (points.isEmpty() || x < points.first().x() || x > points.last().x())
        return std::nullopt;
    // The first point right of x; the one before it is the last at or left of x.
    const auto after = std::upper_bound(points.begin(), points.end(), x,
        [](double value, const QPointF &p) { return value < p.x(); });
    const QPointF &a = *(after - 1);
    if (after == points.end() || a.x() == x)
        return a.y();
    const QPointF &b = *after;
    return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
}

QGraphicsPolygonItem *EventMarkers::marker(int i)
{
    while (m_markers.size() <= i)
        m_markers.append(new QGraphicsPolygonItem(m_root));
    return m_markers[i];
}

void EventMarkers::place()
{
    m_drawn.clear();
    if (!m_root)
        return;
    int n = 0;
    if (m_shown) {
        const QRectF plot = m_chart->mapRectToScene(m_chart->plotArea());
        for (const eventrows::Row &row : m_rows) {
            if (!slotrules::isSlot(row.slot))
                continue;
            QtCharts::QXYSeries *series
                = m_state.smooth ? m_spline[row.slot] : m_staircase[row.slot];
            if (!series || !series->isVisible())
                continue;
            const double x = eventrows::sampleX(m_state.slot[row.slot].view, row.event.sample);
            if (x < m_state.xMin || x > m_state.xMax)
                continue;
            const std::optional<double> level = drawnLevel(series, x);
            if (!level)
                continue;
            const QPointF tip
                = m_chart->mapToScene(m_chart->mapToPosition(QPointF(x, *level), series));
            // Off the plot (a trace shifted out of the level range) there is nothing to point at.
            if (!plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(tip))
                continue;
            const bool high = row.event.kind == events::Kind::High;
            const double h = high ? -kHeight : kHeight;
            QGraphicsPolygonItem *item = marker(n++);
            item->setPolygon(
                QPolygonF({QPointF(0, 0), QPointF(-kHalfWidth, h), QPointF(kHalfWidth, h)}));
            item->setPos(tip);
            const QColor color = colors::slotColor(row.slot);
            QPen pen(color.darker(160), 1);
            pen.setCosmetic(true);
            item->setPen(pen);
            item->setBrush(color);
            m_drawn.append(Drawn {row.slot, row.number, tip, high});
        }
    }
    // Markers no longer needed go: the scene holds as many as are drawn, however many events
    // were listed before.
    while (m_markers.size() > n)
        delete m_markers.takeLast();
}
