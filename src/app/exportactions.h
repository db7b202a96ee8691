// The window's ways out: Export... (PNG, SVG, PDF, CSV through one save dialog), Copy chart
// and Report.... Owned by the window as a child object; the window only creates it.
#pragma once

#include "chartexport.h"

#include <QObject>
#include <QPointer>

class QAction;
class QFileDialog;
class QMessageBox;
class MainWindow;

class ExportActions : public QObject
{
    Q_OBJECT

public:
    // Adds the actions to `window` (for their shortcuts) and to its chart menu.
    explicit ExportActions(MainWindow *window);

    QAction *exportAction() const { return m_export; }
    QAction *copyAction() const { return m_copy; }
    QAction *reportAction() const { return m_report; }

    // Writes what the window shows to `path` in `format`; on failure says so in a message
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

    MainWindow *m_window;
    QAction *m_export;
    QAction *m_copy;
    QAction *m_report;
    QPointer<QMessageBox> m_notice;
    QString m_lastError;
};
