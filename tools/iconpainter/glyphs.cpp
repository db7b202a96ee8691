#include "glyphs.h"

#include <QTransform>

namespace glyphs {

QPainterPath unit(char ch)
{
    QPainterPath p;
    switch (ch) {
    case '1':
        p.moveTo(0.15, 0.22);
        p.lineTo(0.58, 0.0);
        p.lineTo(0.58, 1.0);
        p.moveTo(0.2, 1.0);
        p.lineTo(0.95, 1.0);
        break;
    case '2':
        p.moveTo(0.06, 0.24);
        p.cubicTo(0.14, -0.06, 0.92, -0.09, 0.92, 0.3);
        p.cubicTo(0.92, 0.52, 0.5, 0.68, 0.05, 1.0);
        p.lineTo(0.95, 1.0);
        break;
    case '3':
        p.moveTo(0.08, 0.1);
        p.cubicTo(0.3, -0.06, 0.92, -0.04, 0.9, 0.24);
        p.cubicTo(0.88, 0.44, 0.62, 0.47, 0.38, 0.47);
        p.cubicTo(0.74, 0.47, 0.98, 0.58, 0.96, 0.76);
        p.cubicTo(0.92, 1.06, 0.26, 1.08, 0.04, 0.88);
        break;
    case '4':
        p.moveTo(0.72, 1.0);
        p.lineTo(0.72, 0.0);
        p.lineTo(0.02, 0.68);
        p.lineTo(1.0, 0.68);
        break;
    case '5':
        p.moveTo(0.9, 0.0);
        p.lineTo(0.18, 0.0);
        p.lineTo(0.12, 0.45);
        p.cubicTo(0.36, 0.34, 0.96, 0.34, 0.96, 0.68);
        p.cubicTo(0.96, 1.05, 0.3, 1.1, 0.04, 0.88);
        break;
    case '6':
        p.moveTo(0.84, 0.06);
        p.cubicTo(0.46, -0.1, 0.06, 0.16, 0.06, 0.66);
        p.addEllipse(QRectF(0.06, 0.38, 0.88, 0.62));
        break;
    case 'A':
        p.moveTo(0.0, 1.0);
        p.lineTo(0.5, 0.0);
        p.lineTo(1.0, 1.0);
        p.moveTo(0.2, 0.66);
        p.lineTo(0.8, 0.66);
        break;
    case 'B':
        p.moveTo(0.1, 0.47);
        p.lineTo(0.1, 0.0);
        p.lineTo(0.52, 0.0);
        p.cubicTo(0.9, 0.0, 0.9, 0.47, 0.52, 0.47);
        p.lineTo(0.1, 0.47);
        p.lineTo(0.1, 1.0);
        p.lineTo(0.58, 1.0);
        p.cubicTo(1.0, 1.0, 1.0, 0.47, 0.58, 0.47);
        p.lineTo(0.1, 0.47);
        break;
    case 'X':
        p.moveTo(0.0, 0.0);
        p.lineTo(1.0, 1.0);
        p.moveTo(1.0, 0.0);
        p.lineTo(0.0, 1.0);
        break;
    case 'Y':
        p.moveTo(0.0, 0.0);
        p.lineTo(0.5, 0.52);
        p.lineTo(1.0, 0.0);
        p.moveTo(0.5, 0.52);
        p.lineTo(0.5, 1.0);
        break;
    default:
        break;
    }
    return p;
}

QPainterPath in(char ch, const QRectF &box)
{
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    return t.map(unit(ch));
}

QPainterPath logoWord(qreal *width)
{
    // A geometric sans: bowls are circles of radius 13 around the middle of the x-height.
    const qreal x = -26, r = 13, mid = x / 2, cap = -40, asc = -42;
    const qreal gap = 10;
    QPainterPath p;
    qreal pen = 0;

    // V
    p.moveTo(pen, cap);
    p.lineTo(pen + 15, 0);
    p.lineTo(pen + 30, cap);
    pen += 30 + gap;

    // a: a round bowl with its stem on the right
    p.addEllipse(QPointF(pen + r, mid), r, r);
    p.moveTo(pen + 2 * r, x);
    p.lineTo(pen + 2 * r, 0);
    pen += 2 * r + gap;

    // r
    p.moveTo(pen, x);
    p.lineTo(pen, 0);
    p.moveTo(pen, mid + 2);
    p.cubicTo(pen, x + 2, pen + 6, x, pen + 14, x + 1);
    pen += 14 + gap;

    // n: the stem, then the arch that leaves it half way up
    p.moveTo(pen, x);
    p.lineTo(pen, 0);
    p.moveTo(pen, mid);
    p.cubicTo(pen, x + 3, pen + 5, x, pen + 11, x);
    p.cubicTo(pen + 17, x, pen + 22, x + 3, pen + 22, mid);
    p.lineTo(pen + 22, 0);
    pen += 22 + gap;

    // e: the bar, then the bowl from its right end over the top round to the lower right
    const QRectF bowl(pen, x, 2 * r, 2 * r);
    p.moveTo(pen, mid);
    p.lineTo(pen + 2 * r, mid);
    p.arcTo(bowl, 0, 315);
    pen += 2 * r + gap;

    // l
    p.moveTo(pen, asc);
    p.lineTo(pen, 0);

    *width = pen;
    return p;
}

} // namespace glyphs
