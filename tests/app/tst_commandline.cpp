// Guards the program's start from a command line: --help, --version, wrong options, files that
// replace the stored set, and hostile arguments that must end in a message, never a hang.
#include "commandline.h"
#include "filenames.h"
#include "windowfixture.h"

#include <QMessageBox>
#include <QTextStream>
#include <QtCharts/QLineSeries>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run
{
    QString out, err;
    Startup startup;
};

// Starts the program as main() does, with the settings folder of `f`.
Run start(WindowFixture &f, const QStringList &arguments)
{
    QDir().mkpath(f.dir.filePath("settings"));
    SettingsData::setSettingsFolderForTests(f.dir.filePath("settings"));
    Run run;
    QTextStream out(&run.out), err(&run.err);
    run.startup = startVarnel(QStringList {"varnel"} + arguments, out, err);
    return run;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutWindow_data();
    void answersWithoutWindow();
    void firstReadingNeedsNoApplicationText();
    void filesReplaceStoredSet();
    void noFilesBringsStoredSetBack();
    void relativeAndDashedNames();
    void moreThanSixFiles();
    void hostileArguments_data();
    void hostileArguments();
    void thousandArguments();
    void nameNotUtf8();
};

void TestCommandLine::answersWithoutWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("errHas");

    const QString version = QStringLiteral("Varnel " EXPECTED_VERSION "\n");
    QTest::newRow("--version") << QStringList {"--version"} << 0 << version << QStringList();
    QTest::newRow("-v") << QStringList {"-v"} << 0 << version << QStringList();
    QTest::newRow("--version wins over files")
        << QStringList {"a.tdr", "--version"} << 0 << version << QStringList();
    QTest::newRow("unknown long option") << QStringList {"--bogus",
        "a.tdr"} << 2 << QString() << QStringList {"Unknown option 'bogus'", "Usage:", "--version"};
    QTest::newRow("unknown short option")
        << QStringList {"-x"} << 2 << QString() << QStringList {"Unknown option 'x'", "Usage:"};
    QTest::newRow("value given to a flag")
        << QStringList {"--version=3"} << 2 << QString() << QStringList {"Usage:"};
}

void TestCommandLine::answersWithoutWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QStringList, errHas);
    WindowFixture f;
    const Run run = start(f, arguments);
    QVERIFY(!run.startup.window);
    QCOMPARE(run.startup.exitCode, exitCode);
    QCOMPARE(run.out, out);
    for (const QString &part : errHas)
        QVERIFY2(run.err.contains(part), qPrintable(run.err));
    QCOMPARE(run.err.isEmpty(), errHas.isEmpty());
    QVERIFY(!QFileInfo::exists(f.dir.filePath("settings/settings_current.ini")));
}

void TestCommandLine::firstReadingNeedsNoApplicationText()
{
    WindowFixture f;
    const Run run = start(f, {"--help"});
    QVERIFY(!run.startup.window);
    QCOMPARE(run.startup.exitCode, 0);
    QVERIFY2(run.out.contains("Usage:") && run.out.contains("--version")
            && run.out.contains("[FILE...]"),
        qPrintable(run.out));
    // main() reads argv once before the application object exists: the toolkit's own options
    // must pass that reading, and the action must already be known.
    const char *argv[] = {"varnel", "-platform", "offscreen", "-style", "fusion", "a.tdr"};
    const CommandLine line = parseCommandLine(rawArguments(6, const_cast<char **>(argv)));
    QCOMPARE(int(line.action), int(CommandLine::OpenWindow));
    QCOMPARE(line.files, QStringList {QDir::current().absoluteFilePath("a.tdr")});
    const char *help[] = {"varnel", "-h"};
    QCOMPARE(int(parseCommandLine(rawArguments(2, const_cast<char **>(help))).action),
        int(CommandLine::PrintHelp));
}

void TestCommandLine::filesReplaceStoredSet()
{
    WindowFixture f;
    const QString old0 = f.writeFile("old0.tdr"), old1 = f.writeFile("old1.tdr");
    const QString old2 = f.writeFile("old2.tdr"), old3 = f.writeFile("old3.tdr");
    QDir().mkpath(f.dir.filePath("settings"));
    f.writeBytes("settings/settings_current.ini", settingsWithFiles({old0, old1, old2, old3}, 3));
    tdrgen::Params slow;
    slow.sample_minstep = 5.0f;
    const QString a = f.writeFile("a.tdr", slow), b = f.writeFile("b.tdr"),
                  c = f.writeFile("c.tdr");

    Run run = start(f, {a, b, c});
    MainWindow *w = run.startup.window.get();
    QVERIFY(w);
    QCOMPARE(int(w->rfg_read_index), 7);
    QCOMPARE(w->settingsData->current_files[0], a);
    QCOMPARE(w->settingsData->current_files[2], c);
    // The first is master, not the stored slot 3: the zoom follows a's 5 ns step.
    QCOMPARE(w->rfg_master_ID, 0);
    QCOMPARE(w->master_scale, 2);
    QCOMPARE(w->rfg_DATA[1].file_name, QString("b"));
    QVERIFY(w->rfg_series[2]->count() > 0);
    QCOMPARE(w->settingsData->recent_sessions.value(0), (QStringList {a, b, c}));
    w->show();
    QTest::qWait(0);
    QVERIFY(!MainWindowProbe::noticeBox(*w) || !MainWindowProbe::noticeBox(*w)->isVisible());
    w->close();
    QSettings saved(f.dir.filePath("settings/settings_current.ini"), QSettings::IniFormat);
    QCOMPARE(saved.value("PrevFiles/StateIndex").toInt(), 7);
    QCOMPARE(saved.value("PrevFiles/file2").toString(), b);
}

void TestCommandLine::noFilesBringsStoredSetBack()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr"), b = f.writeFile("b.tdr");
    QDir().mkpath(f.dir.filePath("settings"));
    f.writeBytes("settings/settings_current.ini", settingsWithFiles({a, b}, 1));
    Run run = start(f, {});
    MainWindow *w = run.startup.window.get();
    QVERIFY(w);
    QCOMPARE(int(w->rfg_read_index), 3);
    QCOMPARE(w->rfg_master_ID, 1);
    QVERIFY(run.out.isEmpty() && run.err.isEmpty());
}

void TestCommandLine::relativeAndDashedNames()
{
    WindowFixture f;
    f.writeFile("rel.tdr");
    const QString dashed = f.writeFile("-dash.tdr");
    const QString keep = QDir::currentPath();
    QDir::setCurrent(f.dir.path());
    Run run = start(f, {"rel.tdr", "--", "-dash.tdr"});
    QDir::setCurrent(keep);
    MainWindow *w = run.startup.window.get();
    QVERIFY(w);
    QCOMPARE(int(w->rfg_read_index), 3);
    // Stored absolute, so the next start finds them from any folder.
    QCOMPARE(w->settingsData->current_files[0], f.dir.filePath("rel.tdr"));
    QCOMPARE(w->settingsData->current_files[1], dashed);
}

void TestCommandLine::moreThanSixFiles()
{
    WindowFixture f;
    QStringList files;
    for (int i = 0; i < 8; ++i)
        files << f.writeFile(QString("t%1.tdr").arg(i));
    Run run = start(f, files);
    MainWindow *w = run.startup.window.get();
    QCOMPARE(int(w->rfg_read_index), 63);
    const QString report = shownReport(w);
    QVERIFY2(report.contains("t6.tdr") && report.contains("t7.tdr"), qPrintable(report));
    QVERIFY(!report.contains("t5.tdr"));
}

void TestCommandLine::hostileArguments_data()
{
    QTest::addColumn<QByteArray>("argument"); // relative to the fixture folder, as argv bytes
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder") << QByteArray("folder") << "is a folder";
    QTest::newRow("fifo") << QByteArray("pipe.tdr") << "not a regular file";
    QTest::newRow("missing") << QByteArray("missing.tdr") << "no such file or directory";
    QTest::newRow("wrong size") << QByteArray("short.tdr") << "shorter than a reflectogram";
    QTest::newRow("newline in the name")
        << QByteArray("two\nlines.tdr") << "no such file or directory";
    QTest::newRow("invalid UTF-8") << QByteArray("bad\xff\xfe.tdr") << "no such file";
}

void TestCommandLine::hostileArguments()
{
    QFETCH(QByteArray, argument);
    QFETCH(QString, reason);
    WindowFixture f;
    QDir(f.dir.path()).mkdir("folder");
    QVERIFY(::mkfifo(QFile::encodeName(f.dir.filePath("pipe.tdr")).constData(), 0600) == 0);
    f.writeBytes("short.tdr", QByteArray(100, 'x'));
    const QString good = f.writeFile("good.tdr");

    // Through argv bytes, as the program gets them.
    const QByteArray path = QFile::encodeName(f.dir.path()) + '/' + argument;
    const char *argv[] = {"varnel", path.constData(), "--", ""};
    QStringList arguments = rawArguments(4, const_cast<char **>(argv));
    arguments << good;
    QDir().mkpath(f.dir.filePath("settings"));
    SettingsData::setSettingsFolderForTests(f.dir.filePath("settings"));
    QString out, err;
    QTextStream os(&out), es(&err);
    Startup startup = startVarnel(arguments, os, es);
    MainWindow *w = startup.window.get();
    QVERIFY(w);
    // The refused file leaves its slot empty; the usable one after it still loads, and the
    // empty argument names no file at all.
    QCOMPARE(int(w->rfg_read_index), 2);
    const QString report = shownReport(w);
    QVERIFY2(report.contains(reason), qPrintable(report));
    // A name that cannot be shown exactly is shown with replacement characters.
    QVERIFY2(
        report.contains(filenames::shown(QFileInfo(arguments[1]).fileName())), qPrintable(report));
}

void TestCommandLine::thousandArguments()
{
    WindowFixture f;
    QStringList arguments;
    for (int i = 0; i < 1000; ++i)
        arguments << f.dir.filePath(QString("none%1.tdr").arg(i));
    Run run = start(f, arguments);
    MainWindow *w = run.startup.window.get();
    QVERIFY(w);
    QCOMPARE(int(w->rfg_read_index), 0);
    const QString report = shownReport(w);
    QVERIFY2(report.contains("none0.tdr: cannot be opened"), qPrintable(report));
    // Six refused and 994 left out, shown as the first ten and a count.
    QVERIFY2(report.contains("and 984 more"), qPrintable(report));
    QVERIFY(report.count('\n') < 40);
    // Only the six that fit were tried: the next one is named as left out, not as refused.
    QVERIFY2(report.contains("none5.tdr: cannot be opened"), qPrintable(report));
    QVERIFY2(report.contains(QDir::toNativeSeparators(f.dir.filePath("none6.tdr")) + "\n"),
        qPrintable(report));
    QVERIFY2(!report.contains("none6.tdr: "), qPrintable(report));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"

// A record whose name is not UTF-8 is read by its bytes and named with replacement characters.
void TestCommandLine::nameNotUtf8()
{
    WindowFixture f;
    const QString good = f.writeFile("good.tdr");
    const QByteArray folder = QFile::encodeName(f.dir.path());
    const QByteArray raw = folder + "/b\xff\xfe.tdr";
    QVERIFY(QFile::copy(good, f.dir.filePath("plain.tdr")));
    QVERIFY(
        ::rename(QFile::encodeName(f.dir.filePath("plain.tdr")).constData(), raw.constData()) == 0);
    const QByteArray other = folder + "/b\xfd\xfe.tdr"; // shown the same, another file
    const char *argv[] = {"varnel", raw.constData(), other.constData()};
    QDir().mkpath(f.dir.filePath("settings"));
    SettingsData::setSettingsFolderForTests(f.dir.filePath("settings"));
    QString out, err;
    QTextStream os(&out), es(&err);
    Startup startup = startVarnel(rawArguments(3, const_cast<char **>(argv)), os, es);
    MainWindow *w = startup.window.get();
    QVERIFY(w);
    QCOMPARE(int(w->rfg_read_index), 1);
    QCOMPARE(w->rfg_DATA[0].file_name, QStringLiteral("b\ufffd\ufffd"));
    const QString report = shownReport(w);
    QVERIFY2(report.contains(QStringLiteral("b\ufffd\ufffd.tdr: cannot be opened: no such file")),
        qPrintable(report));
    w->close();
    ::unlink(raw.constData());
}
