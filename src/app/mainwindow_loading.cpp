// Getting files into the six channel slots: the multi-file dialog, one file into one slot,
// re-reading a slot, "Reset All", and telling the user about files that were refused.
#include "mainwindow.h"

#include "dictionary.h"
#include "settingsdata.h"
#include "slotrules.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtCharts/QValueAxis>

bool MainWindow::read_rfg_DATA(QString path, int id)
{
    if (!slotrules::isSlot(id))
        return false;
    const tdr::ReadResult result = readSlot(rfg_DATA[id], path, d->RFG_STR, id);
    if (!result.ok())
        refused_files << RefusedFile{path, id, result};
    return result.ok();
}

void MainWindow::files_slot()
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, tr("Select RFG files to open"), settingsData->last_folder, tr("rfg (*.tdr)"));
    if (chosen.isEmpty())
        return;
    // The slot model ends at slot 5: the first six files in dialog order are taken.
    const int n = std::min<int>(chosen.size(), 6);
    for (int i = n; i < chosen.size(); ++i)
        left_out_files << QDir::toNativeSeparators(chosen[i]);
    rfg_read_index = 0;
    for (int i = 0; i < n; ++i) {
        rfg_read_index = state_index(setbit(rfg_read_index, i));
        settingsData->current_files[i] = chosen[i];
    }
    settingsData->last_folder = tdr::folderPath(chosen[n - 1]);
    for (int i = n; i < 6; ++i)
        rfg_read_index = state_index(unsetbit(rfg_read_index, i));
    settingsData->read_index = rfg_read_index;
    show_AllSelected_RFGs(rfg_read_index);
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
        const QString text = refusedFilesText();
        if (!text.isEmpty())
            showNotice(tr("Files not loaded"), text);
    });
}

QString MainWindow::refusedFilesText()
{
    QStringList parts;
    if (!refused_files.isEmpty()) {
        QStringList lines;
        for (const RefusedFile &f : refused_files) {
            // A slot marked in the settings without a file of its own.
            if (f.path.isEmpty())
                lines << tr("%1 %2: no file named in the settings").arg(d->RFG_STR).arg(f.slot + 1);
            else
                lines << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(f.path),
                                                      f.result.describe());
        }
        parts << tr("These files were not loaded:") + "\n" + lines.join('\n');
    }
    if (!left_out_files.isEmpty())
        parts << tr("Only six files can be shown; these were left out:") + "\n"
                     + left_out_files.join('\n');
    refused_files.clear();
    left_out_files.clear();
    return parts.join("\n\n");
}

void MainWindow::showNotice(const QString &title, const QString &text)
{
    if (!load_report_box) {
        load_report_box = new QMessageBox(this);
        load_report_box->setIcon(QMessageBox::Warning);
        load_report_box->setStandardButtons(QMessageBox::Ok);
        load_report_box->setWindowModality(Qt::NonModal);
        load_report_box->setModal(false);
    }
    load_report_box->setWindowTitle(title);
    load_report_box->setText(text);
    qWarning().noquote() << title + ":" << text;
    load_report_box->show();
    load_report_box->raise();
}
