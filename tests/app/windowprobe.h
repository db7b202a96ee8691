// The tests' one way into the window's private additions: what a test must see or run that the
// window's specified members do not offer.
#pragma once

#include "mainwindow.h"

class QMessageBox;

struct MainWindowProbe
{
    // The non-modal notice box, null until the first notice.
    static QMessageBox *noticeBox(const MainWindow &w) { return w.load_report_box; }
    // The layout pass that a resize of the chart view runs.
    static void runResizePass(MainWindow &w) { w.viewportResized(); }
};
