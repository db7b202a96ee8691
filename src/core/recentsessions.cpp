#include "recentsessions.h"

namespace recent {

namespace {

QStringList usable(const QStringList &set)
{
    QStringList out;
    for (const QString &path : set) {
        if (out.size() == kMaxFilesPerSession)
            break;
        if (!path.isEmpty())
            out << path;
    }
    return out;
}

} // namespace

Sessions remember(const Sessions &list, const QStringList &set)
{
    const QStringList entry = usable(set);
    if (entry.isEmpty())
        return cleaned(list);
    Sessions out {entry};
    for (const QStringList &old : cleaned(list)) {
        if (out.size() == kMaxSessions)
            break;
        if (old != entry)
            out << old;
    }
    return out;
}

Sessions cleaned(const Sessions &list)
{
    Sessions out;
    for (const QStringList &set : list) {
        if (out.size() == kMaxSessions)
            break;
        const QStringList entry = usable(set);
        if (!entry.isEmpty() && !out.contains(entry))
            out << entry;
    }
    return out;
}

} // namespace recent
