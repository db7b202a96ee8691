// varnel-batch: summaries, exports and reports of whole archives of records, without a window.
#include "appenvironment.h"
#include "batchjob.h"
#include "chartexport.h"
#include "tdrfile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char *const kUsage
    = "usage: varnel-batch summary [-o OUT.csv] PATH...\n"
      "       varnel-batch csv|png|svg|pdf|report [-o DIR] PATH...\n"
      "options: -j N, --ku KU, --zoom N, --smooth, --difference MASTER.tdr, --recursive, --quiet\n";

int usage(const QString &why)
{
    std::fprintf(stderr, "varnel-batch: %s\n%s", qPrintable(why), kUsage);
    return 2;
}

bool isCommand(const QString &c)
{
    return QStringList {"summary", "csv", "png", "svg", "pdf", "report"}.contains(c);
}

} // namespace

int main(int argc, char *argv[])
{
    // A worker keeps the window's and the toolkit's diagnostics to itself: they would bury
    // the tool's own messages.
    bool worker = false;
    for (int i = 1; i < argc; ++i)
        worker = worker || std::strcmp(argv[i], "--worker") == 0;
    if (worker)
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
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
        prepareApplicationEnvironment();
        app = std::make_unique<QApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Varnel"));

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption outOpt("o", "output", "OUT");
    const QCommandLineOption jobsOpt("j", "jobs", "N");
    const QCommandLineOption kuOpt("ku", "velocity factor", "KU");
    const QCommandLineOption zoomOpt("zoom", "zoom", "N");
    const QCommandLineOption smoothOpt("smooth", "smooth traces");
    const QCommandLineOption diffOpt("difference", "master", "MASTER");
    const QCommandLineOption recursiveOpt("recursive", "walk folders");
    const QCommandLineOption quietOpt("quiet", "no progress");
    const QCommandLineOption workerOpt("worker", "internal", "FORMAT");
    const QCommandLineOption stampOpt("stamp", "internal", "SECONDS");
    parser.addOptions({outOpt, jobsOpt, kuOpt, zoomOpt, smoothOpt, diffOpt, recursiveOpt, quietOpt,
        workerOpt, stampOpt});
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(parser.errorText());

    BatchOptions options;
    RenderOptions &render = options.render;
    render.smooth = parser.isSet(smoothOpt);
    if (parser.isSet(kuOpt)) {
        bool ok = false;
        const double ku = parser.value(kuOpt).toDouble(&ok);
        if (!ok || !std::isfinite(ku) || ku < 1 || ku > 10)
            return usage(QStringLiteral("--ku takes a number from 1 to 10"));
        render.ku = ku;
    }
    if (parser.isSet(zoomOpt)) {
        bool ok = false;
        const int zoom = parser.value(zoomOpt).toInt(&ok);
        if (!ok || zoom < 0 || zoom > 8)
            return usage(QStringLiteral("--zoom takes a whole number from 0 to 8"));
        render.zoom = zoom;
    }
    render.master = parser.value(diffOpt);
    if (parser.isSet(workerOpt)) {
        render.format = parser.value(workerOpt);
        ChartExport::setStampTime(
            QDateTime::fromSecsSinceEpoch(parser.value(stampOpt).toLongLong()));
        return runWorker(render);
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usage(QStringLiteral("no command"));
    options.command = positional.takeFirst();
    if (!isCommand(options.command))
        return usage(QStringLiteral("unknown command \"%1\"").arg(options.command));
    if (positional.isEmpty())
        return usage(QStringLiteral("no PATH"));
    options.paths = positional;
    options.output = parser.value(outOpt);
    options.quiet = parser.isSet(quietOpt);
    options.jobs = QThread::idealThreadCount();
    if (parser.isSet(jobsOpt)) {
        bool ok = false;
        options.jobs = parser.value(jobsOpt).toInt(&ok);
        if (!ok || options.jobs < 1 || options.jobs > 256)
            return usage(QStringLiteral("-j takes a whole number from 1 to 256"));
    }
    if (options.command == QLatin1String("summary")) {
        if (parser.isSet(kuOpt) || parser.isSet(zoomOpt) || render.smooth
            || !render.master.isEmpty())
            return usage(QStringLiteral("summary takes no drawing options"));
        return runSummary(options);
    }
    if (!render.master.isEmpty()) {
        const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
        const tdr::ReadResult read = tdr::readRecord(render.master, *record);
        if (!read.ok())
            return usage(QStringLiteral("%1: %2").arg(render.master, read.describe()));
        if (!read.note().isEmpty())
            std::fprintf(stderr, "%s: %s\n", qPrintable(QDir::toNativeSeparators(render.master)),
                qPrintable(read.note()));
    }
    render.format = options.command;
    // Every output of a run is stamped with one time: the start, or SOURCE_DATE_EPOCH (the
    // reproducible-builds convention) so that runs give the same bytes.
    bool fixed = false;
    qint64 stamp = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&fixed);
    if (!fixed || stamp < 0 || stamp > 253402300799)
        stamp = QDateTime::currentSecsSinceEpoch();
    options.workerArguments << "--worker" << render.format << "--stamp" << QString::number(stamp);
    if (render.ku)
        options.workerArguments << "--ku" << QString::number(*render.ku, 'g', 17);
    if (render.zoom)
        options.workerArguments << "--zoom" << QString::number(*render.zoom);
    if (render.smooth)
        options.workerArguments << "--smooth";
    if (!render.master.isEmpty())
        options.workerArguments << "--difference" << render.master;
    return runRender(options);
}
