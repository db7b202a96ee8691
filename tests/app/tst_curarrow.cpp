// Guards the cursor marker: its shape, the mapping of base steps to scene x, the label that
// flips at the right edge, relative scaling, colours, visibility and item ownership.
#include "curarrow.h"

#include <QGraphicsItemGroup>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPen>
#include <QtTest>

#include <memory>

// Drives a bare CurArrow through its setters and reads its members and graphics items back, with
// no application window involved. Functions with a _data partner run once per row. Placement tests
// call setRect, then setXRes, then moveX, because the marker's x is worked out from the field's
// left edge, its width and the base steps across it. Where a scene is used, the test adds the
// arrow's group itself. Destruction order then matters: a scene deletes the items it still holds,
// while the arrow's destructor takes its group out of the scene.
class TestCurArrow : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void setRectPlacesItems_data();
    void setRectPlacesItems();
    void moveX_data();
    void moveX();
    void moveXWithoutResolutionStays();
    void labelBesideMarker_data();
    void labelBesideMarker();
    void scaleIsRelative();
    void font_data();
    void font();
    void colourAndOutline_data();
    void colourAndOutline();
    void visibility();
    void destroyedWhileInScene();
    void sceneDestroyedAfterArrow();
};

void TestCurArrow::construction_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::newRow("cursor A") << 1 << "A";
    QTest::newRow("cursor B") << 2 << "B";
    // An id other than 1 or 2 gives an arrow with an empty label. A literal streamed into a row is
    // stored as a QString, so the label column has to have that type.
    QTest::newRow("other id") << 3 << "";
}

void TestCurArrow::construction()
{
    QFETCH(int, id);
    QFETCH(QString, label);
    // Braces are needed: CurArrow arrow(char(id)) would declare a function with a char parameter
    // named id.
    CurArrow arrow {char(id)};

    QCOMPARE(int(arrow.id), id);
    QCOMPARE(arrow.cur_lbl->text(), label);
    QCOMPARE(arrow.ar_size, 6);
    // The base is 6 wide, as ar_size says, and centred on the item's origin, with the tip 12 below
    // it. Both arrows hold this same polygon.
    const QPolygonF shape({QPointF(-3, 0), QPointF(3, 0), QPointF(0, 12)});
    QCOMPARE(arrow.polygon, shape);
    QCOMPARE(arrow.cur_arrow1->polygon(), shape);
    QCOMPARE(arrow.cur_arrow2->polygon(), shape);
    QCOMPARE(arrow.cur_arrow1->scale(), 1.0);
    // A scale of -1 turns the polygon about its origin, so the tip (0, 12) lands at (0, -12) and
    // points up. The shape is symmetric in x, so the swapped base corners make no difference.
    QCOMPARE(arrow.cur_arrow2->scale(), -1.0);
    // Grouping must not fold the mirror into a transform that setScale would not see.
    QVERIFY(arrow.cur_arrow2->transform().isIdentity());
    QCOMPARE(arrow.scale, 1.0f);
    QCOMPARE(arrow.br_style, Qt::SolidPattern);
    // A default QColor is invalid, which tells "no colour set yet" apart from black.
    QVERIFY(!arrow.color.isValid());

    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(arrow.cur_arrow1),
             static_cast<QGraphicsItem *>(arrow.cur_arrow2),
             static_cast<QGraphicsItem *>(arrow.cur_lbl)}) {
        QCOMPARE(item->parentItem(), arrow.group);
        QCOMPARE(item->zValue(), 10.0);
    }
    QCOMPARE(arrow.cur_arrow1->pen().style(), Qt::NoPen);
    QCOMPARE(arrow.cur_lbl->pen().style(), Qt::NoPen);
    QCOMPARE(arrow.group->parentItem(), nullptr);
    // The constructor puts the group in no scene. The owner of the scene has to add it, as the
    // tests below do.
    QCOMPARE(arrow.group->scene(), nullptr);

    // Nothing visible until the first colour, even once placed in a scene.
    QGraphicsScene scene;
    scene.addItem(arrow.group);
    arrow.setRect(QRectF(0, 0, 100, 60));
    arrow.setXRes(100);
    // With the field at 0 and 100 steps over 100 pixels the marker goes to 1 + 50 = 51, well
    // inside the image. A blank picture therefore can't come from a marker placed out of sight.
    arrow.moveX(50);
    QImage image(100, 60, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so both images are filled before they are compared.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // Source and target rectangles are equal, so one scene unit is drawn as one pixel.
        scene.render(&painter, QRectF(0, 0, 100, 60), QRectF(0, 0, 100, 60));
    }
    QImage blank(100, 60, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    QCOMPARE(image, blank);
    // This scene was declared after the arrow and is destroyed first, deleting what it still
    // holds. Removing the group hands it back, so the arrow isn't left pointing to a deleted item.
    scene.removeItem(arrow.group);
}

void TestCurArrow::setRectPlacesItems_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("pos0");
    QTest::newRow("left 50.0") << QRectF(50.0, 20, 500, 300) << 51;
    QTest::newRow("left 50.7 truncates") << QRectF(50.7, 20, 500, 300) << 51;
    // One is added before the fraction is dropped: -0.5 + 1 = 0.5 gives 0. Truncating first would
    // give 0 + 1 = 1. The rows at 50.7 and -3.5 come out the same either way, so this row is the
    // one that fixes the order.
    QTest::newRow("left -0.5 truncates toward zero") << QRectF(-0.5, 10, 200, 100) << 0;
    QTest::newRow("left -3.5") << QRectF(-3.5, 10, 200, 100) << -2;
}

void TestCurArrow::setRectPlacesItems()
{
    QFETCH(QRectF, rect);
    QFETCH(int, pos0);
    CurArrow arrow(1);
    arrow.setRect(rect);

    QCOMPARE(arrow.field, rect);
    QCOMPARE(arrow.pos0, pos0);
    // setRect alone puts the markers on the corners of the field. The extra pixel held in pos0
    // comes in with moveX.
    QCOMPARE(arrow.cur_arrow1->pos(), rect.topLeft());
    QCOMPARE(arrow.cur_arrow2->pos(), rect.bottomLeft());
    // The label's bottom sits on the bottom edge.
    QCOMPARE(arrow.cur_lbl->y() + arrow.cur_lbl->boundingRect().height(), rect.bottom());
    // The lower arrow is anchored at the bottom edge and reaches 12 up from it. The rectangles
    // match exactly because an item without a pen gets no margin for one.
    QCOMPARE(arrow.cur_arrow2->sceneBoundingRect().bottom(), rect.bottom());
    QCOMPARE(arrow.cur_arrow2->sceneBoundingRect().top(), rect.bottom() - 12);
    QCOMPARE(arrow.cur_arrow1->sceneBoundingRect().top(), rect.top());
}

void TestCurArrow::moveX_data()
{
    QTest::addColumn<int>("xres");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("pos");
    // pos = pos0 + x * width / xres, here 51 + 125 * 500 / 250 = 301. With 500 steps over the same
    // width the same x gives 51 + 125 = 176.
    QTest::newRow("middle") << 250 << 125.0f << 301.0f;
    QTest::newRow("left edge") << 250 << 0.0f << 51.0f;
    QTest::newRow("wider window") << 500 << 125.0f << 176.0f;
    // No clamping: a cursor left of the window lands left of the plot area.
    QTest::newRow("outside") << 250 << -10.0f << 31.0f;
}

void TestCurArrow::moveX()
{
    QFETCH(int, xres);
    QFETCH(float, x);
    QFETCH(float, pos);
    CurArrow arrow(1);
    arrow.setRect(QRectF(50, 20, 500, 300));
    arrow.setXRes(xres);
    arrow.moveX(x);
    QCOMPARE(arrow.pos, pos);
    QCOMPARE(arrow.cur_arrow1->x(), qreal(pos));
    QCOMPARE(arrow.cur_arrow2->x(), qreal(pos));
    // Only x follows the cursor; the heights set by setRect, 20 and 20 + 300, must survive the
    // move.
    QCOMPARE(arrow.cur_arrow1->y(), 20.0);
    QCOMPARE(arrow.cur_arrow2->y(), 320.0);
}

void TestCurArrow::moveXWithoutResolutionStays()
{
    CurArrow arrow(2);
    arrow.setRect(QRectF(50, 20, 500, 300));
    arrow.setXRes(250);
    arrow.moveX(125);
    const qreal labelX = arrow.cur_lbl->x();
    // Zero steps would mean a division by zero in the mapping. moveX must then leave pos, the
    // markers and the label where the last good call put them.
    arrow.setXRes(0);
    arrow.moveX(10);
    QCOMPARE(arrow.pos, 301.0f);
    QCOMPARE(arrow.cur_arrow1->x(), 301.0);
    QCOMPARE(arrow.cur_lbl->x(), labelX);
}

void TestCurArrow::labelBesideMarker_data()
{
    // Field (50, 20, 500 x 300), one base step per pixel: marker x = 51 + x. With a label w
    // pixels wide it stands right of the marker while the field's right edge (550) is beyond
    // its centred position plus 2w, else left of it.
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("right");
    QTest::newRow("middle of the field") << "middle" << true;
    QTest::newRow("near the right edge") << "edge" << false;
    QTest::newRow("one pixel before the flip") << "before" << true;
    QTest::newRow("exactly at the flip") << "at" << false;
}

void TestCurArrow::labelBesideMarker()
{
    QFETCH(QString, where);
    QFETCH(bool, right);
    CurArrow arrow(1);
    arrow.setRect(QRectF(50, 20, 500, 300));
    arrow.setXRes(500);
    const QRectF br = arrow.cur_lbl->boundingRect();
    // The width is cut to whole pixels, and the expected positions below use the same cut value.
    const qreal w = int(br.width());
    // The "edge" row needs this much width to flip. At marker 545 a label 4 wide has its centred
    // left at 543, and 543 + 8 = 551 is past 550; one 3 wide would give 543.5 + 6 = 549.5 and stay
    // on the right.
    QVERIFY(w >= 4);
    const qreal centre = br.center().x();

    // Marker positions; at the flip the centred label's left edge plus 2w meets 550.
    qreal marker = 301;
    if (where == QLatin1String("edge"))
        marker = 545;
    else if (where == QLatin1String("at"))
        marker = 550 - 2 * w + centre;
    else if (where == QLatin1String("before"))
        marker = 550 - 2 * w + centre - 1;
    // Undoes the mapping: at one step per pixel the marker stands at 51 + x, so x is the wanted
    // position less 51.
    arrow.moveX(float(marker - 51));
    QCOMPARE(qreal(arrow.pos), marker);

    // Label 10 wide: 306 .. 316 at marker 301, 530 .. 540 at marker 545.
    const qreal centredLeft = marker - centre + br.left();
    // The label is shifted by its own width from the centred position, which leaves a gap of about
    // half a width between it and the marker.
    const qreal expectedLeft = right ? centredLeft + w : centredLeft - w;
    const QRectF shown = arrow.cur_lbl->sceneBoundingRect();
    QCOMPARE(shown.left(), expectedLeft);
    if (right)
        QVERIFY(shown.left() > marker);
    else
        QVERIFY(shown.right() < marker);
    // The tightest case is "before": for a label rectangle starting at 0, centred left plus 2w is
    // 549, so the fraction cut from the width still fits under 550.
    QVERIFY(shown.right() <= 550);
}

void TestCurArrow::scaleIsRelative()
{
    CurArrow arrow(1);
    arrow.setScale(2);
    QCOMPARE(arrow.cur_arrow1->scale(), 2.0);
    QCOMPARE(arrow.cur_arrow2->scale(), -2.0);
    // Factors multiply: 1 * 2 * 0.5 is 1 again, where an absolute setter would leave 0.5. The
    // lower arrow keeps its minus sign throughout, and the label isn't scaled.
    arrow.setScale(0.5f);
    QCOMPARE(arrow.scale, 1.0f);
    QCOMPARE(arrow.cur_arrow1->scale(), 1.0);
    QCOMPARE(arrow.cur_arrow2->scale(), -1.0);
    QCOMPARE(arrow.cur_lbl->scale(), 1.0);
}

void TestCurArrow::font_data()
{
    QTest::addColumn<float>("size");
    QTest::addColumn<int>("pointSize");
    // The sizes fit three quarters of the argument with the fraction dropped: 18 * 0.75 = 13.5
    // gives 13.
    QTest::newRow("18 truncates to 13") << 18.0f << 13;
    QTest::newRow("twice font size 16") << 32.0f << 24;
    QTest::newRow("fraction") << 10.9f << 8;
    // 0.75 would truncate to 0, which QFont doesn't accept as a point size, so the result is held
    // at 1 or more.
    QTest::newRow("tiny keeps one point") << 1.0f << 1;
}

void TestCurArrow::font()
{
    QFETCH(float, size);
    QFETCH(int, pointSize);
    CurArrow arrow(1);
    arrow.setFont(size);
    QCOMPARE(arrow.cur_lbl->font().pointSize(), pointSize);
}

void TestCurArrow::colourAndOutline_data()
{
    QTest::addColumn<bool>("styleFirst");
    QTest::addColumn<int>("style");
    QTest::addColumn<qreal>("penWidth");
    QTest::addColumn<bool>("cosmetic");
    QTest::newRow("active cursor") << false << int(Qt::SolidPattern) << 1.0 << false;
    // A pen of width 0 is cosmetic in Qt: it's drawn one pixel wide at any scale. That is why
    // width and cosmetic flag change together.
    QTest::newRow("inactive cursor") << false << int(Qt::NoBrush) << 0.0 << true;
    QTest::newRow("style before colour") << true << int(Qt::NoBrush) << 0.0 << true;
}

void TestCurArrow::colourAndOutline()
{
    QFETCH(bool, styleFirst);
    QFETCH(int, style);
    QFETCH(qreal, penWidth);
    QFETCH(bool, cosmetic);
    const QColor yellow(255, 255, 0);
    CurArrow arrow(1);
    // Colour and style both feed the label's pen, so whichever setter comes second must keep what
    // the first one set.
    if (styleFirst) {
        arrow.setBr_style(Qt::BrushStyle(style));
        arrow.setColor(yellow);
    } else {
        arrow.setColor(yellow);
        arrow.setBr_style(Qt::BrushStyle(style));
    }

    QCOMPARE(arrow.color, yellow);
    QCOMPARE(int(arrow.br_style), style);
    // The fills stay solid whatever the style.
    for (const QBrush &fill :
        {arrow.cur_arrow1->brush(), arrow.cur_arrow2->brush(), arrow.cur_lbl->brush()}) {
        QCOMPARE(fill.style(), Qt::SolidPattern);
        QCOMPARE(fill.color(), yellow);
    }
    const QPen pen = arrow.cur_lbl->pen();
    QCOMPARE(pen.widthF(), penWidth);
    QCOMPARE(pen.isCosmetic(), cosmetic);
    QCOMPARE(pen.color(), yellow);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    // Outlining applies to the label alone. A pen on the arrows would also widen their bounding
    // rectangles.
    QCOMPARE(arrow.cur_arrow1->pen().style(), Qt::NoPen);
}

void TestCurArrow::visibility()
{
    QGraphicsScene scene;
    CurArrow arrow(1);
    scene.addItem(arrow.group);
    arrow.setRect(QRectF(50, 20, 500, 300));
    arrow.setXRes(250);
    arrow.moveX(125);

    arrow.vis_state(false);
    QVERIFY(!arrow.cur_arrow1->isVisible());
    QVERIFY(!arrow.cur_arrow2->isVisible());
    QVERIFY(!arrow.cur_lbl->isVisible());
    // The three items are hidden one by one and the group itself stays visible.
    QVERIFY(arrow.group->isVisible());

    arrow.vis_state(true);
    QVERIFY(arrow.cur_arrow1->isVisible());
    QVERIFY(arrow.cur_arrow2->isVisible());
    QVERIFY(arrow.cur_lbl->isVisible());
    // Hiding must not lose the position: the markers return at 301 without another moveX.
    QCOMPARE(arrow.cur_arrow1->scenePos(), QPointF(301, 20));
    QCOMPARE(arrow.cur_arrow2->scenePos(), QPointF(301, 320));
}

// These two are meant for the sanitizer build: a double delete or a use after free shows
// there; the checks below show the scene's side of it.
void TestCurArrow::destroyedWhileInScene()
{
    QGraphicsScene scene;
    auto arrow = std::make_unique<CurArrow>(1);
    scene.addItem(arrow->group);
    arrow->group->setZValue(10);
    QCOMPARE(arrow->cur_lbl->scene(), &scene);
    arrow.reset();
    // items() lists children as well as top-level items, so an empty list means that the group,
    // both arrows and the label have all gone.
    QVERIFY(scene.items().isEmpty());
    // The scene stays usable after the arrow has gone.
    scene.addRect(0, 0, 10, 10);
    // Looking up by position makes the scene search its items again, which would run into an entry
    // left behind for a deleted one.
    QVERIFY(!scene.items(QPointF(5, 5)).isEmpty());
}

void TestCurArrow::sceneDestroyedAfterArrow()
{
    // The scene is declared outside the block so that it outlives both arrows, the reverse of the
    // order in construction().
    auto scene = std::make_unique<QGraphicsScene>();
    {
        CurArrow a(1);
        CurArrow b(2);
        scene->addItem(a.group);
        scene->addItem(b.group);
        a.setColor(Qt::yellow);
        a.setRect(QRectF(0, 0, 100, 100));
        a.setXRes(250);
        a.moveX(10);
        QImage image(120, 120, QImage::Format_ARGB32);
        QPainter painter(&image);
        // Drawing makes the scene work with the items before they are destroyed. The picture isn't
        // checked, and b is drawn just as constructed, without colour or field.
        scene->render(&painter);
    }
    QVERIFY(scene->items().isEmpty());
    scene.reset();
}

QTEST_MAIN(TestCurArrow)
#include "tst_curarrow.moc"
