// Stroke skeletons of the few letters and digits the pictures need. They are drawn as bands, not
// with a font, so a picture comes out the same on every machine that redraws it.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace glyphs {

// Skeleton of `ch` in the unit square (x and y from 0 to 1, y down). Known: 1-6, A, B, X, Y.
// Any other character gives an empty path.
QPainterPath unit(char ch);

// The unit skeleton of `ch` stretched over `box`.
QPainterPath in(char ch, const QRectF &box);

// The lower-case word of the logo, "Varnel", with its baseline at y = 0, x-height 26 units and
// capitals 40 units high; its width is returned through `width`.
QPainterPath logoWord(qreal *width);

} // namespace glyphs
