/*
 * Carries out the batch commands over the records that a tree walk yields: one table of summary
 * rows, or one output file per record. outputClash walks the inputs and compares resolved paths,
 * returning an empty string when no output would land on another output or on an input. runSummary
 * decodes in-process through ordered stages and writes the rows in walk order. runRender instead
 * starts copies of this program as workers and hands each a record at a time over stdin, and
 * runWorker is the loop at the other end of those pipes. Both sides frame their fields with NUL
 * bytes, so a change to the framing must be made in both.
 */
#include "batchjob.h"

#include "batchsummary.h"
#include "batchwalk.h"
#include "filenames.h"
#include "orderedwork.h"
#include "progress.h"
#include "shard.h"
#include "tdrfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Apart from "report", the command's name doubles as the file suffix, so a new command gets its
// own name as suffix unless it is mapped here.
QString suffixFor(const QString &command)
{
    return command == QLatin1String("report") ? QStringLiteral("pdf") : command;
}

QString refusal(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(filenames::shownPath(path), reason);
}

// The path is filled when the record is taken from the walk, the rest by summarise, and the
// writing stage consumes it all. An empty error means the record was read; error and note are not
// both set.
struct SummaryItem
{
    QString path;
    QString line;
    QString error;
    QString note; // read, with something to say (a KU that is not a number)
};

void summarise(SummaryItem &item)
{
    // One record per worker, cleared once: a read fills all the summary looks at (the samples
    // past the drawn ones it never reads), so clearing 37 KB for each record is not needed.
    thread_local const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
    const tdr::ReadResult read = tdr::readWithoutTrace(item.path, *record);
    if (read.ok()) {
        item.line = batchsummary::row(item.path, record.get());
        item.note = read.note();
    } else {
        // A record that fails still gets a row, carrying the error. The row is built from a null
        // record because the thread's buffer may still hold values of an earlier read.
        item.error = read.describe();
        item.line = batchsummary::row(item.path, nullptr, item.error);
    }
}

// The file a path names once links and "." / ".." are resolved, for a file that need not exist
// yet: the deepest folder of it that exists is resolved and the rest appended.
QString resolvedPath(const QString &path)
{
    QString head = filenames::absolute(path);
    QString tail;
    // Cuts one name at a time off the end until what is left resolves. With /data/out a link to
    // /mnt/x and nothing below it yet, /data/out/new/a.pdf moves "/a.pdf" and then "/new" into the
    // tail, and the result is /mnt/x/new/a.pdf. If nothing resolves before the root is reached,
    // the absolute path is used as it is.
    while (!head.isEmpty()) {
        const QString canonical = filenames::canonical(head);
        if (!canonical.isEmpty())
            return canonical + tail;
        const int slash = head.lastIndexOf('/');
        if (slash <= 0)
            break;
        tail = head.mid(slash) + tail;
        head = head.left(slash);
    }
    return filenames::absolute(path);
}

QString shown(const QString &path)
{
    return filenames::shownPath(path);
}

} // namespace

// Without an output folder the result goes beside its record; with one, the record's relative path
// is kept below it. The clash check and the renderer both take their names from here, so what was
// checked is what gets written.
QString outputPath(const BatchOptions &options, const QString &recordPath, const QString &relative)
{
    const QString suffix = suffixFor(options.command);
    if (options.output.isEmpty())
        return batchwalk::withSuffix(recordPath, suffix);
    return options.output + '/' + batchwalk::withSuffix(relative, suffix);
}

QString outputClash(const BatchOptions &options)
{
    const bool summary = options.command == QLatin1String("summary");
    // A summary that goes to stdout replaces no file, so there is nothing to compare.
    if (summary && options.output.isEmpty())
        return QString();
    // The summary's one output would be picked up by a later walk of a folder it is in.
    const QString summaryOut = summary ? resolvedPath(options.output) : QString();
    if (summary && batchwalk::isRecordName(summaryOut)) {
        for (const QString &root : options.paths) {
            // The slash added to the root makes this a test for a whole folder name: /data/runs2/x
            // does not count as inside /data/runs.
            if (filenames::isFolder(root) && summaryOut.startsWith(resolvedPath(root) + '/'))
                return QStringLiteral("the output %1 is a record name inside the folder %2, "
                                      "which is read")
                    .arg(shown(options.output), shown(root));
        }
    }
    QHash<QString, QString> inputs; // resolved path -> as given
    QHash<QString, QString> outputs; // resolved output -> the record written there
    if (!options.render.master.isEmpty())
        inputs.insert(resolvedPath(options.render.master), options.render.master);
    // Every record of the run, not only this shard's: the shards of one run refuse it alike.
    batchwalk::TreeWalk walk(options.paths);
    batchwalk::Entry entry;
    while (walk.next(entry)) {
        const QString input = resolvedPath(entry.path);
        // The first spelling of a file is kept for the message when a later entry resolves to the
        // same path.
        if (!inputs.contains(input))
            inputs.insert(input, entry.path);
        if (summary)
            continue;
        const QString out = outputPath(options, entry.path, entry.relative);
        const QString key = resolvedPath(out);
        // Keys are resolved paths, so two outputs that differ in spelling but meet through a link
        // count as the same file.
        const auto previous = outputs.constFind(key);
        if (previous != outputs.constEnd())
            return QStringLiteral("%1 and %2 would both be written to %3")
                .arg(shown(*previous), shown(entry.path), shown(out));
        outputs.insert(key, entry.path);
    }
    if (summary) {
        const auto input = inputs.constFind(summaryOut);
        if (input != inputs.constEnd())
            return QStringLiteral("the output %1 is the record %2, which is read")
                .arg(shown(options.output), shown(*input));
        return QString();
    }
    // This has to wait until the walk is over, since an output may fall on a record that the walk
    // yields later. If several clash, the one reported depends on hash order.
    for (auto it = outputs.constBegin(); it != outputs.constEnd(); ++it) {
        const auto input = inputs.constFind(it.key());
        if (input != inputs.constEnd())
            return QStringLiteral("the output of %1 would replace the record %2")
                .arg(shown(it.value()), shown(*input));
    }
    return QString();
}

int runSummary(const BatchOptions &options)
{
    Progress progress(options.quiet, options.paths, options.shard);
    std::unique_ptr<QFileDevice> out;
    if (options.output.isEmpty()) {
        auto stdoutFile = std::make_unique<QFile>();
        stdoutFile->open(stdout, QIODevice::WriteOnly);
        out = std::move(stdoutFile);
    } else {
        QString reason;
        if (!filenames::makePath(filenames::folderOf(options.output), &reason)) {
            progress.message(QStringLiteral("%1: %2").arg(shown(options.output), reason));
            return 1;
        }
        // Qt's own words for this are "Filename refers to a directory".
        if (filenames::isFolder(options.output)) {
            progress.message(QStringLiteral("%1: %2").arg(shown(options.output),
                QCoreApplication::translate("exportrows", "a folder of that name is in the way")));
            return 1;
        }
        // QSaveFile writes to a temporary file and puts it in place only on commit, so a run that
        // fails before then leaves an earlier summary untouched.
        auto file = std::make_unique<QSaveFile>(options.output);
        if (!file->open(QIODevice::WriteOnly)) {
            progress.message(
                QStringLiteral("%1: %2").arg(shown(options.output), file->errorString()));
            return 1;
        }
        out = std::move(file);
    }
    bool failed = false;
    bool writeOk = out->write(batchsummary::header().toUtf8()) >= 0;

    // Records decoded on all cores, written in walk order.
    batchwalk::TreeWalk walk(options.paths, options.shard);
    orderedwork::Stages<SummaryItem> stages;
    stages.next = [&](SummaryItem &item) {
        batchwalk::Entry entry;
        if (!walk.next(entry))
            return orderedwork::Take::End;
        item.path = entry.path;
        return orderedwork::Take::Item;
    };
    stages.work = summarise;
    stages.write = [&](std::vector<SummaryItem> &chunk) {
        for (const SummaryItem &item : chunk) {
            if (!item.error.isEmpty()) {
                // An unreadable record makes the exit status 1 but does not stop the run; its row
                // is written and the summary is still committed.
                failed = true;
                progress.message(refusal(item.path, item.error));
            }
            if (!item.note.isEmpty())
                progress.message(refusal(item.path, item.note));
            if (out->write(item.line.toUtf8()) < 0) {
                // Kept outside the stages because the code after the run needs it: a failed write
                // skips the commit and ends in the error message below.
                writeOk = false;
                return false;
            }
            progress.step();
        }
        return true;
    };
    if (writeOk)
        orderedwork::run(stages, 512, options.jobs);
    progress.finish();
    // The file needs commit to appear under its name, while stdout only needs its buffer flushed.
    // Either can be the first to report a full disk, so the result counts as a write result.
    if (writeOk) {
        if (auto *save = dynamic_cast<QSaveFile *>(out.get()))
            writeOk = save->commit();
        else
            writeOk = out->flush();
    }
    if (!writeOk) {
        const QString name
            = options.output.isEmpty() ? QStringLiteral("stdout") : shown(options.output);
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(name), qUtf8Printable(out->errorString()));
        return 1;
    }
    return failed ? 1 : 0;
}

namespace {

// The parent's side of one child process. The buffer holds answer bytes not yet forming a whole
// answer, and inFlight the paths sent but not answered.
struct Worker
{
    std::unique_ptr<QProcess> process;
    QByteArray buffer;
    std::deque<QString> inFlight;
};

} // namespace

int runRender(const BatchOptions &options)
{
    Progress progress(options.quiet, options.paths, options.shard);
    batchwalk::TreeWalk walk(options.paths, options.shard);
    bool walkDone = false;
    bool failed = false;
    QEventLoop loop;
    // Workers are held by pointer because the signal handlers keep references to them, which must
    // stay valid while the vector grows.
    std::vector<std::unique_ptr<Worker>> workers;

    auto outputFor
        = [&](const batchwalk::Entry &e) { return outputPath(options, e.path, e.relative); };
    auto busy = [&] {
        for (const auto &w : workers)
            if (!w->inFlight.empty())
                return true;
        return false;
    };
    // Gives a free worker the next record. Existing outputs are skipped here, without a trip to a
    // worker, but still count as progress. When the walk is over, closing the pipe makes the
    // worker's read hit end of file and its loop end; the event loop quits once no worker has a
    // record in hand.
    auto feed = [&](Worker &w) {
        if (!walkDone && w.inFlight.empty()) {
            batchwalk::Entry entry;
            bool found = false;
            while (!found && walk.next(entry)) {
                if (options.skipExisting && shard::outputExists(outputFor(entry))) {
                    progress.step();
                    continue;
                }
                // The worker reads the record, once, and names it when it refuses it.
                found = true;
            }
            if (found) {
                w.inFlight.push_back(entry.path);
                // Two fields, record and output, each ended by NUL, a byte that a file name cannot
                // contain.
                w.process->write(filenames::encode(entry.path) + '\0'
                    + filenames::encode(outputFor(entry)) + '\0');
            } else {
                walkDone = true;
            }
        }
        if (walkDone && w.inFlight.empty())
            w.process->closeWriteChannel();
        if (walkDone && !busy())
            loop.quit();
    };
    // Declared ahead of its body because stopped and start each need to call the other.
    std::function<void(Worker &)> start;
    auto answers = [&](Worker &w) {
        w.buffer += w.process->readAllStandardOutput();
        for (;;) {
            // Positions of the NULs that end the status, path and message. For the bytes W, NUL,
            // a, NUL, NUL they are 1, 3 and 4: the path is the one byte at 2, the message is
            // empty, and 5 bytes are removed. A pipe may deliver part of an answer, which stays in
            // the buffer until the rest arrives.
            int fields[3];
            int from = 0;
            bool whole = true;
            for (int &f : fields) {
                f = w.buffer.indexOf('\0', from);
                if (f < 0) {
                    whole = false;
                    break;
                }
                from = f + 1;
            }
            if (!whole)
                break;
            const char status = w.buffer.at(0);
            const QString path
                = filenames::decode(w.buffer.mid(fields[0] + 1, fields[1] - fields[0] - 1));
            const QString text
                = QString::fromUtf8(w.buffer.mid(fields[1] + 1, fields[2] - fields[1] - 1));
            w.buffer.remove(0, fields[2] + 1);
            if (!w.inFlight.empty())
                w.inFlight.pop_front();
            if (status != 'W') {
                failed = true;
                // A record refused is named; an output not written names itself.
                progress.message(status == 'N' ? text : refusal(path, text));
            } else if (!text.isEmpty()) {
                // Written, with what its read had to say (a corrected KU).
                progress.message(refusal(path, text));
            }
            progress.step();
        }
        // The worker lives on: the next record goes to it as soon as it is free.
        feed(w);
    };
    auto stopped = [&](Worker &w) {
        answers(w);
        // A worker has one record in hand at a time; one that dies takes only that record with
        // it, and a new worker takes the rest.
        while (!w.inFlight.empty()) {
            failed = true;
            progress.message(refusal(w.inFlight.front(), QStringLiteral("the renderer stopped")));
            progress.step();
            w.inFlight.pop_front();
        }
        if (!walkDone)
            start(w);
        else if (walkDone && !busy())
            loop.quit();
    };
    start = [&](Worker &w) {
        w.process = std::make_unique<QProcess>();
        // Half an answer left by a previous process would otherwise be joined to the first answer
        // of the new one.
        w.buffer.clear();
        // Error output passes straight through to the parent's stderr, so stdout carries answers
        // alone.
        w.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A PDF lists its fonts in the order of a hash table: a fixed seed gives the same
        // bytes on every run.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
        w.process->setProcessEnvironment(environment);
        QObject::connect(
            w.process.get(), &QProcess::readyReadStandardOutput, [&w, &answers] { answers(w); });
        // Queued because stopped may replace this very QProcess, which must not be destroyed while
        // it is still emitting its signal.
        QObject::connect(
            w.process.get(), QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
            [&w, &stopped] { stopped(w); }, Qt::QueuedConnection);
        w.process->start(QCoreApplication::applicationFilePath(), options.workerArguments);
        if (!w.process->waitForStarted()) {
            std::fprintf(
                stderr, "cannot start a worker: %s\n", qPrintable(w.process->errorString()));
            std::exit(1);
        }
        feed(w);
    };
    for (int i = 0; i < std::max(1, options.jobs); ++i) {
        workers.push_back(std::make_unique<Worker>());
        start(*workers.back());
        // Avoids starting processes with nothing to do: with 3 records and 8 jobs, the fourth
        // worker finds the walk over and no more are started.
        if (walkDone)
            break;
    }
    // A quit called before exec has no effect, so the loop is not entered when the work had
    // already run out during start-up.
    if (!(walkDone && !busy()))
        loop.exec();
    for (auto &w : workers) {
        w->process->closeWriteChannel();
        // Handlers are cut off before the wait, so that nothing arriving now reaches answers or
        // starts another worker. The wait has no time limit.
        w->process->disconnect();
        w->process->waitForFinished(-1);
    }
    progress.finish();
    return failed ? 1 : 0;
}

namespace {

// True for a field closed by its NUL, even an empty one. End of input before the NUL gives false,
// so a request cut short is never acted on. The int keeps EOF distinct from a byte of value 255.
bool readField(QByteArray &field)
{
    field.clear();
    for (int c; (c = std::getc(stdin)) != EOF;) {
        if (c == 0)
            return true;
        field += char(c);
    }
    return false;
}

} // namespace

// Answers each request with status, path and message, the layout that runRender takes apart. W
// stands for written, R for refused and N for any other result. The exit status is 0 even after
// refusals, as those travel in the answers. Other output on stdout would break the framing.
int runWorker(const RenderOptions &options)
{
    // One worker draws record after record with one renderer.
    RecordRender renderer(options);
    QByteArray path, out;
    while (readField(path) && readField(out)) {
        QString message;
        const RenderResult result
            = renderer.render(filenames::decode(path), filenames::decode(out), &message);
        const char status = result == RenderResult::Written ? 'W'
            : result == RenderResult::Refused               ? 'R'
                                                            : 'N';
        QByteArray answer(1, status);
        // The path goes back as the bytes that came in, so the parent decodes exactly what it
        // encoded.
        answer += '\0' + path + '\0' + message.toUtf8() + '\0';
        std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout);
        // Stdout to a pipe is buffered, and the parent sends the next record only after this
        // answer. Without the flush both sides would wait for each other.
        std::fflush(stdout);
    }
    return 0;
}
