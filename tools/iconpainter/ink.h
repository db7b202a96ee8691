// The drawing vocabulary shared by every picture: light shapes with a dark rim, so each picture
// keeps its outline when the toolkit turns it grey and still reads on the dark window.
#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace ink {

// The rim colour of every shape, dark enough to separate light fills from each other in grey.
extern const QColor rim;
extern const QColor white;
extern const QColor yellow;
extern const QColor orange;
extern const QColor green;
extern const QColor cyan;
extern const QColor blue;
extern const QColor red;
extern const QColor steel;
extern const QColor manila;
extern const QColor glass;

// Draws a line-like shape (letters, arrows, traces) as a band of `width` in `fill` with a rim of
// `rimWidth` on both sides. Both passes stroke the whole path, so crossings merge cleanly.
void band(QPainter &p, const QPainterPath &skeleton, qreal width, const QColor &fill,
    qreal rimWidth = 3.5, const QColor &rimColour = rim);

// Fills an area and draws its rim centred on the edge.
void area(QPainter &p, const QPainterPath &shape, const QColor &fill, qreal rimWidth = 3.5,
    const QColor &rimColour = rim);

// Straight double-headed arrow from a to b with heads of `head` units.
QPainterPath doubleArrow(QPointF a, QPointF b, qreal head);

// Grey of a colour as the toolkit computes it for its 8-bit greyscale images.
int greyLevel(const QColor &c);

} // namespace ink
