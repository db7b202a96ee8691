// The marker of one measuring cursor in the chart's scene: a triangle hanging from the top
// edge of the plot area, a mirrored one standing on the bottom edge, and the cursor's letter
// beside the lower one. It turns a position in base steps from the left edge of the visible
// window into a scene x.
//
// Ownership: the three items are heap items, children of `group`, and the arrow owns `group`.
// The destructor takes `group` out of its scene, if it is in one, and deletes it; the children
// go with it. The scene therefore must outlive the arrow: the window destroys its arrows
// before its scene. Had the scene gone first it would already have deleted the group.
#pragma once

#include <QColor>
#include <QPolygonF>
#include <QRectF>

class QGraphicsItemGroup;
class QGraphicsPolygonItem;
class QGraphicsSimpleTextItem;

class CurArrow
{
public:
    explicit CurArrow(char cur_id); // 1: cursor A, 2: cursor B
    ~CurArrow();
    CurArrow(const CurArrow &) = delete;
    CurArrow &operator=(const CurArrow &) = delete;

    // Fills are always solid; the label's outline width follows br_style.
    void setColor(QColor col);
    // The plot area in scene coordinates; places the items vertically and resets the x origin.
    void setRect(const QRectF rect);
    // x in base steps from the left edge of the visible window. No clamping: hiding a marker
    // outside the window is the caller's business. With XRes 0 the marker stays put.
    void moveX(float x);
    // Base steps across the plot area.
    void setXRes(int res);
    // Shows or hides the three items; the group keeps its own visibility.
    void vis_state(bool vis);
    // Label point size = size x 0.75, truncated.
    void setFont(float size);
    // Relative: multiplies the triangles' current scale.
    void setScale(float factor);
    void setBr_style(Qt::BrushStyle style);

    QGraphicsPolygonItem *cur_arrow1; // upper triangle
    QGraphicsPolygonItem *cur_arrow2; // lower triangle, item scale -1
    QGraphicsSimpleTextItem *cur_lbl;
    QGraphicsItemGroup *group; // the only item the window puts into the scene

    char id;
    int ar_size; // triangle base width in pixels
    QColor color;
    QPolygonF polygon;
    QRectF field;
    float pos; // scene x of the marker after the last moveX
    int XRes;
    int pos0; // scene x of position 0
    float scale;
    Qt::BrushStyle br_style;
};
