// The archive database on SQLite files in a temporary folder: creation (owner-only, WAL), rows
// and their events written, replaced and removed, a pair's history and ends, and the archives
// it must refuse with the file named.
#include "archivedb.h"
#include "filenames.h"
#include "recordinfo.h"
#include "tdrwriter.h"

#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include <sys/stat.h>

namespace {

// The helpers build archive entries from generated records and run SQL on the same file through a
// second connection, so the tests can compare what archive::Database reports with what is stored.
// Rows are written between begin() and commit(), and the second connection sees them only once
// they are committed. Archives of earlier versions are made by writing a current one, closing it
// and then stripping it back with SQL. The slots ending in _data supply rows for the slot of the
// same name.
archive::Address sqliteAddress(const QString &path)
{
    archive::Address address;
    address.path = path;
    return address;
}

// Cable and pair are fixed at 3 and 4, so the site alone decides which pair a record belongs to.
// The day sets both the record's date and the second file number: day 5 gives a measurement on
// 2021-02-05 and the number 5000, which pathsKeepTheirBytes() expects back.
archive::RecordEntry entry(const QString &path, int site, int day, int fault)
{
    tdrgen::Params p;
    p.id_site = std::uint32_t(site);
    p.id_cable = 3;
    p.id_pair = 4;
    p.day = day;
    p.faultSample = fault;
    const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(tdrgen::makeRecord(p));
    return archive::makeEntry(path, {37775, day * 1000}, *record);
}

// The distance is half the sample number, so sample 150 lies at 75. Amplitude and signal-to-noise
// ratio are fixed, as no test here reads them back.
events::Event foundAt(double sample)
{
    events::Event e;
    e.sample = sample;
    e.distance_m = sample / 2;
    e.amplitude = 10;
    e.snrDb = 20;
    return e;
}

// Asks SQLite itself, past our code.
QString scalar(const QString &file, const QString &sql)
{
    // The value stays empty when the file cannot be opened, the statement fails or no row comes
    // back. Callers that use this for UPDATE or ALTER therefore learn nothing from the result and
    // have to check the effect.
    QString value;
    {
        // The inner scope ends the query and the database handle before removeDatabase(), because
        // Qt warns about a connection that is removed while still in use, and its queries stop
        // working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "probe");
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        if (q.exec(sql) && q.next())
            value = q.value(0).toString();
    }
    QSqlDatabase::removeDatabase("probe");
    return value;
}

// Takes an archive of this version back to what version 2 wrote: the fields of every row a
// JSON object, no packed fields.
void asVersion2(const QString &file)
{
    // Two escapes are at work: SQL writes one quote as '' and JSON writes a double quote as \", so
    // the stored note reads it's "old". fieldsOfEveryVersionRead() expects exactly these two
    // fields.
    scalar(file, "UPDATE records SET fields = '{\"KU\":\"1.5\",\"note\":\"it''s \\\"old\\\"\"}'");
    scalar(file, "ALTER TABLE records DROP COLUMN field_values");
    scalar(file, "ALTER TABLE records DROP COLUMN field_keys");
    scalar(file, "DROP TABLE field_keys");
    scalar(file, "UPDATE meta SET value = '2' WHERE name = 'schema_version'");
}

using Pairs = QVector<QPair<QString, QString>>;

// The record's fields as a JSON object holds them: by key, a later key replacing an earlier.
Pairs describedFields(int site, int day, int fault)
{
    // These parameters must stay the same as those in entry(), or the expected fields would
    // describe another record than the one stored.
    tdrgen::Params p;
    p.id_site = std::uint32_t(site);
    p.id_cable = 3;
    p.id_pair = 4;
    p.day = day;
    p.faultSample = fault;
    const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(tdrgen::makeRecord(p));
    // The map also sorts by key. The result is compared as a list, so Database::fields() has to
    // return its pairs in this order too.
    std::map<QString, QString> sorted;
    for (const recordinfo::Row &r : recordinfo::describe(*record))
        sorted[r.key] = r.text;
    Pairs pairs;
    for (const auto &kv : sorted)
        pairs.append({kv.first, kv.second});
    return pairs;
}

} // namespace

// Each test works in its own QTemporaryDir, which is deleted with its contents when the slot
// returns, so no archive is carried over from one test or data row to the next.
class TestArchiveDb : public QObject
{
    Q_OBJECT

private slots:
    void createdOwnerOnlyInWal()
    {
        QTemporaryDir dir;
        // The folder "sub" does not exist yet, so opening for writing has to create it along with
        // the file.
        const QString file = dir.filePath("sub/a.sqlite");
        {
            // The database is closed at the end of this scope, before the file is examined. WAL
            // mode is recorded in the file itself, so a later connection still reports it.
            archive::Database db;
            QVERIFY2(db.open(sqliteAddress(file), archive::Access::Write), qPrintable(db.error()));
            QCOMPARE(db.schemaVersion(), archive::kSchemaVersion);
        }
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        // st_mode also holds the file type; the mask leaves only the permission bits.
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(scalar(file, "PRAGMA journal_mode"), QStringLiteral("wal"));
        // An existing file keeps the mode its owner gave it.
        const QString shared = dir.filePath("shared.sqlite");
        // SQLite takes an empty file for an empty database, so this one is accepted and filled.
        // Its mode is set explicitly because the one given at creation depends on the umask; the
        // flags add up to 0664.
        QFile f(shared);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ReadOther));
        archive::Database db;
        QVERIFY2(db.open(sqliteAddress(shared), archive::Access::Write), qPrintable(db.error()));
        QCOMPARE(::stat(QFile::encodeName(shared).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0664);
    }

    // Follows three records through insertion, replacement and removal. Two belong to site 9 and
    // share a folder; the third has another site and another folder and must be left alone
    // throughout.
    void rowsReplacedAndRemoved()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("a.sqlite");
        archive::Database db;
        QVERIFY2(db.open(sqliteAddress(file), archive::Access::Write), qPrintable(db.error()));
        // Names a concatenated statement would choke on.
        const QString folder = dir.filePath("it's \"here\"; DROP TABLE records;--");
        const QString late = folder + "/b.tdr", early = folder + "/a'.tdr";
        QVERIFY(db.begin());
        // The later measurement is inserted first, so the order that history() returns cannot
        // simply be the order of insertion.
        QVERIFY(db.upsert(entry(late, 9, 20, 150), {foundAt(10), foundAt(150)}, 12));
        QVERIFY(db.upsert(entry(early, 9, 5, 120), {foundAt(10)}, 12));
        QVERIFY(db.upsert(entry(dir.filePath("other/c.tdr"), 8, 1, 100), {}, 12));
        QVERIFY2(db.commit(), qPrintable(db.error()));

        QVector<archive::Measurement> rows;
        // The key matches what entry() writes for site 9, with its fixed cable 3 and pair 4.
        archive::PairKey key;
        key.site = 9;
        key.cable = 3;
        key.pair = 4;
        QVERIFY(db.history(key, &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].path, early); // time order, not path order
        QCOMPARE(rows[0].measured, QStringLiteral("2021-02-05T09:30:05"));
        QCOMPARE(rows[1].eventCount, 2);
        QVERIFY(rows[1].trace.whole());

        // The same path again replaces its row and its events.
        QVERIFY(db.begin());
        // Day, events and threshold all differ from the first version of this row, so anything
        // left over from it would show below.
        QVERIFY(db.upsert(entry(late, 9, 21, 160), {foundAt(160)}, 15));
        QVERIFY(db.commit());
        // The vector still holds two rows from the call above; a size of 2 shows that history()
        // refills it instead of appending.
        QVERIFY(db.history(key, &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].measured, QStringLiteral("2021-02-21T09:30:05"));
        QVector<events::Event> stored;
        double threshold = 0;
        // The id comes from the history() call made after the replacement, so the check does not
        // depend on the row keeping its old id. One stored event means that the earlier two, at 10
        // and 150, are gone.
        QVERIFY(db.storedEvents(rows[1].id, &stored, &threshold));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].sample, 160.0);
        QCOMPARE(threshold, 15.0);

        QVector<archive::PairEnds> ends;
        QVERIFY(db.pairEnds(&ends));
        QCOMPARE(ends.size(), 2);
        QCOMPARE(ends[1].pair, key); // by site: 8 before 9
        // The reference is the pair's earliest measurement and the latest its last, here days 5
        // and 21.
        QCOMPARE(ends[1].referenceId, rows[0].id);
        QCOMPARE(ends[1].latestId, rows[1].id);

        qint64 removed = 0;
        QVERIFY(db.begin());
        QVERIFY(db.removeFolder(folder, &removed));
        QVERIFY(db.commit());
        // The count is of records, not of their events.
        QCOMPARE(removed, 2);
        QVERIFY(db.history(key, &rows));
        QVERIFY(rows.isEmpty());
        // The third record was stored without events, so none may remain once the folder's two
        // records are gone. The one record counted next also shows that the DROP TABLE in the
        // folder's name was kept as text.
        QCOMPARE(scalar(file, "SELECT COUNT(*) FROM events"), QStringLiteral("0"));
        QCOMPARE(scalar(file, "SELECT COUNT(*) FROM records"), QStringLiteral("1"));
    }

    // Names as the system gives their bytes, some not UTF-8, which the database's UTF-8 text
    // would not keep as they are.
    void pathsKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("UTF-8") << QByteArray("\xd1\x81\xd0\xb0\xd0\xb9\xd1\x82")
                               << QByteArray("a b.tdr");
        // A C++ hex escape takes in every hex digit that follows it, so the character after such a
        // byte has to be something else, like the dot here.
        QTest::newRow("name not UTF-8") << QByteArray("site") << QByteArray("a\xff\xfe.tdr");
        QTest::newRow("folder not UTF-8, quotes")
            << QByteArray("s\xe9te 'x' \"y\"") << QByteArray("a%FF.tdr");
        // \xd1 begins a two-byte sequence and \xe2\x82 a three-byte one, and neither is completed.
        // The folder holds a percent escape as plain text, which has to come back as those
        // characters and not as a slash.
        QTest::newRow("cut sequence, looks stored")
            << QByteArray("bytes:%2F") << QByteArray("\xd1.tdr\xe2\x82");
    }
    void pathsKeepTheirBytes()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QTemporaryDir dir;
        archive::Database db;
        QVERIFY2(db.open(sqliteAddress(dir.filePath("a.sqlite")), archive::Access::Write),
            qPrintable(db.error()));
        // The path is put together as bytes and decoded as a whole, because a plain string could
        // not carry the invalid ones. The test creates no file under these names; only the archive
        // sees them.
        const QByteArray folderBytes = QFile::encodeName(dir.path()) + '/' + folder;
        const QString folderName = filenames::decode(folderBytes);
        const QString path = filenames::decode(folderBytes + '/' + name);
        // Beside it, the same name with U+FFFD where the bytes are not UTF-8: another file.
        const QString shown = filenames::shown(path);
        QVERIFY(db.begin());
        QVERIFY(db.upsert(entry(path, 9, 5, 120), {foundAt(10)}, 12));
        // For a name that is valid UTF-8, the shown form equals the path, and the added "x" keeps
        // the two records apart there as well. Day 6 places this record after the first one in the
        // history.
        QVERIFY(db.upsert(entry(shown + "x", 9, 6, 120), {}, 12));
        QVERIFY2(db.commit(), qPrintable(db.error()));

        // The next look finds it as it was written.
        QHash<QString, archive::FileStat> known;
        QVERIFY(db.folderStats(folderName, &known));
        // The number of entries is not checked, because the second record shares this folder only
        // when the folder's own name is valid UTF-8.
        QVERIFY(known.contains(path));
        QCOMPARE(known.value(path), archive::FileStat({37775, 5000}));
        QStringList folders;
        QVERIFY(db.folders(&folders));
        QVERIFY(folders.contains(folderName));
        archive::PairKey key;
        key.site = 9;
        key.cable = 3;
        key.pair = 4;
        QVector<archive::Measurement> rows;
        QVERIFY(db.history(key, &rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(filenames::encode(rows[0].path), folderBytes + '/' + name);
        QHash<qint64, archive::Measurement> byId;
        QVERIFY(db.measurements({rows[0].id}, &byId));
        QCOMPARE(byId.value(rows[0].id).path, path);

        // Written again, its row is replaced; removed by its name, it goes, and only it.
        QVERIFY(db.begin());
        // Day 7 moves this record behind the other one in time, but the history must still hold
        // two rows: the path is recognised and its row replaced.
        QVERIFY(db.upsert(entry(path, 9, 7, 120), {}, 12));
        QVERIFY(db.commit());
        QVERIFY(db.history(key, &rows));
        QCOMPARE(rows.size(), 2);
        qint64 removed = 0;
        QVERIFY(db.begin());
        QVERIFY(db.removePath(path, &removed));
        QVERIFY(db.commit());
        QCOMPARE(removed, 1);
        QVERIFY(db.history(key, &rows));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].path, shown + "x");
        QVERIFY(db.begin());
        // The folder is taken from the remaining record's own path, since it differs from
        // folderName when the folder's bytes are not UTF-8.
        QVERIFY(db.removeFolder(filenames::folderOf(shown + "x"), &removed));
        QVERIFY(db.commit());
        QCOMPARE(removed, 1);
    }

    // The reason is a part of the error text that must appear after the file's name. With write
    // set to false the archive is opened for reading only, which must not create a missing one.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing, read")
            << QByteArray("x.sqlite") << QByteArray() << false << "no archive there";
        QTest::newRow("not a database")
            << QByteArray("x.sqlite") << QByteArray("plain text, 30 bytes or so....") << true
            << "file is not a database";
        // The driver would open the name with U+FFFD in place of the byte.
        QTest::newRow("name not UTF-8, write")
            << QByteArray("x\xff.sqlite") << QByteArray() << true << "not valid UTF-8";
    }
    void refused()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, write);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The name goes through decode() so that the byte \xff reaches open() as part of the path
        // instead of being replaced on the way.
        const QString file = filenames::decode(QFile::encodeName(dir.path()) + '/' + name);
        if (!content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        archive::Database db;
        QVERIFY(
            !db.open(sqliteAddress(file), write ? archive::Access::Write : archive::Access::Read));
        QVERIFY2(db.error().startsWith(filenames::shownPath(file) + ": "), qPrintable(db.error()));
        QVERIFY2(db.error().contains(reason), qPrintable(db.error()));
        // The folder is listed while the Database object still exists, so journal files left
        // beside the archive would be found too. A new row that has content must use the name
        // x.sqlite, which the comparison below expects.
        QStringList made;
        QVERIFY(filenames::list(dir.path(), &made));
        // Refused, nothing is created, under its name or any other.
        QCOMPARE(made, content.isEmpty() ? QStringList() : QStringList {"x.sqlite"});
        if (!content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content); // and nothing is written over it
        }
    }

    void newerSchemaRefused()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("a.sqlite");
        {
            archive::Database db;
            QVERIFY(db.open(sqliteAddress(file), archive::Access::Write));
            QVERIFY(db.begin());
            QVERIFY(db.upsert(entry(dir.filePath("a.tdr"), 1, 1, 100), {}, 12));
            QVERIFY(db.commit());
        }
        // 7 stands for any version above archive::kSchemaVersion and has to be raised when that
        // constant reaches it.
        scalar(file, "UPDATE meta SET value = '7' WHERE name = 'schema_version'");
        // Reading is refused as well as writing, and the record counted afterwards shows that
        // neither attempt emptied the archive.
        for (const archive::Access access : {archive::Access::Read, archive::Access::Write}) {
            archive::Database db;
            QVERIFY(!db.open(sqliteAddress(file), access));
            QVERIFY2(db.error().contains("version 7, newer"), qPrintable(db.error()));
        }
        QCOMPARE(scalar(file, "SELECT COUNT(*) FROM records"), QStringLiteral("1"));
    }

    void firstVersionBroughtForward()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("a.sqlite");
        // 64 characters is the length of a SHA-256 hash in hex, two for each of its 32 bytes. The
        // content is arbitrary and only has to be recognised later.
        const QString oldHash = QString(64, QLatin1Char('a'));
        {
            archive::Database db;
            QVERIFY(db.open(sqliteAddress(file), archive::Access::Write));
            QVERIFY(db.begin());
            QVERIFY(db.upsert(entry(dir.filePath("old.tdr"), 1, 1, 100), {}, 12));
            QVERIFY(db.commit());
        }
        // The archive as the first version wrote it: SHA-256 hashes, no column naming them,
        // the fields a JSON object.
        asVersion2(file);
        // This comes after asVersion2(), which sets the version to 2; in the other order its
        // update would overwrite the 1 written below.
        scalar(file, "ALTER TABLE records DROP COLUMN hash_kind");
        scalar(file, "UPDATE records SET hash = '" + oldHash + "'");
        scalar(file, "UPDATE meta SET value = '1' WHERE name = 'schema_version'");
        {
            // Read as it is: the viewer and history need no indexer first.
            archive::Database db;
            QVERIFY2(db.open(sqliteAddress(file), archive::Access::Read), qPrintable(db.error()));
            QCOMPARE(db.schemaVersion(), 1);
            QVector<archive::Measurement> rows;
            QVERIFY(db.history(archive::PairKey {1, 3, 4}, &rows));
            QCOMPARE(rows.size(), 1);
        }
        // Opening for reading must not upgrade the archive, so the stored version is still 1.
        QCOMPARE(scalar(file, "SELECT value FROM meta WHERE name = 'schema_version'"),
            QStringLiteral("1"));
        archive::Database db;
        // Opening for writing is what brings the archive up to the current version.
        QVERIFY2(db.open(sqliteAddress(file), archive::Access::Write), qPrintable(db.error()));
        QCOMPARE(db.schemaVersion(), archive::kSchemaVersion);
        // The old hash is kept and labelled with its kind, not computed again: the test never
        // creates old.tdr, so there is no file to read. New rows carry the other label, and both
        // kinds stand side by side in one archive.
        QCOMPARE(scalar(file, "SELECT hash_kind || ' ' || hash FROM records"), "sha256 " + oldHash);
        QVERIFY(db.begin());
        const archive::RecordEntry fresh = entry(dir.filePath("new.tdr"), 1, 2, 100);
        QVERIFY(db.upsert(fresh, {}, 12));
        QVERIFY(db.commit());
        QCOMPARE(
            scalar(file, "SELECT hash_kind || ' ' || hash FROM records WHERE path LIKE '%new.tdr'"),
            QStringLiteral("xxh64x2 ") + fresh.hash);
    }

    void fieldsOfEveryVersionRead()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("a.sqlite");
        // The pairs are in key order and repeat the JSON that asVersion2() puts into every row.
        const Pairs old {{"KU", "1.5"}, {"note", "it's \"old\""}};
        {
            archive::Database db;
            QVERIFY(db.open(sqliteAddress(file), archive::Access::Write));
            QVERIFY(db.begin());
            QVERIFY(db.upsert(entry(dir.filePath("old.tdr"), 1, 1, 100), {}, 12));
            QVERIFY(db.commit());
        }
        asVersion2(file);
        // The id is read before the upgrade and used again after it, so bringing the archive
        // forward must not renumber its rows.
        const QString oldId = scalar(file, "SELECT id FROM records");
        Pairs fields;
        {
            archive::Database db;
            QVERIFY2(db.open(sqliteAddress(file), archive::Access::Read), qPrintable(db.error()));
            QVERIFY2(db.fields(oldId.toLongLong(), &fields), qPrintable(db.error()));
            QCOMPARE(fields, old);
        }
        // Brought forward, the old row keeps its JSON and a new one is packed; a second record
        // of the same kind shares the first one's keys.
        archive::Database db;
        QVERIFY2(db.open(sqliteAddress(file), archive::Access::Write), qPrintable(db.error()));
        QVERIFY(db.begin());
        QVERIFY(db.upsert(entry(dir.filePath("new.tdr"), 1, 2, 100), {}, 12));
        QVERIFY(db.upsert(entry(dir.filePath("next.tdr"), 2, 3, 120), {}, 12));
        QVERIFY(db.commit());
        QVERIFY(db.fields(oldId.toLongLong(), &fields));
        QCOMPARE(fields, old);
        // The new row is found by the end of its path; next.tdr does not match the pattern.
        const qint64 newId
            = scalar(file, "SELECT id FROM records WHERE path LIKE '%new.tdr'").toLongLong();
        QVERIFY2(db.fields(newId, &fields), qPrintable(db.error()));
        QCOMPARE(fields, describedFields(1, 2, 100));
        // The old row has no packed fields and so a null in this column, which the condition
        // leaves out. The two new rows must point to the same set of keys.
        QCOMPARE(scalar(file,
                     "SELECT COUNT(DISTINCT field_keys) FROM records WHERE field_keys IS NOT NULL"),
            QStringLiteral("1"));
        // Damaged packed texts are named as such, not read as something else.
        scalar(
            file, "UPDATE records SET field_values = x'05' WHERE id = " + QString::number(newId));
        // The damage was written through the second connection while db stayed open, so fields()
        // has to read the row from the file again. Only the values were replaced; the row's keys
        // are intact.
        QVERIFY(!db.fields(newId, &fields));
        QVERIFY2(db.error().contains("damaged"), qPrintable(db.error()));
    }

    void keysOfRolledBackBatchNotKept()
    {
        // Keys added in a transaction that was rolled back are gone from the archive: the
        // next batch adds them again instead of naming a row that is not there.
        QTemporaryDir dir;
        const QString file = dir.filePath("a.sqlite");
        archive::Database db;
        QVERIFY(db.open(sqliteAddress(file), archive::Access::Write));
        QVERIFY(db.begin());
        QVERIFY(db.upsert(entry(dir.filePath("a.tdr"), 1, 1, 100), {}, 12));
        db.rollback();
        // The same Database object goes on after the rollback, so anything it remembers about keys
        // already stored must have been dropped with the transaction.
        QVERIFY(db.begin());
        QVERIFY(db.upsert(entry(dir.filePath("b.tdr"), 1, 2, 100), {}, 12));
        QVERIFY(db.commit());
        // No condition is needed: after the rollback b.tdr is the only record. Its fields must be
        // those of day 2.
        const qint64 id = scalar(file, "SELECT id FROM records").toLongLong();
        Pairs fields;
        QVERIFY2(db.fields(id, &fields), qPrintable(db.error()));
        QCOMPARE(fields, describedFields(1, 2, 100));
    }
};

// The guiless form creates only a QCoreApplication, which is enough for Qt to load its SQL driver,
// so these tests run without a display.
QTEST_GUILESS_MAIN(TestArchiveDb)
#include "tst_archivedb.moc"
