// The tests' one way into the window's private additions: what a test must see or run that the
// window's specified members do not offer.
#pragma once

#include "mainwindow.h"
#include "velocitydialog.h"

class QAction;
class QMessageBox;

struct MainWindowProbe
{
    // The non-modal notice box, null until the first notice.
    static QMessageBox *noticeBox(const MainWindow &w) { return w.load_report_box; }
    // The layout pass that a resize of the chart view runs.
    static void runResizePass(MainWindow &w) { w.viewportResized(); }
    // The value dialog a right press on `button` opens.
    static void runValueDialog(MainWindow &w, QObject *button) { w.runValueDialog(button); }
    // Shows the notice about refused files now.
    static void reportRefusedFiles(MainWindow &w) { w.reportRefusedFiles(); }
    // The chart title's part that is never elided (date and time).
    static QString chartTitleTail(const MainWindow &w) { return w.chart_title_tail; }
    // The velocity dialog, built if it was not yet, and its chart-menu entry.
    static VelocityDialog *velocityDialog(const MainWindow &w)
    {
        return w.velocity_tools->dialog();
    }
    static QAction *velocityAction(const MainWindow &w) { return w.velocity_tools->menuAction(); }
    // The KU in the parameter dial's unit.
    static int kuDialValue(const MainWindow &w) { return w.kuDialValue(); }
    // Whether the coalesced view-state check has still to run.
    static bool stateCheckPending(const MainWindow &w) { return w.state_check_pending; }
};
