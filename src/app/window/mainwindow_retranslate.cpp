// The captions after a language change: every text of the window in the language in force.
#include "mainwindow.h"

#include "dictionary.h"
#include "legendbutton.h"
#include "settingsmenu.h"
#include "slotrules.h"
#include "velocitydialog.h"

#include <QAction>
#include <QPushButton>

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
