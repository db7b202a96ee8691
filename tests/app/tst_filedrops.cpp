// Guards dropping files on the window: .tdr files on the chart load as a set, one file on a
// channel button loads into that slot, and anything else is named in the refusal message.
// What a drop refuses is seen through the drops' own calls, on plain widgets; the window's
// tests show that it loads and names what the drops pass on. With VARNEL_TEST_SHOTS set to a
// folder, the drop on a channel button is saved as pictures.
#include "filedrops.h"
#include "windowfixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsView>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtCharts/QLineSeries>

namespace {

QMimeData *filesData(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << (p.contains("://") ? QUrl(p) : QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

// A drag that enters `target`, moves and is dropped, as a file manager's would; returns
// whether the entry was accepted.
bool dragAndDrop(QWidget *target, QMimeData *data, const QString &shotWhileOver = QString())
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!shotWhileOver.isEmpty())
        target->window()->grab().save(shotWhileOver);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    delete data;
    return enter.isAccepted() && drop.isAccepted();
}

QString shotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("VARNEL_TEST_SHOTS");
    return dir.isEmpty() ? QString() : QDir(dir).filePath(name);
}

// The drops on a chart and six buttons of their own, each call written down as a line:
// "set a.tdr b.tdr", "slot 3 a.tdr", "refused photo.png: not a reflectogram (.tdr) file".
// Names in the fixture folder are written relative to it.
struct DropFixture
{
    QTemporaryDir dir;
    QWidget chart;
    QWidget buttons[slotrules::kSlots];
    SettingsData settings;
    QStringList calls;
    std::unique_ptr<FileDrops> drops;

    DropFixture()
    {
        DropHooks hooks;
        hooks.chart = &chart;
        for (int i = 0; i < slotrules::kSlots; ++i)
            hooks.buttons[i] = &buttons[i];
        hooks.settings = &settings;
        hooks.openSet = [this](const QStringList &files) {
            QStringList names;
            for (const QString &f : files)
                names << relative(f);
            calls << "set " + names.join(' ');
        };
        hooks.loadSlot = [this](const QString &file, int slot) {
            calls << QString("slot %1 %2").arg(slot).arg(relative(file));
        };
        hooks.refuse = [this](const QString &name, const QString &reason) {
            calls << "refused " + relative(name) + ": " + reason;
        };
        drops.reset(new FileDrops(hooks));
    }
    QString relative(const QString &path) const
    {
        return path.startsWith(dir.path() + '/') ? QDir(dir.path()).relativeFilePath(path) : path;
    }
};

} // namespace

class TestFileDrops : public QObject
{
    Q_OBJECT

private slots:
    void widgetsTakeDrops();
    void filesOnTheChartLoadAsASet();
    void oneFileOnAChannelButton();
    void drops_data();
    void drops();
    void highlightFollowsTheDrag();
    void mixedDropLoadsTheUsableFiles();
};

void TestFileDrops::widgetsTakeDrops()
{
    WindowFixture f;
    MainWindow *w = f.start();
    QVERIFY(w->Plot_View->viewport()->acceptDrops());
    for (LegendButton *b : w->selected_rfg)
        QVERIFY(b->acceptDrops());
}

void TestFileDrops::filesOnTheChartLoadAsASet()
{
    WindowFixture f;
    const QString old = f.writeFile("old.tdr");
    QDir().mkpath(f.dir.filePath("settings"));
    f.writeBytes("settings/settings_current.ini", settingsWithFiles({old, old, old, old}, 3));
    MainWindow *w = f.start();
    QCOMPARE(int(w->rfg_read_index), 15);
    const QString a = f.writeFile("a.tdr"), b = f.writeFile("b.TDR"), c = f.writeFile("c.tdr");

    QVERIFY(dragAndDrop(w->Plot_View->viewport(), filesData({a, b, c})));
    QCOMPARE(int(w->rfg_read_index), 7);
    QCOMPARE(w->rfg_DATA[1].file_name, QString("b"));
    QCOMPARE(w->rfg_master_ID, 0);
    QCOMPARE(w->settingsData->recent_sessions.value(0), (QStringList {a, b, c}));
    QCOMPARE(w->settingsData->last_folder, f.dir.path());
    QTest::qWait(0);
    QVERIFY(!MainWindowProbe::noticeBox(*w) || !MainWindowProbe::noticeBox(*w)->isVisible());
}

void TestFileDrops::oneFileOnAChannelButton()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr"), b = f.writeFile("b.tdr");
    QDir().mkpath(f.dir.filePath("settings"));
    f.writeBytes("settings/settings_current.ini", settingsWithFiles({a, b}));
    MainWindow *w = f.start();
    tdrgen::Params p;
    p.kind = tdrgen::Kind::Short;
    p.faultSample = 120;
    QDir().mkpath(f.dir.filePath("other"));
    const QString dropped = f.writeFile("other/dropped.tdr", p);
    LegendButton *button = w->selected_rfg[3];

    QVERIFY(dragAndDrop(button, filesData({dropped}), shotPath("drop-over-channel-4.png")));
    QCOMPARE(int(w->rfg_read_index), 1 | 2 | 8);
    QCOMPARE(w->rfg_DATA[3].file_name, QString("dropped"));
    QCOMPARE(w->rfg_DATA[0].file_name, QString("a"));
    QCOMPARE(w->settingsData->current_files[3], dropped);
    QCOMPARE(w->settingsData->last_folder, f.dir.filePath("other"));
    QVERIFY(w->rfg_series[3]->isVisible());
    // The highlight of the drag is gone once it has been dropped.
    QVERIFY(!button->property(FileDrops::targetProperty()).toBool());
    QCOMPARE(w->rfg_master_ID, 0);
    if (!shotPath("x").isEmpty())
        w->grab().save(shotPath("drop-on-channel-4.png"));
}

void TestFileDrops::drops_data()
{
    QTest::addColumn<QStringList>("paths"); // relative names are in the fixture folder
    QTest::addColumn<int>("slot"); // -1: the chart
    QTest::addColumn<QString>("text"); // dropped text instead of files
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("picture on the chart")
        << QStringList {"photo.png"} << -1 << QString()
        << QStringList {"refused photo.png: not a reflectogram (.tdr) file"};
    QTest::newRow("folder on a button")
        << QStringList {"traces"} << 2 << QString()
        << QStringList {"refused traces: not a reflectogram (.tdr) file"};
    QTest::newRow("web address")
        << QStringList {"https://example.org/a.tdr"} << -1 << QString()
        << QStringList {"refused https://example.org/a.tdr: not a file on this computer"};
    QTest::newRow("text") << QStringList() << -1 << QString("  some\n words ")
                          << QStringList {"refused some words: not a reflectogram (.tdr) file"};
    QTest::newRow("long text is cut")
        << QStringList() << -1 << QString(200, 'w')
        << QStringList {"refused " + QString(80, 'w') + ": not a reflectogram (.tdr) file"};
    QTest::newRow("two files on one button")
        << QStringList {"a.tdr", "b.tdr"} << 4 << QString()
        << QStringList {"refused a.tdr: one file at a time goes onto a channel button",
               "refused b.tdr: one file at a time goes onto a channel button"};
    QTest::newRow("upper-case ending on the chart")
        << QStringList {"a.tdr", "b.TDR"} << -1 << QString() << QStringList {"set a.tdr b.TDR"};
    // Whether it can be read is the loading's to say.
    QTest::newRow("a .tdr folder on a button")
        << QStringList {"dir.tdr"} << 1 << QString() << QStringList {"slot 1 dir.tdr"};
    QTest::newRow("usable and not, on the chart")
        << QStringList {"notes.txt", "a.tdr"} << -1 << QString()
        << QStringList {"set a.tdr", "refused notes.txt: not a reflectogram (.tdr) file"};
}

void TestFileDrops::drops()
{
    QFETCH(QStringList, paths);
    QFETCH(int, slot);
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    DropFixture f;
    QMimeData *data = nullptr;
    if (text.isEmpty()) {
        QStringList full;
        for (const QString &p : paths)
            full << (p.contains("://") ? p : f.dir.filePath(p));
        data = filesData(full);
    } else {
        data = new QMimeData;
        data->setText(text);
    }
    QWidget *target = slot < 0 ? &f.chart : &f.buttons[slot];
    QVERIFY(dragAndDrop(target, data));
    QCOMPARE(f.calls, calls);
}

void TestFileDrops::highlightFollowsTheDrag()
{
    DropFixture f;
    QWidget *button = &f.buttons[5];
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(f.dir.filePath("a.tdr"))});
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &enter);
    QVERIFY(enter.isAccepted());
    QVERIFY(button->property(FileDrops::targetProperty()).toBool());
    // A drag that leaves without a drop leaves nothing lit and loads nothing.
    QDragLeaveEvent leave;
    QApplication::sendEvent(button, &leave);
    QVERIFY(!button->property(FileDrops::targetProperty()).toBool());
    QVERIFY(f.calls.isEmpty());
}

void TestFileDrops::mixedDropLoadsTheUsableFiles()
{
    WindowFixture f;
    MainWindow *w = f.start();
    const QString a = f.writeFile("a.tdr"), notes = f.writeBytes("notes.txt", "x");
    QVERIFY(dragAndDrop(w->Plot_View->viewport(), filesData({notes, a})));
    QCOMPARE(int(w->rfg_read_index), 1);
    QCOMPARE(w->rfg_DATA[0].file_name, QString("a"));
    const QString report = shownReport(w);
    QVERIFY2(report.contains("notes.txt: not a reflectogram"), qPrintable(report));
    QVERIFY(!MainWindowProbe::noticeBox(*w)->isModal());
}

QTEST_MAIN(TestFileDrops)
#include "tst_filedrops.moc"
