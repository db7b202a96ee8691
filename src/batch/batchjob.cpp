#include "batchjob.h"

#include "batchsummary.h"
#include "batchwalk.h"
#include "tdrfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

QString suffixFor(const QString &command)
{
    return command == QLatin1String("report") ? QStringLiteral("pdf") : command;
}

// The one-line bar on a terminal's stderr: done / total, files per second, time left. The
// total comes from a first walk that only counts.
class Progress
{
public:
    Progress(bool quiet, const QStringList &paths)
        : m_on(!quiet && isatty(STDERR_FILENO))
    {
        if (!m_on)
            return;
        batchwalk::TreeWalk walk(paths);
        batchwalk::Entry entry;
        while (walk.next(entry))
            ++m_total;
        m_clock.start();
    }
    void step()
    {
        ++m_done;
        if (m_on && (m_done == m_total || m_clock.elapsed() - m_shown >= 100)) {
            m_shown = m_clock.elapsed();
            draw();
        }
    }
    // A message on its own line, the bar drawn again under it.
    void message(const QString &text)
    {
        if (m_on)
            std::fputs("\r\033[K", stderr);
        std::fputs(text.toUtf8().constData(), stderr);
        std::fputc('\n', stderr);
        if (m_on && m_done)
            draw();
    }
    void finish()
    {
        if (m_on && m_done)
            std::fputc('\n', stderr);
    }

private:
    void draw()
    {
        const double seconds = std::max<qint64>(m_clock.elapsed(), 1) / 1000.0;
        const double rate = m_done / seconds;
        const qint64 left = rate > 0 ? qint64((m_total - m_done) / rate) : 0;
        const int width = 30;
        const int filled = m_total ? int(qint64(width) * m_done / m_total) : width;
        const QString bar = QString(filled, '#') + QString(width - filled, '.');
        const QString line = QStringLiteral("\r\033[K[%1] %2/%3  %4 files/s  %5:%6 left")
                                 .arg(bar)
                                 .arg(m_done)
                                 .arg(m_total)
                                 .arg(rate, 0, 'f', 1)
                                 .arg(left / 60)
                                 .arg(left % 60, 2, 10, QLatin1Char('0'));
        std::fputs(line.toUtf8().constData(), stderr);
        std::fflush(stderr);
    }

    bool m_on;
    qint64 m_total = 0, m_done = 0, m_shown = -1000;
    QElapsedTimer m_clock;
};

QString refusal(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

struct SummaryItem
{
    QString path;
    QString line;
    QString error;
    QString note; // read, with something to say (a KU that is not a number)
};

void summarise(SummaryItem &item)
{
    const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
    const tdr::ReadResult read = tdr::readRecord(item.path, *record);
    if (read.ok()) {
        item.line = batchsummary::row(item.path, record.get());
        item.note = read.note();
    } else {
        item.error = read.describe();
        item.line = batchsummary::row(item.path, nullptr, item.error);
    }
}

} // namespace

int runSummary(const BatchOptions &options)
{
    Progress progress(options.quiet, options.paths);
    std::unique_ptr<QFileDevice> out;
    if (options.output.isEmpty()) {
        auto stdoutFile = std::make_unique<QFile>();
        stdoutFile->open(stdout, QIODevice::WriteOnly);
        out = std::move(stdoutFile);
    } else {
        QDir().mkpath(QFileInfo(options.output).absolutePath());
        auto file = std::make_unique<QSaveFile>(options.output);
        if (!file->open(QIODevice::WriteOnly)) {
            progress.message(QStringLiteral("%1: %2").arg(
                QDir::toNativeSeparators(options.output), file->errorString()));
            return 1;
        }
        out = std::move(file);
    }
    bool failed = false;
    bool writeOk = out->write(batchsummary::header().toUtf8()) >= 0;

    // Records in chunks decoded on all cores, written in walk order; a chunk at a time is
    // held, whatever the size of the archive.
    batchwalk::TreeWalk walk(options.paths);
    const int chunkSize = 512;
    std::vector<SummaryItem> chunk;
    bool more = true;
    while (more && writeOk) {
        chunk.clear();
        batchwalk::Entry entry;
        while (int(chunk.size()) < chunkSize && (more = walk.next(entry)))
            chunk.push_back({entry.path, QString(), QString(), QString()});
        std::atomic<int> next {0};
        auto work = [&] {
            for (int i; (i = next++) < int(chunk.size());)
                summarise(chunk[size_t(i)]);
        };
        const int threads = std::max(1, std::min<int>(options.jobs, int(chunk.size()) / 16 + 1));
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread &t : pool)
            t.join();
        for (const SummaryItem &item : chunk) {
            if (!item.error.isEmpty()) {
                failed = true;
                progress.message(refusal(item.path, item.error));
            }
            if (!item.note.isEmpty())
                progress.message(refusal(item.path, item.note));
            if (out->write(item.line.toUtf8()) < 0) {
                writeOk = false;
                break;
            }
            progress.step();
        }
    }
    progress.finish();
    if (writeOk) {
        if (auto *save = dynamic_cast<QSaveFile *>(out.get()))
            writeOk = save->commit();
        else
            writeOk = out->flush();
    }
    if (!writeOk) {
        const QString name = options.output.isEmpty() ? QStringLiteral("stdout")
                                                      : QDir::toNativeSeparators(options.output);
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(out->errorString()));
        return 1;
    }
    return failed ? 1 : 0;
}

namespace {

struct Worker
{
    std::unique_ptr<QProcess> process;
    QByteArray buffer;
    std::deque<QString> inFlight;
};

} // namespace

int runRender(const BatchOptions &options)
{
    Progress progress(options.quiet, options.paths);
    batchwalk::TreeWalk walk(options.paths);
    const QString suffix = suffixFor(options.command);
    bool walkDone = false;
    bool failed = false;
    QEventLoop loop;
    std::vector<std::unique_ptr<Worker>> workers;

    auto outputFor = [&](const batchwalk::Entry &e) {
        if (options.output.isEmpty())
            return batchwalk::withSuffix(e.path, suffix);
        return options.output + '/' + batchwalk::withSuffix(e.relative, suffix);
    };
    auto busy = [&] {
        for (const auto &w : workers)
            if (!w->inFlight.empty())
                return true;
        return false;
    };
    auto feed = [&](Worker &w) {
        if (!walkDone && w.inFlight.empty()) {
            batchwalk::Entry entry;
            bool found = false;
            while (!found && walk.next(entry)) {
                // Refusals need no worker: a hostile archive costs no process per bad file.
                const auto probe = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
                const tdr::ReadResult read = tdr::readRecord(entry.path, *probe);
                found = read.ok();
                if (found && !read.note().isEmpty())
                    progress.message(refusal(entry.path, read.note()));
                if (!found) {
                    failed = true;
                    progress.message(refusal(entry.path, read.describe()));
                    progress.step();
                }
            }
            if (found) {
                w.inFlight.push_back(entry.path);
                w.process->write(entry.path.toUtf8() + '\0' + outputFor(entry).toUtf8() + '\0');
            } else {
                walkDone = true;
            }
        }
        if (walkDone && w.inFlight.empty())
            w.process->closeWriteChannel();
        if (walkDone && !busy())
            loop.quit();
    };
    std::function<void(Worker &)> start;
    auto answers = [&](Worker &w) {
        w.buffer += w.process->readAllStandardOutput();
        for (;;) {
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
                = QString::fromUtf8(w.buffer.mid(fields[0] + 1, fields[1] - fields[0] - 1));
            const QString text
                = QString::fromUtf8(w.buffer.mid(fields[1] + 1, fields[2] - fields[1] - 1));
            w.buffer.remove(0, fields[2] + 1);
            if (!w.inFlight.empty())
                w.inFlight.pop_front();
            if (status != 'W') {
                failed = true;
                progress.message(refusal(path, text));
            }
            progress.step();
        }
        if (walkDone && !busy())
            loop.quit();
    };
    auto stopped = [&](Worker &w) {
        answers(w);
        // A worker draws one record; one that dies takes only that record with it.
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
        w.buffer.clear();
        w.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A PDF lists its fonts in the order of a hash table: a fixed seed gives the same
        // bytes on every run.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
        w.process->setProcessEnvironment(environment);
        QObject::connect(
            w.process.get(), &QProcess::readyReadStandardOutput, [&w, &answers] { answers(w); });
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
        if (walkDone)
            break;
    }
    if (!(walkDone && !busy()))
        loop.exec();
    for (auto &w : workers) {
        w->process->closeWriteChannel();
        w->process->disconnect();
        w->process->waitForFinished(-1);
    }
    progress.finish();
    return failed ? 1 : 0;
}

namespace {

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

int runWorker(const RenderOptions &options)
{
    QByteArray path, out;
    while (readField(path) && readField(out)) {
        QString message;
        const RenderResult result
            = renderRecord(QString::fromUtf8(path), QString::fromUtf8(out), options, &message);
        const char status = result == RenderResult::Written ? 'W'
            : result == RenderResult::Refused               ? 'R'
                                                            : 'N';
        QByteArray answer(1, status);
        answer += '\0' + path + '\0' + message.toUtf8() + '\0';
        std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout);
        std::fflush(stdout);
        // One record per process: the toolkit's caches make a picture differ by a few pixels
        // with what was drawn before it in the same process, and outputs must not depend on
        // the order or on which worker drew them.
        break;
    }
    return 0;
}
