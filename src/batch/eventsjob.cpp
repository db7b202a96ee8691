/*
 * Detects the events of each record of a walk and writes them as one CSV table, to stdout or a
 * file. The reference, if there is one, is read and analysed first, then the output is opened and
 * the header written, and only then are records taken. Walking and writing stay on the calling
 * thread and detection runs on the pool, so the failure flags need no lock. An Item carries one
 * record through these stages.
 */
#include "eventsjob.h"

#include "batchwalk.h"
#include "events.h"
#include "exportrows.h"
#include "filenames.h"
#include "orderedwork.h"
#include "progress.h"
#include "tdrfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Item
{
    QString path;
    QString lines; // the record's rows, CRLF ended
    // Set when the record was refused; its rows then stay empty.
    QString error;
};

QString csvLine(const QStringList &fields)
{
    QString text;
    for (int i = 0; i < fields.size(); ++i) {
        if (i)
            text += ',';
        text += exportrows::quoteField(fields[i]);
    }
    return text + QStringLiteral("\r\n");
}

struct Reference
{
    std::unique_ptr<Protocol_Ostrel::TDR_FILE_t> record;
    // Analysed once, shared by every record compared with it.
    events::ReferenceAnalysis analysis;
};

// Without a threshold the detector keeps its own default.
events::Options detectorOptions(const EventsOptions &opts)
{
    events::Options options;
    if (opts.thresholdDb)
        options.thresholdDb = *opts.thresholdDb;
    return options;
}

void detectOne(Item &item, const Reference *reference, const EventsOptions &opts)
{
    // One record per worker, cleared once; the detector reads only the drawn samples, so the
    // rest of the trace is not read.
    thread_local const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
    const tdr::ReadResult read = tdr::readWithoutTrace(item.path, *record);
    if (!read.ok()) {
        item.error = read.describe();
        return;
    }
    const SlotView slot = events::recordSlot(*record);
    // A KU given on the command line wins over the one stored in the record.
    const double mps = events::metresPerStepAt(opts.ku ? *opts.ku : double(record->ch.params.KU));
    // The threshold is not passed on the reference branch because it already went into the
    // reference's analysis.
    const QVector<events::Event> found = reference
        ? events::detectAgainst(slot, reference->analysis, mps)
        : events::detect(slot, mps, detectorOptions(opts));
    // Events are numbered from 0 within each record; a record without events adds no row.
    for (int k = 0; k < found.size(); ++k)
        item.lines += csvLine(QStringList {filenames::shownPath(item.path), QString::number(k)}
            + events::tableFields(found[k]));
}

} // namespace

int runEvents(const BatchOptions &options, const EventsOptions &opts)
{
    std::unique_ptr<Reference> reference;
    if (!opts.against.isEmpty()) {
        reference = std::make_unique<Reference>();
        reference->record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
        // Read before the output is opened, so a refused reference leaves an existing table
        // untouched.
        const tdr::ReadResult read = tdr::readRecord(opts.against, *reference->record);
        if (!read.ok()) {
            std::fprintf(stderr, "varnel-batch: %s: %s\n",
                qUtf8Printable(filenames::shownPath(opts.against)),
                qUtf8Printable(read.describe()));
            return 2;
        }
        reference->analysis = events::analyseReference(
            events::recordSlot(*reference->record), detectorOptions(opts));
    }

    Progress progress(options.quiet, options.paths, options.shard);
    std::unique_ptr<QFileDevice> out;
    if (options.output.isEmpty()) {
        auto stdoutFile = std::make_unique<QFile>();
        stdoutFile->open(stdout, QIODevice::WriteOnly);
        out = std::move(stdoutFile);
    } else {
        QDir().mkpath(QFileInfo(options.output).absolutePath());
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a run
        // that stops early leaves the old table in place.
        auto file = std::make_unique<QSaveFile>(options.output);
        if (!file->open(QIODevice::WriteOnly)) {
            progress.message(QStringLiteral("%1: %2").arg(
                filenames::shownPath(options.output), file->errorString()));
            return 1;
        }
        out = std::move(file);
    }
    bool failed = false;
    bool writeOk = out->write(csvLine(QStringList {QStringLiteral("path"), QStringLiteral("event")}
                       + events::tableColumns())
                                  .toUtf8())
        >= 0;

    // Records detected on all cores, written in walk order.
    batchwalk::TreeWalk walk(options.paths, options.shard);
    orderedwork::Stages<Item> stages;
    stages.next = [&](Item &item) {
        batchwalk::Entry entry;
        if (!walk.next(entry))
            return orderedwork::Take::End;
        item.path = entry.path;
        return orderedwork::Take::Item;
    };
    stages.work = [&](Item &item) { detectOne(item, reference.get(), opts); };
    // A refused record is reported and counted as a step, and the run goes on; only a failed write
    // returns false, which stops the stream.
    stages.write = [&](std::vector<Item> &chunk) {
        for (const Item &item : chunk) {
            if (!item.error.isEmpty()) {
                failed = true;
                progress.message(
                    QStringLiteral("%1: %2").arg(filenames::shownPath(item.path), item.error));
            }
            if (!item.lines.isEmpty() && out->write(item.lines.toUtf8()) < 0) {
                writeOk = false;
                return false;
            }
            progress.step();
        }
        return true;
    };
    // Chunks hold up to 512 records: 1300 records go through as 512, 512 and 276.
    if (writeOk)
        orderedwork::run(stages, 512, options.jobs);
    progress.finish();
    if (writeOk) {
        // A QSaveFile has to be committed or its rows are discarded, while stdout only needs its
        // buffer flushed. Both can still fail here, after every write() succeeded.
        if (auto *save = dynamic_cast<QSaveFile *>(out.get()))
            writeOk = save->commit();
        else
            writeOk = out->flush();
    }
    if (!writeOk) {
        const QString name = options.output.isEmpty() ? QStringLiteral("stdout")
                                                      : filenames::shownPath(options.output);
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(name), qUtf8Printable(out->errorString()));
        return 1;
    }
    // Refused records do not hold back the table: it is complete but for them, and the status is
    // 1.
    return failed ? 1 : 0;
}
