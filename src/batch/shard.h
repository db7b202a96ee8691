// Spreading one archive over many runs: the jobs a process may use, the records named in a
// list, and the merge of the tables that the shards of a run wrote.
#pragma once

#include <QString>
#include <QStringList>

namespace shard {

// The CPUs this process may run on (its affinity, as a scheduler or `taskset` set it), at
// least 1.
int defaultJobs();

// The names of a NUL-separated list (`find -print0`) in `from`, or on stdin for "-", as PATHs.
bool readFileList(const QString &from, QStringList *paths, QString *reason);

// True when `path` is a regular file (or a link to one): an output written whole, since every
// output is written under a temporary name and renamed.
bool outputExists(const QString &path);

// varnel-batch merge OUT.csv: the parts OUT.csv.part-K-of-N, all N of them, into OUT.csv with
// the header once. Exit status: 0 written, 1 a part missing, unreadable or of another table,
// or the table not written, 2 usage error.
int runMerge(const QStringList &arguments);

} // namespace shard
