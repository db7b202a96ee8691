// The one notice box of the window: not modal, in front of whatever the user is looking at and
// centred over its window.
#include "mainwindow.h"

#include "centreonwindow.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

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
