/*
 * Stores indexed measurement records and their events in SQLite or PostgreSQL, and reads them back
 * by folder, pair or id. open() connects, brings the schema to the version the program knows, then
 * prepares the statements that the other methods bind and run again and again. Writers bracket
 * their work with begin() and commit() or rollback(), and those calls also decide which field-key
 * ids stay cached. A failing method returns false with its reason in m_error. In SQLite a
 * committed write also wakes a background thread that moves the log into the database file.
 */
#include "archivedb.h"

#include "contenthash.h"
#include "filenames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

namespace {

// Table and column names: the only names any statement holds.
#define T_META "meta"
#define T_RECORDS "records"
#define T_EVENTS "events"
#define T_FIELD_KEYS "field_keys"
// The order binds three places together: this list, the 21 marks of the upsert in prepare(), and
// the values array in upsert(). A column added here needs its mark, its value at the same
// position, and its own "excluded" assignment, or a replaced row would keep its old content in
// that column.
#define RECORD_COLUMNS                                                                             \
    "path, folder, size, mtime_ms, hash, hash_kind, site, node_a, node_b, cable, pair, "           \
    "measured, coef, delay, scroll, shift_y, metres_per_step, samples, fields, field_keys, "       \
    "field_values"
// readMeasurement() reads these by position, id at 0 up to samples at 11, so a new column must not
// shift them without a change there.
#define TRACE_COLUMNS                                                                              \
    "id, path, measured, site, cable, pair, coef, delay, scroll, shift_y, metres_per_step, "       \
    "samples"
// Adds the event count as column 12. The subquery refers to the record as r, so the statement
// around it has to give the records table that alias.
#define MEASUREMENT_COLUMNS                                                                        \
    TRACE_COLUMNS ", (SELECT COUNT(*) FROM " T_EVENTS " e WHERE e.record_id = r.id)"
// bindEvent() binds in exactly this order, ten values for the ten marks of EVENT_MARKS.
#define EVENT_COLUMNS                                                                              \
    "record_id, seq, sample, distance_m, kind, amplitude, reflection, snr_db, merged, "            \
    "threshold_db"
#define EVENT_MARKS "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"

// The row of the meta table whose value is the schema version, kept as decimal text.
const char *const kVersionKey = "schema_version";
// Any constant of our own: PostgreSQL's transaction-level lock serialises two programs that
// bring one schema forward at once.
const char *const kMigrationLock = "SELECT pg_advisory_xact_lock(7355608)";

// One forward step of the schema: the statements that take version `to - 1` to `to`. The
// back-ends differ only in the row id and the byte type, and in that PostgreSQL compares the
// texts we sort and match byte by byte only when told so.
struct Migration
{
    // The version the archive has once this step is done. migrate() skips steps whose number is
    // not above the archive's version.
    int to;
    // One statement per string, because migrate() hands each to a query of its own and the SQLite
    // driver runs a single statement per call.
    QStringList sqlite;
    QStringList postgres;
};

// The tables of version 1, shared by both back-ends through three inserted pieces of SQL. In
// SQLite the id type has to be exactly INTEGER, since only then is the primary key the row id that
// fills itself; BIGSERIAL does the same in PostgreSQL. The bytewise piece follows the columns that
// are matched or sorted as text: path, folder and measured. An archive already at version 1 does
// not run this again, so a change of the schema belongs in a new step.
QStringList firstSchema(const QString &id, const QString &bytes, const QString &bytewise)
{
    return {
        "CREATE TABLE " T_META " (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "CREATE TABLE " T_RECORDS " (id " + id + " PRIMARY KEY, path TEXT" + bytewise
            + " NOT NULL UNIQUE, folder TEXT" + bytewise
            + " NOT NULL, size BIGINT NOT NULL, mtime_ms BIGINT NOT NULL, hash TEXT NOT NULL, "
              "site BIGINT, node_a BIGINT, node_b BIGINT, cable BIGINT, pair INTEGER, "
              "measured TEXT"
            + bytewise
            + ", coef INTEGER NOT NULL, delay BIGINT NOT NULL, scroll BIGINT NOT NULL, "
              "shift_y INTEGER NOT NULL, metres_per_step DOUBLE PRECISION NOT NULL, samples "
            + bytes + " NOT NULL, fields TEXT NOT NULL)",
        "CREATE INDEX records_pair_time ON " T_RECORDS " (site, cable, pair, measured, id)",
        "CREATE INDEX records_time ON " T_RECORDS " (measured)",
        "CREATE INDEX records_folder ON " T_RECORDS " (folder)",
        "CREATE TABLE " T_EVENTS " (record_id BIGINT NOT NULL REFERENCES " T_RECORDS
        "(id) ON DELETE CASCADE, seq INTEGER NOT NULL, sample DOUBLE PRECISION NOT NULL, "
        "distance_m DOUBLE PRECISION NOT NULL, kind TEXT NOT NULL, amplitude DOUBLE PRECISION "
        "NOT NULL, reflection DOUBLE PRECISION, snr_db DOUBLE PRECISION NOT NULL, merged "
        "INTEGER NOT NULL, threshold_db DOUBLE PRECISION NOT NULL, PRIMARY KEY (record_id, "
        "seq))",
    };
}

// Steps stand in ascending order of version, as migrate() walks them once from front to back and
// writes each number as it goes. An archive at version 1 skips the first entry and runs the
// entries for 2 and 3.
const QVector<Migration> &migrations()
{
    // Version 2 names each hash's algorithm: the rows of version 1 hold SHA-256.
    const QString hashKind
        = "ALTER TABLE " T_RECORDS " ADD COLUMN hash_kind TEXT NOT NULL DEFAULT 'sha256'";
    // Version 3 keeps the fields packed: the keys once for all records of a kind, each record
    // its texts. The rows written before keep their JSON object in `fields`, which later rows
    // leave empty.
    auto packedFields = [](const QString &id, const QString &bytes) {
        // Both new record columns may be NULL, which is what the older rows get; fields() takes a
        // NULL in field_values as the sign that the row still holds JSON.
        return QStringList {
            "CREATE TABLE " T_FIELD_KEYS " (id " + id
                + " PRIMARY KEY, hash TEXT NOT NULL UNIQUE, keys " + bytes + " NOT NULL)",
            "ALTER TABLE " T_RECORDS " ADD COLUMN field_keys BIGINT",
            "ALTER TABLE " T_RECORDS " ADD COLUMN field_values " + bytes,
        };
    };
    static const QVector<Migration> steps {
        {1, firstSchema("INTEGER", "BLOB", ""),
            firstSchema("BIGSERIAL", "BYTEA", " COLLATE \"C\"")},
        {2, {hashKind}, {hashKind}},
        {3, packedFields("INTEGER", "BLOB"), packedFields("BIGSERIAL", "BYTEA")},
    };
    return steps;
}

// Numbers the connection names. Qt keeps connections in one process-wide table by name, and adding
// a name again replaces the connection that had it, so each Database, checkpointer and maintenance
// connection takes a fresh number. Atomic because the checkpointer draws its number on its own
// thread.
std::atomic<int> g_connections {0};

// Prefers the server's or SQLite's own words, then the driver's, then a fixed text, so that a
// message never ends in nothing after the address.
QString sqlReason(const QSqlError &e)
{
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("unknown database error");
    return text;
}

// The value itself, or a NULL that keeps the value's type, so that the driver binds a NULL of the
// column's type. The value is evaluated either way: a caller with an empty optional has to pass
// some stand-by value such as 0.
QVariant nullable(bool present, const QVariant &value)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return present ? value : QVariant(value.metaType());
#else
    return present ? value : QVariant(value.type());
#endif
}

// Turns one row in the order of TRACE_COLUMNS plus an event count into a Measurement. Site and
// cable are stored as 64-bit integers because an unsigned 32-bit value such as 4294967295 does not
// fit a signed 32-bit column; the casts bring them back. A NULL pair reads as zeros and a NULL
// time as an empty string.
Measurement readMeasurement(const QSqlQuery &q)
{
    Measurement m;
    m.id = q.value(0).toLongLong();
    m.path = pathFromStored(q.value(1).toString());
    m.measured = q.value(2).toString();
    m.pair.site = std::uint32_t(q.value(3).toLongLong());
    m.pair.cable = std::uint32_t(q.value(4).toLongLong());
    m.pair.pair = q.value(5).toInt();
    m.trace.coef = q.value(6).toInt();
    m.trace.delay = q.value(7).toLongLong();
    m.trace.scroll = q.value(8).toLongLong();
    m.trace.shiftY = q.value(9).toInt();
    m.trace.metresPerStep = q.value(10).toDouble();
    m.trace.samples = q.value(11).toByteArray();
    m.eventCount = q.value(12).toInt();
    return m;
}

// An event of the events table from column `at` on: sample, distance_m, kind, amplitude,
// reflection, snr_db, merged.
events::Event readEvent(const QSqlQuery &q, int at)
{
    events::Event e;
    e.sample = q.value(at).toDouble();
    e.distance_m = q.value(at + 1).toDouble();
    // Only the key of Low gives Low; any other text reads as High.
    e.kind = q.value(at + 2).toString() == events::kindKey(events::Kind::Low) ? events::Kind::Low
                                                                              : events::Kind::High;
    e.amplitude = q.value(at + 3).toDouble();
    // Left unset for NULL, so that an event without a reflection value stays distinct from one
    // whose value is 0.
    if (!q.value(at + 4).isNull())
        e.reflection = q.value(at + 4).toDouble();
    e.snrDb = q.value(at + 5).toDouble();
    e.merged = q.value(at + 6).toInt() != 0;
    return e;
}

} // namespace

// The statements of one connection. They refer to it, so they have to be destroyed before the
// connection is removed, as the destructor of Database does.
struct Database::Queries
{
    explicit Queries(const QSqlDatabase &db)
        : folderStats(db)
        , upsert(db)
        , addFieldKeys(db)
        , fieldKeysId(db)
        , insertEvent(db)
        , removePath(db)
        , removeFolder(db)
        , history(db)
        , events(db)
    { }
    // Prepared once by prepare() and then rebound for each call. A method that reads rows from one
    // of them calls finish() afterwards, which frees the cursor and, in SQLite, the read lock it
    // holds.
    QSqlQuery folderStats, upsert, addFieldKeys, fieldKeysId, insertEvent, removePath, removeFolder,
        history, events;
    // Prepared on first use, for a whole chunk of ids or rows.
    std::unique_ptr<QSqlQuery> measurementsIn, tracesIn, eventsIn, deleteEventsIn, insertEvents;
};

// Copies what the writer's commits put in the log into the database file, on a thread and a
// connection of its own, so that the writer seldom waits for the disk: the writer's own
// checkpoints, at the log's size limit, find little left to copy and sync. A checkpoint that
// another one holds up is skipped; the next commit asks again.
class Database::Checkpointer
{
public:
    explicit Checkpointer(const QString &path)
        : m_path(path)
        , m_thread([this] { loop(); })
    { }
    // The lock is given up before the join: the thread needs the mutex to wake from its wait and
    // see m_stop, so joining while holding it would wait forever. A checkpoint that is running is
    // allowed to end first.
    ~Checkpointer()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // After a commit.
    void poke()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // A flag and not a count, so several commits during one checkpoint ask for a single
            // further one.
            m_poked = true;
        }
        m_wake.notify_all();
    }

private:
    // Opens its connection here and not in the constructor, because a Qt database connection may
    // be used only from the thread that created it. If the open fails the thread simply ends:
    // pokes then have no effect, and the writer's own checkpoints still move the log.
    void loop()
    {
        const QString name = QStringLiteral("varnel-archive-checkpoint-%1").arg(g_connections++);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_path);
            if (db.open()) {
                QSqlQuery q(db);
                std::unique_lock<std::mutex> lock(m_mutex);
                for (;;) {
                    // The condition is tested before sleeping too, so a poke that came before the
                    // thread got here is not lost.
                    m_wake.wait(lock, [this] { return m_stop || m_poked; });
                    // Tested before the poke is served: on shutdown a pending checkpoint is
                    // dropped, which loses nothing, as the commits are already in the log.
                    if (m_stop)
                        break;
                    // Cleared before the checkpoint starts, not after it. A commit that lands
                    // while the checkpoint runs sets it again and gets another round; clearing it
                    // afterwards would swallow that request.
                    m_poked = false;
                    // Released while SQLite works, so that poke(), called on the writer's commit
                    // path, does not wait for the disk.
                    lock.unlock();
                    // PASSIVE: never waits for the writer or a reader, copies what it may.
                    q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
                    q.finish();
                    lock.lock();
                }
            }
            db.close();
        }
        // Outside the block above, since Qt wants no query or connection object left alive when a
        // connection is removed.
        QSqlDatabase::removeDatabase(name);
    }

    const QString m_path;
    // Guards m_stop and m_poked. The path is constant and needs no lock.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_poked = false;
    std::thread m_thread; // last: started once the rest is there
};

// Only picks the connection's name; nothing is opened before open().
Database::Database()
    : m_connection(QStringLiteral("varnel-archive-%1").arg(g_connections++))
{ }

// The order matters. The checkpointer goes first, which joins its thread and closes the second
// connection; then the prepared statements, which depend on this connection; then the connection
// itself. The inner block ends the local handle before the removal. A Database that was never
// opened passes through without effect, as its name is not in Qt's table.
Database::~Database()
{
    m_checkpointer.reset();
    m_queries.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}

// Always returns false, so that a caller can record the reason and leave in one statement. The
// address goes in front, as the text is shown without other context.
bool Database::fail(const QString &reason)
{
    m_error = QStringLiteral("%1: %2").arg(m_address.shown(), reason);
    return false;
}

bool Database::failQuery(const QSqlQuery &query)
{
    return fail(sqlReason(query.lastError()));
}

bool Database::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(sql))
        return failQuery(q);
    return true;
}

// The address is set first because fail() puts it into messages and isSqlite() chooses the
// back-end by it. Preparing comes last: the statements name tables and columns that a new or older
// archive has only after migrate().
bool Database::open(const Address &address, Access access)
{
    m_address = address;
    m_error.clear();
    m_password = Password::Fine;
    const bool opened = isSqlite() ? openSqlite(access) : openPostgres(access);
    if (!opened)
        return false;
    if (!migrate(access))
        return false;
    return prepare(access);
}

bool Database::openSqlite(Access access)
{
    const QString path = m_address.path;
    // Looked at by its bytes, which Qt's file classes would not keep for a name that is not
    // UTF-8.
    struct stat st;
    // Decides between opening and creating: reading needs an existing file, while writing makes
    // the file and its folders.
    const bool exists = ::stat(filenames::encode(path).constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return fail(QStringLiteral("is a folder, not a database file"));
    if (!exists && access == Access::Read)
        return fail(QStringLiteral("no archive there; make one with varnel-batch index"));
    // Qt's SQLite driver takes the name as UTF-8 text: a name whose bytes are not UTF-8 would
    // open another file.
    if (!filenames::isExact(path))
        return fail(QStringLiteral("the file name is not valid UTF-8, and the SQLite driver "
                                   "cannot open it by that name; rename it or choose another"));
    const QFileInfo info(path);
    if (!exists) {
        if (!QDir().mkpath(info.absolutePath()))
            return fail(QStringLiteral("cannot create the folder %1")
                            .arg(filenames::shownPath(info.absolutePath())));
        // Created here, owner only; SQLite gives its WAL and shared-memory files the same mode.
        const int fd = ::open(
            QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // O_EXCL makes the creation fail if the file appeared since the stat call. EEXIST then
        // means that another program made it first, and its file is opened as usual.
        if (fd < 0 && errno != EEXIST)
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid())
        return fail(QStringLiteral("the Qt SQLite driver (QSQLITE) is not installed"));
    db.setDatabaseName(path);
    // Another program's lock is waited for up to 60 seconds before a statement fails with
    // "locked". The options have to be set before open(), which is when the driver reads them.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000");
    if (access == Access::Read)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open())
        return fail(sqlReason(db.lastError()));
    // The first statement is where a file that is no database says so.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
        return failQuery(q);
    // Ends the open cursor, which would otherwise hold a read lock in the way of the change of
    // journal mode below.
    q.finish();
    if (access == Access::Write) {
        // Switching to WAL takes the whole file for a moment, and SQLite answers "locked" at
        // once, without its busy wait, while another indexer opening the same new file holds
        // it: that indexer is done in a moment, so wait for it as the busy timeout would.
        QElapsedTimer waited;
        waited.start();
        while (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            // 5 is SQLite's code for a busy database. Any other error fails at once, and a busy
            // one after a minute, with tries about 20 ms apart.
            if (q.lastError().nativeErrorCode() != QLatin1String("5") || waited.elapsed() > 60000)
                return failQuery(q);
            q.finish();
            QThread::msleep(20);
        }
        q.finish();
        // In WAL mode NORMAL keeps the database consistent through any crash of the program;
        // only a power cut may lose the last transactions.
        if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
            return failQuery(q);
        // Each checkpoint syncs the file twice, and a sync waits for the disk: one every 64 MB
        // of changes instead of SQLite's 4 MB.
        if (!q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=16384")))
            return failQuery(q);
        // The indexes of a large archive in memory (16 MB, not SQLite's 2 MB): an index of
        // 100,000 records writes its rows in walk order but their times in any order.
        if (!q.exec(QStringLiteral("PRAGMA cache_size=-16384")))
            return failQuery(q);
        // Started only for writing, and only after the switch to WAL, as there is no log to copy
        // before that. commit() tests the pointer, so a reader or a PostgreSQL archive has no
        // checkpoints to ask for.
        m_checkpointer = std::make_unique<Checkpointer>(path);
    }
    // SQLite leaves foreign keys unchecked unless each connection turns them on. Without this,
    // deleting a record would leave its events behind, because removePath() and removeFolder()
    // rely on the cascade.
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys=ON")))
        return failQuery(q);
    return true;
}

// Connects to the named database. When it does not exist, a writer has it created and a reader
// gets the error. A failure over the password also sets m_password, so that a caller can tell a
// missing password from a refused one without reading the text.
bool Database::openPostgres(Access access)
{
    auto connect = [&](const QString &database) {
        QSqlDatabase db = QSqlDatabase::contains(m_connection)
            ? QSqlDatabase::database(m_connection, false)
            : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
        if (!db.isValid())
            return false;
        db.setDatabaseName(database);
        db.setHostName(m_address.host);
        if (m_address.port)
            db.setPort(m_address.port);
        db.setUserName(m_address.user);
        // Only a password the viewer asked for this session; else libpq reads ~/.pgpass,
        // PGPASSFILE or PGPASSWORD itself.
        db.setPassword(m_address.password);
        QStringList options {
            QStringLiteral("connect_timeout=%1").arg(m_address.connectTimeoutSeconds),
            QStringLiteral("application_name=varnel")};
        if (!m_address.sslMode.isEmpty())
            options << QStringLiteral("sslmode=") + m_address.sslMode;
        db.setConnectOptions(options.join(QLatin1Char(';')));
        return db.open();
    };
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return fail(QStringLiteral("the Qt PostgreSQL driver (QPSQL) is not installed"));
    if (connect(m_address.database)) {
        // The server then refuses writes in the transactions of this session, the counterpart of
        // SQLite's read-only open.
        if (access == Access::Read) {
            QSqlQuery q(QSqlDatabase::database(m_connection, false));
            if (!q.exec(QStringLiteral("SET default_transaction_read_only = on")))
                return failQuery(q);
        }
        return true;
    }
    const QString reason = sqlReason(QSqlDatabase::database(m_connection, false).lastError());
    // Both words are needed: the server also says "does not exist" of an unknown role, as in: role
    // "x" does not exist. Creating a database would not help there.
    if (access == Access::Write && reason.contains(QLatin1String("does not exist"))
        && reason.contains(QLatin1String("database")))
        return createPostgresDatabase();
    // libpq's words; its translations keep the name of the step that failed.
    const QSqlError error = QSqlDatabase::database(m_connection, false).lastError();
    if (reason.contains(QLatin1String("no password supplied"))
        || reason.contains(QLatin1String("fe_sendauth:"))) {
        m_password = Password::Missing;
        return fail(reason
            + QStringLiteral("; the server asks for a password: give it through ~/.pgpass, "
                             "PGPASSFILE or PGPASSWORD"));
    }
    // 28P01 is PostgreSQL's code for an invalid password; unlike the text, it does not change with
    // the server's language.
    if (reason.contains(QLatin1String("password authentication failed"))
        || error.nativeErrorCode() == QLatin1String("28P01"))
        m_password = Password::Refused;
    return fail(reason);
}

// A database cannot be created over a connection to itself, so this goes through the server's
// "postgres" database on a short-lived connection. The reason is kept in a local until that
// connection is closed and removed, and only then reported.
bool Database::createPostgresDatabase()
{
    const QString maintenance = QStringLiteral("varnel-archive-create-%1").arg(g_connections++);
    QString reason;
    bool created = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), maintenance);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setHostName(m_address.host);
        if (m_address.port)
            db.setPort(m_address.port);
        db.setUserName(m_address.user);
        db.setPassword(m_address.password);
        db.setConnectOptions(
            QStringLiteral("connect_timeout=%1").arg(m_address.connectTimeoutSeconds));
        if (!db.open()) {
            reason = sqlReason(db.lastError());
        } else {
            // A database name cannot be a bound parameter; it is quoted as an identifier by
            // the driver, and a name with a quote or a control character never gets here.
            QSqlQuery q(db);
            const QString name = m_address.database;
            // An empty name, or one with a double quote or a control character, is refused: a"b is
            // not created, a-b is, since the driver quotes it.
            bool plain = !name.isEmpty();
            for (const QChar c : name)
                plain = plain && c != QLatin1Char('"') && c.category() != QChar::Other_Control;
            if (!plain) {
                reason = QStringLiteral("the database does not exist, and its name is not one "
                                        "this program creates");
            } else if (!q.exec(QStringLiteral("CREATE DATABASE ")
                           + db.driver()->escapeIdentifier(name, QSqlDriver::TableName))) {
                // Two indexers at once: the other one created it first.
                const QString text = sqlReason(q.lastError());
                if (text.contains(QLatin1String("already exists")))
                    created = true;
                else
                    reason = QStringLiteral("the database does not exist and cannot be "
                                            "created: ")
                        + text;
            } else {
                created = true;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(maintenance);
    if (!created)
        return fail(reason);
    // The archive's connection still holds the name, host, user and options given to it before its
    // first try failed, so opening it again is enough.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.open())
        return fail(sqlReason(db.lastError()));
    return true;
}

// Three outcomes: a fresh database gives version 0 and true, an archive gives its version and
// true, and anything else fails. Fresh means that neither the meta nor the records table is there;
// tables of other names do not count.
bool Database::readVersion(int *version, bool *fresh)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    *version = 0;
    *fresh = false;
    const QStringList tables = db.tables(QSql::Tables);
    if (!tables.contains(QStringLiteral(T_META))) {
        // A database of nothing but ours, or an empty one, is ours to fill.
        *fresh = !tables.contains(QStringLiteral(T_RECORDS));
        if (!*fresh)
            return fail(QStringLiteral(
                "holds a table \"" T_RECORDS "\" but is not an archive of this program"));
        return true;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT value FROM " T_META " WHERE name = ?"));
    q.addBindValue(QString::fromLatin1(kVersionKey));
    if (!q.exec())
        return failQuery(q);
    // Stays false when the row is missing as well as when its text is no number, so one test
    // covers both.
    bool ok = false;
    if (q.next())
        *version = q.value(0).toString().toInt(&ok);
    if (!ok || *version < 1)
        return fail(QStringLiteral("the archive's schema version is missing or damaged"));
    return true;
}

// Brings the schema to the known version, all steps in one transaction. Both back-ends undo table
// changes on a rollback, so a failure at any step leaves the archive at the version it had.
// Reading changes nothing: it accepts an archive from kOldestReadable on and otherwise says what
// to do.
bool Database::migrate(Access access)
{
    int version = 0;
    bool fresh = false;
    if (!readVersion(&version, &fresh))
        return false;
    if (version > kSchemaVersion)
        return fail(QStringLiteral("the archive's schema is version %1, newer than this "
                                   "program knows (%2); use a newer varnel-batch")
                        .arg(version)
                        .arg(kSchemaVersion));
    // Remembered also for an older archive opened for reading, because fields() chooses its
    // statement by it.
    m_version = version;
    if (version == kSchemaVersion)
        return true;
    // What reading asks of an archive has not changed since then.
    if (access == Access::Read && !fresh && version >= kOldestReadable)
        return true;
    if (access == Access::Read) {
        if (fresh)
            return fail(QStringLiteral("no archive there; make one with varnel-batch index"));
        return fail(QStringLiteral("the archive's schema is version %1; index once with this "
                                   "program to bring it to version %2")
                        .arg(version)
                        .arg(kSchemaVersion));
    }
    // In SQLite begin() itself takes the write lock, so only PostgreSQL needs the separate lock
    // that follows. That one ends with the transaction, on commit and rollback alike.
    if (!begin())
        return false;
    if (!isSqlite() && !exec(QString::fromLatin1(kMigrationLock))) {
        rollback();
        return false;
    }
    // Another program may have brought it forward while this one waited for the lock.
    if (!readVersion(&version, &fresh)) {
        rollback();
        return false;
    }
    for (const Migration &step : migrations()) {
        if (step.to <= version)
            continue;
        for (const QString &sql : isSqlite() ? step.sqlite : step.postgres) {
            if (!exec(sql)) {
                rollback();
                return false;
            }
        }
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(step.to == 1
                ? QStringLiteral("INSERT INTO " T_META " (name, value) VALUES (?, ?)")
                : QStringLiteral("UPDATE " T_META " SET value = ? WHERE name = ?"));
        // The two statements take their marks in opposite order: the insert wants name then value,
        // the update value then name. Step 1 has to insert, as it has just created the meta table
        // and there is no row to update.
        if (step.to == 1) {
            q.addBindValue(QString::fromLatin1(kVersionKey));
            q.addBindValue(QString::number(step.to));
        } else {
            q.addBindValue(QString::number(step.to));
            q.addBindValue(QString::fromLatin1(kVersionKey));
        }
        if (!q.exec()) {
            failQuery(q);
            rollback();
            return false;
        }
        // Held in the local until the commit succeeds; m_version must not name a version that a
        // failed commit did not bring about.
        version = step.to;
    }
    if (!commit())
        return false;
    m_version = version;
    return true;
}

// Builds the statements anew for this connection. The upsert finds a known file by its unique path
// and overwrites its other columns while the row keeps its id, so ids held elsewhere stay valid.
// It also replaces the old JSON in fields with an empty text, which is how rows from before
// version 3 turn to the packed form.
bool Database::prepare(Access access)
{
    m_queries = std::make_unique<Queries>(QSqlDatabase::database(m_connection, false));
    Queries &q = *m_queries;
    // The row's id comes back from the statement that writes it, whether added or replaced.
    const QString upsert = QStringLiteral(
        "INSERT INTO " T_RECORDS " (" RECORD_COLUMNS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (path) DO UPDATE SET folder = "
        "excluded.folder, "
        "size = excluded.size, mtime_ms = excluded.mtime_ms, hash = excluded.hash, "
        "hash_kind = excluded.hash_kind, "
        "site = excluded.site, node_a = excluded.node_a, node_b = excluded.node_b, "
        "cable = excluded.cable, pair = excluded.pair, measured = excluded.measured, "
        "coef = excluded.coef, delay = excluded.delay, scroll = excluded.scroll, "
        "shift_y = excluded.shift_y, metres_per_step = excluded.metres_per_step, "
        "samples = excluded.samples, fields = excluded.fields, field_keys = "
        "excluded.field_keys, field_values = excluded.field_values RETURNING id");
    const std::pair<QSqlQuery *, QString> statements[] = {
        {&q.folderStats,
            QStringLiteral("SELECT path, size, mtime_ms FROM " T_RECORDS " WHERE folder = ?")},
        {&q.upsert, upsert},
        {&q.addFieldKeys,
            QStringLiteral("INSERT INTO " T_FIELD_KEYS
                           " (hash, keys) VALUES (?, ?) ON CONFLICT (hash) DO NOTHING")},
        {&q.fieldKeysId, QStringLiteral("SELECT id FROM " T_FIELD_KEYS " WHERE hash = ?")},
        {&q.insertEvent,
            QStringLiteral("INSERT INTO " T_EVENTS " (" EVENT_COLUMNS ") VALUES " EVENT_MARKS)},
        {&q.removePath, QStringLiteral("DELETE FROM " T_RECORDS " WHERE path = ?")},
        {&q.removeFolder, QStringLiteral("DELETE FROM " T_RECORDS " WHERE folder = ?")},
        {&q.history,
            QStringLiteral("SELECT " MEASUREMENT_COLUMNS " FROM " T_RECORDS
                           " r WHERE site = ? AND cable = ? AND pair = ? AND measured IS NOT "
                           "NULL ORDER BY measured, id")},
        {&q.events,
            QStringLiteral("SELECT sample, distance_m, kind, amplitude, reflection, snr_db, "
                           "merged, threshold_db FROM " T_EVENTS " WHERE record_id = ? ORDER BY "
                           "seq")},
    };
    for (const auto &s : statements) {
        // An archive read may be of an older version, which the writing statements need not fit.
        const bool writes = s.first == &q.upsert || s.first == &q.addFieldKeys
            || s.first == &q.fieldKeysId || s.first == &q.insertEvent || s.first == &q.removePath
            || s.first == &q.removeFolder;
        if (writes && access == Access::Read)
            continue;
        // Has to come before the statement runs. Rows are then read once from front to back and
        // not cached, which matters as each may carry a whole trace.
        s.first->setForwardOnly(true);
        if (!s.first->prepare(s.second))
            return failQuery(*s.first);
    }
    return true;
}

// IMMEDIATE takes SQLite's write lock at once, where the busy timeout applies. A plain BEGIN would
// take it at the first write, and SQLite refuses that without waiting if another program has
// written since this transaction's first read. Keys noted by a transaction that did not commit are
// forgotten here.
bool Database::begin()
{
    m_newFieldKeys.clear();
    return exec(isSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

// Takes no write lock, so a reader does not hold up an indexer. In SQLite the reads up to the end
// of the transaction see one state of the archive.
bool Database::beginRead()
{
    return exec(QStringLiteral("BEGIN"));
}

bool Database::commit()
{
    if (!exec(QStringLiteral("COMMIT")))
        return false;
    if (m_checkpointer)
        m_checkpointer->poke();
    // Only now is it certain that the key rows exist. Had their ids gone into m_fieldKeys at once,
    // a rollback would leave ids there that no row has, and later records would point to nothing.
    for (auto it = m_newFieldKeys.cbegin(); it != m_newFieldKeys.cend(); ++it)
        m_fieldKeys.insert(it.key(), it.value());
    m_newFieldKeys.clear();
    return true;
}

// Uses a query of its own instead of exec(), so that a failing ROLLBACK does not overwrite the
// reason that led here.
void Database::rollback()
{
    m_newFieldKeys.clear();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.exec(QStringLiteral("ROLLBACK"));
}

// Size and modification time of each record in exactly this folder, by path; records of its
// subfolders are not included. Paths go in through storedPath() and come back through
// pathFromStored(), and a lookup has to convert the same way as the upsert did to match.
bool Database::folderStats(const QString &folder, QHash<QString, FileStat> *out)
{
    out->clear();
    QSqlQuery &q = m_queries->folderStats;
    q.addBindValue(storedPath(folder));
    if (!q.exec())
        return failQuery(q);
    while (q.next())
        out->insert(pathFromStored(q.value(0).toString()),
            {q.value(1).toLongLong(), q.value(2).toLongLong()});
    q.finish();
    return true;
}

// Each folder once, in no particular order.
bool Database::folders(QStringList *out)
{
    out->clear();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT DISTINCT folder FROM " T_RECORDS)))
        return failQuery(q);
    while (q.next())
        *out << pathFromStored(q.value(0).toString());
    return true;
}

// The batch version with a batch of one. Found holds plain pointers, which are good here because
// both arguments outlive the call.
bool Database::upsert(const RecordEntry &e, const QVector<events::Event> &found, double thresholdDb)
{
    return upsert(QVector<Found> {{&e, &found}}, thresholdDb);
}

// The id of a set of field keys, which many records share. The committed ids are tried first, then
// those of the running transaction, and only an unknown set costs statements. The insert gives no
// id when the row is already there, so the id is always fetched by a second statement.
bool Database::fieldKeysId(const PackedFields &fields, qint64 *id)
{
    for (const QHash<QString, qint64> *known : {&m_fieldKeys, &m_newFieldKeys}) {
        const auto it = known->constFind(fields.keysHash);
        if (it != known->constEnd()) {
            *id = it.value();
            return true;
        }
    }
    Queries &q = *m_queries;
    // Another writer may add the same set at the same time: theirs or ours, one row.
    q.addFieldKeys.addBindValue(fields.keysHash);
    q.addFieldKeys.addBindValue(fields.keys);
    if (!q.addFieldKeys.exec())
        return failQuery(q.addFieldKeys);
    q.fieldKeysId.addBindValue(fields.keysHash);
    if (!q.fieldKeysId.exec() || !q.fieldKeysId.next())
        return failQuery(q.fieldKeysId);
    *id = q.fieldKeysId.value(0).toLongLong();
    q.fieldKeysId.finish();
    // Noted for this transaction only; commit() moves it to the lasting cache.
    m_newFieldKeys.insert(fields.keysHash, *id);
    return true;
}

namespace {

// Fills the next ten marks of the statement. Binding is by position and continues where the last
// call stopped, so calling this once per row also fills an insert of many rows.
void bindEvent(QSqlQuery &q, qint64 id, int seq, const events::Event &ev, double thresholdDb)
{
    q.addBindValue(id);
    q.addBindValue(seq);
    q.addBindValue(ev.sample);
    q.addBindValue(ev.distance_m);
    q.addBindValue(events::kindKey(ev.kind));
    q.addBindValue(ev.amplitude);
    q.addBindValue(nullable(ev.reflection.has_value(), ev.reflection.value_or(0.0)));
    q.addBindValue(ev.snrDb);
    q.addBindValue(ev.merged ? 1 : 0);
    q.addBindValue(thresholdDb);
}

} // namespace

// Works in three passes: write the records and collect their ids, delete the events those ids had,
// insert the new ones. It opens no transaction itself, so a caller who wants all or nothing
// brackets it with begin() and commit() and rolls back on false. Events are reached through the
// pointers in the batch, which have to stay valid and unchanged during the call.
bool Database::upsert(const QVector<Found> &records, double thresholdDb)
{
    Queries &q = *m_queries;
    QVector<qint64> ids;
    ids.reserve(records.size());
    const QString noJson = QStringLiteral(""); // not null: the column takes no NULL
    for (const Found &f : records) {
        const RecordEntry &e = *f.entry;
        qint64 keysId = 0;
        if (!fieldKeysId(e.fields, &keysId))
            return false;
        // Without a pair the five columns site, node_a, node_b, cable and pair all become NULL.
        // count() and pairEnds() rely on that and look at site alone.
        const bool paired = e.pair.has_value();
        const QVariant values[] = {
            storedPath(e.path),
            storedPath(e.folder),
            e.stat.size,
            e.stat.mtimeMs,
            e.hash,
            QString::fromLatin1(contenthash::kKind),
            nullable(paired, qint64(paired ? e.pair->site : 0)),
            nullable(paired, qint64(e.nodeA)),
            nullable(paired, qint64(e.nodeB)),
            nullable(paired, qint64(paired ? e.pair->cable : 0)),
            nullable(paired, paired ? e.pair->pair : 0),
            nullable(!e.measured.isEmpty(), e.measured),
            e.trace.coef,
            qint64(e.trace.delay),
            qint64(e.trace.scroll),
            e.trace.shiftY,
            e.trace.metresPerStep,
            e.trace.samples,
            noJson,
            keysId,
            e.fields.values,
        };
        for (const QVariant &v : values)
            q.upsert.addBindValue(v);
        if (!q.upsert.exec() || !q.upsert.next())
            return failQuery(q.upsert);
        // Runs parallel to the records: ids[i] belongs to records[i], also when two entries name
        // the same path and so get the same id.
        ids << q.upsert.value(0).toLongLong();
        q.upsert.finish();
    }
    // A replaced row's events go, then every record's events are written, several rows a
    // statement. A path given twice keeps the events of its last record.
    if (!eachRowOf(ids, QStringLiteral("DELETE FROM " T_EVENTS " WHERE record_id IN (%1)"),
            &q.deleteEventsIn, [](const QSqlQuery &) {}))
        return false;
    // A later insert replaces an earlier one, so this holds the last position of each id. For ids
    // 7, 9, 7 it holds 2 for 7 and 1 for 9, and position 0 is passed over below. Writing both
    // would give the primary key (7, 0) twice and fail.
    QHash<qint64, int> last;
    for (int i = 0; i < ids.size(); ++i)
        last.insert(ids[i], i);
    struct Row
    {
        qint64 id;
        // The event's place in its record's list, from 0. Half of the primary key, and the order
        // in which events are read back.
        int seq;
        const events::Event *event;
    };
    std::vector<Row> rows;
    for (int i = 0; i < ids.size(); ++i) {
        if (last.value(ids[i]) != i)
            continue;
        const QVector<events::Event> &found = *records[i].events;
        for (int k = 0; k < found.size(); ++k)
            rows.push_back({ids[i], k, &found[k]});
    }
    size_t at = 0;
    // Prepared at the first batch that fills a whole statement and kept for later calls. If
    // preparing fails the slot is emptied, so that a later call tries again and does not run an
    // unprepared statement.
    if (rows.size() >= size_t(kEventsPerStatement) && !q.insertEvents) {
        QStringList marks;
        for (int i = 0; i < kEventsPerStatement; ++i)
            marks << QStringLiteral(EVENT_MARKS);
        q.insertEvents = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection, false));
        if (!q.insertEvents->prepare(
                QStringLiteral("INSERT INTO " T_EVENTS " (" EVENT_COLUMNS ") VALUES ")
                + marks.join(QLatin1Char(',')))) {
            failQuery(*q.insertEvents);
            q.insertEvents.reset();
            return false;
        }
    }
    // Whole statements first, single rows for the rest. Were kEventsPerStatement 20, then 47 rows
    // would go as 20, 20 and seven single inserts. The subtraction of unsigned sizes cannot wrap,
    // because at grows only when that many rows are left.
    for (; rows.size() - at >= size_t(kEventsPerStatement); at += kEventsPerStatement) {
        for (size_t r = at; r < at + kEventsPerStatement; ++r)
            bindEvent(*q.insertEvents, rows[r].id, rows[r].seq, *rows[r].event, thresholdDb);
        if (!q.insertEvents->exec())
            return failQuery(*q.insertEvents);
    }
    for (; at < rows.size(); ++at) {
        bindEvent(q.insertEvent, rows[at].id, rows[at].seq, *rows[at].event, thresholdDb);
        if (!q.insertEvent.exec())
            return failQuery(q.insertEvent);
    }
    return true;
}

// The name and text pairs of one record, whichever way they are stored. An unknown id is an error,
// not an empty list.
bool Database::fields(qint64 id, QVector<QPair<QString, QString>> *out)
{
    out->clear();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    // The older statement pads with two NULLs, so that the columns keep their positions and the
    // test below sends such rows to the JSON branch. The join is a LEFT JOIN because rows from
    // before version 3 have no key set, and an inner join would drop them.
    q.prepare(m_version >= 3
            ? QStringLiteral("SELECT r.fields, r.field_values, k.keys FROM " T_RECORDS
                             " r LEFT JOIN " T_FIELD_KEYS " k ON k.id = r.field_keys WHERE r.id "
                             "= ?")
            : QStringLiteral("SELECT fields, NULL, NULL FROM " T_RECORDS " WHERE id = ?"));
    q.addBindValue(id);
    if (!q.exec())
        return failQuery(q);
    if (!q.next())
        return fail(QStringLiteral("no record %1").arg(id));
    const QString damaged = QStringLiteral("the fields of record %1 are damaged").arg(id);
    if (q.value(1).isNull()) {
        // As the rows before version 3 hold them.
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(q.value(0).toString().toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !json.isObject())
            return fail(damaged);
        // QJsonObject keeps its keys sorted, so these pairs come in order of name. A value that is
        // not a string becomes an empty text.
        const QJsonObject object = json.object();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            out->append({it.key(), it.value().toString()});
        return true;
    }
    // Keys and values are stored apart and only make sense together; no result means that the two
    // could not be joined, which is reported as damage.
    const auto pairs = unpackFields(q.value(2).toByteArray(), q.value(1).toByteArray());
    if (!pairs)
        return fail(damaged);
    *out = *pairs;
    return true;
}

bool Database::removePath(const QString &path, qint64 *removed)
{
    // The events go with their record (ON DELETE CASCADE).
    QSqlQuery &q = m_queries->removePath;
    q.addBindValue(storedPath(path));
    if (!q.exec())
        return failQuery(q);
    // The driver answers -1 when it does not know the number, which counts as 0 here. The path is
    // unique, so the result is 0 or 1, and a path without a record is no error.
    if (removed)
        *removed = std::max(0, q.numRowsAffected());
    return true;
}

// Matches the folder's exact text, so records in its subfolders stay. The events go by the same
// cascade as in removePath().
bool Database::removeFolder(const QString &folder, qint64 *removed)
{
    QSqlQuery &q = m_queries->removeFolder;
    q.addBindValue(storedPath(folder));
    if (!q.exec())
        return failQuery(q);
    if (removed)
        *removed = std::max(0, q.numRowsAffected());
    return true;
}

// COUNT of a column passes over NULLs, so the difference to COUNT(*) is the number of NULLs. With
// 10 records of which 7 have a site, the second figure is 3. The out values are set only on
// success.
bool Database::count(qint64 *records, qint64 *withoutPair, qint64 *withoutTime)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT COUNT(*), COUNT(*) - COUNT(site), COUNT(*) - "
                               "COUNT(measured) FROM " T_RECORDS))
        || !q.next())
        return failQuery(q);
    *records = q.value(0).toLongLong();
    *withoutPair = q.value(1).toLongLong();
    *withoutTime = q.value(2).toLongLong();
    return true;
}

// The timed measurements of a pair, earliest first, with the id deciding between equal times. The
// order is that of the stored text of measured, not of a parsed time. Records without a time
// cannot be placed and are left out; a caller who passes untimed learns how many there are, at the
// price of a second statement.
bool Database::history(const PairKey &pair, QVector<Measurement> *out, qint64 *untimed)
{
    out->clear();
    QSqlQuery &q = m_queries->history;
    q.addBindValue(qint64(pair.site));
    q.addBindValue(qint64(pair.cable));
    q.addBindValue(pair.pair);
    if (!q.exec())
        return failQuery(q);
    while (q.next())
        out->append(readMeasurement(q));
    q.finish();
    if (untimed) {
        QSqlQuery c(QSqlDatabase::database(m_connection, false));
        c.prepare(QStringLiteral("SELECT COUNT(*) FROM " T_RECORDS " WHERE site = ? AND cable "
                                 "= ? AND pair = ? AND measured IS NULL"));
        c.addBindValue(qint64(pair.site));
        c.addBindValue(qint64(pair.cable));
        c.addBindValue(pair.pair);
        if (!c.exec() || !c.next())
            return failQuery(c);
        *untimed = c.value(0).toLongLong();
    }
    return true;
}

// The first and last timed measurement of each pair, from one sorted pass. Sorting puts the rows
// of a pair side by side, so a change of key starts a new entry. Rows A/5, A/9, B/2 (pair and id)
// give A with reference 5 and latest 9, and B with 2 for both.
bool Database::pairEnds(QVector<PairEnds> *out)
{
    out->clear();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    // The pair-and-time index holds every column asked for: one pass over it, no sort.
    if (!q.exec(QStringLiteral("SELECT site, cable, pair, measured, id FROM " T_RECORDS
                               " WHERE site IS NOT NULL AND measured IS NOT NULL ORDER BY site, "
                               "cable, pair, measured, id")))
        return failQuery(q);
    while (q.next()) {
        PairKey key;
        key.site = std::uint32_t(q.value(0).toLongLong());
        key.cable = std::uint32_t(q.value(1).toLongLong());
        key.pair = q.value(2).toInt();
        const qint64 id = q.value(4).toLongLong();
        if (out->isEmpty() || out->last().pair != key) {
            PairEnds ends;
            ends.pair = key;
            ends.referenceId = id;
            out->append(ends);
        }
        // Written for each row, the first of a pair included, so the last row of the pair is the
        // one that stays.
        out->last().latestId = id;
        out->last().latestMeasured = q.value(3).toString();
    }
    return true;
}

// Runs the statement for all ids, chunk by chunk, and calls row for each result row. The text
// needs %1 where the marks go. A slot belongs to one text: once filled it is reused without
// looking at sql, so another statement needs another slot. An ORDER BY holds within a chunk only,
// and ids should be distinct, as one repeated in a later chunk yields its rows again.
bool Database::eachRowOf(const QVector<qint64> &ids, const QString &sql,
    std::unique_ptr<QSqlQuery> *whole, const std::function<void(const QSqlQuery &)> &row)
{
    // A few dozen rows a statement, the statement of a whole chunk prepared once: the driver's
    // cost of binding grows with the square of the parameters one statement holds.
    const int chunk = kIdsPerStatement;
    for (int from = 0; from < ids.size(); from += chunk) {
        // With chunks of 50, 120 ids would run as 50, 50 and 20. An empty list runs nothing and
        // succeeds.
        const int n = std::min<int>(chunk, ids.size() - from);
        std::unique_ptr<QSqlQuery> last;
        // Gives the statement in the slot, preparing it with n marks if the slot is empty. A
        // failed one is removed, so the slot holds either a usable statement or nothing.
        auto prepared = [&](std::unique_ptr<QSqlQuery> *slot) -> QSqlQuery * {
            if (!*slot) {
                QStringList marks;
                for (int i = 0; i < n; ++i)
                    marks << QStringLiteral("?");
                *slot = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection, false));
                (*slot)->setForwardOnly(true);
                if (!(*slot)->prepare(sql.arg(marks.join(QLatin1Char(','))))) {
                    failQuery(**slot);
                    slot->reset();
                    return nullptr;
                }
            }
            return slot->get();
        };
        // Only whole chunks use the caller's lasting slot, which keeps its number of marks equal
        // to the chunk size. The shorter rest gets a statement that lives for this round alone.
        QSqlQuery *q = prepared(n == chunk ? whole : &last);
        if (!q)
            return false;
        for (int i = 0; i < n; ++i)
            q->addBindValue(ids[from + i]);
        if (!q->exec())
            return failQuery(*q);
        while (q->next())
            row(*q);
        q->finish();
    }
    return true;
}

// Looked up by id, so the order of the ids does not matter, and an id without a record is simply
// absent from the result. Without countEvents a constant 0 takes the place of the count, which
// spares a subquery per record and leaves eventCount at 0. The two texts differ, hence the two
// slots.
bool Database::measurements(
    const QVector<qint64> &ids, QHash<qint64, Measurement> *out, bool countEvents)
{
    out->clear();
    return eachRowOf(ids,
        countEvents
            ? QStringLiteral("SELECT " MEASUREMENT_COLUMNS " FROM " T_RECORDS " r WHERE id IN (%1)")
            : QStringLiteral("SELECT " TRACE_COLUMNS ", 0 FROM " T_RECORDS " r WHERE id IN (%1)"),
        countEvents ? &m_queries->measurementsIn : &m_queries->tracesIn, [out](const QSqlQuery &q) {
            const Measurement m = readMeasurement(q);
            out->insert(m.id, m);
        });
}

// Events in the order they were written. The threshold is stored with the events, so for a record
// without any thresholdDb is left untouched; a caller has to give it a value beforehand.
bool Database::storedEvents(qint64 id, QVector<events::Event> *out, double *thresholdDb)
{
    out->clear();
    QSqlQuery &q = m_queries->events;
    q.addBindValue(id);
    if (!q.exec())
        return failQuery(q);
    while (q.next()) {
        out->append(readEvent(q, 0));
        if (thresholdDb)
            *thresholdDb = q.value(7).toDouble();
    }
    q.finish();
    return true;
}

// The same for many records in few statements. A record without events appears in neither result,
// so a missing id does not tell whether the record exists.
bool Database::storedEvents(const QVector<qint64> &ids, QHash<qint64, QVector<events::Event>> *out,
    QHash<qint64, double> *thresholdsDb)
{
    out->clear();
    thresholdsDb->clear();
    return eachRowOf(ids,
        QStringLiteral("SELECT record_id, sample, distance_m, kind, amplitude, reflection, "
                       "snr_db, merged, threshold_db FROM " T_EVENTS
                       " WHERE record_id IN (%1) ORDER BY record_id, seq"),
        &m_queries->eventsIn, [out, thresholdsDb](const QSqlQuery &q) {
            const qint64 id = q.value(0).toLongLong();
            (*out)[id].append(readEvent(q, 1));
            // One threshold per record: a record whose rows disagree counts as found at none.
            const double t = q.value(8).toDouble();
            // The first row sets the threshold and a differing one turns it into NaN. NaN equals
            // nothing, itself included, so it stays: rows of 6, 8, 6 end as NaN. The comparison is
            // written as a negated equality for that reason, and a caller who tests for its own
            // threshold finds no match.
            const auto it = thresholdsDb->constFind(id);
            if (it == thresholdsDb->constEnd())
                thresholdsDb->insert(id, t);
            else if (!(*it == t))
                thresholdsDb->insert(id, std::numeric_limits<double>::quiet_NaN());
        });
}

} // namespace archive
