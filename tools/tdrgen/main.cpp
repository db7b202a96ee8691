// tdrgen: writes synthetic reflectograms, one file from the options or the repository's
// sample set.
#include "tdrwriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTime>

#include <cstdio>

namespace {

struct Sample
{
    const char *file;
    tdrgen::Params params;
};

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
    QVector<Sample> set;
    set.append(
        {"open_end.tdr", params(Kind::OpenEnd, 2.5f, 180, QDate(2021, 2, 15), QTime(9, 30, 5))});
    set.append({"short.tdr", params(Kind::Short, 2.5f, 120, QDate(2021, 3, 2), QTime(14, 12, 40))});
    set.append({"splice.tdr", params(Kind::Splice, 5.0f, 90, QDate(2022, 6, 21), QTime(11, 5, 0))});
    set.append({"wet_section.tdr",
        params(Kind::WetSection, 5.0f, 60, QDate(2023, 10, 9), QTime(16, 45, 30))});
    tdrgen::Params shifted = params(Kind::OpenEnd, 2.5f, 150, QDate(2024, 1, 18), QTime(8, 0, 12));
    shifted.delay = 20;
    shifted.shiftY = -6;
    shifted.gain = 18;
    set.append({"open_end_delayed.tdr", shifted});
    return set;
}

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

int fail(const QString &message)
{
    std::fprintf(stderr, "tdrgen: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tdrgen");

    QCommandLineParser parser;
    parser.setApplicationDescription("Writes synthetic .tdr reflectograms.");
    parser.addHelpOption();
    parser.addPositionalArgument("out", "The .tdr file to write.", "OUT.tdr");
    const QCommandLineOption samples("samples", "Write the sample set into DIR.", "DIR");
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
    parser.addOptions({samples, kind, minstep, delay, fault, shiftX, shiftY, ku, date, time, gain,
        average, pulse});
    parser.process(app);

    if (parser.isSet(samples)) {
        const QDir dir(parser.value(samples));
        if (!QDir().mkpath(dir.path()))
            return fail(QString("cannot create %1").arg(dir.path()));
        for (const Sample &s : sampleSet()) {
            const QString path = dir.filePath(s.file);
            if (!tdrgen::writeRecord(path, tdrgen::makeRecord(s.params)))
                return fail(QString("cannot write %1").arg(path));
            std::printf("%s\n", qPrintable(path));
        }
        return 0;
    }

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return fail("give one output file, or --samples DIR (see --help)");

    tdrgen::Params p;
    if (!parseKind(parser.value(kind), p.kind))
        return fail(QString("unknown kind %1").arg(parser.value(kind)));
    bool ok = true;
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
    p.KU = parser.value(ku).toFloat(&good);
    if (!good) {
        ok = false;
        fail("--ku must be a number");
    }
    const QDate d = QDate::fromString(parser.value(date), Qt::ISODate);
    if (!d.isValid() || d.year() < 2000 || d.year() > 2099) {
        ok = false;
        fail("--date must be YYYY-MM-DD in 2000 .. 2099");
    }
    const QTime t = QTime::fromString(parser.value(time), "HH:mm:ss");
    if (!t.isValid()) {
        ok = false;
        fail("--time must be HH:MM:SS");
    }
    if (!ok)
        return 2;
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
