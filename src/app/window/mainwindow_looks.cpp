// The window's looks: the style sheets (and the style file followed while the program runs),
// the stored geometry and the dials' speeds.
#include "mainwindow.h"

#include "colors.h"
#include "cont_dial.h"
#include "darklook.h"
#include "settingsdata.h"
#include "tracechartsetup.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QInputDialog>
#include <QtCharts/QChart>

void MainWindow::set_CSS()
{
    DarkLook::apply(this, settingsData->current_CSS, input_dialog);
    m_brush = QBrush(colors::kSceneNormal, Qt::SolidPattern);
    Plot_Chart->setBackgroundBrush(m_brush);
    // A style change while difference mode is on keeps the difference background.
    Plot_Scene->setBackgroundBrush(
        diff_flag == DIFF ? QBrush(colors::kSceneDiff, Qt::SolidPattern) : m_brush);
}

void MainWindow::CSS_watcher_slot(QString path)
{
    settingsData->current_CSS_path = path;
    settingsData->parse_CSS();
    // Editors save by replacing the file, which ends the watch; watch the new file again.
    if (!CSS_watcher.files().contains(path) && QFileInfo(path).isReadable())
        CSS_watcher.addPath(path);
}

void MainWindow::setWindowGeometry()
{
    // Data that is empty or not a saved geometry leaves the window as it is.
    // Before the first show the window takes the type of its restored size at once, so that
    // its first layout is its last; a shown window's resize pass does that itself.
    if (restoreGeometry(settingsData->window_geometry) && !isVisible())
        scaleToWindow(tracechart::fontSize(size()));
    restoreState(settingsData->window_state, 0);
}

void MainWindow::setDialSettings()
{
    cursor_dial->setAccuracy(clampDialSpeed(settingsData->cursor_dial_speed));
    // While the scale is selected the parameter dial keeps its eight steps per turn.
    if (down_buttons->checkedId() != SCALE)
        param_dial->setAccuracy(clampDialSpeed(settingsData->param_dial_speed));
}
