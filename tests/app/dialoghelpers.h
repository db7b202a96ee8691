// Answering the modal dialogs that a slot opens, from a timer, as a user would.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Answers one dialog, of one type, from inside that dialog's own event loop.
//
// Only the first widget of the wanted type that comes up while the answerer lives is touched.
// It is answered only once its exec() loop runs (a timer can also fire while show() is still
// busy, and a dialog accepted then leaves exec() waiting for ever), and answered again on every
// tick until it has really closed: a file dialog that was still reading its folder may refuse
// the first answer. Whatever else blocks (a dialog of another type, one that will not close) is
// reported as a failure of the running test and closed after `patience`, so the test fails where
// it stands instead of hanging.
class DialogAnswerer
{
public:
    enum Kind { Modal, Popup };

    DialogAnswerer(const QMetaObject *type, std::function<void(QWidget *)> answer, Kind kind,
        int patienceMs = 20000)
        : type(type)
        , answer(std::move(answer))
        , kind(kind)
        , patienceMs(patienceMs)
        , armedLevel(QThread::currentThread()->loopLevel())
    {
        clock.start();
        timer.setInterval(2);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start();
    }

    // The dialog came up and closed again.
    bool answered() const { return seen && closed; }
    // How often the dialog had to be answered before it closed.
    int attempts() const { return tries; }

private:
    QWidget *top() const
    {
        return kind == Popup ? QApplication::activePopupWidget()
                             : QApplication::activeModalWidget();
    }

    void tick()
    {
        if (closed)
            return;
        if (seen && (!dialog || !dialog->isVisible())) {
            closed = true;
            timer.stop();
            return;
        }
        QWidget *up = top();
        // Inside a loop of our own caller only: a dialog's exec() runs one level deeper.
        if (!up || QThread::currentThread()->loopLevel() <= armedLevel)
            return;
        if (!seen && type->cast(up)) {
            seen = true;
            dialog = up;
        }
        if (seen && up == dialog) {
            ++tries;
            answer(up);
            if (!dialog || !dialog->isVisible()) {
                closed = true;
                timer.stop();
                return;
            }
        }
        if (clock.elapsed() > patienceMs) {
            const QString what
                = QStringLiteral("%1 \"%2\" still open after %3 ms (waiting for a %4)")
                      .arg(up->metaObject()->className(), up->windowTitle())
                      .arg(patienceMs)
                      .arg(type->className());
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
            if (auto *d = qobject_cast<QDialog *>(up))
                d->reject();
            else
                up->close();
        }
    }

    const QMetaObject *type;
    std::function<void(QWidget *)> answer;
    Kind kind;
    int patienceMs;
    int armedLevel;
    QElapsedTimer clock;
    QTimer timer;
    QPointer<QWidget> dialog;
    bool seen = false;
    bool closed = false;
    int tries = 0;
};

using Answerer = std::unique_ptr<DialogAnswerer>;

// Answers the next modal dialog of type T with `fill` (which closes it, e.g. by accept()).
template<class T> [[nodiscard]] Answerer answerModal(std::function<void(T *)> fill)
{
    return std::make_unique<DialogAnswerer>(
        &T::staticMetaObject, [fill](QWidget *w) { fill(static_cast<T *>(w)); },
        DialogAnswerer::Modal);
}

// Answers the next popup (a menu's exec()) of type T with `fill`.
template<class T> [[nodiscard]] Answerer answerPopup(std::function<void(T *)> fill)
{
    return std::make_unique<DialogAnswerer>(
        &T::staticMetaObject, [fill](QWidget *w) { fill(static_cast<T *>(w)); },
        DialogAnswerer::Popup);
}

// Chooses `names` in `folder` in the next file dialog (an empty list cancels it).
[[nodiscard]] inline Answerer answerFileDialog(const QString &folder, const QStringList &names)
{
    return answerModal<QFileDialog>([folder, names](QFileDialog *dialog) {
        if (names.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        QStringList quoted;
        for (const QString &n : names)
            quoted << '"' + n + '"';
        if (auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit"))
            edit->setText(names.size() == 1 ? names.first() : quoted.join(' '));
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, protected there
    });
}

// Chooses the file `path` in the next file dialog (an empty path cancels it).
[[nodiscard]] inline Answerer answerFileDialog(const QString &path)
{
    if (path.isEmpty())
        return answerFileDialog(QString(), QStringList());
    const QFileInfo info(path);
    return answerFileDialog(info.absolutePath(), {info.fileName()});
}
