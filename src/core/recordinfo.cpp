#include "recordinfo.h"

#include "compat.h"

#include "tdrfile.h"
#include "velocity.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace recordinfo {

namespace Ostrel = Protocol_Ostrel;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RecordInfo", text);
}

// A packed field is read by value: binding a reference to it would be a misaligned reference.
template<typename T> T load(T field)
{
    return field;
}

// Keys and labels are made only where they are wanted: a table that knows its columns takes
// the texts alone, and translating a hundred labels per record would be most of its work.
class Rows
{
public:
    Rows(QVector<Row> &rows, bool labelled)
        : m_rows(rows)
        , m_labelled(labelled)
    { }
    void group(Group g) { m_group = g; }
    // The rows that follow belong to entry `index` of a list: keys under `prefix`
    // ("cursor[%1]."), labels numbered index + 1.
    void entry(const char *prefix, int index)
    {
        m_number = index + 1;
        if (m_labelled)
            m_prefix = QString::fromLatin1(prefix).arg(index);
    }
    // The rows that follow are the record's own again.
    void plain()
    {
        m_number = 0;
        m_prefix.clear();
    }
    void add(const char *key, const char *label, const QVariant &value, const QString &text)
    {
        Row row;
        row.group = m_group;
        row.text = text;
        if (m_labelled) {
            row.key = m_prefix + QLatin1String(key);
            const QString translated = tr(label);
            row.label = m_number ? translated.arg(m_number) : translated;
            row.value = value;
        }
        m_rows.append(std::move(row));
    }
    void uint(const char *key, const char *label, std::uint32_t v)
    {
        add(key, label, m_labelled ? QVariant(quint32(v)) : QVariant(), QString::number(v));
    }
    void sint(const char *key, const char *label, std::int32_t v)
    {
        add(key, label, m_labelled ? QVariant(qint32(v)) : QVariant(), QString::number(v));
    }
    void real(const char *key, const char *label, float v)
    {
        add(key, label, m_labelled ? QVariant(double(v)) : QVariant(), floatText(v));
    }

private:
    QVector<Row> &m_rows;
    const bool m_labelled;
    Group m_group = Group::Instrument;
    QString m_prefix;
    int m_number = 0;
};

QString distanceText(double metres, const Options &options)
{
    if (!std::isfinite(metres))
        return doubleText(metres);
    // Beyond any cable: keep the text short instead of printing hundreds of digits.
    const velocity::DistanceForm form {'g', 6, QStringLiteral(" ")};
    if (std::fabs(velocity::metresToUnit(metres, options.unit)) >= 1e9)
        return velocity::distanceText(metres, options.unit, options.metreSuffix, form);
    return velocity::distanceText(metres, options.unit, options.metreSuffix);
}

} // namespace

bool isValidUtf8(const char *bytes, int size)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes);
    int i = 0;
    while (i < size) {
        const unsigned char b = s[i];
        int extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false; // a continuation byte first, an overlong lead (C0, C1) or F5 .. FF
        }
        if (size - i - 1 < extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = s[i + k];
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString noteText(const char *bytes, int size, bool keepLineBreaks)
{
    if (!bytes || size <= 0)
        return QString();
    const void *nul = std::memchr(bytes, 0, size_t(size));
    const int n = nul ? int(static_cast<const char *>(nul) - bytes) : size;
    QString text;
    if (isValidUtf8(bytes, n)) {
        text = QString::fromUtf8(bytes, n);
    } else {
        text = decodeWindows1251(QByteArray(bytes, n));
    }
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (keepLineBreaks && (u == '\n' || u == '\r'))
            continue;
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return text;
}

QString modeText(std::uint32_t mode)
{
    switch (mode) {
    case Ostrel::CH_OFF:
        return tr("off");
    case Ostrel::CH_ON:
        return tr("on");
    case Ostrel::CH_TDR:
        return tr("TDR");
    case Ostrel::CH_ARM:
        return tr("ARM");
    case Ostrel::CH_WAVE:
        return tr("wave");
    default:
        return QString::number(mode);
    }
}

QString statusText(std::uint32_t status)
{
    switch (status) {
    case Ostrel::CH_FAILED:
        return tr("failed");
    case Ostrel::CH_PASSED:
        return tr("passed");
    case Ostrel::CH_SKIPPED:
        return tr("skipped");
    case Ostrel::CH_SKIPPED_VOLT:
        return tr("skipped (voltage)");
    case Ostrel::CH_FAILED_BREAK:
        return tr("failed (break)");
    default:
        return QString::number(status);
    }
}

QString bcdText(std::uint8_t bcd)
{
    // Two hexadecimal digits, capitals: a nibble above 9 shows as the letter it is.
    static const char hex[] = "0123456789ABCDEF";
    const QChar digits[2] = {QLatin1Char(hex[bcd >> 4]), QLatin1Char(hex[bcd & 0x0F])};
    return QString(digits, 2);
}

QString dateText(const Ostrel::RTC_DateTypeDef &date)
{
    const QString text
        = QStringLiteral("20%1-%2-%3")
              .arg(bcdText(date.RTC_Year), bcdText(date.RTC_Month), bcdText(date.RTC_Date));
    if (tdr::bcdDate(date).isValid())
        return text;
    return text + ' ' + notADate();
}

QString timeText(const Ostrel::RTC_TimeTypeDef &time)
{
    const QString text
        = QStringLiteral("%1:%2:%3")
              .arg(bcdText(time.RTC_Hours), bcdText(time.RTC_Minutes), bcdText(time.RTC_Seconds));
    if (tdr::bcdTime(time).isValid())
        return text;
    return text + ' ' + notATime();
}

QString notADate()
{
    return tr("(not a date)");
}

QString notATime()
{
    return tr("(not a time)");
}

QString shortDate(const QDate &date, const QString &language)
{
    if (!date.isValid())
        return notADate();
    // A locale made from its name costs more than the date text itself, and the window writes
    // six dates on every load, all in one language. Kept per thread: the batch tool's workers
    // write dates too.
    thread_local bool made = false;
    thread_local QString lastLanguage;
    thread_local QLocale lastLocale;
    if (!made || language != lastLanguage) {
        lastLocale = QLocale(language);
        lastLanguage = language;
        made = true;
    }
    return lastLocale.toString(date, QStringLiteral("d MMM yyyy"));
}

QString shortTime(const QTime &time)
{
    return time.isValid() ? time.toString(Qt::TextDate) : notATime();
}

namespace {

// The C library's forms in the C locale whatever the process's own, at a fraction of
// QString::number's cost (a summary formats dozens of floats per record): they decide how many
// digits a float needs. They are QString::number's digits but for a tie, which the C library
// rounds to even and Qt away from zero; whether a text reads back is the same for both
// neighbours of a tie, so the search may use either, and the text shown is Qt's.
struct Digits
{
    char text[64];
    int size = 0;
    bool make(double value, std::chars_format form, int precision)
    {
        const std::to_chars_result r
            = std::to_chars(text, text + sizeof text - 1, value, form, precision);
        size = r.ec == std::errc() ? int(r.ptr - text) : 0;
        return size > 0;
    }
    // Whether the text reads back (through double, as QString::toDouble would) as `value`.
    bool readsBack(float value) const
    {
        double back = 0;
        const std::from_chars_result r = std::from_chars(text, text + size, back);
        return r.ec == std::errc() && r.ptr == text + size && float(back) == value;
    }
};

} // namespace

QString floatText(float value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // A stored -0 is the same number as 0, and reads as one.
    if (value == 0)
        return QStringLiteral("0");
    // A whole number below 1e9 is its own digits, as the search below would find them.
    const double whole = double(value);
    if (std::fabs(whole) < 1e9 && whole == std::trunc(whole))
        return QString::number(whole, 'f', 0);
    // The fewest significant digits that read back as the same float (through double: a
    // float read of FLT_MAX's own digits would be an overflow) ...
    Digits g;
    int digits = 9;
    for (int precision = 1; precision < 9; ++precision) {
        if (g.make(double(value), std::chars_format::general, precision) && g.readsBack(value)) {
            digits = precision;
            break;
        }
    }
    // ... written without an exponent where a cable's numbers live: 520, not 5.2e+02.
    const double magnitude = std::fabs(double(value));
    if (magnitude >= 1e-5 && magnitude < 1e9) {
        const int exponent = int(std::floor(std::log10(magnitude)));
        Digits fixed;
        const int decimals = std::max(0, digits - 1 - exponent);
        if (fixed.make(double(value), std::chars_format::fixed, decimals) && fixed.readsBack(value))
            return QString::number(double(value), 'f', decimals);
    }
    return QString::number(double(value), 'g', digits);
}

QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool isUsed(const Ostrel::CABLE_MARK_t &mark)
{
    return load(mark.distance_smpl) != 0 || mark.note[0] != 0;
}

QString groupTitle(Group group)
{
    switch (group) {
    case Group::Instrument:
        return tr("Instrument");
    case Group::Channel:
        return tr("Channel");
    case Group::Settings:
        return tr("Settings");
    case Group::TestTime:
        return tr("Test date and time");
    case Group::Cursors:
        return tr("Saved cursors and fault");
    case Group::Measured:
        return tr("Measured values");
    case Group::Site:
        return tr("Site");
    case Group::Marks:
        return tr("Marks");
    case Group::Notes:
        return tr("Notes");
    }
    return QString();
}

QVector<Row> describe(const Ostrel::TDR_FILE_t &r, const Options &options)
{
    QVector<Row> rows;
    rows.reserve(96);
    Rows out(rows, options.labels);

    out.group(Group::Instrument);
    out.uint("type", QT_TRANSLATE_NOOP("RecordInfo", "Instrument type"), load(r.name.type));
    out.uint("len_samples", QT_TRANSLATE_NOOP("RecordInfo", "Samples in the record"),
        load(r.name.len_samples));
    out.uint("bytes_in_sample", QT_TRANSLATE_NOOP("RecordInfo", "Bytes per sample"),
        r.name.bytes_in_sample);
    out.uint("sn", QT_TRANSLATE_NOOP("RecordInfo", "Serial number"), load(r.name.sn));
    out.uint("altera_version", QT_TRANSLATE_NOOP("RecordInfo", "FPGA version"),
        load(r.ver.altera_version));
    out.uint("proc_version", QT_TRANSLATE_NOOP("RecordInfo", "Firmware version"),
        load(r.ver.proc_version));
    out.uint("crc", QT_TRANSLATE_NOOP("RecordInfo", "Check byte"), r.crc);

    const Ostrel::CH_t &ch = r.ch;
    out.group(Group::Channel);
    out.uint("ch.id", QT_TRANSLATE_NOOP("RecordInfo", "Channel"), ch.id);
    const std::uint32_t mode = load(ch.mode);
    out.add(
        "mode", QT_TRANSLATE_NOOP("RecordInfo", "Mode"), QVariant(quint32(mode)), modeText(mode));
    const std::uint32_t status = load(ch.status);
    out.add("status", QT_TRANSLATE_NOOP("RecordInfo", "Status"), QVariant(quint32(status)),
        statusText(status));
    out.real("vext", QT_TRANSLATE_NOOP("RecordInfo", "External voltage"), load(ch.vext));

    const Ostrel::CH_PARAMS_t &p = ch.params;
    out.group(Group::Settings);
    out.uint("calibrate", QT_TRANSLATE_NOOP("RecordInfo", "Calibration"), p.calibrate);
    out.uint("sample_selection", QT_TRANSLATE_NOOP("RecordInfo", "Sample selection"),
        load(p.sample_selection));
    out.real("sample_minstep", QT_TRANSLATE_NOOP("RecordInfo", "Sampling step (ns)"),
        load(p.sample_minstep));
    out.uint("delay", QT_TRANSLATE_NOOP("RecordInfo", "Delay (samples)"), load(p.delay));
    out.real("scale", QT_TRANSLATE_NOOP("RecordInfo", "Scale"), load(p.scale));
    out.uint("pulse_width", QT_TRANSLATE_NOOP("RecordInfo", "Pulse width"), load(p.pulse_width));
    out.uint("pulse_amplitude", QT_TRANSLATE_NOOP("RecordInfo", "Pulse amplitude"),
        load(p.pulse_amplitude));
    out.uint("average", QT_TRANSLATE_NOOP("RecordInfo", "Averaging"), load(p.average));
    out.uint("gain", QT_TRANSLATE_NOOP("RecordInfo", "Gain"), load(p.gain));
    out.uint("impedance", QT_TRANSLATE_NOOP("RecordInfo", "Impedance"), load(p.impedance));
    out.real("KU", QT_TRANSLATE_NOOP("RecordInfo", "KU"), load(p.KU));
    // Stored unsigned, meant (and drawn) as a signed count: a shift to the left is negative.
    out.sint("shiftX", QT_TRANSLATE_NOOP("RecordInfo", "X shift (samples)"),
        std::int32_t(load(p.shiftX)));
    out.sint("shiftY", QT_TRANSLATE_NOOP("RecordInfo", "Y shift (level units)"), load(p.shiftY));
    out.uint("diff_mode", QT_TRANSLATE_NOOP("RecordInfo", "Difference mode"), p.diff_mode);
    out.uint("LF_filter_level", QT_TRANSLATE_NOOP("RecordInfo", "Low-frequency filter"),
        p.LF_filter_level);
    out.sint("wave_threshold", QT_TRANSLATE_NOOP("RecordInfo", "Wave threshold"),
        load(p.wave_threshold));
    out.real("arm_sync_timeout", QT_TRANSLATE_NOOP("RecordInfo", "ARM sync timeout"),
        load(p.arm_sync_timeout));
    out.uint("arm_trig", QT_TRANSLATE_NOOP("RecordInfo", "ARM trigger"), p.arm_trig);
    out.uint("mim_num", QT_TRANSLATE_NOOP("RecordInfo", "MIM number"), p.mim_num);
    out.uint("att_comp_origin", QT_TRANSLATE_NOOP("RecordInfo", "Attenuation compensation origin"),
        load(p.att_comp_origin));
    out.uint("gain_comp_origin", QT_TRANSLATE_NOOP("RecordInfo", "Gain compensation origin"),
        load(p.gain_comp_origin));
    out.uint(
        "gain_calibr", QT_TRANSLATE_NOOP("RecordInfo", "Gain calibration"), load(p.gain_calibr));
    out.uint(
        "interval_left", QT_TRANSLATE_NOOP("RecordInfo", "Interval left"), load(p.interval_left));
    out.uint("interval_right", QT_TRANSLATE_NOOP("RecordInfo", "Interval right"),
        load(p.interval_right));
    out.real("curve_Zo", QT_TRANSLATE_NOOP("RecordInfo", "Curve Zo"), load(p.curve_Zo));
    out.real("curve_beta", QT_TRANSLATE_NOOP("RecordInfo", "Curve beta"), load(p.curve_beta));

    out.group(Group::TestTime);
    const QString date = dateText(ch.test_date);
    out.add("test_date", QT_TRANSLATE_NOOP("RecordInfo", "Date"), QVariant(date), date);
    const QString time = timeText(ch.test_time);
    out.add("test_time", QT_TRANSLATE_NOOP("RecordInfo", "Time"), QVariant(time), time);
    out.add("RTC_WeekDay", QT_TRANSLATE_NOOP("RecordInfo", "Day of the week (BCD)"),
        QVariant(uint(ch.test_date.RTC_WeekDay)), bcdText(ch.test_date.RTC_WeekDay));
    out.add("RTC_H12", QT_TRANSLATE_NOOP("RecordInfo", "12-hour flag (BCD)"),
        QVariant(uint(ch.test_time.RTC_H12)), bcdText(ch.test_time.RTC_H12));

    out.group(Group::Cursors);
    out.uint("id_cursor", QT_TRANSLATE_NOOP("RecordInfo", "Active cursor"), ch.id_cursor);
    const double metresPerStep = options.metresPerBaseStep;
    const bool withDistance = std::isfinite(metresPerStep) && metresPerStep > 0;
    for (int k = 0; k < 3; ++k) {
        const Ostrel::CURSOR_t &c = ch.cursor[k];
        out.entry("cursor[%1].", k);
        out.uint("state", QT_TRANSLATE_NOOP("RecordInfo", "Cursor %1: state"), c.state);
        out.uint("position_pixel", QT_TRANSLATE_NOOP("RecordInfo", "Cursor %1: pixel"),
            load(c.position_pixel));
        const double ns = load(c.position_ns);
        out.add("position_ns", QT_TRANSLATE_NOOP("RecordInfo", "Cursor %1: position (ns)"),
            QVariant(ns), doubleText(ns));
        if (withDistance) {
            const double metres = ns / tdr::kBaseStepNs * metresPerStep;
            out.add("distance", QT_TRANSLATE_NOOP("RecordInfo", "Cursor %1: distance"),
                QVariant(metres), distanceText(metres, options));
        }
    }
    out.plain();
    // Its unit is not defined by the format: shown as stored.
    out.uint("fault_distance", QT_TRANSLATE_NOOP("RecordInfo", "Fault distance (as stored)"),
        load(ch.fault_distance));

    const Ostrel::EXT_PARAMS_t &e = r.ext_params;
    out.group(Group::Measured);
    out.real("insulation_resistance", QT_TRANSLATE_NOOP("RecordInfo", "Insulation resistance"),
        load(e.insulation_resistance));
    out.real("loop_resistance", QT_TRANSLATE_NOOP("RecordInfo", "Loop resistance"),
        load(e.loop_resistance));
    out.real("capacity", QT_TRANSLATE_NOOP("RecordInfo", "Capacitance"), load(e.capacity));
    out.real("breakdown_voltage", QT_TRANSLATE_NOOP("RecordInfo", "Breakdown voltage"),
        load(e.breakdown_voltage));
    out.real("measured_cable_length", QT_TRANSLATE_NOOP("RecordInfo", "Measured cable length"),
        load(e.measured_cable_length));
    out.real("real_cable_length", QT_TRANSLATE_NOOP("RecordInfo", "Real cable length"),
        load(e.real_cable_length));

    const Ostrel::EXT_SITE_t &s = r.ext_nodes;
    out.group(Group::Site);
    out.uint("id_site", QT_TRANSLATE_NOOP("RecordInfo", "Site"), load(s.id_site));
    out.uint("id_nodeA", QT_TRANSLATE_NOOP("RecordInfo", "Node A"), load(s.id_nodeA));
    out.uint("id_nodeB", QT_TRANSLATE_NOOP("RecordInfo", "Node B"), load(s.id_nodeB));
    out.uint("id_cable", QT_TRANSLATE_NOOP("RecordInfo", "Cable"), load(s.id_cable));
    out.uint("id_pair", QT_TRANSLATE_NOOP("RecordInfo", "Pair"), s.id_pair);

    out.group(Group::Marks);
    for (int k = 0; options.marks && k < 32; ++k) {
        const Ostrel::CABLE_MARK_t &m = r.mark[k];
        if (!options.allMarks && !isUsed(m))
            continue;
        out.entry("mark[%1].", k);
        out.uint("id", QT_TRANSLATE_NOOP("RecordInfo", "Mark %1: number"), m.id);
        out.uint("distance_smpl", QT_TRANSLATE_NOOP("RecordInfo", "Mark %1: distance (samples)"),
            load(m.distance_smpl));
        out.real(
            "KU_left", QT_TRANSLATE_NOOP("RecordInfo", "Mark %1: KU to the left"), load(m.KU_left));
        const QString note = noteText(m.note, int(sizeof m.note), options.keepLineBreaks);
        out.add("note", QT_TRANSLATE_NOOP("RecordInfo", "Mark %1: note"), QVariant(note), note);
    }

    out.plain();
    out.group(Group::Notes);
    const QString note = noteText(e.note, int(sizeof e.note), options.keepLineBreaks);
    out.add("note", QT_TRANSLATE_NOOP("RecordInfo", "Note"), QVariant(note), note);
    return rows;
}

QVector<ComparedRow> compare(const QVector<QVector<Row>> &columns)
{
    QVector<ComparedRow> rows;
    QHash<QString, int> index;
    const int n = columns.size();
    for (int c = 0; c < n; ++c) {
        for (const Row &row : columns[c]) {
            auto it = index.find(row.key);
            if (it == index.end()) {
                ComparedRow added;
                added.key = row.key;
                added.group = row.group;
                added.label = row.label;
                added.texts = QStringList();
                for (int k = 0; k < n; ++k)
                    added.texts.append(QString());
                added.present = QVector<bool>(n, false);
                it = index.insert(row.key, rows.size());
                rows.append(added);
            }
            ComparedRow &target = rows[it.value()];
            target.texts[c] = row.text;
            target.present[c] = true;
        }
    }
    for (ComparedRow &row : rows) {
        for (int c = 1; c < n && !row.differs; ++c)
            row.differs = row.present[c] != row.present[0] || row.texts[c] != row.texts[0];
    }
    // A row only some columns have (a mark) joins its own group, not the end of the list.
    std::stable_sort(rows.begin(), rows.end(),
        [](const ComparedRow &a, const ComparedRow &b) { return int(a.group) < int(b.group); });
    return rows;
}

QString plainText(const QVector<Row> &rows)
{
    QString text;
    bool first = true;
    Group group = Group::Instrument;
    for (const Row &row : rows) {
        if (first || row.group != group) {
            if (!first)
                text += '\n';
            text += groupTitle(row.group) + '\n';
            group = row.group;
            first = false;
        }
        text += QStringLiteral("  %1: %2\n").arg(row.label, row.text);
    }
    return text;
}

} // namespace recordinfo
