// The one window of the viewer. Its specified members are public and grouped by subsystem in the
// order the window builds them; our own additions are private, grouped by the room that owns
// them. Every computation that needs no widget lives in src/core (see ARCHITECTURE.md).
#pragma once

#include "dragcache.h"
#include "guicompat.h"
#include "miscfunc.h"
#include "protocol_ostrel.h"
#include "rfg_shown.h"
#include "slotview.h"
#include "velocity.h"
#include "viewstate.h"

#include <QBrush>
#include <QCursor>
#include <QFileSystemWatcher>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QMainWindow>
#include <QPen>
#include <QPointF>
#include <QStringList>
#include <QVector>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>

class QButtonGroup;
class QGraphicsScene;
class QGraphicsView;
class QInputDialog;
class QLabel;
class QMenu;
class QAction;
class QMessageBox;
class QPushButton;
class QCloseEvent;

class Dictionary;
class SettingsData;
class SettingsMenu;
class InterfaceButton;
class ParamButton;
class LegendButton;
class DateTime_lbl;
class Cont_dial;
class CurArrow;
class VelocityTools;
class EventTools;
class ExportActions;
class KeyboardShortcuts;
class MarkOverlay;
class FileDrops;
class RecentMenu;

enum DIFF_MODE : quint32 { NORMAL = 0, DIFF = 1 };

enum PARAMETER_MODE : quint32 {
    GAIN = 0,
    KU = 1,
    AVERAGE = 2,
    V_OFFSET = 3,
    PULSE_WIDTH = 4,
    PULSE_AMPLITUDE = 5,
    IMPEDANCE = 6,
    H_OFFSET = 7,
    SCALE = 8
};

enum CURSOR_MODE : quint32 { DELTA = 0, CURSOR_A = 1, CURSOR_B = 2 };

static_assert(sizeof(DIFF_MODE) == 4 && sizeof(PARAMETER_MODE) == 4 && sizeof(CURSOR_MODE) == 4,
    "the mode enumerations are 4 bytes");

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // What viewState() returns has changed: once per user action, however many setters the
    // action ran, and not at all for an action that changed nothing (mainwindow_viewstate.cpp).
    void stateChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

public:
    // Shell
    QWidget *centralWidget;
    Dictionary *d;
    SettingsData *settingsData;
    // The settings dialog: null until settingsDialog() first builds it.
    SettingsMenu *settingsMenu;

    // Top bar
    QLabel *logo_lbl;
    QButtonGroup *up_buttons;
    InterfaceButton *curA_button;
    InterfaceButton *curB_button;
    QLabel *delta_lbl;

    // Parameter grid
    QButtonGroup *down_buttons;
    ParamButton *gain_button;
    ParamButton *KU_button;
    ParamButton *average_button;
    ParamButton *V_offset_button;
    ParamButton *pulse_width_button;
    ParamButton *pulse_amplitude_button;
    ParamButton *impedance_button;
    ParamButton *H_offset_button;
    ParamButton *scale_button;
    ParamButton *reserve_button;

    // Legend and control columns
    QButtonGroup *rfg_buttons;
    LegendButton *selected_rfg[6];
    QPushButton *smooth_button;
    QPushButton *reset_all_button;
    QPushButton *legend_button;
    QPushButton *settings_button;
    QPushButton *difference_button;
    QButtonGroup *scale_nav_group;
    QPushButton *scale_up_button;
    QPushButton *scale_down_button;
    QButtonGroup *scroll_nav_group;
    QPushButton *scroll_left_button;
    QPushButton *scroll_right_button;
    QButtonGroup *cur_nav_group;
    QPushButton *curA_nav_button;
    QPushButton *curB_nav_button;
    DateTime_lbl *date_bar;

    float trueWidth = 0; // plot-area width, pixels
    float plotLeft = 0; // scene x of the plot area's left edge

    Cont_dial *param_dial;
    Cont_dial *cursor_dial;
    QMenu *chartMenu = nullptr;
    QAction *curA_action;
    QAction *curB_action;
    QAction *cur_wheel_action;
    QAction *scale_wheel_action;
    QInputDialog *input_dialog;

    // Chart
    QGraphicsView *Plot_View;
    QGraphicsScene *Plot_Scene;
    QtCharts::QChart *Plot_Chart;
    QtCharts::QLineSeries *rfg_series[6];
    QtCharts::QSplineSeries *rfg_series_sp[6];
    bool smooth_rfg_flag = false;
    QVector<QPointF> points; // staircase work buffer, 500 entries when full
    QVector<QPointF> points_sp; // spline work buffer, 250 entries when full
    QtCharts::QLineSeries *cursor_A;
    QtCharts::QLineSeries *cursor_B;
    QtCharts::QLineSeries *cursor_A_add;
    QtCharts::QLineSeries *cursor_B_add;
    QtCharts::QLineSeries *axisX; // zero-level baseline
    QtCharts::QValueAxis *cust_axisX;
    QtCharts::QValueAxis *cust_axisY;
    int x_length; // whole x range, base steps: 250 * 2^8
    std::unique_ptr<CurArrow> cur_arrowA;
    std::unique_ptr<CurArrow> cur_arrowB;
    QGraphicsSimpleTextItem axis_lbl[20];
    QGraphicsLineItem axis_lines[20];
    QGraphicsSimpleTextItem axis_0_lbl[2];
    QGraphicsLineItem axis_0_lines[2];
    QGraphicsSimpleTextItem chart_title;
    QGraphicsSimpleTextItem cursor_step_lbl;
    QCursor chart_cursor_plot;

    // Slots and parameters
    rfg_SHOWN rfg_DATA[6];
    Protocol_Ostrel::CH_PARAMS_t master_params;
    int master_scale = 0; // zoom exponent 0 .. 8
    float scale_dist = 0; // window width in metres at the KU in force
    float KU_min = 1.0f;
    float KU_max = 10.0f;
    int rfg_ID = 0;
    CURSOR_MODE Cur_flag = CURSOR_A;
    CURSOR_MODE Cur_flag_true = CURSOR_A;
    int cursor_A_pos = 0, cursor_B_pos = 0; // base steps
    // Level units; none where no trace is drawn under the cursor.
    std::optional<int> cursor_A_pos_Y = 0, cursor_B_pos_Y = 0;
    DIFF_MODE diff_flag = NORMAL;
    state_index rfg_read_index = 0;
    QPen m_pen;
    QBrush m_brush;
    QFileSystemWatcher CSS_watcher;
    float font_size = 0;
    double dist_coef = 0.0; // metres per base step for the KU in force
    double dist_coef_0;
    int mp = 0;
    bool zoom_wheel_flag = false;
    int scrollfactorX = 0;
    int rfg_master_ID = -1;
    bool master_is_set = false;

public slots:
    void CSS_watcher_slot(QString path);
    void cursorSetup_slot(int value);
    void cursorSelect_slot(int id);
    void setRfgButtonText(int id);
    void rfgSelect_slot(int id);
    void paramSelect_slot(int id);
    void paramSetup_slot(int value);
    void reset_slot();
    void setDiff_flag(bool mode);
    void show_AllSelected_RFGs(state_index index);
    void add_Selected_RFG(QString path, int id);
    void remove_Selected_RFG(int id);
    void RFG_visibleToggle(int id, bool visible);
    void retranslateUi();
    void set_CSS();
    void setWindowGeometry();
    void setDialSettings();
    void files_slot();
    void rfgMenuRequested_slot(int id);
    void setMasterID(int id);
    void resetCurrent_slot(int id);
    void loadSingle_slot(int id);
    void setSmoothFlag(bool flag);
    void load_rfg(int id);
    void KU_change(double KU);
    void scale_change(int scaleN);
    void V_Offset_change(int V_offset);
    void H_Offset_change(int H_offset);
    void set_cur_step_lbl();

public:
    // Distance scale and texts
    void setXAxis();
    void axisSetup(QRectF plot, QRectF chart);
    void axisCreate();
    QString count_to_distance(int count);
    QString count_to_level(std::optional<int> level);
    // x window and series
    void plotScroll(int step);
    void setPlotRange(int min, int max);
    void seriesUp(QtCharts::QXYSeries *series);
    void seriaIsSelected();
    // Cursors
    void gotoCursor(int id);
    void cursorInfo_update();
    void cursors_update();
    void setCursorDialText(QString value);
    bool isCursor_visible(int id);
    void setParamDialText(QString title, QString value);
    bool read_rfg_DATA(QString path, int id);
    int getMasterID();
    void interface_init();
    void voidInterface();

public:
    // What the window's own collaborators (the command line, file drops, the recent sessions
    // menu, the velocity dialog) call; everything else of ours is private below.
    // Puts `paths` into slots 0, 1, ... as choosing them in Files... does and remembers the set
    // among the recent sessions; with `firstIsMaster` the first becomes the master instead of
    // the stored one (mainwindow_loading.cpp).
    void openFileSet(const QStringList &paths, bool firstIsMaster);
    // Adds a file that was not even read (a dropped picture, say) to the refused-files message.
    void refuseFile(const QString &path, const QString &reason);
    // The unit distances are shown in, and its suffix (mainwindow_chart.cpp).
    velocity::DistanceUnit distanceUnit() const;
    QString distanceSuffix() const;
    // A KU the user typed or computed: applied as the KU value dialog applies it
    // (mainwindow_params.cpp).
    void applyTypedKu(double ku);
    // The keys' cursor move: `steps` cursor steps (negative: left), kept on the drawn data,
    // the window following the cursor (mainwindow_cursors.cpp).
    void stepActiveCursor(int steps);
    // What the window shows, as a value the capabilities read instead of the window's members
    // (mainwindow_viewstate.cpp); stateChanged() says when it changed.
    ViewState viewState() const;
    // The settings dialog, built on the first call: nothing of it shows before it is opened,
    // so the start-up does not build it (mainwindow.cpp).
    SettingsMenu *settingsDialog();

private:
    // Our own additions, by the room (source file) that owns them. Tests reach what they need
    // through the one probe.
    friend struct MainWindowProbe;

    // Construction (mainwindow.cpp): the constructor's build steps, in the order it runs them.
    void buildWidgetTree();
    void setUpView();
    void buildSeriesAndCursors();
    void buildButtonGroups();
    void setUpDials();
    void buildChartMenu();
    void connectSignals();
    void applyLooks();
    void setUpPointer();
    void buildMarksAndLaunchers();
    void armStyleWatcher();
    void buildDropsRecentsAndKeys();
    // The capabilities, each given the window's state and calls (mainwindow_hooks.cpp).
    ExportActions *makeExportActions();
    VelocityTools *makeVelocityTools();
    MarkOverlay *makeMarkOverlay();
    KeyboardShortcuts *makeKeyboardShortcuts();
    FileDrops *makeFileDrops();
    RecentMenu *makeRecentMenu();
    // The Information and History launchers, in that order in the legend menus.
    void makeRecordDialogs();
    // The style file followed while the program runs.
    static QString styleWatchPath();
    // Settings button: store the geometry, refresh and run the settings dialog.
    void openSettingsDialog();

    // File loading (mainwindow_loading.cpp).
    // A file that did not get into its slot, kept until the user has been told.
    struct RefusedFile
    {
        QString path;
        int slot = 0;
        tdr::ReadResult result;
        QString reason; // in place of the read result's, for files that were never read
    };
    QList<RefusedFile> refused_files;
    QStringList left_out_files; // chosen beyond the sixth
    bool report_scheduled = false;
    QMessageBox *load_report_box = nullptr;
    // Schedules one non-blocking message naming every refused file. The text is composed when
    // it is shown, so a refusal found at start-up speaks the stored language.
    void reportRefusedFiles();
    QString refusedFilesText();
    // One non-modal message box for everything the user must be told, in front of and centred
    // over `owner` (the window itself when none is given; mainwindow_notice.cpp).
    void showNotice(const QString &title, const QString &text, QWidget *owner = nullptr);

    // What the slots hold (mainwindow_loading.cpp).
    // The slot view of slot `id` for the core computations.
    SlotView slotView(int id) const;
    bool isLoaded(int id) const;
    // Spacing of slot `id` in base steps; 1 for a number that names no slot.
    int slotCoef(int id) const;

    // Chart and distance scale (mainwindow_chart.cpp).
    // Slot `id` is drawn as its difference against the master: difference mode, not the master
    // itself, a master known. The trace and the cursor readout both ask this.
    bool drawnAsDifference(int id) const;
    // The step the cursor takes over the selected slot (cursormath::cursorStep).
    int cursorStep() const;
    // Cursor-step text: one sample of the trace the cursors step along.
    void updateCursorStepText();
    // Chart title: `name` is elided to the width above the plot, `tail` (date and time) never.
    void setChartTitle(const QString &name, const QString &tail = QString());
    void fitChartTitle();
    QString chart_title_name, chart_title_tail;
    // The 44 grid items of the distance scale.
    QVector<QGraphicsItem *> gridItems();
    // Every distance text written again, after the unit changed.
    void refreshDistanceTexts();
    // The Events window, the chart's event markers and their chart-menu entries
    // (eventswindow.*), reading the view state; built with the chart menu.
    EventTools *event_tools = nullptr;

    // Parameters (mainwindow_params.cpp).
    // The value the dial speeds may take when they are applied: a dial must never get a range
    // of 0 or below from a hand-edited settings file.
    static int clampDialSpeed(int speed);
    // "31.25 m": the zoom width on the scale button and dial.
    QString scaleText() const;
    // scale_dist for the zoom and KU in force, on the scale button and (when in force) the dial.
    void showScale();
    // The KU in the parameter dial's unit: thousandths above KU_min.
    int kuDialValue() const;
    // Redraw after an offset change of the selected slot.
    void rebuildAfterOffsetChange();
    // The velocity dialog's chart-menu entry, its shortcut and the KU button's tooltip; the
    // dialog itself is built when first opened.
    VelocityTools *velocity_tools = nullptr;

    // Cursors (mainwindow_cursors.cpp).
    // Runs `fn` with `Cur_flag` switched to `cursor` for its duration, then switches back;
    // how both cursors are re-placed, and how the inactive cursor's dialog moves its own cursor.
    template<typename Fn> void withCursor(CURSOR_MODE cursor, Fn fn)
    {
        const CURSOR_MODE keep = Cur_flag;
        Cur_flag = cursor;
        fn();
        Cur_flag = keep;
    }
    // Raises each series of `top` in turn, as that many seriesUp calls do, unless they already
    // are the top of the drawing order in this order.
    void raiseInOrder(std::initializer_list<QtCharts::QXYSeries *> top);
    // cursorSetup_slot for the cursor that `Cur_flag` names, with the raise of its lines given by
    // the caller.
    void placeActiveCursor(int value, std::initializer_list<QtCharts::QXYSeries *> raise);
    // Position of cursor `id` (1 A, 2 B), 0 for any other id.
    int cursorPos(int id) const;

    // Event filter (mainwindow_events.cpp).
    // One wheel notch `t` (+1 or -1) of the cursor: the chart in cursor mode and the cursor dial.
    void wheelCursorStep(int t);
    // The chart's still lines drawn from pixmaps while a cursor is dragged with the left button.
    DragCache drag_cache;
    void beginCursorDrag();

    // Resize and scaling (mainwindow_resize.cpp): the layout of the resize pass, run by the
    // filter when the viewport is resized.
    void viewportResized();
    // The fonts and icon sizes that the window's size alone decides, from the type size `fs`.
    void scaleToWindow(float fs);

    // Value dialogs (mainwindow_dialogs.cpp): the dialog of a right press on a panel button.
    void runValueDialog(QObject *button);
    // Builds the value dialog in each of its input modes, off the screen, unless it is up.
    void prepareValueDialog();
    // The OK and Cancel texts of the language in force; this builds the dialog's buttons.
    void nameValueDialogButtons();
    bool value_dialog_built = false;

    // The view state (mainwindow_viewstate.cpp).
    // Each slot's record as last read, shared read-only with every copy of the view state:
    // taken once when the slot is read (and again when the KU dial writes the record's
    // factor), never copied by viewState() itself.
    std::array<std::shared_ptr<const Protocol_Ostrel::TDR_FILE_t>, 6> shared_records;
    void shareRecord(int id);
    // Something viewState() holds may have changed. The check runs once when control is back
    // in the event loop and emits stateChanged() only if the state differs from the one last
    // announced: one signal per user action, none for an action that changed nothing.
    void noteStateChange();
    void publishState();
    bool state_check_pending = false;
    ViewState published_state;
};
