// The window's side of its capabilities: each gets the window's state, the parts it draws on
// and the few calls it needs, and follows stateChanged(); none of them sees the window itself.
// Also the chart export's shortcuts for callers that hold a window.
#include "mainwindow.h"

#include "chartexport.h"
#include "exportactions.h"
#include "filedrops.h"
#include "historydialog.h"
#include "infodialog.h"
#include "keyboardshortcuts.h"
#include "legendbutton.h"
#include "loadedslots.h"
#include "markoverlay.h"
#include "parambutton.h"
#include "recentmenu.h"
#include "report.h"
#include "settingsdata.h"
#include "slotrules.h"
#include "velocitydialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGraphicsView>
#include <QPointer>
#include <QPushButton>

#include <memory>

// Pointers such as the menu, the settings and the scene are copied as they stand, so they have to
// be set before this runs. The lambdas ask the window afresh at each call. No stateChanged()
// connection is made here; watchLoaded passes on the receiver and its callback instead.
ExportActions *MainWindow::makeExportActions()
{
    ExportHooks hooks;
    hooks.owner = this;
    hooks.chartMenu = chartMenu;
    hooks.settings = settingsData;
    hooks.words = d;
    hooks.scene = Plot_Scene;
    // Mapping the viewport gives a polygon in scene coordinates, hence boundingRect(). It is
    // worked out per call, so a resized view needs no update here. ChartExport::fromWindow()
    // computes the same rectangle; keep the two alike.
    hooks.shownRect
        = [this] { return Plot_View->mapToScene(Plot_View->viewport()->rect()).boundingRect(); };
    hooks.title = [this] { return chart_title.text(); };
    hooks.state = [this] { return viewState(); };
    // The report is built from the window at the moment of the call and lives only for the
    // preview.
    hooks.report = [this](QString *error) {
        Report report(*this);
        return report.preview(this, error);
    };
    hooks.anyLoaded = [this] { return loadedslots::any(this); };
    hooks.watchLoaded = [this](QObject *receiver, std::function<void()> changed) {
        loadedslots::watch(this, receiver, std::move(changed));
    };
    return new ExportActions(hooks);
}

VelocityTools *MainWindow::makeVelocityTools()
{
    VelocityHooks hooks;
    hooks.owner = this;
    hooks.chartMenu = chartMenu;
    hooks.settings = settingsData;
    hooks.words = d;
    hooks.kuButton = KU_button;
    hooks.state = [this] { return viewState(); };
    hooks.applyKu = [this](double ku) { applyTypedKu(ku); };
    auto *tools = new VelocityTools(hooks);
    connect(this, &MainWindow::stateChanged, tools, &VelocityTools::stateChanged);
    return tools;
}

MarkOverlay *MainWindow::makeMarkOverlay()
{
    MarkHooks hooks;
    hooks.owner = this;
    hooks.chartMenu = chartMenu;
    hooks.settings = settingsData;
    hooks.chart = Plot_Chart;
    // The address of a window member, not a copy of its text: it is valid only as long as the
    // window is.
    hooks.stepText = &cursor_step_lbl;
    hooks.state = [this] { return viewState(); };
    auto *overlay = new MarkOverlay(hooks);
    connect(this, &MainWindow::stateChanged, overlay, &MarkOverlay::stateChanged);
    return overlay;
}

KeyboardShortcuts *MainWindow::makeKeyboardShortcuts()
{
    KeyHooks hooks;
    hooks.owner = this;
    hooks.chartMenu = chartMenu;
    hooks.state = [this] { return viewState(); };
    hooks.stepCursor = [this](int steps) { stepActiveCursor(steps); };
    hooks.placeCursor = [this](int x) { cursorSetup_slot(x); };
    // Only 2 means cursor B; any other number selects A. setChecked() emits toggled but not
    // clicked, and nothing at all if the button is already checked.
    hooks.selectCursor = [this](int cursor) {
        if (QAbstractButton *b = up_buttons->button(cursor == 2 ? CURSOR_B : CURSOR_A))
            b->setChecked(true);
    };
    // The buttons know their limits: a disabled one does nothing.
    hooks.zoomIn = [this] { scale_down_button->click(); };
    // The pairing is scale_down_button for zooming in and scale_up_button for zooming out, not the
    // reverse.
    hooks.zoomOut = [this] { scale_up_button->click(); };
    hooks.openFiles = [this] { files_slot(); };
    return new KeyboardShortcuts(hooks);
}

FileDrops *MainWindow::makeFileDrops()
{
    DropHooks hooks;
    hooks.owner = this;
    hooks.chart = Plot_View->viewport();
    for (int i = 0; i < slotrules::kSlots; ++i)
        hooks.buttons[i] = selected_rfg[i];
    hooks.settings = settingsData;
    // With true, settingsData->master_ID becomes 0 before the load, so the first file is the one
    // proposed as master. files_slot() passes false and keeps the stored number.
    hooks.openSet = [this](const QStringList &files) { openFileSet(files, true); };
    // Goes through add_Selected_RFG(), which leaves the slot unmarked if the file cannot be read
    // and queues the notice itself.
    hooks.loadSlot = [this](const QString &file, int slot) { add_Selected_RFG(file, slot); };
    hooks.refuse = [this](const QString &name, const QString &reason) { refuseFile(name, reason); };
    return new FileDrops(hooks);
}

RecentMenu *MainWindow::makeRecentMenu()
{
    RecentHooks hooks;
    hooks.owner = this;
    hooks.filesButton = legend_button;
    hooks.settings = settingsData;
    // openFileSet() takes at most six paths and writes recent_sessions back if at least one slot
    // loaded, so choosing an entry here also updates the list it came from.
    hooks.openSet = [this](const QStringList &files) { openFileSet(files, true); };
    return new RecentMenu(hooks);
}

ChartExport ChartExport::fromWindow(MainWindow &w)
{
    const QRectF shown = w.Plot_View->mapToScene(w.Plot_View->viewport()->rect()).boundingRect();
    return fromState(w.viewState(), *w.d, w.Plot_Scene, shown);
}

// The table needs neither scene nor visible rectangle, so the view state is enough and the window
// can stay const.
exportrows::Input ChartExport::tableOf(const MainWindow &w)
{
    return tableOf(w.viewState());
}

void MainWindow::makeRecordDialogs()
{
    // The Information window's button opens the History window, made just after it.
    auto history = std::make_shared<QPointer<HistoryLauncher>>();
    InfoHooks info;
    info.owner = this;
    HistoryHooks past;
    past.owner = this;
    for (int i = 0; i < slotrules::kSlots; ++i)
        info.legendMenus[i] = past.legendMenus[i] = selected_rfg[i]->contextMenu;
    info.settings = past.settings = settingsData;
    info.words = d;
    info.state = past.state = [this] { return viewState(); };
    // The lambda shares the holder, which is still empty here and is filled once the launcher
    // below exists. A QPointer turns null when its object is deleted, so the call then does
    // nothing.
    info.openHistory = [history](int slot) {
        if (*history)
            (*history)->open(slot);
    };
    // The set is loaded before the difference is switched on, so the comparison starts with the
    // new master in place. If the mode is already DIFF, setMasterID() redraws the loaded slots
    // against that master during the load.
    past.openSet = [this](const QStringList &paths) {
        openFileSet(paths, true);
        difference_button->setChecked(true);
    };
    auto *infoLauncher = new InfoLauncher(info);
    connect(this, &MainWindow::stateChanged, infoLauncher, &InfoLauncher::stateChanged);
    *history = new HistoryLauncher(past);
    connect(this, &MainWindow::stateChanged, history->data(), &HistoryLauncher::stateChanged);
}

// Needs a built chart view, which fromWindow() dereferences. The settings may be absent: the event
// threshold then falls back to the default.
Report::Report(MainWindow &window)
    : Report(window.viewState(), *window.d, ChartExport::fromWindow(window),
        window.settingsData ? window.settingsData->event_threshold_db : events::kDefaultThresholdDb)
{ }
