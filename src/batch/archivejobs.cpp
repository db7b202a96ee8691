#include "archivejobs.h"

#include "archiveaddress.h"
#include "archivecompare.h"
#include "archivedb.h"
#include "archiverecord.h"
#include "batchwalk.h"
#include "events.h"
#include "exportrows.h"
#include "filenames.h"
#include "orderedwork.h"
#include "progress.h"
#include "shard.h"
#include "tdrfile.h"

#include <QCommandLineParser>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace archivejobs {

namespace {

const char *const kUsage = "usage: varnel-batch index [--db DB] [-j N] [--quiet] PATH...\n"
                           "       varnel-batch history [--db DB] --pair SITE/CABLE/PAIR "
                           "[--since DATE]\n"
                           "       varnel-batch changes [--db DB] [--since DATE] "
                           "[--threshold DB]\n"
                           "DB: a SQLite file (default: the user's data folder) or "
                           "postgresql://[user@][host][:port]/dbname[?host=/socket/dir]\n";

int usage(const QString &why)
{
    std::fprintf(stderr, "varnel-batch: %s\n%s", qPrintable(why), kUsage);
    return 2;
}

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

struct Options
{
    QString command;
    archive::Address address;
    QStringList paths;
    int jobs = 1;
    bool quiet = false;
    archive::PairKey pair; // history
    QString since; // timeKey form; empty for all
    double thresholdDb = events::kDefaultThresholdDb;
};

// --- index -------------------------------------------------------------------------------

// One file of a batch: looked at on a worker thread, and read there when it is new or changed.
struct Item
{
    QString path;
    archive::FileStat stat;
    bool known = false; // the archive had a row for it
    archive::FileStat knownStat; // as the row has it
    bool unchanged = false; // found as the row has it: not read
    bool ok = false;
    QString error;
    archive::RecordEntry entry;
    QVector<events::Event> found; // the detector's events, at its default threshold
};

// The size and modification time of the file a path names (through links), milliseconds cut as
// QFileInfo cuts them, without its trip through local time; and whether it is a plain file.
archive::FileStat statOf(const QString &path, bool *isFile = nullptr)
{
    archive::FileStat stat;
    struct stat st;
    const bool found = ::stat(filenames::encode(path).constData(), &st) == 0;
    if (found) {
        stat.size = qint64(st.st_size);
        stat.mtimeMs = qint64(st.st_mtim.tv_sec) * 1000 + qint64(st.st_mtim.tv_nsec) / 1000000;
    }
    if (isFile)
        *isFile = found && S_ISREG(st.st_mode);
    return stat;
}

void readItem(Item &item)
{
    bool isFile = false;
    item.stat = statOf(item.path, &isFile);
    // Same size and time: taken as unchanged without reading it.
    if (item.known && isFile && item.stat == item.knownStat) {
        item.unchanged = true;
        return;
    }
    const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
    const tdr::ReadResult read = tdr::readRecord(item.path, *record);
    item.ok = read.ok();
    if (!item.ok) {
        item.error = read.describe();
        return;
    }
    item.entry = archive::makeEntry(item.path, item.stat, *record);
    item.found = events::detect(item.entry.trace.view(), item.entry.trace.metresPerStep);
}

// Set by SIGINT and SIGTERM: the index stops between two transactions.
std::atomic<bool> g_interrupted {false};

void onInterrupt(int)
{
    g_interrupted = true;
}

void catchInterrupts()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // Also where the shell started us with SIGINT ignored (a background job of a script).
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

struct Tally
{
    qint64 added = 0, updated = 0, unchanged = 0, removed = 0, refused = 0;
};

class Indexer
{
public:
    Indexer(archive::Database &db, const Options &options, Progress &progress)
        : m_db(db)
        , m_options(options)
        , m_progress(progress)
    { }

    // False when the database failed; refusals of files only make the run's status 1.
    bool run();
    const Tally &tally() const { return m_tally; }
    bool refusedSome() const { return m_refusedSome; }

private:
    enum class Considered { Item, Failed };

    orderedwork::Take next(Item &item);
    bool startFile(const QString &path);
    bool endWalk();
    Considered consider(Item &item, const QString &path, bool inWalkedFolder);
    bool enterFolder(const QString &folder);
    void leaveFolder();
    bool write(std::vector<Item> &items);
    bool writeBatch(const std::vector<Item> &items);

    static constexpr int kBatch = 1024; // records read and written per transaction

    archive::Database &m_db;
    const Options &m_options;
    Progress &m_progress;
    Tally m_tally;
    bool m_refusedSome = false;

    int m_nextPath = 0; // of the paths given
    std::unique_ptr<batchwalk::TreeWalk> m_walk; // of the folder given now
    QString m_root; // that folder
    QString m_file; // a file given, not considered yet
    QStringList m_removePaths; // written with the next transaction
    QStringList m_removeFolders;
    QString m_folder; // the folder whose files the walk hands out now
    QHash<QString, archive::FileStat> m_known; // its indexed records not seen yet
    QSet<QString> m_visited; // folders of this root that held records
};

bool Indexer::run()
{
    // Files found changed or new are read on all cores while the batch before them is
    // written, each batch in one transaction: an interrupted run leaves every batch before it
    // whole and none of its own.
    orderedwork::Stages<Item> stages;
    stages.next = [this](Item &item) { return next(item); };
    stages.work = readItem;
    stages.write = [this](std::vector<Item> &items) { return write(items); };
    return orderedwork::run(stages, kBatch, m_options.jobs);
}

orderedwork::Take Indexer::next(Item &item)
{
    using orderedwork::Take;
    for (;;) {
        if (g_interrupted)
            return Take::Stop;
        // Rows to remove are written a batch at a time as well.
        if (m_removePaths.size() >= kBatch)
            return Take::Cut;
        if (!m_file.isEmpty()) {
            const QString path = m_file;
            m_file.clear();
            const Considered c = consider(item, path, false);
            m_known.clear();
            if (c == Considered::Failed)
                return Take::Stop;
            if (c == Considered::Item)
                return Take::Item;
            continue;
        }
        if (m_walk) {
            batchwalk::Entry entry;
            if (!m_walk->next(entry)) {
                m_walk.reset();
                return endWalk() ? Take::Cut : Take::Stop;
            }
            // As strings: a name that is not UTF-8 keeps its bytes.
            const QString path = filenames::absolute(entry.path);
            const QString folder = filenames::folderOf(path);
            if (folder != m_folder) {
                leaveFolder();
                if (!enterFolder(folder))
                    return Take::Stop;
            }
            const Considered c = consider(item, path, true);
            if (c == Considered::Failed)
                return Take::Stop;
            if (c == Considered::Item)
                return Take::Item;
            continue;
        }
        if (m_nextPath >= m_options.paths.size())
            return Take::End;
        const QString &given = m_options.paths[m_nextPath++];
        const QString path = filenames::absolute(given);
        struct stat st;
        if (filenames::isFolder(path)) {
            m_visited.clear();
            m_folder.clear();
            m_known.clear();
            m_root = path;
            m_walk = std::make_unique<batchwalk::TreeWalk>(QStringList {path});
        } else if (::lstat(filenames::encode(path).constData(), &st) == 0) {
            if (!startFile(path))
                return Take::Stop;
        } else {
            m_refusedSome = true;
            m_progress.message(
                QStringLiteral("%1: no such file or folder").arg(filenames::shownPath(given)));
        }
    }
}

bool Indexer::startFile(const QString &path)
{
    QHash<QString, archive::FileStat> known;
    if (!m_db.folderStats(filenames::folderOf(path), &known))
        return false;
    m_known.clear();
    if (known.contains(path))
        m_known.insert(path, known.value(path));
    m_folder.clear();
    m_file = path;
    return true;
}

bool Indexer::endWalk()
{
    leaveFolder();
    m_folder.clear();
    // Folders below the root that held records and now hold none, or are gone. One that is
    // there but cannot be listed keeps its rows: its records may well still be there.
    QStringList indexed;
    if (!m_db.folders(&indexed))
        return false;
    const QString prefix = m_root == QLatin1String("/") ? m_root : m_root + QLatin1Char('/');
    for (const QString &folder : indexed) {
        if ((folder != m_root && !folder.startsWith(prefix)) || m_visited.contains(folder))
            continue;
        const QByteArray name = filenames::encode(folder);
        if (filenames::isFolder(folder) && ::access(name.constData(), R_OK | X_OK) != 0) {
            m_progress.message(QStringLiteral("%1: cannot be listed; its records stay indexed")
                                   .arg(filenames::shownPath(folder)));
            m_refusedSome = true;
            continue;
        }
        m_removeFolders << folder;
    }
    return true;
}

bool Indexer::enterFolder(const QString &folder)
{
    m_folder = folder;
    m_visited.insert(folder);
    return m_db.folderStats(folder, &m_known);
}

void Indexer::leaveFolder()
{
    // What is left was indexed there and is no longer found.
    for (auto it = m_known.cbegin(); it != m_known.cend(); ++it)
        m_removePaths << it.key();
    m_known.clear();
}

Indexer::Considered Indexer::consider(Item &item, const QString &path, bool inWalkedFolder)
{
    if (g_interrupted)
        return Considered::Failed;
    const auto known = m_known.find(path);
    const bool wasKnown = known != m_known.end();
    item = Item(); // it may hold a file found unchanged before
    item.path = path;
    item.known = wasKnown;
    // Its size and time are taken on the worker threads, and compared there with the row's.
    if (!wasKnown) {
        if (!inWalkedFolder)
            m_known.clear();
        return Considered::Item;
    }
    item.knownStat = known.value();
    m_known.erase(known);
    return Considered::Item;
}

bool Indexer::write(std::vector<Item> &items)
{
    if (g_interrupted)
        return false;
    const bool changes = !m_removePaths.isEmpty() || !m_removeFolders.isEmpty()
        || std::any_of(items.begin(), items.end(), [](const Item &i) { return !i.unchanged; });
    // A transaction that meets another writer's lock (PostgreSQL's deadlock detection, a
    // SQLite lock held past the busy timeout) is tried again from the start.
    bool written = !changes;
    for (int attempt = 0; attempt < 5 && !written && !g_interrupted; ++attempt)
        written = writeBatch(items);
    if (!written)
        return false;
    for (const Item &item : items) {
        if (item.unchanged) {
            ++m_tally.unchanged;
        } else if (!item.ok) {
            m_refusedSome = true;
            ++m_tally.refused;
            m_progress.message(
                QStringLiteral("%1: %2").arg(filenames::shownPath(item.path), item.error));
        }
        m_progress.step();
    }
    m_removePaths.clear();
    m_removeFolders.clear();
    return true;
}

bool Indexer::writeBatch(const std::vector<Item> &items)
{
    if (!m_db.begin())
        return false;
    Tally tally;
    bool ok = true;
    // The records in runs, each run written at once, in the order they came.
    QVector<archive::Database::Found> run;
    auto flush = [&] {
        ok = run.isEmpty() || m_db.upsert(run, events::kDefaultThresholdDb);
        run.clear();
        return ok;
    };
    for (const Item &item : items) {
        if (item.unchanged) {
            continue;
        } else if (!item.ok) {
            // No longer a record: a row it had goes.
            qint64 gone = 0;
            ok = flush() && m_db.removePath(item.path, &gone);
            tally.removed += gone;
        } else {
            run.append({&item.entry, &item.found});
            ++(item.known ? tally.updated : tally.added);
        }
        if (!ok)
            break;
    }
    if (ok)
        flush();
    for (int i = 0; ok && i < m_removePaths.size(); ++i) {
        qint64 gone = 0;
        ok = m_db.removePath(m_removePaths[i], &gone);
        tally.removed += gone;
    }
    for (int i = 0; ok && i < m_removeFolders.size(); ++i) {
        qint64 gone = 0;
        ok = m_db.removeFolder(m_removeFolders[i], &gone);
        tally.removed += gone;
    }
    if (!ok || !m_db.commit()) {
        m_db.rollback();
        return false;
    }
    m_tally.added += tally.added;
    m_tally.updated += tally.updated;
    m_tally.removed += tally.removed;
    return true;
}

} // namespace

bool isCommand(const QString &word)
{
    return QStringList {"index", "history", "changes"}.contains(word);
}

namespace {

QString csvLine(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted << exportrows::quoteField(f);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

void write(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

QString metres(double m)
{
    return QString::number(m, 'f', 3);
}

// What the archive holds that no history shows.
void sayUnpaired(archive::Database &db)
{
    qint64 records = 0, withoutPair = 0, withoutTime = 0;
    if (!db.count(&records, &withoutPair, &withoutTime))
        return;
    if (withoutPair)
        say(QStringLiteral("%1 of %2 records have an empty site block: they are indexed but "
                           "form no pair")
                .arg(withoutPair)
                .arg(records));
    if (withoutTime)
        say(QStringLiteral("%1 of %2 records have no valid measurement time: they are indexed "
                           "but in no history")
                .arg(withoutTime)
                .arg(records));
}

int runIndex(const Options &options)
{
#ifdef __GLIBC__
    // SQLite takes 64 KB for the journal of every statement that writes and frees it at the
    // statement's end; glibc would give the top of the heap back to the system each time, and
    // take it again, a trip through the kernel twice a record. Kept instead, up to 64 MB.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 1 << 20);
#endif
    archive::Database db;
    if (!db.open(options.address, archive::Access::Write)) {
        say(db.error());
        return 1;
    }
    catchInterrupts();
    Progress progress(options.quiet, options.paths);
    Indexer indexer(db, options, progress);
    const bool ok = indexer.run();
    progress.finish();
    if (g_interrupted) {
        say(QStringLiteral("%1: interrupted; what was indexed so far is kept, and the next "
                           "index completes the work")
                .arg(options.address.shown()));
        return 130;
    }
    if (!ok) {
        say(db.error());
        return 1;
    }
    const Tally &t = indexer.tally();
    std::printf("%s: %lld added, %lld updated, %lld unchanged, %lld removed, %lld refused\n",
        options.address.shown().toUtf8().constData(), t.added, t.updated, t.unchanged, t.removed,
        t.refused);
    qint64 records = 0, withoutPair = 0, withoutTime = 0;
    if (!db.count(&records, &withoutPair, &withoutTime)) {
        say(db.error());
        return 1;
    }
    std::printf("%lld records indexed", records);
    if (withoutPair)
        std::printf("; %lld with an empty site block, which form no pair", withoutPair);
    if (withoutTime)
        std::printf("; %lld without a valid measurement time, in no history", withoutTime);
    std::printf("\n");
    return indexer.refusedSome() ? 1 : 0;
}

int runHistory(const Options &options)
{
    archive::Database db;
    if (!db.open(options.address, archive::Access::Read)) {
        say(db.error());
        return 1;
    }
    QVector<archive::Measurement> rows;
    qint64 untimed = 0;
    if (!db.history(options.pair, &rows, &untimed)) {
        say(db.error());
        return 1;
    }
    write(csvLine({"site", "cable", "pair", "path", "time", "events", "reference", "changes"}));
    const QString site = QString::number(options.pair.site);
    const QString cable = QString::number(options.pair.cable);
    const QString pair = QString::number(options.pair.pair);
    for (int i = 0; i < rows.size(); ++i) {
        const archive::Measurement &m = rows[i];
        if (m.measured < options.since)
            continue;
        const QString changes = i == 0
            ? QString()
            : archive::changesText(archive::compare(m.trace, rows[0].trace, options.thresholdDb));
        write(csvLine({site, cable, pair, filenames::shownPath(m.path), m.measured,
            QString::number(m.eventCount), i == 0 ? QStringLiteral("1") : QStringLiteral("0"),
            changes}));
    }
    std::fflush(stdout);
    if (untimed)
        say(QStringLiteral("%1 records of pair %2 have no valid measurement time and are not in "
                           "its history")
                .arg(untimed)
                .arg(options.pair.text()));
    if (rows.isEmpty()) {
        say(QStringLiteral("%1: no measurements of pair %2")
                .arg(options.address.shown(), options.pair.text()));
        sayUnpaired(db);
    }
    return 0;
}

struct PairChanges
{
    archive::PairEnds ends;
    archive::Measurement reference, latest;
    // Each one's own detection as the index stored it, where it was found at the threshold
    // asked for; none where the comparison must run the detection itself.
    std::optional<QVector<events::Event>> own, before;
    QVector<archive::Change> changes;
};

int runChanges(const Options &options)
{
    archive::Database db;
    if (!db.open(options.address, archive::Access::Read)) {
        say(db.error());
        return 1;
    }
    QVector<archive::PairEnds> ends;
    if (!db.pairEnds(&ends)) {
        say(db.error());
        return 1;
    }
    write(csvLine({"site", "cable", "pair", "path", "time", "change", "distance_m", "kind",
        "amplitude", "snr_db", "reference_path", "reference_time"}));
    // Pairs a chunk at a time: the traces of two measurements each are held, whatever the
    // size of the archive, and compared on all cores.
    int nextEnd = 0;
    orderedwork::Stages<PairChanges> stages;
    stages.next = [&](PairChanges &p) {
        while (nextEnd < ends.size()) {
            const archive::PairEnds &e = ends[nextEnd++];
            if (e.latestId == e.referenceId || e.latestMeasured < options.since)
                continue;
            p.ends = e;
            return orderedwork::Take::Item;
        }
        return orderedwork::Take::End;
    };
    stages.load = [&](std::vector<PairChanges> &chunk) {
        QVector<qint64> ids;
        for (const PairChanges &p : chunk)
            ids << p.ends.referenceId << p.ends.latestId;
        QHash<qint64, archive::Measurement> found;
        QHash<qint64, QVector<events::Event>> stored;
        QHash<qint64, double> storedAt;
        if (!db.beginRead())
            return false;
        if (!db.measurements(ids, &found, false) || !db.storedEvents(ids, &stored, &storedAt)
            || !db.commit()) {
            db.rollback();
            return false;
        }
        // The index stores every record's detection at the default threshold, a record
        // without events rows having had none found there (the rows were read in the same
        // transaction as the traces).
        auto storedOf
            = [&](const archive::Measurement &m) -> std::optional<QVector<events::Event>> {
            const auto it = stored.constFind(m.id);
            if (it == stored.constEnd()) {
                if (options.thresholdDb == events::kDefaultThresholdDb)
                    return QVector<events::Event>();
                return std::nullopt;
            }
            if (storedAt.value(m.id) == options.thresholdDb)
                return *it;
            return std::nullopt;
        };
        for (PairChanges &p : chunk) {
            p.reference = found.value(p.ends.referenceId);
            p.latest = found.value(p.ends.latestId);
            p.own = storedOf(p.latest);
            p.before = storedOf(p.reference);
        }
        return true;
    };
    stages.work = [&](PairChanges &p) {
        if (p.own && p.before)
            p.changes = archive::compare(
                p.latest.trace, p.reference.trace, options.thresholdDb, *p.own, *p.before);
        else
            p.changes = archive::compare(p.latest.trace, p.reference.trace, options.thresholdDb);
    };
    stages.write = [&](std::vector<PairChanges> &chunk) {
        QString text;
        for (const PairChanges &p : chunk) {
            for (const archive::Change &c : p.changes) {
                if (c.kind != archive::ChangeKind::New && c.kind != archive::ChangeKind::Grown)
                    continue;
                text += csvLine({QString::number(p.ends.pair.site),
                    QString::number(p.ends.pair.cable), QString::number(p.ends.pair.pair),
                    filenames::shownPath(p.latest.path), p.latest.measured,
                    archive::changeKey(c.kind), metres(c.distance_m), events::kindKey(c.polarity),
                    QString::number(c.amplitude, 'f', 3), QString::number(c.snrDb, 'f', 1),
                    filenames::shownPath(p.reference.path), p.reference.measured});
            }
        }
        write(text);
        return true;
    };
    if (!orderedwork::run(stages, 1024, options.jobs)) {
        std::fflush(stdout);
        say(db.error());
        return 1;
    }
    std::fflush(stdout);
    sayUnpaired(db);
    return 0;
}

} // namespace

int run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption dbOpt("db", "archive database", "DB");
    const QCommandLineOption jobsOpt("j", "jobs", "N");
    const QCommandLineOption quietOpt("quiet", "no progress");
    const QCommandLineOption pairOpt("pair", "the pair", "SITE/CABLE/PAIR");
    const QCommandLineOption sinceOpt("since", "from that day on", "DATE");
    const QCommandLineOption thresholdOpt("threshold", "the detector's threshold", "DB");
    const QCommandLineOption helpOpt(QStringList {"h", "help"}, "usage");
    parser.addOptions({dbOpt, jobsOpt, quietOpt, pairOpt, sinceOpt, thresholdOpt, helpOpt});
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    // Asked for, the usage is the answer: on stdout, and no error.
    if (parser.isSet(helpOpt)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QStringList positional = parser.positionalArguments();
    Options options;
    options.command = positional.takeFirst();
    const bool index = options.command == QLatin1String("index");
    const bool history = options.command == QLatin1String("history");
    options.paths = positional;
    if (index && options.paths.isEmpty())
        return usage(QStringLiteral("no PATH"));
    if (!index && !options.paths.isEmpty())
        return usage(QStringLiteral("%1 takes no PATH").arg(options.command));
    if (index && (parser.isSet(pairOpt) || parser.isSet(sinceOpt) || parser.isSet(thresholdOpt)))
        return usage(QStringLiteral("index takes no --pair, --since or --threshold"));
    if (history && !parser.isSet(pairOpt))
        return usage(QStringLiteral("history needs --pair SITE/CABLE/PAIR"));
    if (!history && parser.isSet(pairOpt))
        return usage(QStringLiteral("only history takes --pair"));
    if (history) {
        const std::optional<archive::PairKey> key = archive::parsePairKey(parser.value(pairOpt));
        if (!key)
            return usage(QStringLiteral("--pair takes SITE/CABLE/PAIR, three whole numbers (the "
                                        "pair 0 .. 255)"));
        options.pair = *key;
    }
    if (parser.isSet(sinceOpt)) {
        const std::optional<QDateTime> since = archive::parseSince(parser.value(sinceOpt));
        if (!since)
            return usage(QStringLiteral("--since takes a date, YYYY-MM-DD[THH:MM:SS]"));
        options.since = archive::timeKey(*since);
    }
    if (parser.isSet(thresholdOpt)) {
        bool ok = false;
        options.thresholdDb = parser.value(thresholdOpt).toDouble(&ok);
        if (!ok || !std::isfinite(options.thresholdDb)
            || options.thresholdDb < events::kMinThresholdDb
            || options.thresholdDb > events::kMaxThresholdDb)
            return usage(QStringLiteral("--threshold takes a number of dB from %1 to %2")
                             .arg(events::kMinThresholdDb)
                             .arg(events::kMaxThresholdDb));
    }
    QString error;
    const QString dbText = parser.value(dbOpt);
    if (!archive::parseAddress(dbText, &options.address, &error)) {
        say(QStringLiteral("%1: %2").arg(archive::withoutPassword(dbText), error));
        return 1;
    }
    options.quiet = parser.isSet(quietOpt);
    options.jobs = shard::defaultJobs();
    if (parser.isSet(jobsOpt)) {
        bool ok = false;
        options.jobs = parser.value(jobsOpt).toInt(&ok);
        if (!ok || options.jobs < 1 || options.jobs > 256)
            return usage(QStringLiteral("-j takes a whole number from 1 to 256"));
    }
    options.jobs = std::max(1, options.jobs);
    if (index)
        return runIndex(options);
    if (history)
        return runHistory(options);
    return runChanges(options);
}

} // namespace archivejobs
