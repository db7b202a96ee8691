// The parameter panel: which parameter the dial adjusts, and the four changes it can make:
// velocity factor, vertical and horizontal offset of the selected slot, and zoom.
#include "mainwindow.h"

#include "cont_dial.h"
#include "dictionary.h"
#include "limitsandmarks.h"
#include "paneltext.h"
#include "parambutton.h"
#include "settingsdata.h"
#include "slotrules.h"
#include "velocitydialog.h"
#include "zoomrules.h"

#include <QButtonGroup>
#include <QPushButton>

#include <algorithm>
#include <cmath>

QString MainWindow::scaleText() const
{
    // The unit is written as every other distance writes it, in the interface's language.
    const velocity::DistanceUnit unit = distanceUnit();
    const double width = velocity::metresToUnit(zoom::windowMetres(master_scale, dist_coef), unit);
    return zoom::widthText(width) + ' ' + distanceSuffix();
}

int MainWindow::clampDialSpeed(int speed)
{
    return std::clamp(speed, 10, 1000);
}

int MainWindow::kuDialValue() const
{
    return zoom::kuDialValue(master_params.KU, KU_min);
}

void MainWindow::setParamDialText(QString title, QString value)
{
    const int mode = down_buttons->checkedId();
    const QString text = isLoaded(rfg_ID) || mode == KU || mode == SCALE
        ? paneltext::twoLines(title, value)
        : paneltext::twoLines(title, QString());
    // A new text repaints the window's pending changes at once; the one shown needs no repaint.
    if (param_dial->titleText != text)
        param_dial->setText(text);
}

void MainWindow::paramSelect_slot(int id)
{
    const rfg_SHOWN &slot = rfg_DATA[slotrules::slotOrFirst(rfg_ID)];
    const int speed = clampDialSpeed(settingsData->param_dial_speed);
    auto configure = [this](int lo, int hi, int value, int accuracy) {
        param_dial->trueMin = lo;
        param_dial->trueMax = hi;
        param_dial->trueValue = value;
        param_dial->setAccuracy(accuracy);
        param_dial->setValue(value);
    };
    switch (id) {
    case KU:
        configure(0, int((KU_max - KU_min) * 1000), kuDialValue(), speed);
        setParamDialText(d->KU_STR, paneltext::ku(master_params.KU));
        break;
    case V_OFFSET:
        configure(-units::kOffsetLimit, units::kOffsetLimit, slot.offset, speed);
        setParamDialText(d->V_OFFSET_STR, count_to_level(slot.offset));
        break;
    case H_OFFSET:
        configure(-x_length, x_length, slot.scroll, speed);
        setParamDialText(d->H_OFFSET_STR, count_to_distance(slot.scroll));
        break;
    case SCALE:
        configure(0, zoom::kMaxZoom, master_scale, zoom::kMaxZoom);
        setParamDialText(d->SCALE_STR, scaleText());
        break;
    default:
        break;
    }
}

void MainWindow::paramSetup_slot(int value)
{
    switch (down_buttons->checkedId()) {
    case KU:
        KU_change(value / 1000.0 + KU_min);
        // The record remembers the factor chosen while it was selected.
        rfg_DATA[slotrules::slotOrFirst(rfg_ID)].f_p_tarn.ch.params.KU = master_params.KU;
        if (isLoaded(rfg_ID))
            shareRecord(rfg_ID);
        break;
    case V_OFFSET:
        if (isLoaded(rfg_ID))
            V_Offset_change(value);
        break;
    case H_OFFSET:
        if (isLoaded(rfg_ID))
            H_Offset_change(value);
        break;
    case SCALE:
        scale_change(value);
        break;
    default:
        break;
    }
}

void MainWindow::KU_change(double ku)
{
    // A factor that is not a number (a damaged record, a bad dialog value) is the start-up one.
    if (!std::isfinite(ku))
        ku = units::kDefaultKU;
    master_params.KU = float(std::clamp(ku, double(KU_min), double(KU_max)));
    dist_coef = dist_coef_0 / double(master_params.KU);
    noteStateChange();
    setXAxis();
    updateCursorStepText();
    KU_button->setText(paneltext::twoLines(d->KU_STR, paneltext::ku(master_params.KU)));
    showScale();
    if (isLoaded(rfg_ID))
        H_offset_button->setText(
            paneltext::twoLines(d->H_OFFSET_STR, count_to_distance(rfg_DATA[rfg_ID].scroll)));
    const int mode = down_buttons->checkedId();
    if (mode == KU)
        setParamDialText(d->KU_STR, paneltext::ku(master_params.KU));
    else if (mode == H_OFFSET)
        setParamDialText(d->H_OFFSET_STR, count_to_distance(rfg_DATA[rfg_ID].scroll));
    cursors_update();
}

void MainWindow::applyTypedKu(double ku)
{
    KU_change(ku);
    if (down_buttons->checkedId() == KU)
        param_dial->trueValue = kuDialValue();
}

void MainWindow::refreshDistanceTexts()
{
    setXAxis();
    updateCursorStepText();
    scale_button->setText(paneltext::twoLines(d->SCALE_STR, scaleText()));
    if (isLoaded(rfg_ID))
        H_offset_button->setText(
            paneltext::twoLines(d->H_OFFSET_STR, count_to_distance(rfg_DATA[rfg_ID].scroll)));
    const int mode = down_buttons->checkedId();
    if (mode == H_OFFSET)
        setParamDialText(d->H_OFFSET_STR, count_to_distance(rfg_DATA[rfg_ID].scroll));
    else if (mode == SCALE)
        setParamDialText(d->SCALE_STR, scaleText());
    cursors_update();
}

void MainWindow::rebuildAfterOffsetChange()
{
    // Every difference trace depends on the master, so moving the master redraws them all.
    if (diff_flag == DIFF && rfg_ID == rfg_master_ID) {
        for (int i = 0; i < slotrules::kSlots; ++i)
            if (isLoaded(i))
                load_rfg(i);
    } else {
        load_rfg(rfg_ID);
    }
}

void MainWindow::V_Offset_change(int V_offset)
{
    if (!slotrules::isSlot(rfg_ID))
        return;
    rfg_SHOWN &slot = rfg_DATA[rfg_ID];
    slot.offset = std::clamp(V_offset, -units::kOffsetLimit, units::kOffsetLimit);
    rebuildAfterOffsetChange();
    V_offset_button->setText(paneltext::twoLines(d->V_OFFSET_STR, QString::number(slot.offset)));
    cursors_update();
    if (down_buttons->checkedId() == V_OFFSET)
        setParamDialText(d->V_OFFSET_STR, count_to_level(slot.offset));
}

void MainWindow::H_Offset_change(int H_offset)
{
    if (!slotrules::isSlot(rfg_ID))
        return;
    rfg_SHOWN &slot = rfg_DATA[rfg_ID];
    const int c = units::atLeastOneStep(slot.coef_from_min);
    // Whole samples only: a slot sampled every 4 base steps moves in steps of 4.
    slot.scroll = std::clamp(H_offset, -x_length, x_length) / c * c;
    rebuildAfterOffsetChange();
    H_offset_button->setText(paneltext::twoLines(d->H_OFFSET_STR, count_to_distance(slot.scroll)));
    cursors_update();
    if (down_buttons->checkedId() == H_OFFSET)
        setParamDialText(d->H_OFFSET_STR, count_to_distance(slot.scroll));
}

void MainWindow::scale_change(int scaleN)
{
    master_scale = zoom::clampZoom(scaleN);
    setPlotRange(0, zoom::windowSteps(master_scale));
    scale_down_button->setEnabled(master_scale > 0);
    scale_up_button->setEnabled(master_scale < zoom::kMaxZoom);
    showScale();
}

void MainWindow::showScale()
{
    // The window's real width: it follows the KU in force as every other distance does.
    scale_dist = float(zoom::windowMetres(master_scale, dist_coef));
    scale_button->setText(paneltext::twoLines(d->SCALE_STR, scaleText()));
    if (down_buttons->checkedId() == SCALE)
        setParamDialText(d->SCALE_STR, scaleText());
}
