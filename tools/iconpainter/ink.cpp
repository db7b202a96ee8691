#include "ink.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

namespace ink {

const QColor rim(22, 24, 28);
const QColor white(248, 248, 244);
const QColor yellow(255, 214, 10);
const QColor orange(255, 160, 50);
const QColor green(110, 225, 90);
const QColor cyan(90, 210, 250);
const QColor blue(140, 180, 255);
const QColor red(255, 105, 90);
const QColor steel(190, 200, 215);
const QColor manila(250, 205, 100);
const QColor glass(210, 235, 255);

void band(QPainter &p, const QPainterPath &skeleton, qreal width, const QColor &fill,
    qreal rimWidth, const QColor &rimColour)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    if (rimWidth > 0) {
        p.setPen(QPen(rimColour, width + 2 * rimWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(skeleton);
    }
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(skeleton);
    p.restore();
}

void area(QPainter &p, const QPainterPath &shape, const QColor &fill, qreal rimWidth,
    const QColor &rimColour)
{
    p.save();
    p.setBrush(fill);
    if (rimWidth > 0)
        p.setPen(QPen(rimColour, rimWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(shape);
    p.restore();
}

QPainterPath doubleArrow(QPointF a, QPointF b, qreal head)
{
    const qreal angle = QLineF(a, b).angle();
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    // Each head is one chevron through its tip, so the tip gets a round join, not two caps.
    const auto chevron = [&](QPointF tip, qreal back) {
        path.moveTo(QLineF::fromPolar(head, back + 30).translated(tip).p2());
        path.lineTo(tip);
        path.lineTo(QLineF::fromPolar(head, back - 30).translated(tip).p2());
    };
    chevron(a, angle);
    chevron(b, angle + 180);
    return path;
}

int greyLevel(const QColor &c)
{
    return qGray(c.rgb());
}

} // namespace ink
