// Bringing the window into a defined state: start-up, the readouts without any file, the
// captions after a language change, geometry and dial speeds, style sheets, and closing.
#include "mainwindow.h"

#include "afterfirstframe.h"
#include "colors.h"
#include "cont_dial.h"
#include "darklook.h"
#include "dictionary.h"
#include "interfacebutton.h"
#include "legendbutton.h"
#include "paneltext.h"
#include "parambutton.h"
#include "settingsdata.h"
#include "settingsmenu.h"
#include "slotrules.h"
#include "units.h"
#include "velocitydialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtCharts/QChart>

void MainWindow::interface_init()
{
    settingsData->parse_translations();
    d->RFG_STR = tr("RFG");
    axisCreate();
    // Each input mode of the value dialog is built once, so the first right press does not wait
    // for it; that waits until the window is on the screen, where the user cannot tell.
    AfterFirstFrame::run(Plot_View->viewport(), [this] { prepareValueDialog(); });

    settingsData->loadSettings(SettingsData::startingSettingsPath(), SettingsData::AllSections);
    settingsData->updateSettings(SettingsData::AllSections);
    if (rfg_read_index == 0) {
        KU_change(units::kDefaultKU);
        scale_change(0);
    }
    down_buttons->button(H_OFFSET)->setChecked(true);
    rfg_buttons->button(slotrules::slotOrFirst(rfg_ID))->setChecked(true);
    up_buttons->button(CURSOR_A)->setChecked(true);
    // The parameters a record only shows, never changes here.
    for (ParamButton *b : {gain_button, average_button, pulse_width_button, pulse_amplitude_button,
             impedance_button, reserve_button})
        b->setEnabled(false);
}

void MainWindow::voidInterface()
{
    curA_button->setText(paneltext::cursorReadout(
        d->CURSOR_A_STR, count_to_distance(cursor_A_pos), count_to_level(std::nullopt)));
    curB_button->setText(paneltext::cursorReadout(
        d->CURSOR_B_STR, count_to_distance(cursor_B_pos), count_to_level(std::nullopt)));
    gain_button->setText(d->GAIN_STR);
    KU_button->setText(paneltext::twoLines(d->KU_STR, paneltext::ku(master_params.KU)));
    average_button->setText(d->AVERAGE_STR);
    V_offset_button->setText(d->V_OFFSET_STR);
    pulse_width_button->setText(d->PULSE_W_STR);
    pulse_amplitude_button->setText(d->PULSE_A_STR);
    impedance_button->setText(d->IMPEDANCE_STR);
    H_offset_button->setText(d->H_OFFSET_STR);
    scale_button->setText(paneltext::twoLines(d->SCALE_STR, scaleText()));
    delta_lbl->setText(d->DELTA_STR + " = " + count_to_distance(0));
}

void MainWindow::retranslateUi()
{
    d->setStrings();
    noteStateChange();
    legend_button->setText(d->FILES_STR + "...");
    settings_button->setText(d->SETTINGS_STR + "...");
    if (settingsMenu)
        settingsMenu->retranslateUI();
    difference_button->setText(d->DIFF_MODE_STR);
    smooth_button->setText(tr("Smooth"));
    reset_all_button->setText(tr("Reset All"));
    // Naming the buttons builds the value dialog; until it is built (just after the first
    // frame, or at the first right press) the names wait for it.
    if (value_dialog_built)
        nameValueDialogButtons();
    curA_nav_button->setText("A");
    curB_nav_button->setText("B");
    curA_action->setText(d->CURSOR_A_STR);
    curB_action->setText(d->CURSOR_B_STR);
    cur_wheel_action->setText(d->CURSORS_MOVE_STR);
    scale_wheel_action->setText(d->SCALE_CHG_STR);
    for (int i = 0; i < slotrules::kSlots; ++i) {
        setRfgButtonText(i);
        selected_rfg[i]->retranslateUI();
    }
    // The distance unit travels with the language, so its texts follow here.
    if (velocity_tools)
        velocity_tools->retranslateUI();
    refreshDistanceTexts();
    // Also with nothing loaded: the dial captions and the chart title (an empty slot's name)
    // are texts of the language too. After the slot names, which the title takes.
    rfgSelect_slot(rfg_ID);
}

void MainWindow::setWindowGeometry()
{
    // Data that is empty or not a saved geometry leaves the window as it is.
    restoreGeometry(settingsData->window_geometry);
    restoreState(settingsData->window_state, 0);
}

void MainWindow::setDialSettings()
{
    cursor_dial->setAccuracy(clampDialSpeed(settingsData->cursor_dial_speed));
    // While the scale is selected the parameter dial keeps its eight steps per turn.
    if (down_buttons->checkedId() != SCALE)
        param_dial->setAccuracy(clampDialSpeed(settingsData->param_dial_speed));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    settingsData->window_geometry = saveGeometry();
    settingsData->window_state = saveState(0);
    const QString path = SettingsData::currentSettingsPath();
    SettingsData::keepOldCopy();
    QString reason;
    if (!settingsData->saveSettings(path, SettingsData::AllSections, &reason)) {
        // Closing is never refused; the previous file is still whole (the write is atomic).
        const QString text = SettingsData::notSavedText(path, reason);
        qWarning().noquote() << text;
        if (isVisible()) {
            // Said, never asked: the window closes at once, and the notice, a window of its
            // own, stays until it has been read.
            auto *notice = new QMessageBox(QMessageBox::Warning, windowTitle(), text);
            notice->setObjectName(QStringLiteral("settingsNotSavedNotice"));
            notice->setStandardButtons(QMessageBox::Ok);
            notice->setAttribute(Qt::WA_DeleteOnClose);
            notice->setWindowModality(Qt::NonModal);
            notice->show();
        }
    }
    QMainWindow::closeEvent(event);
}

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
