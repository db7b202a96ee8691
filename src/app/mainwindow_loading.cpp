// Getting files into the six channel slots: the multi-file dialog, one file into one slot,
// re-reading a slot, "Reset All", and telling the user about files that were refused.
#include "mainwindow.h"

#include "centreonwindow.h"
#include "dictionary.h"
#include "filenames.h"
#include "recentsessions.h"
#include "settingsdata.h"
#include "slotrules.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtCharts/QValueAxis>

#include <algorithm>

bool MainWindow::read_rfg_DATA(QString path, int id)
{
    if (!slotrules::isSlot(id))
        return false;
    const tdr::ReadResult result = readSlot(rfg_DATA[id], path, d->RFG_STR, id);
    // A file read with something to say about it (a KU that is not a number) is told of in
    // the same notice, in the same words, under a heading of its own.
    if (!result.ok() || !result.note().isEmpty())
        refused_files << RefusedFile {path, id, result, QString()};
    else
        shareRecord(id);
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
    const int n = std::min<int>(paths.size(), 6);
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

void MainWindow::showNotice(const QString &title, const QString &text, QWidget *owner)
{
    QWidget *over = owner;
    if (!over) {
        // Caused while a modal dialog is up (files loaded from the settings dialog): in front
        // of that dialog, or it would open behind it, blocked.
        QWidget *modal = QApplication::activeModalWidget();
        over = modal && modal != load_report_box ? modal : this;
    }
    if (load_report_box && load_report_box->parentWidget() != over) {
        // A box whose parent is behind a modal dialog opens behind that dialog, blocked.
        load_report_box->setParent(over, load_report_box->windowFlags());
    }
    if (!load_report_box) {
        load_report_box = new QMessageBox(over);
        load_report_box->setIcon(QMessageBox::Warning);
        load_report_box->setStandardButtons(QMessageBox::Ok);
        load_report_box->setWindowModality(Qt::NonModal);
        load_report_box->setModal(false);
    }
    load_report_box->setWindowTitle(title);
    load_report_box->setText(text);
    qWarning().noquote() << title + ":" << text;
    load_report_box->show();
    // Placed by hand, once shown (a message box takes its size as it is shown), and again
    // whenever the window moves while the box is up: at start-up the window manager puts the
    // window in its place only after this.
    CentreOnWindow::keep(load_report_box, over->window());
    load_report_box->raise();
}

bool MainWindow::slotHoldsRecord(int id) const
{
    return isLoaded(id);
}

void MainWindow::dropRefusals()
{
    refused_files.clear();
}
