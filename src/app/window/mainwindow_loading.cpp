// The six channel slots and getting files into them: the multi-file dialog, one file into one
// slot, re-reading a slot, "Reset All", telling the user about files that were refused, what
// each slot holds, loading the stored set, clearing a slot and the master slot.
#include "mainwindow.h"

#include "dictionary.h"
#include "filenames.h"
#include "legendbutton.h"
#include "recentsessions.h"
#include "settingsdata.h"
#include "slotrules.h"
#include "zoomrules.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <memory>

bool MainWindow::read_rfg_DATA(QString path, int id)
{
    if (!slotrules::isSlot(id))
        return false;
    // Read into the record the view state will share (not zeroed: the read fills it or it is
    // dropped), which spares copying the slot's record into it afterwards.
    std::shared_ptr<Protocol_Ostrel::TDR_FILE_t> fresh(new Protocol_Ostrel::TDR_FILE_t);
    const tdr::ReadResult result = readSlot(rfg_DATA[id], path, d->RFG_STR, id, *fresh);
    // A file read with something to say about it (a KU that is not a number) is told of in
    // the same notice, in the same words, under a heading of its own.
    if (!result.ok() || !result.note().isEmpty()) {
        refused_files << RefusedFile {path, id, result, QString()};
    } else {
        shared_records[id] = std::move(fresh);
        noteStateChange();
    }
    return result.ok();
}

void MainWindow::files_slot()
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, tr("Select RFG files to open"), settingsData->last_folder, tr("rfg (*.tdr)"));
    if (chosen.isEmpty())
        return;
    openFileSet(chosen, false);
}

void MainWindow::openFileSet(const QStringList &paths, bool firstIsMaster)
{
    if (paths.isEmpty())
        return;
    // What was refused of the set being replaced, and not yet told, no longer matters.
    refused_files.clear();
    left_out_files.clear();
    // The slot model ends at slot 5: the first six files in the given order are taken.
    const int n = std::min<int>(paths.size(), slotrules::kSlots);
    for (int i = n; i < paths.size(); ++i)
        left_out_files << QDir::toNativeSeparators(paths[i]);
    rfg_read_index = 0;
    for (int i = 0; i < n; ++i) {
        rfg_read_index = state_index(setbit(rfg_read_index, i));
        settingsData->current_files[i] = paths[i];
    }
    settingsData->last_folder = tdr::folderPath(paths[n - 1]);
    for (int i = n; i < slotrules::kSlots; ++i)
        rfg_read_index = state_index(unsetbit(rfg_read_index, i));
    settingsData->read_index = rfg_read_index;
    if (firstIsMaster)
        settingsData->master_ID = 0;
    show_AllSelected_RFGs(rfg_read_index);
    if (rfg_read_index != 0)
        settingsData->recent_sessions
            = recent::remember(settingsData->recent_sessions, paths.mid(0, n));
}

void MainWindow::loadSingle_slot(int id)
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Select RFG file to open"), settingsData->last_folder, tr("rfg (*.tdr)"));
    if (path.isEmpty())
        return;
    settingsData->last_folder = tdr::folderPath(path);
    add_Selected_RFG(path, id);
}

void MainWindow::resetCurrent_slot(int id)
{
    if (!slotrules::isSlot(id))
        return;
    if (id != rfg_master_ID) {
        // A file that has become unusable leaves the slot as it was.
        if (read_rfg_DATA(rfg_DATA[id].full_path, id)) {
            load_rfg(id);
            if (id == rfg_ID)
                rfgSelect_slot(id);
        }
        reportRefusedFiles();
    } else {
        reset_slot();
    }
}

void MainWindow::reset_slot()
{
    plotScroll(-int(cust_axisX->min()));
    diff_flag = NORMAL;
    difference_button->setChecked(false);
    show_AllSelected_RFGs(rfg_read_index);
}

void MainWindow::reportRefusedFiles()
{
    if ((refused_files.isEmpty() && left_out_files.isEmpty()) || report_scheduled)
        return;
    // Everything refused within one action (and during start-up) goes into one message.
    report_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        report_scheduled = false;
        const bool anyRefused = !left_out_files.isEmpty()
            || std::any_of(refused_files.cbegin(), refused_files.cend(),
                [](const RefusedFile &f) { return !f.result.ok(); });
        const QString text = refusedFilesText();
        if (!text.isEmpty())
            showNotice(
                anyRefused ? tr("Files not loaded") : tr("Files loaded with a correction"), text);
    });
}

void MainWindow::refuseFile(const QString &path, const QString &reason)
{
    RefusedFile refused;
    refused.path = path;
    refused.slot = -1;
    refused.reason = reason;
    refused_files << refused;
    reportRefusedFiles();
}

QString MainWindow::refusedFilesText()
{
    // A thousand names would make a box taller than any screen.
    constexpr int shown = 10;
    const auto firstOnly = [this](QStringList lines) {
        const int more = lines.size() - shown;
        if (more > 0) {
            lines.erase(lines.begin() + shown, lines.end());
            lines << tr("... and %n more", "", more);
        }
        return lines.join('\n');
    };
    QStringList parts;
    QStringList corrected;
    for (const RefusedFile &f : refused_files)
        if (f.result.ok())
            corrected << QStringLiteral("%1: %2").arg(
                QDir::toNativeSeparators(f.path), f.result.note());
    if (corrected.size() < refused_files.size()) {
        QStringList lines;
        for (const RefusedFile &f : refused_files) {
            if (f.result.ok())
                continue;
            // A slot marked in the settings without a file of its own.
            if (f.path.isEmpty() && f.reason.isEmpty())
                lines << tr("%1 %2: no file named in the settings").arg(d->RFG_STR).arg(f.slot + 1);
            else
                lines << QStringLiteral("%1: %2").arg(filenames::shownPath(f.path),
                    f.reason.isEmpty() ? f.result.describe() : f.reason);
        }
        parts << tr("These files were not loaded:") + "\n" + firstOnly(lines);
    }
    if (!left_out_files.isEmpty())
        parts << tr("Only six files can be shown; these were left out:") + "\n"
                + firstOnly(left_out_files);
    if (!corrected.isEmpty())
        parts << tr("These files were loaded with a correction:") + "\n" + firstOnly(corrected);
    refused_files.clear();
    left_out_files.clear();
    return parts.join("\n\n");
}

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
