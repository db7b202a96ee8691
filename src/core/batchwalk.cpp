#include "batchwalk.h"

#include "filenames.h"

#include <QDir>
#include <QFileInfo>

namespace batchwalk {

bool isRecordName(const QString &name)
{
    return name.endsWith(QLatin1String(".tdr"), Qt::CaseInsensitive);
}

QString withSuffix(const QString &relative, const QString &suffix)
{
    const int slash = relative.lastIndexOf('/');
    const int dot = relative.lastIndexOf('.');
    const QString stem = dot > slash ? relative.left(dot) : relative;
    return stem + '.' + suffix;
}

QByteArray shardKey(const Entry &entry)
{
    return filenames::encode(entry.inFolder ? entry.relative : entry.path);
}

TreeWalk::TreeWalk(const QStringList &roots, const batchselect::Shard &shard)
    : m_roots(roots)
    , m_shard(shard)
{ }

bool TreeWalk::taken(const Entry &entry) const
{
    return m_shard.count <= 1 || batchselect::selected(shardKey(entry), m_shard);
}

bool TreeWalk::enter(const QString &path)
{
    const QString canonical = filenames::canonical(path);
    // A folder whose real path cannot be had is listed under its own name (and only once).
    const QString key = canonical.isEmpty() ? filenames::absolute(path) : canonical;
    if (m_entered.contains(key))
        return false;
    m_entered.insert(key);
    return true;
}

void TreeWalk::listFolder(const Folder &folder)
{
    // Every entry, pipes, sockets, devices and dangling links too: a record name on any of
    // them is handed on, and the reader names why it is no record without opening it. Names
    // are the system's bytes, so that one that is not UTF-8 is still read.
    QStringList names;
    filenames::list(folder.path, &names);
    std::vector<Folder> below;
    for (const QString &name : qAsConst(names)) {
        const QString relative = folder.relative.isEmpty() ? name : folder.relative + '/' + name;
        const QString path = folder.path + '/' + name;
        const Entry record {path, relative, true};
        if (isRecordName(name) && taken(record))
            m_pending.push_back(record);
        if (filenames::isFolder(path) && enter(path))
            below.push_back({path, relative});
    }
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        m_folders.push_back(*it);
}

bool TreeWalk::next(Entry &entry)
{
    while (m_pending.empty()) {
        if (!m_folders.empty()) {
            const Folder folder = m_folders.back();
            m_folders.pop_back();
            listFolder(folder);
            continue;
        }
        if (m_nextRoot >= m_roots.size())
            return false;
        QString root = m_roots[m_nextRoot++];
        while (root.size() > 1 && root.endsWith('/'))
            root.chop(1);
        if (filenames::isFolder(root)) {
            if (enter(root))
                m_folders.push_back({root, QString()});
        } else {
            const Entry record {root, root.mid(root.lastIndexOf('/') + 1), false};
            if (taken(record))
                m_pending.push_back(record);
        }
    }
    entry = m_pending.front();
    m_pending.pop_front();
    return true;
}

} // namespace batchwalk
