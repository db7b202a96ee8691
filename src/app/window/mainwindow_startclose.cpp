// Start-up and close: the window brought into its stored state (settings, language, style,
// files), the readouts while no file is loaded, and the settings saved on closing.
#include "mainwindow.h"

#include "afterfirstframe.h"
#include "dictionary.h"
#include "interfacebutton.h"
#include "limitsandmarks.h"
#include "paneltext.h"
#include "parambutton.h"
#include "settingsdata.h"
#include "slotrules.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>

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
