// The chart of a view state drawn without a window: a scene of its own with the chart, the six
// trace pairs, both cursors with their markers, the distance scale, the title, the cursor-step
// text, the cable marks and the event markers, laid out as a main window at its first size lays
// out its chart view. Its export is the window's Export of the same state, byte for byte; the
// batch tool draws many records with one renderer.
#pragma once

#include "chartexport.h"
#include "distancescale.h"
#include "guicompat.h"
#include "tracechartsetup.h"
#include "viewstate.h"

#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QSize>

#include <memory>

class CurArrow;
struct DistanceScaleItems;
class Dictionary;
class EventMarkers;
class MarkOverlay;
class QGraphicsScene;
class SettingsData;

class TraceChartRenderer
{
public:
    // The window the chart is laid out in: its size sets the text sizes, the chart view's
    // frame and viewport the chart's size. These are a main window's at its first size.
    struct Page
    {
        QSize window {800, 500};
        QSize view {500, 310};
        int frame = 1; // the view's frame, each side
    };

    // `words` must outlive the renderer; the settings are the defaults, never the user's file.
    explicit TraceChartRenderer(const Dictionary &words);
    TraceChartRenderer(const Dictionary &words, const Page &page);
    ~TraceChartRenderer();
    TraceChartRenderer(const TraceChartRenderer &) = delete;
    TraceChartRenderer &operator=(const TraceChartRenderer &) = delete;

    // Draws `state` in place of whatever was drawn before.
    void draw(const ViewState &state);
    // The drawn chart as the window exports it: the part of the scene the view would show,
    // under the caption of the state's cursors.
    ChartExport chartExport() const;
    // The events found above this level are marked (the window's default).
    double eventThresholdDb() const;
    QGraphicsScene *scene() const { return m_scene; }
    // The chart's title as drawn: what the window's export names its SVG and PDF by.
    QString title() const { return m_title.text(); }

private:
    void build();
    void layOut();
    void drawTraces();
    void placeCursors();
    DistanceScaleItems scaleItems();
    // The part of the scene the window's view shows.
    QRectF shownRect() const;
    void writeTexts();
    void raise(QtCharts::QXYSeries *series);

    const Dictionary &m_words;
    Page m_page;
    ViewState m_state;
    std::unique_ptr<SettingsData> m_settings;
    QGraphicsScene *m_scene = nullptr;
    tracechart::Parts m_parts; // the chart, its series and axes
    std::unique_ptr<CurArrow> m_arrowA, m_arrowB;
    // Owned here, drawn by the scene: taken out of it before they go.
    QGraphicsSimpleTextItem m_scaleLabels[distancescale::kGridLines];
    QGraphicsLineItem m_scaleLines[distancescale::kGridLines];
    QGraphicsSimpleTextItem m_endLabels[2];
    QGraphicsLineItem m_endLines[2];
    QGraphicsSimpleTextItem m_title;
    QGraphicsSimpleTextItem m_stepText;
    std::unique_ptr<QObject> m_owner; // parent of the overlays
    MarkOverlay *m_marks = nullptr;
    EventMarkers *m_events = nullptr;
    float m_fontSize = 0;
    float m_plotWidth = 0, m_plotLeft = 0;
};
