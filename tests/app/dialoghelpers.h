// Answering the modal dialogs that a slot opens, from a timer, as a user would.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>

// Runs `answer` on the next modal dialog as soon as it is up.
inline void whenModal(std::function<void(QWidget *)> answer)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start();
}

// Chooses `names` in `folder` in the next file dialog (an empty list cancels it).
inline void answerFileDialog(const QString &folder, const QStringList &names)
{
    whenModal([folder, names](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            qFatal("expected a file dialog, got %s", modal->metaObject()->className());
        if (names.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        QStringList quoted;
        for (const QString &n : names)
            quoted << '"' + n + '"';
        auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
        if (!edit)
            qFatal("file dialog without its name field");
        edit->setText(names.size() == 1 ? names.first() : quoted.join(' '));
        static_cast<QDialog *>(dialog)->accept();
    });
}
