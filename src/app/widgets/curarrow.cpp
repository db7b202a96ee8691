#include "curarrow.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsItemGroup>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include <climits>
#include <cmath>

namespace {

// Truncation toward zero that stays defined for any double the geometry may produce.
int truncToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v <= double(INT_MIN))
        return INT_MIN;
    if (v >= double(INT_MAX))
        return INT_MAX;
    return int(v);
}

constexpr qreal ARROW_Z = 10;

} // namespace

CurArrow::CurArrow(char cur_id)
    : cur_arrow1(new QGraphicsPolygonItem)
    , cur_arrow2(new QGraphicsPolygonItem)
    , cur_lbl(new QGraphicsSimpleTextItem)
    , group(new QGraphicsItemGroup)
    , id(cur_id)
    , ar_size(6)
    , pos(0)
    , XRes(0)
    , pos0(0)
    , scale(1.0f)
    , br_style(Qt::SolidPattern)
{
    // Base on the item's origin, tip 2 x ar_size below it.
    polygon << QPointF(-ar_size / 2, 0) << QPointF(ar_size / 2, 0) << QPointF(0, 2 * ar_size);

    cur_arrow1->setPolygon(polygon);
    cur_arrow1->setZValue(ARROW_Z);
    cur_arrow1->setPen(Qt::NoPen);

    // Point-mirrored, so it stands up from the bottom edge with its tip above it.
    cur_arrow2->setPolygon(polygon);
    cur_arrow2->setScale(-1);
    cur_arrow2->setZValue(ARROW_Z);
    cur_arrow2->setPen(Qt::NoPen);

    cur_lbl->setPen(Qt::NoPen);
    // A text item starts with a solid black brush; empty it like the triangles' brushes.
    cur_lbl->setBrush(Qt::NoBrush);
    cur_lbl->setZValue(ARROW_Z);
    if (id == 1)
        cur_lbl->setText(QStringLiteral("A"));
    else if (id == 2)
        cur_lbl->setText(QStringLiteral("B"));

    // Every brush stays empty until setColor: a new arrow draws nothing.
    group->addToGroup(cur_arrow1);
    group->addToGroup(cur_arrow2);
    group->addToGroup(cur_lbl);
}

CurArrow::~CurArrow()
{
    if (QGraphicsScene *scene = group->scene())
        scene->removeItem(group);
    delete group;
}

void CurArrow::setColor(QColor col)
{
    color = col;
    const QBrush fill(color, Qt::SolidPattern);
    cur_arrow1->setBrush(fill);
    cur_arrow2->setBrush(fill);
    cur_lbl->setBrush(fill);
    // br_style only sets the outline width: 0 (NoBrush) is the cosmetic one-pixel pen.
    cur_lbl->setPen(QPen(fill, int(br_style), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void CurArrow::setRect(const QRectF rect)
{
    field = rect;
    cur_arrow2->setPos(field.bottomLeft());
    cur_arrow1->setPos(field.topLeft());
    // The label's bottom sits on the bottom edge of the plot area.
    cur_lbl->setPos(field.bottomLeft());
    cur_lbl->moveBy(0, -cur_lbl->boundingRect().height());
    pos0 = truncToInt(field.left() + 1.0);
}

void CurArrow::moveX(float x)
{
    if (XRes == 0)
        return;
    pos = float(double(x) * (field.width() / XRes) + pos0);
    cur_arrow2->setX(pos);
    cur_arrow1->setX(pos);

    // Centred on the marker first, then moved one label width to the right of the lower
    // triangle, or to its left when it would reach the right edge of the plot area.
    const QRectF br = cur_lbl->boundingRect();
    const float lx = pos - float(br.center().x());
    cur_lbl->setX(lx);
    const int w = truncToInt(br.width());
    if (field.right() > lx + float(2 * w))
        cur_lbl->moveBy(w, 0);
    else
        cur_lbl->moveBy(-w, 0);
}

void CurArrow::setXRes(int res)
{
    XRes = res;
}

void CurArrow::vis_state(bool vis)
{
    cur_arrow1->setVisible(vis);
    cur_arrow2->setVisible(vis);
    cur_lbl->setVisible(vis);
}

void CurArrow::setFont(float size)
{
    QFont font = cur_lbl->font();
    // Qt refuses point sizes below 1 with a warning; a tiny window keeps a 1-point letter.
    font.setPointSize(qMax(1, truncToInt(double(size) * 0.75)));
    cur_lbl->setFont(font);
}

void CurArrow::setScale(float factor)
{
    scale = scale * factor;
    cur_arrow1->setScale(scale);
    cur_arrow2->setScale(-scale);
}

void CurArrow::setBr_style(Qt::BrushStyle style)
{
    br_style = style;
    setColor(color);
}
