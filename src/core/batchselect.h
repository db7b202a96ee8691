// Which records of an archive one run of many takes, and the names of what it leaves for the
// others: a run split with `--shard K/N` over machines or jobs takes the records whose key
// hashes to K, so N runs over the same inputs take every record exactly once, whatever
// machine, order or number of jobs each one has.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace batchselect {

// Shard `index` of `count`, counted from 1: 1/1 is the whole archive.
struct Shard
{
    int index = 1;
    int count = 1;
};

constexpr int kMaxShards = 1000000;

// "K/N" with 1 <= K <= N <= kMaxShards, decimal digits only; false with the reason.
bool parseShard(const QString &text, Shard *shard, QString *reason);

// FNV-1a, 64 bits, of the bytes.
quint64 fnv1a64(const QByteArray &bytes);

// MurmurHash3's 64-bit finisher: every bit of the result depends on every bit of `h`. FNV-1a's
// low bits depend only on the low bits of the bytes, which a count of shards that is a power
// of two would see alone.
quint64 mix64(quint64 h);

// The shard, 1 .. count, that a record of this key belongs to:
// mix64(fnv1a64(key)) mod count, plus 1.
// The key is the record's path below the folder given to the run it was found in, or, for a
// file named directly, its path as given; both as the system's bytes.
int shardOf(const QByteArray &key, int count);
bool selected(const QByteArray &key, const Shard &shard);

// "OUT.csv" -> "OUT.csv.part-K-of-N": the file a shard writes for the table OUT.csv.
QString partName(const QString &output, const Shard &shard);
// The K and N of a part name of `output`; false for any other name.
bool parsePartName(const QString &output, const QString &name, Shard *shard);

// The names of a list as `find -print0` writes it: NUL after each name; empty names (two NULs
// in a row) are skipped, and the last name needs no NUL after it.
QList<QByteArray> splitList(const QByteArray &bytes);

} // namespace batchselect
