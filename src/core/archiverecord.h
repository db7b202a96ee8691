// One record as the archive index keeps it: where the file is and what it was when read (size,
// modification time, a hash of its bytes), the pair it belongs to, when it was measured, every
// decoded field, and the drawn trace, so that comparisons with the pair's reference need no
// file. Pure: Qt Core only.
#pragma once

#include "protocol_ostrel.h"
#include "slotview.h"

#include <QByteArray>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

namespace archive {

// The key of a pair's history: the site, the cable and the pair's number on it.
struct PairKey
{
    std::uint32_t site = 0;
    std::uint32_t cable = 0;
    int pair = 0; // 0 .. 255

    bool operator==(const PairKey &o) const
    {
        return site == o.site && cable == o.cable && pair == o.pair;
    }
    bool operator!=(const PairKey &o) const { return !(*this == o); }
    bool operator<(const PairKey &o) const
    {
        if (site != o.site)
            return site < o.site;
        if (cable != o.cable)
            return cable < o.cable;
        return pair < o.pair;
    }
    QString text() const; // "31/112/5"
};

// "SITE/CABLE/PAIR" as three whole numbers (site and cable 0 .. 4294967295, pair 0 .. 255).
std::optional<PairKey> parsePairKey(const QString &text);

// "2021-02-15" or "2021-02-15T09:30:05" (also with a space): the first moment it names; none
// for anything else.
std::optional<QDateTime> parseSince(const QString &text);

// The stored measurement time: "2021-02-15T09:30:05", which sorts as text in time order.
QString timeKey(const QDateTime &time);

// The drawn part of a record as the trace computations take it.
struct Trace
{
    int coef = 1;
    std::int64_t delay = 0;
    std::int64_t scroll = 0;
    int shiftY = 0;
    double metresPerStep = 0.0; // at the record's own KU (the default KU when it holds none)
    QByteArray samples; // the drawn samples, signed bytes

    // Points into `samples`: valid while this Trace lives unchanged. Null samples when the
    // stored trace is not whole.
    SlotView view() const;
    bool whole() const;
};

struct FileStat
{
    qint64 size = 0;
    qint64 mtimeMs = 0; // modification time, ms since the epoch

    bool operator==(const FileStat &o) const { return size == o.size && mtimeMs == o.mtimeMs; }
    bool operator!=(const FileStat &o) const { return !(*this == o); }
};

// The decoded fields of a record in little room: its keys, which records of one kind share and
// the archive stores once, and its texts in the keys' order. Keys sorted, a later key replacing
// an earlier, as in a JSON object.
struct PackedFields
{
    QByteArray keys;
    QString keysHash; // contenthash::hex128 of `keys`
    QByteArray values;
};

PackedFields packFields(const QVector<QPair<QString, QString>> &pairs);
// The key: text pairs back, or none where the two do not fit together.
std::optional<QVector<QPair<QString, QString>>> unpackFields(
    const QByteArray &keys, const QByteArray &values);

struct RecordEntry
{
    QString path; // absolute, clean
    QString folder; // the folder that holds it, absolute, clean
    FileStat stat; // as found before the file was read
    QString hash; // contenthash::hex128 of the record's 37775 bytes
    std::optional<PairKey> pair; // none when the site block is empty
    std::uint32_t nodeA = 0, nodeB = 0;
    QString measured; // timeKey of the record's test date and time; empty when not valid
    Trace trace;
    PackedFields fields; // every decoded field, key: text (the summary's words)
};

// The site block holds nothing: site, both nodes, cable and pair all 0.
bool siteBlockEmpty(const Protocol_Ostrel::TDR_FILE_t &record);

// The entry of a record read from `path`; `stat` is what the file was before it was read.
RecordEntry makeEntry(
    const QString &path, const FileStat &stat, const Protocol_Ostrel::TDR_FILE_t &record);

// The JSON object of key: text pairs, compact, as QJsonDocument writes one (keys sorted, a later
// key replacing an earlier), without building the document.
QString jsonObject(const QVector<QPair<QString, QString>> &pairs);

// The trace of a record as it is drawn.
Trace makeTrace(const Protocol_Ostrel::TDR_FILE_t &record);

// A path or folder as the archive's text columns hold it, and back. The databases keep text
// as UTF-8, which a name's stand-ins for bytes that are not UTF-8 (see filenames.h) do not
// survive: such a path is stored as "bytes:" and its percent-encoded bytes, which no absolute
// path begins with. Every other path is stored as it is, so that lookups by path or folder
// compare the stored forms.
QString storedPath(const QString &path);
QString pathFromStored(const QString &stored);

} // namespace archive
