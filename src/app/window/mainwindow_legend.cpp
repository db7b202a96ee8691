// The legend column: selecting a slot, the chart title, its button text and icon, showing and
// hiding its trace, and its context menu.
#include "mainwindow.h"

#include "dictionary.h"
#include "legendbutton.h"
#include "paneltext.h"
#include "parambutton.h"
#include "recordinfo.h"
#include "settingsdata.h"
#include "slotrules.h"
#include "tracechartsetup.h"
#include "zoomrules.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QLocale>
#include <QMenu>
#include <QSignalBlocker>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>

#include <cmath>

namespace {

// In the language of the interface, not of the system: a Russian window shows Russian months.
QString shortDate(const QDate &date, const QString &language)
{
    return recordinfo::shortDate(date, language);
}

} // namespace

void MainWindow::rfgSelect_slot(int id)
{
    if (!slotrules::isSlot(id))
        return;
    rfg_ID = id;
    noteStateChange();
    // The highlighted legend button is always the slot the title, readouts and offsets act on,
    // whoever selected it (a load, Reset All, the start-up, a click).
    if (QAbstractButton *b = rfg_buttons->button(id); b && !b->isChecked()) {
        const QSignalBlocker quiet(rfg_buttons);
        b->setChecked(true);
    }
    updateCursorStepText();
    if (isLoaded(id)) {
        const rfg_SHOWN &slot = rfg_DATA[id];
        const Protocol_Ostrel::CH_PARAMS_t &p = slot.f_p_tarn.ch.params;
        seriaIsSelected();
        setChartTitle(slot.file_name + ", /" + slot.dir_name,
            ", " + shortDate(slot.date, settingsData->current_language) + " "
                + recordinfo::shortTime(slot.time));
        gain_button->setText(paneltext::twoLines(d->GAIN_STR, QString::number(p.gain)));
        KU_button->setText(paneltext::twoLines(d->KU_STR, paneltext::ku(master_params.KU)));
        average_button->setText(paneltext::twoLines(d->AVERAGE_STR, QString::number(p.average)));
        V_offset_button->setText(
            paneltext::twoLines(d->V_OFFSET_STR, QString::number(slot.offset)));
        pulse_width_button->setText(paneltext::twoLines(
            d->PULSE_W_STR, QString::number(p.pulse_width) + d->TIME_SUFFIX_STR));
        pulse_amplitude_button->setText(paneltext::twoLines(
            d->PULSE_A_STR, QString::number(p.pulse_amplitude) + d->VOLTAGE_SUFFIX_STR));
        impedance_button->setText(
            paneltext::twoLines(d->IMPEDANCE_STR, QString::number(p.impedance)));
        H_offset_button->setText(
            paneltext::twoLines(d->H_OFFSET_STR, count_to_distance(slot.scroll)));
        scale_button->setText(paneltext::twoLines(d->SCALE_STR, scaleText()));
    } else {
        voidInterface();
        setChartTitle(selected_rfg[id]->name);
    }
    paramSelect_slot(down_buttons->checkedId());
    cursors_update();
}

void MainWindow::setChartTitle(const QString &name, const QString &tail)
{
    chart_title_name = name;
    chart_title_tail = tail;
    fitChartTitle();
}

void MainWindow::fitChartTitle()
{
    const qreal room = Plot_Chart->mapRectToScene(Plot_Chart->plotArea()).right() - chart_title.x();
    const QString shown = tracechart::fittedTitle(
        QFontMetricsF(chart_title.font()), chart_title_name, chart_title_tail, room);
    if (chart_title.text() != shown)
        chart_title.setText(shown);
}

void MainWindow::setRfgButtonText(int id)
{
    if (!slotrules::isSlot(id))
        return;
    const QString slot_name = d->RFG_STR + QStringLiteral(" %1").arg(id + 1);
    LegendButton *b = selected_rfg[id];
    // A slot loaded before the language changed (at start-up the files come before the
    // language) keeps the name it was given then, unless renamed here.
    if (isLoaded(id))
        rfg_DATA[id].name = slot_name;
    if (isLoaded(id))
        b->setText(paneltext::twoLines(
            rfg_DATA[id].name, shortDate(rfg_DATA[id].date, settingsData->current_language)));
    else
        b->setText(paneltext::twoLines(slot_name, d->EMPTY_STR));
    b->setName(slot_name);
}

void MainWindow::RFG_visibleToggle(int id, bool visible)
{
    if (!slotrules::isSlot(id))
        return;
    noteStateChange();
    if (smooth_rfg_flag)
        rfg_series_sp[id]->setVisible(visible);
    else
        rfg_series[id]->setVisible(visible);
    LegendButton *b = selected_rfg[id];
    b->setIcon(slotIcon(id, visible, b->mast()));
    b->setVis(visible);
}

void MainWindow::rfgMenuRequested_slot(int id)
{
    if (!slotrules::isSlot(id))
        return;
    LegendButton *b = selected_rfg[id];
    b->contextMenu->setFont(font());
    b->contextMenu->exec(mapToGlobal(b->geometry().topRight()));
}
