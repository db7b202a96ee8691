#include "dragcache.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmapCache>
#include <QTransform>
#include <QtCharts/QAbstractSeries>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Marks the items this class gave a cache, so that end() finds them again without holding
// pointers: Qt Charts rebuilds a series' item when the series is raised, during a drag too.
constexpr int kMarkKey = 0x44524147; // "DRAG"

// An opacity no series of ours has: a series' items take its opacity at once, which is how
// they are told from the items of the other series (Qt Charts does not name them).
constexpr qreal kFindingOpacity = 0.4242;

void giveCache(QGraphicsItem *item, QList<QGraphicsItem *> &given)
{
    if (item->cacheMode() != QGraphicsItem::NoCache)
        return;
    item->setData(kMarkKey, true);
    item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    given.append(item);
}

} // namespace

void DragCache::begin(QGraphicsView *view, const QList<QtCharts::QAbstractSeries *> &still)
{
    if (m_active || !view || !view->scene())
        return;
    m_active = true;
    const QList<QGraphicsItem *> items = view->scene()->items();
    QList<QGraphicsItem *> given;
    for (QGraphicsItem *item : items)
        if (item->type() == QGraphicsLineItem::Type)
            giveCache(item, given);
    for (QtCharts::QAbstractSeries *series : still) {
        if (!series || !series->isVisible())
            continue;
        const qreal kept = series->opacity();
        series->setOpacity(kFindingOpacity);
        for (QGraphicsItem *item : items)
            if (item->type() == QGraphicsItem::UserType && item->opacity() == kFindingOpacity)
                giveCache(item, given);
        series->setOpacity(kept);
    }
    // The pictures live in the application's pixmap cache: a full cache would throw them out
    // and have them drawn again on every move, and its other users would lose theirs. Each
    // covers its item's bounds on the view and a pixel more on every side, 32 bits a pixel.
    const QRect viewport = view->viewport()->rect();
    const qreal ratio = view->viewport()->devicePixelRatioF();
    qint64 bytes = 0;
    // In floating point: an item far outside the view (a record shifted to the end of the
    // axis) maps past the range of int.
    const QTransform toView = view->viewportTransform();
    for (QGraphicsItem *item : given) {
        const QRectF shown = toView.mapRect(item->sceneBoundingRect())
                                 .adjusted(-2, -2, 2, 2)
                                 .intersected(QRectF(viewport));
        const qreal width = std::ceil(shown.width() * ratio);
        const qreal height = std::ceil(shown.height() * ratio);
        if (!(width > 0 && height > 0)) // nothing in view, or not a number
            continue;
        bytes += qint64(width) * qint64(height) * 4;
    }
    m_savedLimit = QPixmapCache::cacheLimit();
    const qint64 limit = qint64(m_savedLimit) + bytes / 1024 + 1;
    QPixmapCache::setCacheLimit(int(std::min<qint64>(limit, std::numeric_limits<int>::max())));
}

void DragCache::end(QGraphicsView *view)
{
    if (!m_active)
        return;
    m_active = false;
    if (view && view->scene()) {
        for (QGraphicsItem *item : view->scene()->items()) {
            if (!item->data(kMarkKey).toBool())
                continue;
            item->setData(kMarkKey, QVariant());
            item->setCacheMode(QGraphicsItem::NoCache);
        }
    }
    QPixmapCache::setCacheLimit(m_savedLimit);
}
