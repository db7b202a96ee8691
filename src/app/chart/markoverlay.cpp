/*
 * Keeps one dashed line and one note item for each mark placed inside the x window. The show-marks
 * switch, a new axis range, a changed plot area and stateChanged() all end in refresh(), which
 * takes a fresh view state from the owner's hook and rebuilds the whole picture. There marklayout
 * first turns marks into scene positions, then finds room for all the notes together, and only
 * then are the items written. The items are children of one group and are reused from one refresh
 * to the next.
 */
#include "markoverlay.h"

#include "colors.h"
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
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace {

constexpr double kZ = 5; // above the traces, below the cursor arrows (10)
constexpr double kLabelChars = 18; // characters a note may take before it is elided
constexpr double kLabelGap = 3; // pixels between a line and its note, and between notes

} // namespace

// The chart must already be in a scene and have its horizontal axes, since both are read once
// here. The switch gets its starting value before toggled is connected, so setting it neither
// writes the settings nor draws.
MarkOverlay::MarkOverlay(const MarkHooks &hooks)
    : QObject(hooks.owner)
    , m_hooks(hooks)
    , m_action(new QAction(this))
{
    setObjectName(QStringLiteral("markOverlay"));
    SettingsData *settings = m_hooks.settings;
    m_action->setObjectName(QStringLiteral("showMarksAction"));
    m_action->setCheckable(true);
    m_action->setChecked(settings->show_marks);
    // Without a menu the action still exists and holds the on/off state that refresh() reads.
    if (m_hooks.chartMenu) {
        m_hooks.chartMenu->addSeparator();
        m_hooks.chartMenu->addAction(m_action);
    }

    QGraphicsScene *scene = m_hooks.chart->scene();
    m_root = new QGraphicsItemGroup; // draws nothing itself
    m_root->setZValue(kZ);
    scene->addItem(m_root);
    // The scene deletes the group and its children, so the pointers are dropped here; refresh()
    // and the destructor then see a null root.
    connect(scene, &QObject::destroyed, this, [this] {
        m_root = nullptr;
        m_lines.clear();
        m_labels.clear();
    });

    connect(m_action, &QAction::toggled, this, &MarkOverlay::setShown);
    // setChecked() emits toggled only when the value differs, so loading an equal setting causes
    // no redraw.
    connect(settings, &SettingsData::window_geometry_loaded, this,
        [this, settings] { m_action->setChecked(settings->show_marks); });
    connect(settings, &SettingsData::translation_changed, this, &MarkOverlay::retranslate);
    // Queued: the resize that moves the plot places the cursor-step text only afterwards, and
    // the notes keep clear of it.
    // The x window at once, so that the marks move with a scroll or zoom in the same frame.
    for (QtCharts::QAbstractAxis *axis : m_hooks.chart->axes(Qt::Horizontal))
        if (auto *x = qobject_cast<QtCharts::QValueAxis *>(axis))
            connect(x, &QtCharts::QValueAxis::rangeChanged, this, &MarkOverlay::refresh);
    connect(m_hooks.chart, &QtCharts::QChart::plotAreaChanged, this, &MarkOverlay::refresh,
        Qt::QueuedConnection);
    retranslate();
}

MarkOverlay::~MarkOverlay()
{
    // Deleting the group deletes its child lines and notes, so the two lists need no loop of their
    // own.
    if (m_root && m_root->scene())
        delete m_root;
}

void MarkOverlay::stateChanged()
{
    // The comparison is with the state last drawn, not the one last announced, so skipped calls
    // cannot add up to an unnoticed change.
    const ViewState now = m_hooks.state();
    // The marks stand where the visible records' samples are drawn; the notes keep clear of
    // the cursor-step text, which follows the selected slot and the unit.
    bool same = now.xMin == m_state.xMin && now.xMax == m_state.xMax
        && now.selected == m_state.selected && now.unit == m_state.unit
        && now.difference == m_state.difference && now.master == m_state.master
        && now.ku == m_state.ku;
    for (int i = 0; same && i < slotrules::kSlots; ++i) {
        const ViewState::Slot &a = now.slot[i], &b = m_state.slot[i];
        same = a.loaded == b.loaded && a.visible == b.visible && a.record == b.record
            && a.view.coef == b.view.coef && a.view.delay == b.view.delay
            && a.view.scroll == b.view.scroll && a.view.offset == b.view.offset;
    }
    if (!same)
        refresh();
}

void MarkOverlay::retranslate()
{
    m_action->setText(tr("Show marks"));
}

// Runs after the action has changed: refresh() reads the action, not the setting stored here.
void MarkOverlay::setShown(bool shown)
{
    m_hooks.settings->show_marks = shown;
    refresh();
}

// Grows the list until index i exists: with 3 lines, line(4) appends two. An item handed back may
// still be hidden from an earlier refresh.
QGraphicsLineItem *MarkOverlay::line(int i)
{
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
    // Cleared before the root is tested, so drawn() is empty once the scene is gone.
    m_drawn.clear();
    if (!m_root)
        return;
    m_state = m_hooks.state();
    const ViewState &state = m_state;
    const QtCharts::QChart *chart = m_hooks.chart;
    const QGraphicsSimpleTextItem *stepText = m_hooks.stepText;
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    const marklayout::Window window {
        double(state.xMin), double(state.xMax), plot.left(), plot.width()};
    int n = 0;
    if (m_action->isChecked()) {
        // The size of the cursor-step text, which grows with the window.
        QFont font = stepText ? stepText->font() : QFont();
        font.setBold(false);
        const QFontMetricsF metrics(font);
        // A note longer than this many characters is elided even with room to spare.
        const double longest = kLabelChars * metrics.averageCharWidth();
        QVector<marklayout::LabelRequest> requests;
        for (int slot = 0; slot < slotrules::kSlots; ++slot) {
            const ViewState::Slot &shown = state.slot[slot];
            if (!shown.loaded || !shown.visible || !shown.record)
                continue;
            const Protocol_Ostrel::TDR_FILE_t &record = *shown.record;
            for (const marklayout::Placement &p :
                marklayout::place(shown.view, record.mark, 32, window)) {
                Drawn d;
                d.slot = slot;
                d.mark = p.mark;
                d.sceneX = p.sceneX;
                d.note = recordinfo::noteText(
                    record.mark[p.mark].note, int(sizeof record.mark[p.mark].note));
                d.label = metrics.elidedText(d.note, Qt::ElideRight, longest);
                // Appended in step with m_drawn, so index i means the same mark in both lists and
                // in the spots computed from them.
                requests.append({p.sceneX, metrics.horizontalAdvance(d.label)});
                m_drawn.append(d);
            }
        }
        marklayout::LabelArea area;
        area.left = plot.left();
        area.right = plot.right();
        area.top = plot.top() + 2;
        // For example, a font height of 15 gives rows of 16 pixels: a plot 300 high gets int(6.25)
        // = 6 rows, and one 30 high gets int(0.625) = 0, raised to 1.
        area.rowHeight = metrics.height() + 1;
        // The notes keep to the top third of the plot.
        area.rows = std::max(1, int(plot.height() / 3 / area.rowHeight));
        area.gap = std::max(kLabelGap, metrics.averageCharWidth() / 2);
        area.minWidth = metrics.horizontalAdvance(QStringLiteral("Ab…"));
        if (stepText && stepText->isVisible() && !stepText->text().isEmpty())
            area.avoid = stepText->sceneBoundingRect();
        const QVector<marklayout::LabelSpot> spots = marklayout::stackLabels(requests, area);

        for (int i = 0; i < m_drawn.size(); ++i) {
            Drawn &d = m_drawn[i];
            const QColor color = colors::slotColor(d.slot);
            QPen pen(color, 1, Qt::DashLine);
            pen.setCosmetic(true);
            // Line and note share the index n, so both lists grow together; the hiding loop at the
            // end relies on their equal length.
            QGraphicsLineItem *l = line(n);
            l->setPen(pen);
            l->setLine(d.sceneX, plot.top(), d.sceneX, plot.bottom());
            l->show();
            QGraphicsSimpleTextItem *t = label(n);
            const marklayout::LabelSpot &spot = spots[i];
            // A note without a spot loses its text but keeps its line. One that asked for 90
            // pixels and got 60 is elided a second time, to 60.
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
    // Leftover items are hidden and kept for reuse. With the switch off n is still 0, so this
    // hides them all.
    for (int i = n; i < m_lines.size(); ++i) {
        m_lines[i]->hide();
        m_labels[i]->hide();
    }
}
