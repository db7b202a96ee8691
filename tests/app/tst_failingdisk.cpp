// Closing when the settings cannot be written: the window still closes, says so in the log and
// (when it is on screen) in a box that also goes away by itself, and the last good
// settings_current.ini is left exactly as it was.
#include "dialoghelpers.h"
#include "filesizelimit.h"
#include "unprivileged.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

class TestFailingDisk : public QObject
{
    Q_OBJECT

private slots:
    void closeWithoutSaving_data();
    void closeWithoutSaving();
    void closeWithPipeForSettings();
};

namespace {

const QByteArray previousIni = "[General]\r\nlanguage=en_US\r\nCSS=:/style/style_2.qss\r\n"
                               "[Dials]\r\ncursorSpeed=123\r\nparamSpeed=45\r\n";

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestFailingDisk::closeWithoutSaving_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("shown"); // the window is on screen when it closes
    QTest::addColumn<QString>("reason"); // named in the message
    const QString folder = "a folder of that name is in the way";
    QTest::newRow("read-only folder") << "read-only" << true << "permission denied";
    QTest::newRow("settings file replaced by a folder") << "folder" << true << folder;
    QTest::newRow("disk full") << "full" << true
                               << "what was written does not read back; the disk may be full";
    QTest::newRow("hidden window, no notice") << "folder" << false << folder;
}

void TestFailingDisk::closeWithoutSaving()
{
    QFETCH(QString, failure);
    QFETCH(bool, shown);
    QFETCH(QString, reason);
    if (failure == "read-only" && unprivileged::needed())
        VARNEL_RUN_UNPRIVILEGED();

    WindowFixture f;
    MainWindow *w = f.start(previousIni);
    const QString folder = f.dir.filePath("settings");
    const QString current = SettingsData::currentSettingsPath();
    QCOMPARE(readAll(current), previousIni);
    // Something the close would write if it could.
    w->settingsData->cursor_dial_speed = 777;

    if (failure == "folder") {
        QVERIFY(QFile::remove(current));
        QVERIFY(QDir().mkpath(current));
    }
    if (failure == "read-only")
        QVERIFY(QFile::setPermissions(folder,
            QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::ExeOther));
    if (!shown)
        w->hide();

    const QString message = QStringLiteral("The settings could not be saved to %1: %2.")
                                .arg(QDir::toNativeSeparators(current), reason);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    // Watches for modal windows as a user would see them: the close must never open one.
    int modalsSeen = 0;
    QWidget *seen = nullptr;
    const auto observe = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == seen)
            return;
        seen = modal;
        ++modalsSeen;
        // Answered, so that a fault here fails the test instead of hanging it.
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->accept();
    };
    QTimer watch;
    connect(&watch, &QTimer::timeout, observe);
    watch.start(20);

    bool closed = false;
    if (failure == "full") {
        // The previous file is small; what the close writes is not.
        w->settingsData->last_folder = QString(8192, QLatin1Char('f'));
        FileSizeLimit limit(1024);
        closed = w->close();
    } else {
        closed = w->close();
    }
    watch.stop();
    if (failure == "read-only")
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(closed);
    QVERIFY(!w->isVisible());
    QCOMPARE(modalsSeen, 0);
    QVERIFY(!QApplication::activeModalWidget());
    // The notice outlives the window it was about, and is shown only for a window on screen.
    f.w.reset();
    QMessageBox *notice = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("settingsNotSavedNotice"))
            notice = qobject_cast<QMessageBox *>(top);
    QCOMPARE(notice != nullptr, shown);
    if (notice) {
        QVERIFY(notice->isVisible());
        QVERIFY(!notice->isModal());
        QCOMPARE(notice->text(), message);
        QPointer<QMessageBox> held(notice);
        notice->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(!held); // deleted once read
    }

    if (failure == "folder") {
        QVERIFY(QFileInfo(current).isDir());
        QCOMPARE(QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);
    } else {
        QCOMPARE(readAll(current), previousIni);
    }
    // Nothing half-written is left beside it.
    QStringList expected {"settings_current.ini"};
    if (failure != "folder" && failure != "read-only")
        expected << "settings_current_old.ini"; // the first copy is made before the write
    expected.sort();
    QCOMPARE(
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), expected);
}

// A named pipe where the settings file was (a hand-made mistake, or a tool that pipes the
// settings): nothing may wait for a writer that never comes. Copying it as the old settings
// would block the close for ever; the save itself replaces the pipe by a file.
void TestFailingDisk::closeWithPipeForSettings()
{
    WindowFixture f;
    MainWindow *w = f.start();
    const QString current = SettingsData::currentSettingsPath();
    const QByteArray fifo = QFile::encodeName(current);
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);

    // A close that blocks on the pipe is let go after 5 s, so the fault fails this test
    // instead of hanging the run.
    std::atomic<bool> done {false};
    std::atomic<bool> rescued {false};
    std::thread watchdog([&] {
        const auto start = std::chrono::steady_clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
                continue;
            struct stat st
            {
            };
            if (stat(fifo.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
                continue;
            // Succeeds only while a reader waits on the pipe.
            const int fd = open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                rescued = true;
                ::close(fd);
                return;
            }
        }
    });
    const bool closed = w->close();
    done = true;
    watchdog.join();

    QVERIFY(closed);
    QVERIFY2(!rescued, "closing waited for a writer on the pipe");
    QVERIFY(QFileInfo(current).isFile());
    QSettings written(current, QSettings::IniFormat);
    QCOMPARE(written.value("Dials/cursorSpeed").toInt(), 100);
    // There was no earlier settings file to keep.
    QVERIFY(!QFileInfo::exists(SettingsData::oldSettingsPath()));
}

QTEST_MAIN(TestFailingDisk)
#include "tst_failingdisk.moc"
