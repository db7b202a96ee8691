// The window's ways out: Export... (PNG, SVG, PDF, CSV through one save dialog), Copy chart
// and Report.... They read the view state and the chart's scene; the report is the owner's call.
#pragma once

#include "chartexport.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Dictionary;
class QAction;
class QGraphicsScene;
class QMenu;
class QMessageBox;
class QWidget;
class SettingsData;

// What the owner gives the export actions: where they live, what they draw and its state.
struct ExportHooks
{
    QWidget *owner = nullptr; // parent of the dialogs, holds the shortcuts
    QMenu *chartMenu = nullptr;
    SettingsData *settings = nullptr; // the export folder is kept there
    const Dictionary *words = nullptr;
    QGraphicsScene *scene = nullptr;
    // The part of the scene the view shows now, in scene coordinates.
    std::function<QRectF()> shownRect;
    // The chart's title, the title of an SVG or PDF.
    std::function<QString()> title;
    std::function<ViewState()> state;
    // Shows the report's preview; false with the reason in `error` when it could not be made.
    std::function<bool(QString *error)> report;
    // Whether any slot holds a record, and a call to `changed` once an action that may have
    // loaded or cleared slots is done (while `receiver` lives).
    std::function<bool()> anyLoaded;
    std::function<void(QObject *receiver, std::function<void()> changed)> watchLoaded;
};

class ExportActions : public QObject
{
    Q_OBJECT

public:
    // Adds the actions to the owner (for their shortcuts) and to the chart menu.
    explicit ExportActions(const ExportHooks &hooks);

    QAction *exportAction() const { return m_export; }
    QAction *copyAction() const { return m_copy; }
    QAction *reportAction() const { return m_report; }

    // Writes what the owner shows to `path` in `format`; on failure says so in a message
    // naming the file and the reason, and returns false. The export folder is remembered.
    bool exportTo(const QString &path, ChartExport::Format format);
    // The message of the last failed export or report (empty after a good one).
    QString lastError() const { return m_lastError; }

public slots:
    void runExportDialog();
    void copyChart();
    void runReport();

private:
    // True when `path` is new, or the user agrees to replace it.
    bool confirmReplace(const QString &path);
    // Keeps `text` as the last error and shows it in a box that does not wait for a click.
    void showFailure(const QString &title, const QString &text);

    void retranslate();
    // Export, copy and report only while a slot holds a record.
    void offerWhatIsLoaded();
    // The folder the save dialog starts in.
    QString startFolder() const;
    // The chart as the owner shows it now.
    ChartExport chart() const;

    ExportHooks m_hooks;
    QAction *m_export;
    QAction *m_copy;
    QAction *m_report;
    QPointer<QMessageBox> m_notice;
    QString m_lastError;
};
