/*
 * Builds the entry the archive index keeps for one record, and converts its parts to and from
 * their stored forms. makeEntry drives the writing side: it settles the path, hashes the record,
 * derives the pair key and the time key, then hands the drawn samples to makeTrace and the decoded
 * fields to packFields. unpackFields, pathFromStored and Trace::view serve the reading side. Each
 * packed or encoded form has its writer and reader here, so a change to one needs the same change
 * in the other, and rows already stored hold the old form. Beyond constants, nothing here keeps
 * state between calls.
 */
#include "archiverecord.h"

#include "contenthash.h"
#include "events.h"
#include "filenames.h"
#include "recordinfo.h"
#include "tdrfile.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace archive {

QString PairKey::text() const
{
    return QStringLiteral("%1/%2/%3").arg(site).arg(cable).arg(pair);
}

std::optional<PairKey> parsePairKey(const QString &text)
{
    // split keeps empty parts, so "31//5" still gives three and is refused below for its empty
    // cable, while "31/112/5/" gives four and fails the count.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    quint64 values[3];
    const quint64 limits[3] = {0xFFFFFFFFull, 0xFFFFFFFFull, 255};
    for (int i = 0; i < 3; ++i) {
        const QString &p = parts[i];
        // Digits only: toULongLong would take "+1", " 1" or "0x1" as well.
        if (p.isEmpty() || p.size() > 10)
            return std::nullopt;
        for (const QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        // Ten digits at most cannot overflow 64 bits, so the comparison with the limit sees the
        // true number: 4294967296 is refused as a site, not wrapped to 0. Leading zeros pass
        // within the ten digits.
        values[i] = p.toULongLong();
        if (values[i] > limits[i])
            return std::nullopt;
    }
    PairKey key;
    key.site = std::uint32_t(values[0]);
    key.cable = std::uint32_t(values[1]);
    key.pair = int(values[2]);
    return key;
}

std::optional<QDateTime> parseSince(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern checks only the shape; "2021-02-30" matches it and is refused below as an
    // invalid date.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Group 4 is empty when the optional time part is absent, so a date alone means its midnight.
    // The time comes whole or not at all: "2021-02-15T09:30" does not match.
    const QTime time = m.captured(4).isEmpty()
        ? QTime(0, 0)
        : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QString timeKey(const QDateTime &time)
{
    // Digits by hand: the records are read on several threads at once, and QDateTime's
    // formatting goes through locale state whose first use is not safe from several threads
    // (it gave an empty text now and then).
    const QDate d = time.date();
    // Date and time are taken as the QDateTime holds them, with no change of zone. The fixed
    // widths and zero padding are what make the keys sort as text in time order.
    const QTime t = time.time();
    if (!d.isValid() || !t.isValid())
        return QString();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", d.year(), d.month(), d.day(),
        t.hour(), t.minute(), t.second());
}

SlotView Trace::view() const
{
    SlotView v;
    v.coef = coef;
    v.delay = delay;
    v.scroll = scroll;
    v.offset = shiftY;
    // The samples are not copied. A trace of the wrong length gives null here, so a caller must
    // check before reading them.
    v.samples = whole() ? reinterpret_cast<const std::int8_t *>(samples.constData()) : nullptr;
    return v;
}

bool Trace::whole() const
{
    return samples.size() == tdr::kDrawnSamples && coef >= 1;
}

bool siteBlockEmpty(const Protocol_Ostrel::TDR_FILE_t &record)
{
    const Protocol_Ostrel::EXT_SITE_t &s = record.ext_nodes;
    // One value other than 0 is enough to make the block count: a record with site 31 and pair 0
    // has a key, 31/112/0 for cable 112.
    return s.id_site == 0 && s.id_nodeA == 0 && s.id_nodeB == 0 && s.id_cable == 0
        && s.id_pair == 0;
}

namespace {

void appendJsonString(QString &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    auto escaped = [&](ushort u) {
        out += QLatin1String("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            out += QLatin1Char(hex[(u >> shift) & 0xF]);
    };
    out += QLatin1Char('"');
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        // A proper surrogate pair is copied as its two units, and the extra ++i steps over the
        // second, which would otherwise be escaped as half a pair.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate()) {
            escaped(u); // half a pair: no UTF-8 for it
        } else if (u >= 0x20 && u != '"' && u != '\\') {
            out += c;
        } else if (u == '"' || u == '\\') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\b') {
            out += QLatin1String("\\b");
        } else if (u == '\f') {
            out += QLatin1String("\\f");
        } else if (u == '\n') {
            out += QLatin1String("\\n");
        } else if (u == '\r') {
            out += QLatin1String("\\r");
        } else if (u == '\t') {
            out += QLatin1String("\\t");
        } else {
            escaped(u);
        }
    }
    out += QLatin1Char('"');
}

} // namespace

QString jsonObject(const QVector<QPair<QString, QString>> &pairs)
{
    // Sorted by key, a later key replacing an earlier, as a JSON object keeps them.
    std::map<QString, QString> sorted;
    for (const auto &p : pairs)
        sorted[p.first] = p.second;
    QString out;
    out.reserve(2048);
    out += QLatin1Char('{');
    for (const auto &p : sorted) {
        // More than the opening brace is there, so this is not the first member.
        if (out.size() > 1)
            out += QLatin1Char(',');
        appendJsonString(out, p.first);
        out += QLatin1Char(':');
        appendJsonString(out, p.second);
    }
    out += QLatin1Char('}');
    return out;
}

namespace {

// Each text as its length in UTF-8 bytes, seven bits a byte, low first, and those bytes.
void appendLength(QByteArray &out, quint64 n)
{
    // The body runs at least once, so a length of 0 still takes one byte. 300 becomes 0xAC 0x02:
    // the low seven bits, 44, with the high bit set because more follows, then 2.
    do {
        const char low = char(n & 0x7F);
        n >>= 7;
        out += n ? char(low | 0x80) : low;
    } while (n);
}

void appendPacked(QByteArray &out, const QString &text)
{
    // Most texts are ASCII: their bytes without a UTF-8 copy.
    const QChar *chars = text.constData();
    const int size = text.size();
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i)
        ascii = chars[i].unicode() < 0x80;
    if (!ascii) {
        const QByteArray bytes = text.toUtf8();
        appendLength(out, quint64(bytes.size()));
        out += bytes;
        return;
    }
    // For ASCII the number of characters is also the number of UTF-8 bytes.
    appendLength(out, quint64(size));
    const int at = out.size();
    out.resize(at + size);
    char *to = out.data() + at;
    for (int i = 0; i < size; ++i)
        to[i] = char(chars[i].unicode());
}

bool takePacked(const QByteArray &in, int *at, QString *text)
{
    quint64 n = 0;
    // At most five length bytes are read, at shifts 0 to 28; a longer run, or input that ends
    // inside the length, is refused.
    for (int shift = 0;; shift += 7) {
        if (*at >= in.size() || shift > 28)
            return false;
        const uchar c = uchar(in[(*at)++]);
        n |= quint64(c & 0x7F) << shift;
        if (!(c & 0x80))
            break;
    }
    // Compared as 64-bit numbers before the cast to int, so a damaged length can neither be cut to
    // a small one nor reach past the end.
    if (n > quint64(in.size() - *at))
        return false;
    *text = QString::fromUtf8(in.constData() + *at, int(n));
    *at += int(n);
    return true;
}

} // namespace

PackedFields packFields(const QVector<QPair<QString, QString>> &pairs)
{
    // By key, the last of equal keys kept.
    std::vector<int> order(size_t(pairs.size()));
    for (int i = 0; i < pairs.size(); ++i)
        order[size_t(i)] = i;
    // The sort must be stable: equal keys stay in input order, so the last of a run is the one
    // given last. Keys b, a, a give the order 1, 2, 0; entry 1 is skipped below and entry 2
    // supplies a's text.
    std::stable_sort(order.begin(), order.end(),
        [&pairs](int a, int b) { return pairs[a].first < pairs[b].first; });
    PackedFields packed;
    packed.keys.reserve(1024);
    packed.values.reserve(512);
    for (size_t i = 0; i < order.size(); ++i) {
        const auto &p = pairs[order[i]];
        if (i + 1 < order.size() && pairs[order[i + 1]].first == p.first)
            continue;
        appendPacked(packed.keys, p.first);
        appendPacked(packed.values, p.second);
    }
    // Only the keys are hashed, so records with the same set of keys share one hash whatever their
    // texts or the order they came in.
    packed.keysHash = contenthash::hex128(packed.keys.constData(), size_t(packed.keys.size()));
    return packed;
}

std::optional<QVector<QPair<QString, QString>>> unpackFields(
    const QByteArray &keys, const QByteArray &values)
{
    QVector<QPair<QString, QString>> pairs;
    int atKey = 0, atValue = 0;
    // Keys and values are read in step, one text from each. Values that run out early fail here,
    // and values left over fail after the loop; two empty arrays give an empty list, not a
    // failure.
    while (atKey < keys.size()) {
        QPair<QString, QString> p;
        if (!takePacked(keys, &atKey, &p.first) || !takePacked(values, &atValue, &p.second))
            return std::nullopt;
        pairs.append(p);
    }
    if (atValue != values.size())
        return std::nullopt;
    return pairs;
}

Trace makeTrace(const Protocol_Ostrel::TDR_FILE_t &record)
{
    // The record alone on the chart, at its own KU, as the window and the events table show it.
    const SlotView slot = events::recordSlot(record);
    Trace t;
    t.coef = slot.coef;
    t.delay = slot.delay;
    t.scroll = slot.scroll;
    t.shiftY = slot.offset;
    t.metresPerStep = events::metresPerStepAt(double(record.ch.params.KU));
    // A deep copy, so the trace outlives the record. Its length is the one Trace::whole() tests
    // for.
    t.samples = QByteArray(reinterpret_cast<const char *>(record.samples), tdr::kDrawnSamples);
    return t;
}

RecordEntry makeEntry(
    const QString &path, const FileStat &stat, const Protocol_Ostrel::TDR_FILE_t &record)
{
    RecordEntry e;
    // As strings: a name that is not UTF-8 keeps its bytes.
    e.path = filenames::absolute(path);
    e.folder = filenames::folderOf(e.path);
    e.stat = stat;
    // Path and file times are not part of the hash: the same record under two paths hashes alike.
    e.hash = contenthash::hex128(&record, sizeof(record));
    if (!siteBlockEmpty(record)) {
        PairKey key;
        key.site = record.ext_nodes.id_site;
        key.cable = record.ext_nodes.id_cable;
        key.pair = record.ext_nodes.id_pair;
        e.pair = key;
    }
    e.nodeA = record.ext_nodes.id_nodeA;
    e.nodeB = record.ext_nodes.id_nodeB;
    const QDate date = tdr::bcdDate(record.ch.test_date);
    const QTime time = tdr::bcdTime(record.ch.test_time);
    // UTC has no daylight-saving gaps, so the clock time in the record comes back unchanged.
    // Otherwise `measured` stays empty, which marks a record without a valid time.
    if (date.isValid() && time.isValid())
        e.measured = timeKey(QDateTime(date, time, Qt::UTC));
    e.trace = makeTrace(record);
    QVector<QPair<QString, QString>> fields;
    for (const recordinfo::Row &r : recordinfo::describe(record))
        fields.append({r.key, r.text});
    e.fields = packFields(fields);
    return e;
}

namespace {

// Marks a stored path held as its percent-encoded bytes. A plain stored path is absolute: it
// begins with '/' (or a drive on Windows), never with this.
const QLatin1String kBytesPrefix("bytes:");

// No unpaired surrogate: the text survives the database's UTF-8.
bool wellFormed(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size()
            && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        else if (QChar::isSurrogate(u))
            return false;
    }
    return true;
}

} // namespace

QString storedPath(const QString &path)
{
    // A path that itself begins with the prefix is encoded too; stored plain, it would be taken
    // for an encoded one when read back.
    if (wellFormed(path) && !path.startsWith(kBytesPrefix))
        return path;
    // Slashes stay readable, while a '%' in the name becomes "%25", so decoding gives back the
    // exact bytes.
    return kBytesPrefix + QString::fromLatin1(filenames::encode(path).toPercentEncoding("/"));
}

QString pathFromStored(const QString &stored)
{
    if (!stored.startsWith(kBytesPrefix))
        return stored;
    return filenames::decode(
        QByteArray::fromPercentEncoding(stored.mid(kBytesPrefix.size()).toLatin1()));
}

} // namespace archive
