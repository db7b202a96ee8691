#include "pictures.h"

#include "glyphs.h"
#include "ink.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <QtMath>

#include <array>

using namespace ink;

namespace {

// The trace colours of the six channel slots; each slot icon is filled with its own.
const std::array<QColor, 6> slotColours = {QColor(0, 255, 0), QColor(0, 255, 255),
    QColor(255, 0, 255), QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255)};

// Greys of the disabled forms: a mid-grey rim around a lighter body, then dimmed as a whole, so
// the shape stays readable but plainly recedes next to the enabled form. The dimming is applied
// to the finished picture, so overlapping strokes do not show through each other.
const QColor offRim(78, 80, 84);
const QColor offFill(165, 167, 170);
const QColor offLight(205, 206, 208);
constexpr qreal offOpacity = 0.6;

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF &pt : points) {
        if (first)
            p.moveTo(pt);
        else
            p.lineTo(pt);
        first = false;
    }
    return p;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p = polyline(points);
    p.closeSubpath();
    return p;
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath p;
    p.addEllipse(centre, radius, radius);
    return p;
}

// A vertical measuring cursor with its marker on top and the cursor's letter beside it.
void drawCursor(QPainter &p, char letter)
{
    band(p, polyline({{15, 14}, {15, 60}}), 7, yellow);
    area(p, polygon({{3, 3}, {27, 3}, {15, 18}}), yellow);
    band(p, glyphs::in(letter, QRectF(31, 10, 27, 46)), 8, white);
}

// The amplifier sign.
void drawGain(QPainter &p)
{
    band(p, polyline({{3, 32}, {12, 32}}), 5, white);
    band(p, polyline({{54, 32}, {61, 32}}), 5, white);
    area(p, polygon({{12, 5}, {12, 59}, {56, 32}}), orange, 4);
}

// A speedometer: the velocity factor sets how fast the pulse travels along the cable.
void drawVelocity(QPainter &p)
{
    const QPointF c(32, 38);
    const qreal r = 28;
    QPainterPath dial;
    dial.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 200);
    dial.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 200, -220);
    dial.closeSubpath();
    area(p, dial, cyan, 4);
    p.save();
    p.setPen(QPen(rim, 3.5, Qt::SolidLine, Qt::RoundCap));
    for (qreal angle : {180.0, 135.0, 90.0, 45.0, 0.0}) {
        const QLineF outer = QLineF::fromPolar(r - 4, angle).translated(c);
        const QLineF inner = QLineF::fromPolar(r - 10, angle).translated(c);
        p.drawLine(inner.p2(), outer.p2());
    }
    p.restore();
    const QLineF needle = QLineF::fromPolar(22, 50).translated(c);
    band(p, polyline({c, needle.p2()}), 5, red, 3);
    area(p, circle(c, 5), rim, 0);
}

// Bars of different heights and their mean drawn across them.
void drawAverage(QPainter &p)
{
    const qreal bottom = 58;
    const std::array<qreal, 4> tops = {34, 14, 42, 24};
    for (int i = 0; i < 4; ++i) {
        const qreal x = 5 + i * 14;
        area(p, polygon({{x, bottom}, {x, tops[i]}, {x + 12, tops[i]}, {x + 12, bottom}}), blue);
    }
    band(p, polyline({{3, 29}, {61, 29}}), 6, yellow);
}

void drawYOffset(QPainter &p)
{
    band(p, doubleArrow({14, 6}, {14, 58}, 11), 6, green);
    band(p, glyphs::in('Y', QRectF(28, 12, 30, 42)), 8, white);
}

void drawXOffset(QPainter &p)
{
    band(p, doubleArrow({6, 52}, {58, 52}, 11), 6, green);
    band(p, glyphs::in('X', QRectF(18, 6, 28, 30)), 8, white);
}

// A ruler under a span: the scale sets how long a stretch of cable the chart shows.
void drawScale(QPainter &p)
{
    area(p, polygon({{4, 36}, {60, 36}, {60, 58}, {4, 58}}), yellow);
    p.save();
    p.setPen(QPen(rim, 3.5, Qt::SolidLine, Qt::FlatCap));
    for (int i = 1; i <= 6; ++i) {
        const qreal x = 4 + i * 8;
        p.drawLine(QPointF(x, 36), QPointF(x, i % 2 ? 43 : 49));
    }
    p.restore();
    band(p, doubleArrow({7, 17}, {57, 17}, 11), 6, white);
}

void drawPulseWidth(QPainter &p)
{
    band(p, polyline({{3, 55}, {12, 55}, {12, 10}, {52, 10}, {52, 55}, {61, 55}}), 6, green);
    band(p, doubleArrow({19, 33}, {45, 33}, 9), 5, white, 3);
}

void drawAmplitude(QPainter &p)
{
    band(p, polyline({{3, 56}, {10, 56}, {10, 8}, {28, 8}, {28, 56}, {61, 56}}), 6, green);
    band(p, doubleArrow({46, 9}, {46, 48}, 9), 5, white, 3);
}

// The ohm sign.
void drawImpedance(QPainter &p)
{
    const QPointF c(32, 28);
    const qreal r = 19;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath omega;
    omega.moveTo(6, 56);
    omega.lineTo(21, 56);
    omega.arcTo(box, 240, -300);
    omega.lineTo(43, 56);
    omega.lineTo(58, 56);
    band(p, omega, 8, blue);
}

// Two traces and the minus under them: every trace is drawn against the master.
void drawDifference(QPainter &p)
{
    band(p, polyline({{4, 13}, {12, 13}, {18, 4}, {24, 13}, {60, 13}}), 5, green, 2.5);
    band(p, polyline({{4, 33}, {38, 33}, {44, 25}, {50, 33}, {60, 33}}), 5, red, 2.5);
    area(p, circle({32, 52}, 10.5), white, 3.5);
    band(p, polyline({{26, 52}, {38, 52}}), 5, rim, 0);
}

void drawGear(QPainter &p)
{
    const QPointF c(32, 32);
    const int teeth = 8;
    const qreal outer = 29, inner = 21;
    QPolygonF rimShape;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = 360.0 * i / teeth;
        // A tooth is narrower at its tip than at its root, so it reads as a gear and not a star.
        for (auto [radius, offset] : {std::pair {inner, -13.0}, std::pair {outer, -8.0},
                 std::pair {outer, 8.0}, std::pair {inner, 13.0}})
            rimShape << QLineF::fromPolar(radius, a + offset).translated(c).p2();
    }
    QPainterPath gear;
    gear.addPolygon(rimShape);
    gear.closeSubpath();
    gear.addEllipse(c, 9, 9);
    gear.setFillRule(Qt::OddEvenFill);
    area(p, gear, steel, 4);
}

// A folder and the arrow that puts a file into it.
void drawLoad(QPainter &p)
{
    area(
        p, polygon({{4, 24}, {20, 24}, {25, 30}, {56, 30}, {56, 58}, {4, 58}}), manila.darker(125));
    area(p, polygon({{4, 58}, {11, 38}, {62, 38}, {56, 58}}), manila);
    band(p, polyline({{40, 3}, {40, 30}}), 6, green);
    band(p, polyline({{30, 20}, {40, 30}, {50, 20}}), 6, green);
}

// A circular arrow; `fill` and `rimColour` make the enabled and the greyed form.
void drawReset(QPainter &p, const QColor &fill, const QColor &rimColour)
{
    const QPointF c(32, 34);
    const qreal r = 20;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 70);
    arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 70, 280);
    band(p, arc, 8, fill, 3.5, rimColour);
    // The head at the open end, pointing on round the circle (upwards on the right side).
    const QPointF end = QLineF::fromPolar(r, 350).translated(c).p2();
    area(p,
        polygon(
            {{end.x() - 13, end.y() + 2}, {end.x() + 13, end.y() + 2}, {end.x(), end.y() - 16}}),
        fill, 3.5, rimColour);
}

void drawClear(QPainter &p)
{
    band(p, glyphs::in('X', QRectF(13, 13, 38, 38)), 11, red, 4);
}

void drawEye(QPainter &p)
{
    QPainterPath lids;
    lids.moveTo(3, 32);
    lids.quadTo(32, 0, 61, 32);
    lids.quadTo(32, 64, 3, 32);
    area(p, lids, white, 4);
    area(p, circle({32, 32}, 13), QColor(70, 145, 230), 3);
    area(p, circle({32, 32}, 6), rim, 0);
    area(p, circle({36, 28}, 2.5), white, 0);
}

// A digit is dark on a light slot colour and white on a dark one, whichever stands out more.
QColor digitColour(const QColor &fill)
{
    return greyLevel(fill) >= 110 ? rim : white;
}

void drawSlot(QPainter &p, int slot, bool master)
{
    const QColor fill = slotColours[slot];
    const char digit = char('1' + slot);
    if (!master) {
        area(p, circle({32, 32}, 28), fill, 4);
        band(p, glyphs::in(digit, QRectF(21, 14, 22, 36)), 9, digitColour(fill), 0);
        return;
    }
    // The master keeps its disc and digit, a little smaller, under a crown: a badge letter would
    // be a smudge at legend size, a crown still reads.
    area(p, circle({32, 39}, 23), fill, 4);
    band(p, glyphs::in(digit, QRectF(24, 26, 16, 27)), 8, digitColour(fill), 0);
    area(p, polygon({{16, 21}, {12, 4}, {23, 12}, {32, 1}, {41, 12}, {52, 4}, {48, 21}}),
        QColor(255, 205, 40), 3.5);
}

// An empty or hidden slot: a grey disc struck through.
void drawSlotOff(QPainter &p)
{
    area(p, circle({32, 32}, 27), QColor(112, 114, 118), 4);
    band(p, polyline({{15, 49}, {49, 15}}), 8, offLight, 3.5);
}

// A magnifier with a plus or a minus in the glass.
void drawZoom(QPainter &p, bool in, bool enabled)
{
    const QColor rimColour = enabled ? rim : offRim;
    band(p, polyline({{40, 40}, {57, 57}}), 10, enabled ? orange.darker(130) : offFill, 4,
        rimColour);
    area(p, circle({26, 26}, 20), enabled ? glass : offLight, 4, rimColour);
    band(p, QPainterPath(circle({26, 26}, 17)), 3, enabled ? steel : offFill, 0);
    QPainterPath sign = polyline({{16, 26}, {36, 26}});
    if (in) {
        sign.moveTo(26, 16);
        sign.lineTo(26, 36);
    }
    band(p, sign, 6, rimColour, 0);
}

void drawArrow(QPainter &p, bool left, bool enabled)
{
    if (!left) {
        p.translate(64, 0);
        p.scale(-1, 1);
    }
    area(p, polygon({{4, 32}, {30, 7}, {30, 21}, {59, 21}, {59, 43}, {30, 43}, {30, 57}}),
        enabled ? blue : offFill, 4, enabled ? rim : offRim);
}

// The window icon: a reflectogram on a small screen, the launch pulse then the open end's step.
void drawWindowIcon(QPainter &p)
{
    QPainterPath screen;
    screen.addRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
    area(p, screen, QColor(26, 34, 46), 3, QColor(160, 170, 185));
    p.save();
    p.setPen(QPen(QColor(60, 76, 98), 1.5));
    for (qreal v : {18.0, 32.0, 46.0}) {
        p.drawLine(QPointF(v, 8), QPointF(v, 56));
        p.drawLine(QPointF(8, v), QPointF(56, v));
    }
    p.restore();
    band(p,
        polyline({{8, 42}, {14, 42}, {19, 12}, {24, 48}, {28, 42}, {40, 42}, {44, 24}, {56, 24}}),
        5, QColor(90, 255, 130), 1.5, QColor(8, 12, 18));
}

// The logo: the name in light letters over a trace that runs under it, from the launch pulse on
// the left to the step of the cable's far end on the right.
void drawLogo(QPainter &p)
{
    qreal width = 0;
    const qreal k = 0.88; // the word at 88 % of its design size leaves a margin for the rim
    const QPainterPath word = QTransform::fromScale(k, k).map(glyphs::logoWord(&width));
    const qreal left = (180 - k * width) / 2, baseline = 47;
    band(p,
        polyline(
            {{5, 64}, {10, 64}, {15, 55}, {20, 69}, {24, 64}, {146, 64}, {152, 57}, {175, 57}}),
        4, QColor(70, 225, 130), 1.5);
    band(p, word.translated(left, baseline), 8, QColor(236, 236, 236), 1.5);
}

std::vector<Picture> buildTable()
{
    std::vector<Picture> t;
    const QSize icon(64, 64), big(96, 96);
    const auto add = [&](const QString &file, QSize size, std::function<void(QPainter &)> f,
                         qreal units = 64, qreal opacity = 1.0) {
        t.push_back({file, size, units, opacity, std::move(f)});
    };

    add("icons/tdr_btr_64.png", icon, drawWindowIcon);
    // The same picture for the desktop menu, at the sizes of the hicolor theme.
    for (int px : {16, 22, 24, 32, 48, 64, 128, 256})
        add(QString("desktop/icons/hicolor/%1x%1/apps/varnel.png").arg(px), QSize(px, px),
            drawWindowIcon);
    add("pix/logo.png", QSize(180, 74), drawLogo, 180);

    const QString rest = "icons/rest_64/%1.png";
    add(rest.arg("cursorA"), icon, [](QPainter &p) { drawCursor(p, 'A'); });
    add(rest.arg("cursorB"), icon, [](QPainter &p) { drawCursor(p, 'B'); });
    add(rest.arg("gain"), icon, drawGain);
    add(rest.arg("velocity"), icon, drawVelocity);
    add(rest.arg("average"), icon, drawAverage);
    add(rest.arg("Y"), icon, drawYOffset);
    add(rest.arg("X"), icon, drawXOffset);
    add(rest.arg("scale"), icon, drawScale);
    add(rest.arg("pulse_width"), icon, drawPulseWidth);
    add(rest.arg("amplitude"), icon, drawAmplitude);
    add(rest.arg("impendance"), icon, drawImpedance);
    add(rest.arg("diifference"), icon, drawDifference);
    add(rest.arg("setting"), icon, drawGear);
    add(rest.arg("load"), icon, drawLoad);
    add(rest.arg("reset"), icon, [](QPainter &p) { drawReset(p, green, rim); });
    add(
        rest.arg("reset_disable"), icon, [](QPainter &p) { drawReset(p, offFill, offRim); }, 64,
        offOpacity);
    add(rest.arg("clear"), icon, drawClear);

    const QString canal = "icons/canal_64/%1.png";
    add(canal.arg("Canal_Disabled"), icon, drawSlotOff);
    for (int slot = 0; slot < 6; ++slot)
        add(canal.arg(QString("canal_%1").arg(slot + 1)), icon,
            [slot](QPainter &p) { drawSlot(p, slot, false); });
    for (int slot = 0; slot < 6; ++slot)
        add(canal.arg(QString("canal_%1M").arg(slot + 1)), icon,
            [slot](QPainter &p) { drawSlot(p, slot, true); });

    for (bool enabled : {true, false}) {
        const QString suffix = enabled ? ".png" : "_dis.png";
        const qreal opacity = enabled ? 1.0 : offOpacity;
        add(
            "icons/zoom_in" + suffix, big, [enabled](QPainter &p) { drawZoom(p, true, enabled); },
            64, opacity);
        add(
            "icons/zoom_out" + suffix, big, [enabled](QPainter &p) { drawZoom(p, false, enabled); },
            64, opacity);
        add(
            "icons/arrow_left" + suffix, big,
            [enabled](QPainter &p) { drawArrow(p, true, enabled); }, 64, opacity);
        add(
            "icons/arrow_right" + suffix, big,
            [enabled](QPainter &p) { drawArrow(p, false, enabled); }, 64, opacity);
    }
    add("icons/eye_opened.png", icon, drawEye);
    return t;
}

} // namespace

const std::vector<Picture> &pictures()
{
    static const std::vector<Picture> table = buildTable();
    return table;
}

QImage render(const Picture &picture)
{
    QImage canvas(picture.size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal k = picture.size.width() / picture.units;
        p.scale(k, k);
        picture.draw(p);
    }
    QImage out = canvas.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(line[x]) < 64)
                line[x] = qRgba(0, 0, 0, 0);
            else if (picture.opacity < 1.0)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]),
                    qRound(qAlpha(line[x]) * picture.opacity));
    }
    return out;
}
