#include "archivejobs.h"

#include "archivedb.h"
#include "archiverecord.h"
#include "archivespec.h"
#include "batchwalk.h"
#include "progress.h"
#include "tdrfile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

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
    archive::Spec spec;
    QStringList paths;
    int jobs = 1;
    bool quiet = false;
};

// --- index -------------------------------------------------------------------------------

// One file of a batch: found changed or new, then read on a worker thread.
struct Item
{
    QString path;
    archive::FileStat stat;
    bool known = false; // the archive had a row for it
    bool ok = false;
    QString error;
    archive::RecordEntry entry;
};

void readItem(Item &item)
{
    const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
    const tdr::ReadResult read = tdr::readRecord(item.path, *record);
    item.ok = read.ok();
    if (!item.ok) {
        item.error = read.describe();
        return;
    }
    item.entry = archive::makeEntry(item.path, item.stat, *record);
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
    bool walkFolder(const QString &root);
    bool indexFile(const QString &path);
    bool consider(const QString &path, bool inWalkedFolder);
    bool enterFolder(const QString &folder);
    void leaveFolder();
    bool flush();
    bool writeBatch();

    static constexpr int kBatch = 256; // records read and written per transaction

    archive::Database &m_db;
    const Options &m_options;
    Progress &m_progress;
    Tally m_tally;
    bool m_refusedSome = false;

    std::vector<Item> m_items; // to read and write in the next transaction
    QStringList m_removePaths;
    QStringList m_removeFolders;
    QString m_folder; // the folder whose files the walk hands out now
    QHash<QString, archive::FileStat> m_known; // its indexed records not seen yet
    QSet<QString> m_visited; // folders of this root that held records
};

bool Indexer::run()
{
    for (const QString &given : m_options.paths) {
        const QFileInfo info(given);
        const QString path = QDir::cleanPath(info.absoluteFilePath());
        bool ok = true;
        if (info.isDir()) {
            ok = walkFolder(path);
        } else if (info.exists() || info.isSymLink()) {
            ok = indexFile(path);
        } else {
            m_refusedSome = true;
            m_progress.message(
                QStringLiteral("%1: no such file or folder").arg(QDir::toNativeSeparators(given)));
        }
        if (!ok)
            return false;
    }
    return flush();
}

bool Indexer::indexFile(const QString &path)
{
    QHash<QString, archive::FileStat> known;
    if (!m_db.folderStats(QDir::cleanPath(QFileInfo(path).absolutePath()), &known))
        return false;
    m_known.clear();
    if (known.contains(path))
        m_known.insert(path, known.value(path));
    m_folder.clear();
    if (!consider(path, false))
        return false;
    m_known.clear();
    return true;
}

bool Indexer::walkFolder(const QString &root)
{
    m_visited.clear();
    m_folder.clear();
    m_known.clear();
    batchwalk::TreeWalk walk({root});
    batchwalk::Entry entry;
    while (walk.next(entry)) {
        const QFileInfo info(entry.path);
        const QString folder = QDir::cleanPath(info.absolutePath());
        if (folder != m_folder) {
            leaveFolder();
            if (!enterFolder(folder))
                return false;
        }
        if (!consider(QDir::cleanPath(info.absoluteFilePath()), true))
            return false;
    }
    leaveFolder();
    m_folder.clear();
    // Folders below the root that held records and now hold none, or are gone. One that is
    // there but cannot be listed keeps its rows: its records may well still be there.
    QStringList indexed;
    if (!m_db.folders(&indexed))
        return false;
    const QString prefix = root == QLatin1String("/") ? root : root + QLatin1Char('/');
    for (const QString &folder : indexed) {
        if ((folder != root && !folder.startsWith(prefix)) || m_visited.contains(folder))
            continue;
        const QFileInfo info(folder);
        if (info.isDir() && !(info.isReadable() && info.isExecutable())) {
            m_progress.message(QStringLiteral("%1: cannot be listed; its records stay indexed")
                                   .arg(QDir::toNativeSeparators(folder)));
            m_refusedSome = true;
            continue;
        }
        m_removeFolders << folder;
    }
    return flush();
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

bool Indexer::consider(const QString &path, bool inWalkedFolder)
{
    const QFileInfo info(path);
    archive::FileStat stat;
    stat.size = info.size();
    stat.mtimeMs = info.lastModified().toMSecsSinceEpoch();
    const auto known = m_known.find(path);
    const bool wasKnown = known != m_known.end();
    if (wasKnown && known.value() == stat && info.isFile()) {
        // Same size and time: taken as unchanged without reading it.
        m_known.erase(known);
        ++m_tally.unchanged;
        m_progress.step();
        return true;
    }
    if (wasKnown)
        m_known.erase(known);
    else if (!inWalkedFolder)
        m_known.clear();
    Item item;
    item.path = path;
    item.stat = stat;
    item.known = wasKnown;
    m_items.push_back(std::move(item));
    if (int(m_items.size()) >= kBatch || m_removePaths.size() >= kBatch)
        return flush();
    return true;
}

bool Indexer::flush()
{
    if (m_items.empty() && m_removePaths.isEmpty() && m_removeFolders.isEmpty())
        return true;
    // Read on all cores, then write in one transaction: an interrupted run leaves every batch
    // before it whole and none of its own.
    std::atomic<int> next {0};
    auto work = [&] {
        for (int i; (i = next++) < int(m_items.size());)
            readItem(m_items[size_t(i)]);
    };
    const int threads = std::max(1, std::min<int>(m_options.jobs, int(m_items.size()) / 16 + 1));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();
    // A transaction that meets another writer's lock (PostgreSQL's deadlock detection, a
    // SQLite lock held past the busy timeout) is tried again from the start.
    bool written = false;
    for (int attempt = 0; attempt < 5 && !written; ++attempt)
        written = writeBatch();
    if (!written)
        return false;
    for (const Item &item : m_items) {
        if (!item.ok) {
            m_refusedSome = true;
            ++m_tally.refused;
            m_progress.message(
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(item.path), item.error));
        }
        m_progress.step();
    }
    m_items.clear();
    m_removePaths.clear();
    m_removeFolders.clear();
    return true;
}

bool Indexer::writeBatch()
{
    if (!m_db.begin())
        return false;
    Tally tally;
    bool ok = true;
    for (const Item &item : m_items) {
        if (!item.ok) {
            // No longer a record: a row it had goes.
            qint64 gone = 0;
            ok = m_db.removePath(item.path, &gone);
            tally.removed += gone;
        } else {
            ok = m_db.upsert(item.entry, {}, 0.0);
            ++(item.known ? tally.updated : tally.added);
        }
        if (!ok)
            break;
    }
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

int run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption dbOpt("db", "archive database", "DB");
    const QCommandLineOption jobsOpt("j", "jobs", "N");
    const QCommandLineOption quietOpt("quiet", "no progress");
    parser.addOptions({dbOpt, jobsOpt, quietOpt});
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    QStringList positional = parser.positionalArguments();
    Options options;
    options.command = positional.takeFirst();
    QString error;
    const QString dbText = parser.value(dbOpt);
    if (!archive::parseSpec(dbText, &options.spec, &error)) {
        say(QStringLiteral("%1: %2").arg(archive::withoutPassword(dbText), error));
        return 1;
    }
    options.quiet = parser.isSet(quietOpt);
    options.jobs = int(std::thread::hardware_concurrency());
    if (parser.isSet(jobsOpt)) {
        bool ok = false;
        options.jobs = parser.value(jobsOpt).toInt(&ok);
        if (!ok || options.jobs < 1 || options.jobs > 256)
            return usage(QStringLiteral("-j takes a whole number from 1 to 256"));
    }
    options.jobs = std::max(1, options.jobs);
    options.paths = positional;
    if (options.paths.isEmpty())
        return usage(QStringLiteral("no PATH"));

    archive::Database db;
    if (!db.open(options.spec, archive::Access::Write)) {
        say(db.error());
        return 1;
    }
    Progress progress(options.quiet, options.paths);
    Indexer indexer(db, options, progress);
    const bool ok = indexer.run();
    progress.finish();
    if (!ok) {
        say(db.error());
        return 1;
    }
    const Tally &t = indexer.tally();
    std::printf("%s: %lld added, %lld updated, %lld unchanged, %lld removed, %lld refused\n",
        options.spec.shown().toUtf8().constData(), t.added, t.updated, t.unchanged, t.removed,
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

} // namespace archivejobs
