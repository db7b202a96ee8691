/*
 * Turns a chart scene and a few caption lines into PNG, SVG or PDF, and a view state into the
 * input of the CSV table. All picture paths meet in render(), which maps a logical picture, chart
 * above and caption strip below, onto whatever target the painter has. Around it, small guard
 * objects change pens, points or cache modes of the live scene and put them back when they go out
 * of scope, so they must outlive the drawing. Files are built in memory first and then handed to
 * exportrows::saveWhole.
 */
#include "chartexport.h"

#include "cursormath.h"
#include "dictionary.h"
#include "distancescale.h"
#include "guicompat.h"
#include "paneltext.h"
#include "pngfile.h"
#include "slotrules.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// In pixels, not points, so the caption keeps its proportion to the chart whatever the resolution
// of the device painted on.
constexpr int kCaptionPixelSize = 13; // caption text at scale 1
// A chart picture is opaque: drawn into 32-bit pixels without alpha, it is written as 24-bit RGB
// (pngfile.h), a quarter fewer bytes for zlib than RGBA.
constexpr QImage::Format kPictureFormat = QImage::Format_RGB32;
constexpr int kCaptionPadding = 6;
const QColor kCaptionBackground(Qt::white);
const QColor kCaptionText(Qt::black);

// The helpers in the unnamed namespace and the class, which is no QObject, share this one
// translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("ChartExport", text);
}

QFont captionFont()
{
    QFont font;
    font.setPixelSize(kCaptionPixelSize);
    return font;
}

// Renders through `draw` into memory; the bytes go to disk in one checked write.
template<typename Draw> bool saveVia(const QString &path, QString *error, Draw draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed drawing returns before anything touches the path, so a file already there stays as
    // it was. The error pointer may be null.
    if (!draw(buffer)) {
        if (error)
            *error = tr("the picture could not be drawn");
        return false;
    }
    buffer.close();
    return exportrows::saveWhole(path, bytes, error);
}

// Qt Charts strokes a solid line series segment by segment, which a vector file would keep
// as hundreds of separate strokes per trace. A dash pattern without gaps draws the same line,
// and Qt Charts hands such a line over as one path; the pens are given back afterwards.
class OnePathPerSeries
{
public:
    // Changes the scene's own series, so an instance has to live until the painter has finished. A
    // null scene leaves it with nothing to do or undo.
    explicit OnePathPerSeries(QGraphicsScene *scene)
    {
        if (!scene)
            return;
        for (QGraphicsItem *item : scene->items()) {
            // toGraphicsObject() gives null for plain items and qobject_cast passes null on, so
            // items that are no chart simply drop out.
            auto *chart = qobject_cast<QtCharts::QChart *>(item->toGraphicsObject());
            if (!chart)
                continue;
            for (QtCharts::QAbstractSeries *s : chart->series()) {
                auto *xy = qobject_cast<QtCharts::QXYSeries *>(s);
                // Lines with a real dash pattern are left alone, since the gapless pattern would
                // turn them solid.
                if (!xy || xy->pen().style() != Qt::SolidLine)
                    continue;
                m_kept.append({xy, xy->pen()});
                QPen gapless = xy->pen();
                // One unit of dash and none of gap; setting a pattern also changes the pen's style
                // from solid to custom dash.
                gapless.setDashPattern({1.0, 0.0});
                xy->setPen(gapless);
            }
        }
    }
    ~OnePathPerSeries()
    {
        for (const auto &k : m_kept)
            k.first->setPen(k.second);
    }
    // A copy would give the pens back a second time, possibly while the other instance still needs
    // them changed.
    OnePathPerSeries(const OnePathPerSeries &) = delete;
    OnePathPerSeries &operator=(const OnePathPerSeries &) = delete;

private:
    QVector<QPair<QtCharts::QXYSeries *, QPen>> m_kept;
};

// A dashed line reaching far beyond the plot (the cursors' level lines span the whole x
// range) comes out solid from the raster engine once the painter is scaled: its dash stroker
// gives up on that many repetitions. Cut to the visible x range for the render, such a line
// is dashed as on screen; the points are given back afterwards.
class DashedLinesInView
{
public:
    explicit DashedLinesInView(QGraphicsScene *scene)
    {
        if (!scene)
            return;
        for (QGraphicsItem *item : scene->items()) {
            auto *chart = qobject_cast<QtCharts::QChart *>(item->toGraphicsObject());
            if (!chart || chart->axes(Qt::Horizontal).isEmpty())
                continue;
            auto *axis = qobject_cast<QtCharts::QValueAxis *>(chart->axes(Qt::Horizontal).first());
            if (!axis)
                continue;
            for (QtCharts::QAbstractSeries *s : chart->series()) {
                auto *xy = qobject_cast<QtCharts::QXYSeries *>(s);
                // Only two-point series count as straight lines here; a dashed trace with more
                // points keeps its data.
                if (!xy || xy->pen().style() == Qt::SolidLine || xy->count() != 2)
                    continue;
                const QPointF a = xy->at(0), b = xy->at(1);
                // Cutting x alone is right only for a level line; on a sloping one it would change
                // the slope. Lines already inside the axis range need no cut.
                if (a.y() != b.y()
                    || (std::min(a.x(), b.x()) >= axis->min()
                        && std::max(a.x(), b.x()) <= axis->max()))
                    continue;
                m_kept.append({xy, {a, b}});
                // With an axis of 0 to 1000, a line from -5000 to 5000 becomes 0 to 1000 at the
                // same y. Each end is clamped by itself, so their order is kept.
                auto clip = [axis](qreal x) { return std::clamp(x, axis->min(), axis->max()); };
                xy->replace(QVector<QPointF> {{clip(a.x()), a.y()}, {clip(b.x()), b.y()}});
            }
        }
    }
    ~DashedLinesInView()
    {
        // Puts the full points back, without which the line would end at the old range as soon as
        // the user scrolled or zoomed out.
        for (const auto &k : m_kept)
            k.first->replace(k.second);
    }
    DashedLinesInView(const DashedLinesInView &) = delete;
    DashedLinesInView &operator=(const DashedLinesInView &) = delete;

private:
    QVector<QPair<QtCharts::QXYSeries *, QVector<QPointF>>> m_kept;
};

// An item drawn from a pixmap of itself (as the chart's lines are while a cursor is dragged)
// would come out of the render as that pixmap: blurred once scaled, and a picture in a vector
// file. For the render every item draws itself; the caches are given back afterwards.
class DrawnDirectly
{
public:
    explicit DrawnDirectly(QGraphicsScene *scene)
    {
        if (!scene)
            return;
        for (QGraphicsItem *item : scene->items()) {
            // Uncached items are not recorded, so the destructor touches only what was changed
            // here.
            if (item->cacheMode() == QGraphicsItem::NoCache)
                continue;
            m_kept.append({item, item->cacheMode()});
            item->setCacheMode(QGraphicsItem::NoCache);
        }
    }
    ~DrawnDirectly()
    {
        for (const auto &k : m_kept)
            k.first->setCacheMode(k.second);
    }
    DrawnDirectly(const DrawnDirectly &) = delete;
    DrawnDirectly &operator=(const DrawnDirectly &) = delete;

private:
    QVector<QPair<QGraphicsItem *, QGraphicsItem::CacheMode>> m_kept;
};

} // namespace

ChartExport::ChartExport(QGraphicsScene *scene, const QRectF &source, const QStringList &caption)
    : m_scene(scene)
    , m_source(source)
    , m_caption(caption)
{ }

namespace {
// Shared by the whole process: a time set once applies to every later stamp until an invalid time
// is set.
QDateTime fixedStamp;
}

QDateTime ChartExport::stampTime()
{
    return fixedStamp.isValid() ? fixedStamp : QDateTime::currentDateTime();
}

void ChartExport::setStampTime(const QDateTime &time)
{
    fixedStamp = time;
}

// Builds two caption lines, the readings of both cursors in the first, and the gap between them,
// the KU and the date in the second. The values are read once, so a later change of the state does
// not reach the picture's caption.
ChartExport ChartExport::fromState(
    const ViewState &state, const Dictionary &words, QGraphicsScene *scene, const QRectF &shown)
{
    const QString suffix = state.unit == velocity::DistanceUnit::Feet ? words.DIST_FEET_SUFFIX_STR
                                                                      : words.DIST_SUFFIX_STR;
    // Takes a count, not a length, so positions and the gap between cursors go through the same
    // conversion and get the same unit suffix.
    auto distance = [&](int count) {
        return distancescale::countToDistance(count, state.metresPerStep, suffix, state.unit);
    };
    auto reading = [&](const QString &name, const ViewState::Cursor &c) {
        return name + ": x = " + distance(c.position)
            + ", y = " + distancescale::countToLevel(c.level);
    };
    const QString a = reading(words.CURSOR_A_STR, state.cursorA);
    const QString b = reading(words.CURSOR_B_STR, state.cursorB);
    const QString delta = words.DELTA_STR + " = "
        + distance(cursormath::cursorGap(state.cursorA.position, state.cursorB.position));
    const QString ku = words.KU_STR + " = " + paneltext::ku(state.ku);
    const QString date = tr("Exported %1").arg(stampTime().toString("yyyy-MM-dd HH:mm"));
    return ChartExport(scene, shown, {a + "    " + b, delta + "    " + ku + "    " + date});
}

exportrows::Input ChartExport::tableOf(const ViewState &state)
{
    exportrows::Input in;
    for (int i = 0; i < slotrules::kSlots; ++i) {
        const ViewState::Slot &slot = state.slot[i];
        if (!slot.loaded || !slot.visible)
            continue;
        // The slot number travels with the trace, because skipped slots make the position in the
        // list differ from it: with slots 0 and 3 shown, slot 3 is the second trace.
        in.traces.append({i, slot.path, slot.view});
    }
    in.differenceMode = state.difference;
    in.masterId = state.master;
    // The number is checked before it indexes the slots; without a valid master, in.master keeps
    // its default. The loop's filter does not apply here, so a hidden slot can still be the
    // master.
    if (slotrules::isSlot(in.masterId))
        in.master = state.slot[in.masterId].view;
    in.distCoef = state.metresPerStep;
    in.ku = state.ku;
    return in;
}

QStringList ChartExport::filters()
{
    return {tr("PNG image (*.png)"), tr("SVG drawing (*.svg)"), tr("PDF document (*.pdf)"),
        tr("CSV table (*.csv)")};
}

ChartExport::Format ChartExport::formatFor(const QString &path, const QString &filter)
{
    // Must stay in the order of filters(), because a matching filter text is turned into a format
    // by its index.
    const Format all[] = {Format::Png, Format::Svg, Format::Pdf, Format::Csv};
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix wins over the filter and its case does not matter: "a.PNG" with the PDF filter
    // gives Png, "a.v2" with it gives Pdf. A missing suffix matches nothing, as None is not in the
    // list.
    for (Format f : all)
        if (suffix == suffixOf(f))
            return f;
    const QStringList names = filters();
    // Compares translated texts, so the filter must come from filters() in the language still in
    // use.
    for (int i = 0; i < names.size(); ++i)
        if (filter == names[i])
            return all[i];
    return Format::None;
}

QString ChartExport::suffixOf(Format format)
{
    switch (format) {
    case Format::Png:
        return QStringLiteral("png");
    case Format::Svg:
        return QStringLiteral("svg");
    case Format::Pdf:
        return QStringLiteral("pdf");
    case Format::Csv:
        return QStringLiteral("csv");
    case Format::None:
        break;
    }
    return QString();
}

int ChartExport::captionHeight() const
{
    const QFontMetricsF metrics(captionFont());
    // Rounded up so the last line is not cut: two lines spaced 15.3 give ceil(30.6) = 31, plus 6
    // above and below, 43 in all.
    return int(std::ceil(metrics.lineSpacing() * m_caption.size())) + 2 * kCaptionPadding;
}

QSize ChartExport::logicalSize() const
{
    const QSize chart = m_source.size().toSize();
    // At least one pixel each way, so render() never divides by zero for an empty source. A view
    // of 800 x 500 with a caption of 43 gives 800 x 543.
    return QSize(std::max(chart.width(), 1), std::max(chart.height(), 1) + captionHeight());
}

void ChartExport::render(QPainter &painter, const QRectF &target) const
{
    const QSizeF logical = logicalSize();
    painter.save();
    painter.translate(target.topLeft());
    // From here on everything is drawn in logical pixels, and the scale fits it to the target: a
    // picture 800 wide on a target 1600 wide is drawn at factor 2.
    painter.scale(target.width() / logical.width(), target.height() / logical.height());
    const QRectF chart(0, 0, logical.width(), logical.height() - captionHeight());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (m_scene && !m_source.isEmpty()) {
        const DrawnDirectly direct(m_scene);
        // The source may have fractions while the logical size is whole; ignoring the aspect ratio
        // fills the chart area exactly, without a bare edge.
        m_scene->render(&painter, chart, m_source, Qt::IgnoreAspectRatio);
    }
    const QRectF strip(0, chart.bottom(), logical.width(), captionHeight());
    painter.fillRect(strip, kCaptionBackground);
    painter.setPen(kCaptionText);
    painter.setFont(captionFont());
    const QFontMetricsF metrics(captionFont());
    // drawText takes the baseline, not the top of the text, hence the ascent.
    qreal y = strip.top() + kCaptionPadding + metrics.ascent();
    for (const QString &line : m_caption) {
        painter.drawText(QPointF(kCaptionPadding, y), line);
        y += metrics.lineSpacing();
    }
    // Undoes the translation, scale, pen, font and hints, so the caller can go on drawing with the
    // same painter.
    painter.restore();
}

QImage ChartExport::image(qreal scale) const
{
    const QSize size = logicalSize() * scale;
    QImage out(size, kPictureFormat);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    out.fill(Qt::white);
    // Lives until the function returns, after the painter has ended, so the shortened lines are in
    // place for the whole render.
    const DashedLinesInView dashes(m_scene);
    QPainter painter(&out);
    render(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return out;
}

bool ChartExport::savePng(const QString &path, QString *error) const
{
    QString reason;
    const QByteArray bytes = pngfile::encode(image(2), &reason);
    // An empty array is the sign of failure; the reason is collected locally because the caller's
    // pointer may be null.
    if (bytes.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    return exportrows::saveWhole(path, bytes, error);
}

bool ChartExport::saveSvg(const QString &path, const QString &title, QString *error) const
{
    return saveVia(path, error, [&](QIODevice &device) {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(logicalSize());
        // View box and size are equal, so one SVG unit is one pixel of the picture at scale 1.
        svg.setViewBox(QRect(QPoint(0, 0), logicalSize()));
        svg.setTitle(title);
        svg.setDescription(m_caption.join('\n'));
        const OnePathPerSeries vector(m_scene);
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        render(painter, QRectF(QPointF(0, 0), logicalSize()));
        // The generator completes its output when the painter ends, so that must happen before
        // saveVia takes the bytes, and its result decides success.
        return painter.end();
    });
}

bool ChartExport::savePdf(const QString &path, const QString &title, QString *error) const
{
    return saveVia(path, error, [&](QIODevice &device) {
        QPdfWriter pdf(&device);
        pdf.setTitle(title);
        pdf.setCreator(exportrows::programName());
        // One page of the picture's own proportions, a pixel of the view as 1/96 inch.
        constexpr int kDpi = 96;
        pdf.setResolution(kDpi);
        const QSizeF inches = QSizeF(logicalSize()) / kDpi;
        // 960 x 576 logical pixels make a page of 10 x 6 inches. Page size and margins are set
        // before the painter begins, so they hold for the first page.
        pdf.setPageSize(QPageSize(inches, QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        const OnePathPerSeries vector(m_scene);
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        // The target is the size the writer itself reports, so the picture fills the page even if
        // that size was rounded.
        render(painter, QRectF(0, 0, pdf.width(), pdf.height()));
        return painter.end();
    });
}

void ChartExport::renderVectors(QPainter &painter, const QRectF &target) const
{
    const OnePathPerSeries vector(m_scene);
    render(painter, target);
}
