// The events found on the visible traces: the Events window (a table of every event with its
// channel, number, distance, kind and size; the detection threshold; copy and CSV export), the
// chart's event markers, and their two chart-menu entries, Events... (Ctrl+T) and Show events.
// Everything here reads the view state and follows stateChanged(); the window itself is built
// when first opened.
#pragma once

#include "eventmarkers.h"
#include "eventrows.h"
#include "viewstate.h"

#include <QWidget>

#include <functional>

class QAction;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class SettingsData;

// What the owner gives the event tools: where they live, and its two calls.
struct EventHooks
{
    QWidget *owner = nullptr; // the main window: parent of the Events window, holds the shortcut
    QMenu *chartMenu = nullptr;
    SettingsData *settings = nullptr;
    QtCharts::QChart *chart = nullptr;
    EventMarkers::SeriesSet staircase {}, spline {};
    std::function<ViewState()> state;
    // Selects `slot` and puts the active cursor at `x` (base steps), brought into view.
    std::function<void(int slot, int x)> placeCursor;
};

class EventsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit EventsWindow(QWidget *owner);

    // Shows `rows` of `state` (the kind words and the distances in the state's language and unit).
    void showRows(const ViewState &state, const QVector<eventrows::Row> &rows);
    void setThreshold(double db);

    QTableWidget *table() const { return m_table; }
    QDoubleSpinBox *thresholdBox() const { return m_threshold; }
    QPushButton *exportButton() const { return m_export; }
    // The table as text: a header line, then one line per row, cells separated by tabs.
    QString tableText() const;

    // The words the table and the report share.
    static QString kindWord(events::Kind kind);
    static QStringList columnTitles(velocity::DistanceUnit unit);
    static QString distanceCell(double metres, velocity::DistanceUnit unit);
    static QString amplitudeCell(double amplitude);

signals:
    void rowChosen(int slot, int number);
    void thresholdChosen(double db);
    void exportRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *m_thresholdLabel;
    QDoubleSpinBox *m_threshold;
    QTableWidget *m_table;
    QPushButton *m_export;
    QAction *m_copy;
    ViewState m_state;
    QVector<eventrows::Row> m_rows;
};

class EventTools : public QObject
{
    Q_OBJECT

public:
    explicit EventTools(const EventHooks &hooks, QObject *parent = nullptr);

    QAction *eventsAction() const { return m_eventsAction; }
    QAction *showAction() const { return m_showAction; }
    // The window, built on the first call.
    EventsWindow *window();
    bool windowBuilt() const { return m_window != nullptr; }
    EventMarkers *markers() const { return m_markers; }
    // The rows in force: those of the last state seen.
    const QVector<eventrows::Row> &rows() const { return m_rows; }
    events::Options options() const;

    // Writes the rows in force as CSV to `path`, whole or not at all, never over a loaded
    // record; false with the reason in `error` otherwise.
    bool exportCsv(const QString &path, QString *error = nullptr) const;

public slots:
    // The owner's state changed: the rows are found again where what they depend on changed,
    // and the markers and the window follow.
    void stateChanged();
    void open();

private:
    void retranslate();
    void chooseRow(int slot, int number);
    void setThreshold(double db);
    void runExportDialog();

    EventHooks m_hooks;
    QAction *m_eventsAction;
    QAction *m_showAction;
    EventsWindow *m_window = nullptr;
    EventMarkers *m_markers;
    ViewState m_state;
    bool m_haveState = false;
    double m_rowsThreshold = -1; // the threshold m_rows were found at
    QVector<eventrows::Row> m_rows;
};
