// Construction of the window: the widget tree, the chart and its scene items, the panel
// settings and every connection between the panels and the window's slots.
#include "mainwindow.h"

#include "cont_dial.h"
#include "curarrow.h"
#include "datetime_lbl.h"
#include "dictionary.h"
#include "distancescale.h"
#include "eventswindow.h"
#include "exportactions.h"
#include "interfacebutton.h"
#include "keyboardshortcuts.h"
#include "legendbutton.h"
#include "markoverlay.h"
#include "parambutton.h"
#include "pictureforms.h"
#include "picturepaths.h"
#include "resources_init.h"
#include "settingsdata.h"
#include "settingsmenu.h"
#include "slotrules.h"
#include "tdrfile.h"
#include "tracechartsetup.h"
#include "velocitydialog.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>
#include <cstring>

using namespace QtCharts;
using tdr::kDrawnSamples;

namespace {

// The frame has no parent here; the layout it is added to places it under the central widget,
// which then owns it.
QFrame *separatorLine()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A navigation picture with its disabled form. Added as pixmaps: a file added at a size it does
// not hold is decoded once to look for that size and again when first drawn, and is then
// drawn at its own size all the same.
QIcon navIcon(const QString &normal, const QString &disabled)
{
    return pictureforms::withDisabledForm(normal, disabled);
}

} // namespace

// Where the style watcher looks: a style file the user (or the developer) edits by hand is
// applied as soon as it is saved.
QString MainWindow::styleWatchPath()
{
    // `%1` becomes 2, so the watched file is Varnel/style/style_2.qss under the home folder.
    return QDir::home().filePath(QStringLiteral("Varnel/style/style_%1.qss").arg(2));
}

// Members are initialised in the order the class declares them, so `d` is ready before the buttons
// that take it. Many widgets start without a parent and get one in buildWidgetTree. The chart, its
// series and the context menu do not exist yet when the body starts, so nothing may use them
// before their build step.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , centralWidget(new QWidget)
    , d(new Dictionary(this))
    , settingsData(new SettingsData(this))
    , settingsMenu(nullptr)
    , logo_lbl(new QLabel)
    , up_buttons(new QButtonGroup(this))
    , curA_button(new InterfaceButton(d))
    , curB_button(new InterfaceButton(d))
    , delta_lbl(new QLabel)
    , down_buttons(new QButtonGroup(this))
    , gain_button(new ParamButton(d, GAIN))
    , KU_button(new ParamButton(d, KU))
    , average_button(new ParamButton(d, AVERAGE))
    , V_offset_button(new ParamButton(d, V_OFFSET))
    , pulse_width_button(new ParamButton(d, PULSE_WIDTH))
    , pulse_amplitude_button(new ParamButton(d, PULSE_AMPLITUDE))
    , impedance_button(new ParamButton(d, IMPEDANCE))
    , H_offset_button(new ParamButton(d, H_OFFSET))
    , scale_button(new ParamButton(d, SCALE))
    , reserve_button(new ParamButton(d, 9))
    , rfg_buttons(new QButtonGroup(this))
    , selected_rfg {}
    , smooth_button(new QPushButton)
    , reset_all_button(new QPushButton)
    , legend_button(new QPushButton)
    , settings_button(new QPushButton)
    , difference_button(new QPushButton)
    , scale_nav_group(new QButtonGroup(this))
    , scale_up_button(new QPushButton)
    , scale_down_button(new QPushButton)
    , scroll_nav_group(new QButtonGroup(this))
    , scroll_left_button(new QPushButton)
    , scroll_right_button(new QPushButton)
    , cur_nav_group(new QButtonGroup(this))
    , curA_nav_button(new QPushButton)
    , curB_nav_button(new QPushButton)
    , date_bar(new DateTime_lbl)
    , param_dial(new Cont_dial(nullptr))
    , cursor_dial(new Cont_dial(nullptr))
    , input_dialog(new QInputDialog(this))
    , Plot_View(new QGraphicsView)
    , Plot_Scene(new QGraphicsScene(this))
    , Plot_Chart(nullptr) // the chart and its series: setUpView, buildSeriesAndCursors
    , cursor_A(nullptr)
    , cursor_B(nullptr)
    , cursor_A_add(nullptr)
    , cursor_B_add(nullptr)
    , axisX(nullptr)
    , x_length(int(m_pow2(8)) * kDrawnSamples)
    , cur_arrowA(new CurArrow(CURSOR_A))
    , cur_arrowB(new CurArrow(CURSOR_B))
    , dist_coef_0(distancescale::kDistCoef0)
{
    initVarnelResources();
    // The class gives master_params no initial value, so it is zeroed here before a build step can
    // read it.
    std::memset(&master_params, 0, sizeof master_params);

    // The order is part of the window's contract: interface_init fires the settings store's
    // signals and the button groups' toggled signals, which must be connected by then.
    buildWidgetTree();
    // Later steps lean on earlier ones: buildSeriesAndCursors needs the chart made here,
    // buildChartMenu copies the series pointers, and connectSignals uses the menu's actions.
    setUpView();
    buildSeriesAndCursors();
    buildButtonGroups();
    setUpDials();
    buildChartMenu();
    connectSignals();
    applyLooks();
    setUpPointer();
    buildMarksAndLaunchers();
    scaleToWindow(tracechart::fontSize(size())); // the texts measured once, in their own type
    interface_init(); // stored settings, language, style, geometry and files
    armStyleWatcher();
    buildDropsRecentsAndKeys();
}

// Steps 2 to 4: the legend buttons, the central widget and the layouts of the widget tree.
void MainWindow::buildWidgetTree()
{
    // The initialiser list leaves this array null, so the buttons must be made before the layouts
    // below and the button groups take them.
    for (int i = 0; i < slotrules::kSlots; ++i)
        selected_rfg[i] = new LegendButton(d, char(i));

    // 3. Central widget.
    setCentralWidget(centralWidget);
    centralWidget->setMinimumSize(800, 500);

    // 4. Widget tree.
    auto *top_bar = new QHBoxLayout;
    // The stretch factors line up the columns of the three rows: 14 + (13 + 26 + 13) + 14 here, 14
    // + 52 + 14 in the middle and bottom rows, 80 in each. A change to one row needs the same
    // change in the others.
    top_bar->addWidget(logo_lbl, 14);
    top_bar->addWidget(curA_button, 13);
    top_bar->addWidget(delta_lbl, 26);
    top_bar->addWidget(curB_button, 13);
    auto *date_box = new QVBoxLayout;
    date_box->addWidget(date_bar);
    top_bar->addLayout(date_box, 14);

    auto *legend_column = new QVBoxLayout;
    legend_column->setSpacing(0);
    legend_column->addWidget(legend_button, 3);
    legend_column->addWidget(separatorLine(), 1, Qt::AlignVCenter);
    for (int i = 0; i < slotrules::kSlots; ++i) {
        legend_column->addWidget(selected_rfg[i], 3);
        legend_column->addWidget(separatorLine(), 0);
    }

    auto *nav_grid = new QGridLayout;
    nav_grid->setSpacing(0);
    nav_grid->addWidget(scale_up_button, 0, 0);
    nav_grid->addWidget(scale_down_button, 0, 1);
    nav_grid->addWidget(scroll_left_button, 1, 0);
    nav_grid->addWidget(scroll_right_button, 1, 1);
    nav_grid->addWidget(curA_nav_button, 2, 0);
    nav_grid->addWidget(curB_nav_button, 2, 1);

    auto *control_column = new QVBoxLayout;
    control_column->setSpacing(0);
    control_column->addWidget(settings_button, 3);
    control_column->addWidget(separatorLine(), 1, Qt::AlignVCenter);
    control_column->addWidget(difference_button, 3);
    control_column->addWidget(smooth_button, 3);
    control_column->addWidget(reset_all_button, 3);
    control_column->addWidget(separatorLine(), 1, Qt::AlignVCenter);
    // Stretch 9 is shared by three rows of navigation buttons, about 3 for each row, the same as
    // one button above them.
    control_column->addLayout(nav_grid, 9);

    auto *middle_row = new QHBoxLayout;
    middle_row->addLayout(legend_column, 14);
    middle_row->addWidget(Plot_View, 52);
    middle_row->addLayout(control_column, 14);

    auto *param_grid = new QGridLayout;
    param_grid->setSpacing(0);
    // The cells do not follow the parameter numbers: gain_button is number 0 but sits in row 1,
    // column 3. The numbers come from buildButtonGroups, so a button can move in the grid without
    // changing what it selects.
    param_grid->addWidget(H_offset_button, 0, 0);
    param_grid->addWidget(KU_button, 0, 1);
    param_grid->addWidget(pulse_width_button, 0, 2);
    param_grid->addWidget(impedance_button, 0, 3);
    param_grid->addWidget(average_button, 0, 4);
    param_grid->addWidget(V_offset_button, 1, 0);
    param_grid->addWidget(scale_button, 1, 1);
    param_grid->addWidget(pulse_amplitude_button, 1, 2);
    param_grid->addWidget(gain_button, 1, 3);
    param_grid->addWidget(reserve_button, 1, 4);

    auto *bottom_row = new QHBoxLayout;
    bottom_row->addWidget(param_dial, 14);
    bottom_row->addLayout(param_grid, 52);
    bottom_row->addWidget(cursor_dial, 14);

    // Giving this layout to centralWidget makes it the parent of the widgets in the nested
    // layouts, so they are deleted with it. The rows share the height 5 : 33 : 12, roughly 50, 330
    // and 120 pixels of a 500 pixel window before margins and minimum sizes.
    auto *central_layout = new QVBoxLayout(centralWidget);
    central_layout->addLayout(top_bar, 5);
    central_layout->addLayout(middle_row, 33);
    central_layout->addLayout(bottom_row, 12);
}

// Step 5: the view, the chart in its scene, the title and cursor-step texts, the view's filters.
void MainWindow::setUpView()
{
    Plot_View->setScene(Plot_Scene);
    Plot_View->setDragMode(QGraphicsView::NoDrag);
    Plot_View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Plot_View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With this alignment a scene smaller than the view stays in the top left corner instead of
    // being centred.
    Plot_View->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Plot_View->setRenderHint(QPainter::Antialiasing);
    // The title and the cursor-step text are members of the window, not heap objects, so the
    // destructor has to take them out of the scene again.
    Plot_Chart = tracechart::addChart(Plot_Scene, chart_title, cursor_step_lbl);
    Plot_View->setMinimumSize(500, 310);
    resize(800, 500);
    Plot_View->viewport()->setFocus();
    Plot_View->viewport()->setMouseTracking(false);
    // The filter goes on the viewport, because a scroll area receives its mouse, paint and resize
    // events there and not on the view itself.
    Plot_View->viewport()->installEventFilter(this);
    Plot_Scene->installEventFilter(this);
}

// Step 6: cursor lines and arrows, baseline, axes, the six trace pairs, point buffers.
void MainWindow::buildSeriesAndCursors()
{
    // Needs Plot_Chart from setUpView. The arrows are passed by reference and stay owned by the
    // window's unique_ptr members.
    const tracechart::Parts parts
        = tracechart::addSeries(Plot_Chart, Plot_Scene, *cur_arrowA, *cur_arrowB);
    cursor_A = parts.cursorA;
    cursor_A_add = parts.levelA;
    cursor_B = parts.cursorB;
    cursor_B_add = parts.levelB;
    // Despite its name, axisX is the line series of the zero level; the chart's real value axes
    // are cust_axisX and cust_axisY.
    axisX = parts.baseline;
    cust_axisX = parts.axisX;
    cust_axisY = parts.axisY;
    for (int i = 0; i < slotrules::kSlots; ++i) {
        rfg_series[i] = parts.lines[i];
        rfg_series_sp[i] = parts.splines[i];
    }
    // The staircase takes two points for each drawn sample, 2 * 250 = 500, and the spline takes
    // one, 250.
    points.resize(2 * kDrawnSamples);
    points_sp.resize(kDrawnSamples);
    Plot_View->setSceneRect(QRectF(-0.5, -0.5, 400, 250));
}

// Step 7: the filtered panel objects and the button groups with their ids.
void MainWindow::buildButtonGroups()
{
    // Qt calls the filter installed last first, so for the four ParamButtons in this list the
    // window sees an event before the button's own filter does.
    for (QObject *watched : std::initializer_list<QObject *> {logo_lbl, curA_button, curB_button,
             KU_button, V_offset_button, H_offset_button, scale_button, legend_button})
        watched->installEventFilter(this);

    // The ids are the CURSOR_MODE values 1 and 2, not 0 and 1, because connectSignals hands them
    // straight to cursorSelect_slot. The group cur_nav_group uses the same ids, so that one
    // group's id finds its partner in the other.
    up_buttons->addButton(curA_button, CURSOR_A);
    up_buttons->addButton(curB_button, CURSOR_B);
    up_buttons->setExclusive(true);
    curA_button->setCheckable(true);
    curB_button->setCheckable(true);

    // The order must match PARAMETER_MODE, since the index becomes the button's id and then the
    // argument of paramSelect_slot: index 3 is V_OFFSET, index 8 is SCALE, and index 9 is the
    // reserve button, which has no enumerator.
    ParamButton *params[] = {gain_button, KU_button, average_button, V_offset_button,
        pulse_width_button, pulse_amplitude_button, impedance_button, H_offset_button, scale_button,
        reserve_button};
    for (int id = 0; id < 10; ++id)
        down_buttons->addButton(params[id], id);
    down_buttons->setExclusive(true);

    for (int i = 0; i < slotrules::kSlots; ++i)
        rfg_buttons->addButton(selected_rfg[i], i);
    rfg_buttons->setExclusive(true);

    // Ids 0 and 1 are a direction: connectSignals turns them into -1 and +1 with 2 * id - 1.
    // Swapping them here would reverse the buttons, and the same goes for the scroll pair below.
    scale_nav_group->addButton(scale_down_button, 0);
    scale_nav_group->addButton(scale_up_button, 1);
    scale_nav_group->setExclusive(false);
    scroll_nav_group->addButton(scroll_left_button, 0);
    scroll_nav_group->addButton(scroll_right_button, 1);
    scroll_nav_group->setExclusive(false);
    // While one of these is held down, Qt repeats its pressed signal every 10 ms after the initial
    // delay, and each repeat scrolls the plot by another step.
    for (QPushButton *b : {scroll_left_button, scroll_right_button}) {
        b->setAutoRepeat(true);
        b->setAutoRepeatInterval(10);
    }
    scroll_left_button->setEnabled(false);
    cur_nav_group->addButton(curA_nav_button, CURSOR_A);
    cur_nav_group->addButton(curB_nav_button, CURSOR_B);
    cur_nav_group->setExclusive(true);
    curA_nav_button->setCheckable(true);
    curB_nav_button->setCheckable(true);
    smooth_button->setCheckable(true);
    difference_button->setCheckable(true);
}

// Step 8, first part: the two dials' ranges and accuracies.
void MainWindow::setUpDials()
{
    param_dial->trueMin = 0;
    param_dial->trueMax = 100;
    param_dial->setAccuracy(100);
    cursor_dial->trueMin = 0;
    // The dial covers the whole x range in base steps: 250 * 2^8 = 64000.
    cursor_dial->trueMax = x_length;
    cursor_dial->setAccuracy(100);
    param_dial->installEventFilter(this);
    cursor_dial->installEventFilter(this);
}

// Step 8, second part: the chart context menu and its two action groups.
void MainWindow::buildChartMenu()
{
    chartMenu = new QMenu(this);
    chartMenu->setMinimumSize(100, 100);
    curA_action = chartMenu->addAction(QString());
    curB_action = chartMenu->addAction(QString());
    chartMenu->addSeparator();
    cur_wheel_action = chartMenu->addAction(QString());
    scale_wheel_action = chartMenu->addAction(QString());
    // A QActionGroup is exclusive by default. Two groups keep the choice of cursor and the choice
    // of wheel mode independent, with one entry checked in each.
    auto *cursor_actions = new QActionGroup(this);
    auto *wheel_actions = new QActionGroup(this);
    for (QAction *a : {curA_action, curB_action, cur_wheel_action, scale_wheel_action})
        a->setCheckable(true);
    cursor_actions->addAction(curA_action);
    cursor_actions->addAction(curB_action);
    wheel_actions->addAction(cur_wheel_action);
    wheel_actions->addAction(scale_wheel_action);
    // These two checks match the members' initial values, Cur_flag at CURSOR_A and zoom_wheel_flag
    // at false. setChecked does not emit triggered, so it would not run the handlers even if they
    // were already connected.
    curA_action->setChecked(true);
    cur_wheel_action->setChecked(true);
    makeExportActions(); // the window's child: export, copy and report entries
    velocity_tools = makeVelocityTools();
    // The hooks receive the chart and series pointers as they are now, so buildSeriesAndCursors
    // must have run. The two lambdas, by contrast, read the window each time they are called.
    EventHooks hooks;
    hooks.owner = this;
    hooks.chartMenu = chartMenu;
    hooks.settings = settingsData;
    hooks.chart = Plot_Chart;
    for (int i = 0; i < slotrules::kSlots; ++i) {
        hooks.staircase[i] = rfg_series[i];
        hooks.spline[i] = rfg_series_sp[i];
    }
    hooks.state = [this] { return viewState(); };
    // The slot is selected first, because checking its button runs rfgSelect_slot at once, and the
    // cursor is then placed with that slot in force. A button that is already checked emits
    // nothing, and a number without a button leaves the selection alone; the cursor is placed in
    // both cases.
    hooks.placeCursor = [this](int slot, int x) {
        if (QAbstractButton *b = rfg_buttons->button(slot))
            b->setChecked(true);
        cursorSetup_slot(x);
        gotoCursor(Cur_flag);
    };
    event_tools = new EventTools(hooks, this);
    connect(this, &MainWindow::stateChanged, event_tools, &EventTools::stateChanged);
}

// Step 8, last part: every connection but the style watcher's.
void MainWindow::connectSignals()
{
    // The menu entry only checks the button; the toggle then reaches cursorSelect_slot through
    // up_buttons, so the menu and the button share one path. Choosing the cursor already in force
    // changes nothing.
    connect(curA_action, &QAction::triggered, this, [this] { curA_button->setChecked(true); });
    connect(curB_action, &QAction::triggered, this, [this] { curB_button->setChecked(true); });
    connect(scale_wheel_action, &QAction::triggered, this, [this] { zoom_wheel_flag = true; });
    connect(cur_wheel_action, &QAction::triggered, this, [this] { zoom_wheel_flag = false; });
    connect(settings_button, &QPushButton::pressed, this, &MainWindow::openSettingsDialog);
    // Connections written with SIGNAL and SLOT are matched by text at run time. Renaming one of
    // these slots or changing its arguments still compiles, and the connection then fails with
    // just a warning.
    connect(difference_button, SIGNAL(toggled(bool)), this, SLOT(setDiff_flag(bool)));
    connect(reset_all_button, SIGNAL(clicked(void)), this, SLOT(reset_slot(void)));
    connect(smooth_button, SIGNAL(toggled(bool)), this, SLOT(setSmoothFlag(bool)));
    connect(cursor_dial, SIGNAL(trueValueChanged(int)), this, SLOT(cursorSetup_slot(int)));
    connect(param_dial, SIGNAL(trueValueChanged(int)), this, SLOT(paramSetup_slot(int)));
    connect(up_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // An exclusive group reports both halves of a switch. Going from A to B gives (1, false)
        // and (2, true), and only the second may select, or the cursor being left would be
        // selected as well. The two groups below follow the same rule.
        if (checked)
            cursorSelect_slot(id);
    });
    connect(rfg_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            rfgSelect_slot(id);
    });
    connect(down_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            paramSelect_slot(id);
    });
    connect(legend_button, SIGNAL(pressed(void)), this, SLOT(files_slot(void)));
    connect(cur_nav_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Both halves are passed on here. An exclusive group refuses to uncheck its checked
        // button, so the false half has no effect, while the true half checks the partner in
        // up_buttons and thereby runs cursorSelect_slot.
        if (QAbstractButton *b = up_buttons->button(id))
            b->setChecked(checked);
    });
    connect(scale_nav_group, &QButtonGroup::idPressed, this, [this](int id) {
        // Id 0 gives a step of -1 and id 1 a step of +1: from zoom 3 the buttons ask for 2 or 4.
        scale_change(master_scale + 2 * id - 1);
        gotoCursor(Cur_flag);
    });
    // The scroll step doubles with each zoom level: at zoom 0 a press moves by -1 or +1, at zoom 3
    // by -8 or +8.
    connect(scroll_nav_group, &QButtonGroup::idPressed, this,
        [this](int id) { plotScroll(int(m_pow2(master_scale) * float(2 * id - 1))); });
    connect(settingsData, &SettingsData::files_to_load, this,
        [this](int set) { show_AllSelected_RFGs(state_index(set)); });
    connect(settingsData, &SettingsData::CSS_changed, this, &MainWindow::set_CSS);
    connect(settingsData, &SettingsData::translation_changed, this, &MainWindow::retranslateUi);
    connect(
        settingsData, &SettingsData::window_geometry_loaded, this, &MainWindow::setWindowGeometry);
    connect(settingsData, &SettingsData::dial_settings_changed, this, &MainWindow::setDialSettings);
    for (int i = 0; i < slotrules::kSlots; ++i) {
        // The handlers take the slot number from the signal's argument and capture just the
        // window, so the same code serves all six buttons.
        LegendButton *b = selected_rfg[i];
        connect(b, &LegendButton::contextMenu_signal, this,
            [this](char id) { rfgMenuRequested_slot(id); });
        connect(b, &LegendButton::load_signal, this, [this](char id) { loadSingle_slot(id); });
        connect(b, &LegendButton::clear_signal, this, [this](char id) { remove_Selected_RFG(id); });
        connect(b, &LegendButton::reset_signal, this, [this](char id) { resetCurrent_slot(id); });
        connect(b, &LegendButton::visible_signal, this,
            [this](char id, bool visible) { RFG_visibleToggle(id, visible); });
        connect(b, &LegendButton::master_signal, this, [this](char id) { setMasterID(id); });
    }
}

// Step 9: window icon, object names, alignments, logo, size policies, minimum sizes, icons.
void MainWindow::applyLooks()
{
    setWindowIcon(QIcon(pictureforms::colour(picturepaths::kWindowIcon)));
    setContextMenuPolicy(Qt::CustomContextMenu);
    delta_lbl->setObjectName("delta");
    delta_lbl->setAlignment(Qt::AlignCenter);
    logo_lbl->setAlignment(Qt::AlignCenter);
    logo_lbl->setPixmap(pictureforms::fitted(picturepaths::kLogo, QSize(140, 50)));
    // A QPushButton has a fixed height by default; the Preferred policy lets it grow to the share
    // its stretch factor gives it.
    for (QPushButton *b :
        {legend_button, settings_button, difference_button, smooth_button, reset_all_button})
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    scale_down_button->setObjectName("ScaleDown");
    // The pictures run against the names: scale_down_button asks for a lower master_scale and
    // carries the zoom-in picture, while scale_up_button asks for a higher one and carries the
    // zoom-out picture.
    scale_down_button->setIcon(navIcon(picturepaths::kZoomIn, picturepaths::kZoomInDisabled));
    scale_up_button->setObjectName("ScaleUp");
    scale_up_button->setIcon(navIcon(picturepaths::kZoomOut, picturepaths::kZoomOutDisabled));
    scroll_left_button->setIcon(
        navIcon(picturepaths::kScrollLeft, picturepaths::kScrollLeftDisabled));
    scroll_right_button->setIcon(
        navIcon(picturepaths::kScrollRight, picturepaths::kScrollRightDisabled));
    for (QPushButton *b : {scale_up_button, scale_down_button, scroll_left_button,
             scroll_right_button, curA_nav_button, curB_nav_button}) {
        b->setMinimumSize(20, 10);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    curA_button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    curB_button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    curA_button->set_icon(picturepaths::kCursorA);
    curB_button->set_icon(picturepaths::kCursorB);
    gain_button->set_icon(picturepaths::kGain);
    KU_button->set_icon(picturepaths::kVelocity);
    average_button->set_icon(picturepaths::kAverage);
    V_offset_button->set_icon(picturepaths::kVOffset);
    H_offset_button->set_icon(picturepaths::kHOffset);
    scale_button->set_icon(picturepaths::kScale);
    pulse_width_button->set_icon(picturepaths::kPulseWidth);
    pulse_amplitude_button->set_icon(picturepaths::kPulseAmplitude);
    impedance_button->set_icon(picturepaths::kImpedance);
    difference_button->setIcon(QIcon(pictureforms::colour(picturepaths::kDifference)));
    settings_button->setIcon(QIcon(pictureforms::colour(picturepaths::kSettings)));

    setWindowTitle(QStringLiteral("Varnel"));
}

// Step 10: the arrow pointer and mouse tracking.
void MainWindow::setUpPointer()
{
    chart_cursor_plot = QCursor(Qt::ArrowCursor);
    setCursor(chart_cursor_plot);
    // Child widgets do not inherit mouse tracking, so the view needs its own call. The pointer
    // shape set above does pass to children that set none of their own.
    setMouseTracking(true);
    Plot_View->setMouseTracking(true);
}

// Step 10, last part: the mark overlay and the information and history launchers, before the
// settings reach them.
void MainWindow::buildMarksAndLaunchers()
{
    makeMarkOverlay();
    makeRecordDialogs();
}

// Step 12: the style watcher; the only connection made after interface_init.
void MainWindow::armStyleWatcher()
{
    // Only a file that can be read is watched: a home folder closed to this user would make
    // the watcher complain on the terminal about a file nobody could apply anyway.
    const QString path = styleWatchPath();
    // A file that does not exist fails this test too, so a style file created after start-up is
    // not added here.
    if (QFileInfo(path).isReadable())
        CSS_watcher.addPath(path);
    connect(&CSS_watcher, SIGNAL(fileChanged(const QString)), this,
        SLOT(CSS_watcher_slot(const QString)));
}

// Step 13: file drops, the recent sessions menu and the keys, each a class of its own that the
// window only owns.
void MainWindow::buildDropsRecentsAndKeys()
{
    makeFileDrops();
    makeRecentMenu();
    makeKeyboardShortcuts();
}

// The scene has to be taken apart in this body, while the members it displays are still alive.
// Left to the base class, it would be deleted as a child of the window after those members are
// gone.
MainWindow::~MainWindow()
{
    // The filter must not run on a half-destroyed window.
    Plot_View->viewport()->removeEventFilter(this);
    Plot_Scene->removeEventFilter(this);
    // Items held by value are only displayed by the scene; take them back before it goes.
    auto take_back = [this](QGraphicsItem &item) {
        // A scene deletes the items it still holds, which must not happen to a member held by
        // value. The test skips an item that was not added or has already been taken out, since
        // removeItem expects an item of its own scene.
        if (item.scene() == Plot_Scene)
            Plot_Scene->removeItem(&item);
    };
    // With the pairs in the next loop this covers the distance scale: 2 * 20 + 2 * 2 = 44 items.
    // The bounds must follow the array sizes in the class.
    for (int i = 0; i < 20; ++i) {
        take_back(axis_lbl[i]);
        take_back(axis_lines[i]);
    }
    for (int i = 0; i < 2; ++i) {
        take_back(axis_0_lbl[i]);
        take_back(axis_0_lines[i]);
    }
    take_back(chart_title);
    take_back(cursor_step_lbl);
    // The arrows belong to the window, so they are released before the scene they were handed to
    // is deleted.
    cur_arrowA.reset();
    cur_arrowB.reset();
    // The view lives until the base class deletes the window's children, so it is detached first
    // and does not follow the scene while that is being deleted.
    Plot_View->setScene(nullptr);
    // Deleting a child object also removes it from its parent's list, so the window does not
    // delete the scene a second time.
    delete Plot_Scene; // deletes the chart, which deletes its series and axes
    Plot_Scene = nullptr;
}

// The dialog is built once and kept, so later calls return the same object and the connection
// below is made a single time. Callers go through this method, because settingsMenu may still be
// null.
SettingsMenu *MainWindow::settingsDialog()
{
    if (!settingsMenu) {
        // Built on first use in the language in force: its constructor names everything.
        settingsMenu = new SettingsMenu(d, settingsData, this);
        connect(settingsMenu, &SettingsMenu::save_failed, this,
            [this](const QString &path, const QString &reason) {
                // The dialog is passed as the owner so that the message appears over it and not
                // over the window behind. The title is read from `d` when the failure arrives, not
                // when the connection is made.
                showNotice(d->SETTINGS_STR, SettingsData::notSavedText(path, reason), settingsMenu);
            });
    }
    return settingsMenu;
}

void MainWindow::openSettingsDialog()
{
    settingsData->window_geometry = saveGeometry();
    // The 0 is the version number of the saved layout; restoreState accepts the data only when it
    // is given the same number.
    settingsData->window_state = saveState(0);
    SettingsMenu *menu = settingsDialog();
    // The dialog is reused between openings, so it is refreshed before it is shown.
    menu->interfaceUpdate();
    // Opens on the settings page, whichever tab was left in front the last time.
    menu->tabs->setCurrentWidget(menu->settings_widget);
    // Blocks here in its own event loop until the dialog is closed; the object stays for the next
    // opening.
    menu->exec();
}
