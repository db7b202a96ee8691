/*
 * Lists the reflections found in the channels, marks them on the chart and writes them out as CSV.
 * EventTools holds the data: stateChanged() takes the owner's view state, computes the rows again
 * only if something they depend on changed, and hands state and rows to the markers and, once it
 * exists, the window. EventsWindow displays them and reports clicks, threshold changes and export
 * requests by signals, which EventTools answers through the settings and the owner's hooks. A new
 * threshold goes into the settings first and comes back through stateChanged(), so table, markers
 * and CSV share the same rows.
 */
#include "eventswindow.h"

#include "colors.h"
#include "exportrows.h"
#include "settingsdata.h"
#include "slotrules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Also the index into columnTitles() and the cells of showRows(), so all three must keep this
// order; Columns is the count.
enum Column { ChannelColumn, NumberColumn, DistanceColumn, KindColumn, AmplitudeColumn, Columns };

// What the rows depend on: the slots' records, views and visibility, the master, the mode and
// the metres per base step. A cursor move or a scroll leaves them as they are.
bool sameDetection(const ViewState &a, const ViewState &b)
{
    for (int i = 0; i < slotrules::kSlots; ++i) {
        const ViewState::Slot &x = a.slot[i];
        const ViewState::Slot &y = b.slot[i];
        if (x.loaded != y.loaded || x.visible != y.visible || x.record != y.record
            || x.view.coef != y.view.coef || x.view.delay != y.view.delay
            || x.view.scroll != y.view.scroll || x.view.offset != y.view.offset
            || x.view.samples != y.view.samples)
            return false;
    }
    // The unit and the slot names are left out: rows keep metres and slot numbers, and showRows()
    // formats both anew on each call.
    return a.master == b.master && a.difference == b.difference
        && a.metresPerStep == b.metresPerStep;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The window

EventsWindow::EventsWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_thresholdLabel(new QLabel)
    , m_threshold(new QDoubleSpinBox)
    , m_table(new QTableWidget(0, Columns))
    , m_export(new QPushButton)
    , m_copy(new QAction(this))
{
    setObjectName(QStringLiteral("eventsWindow"));
    // Closing only hides the window, so EventTools can show the same one again with its rows and
    // threshold.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_threshold->setObjectName(QStringLiteral("eventThreshold"));
    // The range is set before the value, because a spin box clamps a value to the range it has at
    // that moment.
    m_threshold->setRange(events::kMinThresholdDb, events::kMaxThresholdDb);
    m_threshold->setDecimals(1);
    m_threshold->setSingleStep(1.0);
    m_threshold->setValue(events::kDefaultThresholdDb);
    m_thresholdLabel->setBuddy(m_threshold);
    m_table->setObjectName(QStringLiteral("eventTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_export->setObjectName(QStringLiteral("eventExport"));

    auto *top = new QHBoxLayout;
    top->addWidget(m_thresholdLabel);
    top->addWidget(m_threshold);
    top->addStretch(1);
    top->addWidget(m_export);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table);

    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WindowShortcut);
    addAction(m_copy);
    connect(m_copy, &QAction::triggered, this,
        [this] { QApplication::clipboard()->setText(tableText()); });
    // Table row r shows m_rows[r], since showRows() fills both in one order and the table is not
    // sorted. The number sent is the zero-based one, not the one printed.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row >= 0 && row < m_rows.size())
            emit rowChosen(m_rows[row].slot, m_rows[row].number);
    });
    connect(m_threshold, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &EventsWindow::thresholdChosen);
    connect(m_export, &QPushButton::clicked, this, &EventsWindow::exportRequested);
    retranslate();
    resize(520, 360);
}

QString EventsWindow::kindWord(events::Kind kind)
{
    return kind == events::Kind::High ? tr("high") : tr("low");
}

QStringList EventsWindow::columnTitles(velocity::DistanceUnit unit)
{
    return {tr("Channel"), tr("No."),
        unit == velocity::DistanceUnit::Feet ? tr("Distance, ft") : tr("Distance, m"),
        tr("Reflection"), tr("Amplitude")};
}

QString EventsWindow::distanceCell(double metres, velocity::DistanceUnit unit)
{
    return QString::number(velocity::metresToUnit(metres, unit), 'f', 2);
}

QString EventsWindow::amplitudeCell(double amplitude)
{
    return QString::number(amplitude, 'f', 1);
}

void EventsWindow::retranslate()
{
    setWindowTitle(tr("Events"));
    m_thresholdLabel->setText(tr("Threshold above the noise:"));
    m_threshold->setSuffix(tr(" dB"));
    m_export->setText(tr("Export CSV..."));
    m_copy->setText(tr("Copy"));
    m_table->setHorizontalHeaderLabels(columnTitles(m_state.unit));
}

void EventsWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void EventsWindow::setThreshold(double db)
{
    if (m_threshold->value() != db) {
        // Quiet, because the value comes from the settings here; a signal would send it back
        // through thresholdChosen and have EventTools store it and refresh again.
        const QSignalBlocker quiet(m_threshold);
        m_threshold->setValue(db);
    }
}

void EventsWindow::showRows(const ViewState &state, const QVector<eventrows::Row> &rows)
{
    // Compared before m_state is replaced; afterwards the two would be equal and the table would
    // never scroll.
    const bool selectionMoved = state.selected != m_state.selected;
    m_state = state;
    m_rows = rows;
    m_table->setHorizontalHeaderLabels(columnTitles(state.unit));
    // Shrinking deletes the surplus items, growing leaves the new cells without one; the loop
    // below fills those and reuses the rest.
    m_table->setRowCount(rows.size());
    int firstSelected = -1;
    for (int r = 0; r < rows.size(); ++r) {
        const eventrows::Row &row = rows[r];
        const events::Event &e = row.event;
        // Numbers count from 0 in the rows and from 1 on screen, so number 0 reads 1.
        const QString cells[Columns] = {state.slot[row.slot].name, QString::number(row.number + 1),
            distanceCell(e.distance_m, state.unit), kindWord(e.kind), amplitudeCell(e.amplitude)};
        // The selected channel's rows stand out: they are what the cursor readout reads.
        const bool selected = row.slot == state.selected;
        if (selected && firstSelected < 0)
            firstSelected = r;
        for (int c = 0; c < Columns; ++c) {
            QTableWidgetItem *item = m_table->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                m_table->setItem(r, c, item);
            }
            item->setText(cells[c]);
            item->setTextAlignment(c == ChannelColumn || c == KindColumn
                    ? Qt::AlignLeft | Qt::AlignVCenter
                    : Qt::AlignRight | Qt::AlignVCenter);
            // darker(100) returns the slot colour unchanged, darker(130) divides its brightness by
            // 1.3, which dims the other channels.
            item->setForeground(colors::slotColor(row.slot).darker(selected ? 100 : 130));
            QFont font = item->font();
            font.setBold(selected);
            item->setFont(font);
            item->setToolTip(
                e.merged ? tr("Two or more reflections too close to tell apart") : QString());
        }
    }
    // Scrolls only when another channel was selected; refreshes with the same selection, such as
    // cursor moves, leave the user's scroll position alone.
    if (selectionMoved && firstSelected >= 0)
        m_table->scrollToItem(m_table->item(firstSelected, 0));
}

// Copies what the table shows, in its current language and unit, rather than the raw rows:
// tab-separated lines under a header line, each ending in a newline.
QString EventsWindow::tableText() const
{
    QStringList lines;
    QStringList header;
    for (int c = 0; c < Columns; ++c)
        header << m_table->horizontalHeaderItem(c)->text();
    lines << header.join('\t');
    for (int r = 0; r < m_table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < Columns; ++c)
            cells << (m_table->item(r, c) ? m_table->item(r, c)->text() : QString());
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

// ---------------------------------------------------------------------------------------------
// The tools: menu entries, markers, rows

EventTools::EventTools(const EventHooks &hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(hooks)
    , m_eventsAction(new QAction(this))
    , m_showAction(new QAction(this))
    , m_markers(new EventMarkers(hooks.chart, hooks.staircase, hooks.spline, this))
{
    setObjectName(QStringLiteral("eventTools"));
    m_eventsAction->setObjectName(QStringLiteral("eventsAction"));
    m_eventsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_eventsAction->setShortcutContext(Qt::WindowShortcut);
    m_eventsAction->setShortcutVisibleInContextMenu(true);
    m_showAction->setObjectName(QStringLiteral("showEventsAction"));
    m_showAction->setCheckable(true);
    // Set before toggled is connected below, so that reading the stored choice does not write it
    // back; without settings the events are shown.
    m_showAction->setChecked(hooks.settings ? hooks.settings->show_events : true);
    m_markers->setShown(m_showAction->isChecked());
    if (hooks.chartMenu) {
        hooks.chartMenu->addSeparator();
        hooks.chartMenu->addAction(m_eventsAction);
        hooks.chartMenu->addAction(m_showAction);
    }
    // The shortcut works without the menu open.
    if (hooks.owner)
        hooks.owner->addAction(m_eventsAction);
    connect(m_eventsAction, &QAction::triggered, this, &EventTools::open);
    connect(m_showAction, &QAction::toggled, this, [this](bool shown) {
        if (m_hooks.settings)
            m_hooks.settings->show_events = shown;
        m_markers->setShown(shown);
    });
    if (SettingsData *settings = hooks.settings) {
        // Loaded settings replace both choices: setChecked() reaches the markers through toggled
        // if the value differs, the window's box is set quietly, and stateChanged() then computes
        // the rows if the threshold is new.
        connect(settings, &SettingsData::window_geometry_loaded, this, [this, settings] {
            m_showAction->setChecked(settings->show_events);
            if (m_window)
                m_window->setThreshold(settings->event_threshold_db);
            stateChanged();
        });
        connect(settings, &SettingsData::translation_changed, this, &EventTools::retranslate);
    }
    retranslate();
}

void EventTools::retranslate()
{
    m_eventsAction->setText(EventsWindow::tr("Events..."));
    m_showAction->setText(EventsWindow::tr("Show events"));
}

events::Options EventTools::options() const
{
    events::Options o;
    if (m_hooks.settings)
        o.thresholdDb = m_hooks.settings->event_threshold_db;
    return o;
}

EventsWindow *EventTools::window()
{
    // Made on first use. Rows may already have been computed for the markers, so a new window gets
    // them at once.
    if (!m_window) {
        m_window = new EventsWindow(m_hooks.owner);
        m_window->setThreshold(options().thresholdDb);
        connect(m_window, &EventsWindow::rowChosen, this, &EventTools::chooseRow);
        connect(m_window, &EventsWindow::thresholdChosen, this, &EventTools::setThreshold);
        connect(m_window, &EventsWindow::exportRequested, this, &EventTools::runExportDialog);
        if (m_haveState)
            m_window->showRows(m_state, m_rows);
    }
    return m_window;
}

void EventTools::open()
{
    // window() runs first so that stateChanged() finds it and fills it with the current rows
    // before it is shown.
    EventsWindow *w = window();
    stateChanged();
    w->show();
    w->raise();
    w->activateWindow();
}

void EventTools::stateChanged()
{
    if (!m_hooks.state)
        return;
    const ViewState state = m_hooks.state();
    const double threshold = options().thresholdDb;
    // The first call has no earlier state to compare with. sameDetection() does not look at the
    // threshold, so that is compared with the one the rows were made with: going from 10 to 12 dB
    // computes them again, a cursor move does not.
    if (!m_haveState || !sameDetection(state, m_state) || threshold != m_rowsThreshold) {
        m_rows = eventrows::rows(state, options());
        m_rowsThreshold = threshold;
    }
    m_state = state;
    m_haveState = true;
    m_markers->show(m_state, m_rows);
    if (m_window)
        m_window->showRows(m_state, m_rows);
}

void EventTools::setThreshold(double db)
{
    // A value that is not finite is dropped, since clamp() would let NaN through into the
    // settings.
    if (!m_hooks.settings || !std::isfinite(db))
        return;
    m_hooks.settings->event_threshold_db
        = std::clamp(db, events::kMinThresholdDb, events::kMaxThresholdDb);
    stateChanged();
}

// Looks the row up by slot and number instead of by table position, and turns the event's sample
// into a cursor position through that slot's view. A pair that is no longer among the rows does
// nothing.
void EventTools::chooseRow(int slot, int number)
{
    for (const eventrows::Row &row : m_rows) {
        if (row.slot != slot || row.number != number)
            continue;
        if (m_hooks.placeCursor)
            m_hooks.placeCursor(
                slot, eventrows::cursorX(m_state.slot[slot].view, row.event.sample));
        return;
    }
}

bool EventTools::exportCsv(const QString &path, QString *error) const
{
    const QFileInfo target(path);
    for (const ViewState::Slot &slot : m_state.slot) {
        if (!slot.loaded)
            continue;
        const QFileInfo input(slot.path);
        // Compared as canonical paths, so a link or another spelling of the path to a loaded
        // record is caught too. Both must exist: canonicalFilePath() is empty for a missing file,
        // and two empty results would match.
        if (target.exists() && input.exists()
            && target.canonicalFilePath() == input.canonicalFilePath()) {
            if (error)
                *error = EventsWindow::tr("that file is a loaded record");
            return false;
        }
    }
    return exportrows::saveWhole(path, eventrows::csv(m_rows, m_state.unit), error);
}

void EventTools::runExportDialog()
{
    QString folder;
    if (m_hooks.settings)
        folder = m_hooks.settings->export_folder.isEmpty() ? m_hooks.settings->last_folder
                                                           : m_hooks.settings->export_folder;
    // The stored export folder comes first, then last_folder; if the choice is empty or no longer
    // a folder, the dialog starts in the home folder.
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(m_window, EventsWindow::tr("Export events"), folder);
    dialog.setObjectName(QStringLiteral("eventExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(EventsWindow::tr("CSV table (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    QString reason;
    if (exportCsv(path, &reason)) {
        // Kept only after a successful write, so a folder where writing failed is not stored as
        // the next starting point.
        if (m_hooks.settings)
            m_hooks.settings->export_folder = QFileInfo(path).absolutePath();
        return;
    }
    // Not modal: a message must never stop the window (nor a test) waiting for a click.
    auto *box = new QMessageBox(QMessageBox::Warning, EventsWindow::tr("Export events"),
        EventsWindow::tr("The events could not be written to %1: %2.")
            .arg(QDir::toNativeSeparators(path), reason),
        QMessageBox::Ok, m_window);
    box->setObjectName(QStringLiteral("eventExportNotice"));
    // The function returns while the box is still open, so it lives on the heap and deletes itself
    // when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
