// The user settings in memory, their INI files, the offered languages and the translators.
// Every operation takes a section mask, so the settings dialog can load, save, copy or apply
// any combination of sections.
#pragma once

#include "events.h"
#include "slotrules.h"
#include "velocity.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QIODevice;
class QSettings;

// One language offered in the settings dialog.
struct language
{
    int id = -1; // position in the list; -1 marks an empty entry, where readers stop
    QString CODE; // "en_US": catalogue names and the settings files
    QString label; // "English": what the language box shows
};

class SettingsData : public QObject
{
    Q_OBJECT

public:
    // Loaded-slot copy and section masks; wider than the window's 8-bit set of the same name.
    using state_index = int;

    // Bit positions of the sections in a mask; sectionMask() turns one into a mask.
    enum SectionBit {
        FilesBit = 0,
        CssBit = 1,
        FoldersBit = 2,
        LanguageBit = 3,
        GeometryBit = 4,
        DialsBit = 5,
        SectionCount
    };
    static constexpr state_index sectionMask(SectionBit bit) { return 1 << bit; }
    static constexpr state_index AllSections = (1 << SectionCount) - 1;
    static constexpr int LanguageCount = 20;
    static constexpr int SlotCount = slotrules::kSlots;

    explicit SettingsData(QObject *parent = nullptr);

    language languageList[LanguageCount];
    state_index read_index = 0;
    // Signed on every platform: -1 is "no master".
    signed char master_ID = -1;
    QStringList work_folders;
    QString last_folder;
    // Where the last export went; empty (files written before exports existed) means the
    // folder of the reflectograms.
    QString export_folder;
    // The archive database the History window reads: a SQLite file or a PostgreSQL address
    // (never with a password); empty (files written before the archive existed) means the
    // default file, archive.sqlite in the user's data folder. Part of the folders section.
    QString archive_database;
    QString current_files[SlotCount];
    // The sets of files loaded lately, newest first (part of the files section).
    QList<QStringList> recent_sessions;
    QString current_language;
    QString current_CSS_path;
    QString current_CSS;
    QByteArray window_state;
    QByteArray window_geometry;
    // Cable marks drawn on the chart; kept with the window's look. A file without the key
    // means shown.
    bool show_marks = true;
    // The chart's event markers and the detection's sensitivity (dB above the noise), kept
    // with the window's look. A file without the keys means shown, at the default threshold.
    bool show_events = true;
    double event_threshold_db = events::kDefaultThresholdDb;
    // A threshold as a file holds it: a number within the detector's limits, else the default.
    static double eventThresholdFrom(const QString &text);
    // Steps per dial turn, kept as read from the file; the window clamps them where it gives
    // them to a dial. 100 until a file says otherwise, so nothing ever reads an unset value.
    int param_dial_speed = 100;
    int cursor_dial_speed = 100;
    // Travels with the language section: how the interface speaks includes the unit it
    // measures in. Files without the keys mean metres and no preset chosen.
    velocity::DistanceUnit distance_unit = velocity::DistanceUnit::Metres;
    QString velocity_preset; // key of the cable type last applied in the velocity dialog
    QTranslator m_translator;
    QTranslator qt_translator;

    // Reads the style file named by current_CSS_path into current_CSS (empty when it cannot
    // be read) and emits CSS_changed().
    void parse_CSS();
    // Fills languageList from the built-in ":/l10n/translation.ini".
    void parse_translations();
    // The same from another list file; false (and the list untouched) when it cannot be opened.
    bool parse_translations(const QString &path);
    void parse_translations(QIODevice &device);
    // Loads and installs both translators for current_language, then emits
    // translation_changed().
    void setTranslation();

    // Where settings_current.ini lives: the executable's folder when a file can be created
    // there, otherwise the user's configuration folder for the application.
    static QString settingsFolder();
    static QString chooseSettingsFolder(const QString &exeDir, const QString &configDir);
    // Makes settingsFolder() return dir; an empty dir ends the override.
    static void setSettingsFolderForTests(const QString &dir);
    static QString currentSettingsPath();
    // The file read at start and by "reload": currentSettingsPath(), or while the chosen
    // folder has no copy yet, the settings_current.ini beside the program.
    static QString startingSettingsPath();
    static QString chooseStartingFile(const QString &exeDir, const QString &folder);
    static QString oldSettingsPath();
    // Copies settings_current.ini to settings_current_old.ini unless the old copy exists
    // already or there is nothing to copy; true when a copy was made.
    static bool keepOldCopy();
    // The built-in defaults, ":/ini/settings_default.ini".
    static QString defaultSettingsPath();

public slots:
    // Reads the sections of code from the INI file path; a missing file gives the defaults.
    // True when the file was there and read without error.
    bool loadSettings(const QString &path, state_index code);
    // Replaces the file path by one holding only the sections of code. False when it could
    // not be written, with the reason in `error`; the previous file is then left as it was.
    bool saveSettings(const QString &path, state_index code, QString *error = nullptr);
    // "The settings could not be saved to PATH: REASON." in the language in force.
    static QString notSavedText(const QString &path, const QString &reason);
    // Applies the sections of code through the signals, in bit order.
    void updateSettings(state_index code);
    // Takes the sections of code from source; the translators are never copied.
    void copy(SettingsData *source, state_index code);

signals:
    void CSS_changed();
    void translation_changed();
    void files_to_load(int index);
    void window_geometry_loaded();
    void dial_settings_changed();

private:
    void writeSections(QSettings &settings, state_index code) const;
};
