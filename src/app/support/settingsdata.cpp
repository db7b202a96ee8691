#include "settingsdata.h"

#include "archiveaddress.h"

#include "events.h"
#include "installation.h"
#include "miscfunc.h"
#include "recentsessions.h"
#include "resources_init.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Every group and key of the settings files, each written once.
namespace Key {
constexpr char language[] = "language";
constexpr char css[] = "CSS";
constexpr char distanceUnit[] = "distanceUnit";
constexpr char velocityPreset[] = "velocityPreset";
constexpr char lastFolder[] = "WorkFolders/lastFolder";
constexpr char folderN[] = "WorkFolders/folder%1";
constexpr char exportFolder[] = "WorkFolders/exportFolder";
constexpr char stateIndex[] = "PrevFiles/StateIndex";
constexpr char masterId[] = "PrevFiles/MasterId";
constexpr char fileN[] = "PrevFiles/file%1";
// Newer than the other keys: a file without them has no recent sessions.
constexpr char recentN[] = "RecentSessions/session%1";
constexpr char geometry[] = "WindowState/geometry";
constexpr char windowState[] = "WindowState/windowState";
constexpr char showMarks[] = "WindowState/showMarks";
// Newer still: a file without them shows the events at the default sensitivity.
constexpr char showEvents[] = "WindowState/showEvents";
constexpr char eventThreshold[] = "Events/threshold_db";
// Newer again: a file without it reads the default archive file.
constexpr char archiveDatabase[] = "Archive/database";
constexpr char cursorSpeed[] = "Dials/cursorSpeed";
constexpr char paramSpeed[] = "Dials/paramSpeed";
} // namespace Key

constexpr char defaultLanguage[] = "en_US";
constexpr char builtInStyleSheet[] = ":/style/style_2.qss";
constexpr char defaultSettingsResource[] = ":/ini/settings_default.ini";
constexpr char languageListResource[] = ":/l10n/translation.ini";
constexpr char catalogueFolder[] = ":/l10n";
constexpr char currentFileName[] = "settings_current.ini";
constexpr char oldFileName[] = "settings_current_old.ini";
constexpr int defaultDialSpeed = 100;
// What the settings dialog offers; a speed outside it is brought inside as it is read, so that
// what is written back is valid too.
constexpr int minDialSpeed = 10;
constexpr int maxDialSpeed = 1000;
// The folder list is only ever written with three entries; the bound keeps a hostile file
// from making the loop long.
constexpr int maxFolders = 1000;
// A style sheet is a few kilobytes; a path naming something huge must not eat the memory.
constexpr qint64 maxStyleSheetBytes = 4 * 1024 * 1024;

// What `file` holds, up to `limit` bytes, read in steps: a short file costs what it holds,
// not the bound, and a file that does not know its size (one of /proc, say) is read as well.
QByteArray readAtMost(QFile &file, qint64 limit)
{
    QByteArray data;
    const qint64 size = file.size();
    if (size > 0)
        data.reserve(int(std::min(size, limit)));
    char chunk[16384];
    while (data.size() < limit) {
        const qint64 n
            = file.read(chunk, std::min<qint64>(qint64(sizeof chunk), limit - data.size()));
        if (n <= 0)
            break;
        data.append(chunk, int(n));
    }
    return data;
}

QString &folderOverride()
{
    static QString dir;
    return dir;
}

// Something a settings file can name but must not be read: a device would never end and a
// pipe would block the program. Missing paths are fine, they read as empty.
bool isReadableSettingsPath(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.isFile();
}

int readInt(const QSettings *settings, const QString &key, int fallback)
{
    if (!settings)
        return fallback;
    // Through the text, so that a number beyond int fails instead of being cut to 32 bits.
    bool ok = false;
    const int value = settings->value(key).toString().toInt(&ok);
    return ok ? value : fallback;
}

QString readString(const QSettings *settings, const QString &key, const QString &fallback)
{
    if (!settings || !settings->contains(key))
        return fallback;
    return settings->value(key).toString();
}

QByteArray readBytes(const QSettings *settings, const QString &key)
{
    return settings ? settings->value(key).toByteArray() : QByteArray();
}

// INI files keep numbers as text, so the written and the read-back value agree as text;
// byte arrays must agree byte for byte.
bool sameValue(const QVariant &meant, const QVariant &read)
{
    if (meant.userType() == QMetaType::QByteArray || read.userType() == QMetaType::QByteArray)
        return meant.toByteArray() == read.toByteArray();
    // A list of one reads back as a plain string.
    if (meant.userType() == QMetaType::QStringList || read.userType() == QMetaType::QStringList)
        return meant.toStringList() == read.toStringList();
    return meant.toString() == read.toString();
}

bool canCreateFileIn(const QString &dir)
{
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("varnel-write-probe-XXXXXX")));
    return probe.open();
}

} // namespace

SettingsData::SettingsData(QObject *parent)
    : QObject(parent)
{
    initVarnelResources();
}

double SettingsData::eventThresholdFrom(const QString &text)
{
    bool ok = false;
    const double db = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(db))
        return events::kDefaultThresholdDb;
    return std::clamp(db, events::kMinThresholdDb, events::kMaxThresholdDb);
}

bool SettingsData::loadSettings(const QString &path, state_index code)
{
    std::unique_ptr<QSettings> file;
    if (isReadableSettingsPath(path))
        file = std::make_unique<QSettings>(path, QSettings::IniFormat);
    const QSettings *ini = file.get();

    if (checkbit(code, LanguageBit)) {
        current_language = readString(ini, Key::language, defaultLanguage);
        distance_unit = velocity::unitFromKey(readString(ini, Key::distanceUnit, QString()));
        velocity_preset = readString(ini, Key::velocityPreset, QString());
    }
    if (checkbit(code, CssBit))
        current_CSS_path = readString(ini, Key::css, builtInStyleSheet);
    if (checkbit(code, FoldersBit)) {
        last_folder = readString(ini, Key::lastFolder, QDir::currentPath());
        export_folder = readString(ini, Key::exportFolder, QString());
        archive_database = readString(ini, Key::archiveDatabase, QString());
        work_folders.clear();
        for (int i = 1; i <= maxFolders; ++i) {
            const QString folder = readString(ini, QString(Key::folderN).arg(i), QString());
            if (folder.isEmpty())
                break;
            work_folders.append(folder);
        }
    }
    if (checkbit(code, FilesBit)) {
        // Only slots 0 .. 5 exist; other bits of a hand-edited file would name none.
        read_index = readInt(ini, Key::stateIndex, 0) & AllSections;
        const int master = readInt(ini, Key::masterId, 0);
        master_ID = static_cast<signed char>(master >= 0 && master < SlotCount ? master : -1);
        for (int i = 0; i < SlotCount; ++i) {
            if (checkbit(read_index, i))
                current_files[i] = readString(ini, QString(Key::fileN).arg(i + 1), QString());
        }
        recent::Sessions sessions;
        for (int i = 1; ini && i <= recent::kMaxSessions; ++i)
            sessions << ini->value(QString(Key::recentN).arg(i)).toStringList();
        recent_sessions = recent::cleaned(sessions);
    }
    if (checkbit(code, GeometryBit)) {
        window_geometry = readBytes(ini, Key::geometry);
        window_state = readBytes(ini, Key::windowState);
        // Only an explicit "false" hides them: anything else a hand-edited file holds is the
        // default.
        show_marks = readString(ini, Key::showMarks, QString()).trimmed().toLower() != "false";
        show_events = readString(ini, Key::showEvents, QString()).trimmed().toLower() != "false";
        event_threshold_db = eventThresholdFrom(readString(ini, Key::eventThreshold, QString()));
    }
    if (checkbit(code, DialsBit)) {
        cursor_dial_speed
            = qBound(minDialSpeed, readInt(ini, Key::cursorSpeed, defaultDialSpeed), maxDialSpeed);
        param_dial_speed
            = qBound(minDialSpeed, readInt(ini, Key::paramSpeed, defaultDialSpeed), maxDialSpeed);
    }
    return file && QFileInfo::exists(path) && file->status() == QSettings::NoError;
}

void SettingsData::writeSections(QSettings &settings, state_index code) const
{
    if (checkbit(code, LanguageBit)) {
        settings.setValue(Key::language, current_language);
        settings.setValue(Key::distanceUnit, velocity::unitKey(distance_unit));
        if (!velocity_preset.isEmpty())
            settings.setValue(Key::velocityPreset, velocity_preset);
    }
    if (checkbit(code, CssBit))
        settings.setValue(Key::css, current_CSS_path);
    if (checkbit(code, FoldersBit)) {
        settings.setValue(Key::lastFolder, last_folder);
        // Written only once there is one, so a file saved before any export reads as before.
        if (!export_folder.isEmpty())
            settings.setValue(Key::exportFolder, export_folder);
        // A password a hand-edited file held is not written back.
        if (!archive_database.isEmpty())
            settings.setValue(Key::archiveDatabase, archive::withoutPassword(archive_database));
        // The list is rebuilt from these three places on every save, whatever was read.
        const QString fixedFolders[] = {
            QStandardPaths::displayName(QStandardPaths::DocumentsLocation),
            QCoreApplication::applicationDirPath(),
            QDir::currentPath(),
        };
        int n = 0;
        for (const QString &folder : fixedFolders)
            settings.setValue(QString(Key::folderN).arg(++n), folder);
    }
    if (checkbit(code, FilesBit)) {
        settings.setValue(Key::stateIndex, read_index);
        settings.setValue(Key::masterId, int(master_ID));
        for (int i = 0; i < SlotCount; ++i) {
            if (checkbit(read_index, i))
                settings.setValue(QString(Key::fileN).arg(i + 1), current_files[i]);
        }
        const recent::Sessions sessions = recent::cleaned(recent_sessions);
        for (int i = 0; i < sessions.size(); ++i)
            settings.setValue(QString(Key::recentN).arg(i + 1), sessions[i]);
    }
    if (checkbit(code, GeometryBit)) {
        settings.setValue(Key::geometry, window_geometry);
        settings.setValue(Key::windowState, window_state);
        settings.setValue(Key::showMarks, show_marks ? "true" : "false");
        settings.setValue(Key::showEvents, show_events ? "true" : "false");
        settings.setValue(Key::eventThreshold, QString::number(event_threshold_db, 'g', 6));
    }
    if (checkbit(code, DialsBit)) {
        settings.setValue(Key::cursorSpeed, cursor_dial_speed);
        settings.setValue(Key::paramSpeed, param_dial_speed);
    }
}

bool SettingsData::saveSettings(const QString &path, state_index code, QString *error)
{
    // Every way out names why, in the system's words where it gave some.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const auto lowerFirst = [](QString text) {
        if (!text.isEmpty())
            text[0] = text[0].toLower();
        return text;
    };
    const QString unreadable = tr("what was written does not read back; the disk may be full");
    // QSettings writes through a QSaveFile, but in Qt 5.15 a write that fails while its buffer
    // is flushed (a full disk, a file size limit) goes unnoticed: the cut-off file replaces the
    // old one and status() stays NoError. So QSettings writes a scratch file beside the
    // target, the scratch is read back under another name (QSettings caches parsed files by
    // path) and compared with what was meant, and only then do its bytes replace the old file,
    // through an unbuffered QSaveFile whose short writes we can see.
    const QFileInfo target(path);
    if (target.isDir())
        return fail(tr("a folder of that name is in the way"));
    const QDir folder = target.absoluteDir();

    QTemporaryFile scratch(folder.filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!scratch.open())
        return fail(lowerFirst(scratch.errorString()));
    const QString written = scratch.fileName();
    scratch.close();

    QHash<QString, QVariant> meant;
    {
        QSettings settings(written, QSettings::IniFormat);
        settings.setAtomicSyncRequired(true);
        writeSections(settings, code);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return fail(unreadable);
        for (const QString &key : settings.allKeys())
            meant.insert(key, settings.value(key));
    }

    const QString checked = written + QStringLiteral("r");
    if (!QFile::rename(written, checked))
        return fail(tr("the file written could not be renamed to %1").arg(checked));
    struct RemoveOnExit
    {
        QString path;
        ~RemoveOnExit() { QFile::remove(path); }
    } removeChecked {checked};

    {
        const QSettings readBack(checked, QSettings::IniFormat);
        if (readBack.status() != QSettings::NoError)
            return fail(unreadable);
        const QStringList keys = readBack.allKeys();
        if (keys.size() != meant.size())
            return fail(unreadable);
        for (const QString &key : keys) {
            if (!meant.contains(key) || !sameValue(meant.value(key), readBack.value(key)))
                return fail(unreadable);
        }
    }

    QFile source(checked);
    if (!source.open(QIODevice::ReadOnly))
        return fail(lowerFirst(source.errorString()));
    const QByteArray bytes = source.readAll();
    source.close();

    QSaveFile out(path);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(lowerFirst(out.errorString()));
    const qint64 wrote = out.write(bytes);
    if (wrote != bytes.size()) {
        const QString reason = wrote < 0 || out.error() != QFileDevice::NoError
            ? lowerFirst(out.errorString())
            : tr("only %1 of %2 bytes could be written; the disk may be full")
                  .arg(qMax<qint64>(wrote, 0))
                  .arg(bytes.size());
        out.cancelWriting();
        out.commit();
        return fail(reason);
    }
    if (!out.commit())
        return fail(lowerFirst(out.errorString()));
    return true;
}

QString SettingsData::notSavedText(const QString &path, const QString &reason)
{
    if (reason.isEmpty())
        return QCoreApplication::translate("MainWindow", "The settings could not be saved to %1.")
            .arg(QDir::toNativeSeparators(path));
    return tr("The settings could not be saved to %1: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

void SettingsData::updateSettings(state_index code)
{
    if (checkbit(code, FilesBit))
        emit files_to_load(read_index);
    if (checkbit(code, CssBit))
        parse_CSS();
    // The folders take effect when the next file dialog opens.
    if (checkbit(code, LanguageBit))
        setTranslation();
    if (checkbit(code, GeometryBit))
        emit window_geometry_loaded();
    if (checkbit(code, DialsBit))
        emit dial_settings_changed();
}

void SettingsData::copy(SettingsData *source, state_index code)
{
    if (!source || source == this)
        return;
    if (checkbit(code, FilesBit)) {
        read_index = source->read_index;
        master_ID = source->master_ID;
        for (int i = 0; i < SlotCount; ++i)
            current_files[i] = source->current_files[i];
        recent_sessions = source->recent_sessions;
    }
    if (checkbit(code, CssBit)) {
        current_CSS_path = source->current_CSS_path;
        current_CSS = source->current_CSS;
    }
    if (checkbit(code, FoldersBit)) {
        work_folders = source->work_folders;
        last_folder = source->last_folder;
        export_folder = source->export_folder;
        archive_database = source->archive_database;
    }
    if (checkbit(code, LanguageBit)) {
        for (int i = 0; i < LanguageCount; ++i)
            languageList[i] = source->languageList[i];
        current_language = source->current_language;
        distance_unit = source->distance_unit;
        velocity_preset = source->velocity_preset;
    }
    if (checkbit(code, GeometryBit)) {
        window_state = source->window_state;
        window_geometry = source->window_geometry;
        show_marks = source->show_marks;
        show_events = source->show_events;
        event_threshold_db = source->event_threshold_db;
    }
    if (checkbit(code, DialsBit)) {
        param_dial_speed = source->param_dial_speed;
        cursor_dial_speed = source->cursor_dial_speed;
    }
}

void SettingsData::parse_CSS()
{
    current_CSS.clear();
    QFile file(current_CSS_path);
    if (!current_CSS_path.isEmpty() && QFileInfo(current_CSS_path).isFile()
        && file.open(QIODevice::ReadOnly))
        current_CSS = QString::fromLatin1(readAtMost(file, maxStyleSheetBytes));
    emit CSS_changed();
}

void SettingsData::parse_translations()
{
    parse_translations(QString::fromLatin1(languageListResource));
}

bool SettingsData::parse_translations(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    parse_translations(file);
    return true;
}

void SettingsData::parse_translations(QIODevice &device)
{
    for (language &entry : languageList)
        entry = language();

    QTextStream in(&device);
    in.setAutoDetectUnicode(true);
    int n = 0;
    while (n < LanguageCount) {
        const QString line = in.readLine();
        if (line.isEmpty())
            break;
        // A line without a space names no language a user could pick (the language box
        // would offer an empty item), so it is skipped and takes no place in the list.
        if (!line.contains(QLatin1Char(' ')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        languageList[n].id = n;
        languageList[n].CODE = parts.at(0);
        languageList[n].label = parts.at(1);
        ++n;
    }
}

void SettingsData::setTranslation()
{
    // Installing an installed translator puts it in front again, so the language switched to
    // last is asked first; load() drops what a translator held, so an unknown code leaves
    // both empty and the English source texts show.
    const QString code = current_language;
    (void)m_translator.load(QStringLiteral("Varnel_%1").arg(code), catalogueFolder);
    QCoreApplication::installTranslator(&m_translator);
    (void)qt_translator.load(QStringLiteral("qt_%1").arg(code.left(2)), catalogueFolder);
    QCoreApplication::installTranslator(&qt_translator);
    emit translation_changed();
}

QString SettingsData::settingsFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (installation::runsInstalled() && !config.isEmpty()) {
        QDir().mkpath(config);
        return config;
    }
    return chooseSettingsFolder(QCoreApplication::applicationDirPath(), config);
}

QString SettingsData::chooseSettingsFolder(const QString &exeDir, const QString &configDir)
{
    // An installed program cannot write beside itself; its settings then go to the user's
    // configuration folder instead of being lost at every exit.
    if (canCreateFileIn(exeDir) || configDir.isEmpty())
        return exeDir;
    QDir().mkpath(configDir);
    return configDir;
}

QString SettingsData::startingSettingsPath()
{
    if (!folderOverride().isEmpty())
        return currentSettingsPath();
    return chooseStartingFile(QCoreApplication::applicationDirPath(), settingsFolder());
}

QString SettingsData::chooseStartingFile(const QString &exeDir, const QString &folder)
{
    // When the program's folder cannot be written, the settings move to the configuration
    // folder; until a first save there, the ones beside the program are still the user's.
    const QString chosen = QDir(folder).filePath(QString::fromLatin1(currentFileName));
    if (QFileInfo::exists(chosen))
        return chosen;
    const QString beside = QDir(exeDir).filePath(QString::fromLatin1(currentFileName));
    if (QDir(exeDir) != QDir(folder) && QFileInfo(beside).isFile())
        return beside;
    return chosen;
}

void SettingsData::setSettingsFolderForTests(const QString &dir)
{
    folderOverride() = dir;
}

QString SettingsData::currentSettingsPath()
{
    return QDir(settingsFolder()).filePath(QString::fromLatin1(currentFileName));
}

QString SettingsData::oldSettingsPath()
{
    return QDir(settingsFolder()).filePath(QString::fromLatin1(oldFileName));
}

bool SettingsData::keepOldCopy()
{
    // The old copy keeps the settings of the run that first made it, so it is never
    // overwritten.
    const QString current = currentSettingsPath();
    const QString old = oldSettingsPath();
    if (QFileInfo::exists(old) || !QFileInfo::exists(current))
        return false;
    // Only a plain file is copied: opening a pipe put in its place would wait for a writer and
    // the window would never close.
    if (!QFileInfo(current).isFile())
        return false;
    return QFile::copy(current, old);
}

QString SettingsData::defaultSettingsPath()
{
    return QString::fromLatin1(defaultSettingsResource);
}
