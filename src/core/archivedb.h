// The archive index in a database, through Qt SQL: SQLite (a file, in WAL mode, so readers go
// on while an indexer writes) or PostgreSQL (the QPSQL driver, for an archive several crews
// share). One schema with a version number and forward migrations. Every value is a bound
// parameter; table and column names are the constants of archivedb.cpp. Messages name the
// database as Address::shown() does, which never holds a password. Paths and folders are
// given and returned as filenames.h keeps them and stored as storedPath() gives them.
#pragma once

#include "archiveaddress.h"
#include "archiverecord.h"
#include "events.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QSqlQuery;

namespace archive {

// The schema this program writes; an archive of a higher version is refused, a lower one is
// brought forward when opened for writing, and read as it is from kOldestReadable on.
constexpr int kSchemaVersion = 3;
constexpr int kOldestReadable = 1;

enum class Access { Read, Write };

// A record of a pair as the comparisons take it.
struct Measurement
{
    qint64 id = 0;
    QString path;
    QString measured; // timeKey form
    PairKey pair;
    Trace trace;
    int eventCount = 0; // rows of the events table
};

// The two ends of a pair's history.
struct PairEnds
{
    PairKey pair;
    qint64 referenceId = 0; // the first measurement
    qint64 latestId = 0; // the last one
    QString latestMeasured;
};

class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the archive. Write creates a missing SQLite file (mode 0600) or PostgreSQL
    // database (when the user may) and brings the schema forward; Read refuses a missing
    // archive and opens SQLite read-only. False with `error()` set.
    bool open(const Address &address, Access access);
    const Address &address() const { return m_address; }
    // "<database>: <reason>".
    QString error() const { return m_error; }
    // Why the last open() of a PostgreSQL archive failed, where it was for a password: the
    // server asked for one and had none, or refused the one given.
    enum class Password { Fine, Missing, Refused };
    Password passwordTrouble() const { return m_password; }
    int schemaVersion() const { return m_version; }

    // A write transaction. SQLite takes the write lock at once (two indexers wait for each
    // other instead of failing half-way); PostgreSQL relies on row locks and ON CONFLICT.
    bool begin();
    bool commit();
    // A transaction that only reads: what it reads is one state of the archive.
    bool beginRead();
    void rollback();

    // The size and time of every indexed record in `folder` (exactly that folder), by path.
    bool folderStats(const QString &folder, QHash<QString, FileStat> *out);
    // Every folder that holds indexed records.
    bool folders(QStringList *out);
    // Adds the record or replaces the row of the same path, and its events.
    bool upsert(const RecordEntry &entry, const QVector<events::Event> &found, double thresholdDb);
    // The same for many records at once, in the order given: fewer statements a record.
    struct Found
    {
        const RecordEntry *entry;
        const QVector<events::Event> *events;
    };
    bool upsert(const QVector<Found> &records, double thresholdDb);
    // Removes the rows (and their events); `removed` gets how many there were.
    bool removePath(const QString &path, qint64 *removed = nullptr);
    bool removeFolder(const QString &folder, qint64 *removed = nullptr);

    // Counts over the whole archive.
    bool count(qint64 *records, qint64 *withoutPair, qint64 *withoutTime);
    // A pair's measurements in time order (records without a valid time are not in it), and
    // how many of its records have no valid time.
    bool history(const PairKey &pair, QVector<Measurement> *out, qint64 *untimed = nullptr);
    // The first and last measurement of every pair, by site, cable, pair.
    bool pairEnds(QVector<PairEnds> *out);
    // The measurements of the given rows.
    // `countEvents` false leaves each one's eventCount 0, which saves a count per row.
    bool measurements(
        const QVector<qint64> &ids, QHash<qint64, Measurement> *out, bool countEvents = true);
    // Every decoded field of a record, key: text, as the index stored them.
    bool fields(qint64 id, QVector<QPair<QString, QString>> *out);
    // The stored events of a record, in the detector's order.
    bool storedEvents(qint64 id, QVector<events::Event> *out, double *thresholdDb = nullptr);
    // The stored events of the given rows, by row, each in the detector's order, and the
    // threshold each row's events were found at; rows without events are in neither.
    bool storedEvents(const QVector<qint64> &ids, QHash<qint64, QVector<events::Event>> *out,
        QHash<qint64, double> *thresholdsDb);

private:
    struct Queries;
    bool fail(const QString &reason);
    bool failQuery(const QSqlQuery &query);
    bool exec(const QString &sql);
    bool openSqlite(Access access);
    bool openPostgres(Access access);
    bool createPostgresDatabase();
    bool migrate(Access access);
    bool readVersion(int *version, bool *fresh);
    bool prepare(Access access);
    static constexpr int kIdsPerStatement = 32;
    static constexpr int kEventsPerStatement = 16;
    // Runs `sql` (its "%1" the list of marks) over `ids` a chunk at a time, `row` for each row.
    bool eachRowOf(const QVector<qint64> &ids, const QString &sql,
        std::unique_ptr<QSqlQuery> *whole, const std::function<void(const QSqlQuery &)> &row);
    bool isSqlite() const { return m_address.kind == Address::Kind::Sqlite; }
    // The row of a set of field keys, added where the archive lacks it.
    bool fieldKeysId(const PackedFields &fields, qint64 *id);

    Address m_address;
    QString m_connection;
    QString m_error;
    Password m_password = Password::Fine;
    int m_version = 0;
    std::unique_ptr<Queries> m_queries;
    class Checkpointer;
    std::unique_ptr<Checkpointer> m_checkpointer; // a SQLite archive opened for writing
    // The field key sets by hash: those committed, and those of the open transaction, which a
    // rollback takes back.
    QHash<QString, qint64> m_fieldKeys, m_newFieldKeys;
};

} // namespace archive
