#include "tracechartrenderer.h"

#include "colors.h"
#include "curarrow.h"
#include "cursormath.h"
#include "dictionary.h"
#include "distancescaleitems.h"
#include "eventmarkers.h"
#include "eventrows.h"
#include "markoverlay.h"
#include "recordinfo.h"
#include "settingsdata.h"
#include "tdrfile.h"
#include "tracebuilder.h"
#include "tracechartsetup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;

namespace {

// The window's chart view shows its scene from the top left.
const QRectF kViewSceneRect(-0.5, -0.5, 400, 250);

} // namespace

TraceChartRenderer::TraceChartRenderer(const Dictionary &words)
    : TraceChartRenderer(words, Page())
{ }

TraceChartRenderer::TraceChartRenderer(const Dictionary &words, const Page &page)
    : m_words(words)
    , m_page(page)
    , m_settings(std::make_unique<SettingsData>())
    , m_arrowA(std::make_unique<CurArrow>(1))
    , m_arrowB(std::make_unique<CurArrow>(2))
    , m_owner(std::make_unique<QObject>())
{
    build();
}

TraceChartRenderer::~TraceChartRenderer()
{
    m_owner.reset();
    m_arrowA.reset();
    m_arrowB.reset();
    for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *> {&m_title, &m_stepText})
        m_scene->removeItem(item);
    for (int i = 0; i < distancescale::kGridLines; ++i) {
        m_scene->removeItem(&m_scaleLabels[i]);
        m_scene->removeItem(&m_scaleLines[i]);
    }
    for (int i = 0; i < 2; ++i) {
        m_scene->removeItem(&m_endLabels[i]);
        m_scene->removeItem(&m_endLines[i]);
    }
    delete m_scene; // the chart with its series and axes
}

void TraceChartRenderer::build()
{
    // In the order the window builds its chart: items of one height are drawn in the order
    // they joined the scene.
    m_scene = new QGraphicsScene;
    m_parts = tracechart::addSeries(
        tracechart::addChart(m_scene, m_title, m_stepText), m_scene, *m_arrowA, *m_arrowB);

    // The overlays the window makes with its chart menu.
    MarkHooks marks;
    marks.owner = m_owner.get();
    marks.settings = m_settings.get();
    marks.chart = m_parts.chart;
    marks.stepText = &m_stepText;
    marks.state = [this] { return m_state; };
    m_marks = new MarkOverlay(marks);
    EventMarkers::SeriesSet staircase {}, spline {};
    for (int i = 0; i < slotrules::kSlots; ++i) {
        staircase[i] = m_parts.lines[i];
        spline[i] = m_parts.splines[i];
    }
    m_events = new EventMarkers(m_parts.chart, staircase, spline, m_owner.get());
    m_events->setShown(m_settings->show_events);

    scaleItems().addTo(m_scene, m_parts.chart, m_parts.axisX);

    // The cursor selected at the start: A yellow and above B, B grey and hollow.
    tracechart::markSelected(*m_arrowA, *m_arrowB);

    m_parts.chart->setBackgroundBrush(QBrush(colors::kSceneNormal, Qt::SolidPattern));
    m_scene->setBackgroundBrush(QBrush(colors::kSceneNormal, Qt::SolidPattern));
    layOut();
}

void TraceChartRenderer::layOut()
{
    m_scene->setSceneRect(kViewSceneRect);
    m_parts.chart->resize(m_page.view.width() + tracechart::kChartOversize,
        m_page.view.height() + tracechart::kChartOversize - 0.5);
    m_parts.chart->setPos(tracechart::kChartShift, tracechart::kChartShift);

    m_fontSize = tracechart::fontSize(m_page.window);
    const float fs = m_fontSize;
    const int axisPixels = tracechart::axisPixels(fs);
    if (m_parts.axisY->labelsFont().pixelSize() != axisPixels) {
        QFont levelFont = m_parts.axisY->labelsFont();
        levelFont.setPixelSize(axisPixels);
        m_parts.axisY->setLabelsFont(levelFont);
    }
    if (QGraphicsLayout *layout = m_parts.chart->layout())
        layout->activate();
    m_plotWidth = float(m_parts.chart->plotArea().width());

    const int overlayPoints = tracechart::overlayPoints(fs);
    QFont titleFont = m_title.font();
    titleFont.setPointSize(overlayPoints);
    m_title.setFont(titleFont);
    QFont stepFont = m_stepText.font();
    stepFont.setPointSize(overlayPoints);
    m_stepText.setFont(stepFont);
    QFont axisFont = m_scaleLabels[0].font();
    axisFont.setPixelSize(axisPixels);
    for (QGraphicsSimpleTextItem &label : m_scaleLabels)
        label.setFont(axisFont);
    for (QGraphicsSimpleTextItem &label : m_endLabels)
        label.setFont(axisFont);

    const QRectF plot = m_parts.chart->mapRectToScene(m_parts.chart->plotArea());
    const QRectF chart = m_parts.chart->mapRectToScene(m_parts.chart->geometry());
    m_plotLeft = float(plot.left());
    scaleItems().layOut(plot, chart);
    for (CurArrow *arrow : {m_arrowA.get(), m_arrowB.get()}) {
        arrow->setFont(2 * fs);
        arrow->setRect(plot);
        arrow->setScale(1.0f);
    }
    // The title and the cursor-step text are placed when the window is laid out, before any
    // record: the title then names the first slot, the step text reads one base step at the
    // start-up KU. Later texts keep these places.
    m_title.setText(m_words.RFG_STR + QStringLiteral(" 1"));
    m_title.setPos(plot.left() + fs, plot.top() - m_title.boundingRect().height() - 2.0);
    m_stepText.setText(m_words.CUR_STEP_STR + " = "
        + distancescale::countToDistance(1, distancescale::kDistCoef0 / units::kDefaultKU,
            m_words.DIST_SUFFIX_STR, velocity::DistanceUnit::Metres));
    const QRectF box = m_stepText.boundingRect();
    m_stepText.setPos(plot.right() - int(box.width()) - int(box.height()) / 2, plot.top());
}

void TraceChartRenderer::raise(QXYSeries *series)
{
    tracechart::raise(m_parts.chart, series);
}

void TraceChartRenderer::draw(const ViewState &state)
{
    m_state = state;
    const bool difference = state.difference;
    m_scene->setBackgroundBrush(
        QBrush(difference ? colors::kSceneDiff : colors::kSceneNormal, Qt::SolidPattern));
    drawTraces();
    m_parts.axisX->setRange(state.xMin, state.xMax);
    // A new x range may narrow the plot by a fraction of a pixel: the markers and the scale
    // follow it at once, as in the window.
    const QRectF plot = m_parts.chart->plotArea();
    if (!(double(m_plotWidth) == plot.width())) {
        const QRectF scenePlot = m_parts.chart->mapRectToScene(plot);
        m_arrowA->setRect(scenePlot);
        m_arrowB->setRect(scenePlot);
        m_plotWidth = float(plot.width());
    }
    scaleItems().place(state.xMin, state.xMax,
        velocity::metresToUnit(state.metresPerStep, state.unit), m_plotWidth, m_plotLeft,
        shownRect());
    placeCursors();
    writeTexts();
    // A series that had to join the chart again to be raised gets a new chart item; the old one
    // goes when deferred deletions run, and until then it would be drawn too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_marks->refresh();
    events::Options options;
    options.thresholdDb = eventThresholdDb();
    m_events->show(m_state, eventrows::rows(m_state, options));
    // What the chart and the overlays left for later (layout requests, queued refreshes) runs
    // now, as in a window between a load and its export; a worker runs no event loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TraceChartRenderer::drawTraces()
{
    const ViewState &s = m_state;
    // First the order and the pens, as a window selects its slot before it draws the traces
    // again: the selected slot's traces above the others, both cursors above them, the inactive one
    // below the active one; the selected trace drawn wider.
    const int sel = slotrules::slotOrFirst(s.selected);
    raise(m_parts.lines[sel]);
    raise(m_parts.splines[sel]);
    for (int i = 0; i < slotrules::kSlots; ++i) {
        QPen pen = m_parts.lines[i]->pen();
        pen.setWidthF(i == sel ? 2.0 : 1.0);
        m_parts.lines[i]->setPen(pen);
        m_parts.splines[i]->setPen(pen);
    }

    QVector<QPointF> points, spline;
    for (int i = 0; i < slotrules::kSlots; ++i) {
        const ViewState::Slot &slot = s.slot[i];
        if (slot.loaded) {
            if (s.drawsDifference(i))
                trace::buildDifference(slot.view, s.slot[s.master].view, s.smooth, points, spline);
            else
                trace::buildPlain(slot.view, s.smooth, points, spline);
        } else {
            points.clear();
            spline.clear();
        }
        QXYSeries *drawn = s.smooth ? static_cast<QXYSeries *>(m_parts.splines[i])
                                    : static_cast<QXYSeries *>(m_parts.lines[i]);
        QXYSeries *other = s.smooth ? static_cast<QXYSeries *>(m_parts.lines[i])
                                    : static_cast<QXYSeries *>(m_parts.splines[i]);
        drawn->replace(s.smooth ? spline : points);
        other->clear();
        const bool shown = slot.loaded && slot.visible;
        drawn->setVisible(shown);
        other->setVisible(false);
    }
}

void TraceChartRenderer::placeCursors()
{
    const ViewState &s = m_state;
    const bool bActive = s.activeCursor == 2;
    const int xLength = tdr::kChartSteps;
    auto place = [&](const ViewState::Cursor &c, QLineSeries *line, QLineSeries *level,
                     CurArrow *arrow) {
        arrow->setXRes(s.xMax - s.xMin);
        arrow->moveX(float(double(c.position) - s.xMin));
        arrow->vis_state(cursormath::isInside(c.position, s.xMin, s.xMax));
        const int y = c.level ? *c.level : cursormath::kNoLevel;
        line->replace(QVector<QPointF> {{double(c.position), -128}, {double(c.position), 128}});
        level->replace(QVector<QPointF> {{0, double(y)}, {double(xLength), double(y)}});
        level->setVisible(c.level.has_value());
    };
    place(s.cursorA, m_parts.cursorA, m_parts.levelA, m_arrowA.get());
    place(s.cursorB, m_parts.cursorB, m_parts.levelB, m_arrowB.get());
    tracechart::setCursorPens(m_parts.cursorA, m_parts.levelA, !bActive);
    tracechart::setCursorPens(m_parts.cursorB, m_parts.levelB, bActive);
    if (bActive)
        tracechart::markSelected(*m_arrowB, *m_arrowA);
    QLineSeries *const inactive[2]
        = {bActive ? m_parts.levelA : m_parts.levelB, bActive ? m_parts.cursorA : m_parts.cursorB};
    QLineSeries *const active[2]
        = {bActive ? m_parts.levelB : m_parts.levelA, bActive ? m_parts.cursorB : m_parts.cursorA};
    for (QLineSeries *l : inactive)
        raise(l);
    for (QLineSeries *l : active)
        raise(l);
}

DistanceScaleItems TraceChartRenderer::scaleItems()
{
    return {m_scaleLabels, m_scaleLines, m_endLabels, m_endLines};
}

QRectF TraceChartRenderer::shownRect() const
{
    return QRectF(QPointF(0, 0),
        QSizeF(m_page.view.width() - 2 * m_page.frame, m_page.view.height() - 2 * m_page.frame));
}

void TraceChartRenderer::writeTexts()
{
    const ViewState &s = m_state;
    const QString suffix = s.unit == velocity::DistanceUnit::Feet ? m_words.DIST_FEET_SUFFIX_STR
                                                                  : m_words.DIST_SUFFIX_STR;
    const int sel = slotrules::slotOrFirst(s.selected);
    const ViewState::Slot &slot = s.slot[sel];
    cursormath::StepInputs in;
    in.masterSet = s.hasMaster();
    in.currentLoaded = slot.loaded;
    in.currentCoef = slot.view.coef;
    in.difference = s.drawsDifference(sel);
    in.masterCoef = s.hasMaster() ? s.slot[s.master].view.coef : 1;
    m_stepText.setText(m_words.CUR_STEP_STR + " = "
        + distancescale::countToDistance(
            cursormath::cursorStep(in), s.metresPerStep, suffix, s.unit));
    const QRectF plot = m_parts.chart->mapRectToScene(m_parts.chart->plotArea());

    QString name = slot.name, tail;
    if (slot.loaded && slot.record) {
        name = tdr::fileBaseName(slot.path) + ", /" + tdr::folderName(slot.path);
        tail = ", " + recordinfo::shortDate(tdr::bcdDate(slot.record->ch.test_date), s.language)
            + " " + recordinfo::shortTime(tdr::bcdTime(slot.record->ch.test_time));
    }
    const QString shown = tracechart::fittedTitle(
        QFontMetricsF(m_title.font()), name, tail, plot.right() - m_title.x());
    if (m_title.text() != shown)
        m_title.setText(shown);
}

double TraceChartRenderer::eventThresholdDb() const
{
    return m_settings->event_threshold_db;
}

ChartExport TraceChartRenderer::chartExport() const
{
    return ChartExport::fromState(m_state, m_words, m_scene, shownRect());
}
