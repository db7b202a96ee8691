// Guards the settings store: masks, hostile values, signals, default file, location, safe saves.
#include "miscfunc.h"
#include "resources_init.h"
#include "settingsdata.h"
#include "unprivileged.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QSettings caches each parsed file by path, so every check reads a path of its own.
QStringList iniKeys(const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    keys.sort();
    return keys;
}

// Every section of a file with values unlike the marks of markStore().
const QByteArray fullIni = "[General]\n"
                           "language=ru_RU\n"
                           "distanceUnit=ft\n"
                           "velocityPreset=rg59-foam\n"
                           "CSS=/styles/blue.qss\n"
                           "[WorkFolders]\n"
                           "lastFolder=/data/last\n"
                           "folder1=/data/one\n"
                           "folder2=/data/two\n"
                           "[PrevFiles]\n"
                           "StateIndex=5\n"
                           "MasterId=2\n"
                           "file1=/data/a.tdr\n"
                           "file2=/data/b.tdr\n"
                           "file3=/data/c.tdr\n"
                           "[WindowState]\n"
                           "geometry=@ByteArray(geo)\n"
                           "windowState=@ByteArray(state)\n"
                           "[Dials]\n"
                           "cursorSpeed=230\n"
                           "paramSpeed=340\n";

void markStore(SettingsData &data, const QString &tag)
{
    data.read_index = 2;
    data.master_ID = 4;
    for (int i = 0; i < SettingsData::SlotCount; ++i)
        data.current_files[i] = QStringLiteral("%1-file%2").arg(tag).arg(i + 1);
    data.current_CSS_path = tag + QStringLiteral(".qss");
    data.current_CSS = tag + QStringLiteral(" { }");
    data.work_folders = QStringList {tag + QStringLiteral("-folder")};
    data.last_folder = tag + QStringLiteral("-last");
    for (int i = 0; i < 3; ++i) {
        data.languageList[i].id = i;
        data.languageList[i].CODE = QStringLiteral("%1_%2").arg(tag).arg(i);
        data.languageList[i].label = QStringLiteral("%1 %2").arg(tag).arg(i);
    }
    data.current_language = tag + QStringLiteral("_XX");
    data.distance_unit = velocity::DistanceUnit::Metres;
    data.velocity_preset = tag + QStringLiteral("-cable");
    data.window_state = tag.toUtf8() + "-state";
    data.window_geometry = tag.toUtf8() + "-geometry";
    data.param_dial_speed = 70;
    data.cursor_dial_speed = 80;
}

// What a store holds in one section, as text, to see which sections an operation touched.
QString sectionText(const SettingsData &data, int section)
{
    QStringList parts;
    switch (section) {
    case SettingsData::FilesBit:
        parts << QString::number(data.read_index) << QString::number(data.master_ID);
        for (const QString &file : data.current_files)
            parts << file;
        break;
    case SettingsData::CssBit:
        parts << data.current_CSS_path << data.current_CSS;
        break;
    case SettingsData::FoldersBit:
        parts << data.last_folder << data.work_folders;
        break;
    case SettingsData::LanguageBit:
        parts << data.current_language << velocity::unitKey(data.distance_unit)
              << data.velocity_preset;
        for (const language &entry : data.languageList)
            parts << QString::number(entry.id) << entry.CODE << entry.label;
        break;
    case SettingsData::GeometryBit:
        parts << data.window_geometry.toHex() << data.window_state.toHex();
        break;
    case SettingsData::DialsBit:
        parts << QString::number(data.param_dial_speed) << QString::number(data.cursor_dial_speed);
        break;
    }
    return parts.join(QLatin1Char('|'));
}

QByteArray allBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

} // namespace

class TestSettingsData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void construction();
    void missingFileGivesDefaults();
    void loadTouchesOnlyMaskedSections_data();
    void loadTouchesOnlyMaskedSections();
    void saveWritesOnlyMaskedSections_data();
    void saveWritesOnlyMaskedSections();
    void savedFolderListIsFixed();
    void folderListStopsAtFirstGap_data();
    void folderListStopsAtFirstGap();
    void filesFollowStateIndex();
    void roundTrip_data();
    void roundTrip();
    void hostileValues_data();
    void hostileValues();
    void eventSettings_data();
    void eventSettings();
    void garbageFilesStayInRange();
    void updateSettingsSignals_data();
    void updateSettingsSignals();
    void updateSettingsInBitOrder();
    void copyTakesOnlyMaskedSections_data();
    void copyTakesOnlyMaskedSections();
    void parseCss_data();
    void parseCss();
    void chooseSettingsFolder_data();
    void chooseSettingsFolder();
    void startingFile_data();
    void startingFile();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void keepOldCopyFirstAndLaterCloses();
    void defaultFileHoldsTheTable();
    void defaultGeometryDescribesTheWindow();
};

void TestSettingsData::initTestCase()
{
    initVarnelResources();
}

void TestSettingsData::cleanup()
{
    SettingsData::setSettingsFolderForTests(QString());
}

void TestSettingsData::construction()
{
    SettingsData data;
    QCOMPARE(data.read_index, 0);
    QCOMPARE(int(data.master_ID), -1);
    for (const language &entry : data.languageList) {
        QCOMPARE(entry.id, -1);
        QVERIFY(entry.CODE.isEmpty());
        QVERIFY(entry.label.isEmpty());
    }
    QVERIFY(data.window_geometry.isEmpty());
    QVERIFY(data.window_state.isEmpty());
    QVERIFY(data.current_language.isEmpty());
}

void TestSettingsData::missingFileGivesDefaults()
{
    QTemporaryDir dir;
    SettingsData data;
    markStore(data, QStringLiteral("old"));
    QVERIFY(
        !data.loadSettings(dir.filePath(QStringLiteral("none.ini")), SettingsData::AllSections));
    QCOMPARE(data.current_language, QStringLiteral("en_US"));
    // Files of older versions have neither key: metres, and no cable type chosen yet.
    QCOMPARE(data.distance_unit, velocity::DistanceUnit::Metres);
    QVERIFY(data.velocity_preset.isEmpty());
    QCOMPARE(data.current_CSS_path, QStringLiteral(":/style/style_2.qss"));
    QCOMPARE(data.last_folder, QDir::currentPath());
    QCOMPARE(data.work_folders, QStringList());
    QCOMPARE(data.read_index, 0);
    QCOMPARE(int(data.master_ID), 0);
    QVERIFY(data.window_geometry.isEmpty());
    QVERIFY(data.window_state.isEmpty());
    QCOMPARE(data.cursor_dial_speed, 100);
    QCOMPARE(data.param_dial_speed, 100);
}

// Rows of a mask column: no section, then each section alone.
static void addSectionRows()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("nothing") << 0;
    QTest::newRow("files") << 1;
    QTest::newRow("style sheet") << 2;
    QTest::newRow("folders") << 4;
    QTest::newRow("language") << 8;
    QTest::newRow("geometry") << 16;
    QTest::newRow("dials") << 32;
}

void TestSettingsData::loadTouchesOnlyMaskedSections_data()
{
    addSectionRows();
    QTest::newRow("style sheet and dials") << 34;
    QTest::newRow("everything") << 63;
}

void TestSettingsData::loadTouchesOnlyMaskedSections()
{
    QFETCH(int, mask);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.ini"));
    writeFile(path, fullIni);

    SettingsData data;
    markStore(data, QStringLiteral("old"));
    QString before[6];
    for (int section = 0; section < SettingsData::SectionCount; ++section)
        before[section] = sectionText(data, section);

    QVERIFY(data.loadSettings(path, mask));
    for (int section = 0; section < SettingsData::SectionCount; ++section) {
        const bool changed = sectionText(data, section) != before[section];
        QVERIFY2(changed == checkbit(mask, section), qPrintable(QString::number(section)));
    }
    if (checkbit(mask, SettingsData::LanguageBit)) {
        QCOMPARE(data.current_language, QStringLiteral("ru_RU"));
        QCOMPARE(data.distance_unit, velocity::DistanceUnit::Feet);
        QCOMPARE(data.velocity_preset, QStringLiteral("rg59-foam"));
        // Loading names a language; the offered list comes from elsewhere.
        QCOMPARE(data.languageList[0].CODE, QStringLiteral("old_0"));
    }
    if (checkbit(mask, SettingsData::CssBit)) {
        QCOMPARE(data.current_CSS_path, QStringLiteral("/styles/blue.qss"));
        QCOMPARE(data.current_CSS, QStringLiteral("old { }"));
    }
    if (checkbit(mask, SettingsData::GeometryBit)) {
        QCOMPARE(data.window_geometry, QByteArray("geo"));
        QCOMPARE(data.window_state, QByteArray("state"));
    }
    if (checkbit(mask, SettingsData::DialsBit)) {
        QCOMPARE(data.cursor_dial_speed, 230);
        QCOMPARE(data.param_dial_speed, 340);
    }
}

void TestSettingsData::saveWritesOnlyMaskedSections_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("readIndex");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("style sheet only") << 2 << 5 << QStringList {"CSS"};
    QTest::newRow("files with no slot loaded")
        << 1 << 0 << QStringList {"PrevFiles/MasterId", "PrevFiles/StateIndex"};
    QTest::newRow("files of slots 1 and 3")
        << 1 << 5
        << QStringList {
               "PrevFiles/MasterId", "PrevFiles/StateIndex", "PrevFiles/file1", "PrevFiles/file3"};
    QTest::newRow("language and dials") << 40 << 5
                                        << QStringList {"Dials/cursorSpeed", "Dials/paramSpeed",
                                               "distanceUnit", "language", "velocityPreset"};
    QTest::newRow("geometry") << 16 << 5
                              << QStringList {"Events/threshold_db", "WindowState/geometry",
                                     "WindowState/showEvents", "WindowState/showMarks",
                                     "WindowState/windowState"};
    QTest::newRow("everything, slot 6 loaded")
        << 63 << 32
        << QStringList {"CSS", "Dials/cursorSpeed", "Dials/paramSpeed", "Events/threshold_db",
               "PrevFiles/MasterId", "PrevFiles/StateIndex", "PrevFiles/file6",
               "WindowState/geometry", "WindowState/showEvents", "WindowState/showMarks",
               "WindowState/windowState", "WorkFolders/folder1", "WorkFolders/folder2",
               "WorkFolders/folder3", "WorkFolders/lastFolder", "distanceUnit", "language",
               "velocityPreset"};
    QTest::newRow("nothing") << 0 << 5 << QStringList();
}

void TestSettingsData::saveWritesOnlyMaskedSections()
{
    QFETCH(int, mask);
    QFETCH(int, readIndex);
    QFETCH(QStringList, keys);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.ini"));
    // What the file held before is erased, whatever the mask.
    writeFile(path, fullIni + "[Other]\nkept=no\n");

    SettingsData data;
    markStore(data, QStringLiteral("mark"));
    data.read_index = readIndex;
    QVERIFY(data.saveSettings(path, mask));
    QCOMPARE(iniKeys(path), keys);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList {QStringLiteral("saved.ini")});

    QSettings saved(path, QSettings::IniFormat);
    if (checkbit(mask, SettingsData::CssBit))
        QCOMPARE(saved.value("CSS").toString(), QStringLiteral("mark.qss"));
    if (checkbit(mask, SettingsData::FilesBit)) {
        QCOMPARE(saved.value("PrevFiles/StateIndex").toInt(), readIndex);
        QCOMPARE(saved.value("PrevFiles/MasterId").toInt(), 4);
    }
}

void TestSettingsData::savedFolderListIsFixed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folders.ini"));
    SettingsData data;
    data.work_folders = QStringList {"/never/written"};
    data.last_folder = QStringLiteral("/data/last");
    QVERIFY(data.saveSettings(path, 4));
    QSettings saved(path, QSettings::IniFormat);
    QCOMPARE(saved.value("WorkFolders/lastFolder").toString(), QStringLiteral("/data/last"));
    QCOMPARE(saved.value("WorkFolders/folder1").toString(),
        QStandardPaths::displayName(QStandardPaths::DocumentsLocation));
    QCOMPARE(saved.value("WorkFolders/folder2").toString(), QCoreApplication::applicationDirPath());
    QCOMPARE(saved.value("WorkFolders/folder3").toString(), QDir::currentPath());
}

void TestSettingsData::folderListStopsAtFirstGap_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("second missing") << QByteArray("folder1=a\nfolder3=c\n") << QStringList {"a"};
    QTest::newRow("second empty") << QByteArray("folder1=a\nfolder2=\nfolder3=c\n")
                                  << QStringList {"a"};
    QTest::newRow("first missing") << QByteArray("folder2=b\n") << QStringList();
    QTest::newRow("three") << QByteArray("folder1=a\nfolder2=b\nfolder3=c\n")
                           << QStringList {"a", "b", "c"};
}

void TestSettingsData::folderListStopsAtFirstGap()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, folders);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("folders.ini"));
    writeFile(path, "[WorkFolders]\nlastFolder=/x\n" + ini);
    SettingsData data;
    data.work_folders = QStringList {"old"};
    data.loadSettings(path, 4);
    QCOMPARE(data.work_folders, folders);
    QCOMPARE(data.last_folder, QStringLiteral("/x"));
}

void TestSettingsData::filesFollowStateIndex()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("files.ini"));
    writeFile(path, fullIni);
    SettingsData data;
    markStore(data, QStringLiteral("old"));
    data.loadSettings(path, 1);
    QCOMPARE(data.read_index, 5);
    QCOMPARE(int(data.master_ID), 2);
    QCOMPARE(data.current_files[0], QStringLiteral("/data/a.tdr"));
    // file2 is in the file, but slot 2 is not loaded, so its entry stays as it was.
    QCOMPARE(data.current_files[1], QStringLiteral("old-file2"));
    QCOMPARE(data.current_files[2], QStringLiteral("/data/c.tdr"));
    QCOMPARE(data.current_files[3], QStringLiteral("old-file4"));
}

void TestSettingsData::roundTrip_data()
{
    QTest::addColumn<int>("master");
    QTest::addColumn<QString>("text");
    QTest::newRow("no master, plain text") << -1 << QStringLiteral("/data/plain");
    QTest::newRow("master 5, awkward text")
        << 5 << QStringLiteral("  /a b, c=d;#e \"q\" @x [g] Тест\\y\\n  ");
    QTest::newRow("master 0, text like a byte array") << 0 << QStringLiteral("@ByteArray(x)");
}

void TestSettingsData::roundTrip()
{
    QFETCH(int, master);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("round.ini"));

    SettingsData out;
    out.current_language = QStringLiteral("ru_RU");
    out.distance_unit = velocity::DistanceUnit::Feet;
    out.velocity_preset = text;
    out.current_CSS_path = text + QStringLiteral(".qss");
    out.last_folder = text;
    out.read_index = 45; // slots 1, 3, 4 and 6
    out.master_ID = static_cast<signed char>(master);
    for (int i = 0; i < SettingsData::SlotCount; ++i)
        out.current_files[i] = text + QString::number(i);
    out.window_geometry = allBytes();
    out.window_state = QByteArray("\0\xff state", 8);
    out.cursor_dial_speed = 10;
    out.param_dial_speed = 1000;
    QVERIFY(out.saveSettings(path, SettingsData::AllSections));

    SettingsData in;
    QVERIFY(in.loadSettings(path, SettingsData::AllSections));
    QCOMPARE(in.current_language, out.current_language);
    QCOMPARE(in.distance_unit, velocity::DistanceUnit::Feet);
    QCOMPARE(in.velocity_preset, out.velocity_preset);
    QCOMPARE(in.current_CSS_path, out.current_CSS_path);
    QCOMPARE(in.last_folder, out.last_folder);
    QCOMPARE(in.work_folders,
        (QStringList {QStandardPaths::displayName(QStandardPaths::DocumentsLocation),
            QCoreApplication::applicationDirPath(), QDir::currentPath()}));
    QCOMPARE(in.read_index, 45);
    QCOMPARE(int(in.master_ID), master);
    for (int i : {0, 2, 3, 5})
        QCOMPARE(in.current_files[i], out.current_files[i]);
    for (int i : {1, 4})
        QVERIFY(in.current_files[i].isEmpty());
    QCOMPARE(in.window_geometry, out.window_geometry);
    QCOMPARE(in.window_state, out.window_state);
    QCOMPARE(in.cursor_dial_speed, 10);
    QCOMPARE(in.param_dial_speed, 1000);
}

void TestSettingsData::hostileValues_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("readIndex");
    QTest::addColumn<int>("master");
    QTest::addColumn<int>("cursorSpeed");
    QTest::addColumn<int>("paramSpeed");

    const QByteArray files = "[PrevFiles]\n";
    const QByteArray dials = "[Dials]\n";
    QTest::newRow("StateIndex -1 keeps six bits") << files + "StateIndex=-1\n"
                                                  << 63 << 0 << 100 << 100;
    QTest::newRow("StateIndex 1000") << files + "StateIndex=1000\n"
                                     << (1000 & 63) << 0 << 100 << 100;
    QTest::newRow("StateIndex abc") << files + "StateIndex=abc\n" << 0 << 0 << 100 << 100;
    QTest::newRow("StateIndex beyond int") << files + "StateIndex=99999999999\n"
                                           << 0 << 0 << 100 << 100;
    QTest::newRow("MasterId 99") << files + "MasterId=99\n" << 0 << -1 << 100 << 100;
    QTest::newRow("MasterId 6") << files + "MasterId=6\n" << 0 << -1 << 100 << 100;
    QTest::newRow("MasterId 255") << files + "MasterId=255\n" << 0 << -1 << 100 << 100;
    QTest::newRow("MasterId -1") << files + "MasterId=-1\n" << 0 << -1 << 100 << 100;
    QTest::newRow("MasterId -2") << files + "MasterId=-2\n" << 0 << -1 << 100 << 100;
    QTest::newRow("MasterId 5") << files + "MasterId=5\n" << 0 << 5 << 100 << 100;
    QTest::newRow("MasterId abc") << files + "MasterId=abc\n" << 0 << 0 << 100 << 100;
    // Speeds are brought into the dialog's 10 .. 1000 as they are read.
    QTest::newRow("speeds zero and negative") << dials + "cursorSpeed=0\nparamSpeed=-5\n"
                                              << 0 << 0 << 10 << 10;
    QTest::newRow("speeds huge") << dials + "cursorSpeed=999999999\nparamSpeed=5000\n"
                                 << 0 << 0 << 1000 << 1000;
    QTest::newRow("speeds at the ends") << dials + "cursorSpeed=10\nparamSpeed=1000\n"
                                        << 0 << 0 << 10 << 1000;
    QTest::newRow("speeds just outside") << dials + "cursorSpeed=9\nparamSpeed=1001\n"
                                         << 0 << 0 << 10 << 1000;
    QTest::newRow("speeds abc") << dials + "cursorSpeed=abc\nparamSpeed=1.5\n"
                                << 0 << 0 << 100 << 100;
    QTest::newRow("speeds as lists") << dials + "cursorSpeed=1, 2\nparamSpeed=@Invalid()\n"
                                     << 0 << 0 << 100 << 100;
}

void TestSettingsData::hostileValues()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, readIndex);
    QFETCH(int, master);
    QFETCH(int, cursorSpeed);
    QFETCH(int, paramSpeed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.ini"));
    writeFile(path, ini);
    SettingsData data;
    data.loadSettings(path, SettingsData::AllSections);
    QCOMPARE(data.read_index, readIndex);
    QCOMPARE(int(data.master_ID), master);
    QCOMPARE(data.cursor_dial_speed, cursorSpeed);
    QCOMPARE(data.param_dial_speed, paramSpeed);
    // What is written back is what was used.
    const QString out = dir.filePath(QStringLiteral("out.ini"));
    QVERIFY(data.saveSettings(out, SettingsData::AllSections));
    QSettings saved(out, QSettings::IniFormat);
    QCOMPARE(saved.value("Dials/cursorSpeed").toString(), QString::number(cursorSpeed));
    QCOMPARE(saved.value("Dials/paramSpeed").toString(), QString::number(paramSpeed));
    QCOMPARE(saved.value("PrevFiles/StateIndex").toString(), QString::number(readIndex));
    QCOMPARE(saved.value("PrevFiles/MasterId").toString(), QString::number(master));
}

void TestSettingsData::eventSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<double>("threshold");

    const double none = events::kDefaultThresholdDb;
    // Files written before the keys existed show the events at the default sensitivity.
    QTest::newRow("old file") << QByteArray("[WindowState]\nshowMarks=true\n") << true << none;
    QTest::newRow("hidden, 20 dB")
        << QByteArray("[WindowState]\nshowEvents=false\n[Events]\nthreshold_db=20\n") << false
        << 20.0;
    QTest::newRow("fraction") << QByteArray("[Events]\nthreshold_db= 7.5 \n") << true << 7.5;
    QTest::newRow("below the least")
        << QByteArray("[Events]\nthreshold_db=-4\n") << true << events::kMinThresholdDb;
    QTest::newRow("above the most")
        << QByteArray("[Events]\nthreshold_db=1e300\n") << true << events::kMaxThresholdDb;
    QTest::newRow("not a number") << QByteArray("[Events]\nthreshold_db=nan\n") << true << none;
    QTest::newRow("infinite") << QByteArray("[Events]\nthreshold_db=inf\n") << true << none;
    QTest::newRow("words") << QByteArray("[WindowState]\nshowEvents=maybe\n[Events]\n"
                                         "threshold_db=loud\n")
                           << true << none;
}

void TestSettingsData::eventSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, shown);
    QFETCH(double, threshold);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.ini"));
    writeFile(path, ini);
    SettingsData data;
    data.loadSettings(path, SettingsData::AllSections);
    QCOMPARE(data.show_events, shown);
    QCOMPARE(data.event_threshold_db, threshold);
    // What is written back reads back the same.
    const QString out = dir.filePath(QStringLiteral("out.ini"));
    QVERIFY(data.saveSettings(out, SettingsData::AllSections));
    SettingsData again;
    again.loadSettings(out, SettingsData::AllSections);
    QCOMPARE(again.show_events, shown);
    QCOMPARE(again.event_threshold_db, threshold);
}

void TestSettingsData::garbageFilesStayInRange()
{
    // Whatever a file holds, the slot set stays within six slots and the master is a slot or
    // none; geometry is just bytes, which the window's restoreGeometry refuses when unusable.
    QTemporaryDir dir;
    QList<QByteArray> inputs {
        "[WindowState]\ngeometry=nonsense\nwindowState=@ByteArray(\\x1",
        "[PrevFiles]\nStateIndex=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\xff)\nMasterId=@Rect(1 2 3 4)\n",
        "[[[\n===\n\\\\\\\n[PrevFiles\nStateIndex=63\n",
        QByteArray(1000, '\0'),
        QByteArray(5000, '['),
    };
    QRandomGenerator random(20240607);
    for (int n = 0; n < 40; ++n) {
        QByteArray bytes
            = "[PrevFiles]\nStateIndex=" + QByteArray::number(random.bounded(-1000, 1000))
            + "\nMasterId=" + QByteArray::number(random.bounded(-300, 300)) + "\n";
        for (int i = 0; i < 300; ++i)
            bytes.append(char(random.bounded(256)));
        inputs << bytes;
    }
    int n = 0;
    for (const QByteArray &input : inputs) {
        const QString path = dir.filePath(QStringLiteral("garbage%1.ini").arg(++n));
        writeFile(path, input);
        SettingsData data;
        data.loadSettings(path, SettingsData::AllSections);
        QVERIFY2(data.read_index >= 0 && data.read_index <= 63, qPrintable(path));
        QVERIFY2(data.master_ID >= -1 && data.master_ID <= 5, qPrintable(path));
    }
    const QString nonsense = dir.filePath(QStringLiteral("nonsense.ini"));
    writeFile(nonsense, "[WindowState]\ngeometry=nonsense\n");
    SettingsData geometry;
    geometry.loadSettings(nonsense, SettingsData::sectionMask(SettingsData::GeometryBit));
    QCOMPARE(geometry.window_geometry, QByteArray("nonsense"));
}

void TestSettingsData::updateSettingsSignals_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("css");
    QTest::addColumn<int>("translation");
    QTest::addColumn<int>("geometry");
    QTest::addColumn<int>("dials");
    QTest::newRow("nothing") << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("files") << 1 << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("style sheet") << 2 << 0 << 1 << 0 << 0 << 0;
    QTest::newRow("folders apply nothing") << 4 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("language") << 8 << 0 << 0 << 1 << 0 << 0;
    QTest::newRow("geometry") << 16 << 0 << 0 << 0 << 1 << 0;
    QTest::newRow("dials") << 32 << 0 << 0 << 0 << 0 << 1;
    QTest::newRow("everything") << 63 << 1 << 1 << 1 << 1 << 1;
}

void TestSettingsData::updateSettingsSignals()
{
    QFETCH(int, mask);
    QFETCH(int, files);
    QFETCH(int, css);
    QFETCH(int, translation);
    QFETCH(int, geometry);
    QFETCH(int, dials);
    SettingsData data;
    data.read_index = 37;
    data.current_language = QStringLiteral("en_US");
    data.current_CSS_path = QStringLiteral("/no/such/style.qss");
    QSignalSpy filesSpy(&data, &SettingsData::files_to_load);
    QSignalSpy cssSpy(&data, &SettingsData::CSS_changed);
    QSignalSpy translationSpy(&data, &SettingsData::translation_changed);
    QSignalSpy geometrySpy(&data, &SettingsData::window_geometry_loaded);
    QSignalSpy dialsSpy(&data, &SettingsData::dial_settings_changed);
    data.updateSettings(mask);
    QCOMPARE(filesSpy.count(), files);
    QCOMPARE(cssSpy.count(), css);
    QCOMPARE(translationSpy.count(), translation);
    QCOMPARE(geometrySpy.count(), geometry);
    QCOMPARE(dialsSpy.count(), dials);
    if (files)
        QCOMPARE(filesSpy.at(0).at(0).toInt(), 37);
}

void TestSettingsData::updateSettingsInBitOrder()
{
    // The window depends on this order: files before the style sheet, the language after the
    // files (their names use the dictionary), geometry before the dials.
    SettingsData data;
    data.current_language = QStringLiteral("en_US");
    QStringList order;
    connect(&data, &SettingsData::files_to_load, this, [&] { order << "files"; });
    connect(&data, &SettingsData::CSS_changed, this, [&] { order << "css"; });
    connect(&data, &SettingsData::translation_changed, this, [&] { order << "translation"; });
    connect(&data, &SettingsData::window_geometry_loaded, this, [&] { order << "geometry"; });
    connect(&data, &SettingsData::dial_settings_changed, this, [&] { order << "dials"; });
    data.updateSettings(SettingsData::AllSections);
    QCOMPARE(order, (QStringList {"files", "css", "translation", "geometry", "dials"}));
}

void TestSettingsData::copyTakesOnlyMaskedSections_data()
{
    addSectionRows();
    QTest::newRow("files and language") << 9;
    QTest::newRow("everything") << 63;
}

void TestSettingsData::copyTakesOnlyMaskedSections()
{
    QFETCH(int, mask);
    SettingsData source;
    markStore(source, QStringLiteral("source"));
    source.read_index = 7;
    source.master_ID = -1;
    source.cursor_dial_speed = 440;
    SettingsData target;
    markStore(target, QStringLiteral("target"));

    target.copy(&source, mask);
    for (int section = 0; section < SettingsData::SectionCount; ++section) {
        const bool copied = sectionText(target, section) == sectionText(source, section);
        QVERIFY2(copied == checkbit(mask, section), qPrintable(QString::number(section)));
    }
}

void TestSettingsData::parseCss_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("css");
    QTest::newRow("missing file") << "missing" << QString();
    QTest::newRow("Latin-1 file") << "file" << QStringLiteral("QWidget { color: \u00e9; }");
    QTest::newRow("folder") << "folder" << QString();
    // A device would never end; it reads as no style sheet instead of hanging.
    QTest::newRow("endless device") << "/dev/zero" << QString();
    QTest::newRow("empty path") << "" << QString();
    QTest::newRow("built-in sheet") << ":/style/style_2.qss"
                                    << "built-in";
    // A file of the proc file system says it is empty, yet holds text.
    QTest::newRow("file of unknown size") << "/proc/self/mounts"
                                          << "as read";
    // Beyond the 4 MiB bound only the first 4 MiB count.
    QTest::newRow("file beyond the bound") << "huge"
                                           << "as read";
}

void TestSettingsData::parseCss()
{
    QFETCH(QString, kind);
    QFETCH(QString, css);
    QTemporaryDir dir;
    QString path = kind;
    if (kind == "missing")
        path = dir.filePath(QStringLiteral("none.qss"));
    if (kind == "folder")
        path = dir.path();
    if (kind == "file") {
        path = dir.filePath(QStringLiteral("style.qss"));
        writeFile(path, "QWidget { color: \xe9; }");
    }
    if (kind == "huge") {
        path = dir.filePath(QStringLiteral("huge.qss"));
        QByteArray text(4 * 1024 * 1024, 'a');
        text += "beyond";
        writeFile(path, text);
    }
    SettingsData data;
    data.current_CSS = QStringLiteral("old sheet");
    data.current_CSS_path = path;
    QSignalSpy spy(&data, &SettingsData::CSS_changed);
    data.parse_CSS();
    if (css == "built-in") {
        css = QString::fromLatin1(readFile(path));
        QVERIFY(css.contains("LegendButton"));
    }
    if (css == "as read") {
        css = QString::fromLatin1(readFile(path).left(4 * 1024 * 1024));
        QVERIFY(!css.isEmpty());
    }
    QCOMPARE(data.current_CSS, css);
    QCOMPARE(spy.count(), 1);
}

void TestSettingsData::chooseSettingsFolder_data()
{
    QTest::addColumn<QString>("exeKind");
    QTest::addColumn<bool>("exeChosen");
    QTest::newRow("writable executable folder") << "writable" << true;
    QTest::newRow("read-only executable folder") << "read-only" << false;
    // /proc refuses new files even to root, whom permissions do not stop.
    QTest::newRow("read-only file system") << "/proc" << false;
    QTest::newRow("missing executable folder") << "missing" << false;
}

void TestSettingsData::chooseSettingsFolder()
{
    QFETCH(QString, exeKind);
    QFETCH(bool, exeChosen);
    QTemporaryDir dir;
    QString exeDir = exeKind;
    if (exeKind == "writable" || exeKind == "read-only") {
        exeDir = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(exeDir));
    }
    if (exeKind == "read-only") {
        if (unprivileged::needed())
            VARNEL_RUN_UNPRIVILEGED();
        QVERIFY(QFile::setPermissions(exeDir, QFile::ReadOwner | QFile::ExeOwner));
    }
    if (exeKind == "missing")
        exeDir = dir.filePath(QStringLiteral("gone"));
    const QString configDir = dir.filePath(QStringLiteral("config/varnel"));

    const QString chosen = SettingsData::chooseSettingsFolder(exeDir, configDir);
    QCOMPARE(chosen, exeChosen ? exeDir : configDir);
    QCOMPARE(QFileInfo(configDir).isDir(), !exeChosen);
    if (exeKind == "writable")
        QCOMPARE(QDir(exeDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    if (exeKind == "read-only")
        QFile::setPermissions(exeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSettingsData::startingFile_data()
{
    QTest::addColumn<bool>("readOnlyExe");
    QTest::addColumn<bool>("besideProgram"); // a settings_current.ini beside the program
    QTest::addColumn<bool>("inConfig"); // a copy in the configuration folder
    QTest::addColumn<QString>("read"); // "exe", "config"
    QTest::newRow("read-only program folder, no copy yet") << true << true << false << "exe";
    QTest::newRow("read-only program folder, copy made") << true << true << true << "config";
    QTest::newRow("read-only program folder, nothing") << true << false << false << "config";
    QTest::newRow("writable program folder") << false << true << true << "exe";
}

// Settings beside a program whose folder cannot be written are read until a first save to
// the configuration folder, instead of being replaced by the defaults.
void TestSettingsData::startingFile()
{
    QFETCH(bool, readOnlyExe);
    QFETCH(bool, besideProgram);
    QFETCH(bool, inConfig);
    QFETCH(QString, read);
    if (readOnlyExe && unprivileged::needed())
        VARNEL_RUN_UNPRIVILEGED();
    QTemporaryDir dir;
    const QString exeDir = dir.filePath(QStringLiteral("bin"));
    const QString configDir = dir.filePath(QStringLiteral("config/varnel"));
    QVERIFY(QDir().mkpath(exeDir));
    QVERIFY(QDir().mkpath(configDir));
    if (besideProgram)
        writeFile(QDir(exeDir).filePath("settings_current.ini"),
            "language=ru_RU\n[Dials]\ncursorSpeed=40\n");
    if (inConfig)
        writeFile(QDir(configDir).filePath("settings_current.ini"), "language=en_US\n");
    if (readOnlyExe)
        QVERIFY(QFile::setPermissions(exeDir, QFile::ReadOwner | QFile::ExeOwner));

    const QString folder = SettingsData::chooseSettingsFolder(exeDir, configDir);
    const QString path = SettingsData::chooseStartingFile(exeDir, folder);
    if (readOnlyExe)
        QFile::setPermissions(exeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(folder, readOnlyExe ? configDir : exeDir);
    QCOMPARE(path, QDir(read == "exe" ? exeDir : configDir).filePath("settings_current.ini"));
    SettingsData data;
    data.loadSettings(path, SettingsData::AllSections);
    if (read == "exe" && besideProgram) {
        QCOMPARE(data.current_language, QStringLiteral("ru_RU"));
        QCOMPARE(data.cursor_dial_speed, 40);
    }
}

void TestSettingsData::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("failure");
    // The write starts and breaks off: what a full disk does. A file size limit stops root too.
    QTest::newRow("write cut short") << "cut short";
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("target is a folder") << "target folder";
    QTest::newRow("folder is a file") << "folder file";
}

void TestSettingsData::failedSaveKeepsOldFile()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("settings"));
    QVERIFY(QDir().mkpath(folder));
    QString path = QDir(folder).filePath(QStringLiteral("settings_current.ini"));
    const QByteArray old = fullIni;
    writeFile(path, old);
    if (failure == "target folder") {
        path = QDir(folder).filePath(QStringLiteral("taken.ini"));
        QVERIFY(QDir().mkpath(path));
    }
    if (failure == "folder file")
        path = QDir(folder).filePath(QStringLiteral("settings_current.ini/inner.ini"));
    const QStringList entriesBefore
        = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    SettingsData data;
    markStore(data, QStringLiteral("new"));
    // Large enough that the writer flushes more than the limit below lets through.
    data.window_geometry = QByteArray(64 * 1024, 'g');

    bool saved = true;
    if (failure == "cut short") {
        rlimit previous {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit limited = previous;
        limited.rlim_cur = 4096;
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        saved = data.saveSettings(path, SettingsData::AllSections);
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    } else if (failure == "read-only") {
        if (unprivileged::needed())
            VARNEL_RUN_UNPRIVILEGED();
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        saved = data.saveSettings(path, SettingsData::AllSections);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        saved = data.saveSettings(path, SettingsData::AllSections);
    }

    QVERIFY(!saved);
    QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("settings_current.ini"))), old);
    // No scratch file is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        entriesBefore);
}

void TestSettingsData::keepOldCopyFirstAndLaterCloses()
{
    QTemporaryDir dir;
    SettingsData::setSettingsFolderForTests(dir.path());
    QCOMPARE(SettingsData::settingsFolder(), dir.path());
    const QString current = dir.filePath(QStringLiteral("settings_current.ini"));
    const QString old = dir.filePath(QStringLiteral("settings_current_old.ini"));
    QCOMPARE(SettingsData::currentSettingsPath(), current);
    QCOMPARE(SettingsData::oldSettingsPath(), old);

    // First close: nothing to copy yet.
    QVERIFY(!SettingsData::keepOldCopy());
    QVERIFY(!QFileInfo::exists(old));
    writeFile(current, "[General]\nrun=1\n");
    // Second close: the copy is made.
    QVERIFY(SettingsData::keepOldCopy());
    QCOMPARE(readFile(old), QByteArray("[General]\nrun=1\n"));
    writeFile(current, "[General]\nrun=2\n");
    // Every later close leaves the old copy as the run that made it.
    QVERIFY(!SettingsData::keepOldCopy());
    QCOMPARE(readFile(old), QByteArray("[General]\nrun=1\n"));
}

void TestSettingsData::defaultFileHoldsTheTable()
{
    const QByteArray bytes = readFile(SettingsData::defaultSettingsPath());
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QVERIFY(bytes.contains("\r\n[WorkFolders]\r\n\r\n["));
    QCOMPARE(iniKeys(SettingsData::defaultSettingsPath()),
        (QStringList {"CSS", "Dials/cursorSpeed", "Dials/paramSpeed", "PrevFiles/MasterId",
            "PrevFiles/StateIndex", "WindowState/geometry", "WindowState/windowState",
            "language"}));

    SettingsData data;
    markStore(data, QStringLiteral("old"));
    QVERIFY(data.loadSettings(SettingsData::defaultSettingsPath(), SettingsData::AllSections));
    QCOMPARE(data.current_language, QStringLiteral("en_US"));
    // The built-in look, so that "Load default" with the colours restores it.
    QCOMPARE(data.current_CSS_path, QStringLiteral(":/style/style_2.qss"));
    QCOMPARE(data.read_index, 0);
    QCOMPARE(int(data.master_ID), 0);
    QCOMPARE(data.work_folders, QStringList());
    QCOMPARE(data.cursor_dial_speed, 100);
    QCOMPARE(data.param_dial_speed, 100);
}

void TestSettingsData::defaultGeometryDescribesTheWindow()
{
    SettingsData data;
    data.loadSettings(
        SettingsData::defaultSettingsPath(), SettingsData::sectionMask(SettingsData::GeometryBit));

    QDataStream in(data.window_geometry);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    QRect frame, normal, geometry;
    qint32 screen = -1, screenWidth = 0;
    quint8 maximized = 1, fullScreen = 1;
    in >> magic >> major >> minor >> frame >> normal >> screen >> maximized >> fullScreen
        >> screenWidth >> geometry;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(magic, quint32(0x1D9D0CB));
    QCOMPARE(major, quint16(3));
    QCOMPARE(frame, QRect(QPoint(552, 229), QPoint(1367, 766)));
    QCOMPARE(normal, QRect(560, 259, 800, 500));
    QCOMPARE(screen, 0);
    QCOMPARE(maximized, quint8(0));
    QCOMPARE(fullScreen, quint8(0));
    QCOMPARE(screenWidth, 1920);
    QCOMPARE(geometry, normal);

    // Qt 5.15 refuses a geometry saved on a screen much wider than the present one (the
    // offscreen screen is 800 wide), so the width is set to this screen's before restoring;
    // everything else is the default blob as it is.
    QByteArray here = data.window_geometry;
    QDataStream patch(&here, QIODevice::ReadWrite);
    patch.device()->seek(4 + 2 + 2 + 16 + 16 + 4 + 1 + 1);
    patch << qint32(QGuiApplication::primaryScreen()->geometry().width());
    QMainWindow window;
    QVERIFY(window.restoreGeometry(here));
    QCOMPARE(window.normalGeometry().size(), QSize(800, 500));
    QVERIFY(window.restoreState(data.window_state, 0));
}

QTEST_MAIN(TestSettingsData)
#include "tst_settingsdata.moc"
