// The legend column: selecting a slot, its button text and icon, showing and hiding its trace,
// loading a set or one file, clearing a slot, its context menu and the master slot.
#include "mainwindow.h"

#include "dictionary.h"
#include "legendbutton.h"
#include "paneltext.h"
#include "parambutton.h"
#include "pictureforms.h"
#include "picturepaths.h"
#include "recordinfo.h"
#include "settingsdata.h"
#include "slotrules.h"
#include "zoomrules.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <QPixmapCache>
#include <QSignalBlocker>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>

#include <cmath>

namespace {

// The picture of a slot's button. Building an icon from its file decodes the picture every
// time; the decoded picture is kept instead, and an icon made from it paints the same.
QIcon slotIcon(int slot, bool shown, bool master)
{
    const QString path = picturepaths::slot(slot, shown, master);
    const QString key = QStringLiteral("varnel-slot-icon:") + path;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = pictureforms::colour(path);
        if (!picture.isNull())
            QPixmapCache::insert(key, picture);
    }
    return QIcon(picture);
}

// In the language of the interface, not of the system: a Russian window shows Russian months.
QString shortDate(const QDate &date, const QString &language)
{
    return recordinfo::shortDate(date, language);
}

} // namespace

bool MainWindow::isLoaded(int id) const
{
    return slotrules::isLoaded(rfg_read_index, id);
}

SlotView MainWindow::slotView(int id) const
{
    return rfg_DATA[slotrules::slotOrFirst(id)].view();
}

// Spacing of slot `id` in base steps; a slot number outside 0 .. 5 has none.
int MainWindow::slotCoef(int id) const
{
    return slotrules::isSlot(id) ? rfg_DATA[id].coef_from_min : 1;
}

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
    const QString full = chart_title_name + chart_title_tail;
    const qreal room = Plot_Chart->mapRectToScene(Plot_Chart->plotArea()).right() - chart_title.x();
    const QFontMetricsF fm(chart_title.font());
    QString shown = full;
    // Before the first layout there is no width to fit into.
    if (room > 0 && fm.horizontalAdvance(full) > room) {
        const qreal nameRoom = qMax<qreal>(0, room - fm.horizontalAdvance(chart_title_tail));
        shown = fm.elidedText(chart_title_name, Qt::ElideMiddle, nameRoom) + chart_title_tail;
    }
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

void MainWindow::show_AllSelected_RFGs(state_index index)
{
    rfg_read_index = state_index(index & slotrules::kAllSlots);
    for (int i = 0; i < slotrules::kSlots; ++i) {
        if (checkbit(rfg_read_index, i)) {
            // A stored file that cannot be used leaves its slot empty.
            if (read_rfg_DATA(settingsData->current_files[i], i))
                load_rfg(i);
            else
                rfg_read_index = state_index(unsetbit(rfg_read_index, i));
        }
        if (!checkbit(rfg_read_index, i))
            rfg_DATA[i].coef_from_min = 1;
        RFG_visibleToggle(i, checkbit(rfg_read_index, i));
        selected_rfg[i]->menuEnable(checkbit(rfg_read_index, i));
        setRfgButtonText(i);
    }
    settingsData->read_index = rfg_read_index;
    if (rfg_read_index != 0) {
        const int m = slotrules::masterAfterLoad(settingsData->master_ID, rfg_read_index);
        master_is_set = false;
        rfg_ID = m;
        setMasterID(rfg_ID);
        rfgSelect_slot(rfg_ID);
    } else {
        // Nothing left to compare against: the next file to arrive becomes the master.
        master_is_set = false;
        rfgSelect_slot(0);
    }
    reportRefusedFiles();
}

void MainWindow::add_Selected_RFG(QString path, int id)
{
    if (!slotrules::isSlot(id))
        return;
    if (!read_rfg_DATA(path, id)) {
        reportRefusedFiles();
        return;
    }
    rfg_read_index = state_index(setbit(rfg_read_index, id));
    settingsData->current_files[id] = rfg_DATA[id].full_path;
    settingsData->read_index = rfg_read_index;
    selected_rfg[id]->menuEnable(true);
    RFG_visibleToggle(id, true);
    setRfgButtonText(id);
    if (!master_is_set)
        setMasterID(id);
    load_rfg(id);
    rfgSelect_slot(rfg_ID);
    reportRefusedFiles(); // what was read but needs saying (a KU that is not a number)
}

void MainWindow::remove_Selected_RFG(int id)
{
    if (!slotrules::isSlot(id))
        return;
    rfg_read_index = state_index(unsetbit(rfg_read_index, id));
    noteStateChange();
    settingsData->read_index = rfg_read_index;
    rfg_DATA[id].coef_from_min = tdr::stepCoefficient(master_params.sample_minstep);
    selected_rfg[id]->menuEnable(false);
    RFG_visibleToggle(id, false);
    setRfgButtonText(id);
    if (id == rfg_master_ID) {
        const int next = slotrules::masterAfterClear(rfg_read_index);
        if (next == slotrules::kNoMaster) {
            master_is_set = false;
            // No slot is master now; an empty one must not look like it.
            selected_rfg[id]->setMast(false);
        } else
            setMasterID(next);
    }
    if (id == rfg_ID)
        rfgSelect_slot(id);
}

void MainWindow::setMasterID(int id)
{
    const int previous = rfg_master_ID;
    const int m = slotrules::masterFor(id);
    rfg_master_ID = m;
    noteStateChange();
    if (m == previous && master_is_set)
        return;
    // Every other button loses the master state (a reload can move the master away from a
    // slot that is no longer the previous one).
    for (int i = 0; i < slotrules::kSlots; ++i) {
        LegendButton *b = selected_rfg[i];
        if (i != m && b->mast()) {
            b->setMast(false);
            if (b->vis())
                b->setIcon(slotIcon(i, true, false));
        }
    }
    Q_UNUSED(previous);
    LegendButton *mb = selected_rfg[m];
    mb->setMast(true);
    if (mb->vis())
        mb->setIcon(slotIcon(m, true, true));
    settingsData->master_ID = char(m);

    const float ku_in_force = master_params.KU;
    const Protocol_Ostrel::CH_PARAMS_t &rec = rfg_DATA[m].f_p_tarn.ch.params;
    master_params.sample_minstep = rec.sample_minstep;
    const int empty_coef = tdr::stepCoefficient(master_params.sample_minstep);
    for (int i = 0; i < slotrules::kSlots; ++i)
        if (!isLoaded(i))
            rfg_DATA[i].coef_from_min = empty_coef;
    if (diff_flag == DIFF)
        for (int i = 0; i < slotrules::kSlots; ++i)
            if (isLoaded(i))
                load_rfg(i);

    // Zoom so that the master's 250 samples fill the window, which starts at its delay.
    scale_change(zoom::zoomForStep(master_params.sample_minstep));
    const zoom::Window window = zoom::masterWindow(rec.delay, master_scale, x_length);
    setPlotRange(window.min, window.max);

    // Also when no factor is in force yet: a record whose KU happens to equal the unset value
    // must not leave the distances at zero.
    if (rec.KU != ku_in_force || !(dist_coef > 0))
        KU_change(rec.KU);
    master_is_set = true;
    // What the cursors step along and read changed with the master (in difference mode every
    // other trace was redrawn against it).
    updateCursorStepText();
    cursors_update();
}

int MainWindow::getMasterID()
{
    return rfg_master_ID;
}

void MainWindow::rfgMenuRequested_slot(int id)
{
    if (!slotrules::isSlot(id))
        return;
    LegendButton *b = selected_rfg[id];
    b->contextMenu->setFont(font());
    b->contextMenu->exec(mapToGlobal(b->geometry().topRight()));
}
