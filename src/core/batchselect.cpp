#include "batchselect.h"

namespace batchselect {

namespace {

// A whole number of digits only, 1 .. kMaxShards; 0 for anything else.
int positive(const QString &digits)
{
    if (digits.isEmpty() || digits.size() > 7)
        return 0;
    for (const QChar c : digits)
        if (c < '0' || c > '9')
            return 0;
    const int value = digits.toInt();
    return value <= kMaxShards ? value : 0;
}

} // namespace

bool parseShard(const QString &text, Shard *shard, QString *reason)
{
    const int slash = text.indexOf('/');
    const int index = slash < 0 ? 0 : positive(text.left(slash));
    const int count = slash < 0 ? 0 : positive(text.mid(slash + 1));
    if (index < 1 || count < 1 || index > count) {
        if (reason)
            *reason = QStringLiteral("--shard takes K/N, whole numbers with 1 <= K <= N <= %1")
                          .arg(kMaxShards);
        return false;
    }
    shard->index = index;
    shard->count = count;
    return true;
}

quint64 fnv1a64(const QByteArray &bytes)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= quint64(quint8(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

quint64 mix64(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

int shardOf(const QByteArray &key, int count)
{
    return count <= 1 ? 1 : int(mix64(fnv1a64(key)) % quint64(count)) + 1;
}

bool selected(const QByteArray &key, const Shard &shard)
{
    return shard.count <= 1 || shardOf(key, shard.count) == shard.index;
}

QString partName(const QString &output, const Shard &shard)
{
    return QStringLiteral("%1.part-%2-of-%3").arg(output).arg(shard.index).arg(shard.count);
}

bool parsePartName(const QString &output, const QString &name, Shard *shard)
{
    const QString head = output + QStringLiteral(".part-");
    if (!name.startsWith(head))
        return false;
    const QString tail = name.mid(head.size());
    const int of = tail.indexOf(QLatin1String("-of-"));
    if (of < 0)
        return false;
    const QString index = tail.left(of), count = tail.mid(of + 4);
    Shard parsed;
    if (!parseShard(index + '/' + count, &parsed, nullptr))
        return false;
    // One spelling per part: "part-01-of-4" is no part of this scheme.
    if (partName(output, parsed) != name)
        return false;
    *shard = parsed;
    return true;
}

QList<QByteArray> splitList(const QByteArray &bytes)
{
    QList<QByteArray> names;
    int from = 0;
    while (from < bytes.size()) {
        int end = bytes.indexOf('\0', from);
        if (end < 0)
            end = bytes.size();
        if (end > from)
            names.append(bytes.mid(from, end - from));
        from = end + 1;
    }
    return names;
}

} // namespace batchselect
