// A real main window in a temporary settings folder, with reflectogram files made on disk.
#pragma once

#include "interfacebutton.h"
#include "legendbutton.h"
#include "mainwindow.h"
#include "parambutton.h"
#include "settingsdata.h"
#include "tdrwriter.h"
#include "windowprobe.h"

#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct WindowFixture
{
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;

    // Writes a record made from `p` as NAME in the fixture folder; returns its path.
    QString writeFile(const QString &name, const tdrgen::Params &p = tdrgen::Params())
    {
        const QString path = dir.filePath(name);
        const bool written = tdrgen::writeRecord(path, tdrgen::makeRecord(p));
        if (!written)
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }
    // Writes raw bytes (short, damaged or long files).
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write fixture %s", qPrintable(path));
        return path;
    }
    // Starts the window with the settings folder of the fixture; `settings` (INI text) is
    // written there first when given.
    MainWindow *start(const QByteArray &settings = QByteArray(), QSize size = QSize(800, 500))
    {
        QDir().mkpath(dir.filePath("settings"));
        SettingsData::setSettingsFolderForTests(dir.filePath("settings"));
        if (!settings.isEmpty())
            writeBytes("settings/settings_current.ini", settings);
        w.reset(new MainWindow);
        w->resize(size);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            qFatal("window not exposed");
        QApplication::processEvents();
        return w.get();
    }
    ~WindowFixture()
    {
        w.reset();
        SettingsData::setSettingsFolderForTests(QString());
    }
};

// Lets the window finish what a user action started: the coalesced view-state check runs and
// stateChanged() reaches its followers. Waits on the condition, never for a fixed time.
inline void settle(MainWindow *w)
{
    QTRY_VERIFY_WITH_TIMEOUT(!MainWindowProbe::stateCheckPending(*w), 5000);
    QApplication::processEvents();
    // A follower may have changed the state again.
    QTRY_VERIFY_WITH_TIMEOUT(!MainWindowProbe::stateCheckPending(*w), 5000);
}

// Settings that load `paths` into slots 0.. with master `master`.
inline QByteArray settingsWithFiles(const QStringList &paths, int master = 0)
{
    QByteArray ini = "[PrevFiles]\n";
    int index = 0;
    for (int i = 0; i < paths.size(); ++i) {
        index |= 1 << i;
        ini += "file" + QByteArray::number(i + 1) + "=" + paths[i].toUtf8() + "\n";
    }
    ini += "StateIndex=" + QByteArray::number(index) + "\nMasterId=" + QByteArray::number(master)
        + "\n";
    return ini;
}

// The text of the window's notice about refused files, once it is shown; empty when none comes.
inline QString shownReport(MainWindow *w)
{
    auto box = [w] { return MainWindowProbe::noticeBox(*w); };
    if (!QTest::qWaitFor([box] { return box() && box()->isVisible(); }))
        return QString();
    return box()->text();
}
