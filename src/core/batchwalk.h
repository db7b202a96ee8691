// The records of an archive, one at a time: files named on the command line as they are,
// folders walked depth first in name order for `*.tdr` (any case). Only one folder's listing
// is held at a time, so a tree of any size is walked in bounded memory; folders reached twice
// (a symbolic link back up the tree) are entered once.
#pragma once

#include "batchselect.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace batchwalk {

struct Entry
{
    QString path; // as found: the root as given, or a folder root joined with the names below
    QString relative; // the path below its root folder ("site/2021/a.tdr"); the file name for a
                      // file root
    bool inFolder = false; // found by walking a folder root, not named as a root itself
};

// The key a record is sharded by: `relative` for a record found in a folder, the path as given
// for a file root; the system's bytes.
QByteArray shardKey(const Entry &entry);

// True for names ending in ".tdr" in any case.
bool isRecordName(const QString &name);

// "site/a.TDR" -> "site/a.png": the suffix after the last dot of the file name replaced.
QString withSuffix(const QString &relative, const QString &suffix);

class TreeWalk
{
public:
    // Only the records of `shard` are handed on.
    explicit TreeWalk(const QStringList &roots, const batchselect::Shard &shard = {});
    // The next record path; false when the walk is over.
    bool next(Entry &entry);

private:
    struct Folder
    {
        QString path;
        QString relative;
    };
    void listFolder(const Folder &folder);
    bool taken(const Entry &entry) const; // in the shard
    bool enter(const QString &path); // false when the folder was entered before

    QStringList m_roots;
    batchselect::Shard m_shard;
    int m_nextRoot = 0;
    std::vector<Folder> m_folders; // still to list, the next on top
    std::deque<Entry> m_pending; // records of the folder listed last
    QSet<QString> m_entered; // canonical paths
};

} // namespace batchwalk
