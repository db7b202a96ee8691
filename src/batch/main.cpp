// varnel-batch: summaries, exports and reports of whole archives of records, without a window.
#include "appenvironment.h"
#include "archivejobs.h"
#include "batchjob.h"
#include "chartexport.h"
#include "events.h"
#include "eventsjob.h"
#include "exportrows.h"
#include "filenames.h"
#include "shard.h"
#include "tdrfile.h"
#include "velocity.h"
#include "zoomrules.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Printed after the reason for a usage error, and at the head of the help.
const char *const kUsage
    = "usage: varnel-batch summary [-o OUT.csv] PATH...\n"
      "       varnel-batch csv|png|svg|pdf|report [-o DIR] PATH...\n"
      "       varnel-batch events [-o OUT.csv] [--against REF.tdr] [--threshold DB] PATH...\n"
      "       varnel-batch merge OUT.csv\n"
      "       varnel-batch index|history|changes ... (the archive index; see README)\n"
      "options: -j N, --ku KU, --zoom N, --smooth, --difference MASTER.tdr, --recursive, --quiet,\n"
      "         --shard K/N, --files-from FILE|-, --skip-existing\n";

// The limits of --ku and --zoom are filled in from the viewer's own.
const char *const kHelp
    = "\n"
      "summary   one CSV row per record, to stdout or OUT.csv\n"
      "csv, png, svg, pdf, report\n"
      "          one file per record, beside it or mirrored under DIR\n"
      "PATH      a record file, or a folder walked for *.tdr\n"
      "-j N      worker processes (default: the CPUs this process may use)\n"
      "--ku KU   velocity factor, %1 .. %2      --zoom N   0 .. %3\n"
      "--smooth  smooth traces                 --difference MASTER.tdr   against a master\n"
      "--quiet   no progress line              -h, --help   --version\n"
      "events    one CSV row per detected event; --against REF.tdr on the difference,\n"
      "          --threshold DB above the noise\n"
      "--shard K/N           only the records of shard K of N (1 <= K <= N); with -o OUT.csv\n"
      "                      the table is written to OUT.csv.part-K-of-N\n"
      "--files-from FILE|-   also the PATHs listed in FILE (or stdin), each followed by NUL\n"
      "--skip-existing       outputs that are there already are not written again\n"
      "merge OUT.csv         the parts OUT.csv.part-K-of-N, K = 1 .. N, into OUT.csv\n"
      "exit status: 0 all written, 1 some refused or not written, 2 usage error\n";

// Returns the exit status for a usage error, so that a caller can report and leave in one
// statement.
int usage(const QString &why)
{
    std::fprintf(stderr, "varnel-batch: %s\n%s", qUtf8Printable(why), kUsage);
    return 2;
}

// The commands that go through the option parser. merge and the archive index commands are absent
// because main() hands them over before parsing.
bool isCommand(const QString &c)
{
    return QStringList {"summary", "csv", "png", "svg", "pdf", "report", "events"}.contains(c);
}

// events: the detector's options checked, the reference read before any record.
int runEventsCommand(const QCommandLineParser &parser, const BatchOptions &options,
    const RenderOptions &render, const QCommandLineOption &againstOpt,
    const QCommandLineOption &thresholdOpt)
{
    // --ku is not refused here: the detector uses it to turn steps into metres.
    if (parser.isSet(QStringLiteral("zoom")) || render.smooth || !render.master.isEmpty())
        return usage(QStringLiteral("events takes no drawing options"));
    EventsOptions events;
    events.ku = render.ku;
    if (parser.isSet(thresholdOpt)) {
        bool ok = false;
        const double db = parser.value(thresholdOpt).toDouble(&ok);
        if (!ok || !std::isfinite(db) || db < events::kMinThresholdDb
            || db > events::kMaxThresholdDb)
            return usage(QStringLiteral("--threshold takes a number of dB from %1 to %2")
                             .arg(events::kMinThresholdDb)
                             .arg(events::kMaxThresholdDb));
        events.thresholdDb = db;
    }
    events.against = parser.value(againstOpt);
    // A trial read, so that a bad reference ends as a usage error; the record is dropped and
    // runEvents() reads the file again. The test is on the option and not on its value, since
    // runEvents() takes an empty path to mean no reference.
    if (parser.isSet(againstOpt)) {
        const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
        const tdr::ReadResult read = tdr::readRecord(events.against, *record);
        if (!read.ok())
            return usage(QStringLiteral("%1: %2").arg(
                filenames::shownPath(events.against), read.describe()));
    }
    return runEvents(options, events);
}

} // namespace

// Sets up the process, turns the arguments into BatchOptions and hands them to the job of the
// command. The order matters: the worker role is settled before the application object exists,
// commands with arguments of their own leave before the parser, and a worker leaves before a
// command and paths are demanded.
int main(int argc, char *argv[])
{
    // A worker keeps the window's and the toolkit's diagnostics to itself: they would bury
    // the tool's own messages.
    bool worker = false;
    // Searched by hand because the answer decides which application object to create, and the
    // parser runs only after that.
    for (int i = 1; i < argc; ++i)
        worker = worker || std::strcmp(argv[i], "--worker") == 0;
    if (worker)
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            // Debug, info and warning messages are dropped.
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    // Only the workers draw; the run that walks and hands out the records needs no platform.
    std::unique_ptr<QCoreApplication> app;
    if (!worker) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        // Nothing is ever shown: drawing needs no display, and gives the same pictures with one.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Like the platform variable above, this has to come before the QApplication, which
        // chooses its platform when constructed.
        prepareApplicationEnvironment();
        app = std::make_unique<QApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Varnel"));
    // Recognised only as the first argument; an option put before it sends the line to the parser
    // below, which does not know this command.
    if (argc > 1 && std::strcmp(argv[1], "merge") == 0)
        return shard::runMerge(filenames::arguments(argc, argv));
    if (argc > 1 && archivejobs::isCommand(QString::fromLocal8Bit(argv[1])))
        return archivejobs::run(filenames::arguments(argc, argv));

    QCommandLineParser parser;
    // Makes -ku 0.7 mean --ku 0.7 instead of the separate letters k and u.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The second string is the description and not a longer name: this option is -o only, and the
    // next one -j only.
    const QCommandLineOption outOpt("o", "output", "OUT");
    const QCommandLineOption jobsOpt("j", "jobs", "N");
    const QCommandLineOption kuOpt("ku", "velocity factor", "KU");
    const QCommandLineOption zoomOpt("zoom", "zoom", "N");
    const QCommandLineOption smoothOpt("smooth", "smooth traces");
    const QCommandLineOption diffOpt("difference", "master", "MASTER");
    const QCommandLineOption recursiveOpt("recursive", "walk folders");
    const QCommandLineOption quietOpt("quiet", "no progress");
    // This option and --stamp are what a render run puts on the command line of its workers, at
    // the end of main().
    const QCommandLineOption workerOpt("worker", "internal", "FORMAT");
    const QCommandLineOption stampOpt("stamp", "internal", "SECONDS");
    const QCommandLineOption helpOpt(QStringList {"h", "help"}, "usage");
    const QCommandLineOption versionOpt("version", "version");
    parser.addOptions({outOpt, jobsOpt, kuOpt, zoomOpt, smoothOpt, diffOpt, recursiveOpt, quietOpt,
        workerOpt, stampOpt, helpOpt, versionOpt});
    const QCommandLineOption againstOpt("against", "reference", "REF");
    const QCommandLineOption thresholdOpt("threshold", "dB above the noise", "DB");
    parser.addOptions({againstOpt, thresholdOpt});
    const QCommandLineOption shardOpt("shard", "this shard of the records", "K/N");
    const QCommandLineOption filesFromOpt("files-from", "NUL-separated PATHs", "FILE");
    const QCommandLineOption skipOpt("skip-existing", "keep outputs already there");
    parser.addOptions({shardOpt, filesFromOpt, skipOpt});
    // The arguments as their bytes: a name that is not UTF-8 still names its file.
    if (!parser.parse(filenames::arguments(argc, argv)))
        return usage(parser.errorText());
    // Answered before the command is looked for, so --help and --version work on their own.
    if (parser.isSet(helpOpt)) {
        std::fputs(kUsage, stdout);
        // The three numbers replace %1, %2 and %3 in the order of these calls.
        const QString help = QString::fromLatin1(kHelp)
                                 .arg(velocity::kKuMin)
                                 .arg(velocity::kKuMax)
                                 .arg(zoom::kMaxZoom);
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(versionOpt)) {
        std::printf("varnel-batch (%s)\n", qPrintable(exportrows::programName()));
        return 0;
    }

    BatchOptions options;
    RenderOptions &render = options.render;
    render.smooth = parser.isSet(smoothOpt);
    // Left unset without --ku, which the code below tells apart from a given value.
    if (parser.isSet(kuOpt)) {
        bool ok = false;
        const double ku = parser.value(kuOpt).toDouble(&ok);
        if (!ok || !std::isfinite(ku) || ku < velocity::kKuMin || ku > velocity::kKuMax)
            return usage(QStringLiteral("--ku takes a number from %1 to %2")
                             .arg(velocity::kKuMin)
                             .arg(velocity::kKuMax));
        render.ku = ku;
    }
    if (parser.isSet(zoomOpt)) {
        bool ok = false;
        const int zoom = parser.value(zoomOpt).toInt(&ok);
        if (!ok || zoom < 0 || zoom > zoom::kMaxZoom)
            return usage(
                QStringLiteral("--zoom takes a whole number from 0 to %1").arg(zoom::kMaxZoom));
        render.zoom = zoom;
    }
    render.master = parser.value(diffOpt);
    // A worker has its drawing options by now, checked by the same code as the user's. It has no
    // command or paths on its command line: the records come on stdin.
    if (parser.isSet(workerOpt)) {
        render.format = parser.value(workerOpt);
        ChartExport::setStampTime(
            QDateTime::fromSecsSinceEpoch(parser.value(stampOpt).toLongLong()));
        return runWorker(render);
    }

    // Options may stand between the positional arguments: "csv -j 4 a.tdr" gives "csv" and
    // "a.tdr", and the first is the command.
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QStringLiteral("no command"));
    options.command = positional.takeFirst();
    if (!isCommand(options.command))
        return usage(QStringLiteral("unknown command \"%1\"").arg(options.command));
    // A list of files can stand in for the paths.
    if (positional.isEmpty() && !parser.isSet(filesFromOpt))
        return usage(QStringLiteral("no PATH"));
    options.paths = positional;
    if (parser.isSet(filesFromOpt)) {
        QString reason;
        if (!shard::readFileList(parser.value(filesFromOpt), &options.paths, &reason))
            return usage(reason);
    }
    options.output = parser.value(outOpt);
    options.quiet = parser.isSet(quietOpt);
    options.skipExisting = parser.isSet(skipOpt);
    if (parser.isSet(shardOpt)) {
        QString reason;
        if (!batchselect::parseShard(parser.value(shardOpt), &options.shard, &reason))
            return usage(reason);
        // Each shard writes a table of its own, joined by `merge`.
        const bool table = options.command == QLatin1String("summary")
            || options.command == QLatin1String("events");
        // With --shard 2/5, OUT.csv becomes OUT.csv.part-2-of-5. The name is changed here so that
        // the clash check and the --skip-existing test below both look at the part and not at the
        // joined table. A table sent to stdout has no name to change.
        if (table && !options.output.isEmpty())
            options.output = batchselect::partName(options.output, options.shard);
    }
    options.jobs = shard::defaultJobs();
    if (parser.isSet(jobsOpt)) {
        bool ok = false;
        options.jobs = parser.value(jobsOpt).toInt(&ok);
        // A value that is not a whole number, as well as one out of range, is refused instead of
        // falling back to the default.
        if (!ok || options.jobs < 1 || options.jobs > 256)
            return usage(QStringLiteral("-j takes a whole number from 1 to 256"));
    }
    // Needs the final paths, output name and shard, so it comes after all of them are set.
    const QString clash = outputClash(options);
    if (!clash.isEmpty())
        return usage(clash);
    // A table written whole by an earlier run of the same shard is done.
    const bool tableCommand
        = options.command == QLatin1String("summary") || options.command == QLatin1String("events");
    // Leaves with status 0 before any record is read. A table for stdout is not skipped, and the
    // render commands pass this point with the flag still in their options.
    if (tableCommand && options.skipExisting && !options.output.isEmpty()
        && shard::outputExists(options.output))
        return 0;
    if (options.command == QLatin1String("summary")) {
        // A summary is not drawn, so options that would have no effect are refused instead of
        // ignored.
        if (parser.isSet(kuOpt) || parser.isSet(zoomOpt) || render.smooth
            || !render.master.isEmpty())
            return usage(QStringLiteral("summary takes no drawing options"));
        return runSummary(options);
    }
    const bool eventOptions = parser.isSet(againstOpt) || parser.isSet(thresholdOpt);
    if (options.command == QLatin1String("events"))
        return runEventsCommand(parser, options, render, againstOpt, thresholdOpt);
    if (eventOptions)
        return usage(QStringLiteral("--against and --threshold are options of events"));
    // The master is read once here so that a bad one gives a single usage error before any worker
    // is started; the record itself is not kept.
    if (!render.master.isEmpty()) {
        const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
        const tdr::ReadResult read = tdr::readRecord(render.master, *record);
        if (!read.ok())
            return usage(
                QStringLiteral("%1: %2").arg(filenames::shownPath(render.master), read.describe()));
        // A note does not refuse the master: it is shown and the run goes on.
        if (!read.note().isEmpty())
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(filenames::shownPath(render.master)),
                qUtf8Printable(read.note()));
    }
    // The command's name doubles as the output format, and reaches the workers as the value of
    // --worker.
    render.format = options.command;
    // Every output of a run is stamped with one time: the start, or SOURCE_DATE_EPOCH (the
    // reproducible-builds convention) so that runs give the same bytes.
    bool fixed = false;
    qint64 stamp = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&fixed);
    // A variable that is unset, not a number, negative or above the limit falls back to the
    // current time.
    if (!fixed || stamp < 0 || stamp > 253402300799)
        stamp = QDateTime::currentSecsSinceEpoch();
    // The stamp is taken once and handed to the workers, since each reading its own clock would
    // give files of one run different times.
    options.workerArguments << "--worker" << render.format << "--stamp" << QString::number(stamp);
    // 17 significant digits bring back exactly the same double in the worker. The default of 6
    // would turn 0.6543217 into 0.654322.
    if (render.ku)
        options.workerArguments << "--ku" << QString::number(*render.ku, 'g', 17);
    // Tests whether a zoom was given and not its value, so an explicit 0 is passed on as well.
    if (render.zoom)
        options.workerArguments << "--zoom" << QString::number(*render.zoom);
    if (render.smooth)
        options.workerArguments << "--smooth";
    if (!render.master.isEmpty())
        options.workerArguments << "--difference" << render.master;
    return runRender(options);
}
