// Any text as a settings file: every section loads alone without touching the others, and
// what was loaded is saved and read back unchanged, byte for byte on a second save.
#include "settingsdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#define FUZZ_TARGET "fuzz_settings"
#include "fuzzcheck.h"

namespace {

// Bits of a section mask: files, style sheet, folders, language, geometry, dials.
enum Section { Files, Css, Folders, Language, Geometry, Dials, SectionCount };
constexpr int kAll = 63;

std::unique_ptr<QTemporaryDir> folder;
unsigned counter = 0;

// What one section holds, compared as a whole. The folder list is left out: every save
// rebuilds it from three fixed places.
struct Snapshot
{
    QString language, css, lastFolder;
    int readIndex = 0, master = 0;
    QString files[SettingsData::SlotCount];
    QByteArray geometry, state;
    int cursorSpeed = 0, paramSpeed = 0;

    explicit Snapshot(const SettingsData &s)
        : language(s.current_language)
        , css(s.current_CSS_path)
        , lastFolder(s.last_folder)
        , readIndex(s.read_index)
        , master(s.master_ID)
        , geometry(s.window_geometry)
        , state(s.window_state)
        , cursorSpeed(s.cursor_dial_speed)
        , paramSpeed(s.param_dial_speed)
    {
        for (int i = 0; i < SettingsData::SlotCount; ++i)
            files[i] = s.current_files[i];
    }

    // Only the files of loaded slots are saved, so only they must come back.
    bool sameFiles(const Snapshot &o) const
    {
        if (readIndex != o.readIndex || master != o.master)
            return false;
        for (int i = 0; i < SettingsData::SlotCount; ++i)
            if ((readIndex >> i & 1) && files[i] != o.files[i])
                return false;
        return true;
    }
    bool sameSection(const Snapshot &o, int section) const
    {
        switch (section) {
        case Files:
            return sameFiles(o);
        case Css:
            return css == o.css;
        case Folders:
            return lastFolder == o.lastFolder;
        case Language:
            return language == o.language;
        case Geometry:
            return geometry == o.geometry && state == o.state;
        case Dials:
            return cursorSpeed == o.cursorSpeed && paramSpeed == o.paramSpeed;
        }
        return false;
    }
};

QString nextPath(const char *what)
{
    return folder->filePath(QStringLiteral("%1-%2.ini").arg(QLatin1String(what)).arg(++counter));
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fuzzBroken(FUZZ_TARGET, "a saved file cannot be read");
    return f.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    folder = std::make_unique<QTemporaryDir>(QDir("/dev/shm").exists()
            ? QStringLiteral("/dev/shm/varnel-fuzz-XXXXXX")
            : QDir::temp().filePath("varnel-fuzz-XXXXXX"));
    if (!folder->isValid())
        fuzzBroken(FUZZ_TARGET, "no scratch folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString in = nextPath("in");
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly)
            || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            fuzzBroken(FUZZ_TARGET, "cannot write the input");
    }

    // Each section alone: it may change only itself.
    SettingsData whole;
    whole.loadSettings(in, kAll);
    SettingsData parts;
    parts.loadSettings(in, 0);
    for (int section = 0; section < SectionCount; ++section) {
        const Snapshot before(parts);
        parts.loadSettings(in, 1 << section);
        const Snapshot after(parts);
        for (int other = 0; other < SectionCount; ++other)
            if (other != section)
                EXPECT(before.sameSection(after, other));
    }
    // Section by section gives what all at once gives.
    const Snapshot loaded(whole);
    for (int section = 0; section < SectionCount; ++section)
        EXPECT(Snapshot(parts).sameSection(loaded, section));

    // What was loaded survives a save and a load.
    const QString out = nextPath("out");
    EXPECT(whole.saveSettings(out, kAll));
    SettingsData again;
    EXPECT(again.loadSettings(out, kAll));
    for (int section = 0; section < SectionCount; ++section)
        EXPECT(Snapshot(again).sameSection(loaded, section));
    const QString out2 = nextPath("out");
    EXPECT(again.saveSettings(out2, kAll));
    EXPECT(contents(out) == contents(out2));

    QFile::remove(in);
    QFile::remove(out);
    QFile::remove(out2);
    return 0;
}
