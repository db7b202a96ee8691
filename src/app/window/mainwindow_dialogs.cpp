// Value entry dialogs: a right press on the KU, offset, scale or cursor buttons asks for a value
// with its range and step and applies it as the dial would.
#include "mainwindow.h"

#include "cont_dial.h"
#include "dictionary.h"
#include "distancescale.h"
#include "interfacebutton.h"
#include "limitsandmarks.h"
#include "paneltext.h"
#include "parambutton.h"
#include "slotrules.h"
#include "zoomrules.h"

#include <QButtonGroup>
#include <QInputDialog>
#include <QtCharts/QLineSeries>

#include <algorithm>
#include <cmath>

namespace {

// Bounds that are doubles are written in the shortest form that reads back exactly.
QString number(double v)
{
    return QStringLiteral("%1").arg(v, 0, 'g', -1);
}

QString dialogLabel(const QString &name, const Dictionary *d, const QString &lo, const QString &hi)
{
    return paneltext::twoLines(name, d->RANGE_STR + QStringLiteral(" : [%1; %2]").arg(lo, hi));
}

} // namespace

void MainWindow::runValueDialog(QObject *button)
{
    QInputDialog *dlg = input_dialog;
    nameValueDialogButtons();
    rfg_SHOWN &slot = rfg_DATA[slotrules::slotOrFirst(rfg_ID)];

    if (button == KU_button) {
        dlg->setInputMode(QInputDialog::DoubleInput);
        dlg->setDoubleDecimals(3);
        dlg->setDoubleRange(KU_min, KU_max);
        dlg->setDoubleStep(0.001);
        dlg->setDoubleValue(master_params.KU);
        // Offered with three decimals: accepted unchanged, the KU in force stays as it is.
        const double offered = dlg->doubleValue();
        dlg->setLabelText(dialogLabel(d->KU_STR, d, number(KU_min), number(KU_max)));
        dlg->setWindowTitle(d->KU_STR);
        if (!dlg->exec() || dlg->doubleValue() == offered)
            return;
        applyTypedKu(dlg->doubleValue());
        return;
    }

    if (button == V_offset_button) {
        dlg->setInputMode(QInputDialog::IntInput);
        dlg->setIntRange(-units::kOffsetLimit, units::kOffsetLimit);
        dlg->setIntValue(slot.offset);
        const int offered = dlg->intValue();
        dlg->setIntStep(1);
        dlg->setLabelText(dialogLabel(d->V_OFFSET_STR, d, QString::number(-units::kOffsetLimit),
            QString::number(units::kOffsetLimit)));
        dlg->setWindowTitle(d->V_OFFSET_STR);
        if (!dlg->exec() || dlg->intValue() == offered)
            return;
        // Also for an empty slot: the offset is stored for it.
        V_Offset_change(dlg->intValue());
        if (down_buttons->checkedId() == V_OFFSET)
            param_dial->trueValue = slot.offset;
        return;
    }

    if (button == scale_button) {
        // The widths at the KU in force, in the unit distances are shown in, as the scale button
        // shows them; the chosen item is read back by its place in the list.
        const velocity::DistanceUnit unit = distanceUnit();
        auto width = [this, unit](int zoom) {
            return zoom::widthText(
                velocity::metresToUnit(zoom::windowMetres(zoom, dist_coef), unit));
        };
        QStringList items;
        for (int i = 0; i <= zoom::kMaxZoom; ++i)
            items << width(i) + distanceSuffix();
        dlg->setInputMode(QInputDialog::TextInput);
        dlg->setComboBoxEditable(false);
        dlg->setComboBoxItems(items);
        dlg->setTextValue(width(zoom::clampZoom(master_scale)) + distanceSuffix());
        const QString offered = dlg->textValue();
        dlg->setLabelText(dialogLabel(d->SCALE_STR, d, width(0), width(zoom::kMaxZoom)));
        dlg->setWindowTitle(d->SCALE_STR);
        if (!dlg->exec() || dlg->textValue() == offered)
            return;
        // An item that is not one of the widths changes nothing.
        const int exponent = items.indexOf(dlg->textValue());
        if (exponent < 0)
            return;
        scale_change(exponent);
        if (down_buttons->checkedId() == SCALE)
            param_dial->trueValue = master_scale;
        return;
    }

    // The remaining dialogs show distances, in the unit they are shown in (metres or feet per
    // base step); with none per base step there is nothing to show and nothing to convert back.
    const double dc = velocity::metresToUnit(dist_coef, distanceUnit());
    if (!(dc > 0) || !std::isfinite(dc))
        return;

    // Bounds rounded toward zero to the dialog's decimals: neither stated nor accepted past
    // the true ones. What the dialog offers is read back as it holds it (rounded), so that an
    // unchanged OK can be told from a typed value.
    constexpr int decimals = 2;
    const double farthest = distancescale::boundTowardZero(x_length * dc, decimals);

    if (button == H_offset_button) {
        dlg->setInputMode(QInputDialog::DoubleInput);
        dlg->setDoubleDecimals(decimals);
        dlg->setDoubleRange(-farthest, farthest);
        dlg->setDoubleStep(slot.coef_from_min * dc);
        dlg->setDoubleValue(slot.scroll * dc);
        const double offered = dlg->doubleValue();
        dlg->setLabelText(
            dialogLabel(d->H_OFFSET_STR, d, distancescale::boundText(-farthest, decimals),
                distancescale::boundText(farthest, decimals)));
        dlg->setWindowTitle(d->H_OFFSET_STR);
        if (!dlg->exec())
            return;
        const std::optional<int> scroll
            = distancescale::acceptedCount(dlg->doubleValue(), offered, dc);
        if (!scroll)
            return;
        H_Offset_change(*scroll);
        if (down_buttons->checkedId() == H_OFFSET)
            param_dial->trueValue = slot.scroll;
        return;
    }

    if (button != curA_button && button != curB_button)
        return;
    const CURSOR_MODE which = button == curA_button ? CURSOR_A : CURSOR_B;
    const QString &name = which == CURSOR_A ? d->CURSOR_A_STR : d->CURSOR_B_STR;
    // The step the cursor takes, which the cursor-step text shows.
    const int step = cursorStep();
    dlg->setInputMode(QInputDialog::DoubleInput);
    dlg->setDoubleDecimals(decimals);
    dlg->setDoubleRange(0, farthest);
    dlg->setDoubleStep(step * dc);
    dlg->setDoubleValue(cursorPos(which) * dc);
    const double offered = dlg->doubleValue();
    dlg->setLabelText(
        dialogLabel(name, d, QString::number(0), distancescale::boundText(farthest, decimals)));
    dlg->setWindowTitle(name);
    if (!dlg->exec())
        return;
    const std::optional<int> typed = distancescale::acceptedCount(dlg->doubleValue(), offered, dc);
    if (!typed)
        return;
    const int x = *typed;
    if (which == Cur_flag) {
        cursorSetup_slot(x);
        // The dial continues from where the cursor snapped, not from the typed value.
        cursor_dial->trueValue = cursorPos(which);
        return;
    }
    // The inactive cursor's dialog moves that cursor: placed with the same temporary switch of
    // the active cursor that re-placing both cursors uses. The active cursor keeps the dial,
    // its caption and the top of the drawing order.
    withCursor(which, [&] { cursorSetup_slot(x); });
    cursor_dial->trueValue = cursorPos(Cur_flag);
    if (Cur_flag == CURSOR_A) {
        seriesUp(cursor_A_add);
        seriesUp(cursor_A);
    } else {
        seriesUp(cursor_B_add);
        seriesUp(cursor_B);
    }
    cursorInfo_update();
}

void MainWindow::prepareValueDialog()
{
    // A dialog already up (opened before the first frame) is the user's: it is left alone.
    if (input_dialog->isVisible())
        return;
    nameValueDialogButtons();
    // Built off the screen: the window is already shown, and nothing may flash over it.
    input_dialog->setAttribute(Qt::WA_DontShowOnScreen, true);
    input_dialog->setInputMode(QInputDialog::DoubleInput);
    input_dialog->open();
    input_dialog->reject();
    input_dialog->setInputMode(QInputDialog::IntInput);
    input_dialog->open();
    input_dialog->reject();
    input_dialog->setInputMode(QInputDialog::TextInput);
    input_dialog->setComboBoxItems(QStringList());
    input_dialog->open();
    input_dialog->reject();
    input_dialog->setAttribute(Qt::WA_DontShowOnScreen, false);
}

void MainWindow::nameValueDialogButtons()
{
    input_dialog->setOkButtonText(d->OK_STR);
    input_dialog->setCancelButtonText(d->CANCEL_STR);
    value_dialog_built = true;
}
