/*
 * Keeps a pool of scene lines and text items in step with the settings, the axis range, the plot
 * area and the series' visibility. Changes to these end in refresh(), which rebuilds the whole
 * overlay: it gathers the marks of the eligible slots, has marklayout place them and stack their
 * notes, then writes the result into reused items and hides the surplus. The same pass fills the
 * list that drawn() returns. The items hang under one root in the scene, and once that root is
 * gone refresh() only empties the list.
 */
#include "markoverlay.h"

#include "colors.h"
#include "mainwindow.h"
#include "marklayout.h"
#include "recordinfo.h"
#include "settingsdata.h"

#include <QAction>
#include <QFontMetricsF>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QMenu>
#include <QPen>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace {

constexpr double kZ = 5; // above the traces, below the cursor arrows (10)
constexpr double kLabelChars = 18; // characters a note may take before it is elided
constexpr double kLabelGap = 3; // pixels between a line and its note, and between notes

} // namespace

MarkOverlay::MarkOverlay(MainWindow *window)
    : QObject(window)
    , m_window(window)
    , m_action(new QAction(this))
{
    setObjectName(QStringLiteral("markOverlay"));
    m_action->setObjectName(QStringLiteral("showMarksAction"));
    m_action->setCheckable(true);
    // Set before toggled is connected below, so taking over the stored value neither writes it
    // back nor starts a refresh.
    m_action->setChecked(window->settingsData->show_marks);
    window->chartMenu->addSeparator();
    window->chartMenu->addAction(m_action);

    m_root = new QGraphicsItemGroup; // draws nothing itself
    m_root->setZValue(kZ);
    window->Plot_Scene->addItem(m_root);
    // A dying scene deletes its items itself, so only the pointers are dropped here; kept, they
    // would lead refresh() and the destructor to freed items.
    connect(window->Plot_Scene, &QObject::destroyed, this, [this] {
        m_root = nullptr;
        m_lines.clear();
        m_labels.clear();
    });

    connect(m_action, &QAction::toggled, this, &MarkOverlay::setShown);
    SettingsData *settings = window->settingsData;
    // setChecked emits toggled only on a change, so a loaded value equal to the current one costs
    // no refresh.
    connect(settings, &SettingsData::window_geometry_loaded, this,
        [this, settings] { m_action->setChecked(settings->show_marks); });
    connect(settings, &SettingsData::translation_changed, this, &MarkOverlay::retranslate);
    connect(window->cust_axisX, &QtCharts::QValueAxis::rangeChanged, this, &MarkOverlay::refresh);
    // Queued: the resize that moves the plot places the cursor-step text only afterwards, and
    // the notes keep clear of it.
    connect(window->Plot_Chart, &QtCharts::QChart::plotAreaChanged, this, &MarkOverlay::refresh,
        Qt::QueuedConnection);
    for (int i = 0; i < 6; ++i) {
        for (QtCharts::QXYSeries *s : {static_cast<QtCharts::QXYSeries *>(window->rfg_series[i]),
                 static_cast<QtCharts::QXYSeries *>(window->rfg_series_sp[i])})
            connect(s, &QtCharts::QXYSeries::visibleChanged, this, &MarkOverlay::refresh);
    }
    retranslate();
}

MarkOverlay::~MarkOverlay()
{
    // Deleting the root takes its child lines and labels along and removes them from the living
    // scene.
    if (m_root && m_root->scene())
        delete m_root;
}

void MarkOverlay::slotRebuilt(MainWindow *window)
{
    if (auto *overlay = window->findChild<MarkOverlay *>(QString(), Qt::FindDirectChildrenOnly))
        overlay->refresh();
}

void MarkOverlay::retranslate()
{
    m_action->setText(tr("Show marks"));
}

void MarkOverlay::setShown(bool shown)
{
    m_window->settingsData->show_marks = shown;
    refresh();
}

QGraphicsLineItem *MarkOverlay::line(int i)
{
    // The pool grows on demand and never shrinks. refresh() asks for line n and label n in the
    // same step, which keeps both vectors equally long.
    while (m_lines.size() <= i)
        m_lines.append(new QGraphicsLineItem(m_root));
    return m_lines[i];
}

QGraphicsSimpleTextItem *MarkOverlay::label(int i)
{
    while (m_labels.size() <= i)
        m_labels.append(new QGraphicsSimpleTextItem(m_root));
    return m_labels[i];
}

void MarkOverlay::refresh()
{
    // Cleared before the early return, so drawn() lists nothing from an earlier state when the
    // scene is gone or the marks are switched off.
    m_drawn.clear();
    if (!m_root)
        return;
    MainWindow *w = m_window;
    const QRectF plot = w->Plot_Chart->mapRectToScene(w->Plot_Chart->plotArea());
    const marklayout::Window window {
        w->cust_axisX->min(), w->cust_axisX->max(), plot.left(), plot.width()};
    int n = 0;
    if (m_action->isChecked()) {
        // The size of the cursor-step text, which grows with the window.
        QFont font = w->cursor_step_lbl.font();
        font.setBold(false);
        const QFontMetricsF metrics(font);
        // A note longer than this many characters is elided even with room to spare.
        const double longest = kLabelChars * metrics.averageCharWidth();
        QVector<marklayout::LabelRequest> requests;
        for (int slot = 0; slot < 6; ++slot) {
            const bool shown
                = w->rfg_series[slot]->isVisible() || w->rfg_series_sp[slot]->isVisible();
            // A slot takes part only if its bit in rfg_read_index is set and at least one of its
            // two series is visible.
            if (!checkbit(w->rfg_read_index, slot) || !shown)
                continue;
            const rfg_SHOWN &data = w->rfg_DATA[slot];
            for (const marklayout::Placement &p :
                marklayout::place(data.view(), data.f_p_tarn.mark, 32, window)) {
                Drawn d;
                d.slot = slot;
                d.mark = p.mark;
                d.sceneX = p.sceneX;
                d.note = recordinfo::noteText(
                    data.f_p_tarn.mark[p.mark].note, int(sizeof data.f_p_tarn.mark[p.mark].note));
                d.label = metrics.elidedText(d.note, Qt::ElideRight, longest);
                // Requests and m_drawn grow together, so index i means the same mark in both, and
                // in the spots computed from them.
                requests.append({p.sceneX, metrics.horizontalAdvance(d.label)});
                m_drawn.append(d);
            }
        }
        marklayout::LabelArea area;
        area.left = plot.left();
        area.right = plot.right();
        area.top = plot.top() + 2;
        area.rowHeight = metrics.height() + 1;
        // The notes keep to the top third of the plot.
        area.rows = std::max(1, int(plot.height() / 3 / area.rowHeight));
        area.gap = std::max(kLabelGap, metrics.averageCharWidth() / 2);
        area.minWidth = metrics.horizontalAdvance(QStringLiteral("Ab…"));
        if (w->cursor_step_lbl.isVisible() && !w->cursor_step_lbl.text().isEmpty())
            area.avoid = w->cursor_step_lbl.sceneBoundingRect();
        const QVector<marklayout::LabelSpot> spots = marklayout::stackLabels(requests, area);

        for (int i = 0; i < m_drawn.size(); ++i) {
            Drawn &d = m_drawn[i];
            const QColor color = colors::slotColor(d.slot);
            QPen pen(color, 1, Qt::DashLine);
            // A cosmetic pen stays one pixel wide whatever the view's transform.
            pen.setCosmetic(true);
            QGraphicsLineItem *l = line(n);
            l->setPen(pen);
            l->setLine(d.sceneX, plot.top(), d.sceneX, plot.bottom());
            l->show();
            QGraphicsSimpleTextItem *t = label(n);
            const marklayout::LabelSpot &spot = spots[i];
            // The line is drawn even when its note finds no room. A spot narrower than requested
            // shortens the label again, while d.note keeps the full text.
            if (!spot.shown)
                d.label.clear();
            else if (spot.box.width() < requests[i].width)
                d.label = metrics.elidedText(d.label, Qt::ElideRight, spot.box.width());
            d.box = d.label.isEmpty() ? QRectF() : spot.box;
            t->setFont(font);
            t->setBrush(color);
            t->setText(d.label);
            t->setPos(spot.box.topLeft());
            t->setVisible(!d.label.isEmpty());
            ++n;
        }
    }
    // With 12 pooled items and 5 marks now, items 5 to 11 are hidden; with the action unchecked n
    // is 0 and all are.
    for (int i = n; i < m_lines.size(); ++i) {
        m_lines[i]->hide();
        m_labels[i]->hide();
    }
}
