// tdrgen: writes synthetic reflectograms, one file from the options or the repository's
// sample set.
#include "historyset.h"
#include "linesim.h"
#include "tdrwriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTime>

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <random>

namespace {

// A row of the sample set: the name to write under the chosen folder, and what makeRecord is to
// build.
struct Sample
{
    // Points at a string literal, which outlives the set; a pointer into a temporary string would
    // not.
    const char *file;
    tdrgen::Params params;
};

// Fills in only what differs between the samples; every other field keeps the default that Params
// gives it. The caller adjusts the result where a sample needs more.
tdrgen::Params params(tdrgen::Kind kind, float minstep, int fault, QDate date, QTime time)
{
    tdrgen::Params p;
    p.kind = kind;
    p.sample_minstep = minstep;
    p.faultSample = fault;
    p.year = date.year();
    p.month = date.month();
    p.day = date.day();
    p.hour = time.hour();
    p.minute = time.minute();
    p.second = time.second();
    return p;
}

// The set under samples/: each kind of fault, on the two common steps, taken on different
// days. samples/README.md lists the same set.
QVector<Sample> sampleSet()
{
    using tdrgen::Kind;
    // The order here is the order in which the files are written and their paths printed.
    QVector<Sample> set;
    set.append(
        {"open_end.tdr", params(Kind::OpenEnd, 2.5f, 180, QDate(2021, 2, 15), QTime(9, 30, 5))});
    set.append({"short.tdr", params(Kind::Short, 2.5f, 120, QDate(2021, 3, 2), QTime(14, 12, 40))});
    set.append({"splice.tdr", params(Kind::Splice, 5.0f, 90, QDate(2022, 6, 21), QTime(11, 5, 0))});
    set.append({"wet_section.tdr",
        params(Kind::WetSection, 5.0f, 60, QDate(2023, 10, 9), QTime(16, 45, 30))});
    tdrgen::Params shifted = params(Kind::OpenEnd, 2.5f, 150, QDate(2024, 1, 18), QTime(8, 0, 12));
    // These three are set after the call because params() has no arguments for them.
    shifted.delay = 20;
    shifted.shiftY = -6;
    shifted.gain = 18;
    set.append({"open_end_delayed.tdr", shifted});
    // A record as a crew leaves it: marks with Windows-1251 notes, measured values, the site.
    tdrgen::Params marked = params(Kind::Splice, 5.0f, 90, QDate(2024, 5, 14), QTime(10, 20, 0));
    marked.sn = 230117;
    marked.status = Protocol_Ostrel::CH_FAILED;
    // The literals are read as UTF-8 and then converted, so this source must stay saved as UTF-8.
    // The second mark stands at sample 90, the same sample as the splice passed to params() above.
    marked.marks = {{40, 1.49896229f, tdrgen::toCp1251(QString::fromUtf8("Колодец 12"))},
        {90, 1.49896229f, tdrgen::toCp1251(QString::fromUtf8("Муфта 3"))},
        {200, 1.49896229f, tdrgen::toCp1251(QString::fromUtf8("Конец линии"))}};
    marked.insulation_resistance = 520.0f;
    marked.loop_resistance = 18.4f;
    marked.capacity = 45.2f;
    marked.breakdown_voltage = 1500.0f;
    marked.real_cable_length = 250.0f;
    marked.id_site = 31;
    marked.id_nodeA = 4;
    marked.id_nodeB = 9;
    marked.id_cable = 112;
    marked.id_pair = 5;
    marked.note = tdrgen::toCp1251(
        QString::fromUtf8("Пара 5: муфта 3 перемонтирована, замер после ремонта"));
    set.append({"splice_marked.tdr", marked});
    return set;
}

// Takes the exact lower-case words of --kind. An unknown word returns false and leaves kind as it
// was.
bool parseKind(const QString &text, tdrgen::Kind &kind)
{
    if (text == "open")
        kind = tdrgen::Kind::OpenEnd;
    else if (text == "short")
        kind = tdrgen::Kind::Short;
    else if (text == "splice")
        kind = tdrgen::Kind::Splice;
    else if (text == "wet")
        kind = tdrgen::Kind::WetSection;
    else
        return false;
    return true;
}

// A word of the enumeration or its number as stored (0 .. 4294967295).
bool parseEnum(const QString &text, const QStringList &words, std::uint32_t &value)
{
    // A word's position in the list is the value stored, so the caller's list must follow the
    // stored numbering: with off, on, tdr the word tdr gives 2, the same as typing 2.
    const int word = words.indexOf(text);
    if (word >= 0) {
        value = std::uint32_t(word);
        return true;
    }
    bool ok = false;
    // Parsed in 64 bits so that 4294967296 is refused by the range check instead of wrapping to 0
    // in the 32-bit field.
    const qulonglong v = text.toULongLong(&ok);
    if (!ok || v > 0xFFFFFFFFull)
        return false;
    value = std::uint32_t(v);
    return true;
}

// Prints the message and hands back the exit code 2, so a caller can write return fail(...). The
// option checks in main ignore the result, to go on and report further errors.
int fail(const QString &message)
{
    std::fprintf(stderr, "tdrgen: %s\n", qPrintable(message));
    return 2;
}

// The record fields a labelled trace varies: the step, the KU, the delay.
tdrgen::Params lineParams(std::mt19937 &rng, int index)
{
    // The draws come in a fixed order from the generator that also makes the lines, so changing
    // one here changes every later trace of the same seed.
    tdrgen::Params p;
    static const float steps[] = {1.25f, 1.5f, 2.5f, 5.0f, 10.0f, 20.0f};
    p.sample_minstep = steps[rng() % 6];
    // Gives 1.300 to 2.299 in steps of a thousandth.
    p.KU = 1.3f + float(rng() % 1000) / 1000.0f;
    // About one record in five starts late, by 5 to 124 samples. The second draw happens only in
    // that case.
    p.delay = rng() % 5 == 0 ? 5 + rng() % 120 : 0;
    p.faultSample = 0;
    // Staying within 1 to 28 keeps the day valid in any month: index 30 gives day 3, minute 30.
    p.day = 1 + index % 28;
    p.minute = index % 60;
    return p;
}

// Fixed four decimals with a point, whatever the system's locale, so the commas of the CSV stay
// unambiguous.
QString number(double v)
{
    return QString::number(v, 'f', 4);
}

// Builds the eight columns that both tables share. The second is an event number here;
// writeLineSet puts the reference's name in its place for pairs.
QString labelRow(const QString &path, int event, const tdrgen::Label &l)
{
    // Indexed by the PulseShape value, so the names must keep the order of that enumeration.
    static const char *const shapes[] = {"gaussian", "cosine", "skewed"};
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8\r\n")
        .arg(path)
        .arg(event)
        .arg(number(l.sample), l.high ? QStringLiteral("high") : QStringLiteral("low"),
            number(l.amplitude), number(l.snrDb), number(l.width),
            QLatin1String(shapes[int(l.shape)]));
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves an earlier table as it was. The file is opened without text mode, which keeps the CSV's
// own line ends.
bool writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

// `count` labelled traces into DIR (labels.csv beside them), or with `pairs` as many pairs of
// a reference and the same line with one new fault (pairs.csv names the new one).
int writeLineSet(const QString &dirPath, int count, unsigned seed, bool pairs)
{
    const QDir dir(dirPath);
    if (!QDir().mkpath(dir.path()))
        return fail(QString("cannot create %1").arg(dir.path()));
    std::mt19937 rng(seed);
    // Only the second column differs: the reference file for a pair, the event's number for a
    // single trace.
    QString csv = pairs
        ? QStringLiteral("path,reference,sample,kind,amplitude,snr_db,width,shape\r\n")
        : QStringLiteral("path,event,sample,kind,amplitude,snr_db,width,shape\r\n");
    for (int i = 0; i < count; ++i) {
        // Must come before the line is drawn, since the delay decides which stretch of echo time
        // the reflections are placed in.
        const tdrgen::Params p = lineParams(rng, i);
        tdrgen::Line line = tdrgen::randomLine(rng, p.delay);
        // Padded to five digits so that names sort in order: 7 gives line00007. Numbers from
        // 100000 on simply grow longer.
        const QString name = QString("line%1").arg(i, 5, 10, QChar('0'));
        if (!pairs) {
            const QString file = name + ".tdr";
            if (!tdrgen::writeRecord(dir.filePath(file), tdrgen::makeLineRecord(p, line)))
                return fail(QString("cannot write %1").arg(dir.filePath(file)));
            // Only reflections visible in the window have labels, so the event number counts those
            // and may differ from the index in line.faults. A trace without labels adds no row.
            const QVector<tdrgen::Label> labels = tdrgen::labels(line, p.delay);
            for (int k = 0; k < labels.size(); ++k)
                csv += labelRow(file, k, labels[k]);
            continue;
        }
        // Used for pairs only. Asking for 12 dB puts the new echo at about four times the noise or
        // more.
        tdrgen::Discontinuity fault;
        if (!tdrgen::randomNewFault(rng, line, p.delay, 12, fault)) {
            // Cancels the loop's increment, so the number is tried again and the file names have
            // no gaps. The generator has moved on, so the next attempt gets new parameters and
            // another line.
            --i;
            continue;
        }
        const QString ref = name + "_ref.tdr", now = name + "_new.tdr";
        if (!tdrgen::writeRecord(dir.filePath(ref), tdrgen::makeLineRecord(p, line)))
            return fail(QString("cannot write %1").arg(dir.filePath(ref)));
        // A copy, since the reference must stay free of the new fault. Both records share p, so
        // they agree in step, KU and delay and can be compared sample by sample.
        tdrgen::Line later = line;
        later.seed = rng(); // a later measurement: the same line, noise of its own
        tdrgen::addFault(later, fault);
        if (!tdrgen::writeRecord(dir.filePath(now), tdrgen::makeLineRecord(p, later)))
            return fail(QString("cannot write %1").arg(dir.filePath(now)));
        // The later line's labels include the old reflections as well. The new one is found by its
        // time, which is carried over unchanged and so compares equal exactly.
        for (const tdrgen::Label &l : tdrgen::labels(later, p.delay))
            if (l.time == fault.time) {
                QString row = labelRow(now, 0, l);
                // The row was built with event 0 so that this text is sure to be there:
                // line00003_new.tdr,0, becomes line00003_new.tdr,line00003_ref.tdr, and the other
                // columns stay.
                row.replace(now + ",0,", now + "," + ref + ",");
                csv += row;
            }
    }
    const QString labelsPath = dir.filePath(pairs ? "pairs.csv" : "labels.csv");
    if (!writeText(labelsPath, csv))
        return fail(QString("cannot write %1").arg(labelsPath));
    return 0;
}

} // namespace

// Picks one of four jobs, in this order: histories, random lines or pairs, the sample set, a
// single record. The first whose option is set runs and returns, and the options of the others are
// then ignored. Returns 0 on success and 2 through fail().
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tdrgen");

    QCommandLineParser parser;
    parser.setApplicationDescription("Writes synthetic .tdr reflectograms.");
    parser.addHelpOption();
    parser.addPositionalArgument("out", "The .tdr file to write.", "OUT.tdr");
    const QCommandLineOption samples("samples", "Write the sample set into DIR.", "DIR");
    const QCommandLineOption lines(
        "lines", "Write labelled traces of random lines into DIR, labels.csv beside them.", "DIR");
    const QCommandLineOption pairsOpt("pairs",
        "Write reference pairs (a line, then it with one new fault) into DIR, pairs.csv beside.",
        "DIR");
    // Shared by --lines, --pairs and --histories; for the last it counts the pairs, each of which
    // yields several files.
    const QCommandLineOption countOpt(
        "count", "How many traces or pairs (default 100).", "N", "100");
    const QCommandLineOption seedOpt("seed", "Seed of the random lines (default 1).", "N", "1");
    const QCommandLineOption kind(
        "kind", "open, short, splice or wet (default open).", "KIND", "open");
    const QCommandLineOption minstep(
        "minstep", "Sampling step in ns (default 1.25).", "NS", "1.25");
    const QCommandLineOption delay("delay", "Index of the first stored sample.", "N", "0");
    const QCommandLineOption fault("fault", "Sample of the reflection, 0 .. 249.", "N", "180");
    const QCommandLineOption shiftX(
        "shiftx", "Initial horizontal shift, samples; negative to the left.", "N", "0");
    const QCommandLineOption shiftY("shifty", "Initial vertical shift, level units.", "N", "0");
    const QCommandLineOption ku("ku", "Velocity factor (default 1.49896229).", "KU", "1.49896229");
    const QCommandLineOption date(
        "date", "Test date, YYYY-MM-DD (2000 .. 2099).", "DATE", "2021-02-15");
    const QCommandLineOption time("time", "Test time, HH:MM:SS.", "TIME", "09:30:05");
    const QCommandLineOption gain("gain", "Gain shown on the panel.", "N", "12");
    const QCommandLineOption average("average", "Averaging count.", "N", "64");
    const QCommandLineOption pulse("pulse", "Pulse width in ns.", "NS", "20");
    const QCommandLineOption historiesOpt("histories",
        "Write pair histories (a reference, later measurements, a new fault in every other "
        "pair's last) into DIR, histories.csv beside.",
        "DIR");
    parser.addOptions({lines, pairsOpt, countOpt, seedOpt, historiesOpt});
    parser.addOptions({samples, kind, minstep, delay, fault, shiftX, shiftY, ku, date, time, gain,
        average, pulse});
    // The fields the viewer only shows.
    const QCommandLineOption sn("sn", "Serial number of the instrument.", "N", "210015");
    const QCommandLineOption mode("mode", "off, on, tdr, arm, wave or a number.", "MODE", "tdr");
    const QCommandLineOption status("status",
        "failed, passed, skipped, skipped-voltage, failed-break or a number.", "STATUS", "passed");
    const QCommandLineOption mark("mark",
        "A cable mark, DIST[:KU[:NOTE]] (distance in samples); repeat for up to 32.", "MARK");
    const QCommandLineOption insulation("insulation", "Insulation resistance.", "X", "0");
    const QCommandLineOption loop("loop", "Loop resistance.", "X", "0");
    const QCommandLineOption capacity("capacity", "Capacitance.", "X", "0");
    const QCommandLineOption breakdown("breakdown", "Breakdown voltage.", "X", "0");
    // Has no default value here, so isSet can tell an absent option from a given 0 further down.
    // --real-length and --note work the same way.
    const QCommandLineOption measuredLength(
        "measured-length", "Measured cable length (default: the fault's).", "X");
    const QCommandLineOption realLength(
        "real-length", "Real cable length (default: the fault's).", "X");
    const QCommandLineOption site("site", "Site number.", "N", "7");
    const QCommandLineOption nodeA("node-a", "Node A number.", "N", "1");
    const QCommandLineOption nodeB("node-b", "Node B number.", "N", "2");
    const QCommandLineOption cable("cable", "Cable number.", "N", "12");
    const QCommandLineOption pair("pair", "Pair number, 0 .. 255.", "N", "1");
    const QCommandLineOption note("note", "The record's note.", "TEXT");
    const QCommandLineOption encoding(
        "encoding", "Notes in cp1251 (as the instruments write) or utf8.", "ENC", "cp1251");
    parser.addOptions({sn, mode, status, mark, insulation, loop, capacity, breakdown,
        measuredLength, realLength, site, nodeA, nodeB, cable, pair, note, encoding});
    // Ends the program by itself for --help and for unknown options, so the code below sees only
    // options that were declared.
    parser.process(app);

    if (parser.isSet(historiesOpt)) {
        bool good = false;
        // toInt reports text and overflow through good, so the range check sees a real number. A
        // count of 0 is allowed.
        const int n = parser.value(countOpt).toInt(&good);
        if (!good || n < 0 || n > 1000000)
            return fail("--count must be a whole number in 0 .. 1000000");
        const uint seed = parser.value(seedOpt).toUInt(&good);
        if (!good)
            return fail("--seed must be a whole number in 0 .. 4294967295");
        QString error;
        if (!tdrgen::writeHistorySet(parser.value(historiesOpt), n, seed, &error))
            return fail(error);
        return 0;
    }
    if (parser.isSet(lines) || parser.isSet(pairsOpt)) {
        bool good = false;
        const int n = parser.value(countOpt).toInt(&good);
        if (!good || n < 0 || n > 1000000)
            return fail("--count must be a whole number in 0 .. 1000000");
        const uint seed = parser.value(seedOpt).toUInt(&good);
        if (!good)
            return fail("--seed must be a whole number in 0 .. 4294967295");
        // When both are given, --pairs wins and its folder is used.
        const bool pairs = parser.isSet(pairsOpt);
        return writeLineSet(parser.value(pairs ? pairsOpt : lines), n, seed, pairs);
    }

    if (parser.isSet(samples)) {
        const QDir dir(parser.value(samples));
        if (!QDir().mkpath(dir.path()))
            return fail(QString("cannot create %1").arg(dir.path()));
        // Stops at the first file that fails; those already written stay, and their paths have
        // been printed.
        for (const Sample &s : sampleSet()) {
            const QString path = dir.filePath(s.file);
            if (!tdrgen::writeRecord(path, tdrgen::makeRecord(s.params)))
                return fail(QString("cannot write %1").arg(path));
            std::printf("%s\n", qPrintable(path));
        }
        return 0;
    }

    const QStringList args = parser.positionalArguments();
    // Reached only when no folder job was asked for. Neither zero nor several file names are
    // accepted.
    if (args.size() != 1)
        return fail("give one output file, or --samples DIR (see --help)");

    tdrgen::Params p;
    if (!parseKind(parser.value(kind), p.kind))
        return fail(QString("unknown kind %1").arg(parser.value(kind)));
    // Cleared by any failed check below. Parsing carries on after an error, so one run reports all
    // the bad values, and nothing is written unless this is still true at the end.
    bool ok = true;
    // Checks the range in 64 bits, before the caller's cast narrows the value. After an error it
    // still returns a number, which does no harm because ok then stops the record from being
    // written. Inside main it hides the function of the same name.
    const auto number = [&](const QCommandLineOption &option, qlonglong lo, qlonglong hi) {
        bool good = false;
        const qlonglong v = parser.value(option).toLongLong(&good);
        if (!good || v < lo || v > hi) {
            ok = false;
            fail(QString("--%1 must be a whole number in %2 .. %3")
                     .arg(option.names().first())
                     .arg(lo)
                     .arg(hi));
        }
        return v;
    };
    p.delay = std::uint32_t(number(delay, 0, 0xFFFFFFFFll));
    // Limited to the 250 drawn samples, not to the longer stored trace.
    p.faultSample = int(number(fault, 0, 249));
    // A negative shift is stored as its two's complement; the raw unsigned form is taken too.
    p.shiftX = std::uint32_t(number(shiftX, -0x80000000ll, 0xFFFFFFFFll));
    p.shiftY = std::int16_t(number(shiftY, -32768, 32767));
    p.gain = std::uint16_t(number(gain, 0, 65535));
    p.average = std::uint16_t(number(average, 0, 65535));
    p.pulse_width = std::uint32_t(number(pulse, 1, 100000));
    bool good = false;
    p.sample_minstep = parser.value(minstep).toFloat(&good);
    if (!good) {
        ok = false;
        fail("--minstep must be a number");
    }
    // Has to be read before the marks, which take it as their default.
    p.KU = parser.value(ku).toFloat(&good);
    if (!good) {
        ok = false;
        fail("--ku must be a number");
    }
    const QDate d = QDate::fromString(parser.value(date), Qt::ISODate);
    // The year is tested separately because a valid ISO date may lie outside the century accepted
    // here.
    if (!d.isValid() || d.year() < 2000 || d.year() > 2099) {
        ok = false;
        fail("--date must be YYYY-MM-DD in 2000 .. 2099");
    }
    const QTime t = QTime::fromString(parser.value(time), "HH:mm:ss");
    if (!t.isValid()) {
        ok = false;
        fail("--time must be HH:MM:SS");
    }
    // Checked before any note is converted, since encode treats everything other than utf8 as
    // cp1251.
    const QString enc = parser.value(encoding);
    if (enc != "cp1251" && enc != "utf8") {
        ok = false;
        fail("--encoding must be cp1251 or utf8");
    }
    // Used for the marks' notes and the record's own, so one record never mixes the two encodings.
    const auto encode = [&](const QString &text) {
        return enc == "utf8" ? text.toUtf8() : tdrgen::toCp1251(text);
    };
    // The text is passed apart from the option because a mark's KU is only a part of its option's
    // value; the option serves to name the culprit in the message.
    const auto real = [&](const QCommandLineOption &option, const QString &text) {
        bool good = false;
        const float v = text.toFloat(&good);
        // NaN and the infinities are written as given, for trying the viewer's defences.
        if (!good && text != "nan" && text != "inf" && text != "-inf") {
            ok = false;
            fail(QString("--%1 must be a number").arg(option.names().first()));
        }
        return good ? v : text.toDouble();
    };
    p.sn = std::uint32_t(number(sn, 0, 0xFFFFFFFFll));
    // The words stand for 0 to 4 in this order, so the default tdr is stored as 2.
    if (!parseEnum(parser.value(mode), {"off", "on", "tdr", "arm", "wave"}, p.mode)) {
        ok = false;
        fail("--mode must be off, on, tdr, arm, wave or a number 0 .. 4294967295");
    }
    if (!parseEnum(parser.value(status),
            {"failed", "passed", "skipped", "skipped-voltage", "failed-break"}, p.status)) {
        ok = false;
        fail("--status must be failed, passed, skipped, skipped-voltage, failed-break or a "
             "number 0 .. 4294967295");
    }
    // Gives every --mark in the order of the command line, which becomes the order in the record.
    const QStringList marks = parser.values(mark);
    if (marks.size() > 32) {
        ok = false;
        fail("at most 32 --mark");
    }
    for (const QString &m : marks) {
        // The note is the rest of the value, so it may hold colons itself.
        const int first = m.indexOf(':');
        // With 40:1.5:a:b the colons found are at 2 and 6, giving distance 40, KU 1.5 and the note
        // a:b. With no colon both are -1, and left(-1) below returns the whole text as the
        // distance.
        const int second = first < 0 ? -1 : m.indexOf(':', first + 1);
        tdrgen::Params::Mark out;
        bool good = false;
        const qulonglong distance = m.left(first).toULongLong(&good);
        if (!good || distance > 0xFFFFFFFFull) {
            ok = false;
            fail(QString("--mark %1: the distance must be 0 .. 4294967295 samples").arg(m));
        }
        out.distance = std::uint32_t(distance);
        // Stands when only a distance is given. Once there is a colon the KU must be a number, so
        // a mark with a note has to spell its KU out: 40::text is refused.
        out.KU_left = p.KU;
        if (first >= 0)
            out.KU_left = real(mark, m.mid(first + 1, second < 0 ? -1 : second - first - 1));
        if (second >= 0)
            out.note = encode(m.mid(second + 1));
        p.marks.append(out);
    }
    p.insulation_resistance = real(insulation, parser.value(insulation));
    p.loop_resistance = real(loop, parser.value(loop));
    p.capacity = real(capacity, parser.value(capacity));
    p.breakdown_voltage = real(breakdown, parser.value(breakdown));
    // Left alone when the option is absent, so the default in Params remains in force.
    if (parser.isSet(measuredLength))
        p.measured_cable_length = real(measuredLength, parser.value(measuredLength));
    if (parser.isSet(realLength))
        p.real_cable_length = real(realLength, parser.value(realLength));
    p.id_site = std::uint32_t(number(site, 0, 0xFFFFFFFFll));
    p.id_nodeA = std::uint32_t(number(nodeA, 0, 0xFFFFFFFFll));
    p.id_nodeB = std::uint32_t(number(nodeB, 0, 0xFFFFFFFFll));
    p.id_cable = std::uint32_t(number(cable, 0, 0xFFFFFFFFll));
    p.id_pair = std::uint8_t(number(pair, 0, 255));
    if (parser.isSet(note))
        p.note = encode(parser.value(note));
    // Every message has been printed by now, so only the exit code is left to give.
    if (!ok)
        return 2;
    // Copied only after the check above, so d and t are known to be valid here.
    p.year = d.year();
    p.month = d.month();
    p.day = d.day();
    p.hour = t.hour();
    p.minute = t.minute();
    p.second = t.second();

    if (!tdrgen::writeRecord(args.first(), tdrgen::makeRecord(p)))
        return fail(QString("cannot write %1").arg(args.first()));
    return 0;
}
