// The six reflectograms the benchmarks load, and the settings file that names them.
#include "benchdata.h"

#include "slotrules.h"
#include "tdrwriter.h"

#include <QDir>

namespace bench {

QStringList writeFiles(const QString &folder, int variant)
{
    using tdrgen::Kind;
    struct File
    {
        const char *name;
        Kind kind;
        float minstep;
        int fault;
        std::uint32_t delay;
    };
    const File files[] = {
        {"open_end.tdr", Kind::OpenEnd, 2.5f, 180, 0},
        {"short.tdr", Kind::Short, 2.5f, 120, 0},
        {"splice.tdr", Kind::Splice, 5.0f, 90, 0},
        {"wet_section.tdr", Kind::WetSection, 5.0f, 60, 0},
        {"open_end_delayed.tdr", Kind::OpenEnd, 2.5f, 150, 20},
        {"short_fine.tdr", Kind::Short, 1.25f, 200, 0},
    };
    QStringList paths;
    for (const File &f : files) {
        tdrgen::Params p;
        p.kind = f.kind;
        p.sample_minstep = f.minstep;
        p.faultSample = f.fault + (variant ? 10 : 0);
        p.delay = f.delay;
        const QString name = QString::fromLatin1(f.name);
        const QString path = QDir(folder).filePath(variant ? "b_" + name : name);
        if (!tdrgen::writeRecord(path, tdrgen::makeRecord(p)))
            return {};
        paths << path;
    }
    return paths;
}

QByteArray settingsFor(const QStringList &paths, const QByteArray &language)
{
    QByteArray ini
        = "[General]\r\nlanguage=" + language + "\r\nCSS=:/style/style_2.qss\r\n[PrevFiles]\r\n";
    int index = 0;
    for (int i = 0; i < paths.size() && i < slotrules::kSlots; ++i) {
        index |= 1 << i;
        ini += "file" + QByteArray::number(i + 1) + "=" + paths[i].toUtf8() + "\r\n";
    }
    ini += "StateIndex=" + QByteArray::number(index) + "\r\nMasterId=0\r\n";
    ini += "[Dials]\r\ncursorSpeed=100\r\nparamSpeed=100\r\n";
    return ini;
}

} // namespace bench
