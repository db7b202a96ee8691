// Where the archive lives (SQLite paths, PostgreSQL addresses, refused passwords), the pair key
// and the dates the archive commands take, and what a record's comparison with its reference
// names new, gone, moved or grown.
#include "archiveaddress.h"
#include "archivecompare.h"
#include "archiverecord.h"
#include "linesim.h"

#include <QDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(QVector<tdrgen::Discontinuity>)

class TestArchiveAddress : public QObject
{
    Q_OBJECT

private slots:
    void postgres_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("shown");
        QTest::newRow("host and port") << "postgresql://crew@db.example:5433/archive"
                                       << "crew"
                                       << "db.example" << 5433 << "archive"
                                       << "postgresql://crew@db.example:5433/archive";
        QTest::newRow("short scheme, no user") << "postgres://db/archive"
                                               << ""
                                               << "db" << 0 << "archive"
                                               << "postgresql://db/archive";
        QTest::newRow("socket folder as a parameter") << "postgresql://crew@/archive?host=/run/pg"
                                                      << "crew"
                                                      << "/run/pg" << 0 << "archive"
                                                      << "postgresql://crew@/archive?host=/run/pg";
        QTest::newRow("socket folder percent-encoded as the host")
            << "postgresql://crew@%2Frun%2Fpg:6000/archive"
            << "crew"
            << "/run/pg" << 6000 << "archive"
            << "postgresql://crew@/archive?host=/run/pg&port=6000";
        QTest::newRow("IPv6 with port") << "postgresql://[::1]:5432/a"
                                        << ""
                                        << "::1" << 5432 << "a"
                                        << "postgresql://[::1]:5432/a";
        QTest::newRow("parameters win over the parts")
            << "postgresql://a@h/d?user=b&dbname=e&port=7"
            << "b"
            << "h" << 7 << "e"
            << "postgresql://b@h:7/e";
        QTest::newRow("encoded user and database") << "postgresql://o%27neil@h/my%20db"
                                                   << "o'neil"
                                                   << "h" << 0 << "my db"
                                                   << "postgresql://o%27neil@h/my%20db";
    }
    void postgres()
    {
        QFETCH(QString, text);
        archive::Address address;
        QString error;
        QVERIFY2(archive::parseAddress(text, &address, &error), qPrintable(error));
        QCOMPARE(address.kind, archive::Address::Kind::Postgres);
        QTEST(address.user, "user");
        QTEST(address.host, "host");
        QTEST(address.port, "port");
        QTEST(address.database, "database");
        QTEST(address.shown(), "shown");
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("password before the host") << "postgresql://crew:hunter2@h/a"
                                                  << "password";
        QTest::newRow("password as a parameter") << "postgresql://crew@h/a?password=hunter2"
                                                 << "password";
        QTest::newRow("no database") << "postgresql://crew@h"
                                     << "names no database";
        QTest::newRow("port zero") << "postgresql://h:0/a"
                                   << "port";
        QTest::newRow("port not a number") << "postgresql://h:http/a"
                                           << "port";
        QTest::newRow("host list") << "postgresql://h1,h2/a"
                                   << "one host";
        QTest::newRow("unknown parameter") << "postgresql://h/a?options=-c%20x"
                                           << "unknown parameter";
        QTest::newRow("broken escape") << "postgresql://h/a%2"
                                       << "database name";
        QTest::newRow("NUL in the name") << "postgresql://h/a%00b"
                                         << "database name";
        QTest::newRow("other scheme") << "mysql://h/a"
                                      << "only postgresql://";
    }
    void refused()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        archive::Address address;
        QString error;
        QVERIFY(!archive::parseAddress(text, &address, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(!error.contains(QLatin1String("hunter2")), qPrintable(error));
        QVERIFY(!archive::withoutPassword(text).contains(QLatin1String("hunter2")));
    }

    void sqlite()
    {
        archive::Address address;
        QString error;
        QVERIFY(archive::parseAddress(QStringLiteral("sub/../a.sqlite"), &address, &error));
        QCOMPARE(address.kind, archive::Address::Kind::Sqlite);
        QCOMPARE(address.path, QDir::current().absoluteFilePath(QStringLiteral("a.sqlite")));
        QVERIFY(archive::parseAddress(QString(), &address, &error));
        QCOMPARE(address.path, archive::defaultSqlitePath());
        QVERIFY(address.path.endsWith(QLatin1String("/archive.sqlite")));
    }

    void pairKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("back");
        QTest::newRow("plain") << "31/112/5" << true << "31/112/5";
        QTest::newRow("largest") << "4294967295/4294967295/255" << true
                                 << "4294967295/4294967295/255";
        QTest::newRow("leading zeros") << "007/01/1" << true << "7/1/1";
        QTest::newRow("pair too big") << "1/2/256" << false << "";
        QTest::newRow("site too big") << "4294967296/1/1" << false << "";
        QTest::newRow("two parts") << "1/2" << false << "";
        QTest::newRow("sign") << "+1/2/3" << false << "";
        QTest::newRow("space") << "1/ 2/3" << false << "";
        QTest::newRow("SQL") << "1/2/3' OR '1'='1" << false << "";
        QTest::newRow("empty part") << "1//3" << false << "";
    }
    void pairKey()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        const std::optional<archive::PairKey> key = archive::parsePairKey(text);
        QCOMPARE(key.has_value(), ok);
        if (ok)
            QTEST(key->text(), "back");
    }

    void since_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key"); // empty: refused
        QTest::newRow("day") << "2021-02-15"
                             << "2021-02-15T00:00:00";
        QTest::newRow("moment") << "2021-02-15T09:30:05"
                                << "2021-02-15T09:30:05";
        QTest::newRow("space") << "2021-02-15 09:30:05"
                               << "2021-02-15T09:30:05";
        QTest::newRow("no such day") << "2021-02-30"
                                     << "";
        QTest::newRow("hour 25") << "2021-02-15T25:00:00"
                                 << "";
        QTest::newRow("words") << "yesterday"
                               << "";
    }
    void since()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        const std::optional<QDateTime> time = archive::parseSince(text);
        QCOMPARE(time.has_value(), !key.isEmpty());
        if (time)
            QCOMPARE(archive::timeKey(*time), key);
    }

    // A line measured once, then again with one change; the comparison names it.
    void comparison_data()
    {
        QTest::addColumn<QVector<tdrgen::Discontinuity>>("before");
        QTest::addColumn<QVector<tdrgen::Discontinuity>>("after");
        QTest::addColumn<QString>("changes"); // kinds in distance order
        using D = tdrgen::Discontinuity;
        QTest::newRow("same line") << QVector<D> {{80, 0.4}} << QVector<D> {{80, 0.4}} << "";
        QTest::newRow("new fault")
            << QVector<D> {{80, 0.4}} << QVector<D> {{80, 0.4}, {150, -0.3}} << "new";
        QTest::newRow("gone") << QVector<D> {{80, 0.4}, {150, -0.3}} << QVector<D> {{80, 0.4}}
                              << "gone";
        QTest::newRow("grown") << QVector<D> {{80, 0.4}, {150, 0.1}}
                               << QVector<D> {{80, 0.4}, {150, 0.45}} << "grown";
        QTest::newRow("moved") << QVector<D> {{120, 0.4}} << QVector<D> {{124, 0.4}} << "moved";
    }
    void comparison()
    {
        QFETCH(QVector<tdrgen::Discontinuity>, before);
        QFETCH(QVector<tdrgen::Discontinuity>, after);
        tdrgen::Params p;
        p.sample_minstep = 2.5f;
        tdrgen::Line line;
        line.noise = 0.8;
        line.faults = before;
        const auto ref
            = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(tdrgen::makeLineRecord(p, line));
        line.faults = after;
        line.seed = 2;
        const auto later
            = std::make_unique<Protocol_Ostrel::TDR_FILE_t>(tdrgen::makeLineRecord(p, line));
        const QVector<archive::Change> changes = archive::compare(
            archive::makeTrace(*later), archive::makeTrace(*ref), events::kDefaultThresholdDb);
        QStringList kinds;
        for (const archive::Change &c : changes)
            kinds << archive::changeKey(c.kind);
        QTEST(kinds.join(QLatin1Char(' ')), "changes");
    }
};

QTEST_GUILESS_MAIN(TestArchiveAddress)
#include "tst_archiveaddress.moc"
