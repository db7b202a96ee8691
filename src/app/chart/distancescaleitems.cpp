#include "distancescaleitems.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace {

// The width of a label's text in `font`. The scale is placed again on every change of the x
// window, a load places it twice, and the labels mostly come back with the texts they had:
// measuring them (shaping each text) was most of the placing. The widths are kept per thread
// (the batch tool draws charts in several) for the font last asked about.
qreal labelWidth(const QFont &font, const QString &text)
{
    constexpr int kKept = 256; // a few zoom levels of labels; then measured afresh
    thread_local QFont lastFont;
    thread_local QHash<QString, qreal> widths;
    if (!(font == lastFont) || widths.size() > kKept) {
        widths.clear();
        lastFont = font;
    }
    const auto known = widths.constFind(text);
    if (known != widths.constEnd())
        return *known;
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

} // namespace

void DistanceScaleItems::addTo(
    QGraphicsScene *scene, QtCharts::QChart *chart, const QtCharts::QValueAxis *axis)
{
    auto addLabel = [&](QGraphicsSimpleTextItem &label) {
        scene->addItem(&label);
        label.setBrush(axis->labelsBrush());
    };
    auto addLine = [&](QGraphicsLineItem &line) {
        scene->addItem(&line);
        line.setZValue(0);
        line.stackBefore(chart); // the grid lies beneath the traces
        line.setPen(axis->gridLinePen());
    };
    for (int i = 0; i < distancescale::kGridLines; ++i) {
        addLabel(labels[i]);
        addLine(lines[i]);
    }
    for (int i = 0; i < 2; ++i) {
        addLabel(endLabels[i]);
        addLine(endLines[i]);
    }
}

void DistanceScaleItems::layOut(const QRectF &plot, const QRectF &chart)
{
    const float h
        = float((chart.bottom() - plot.bottom()) / 2 - (labels[0].font().pixelSize() / 2));
    const QLineF line(plot.bottomLeft(), plot.topLeft());
    auto lay = [&](QGraphicsLineItem &l, QGraphicsSimpleTextItem &label) {
        l.setLine(line);
        l.setPos(0, 0);
        label.setPos(float(plot.left()), plot.bottom() + h);
        l.hide();
        label.hide();
    };
    for (int i = 0; i < distancescale::kGridLines; ++i)
        lay(lines[i], labels[i]);
    for (int i = 0; i < 2; ++i)
        lay(endLines[i], endLabels[i]);
}

void DistanceScaleItems::place(
    int xMin, int xMax, double unitsPerStep, float plotWidth, float plotLeft, const QRectF &seen)
{
    const QFont font = labels[0].font();
    distancescale::Layout layout
        = distancescale::compute(xMin, xMax, unitsPerStep, plotWidth, plotLeft, font.pixelSize());
    // The labels stay inside what the view shows and clear of each other, at their real widths.
    distancescale::fitLabels(
        layout, [&font](const QString &text) { return labelWidth(font, text); }, seen.left(),
        seen.right(), font.pixelSize() / 2);
    auto apply = [&seen](const distancescale::Mark &mark, QGraphicsLineItem &line,
                     QGraphicsSimpleTextItem &label) {
        line.setVisible(mark.visible);
        label.setVisible(mark.visible && !mark.text.isEmpty());
        if (!mark.visible)
            return;
        line.setPos(mark.lineX, line.y());
        if (label.text() != mark.text)
            label.setText(mark.text);
        // The band under the plot reaches past the view's bottom on a tall window.
        const qreal y = std::min(label.y(), seen.bottom() - label.boundingRect().height());
        label.setPos(mark.labelX, y);
    };
    for (int i = 0; i < distancescale::kGridLines; ++i)
        apply(layout.lines[i], lines[i], labels[i]);
    apply(layout.start, endLines[0], endLabels[0]);
    apply(layout.end, endLines[1], endLabels[1]);
}
