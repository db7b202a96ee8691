// The split of an archive over shards: the rule that N runs on any machines use alike, the
// names of the tables the shards write, and the lists of names that `find -print0` writes.
#include "batchselect.h"
#include "batchwalk.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestBatchSelect : public QObject
{
    Q_OBJECT

private slots:
    void parseShard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::newRow("whole") << "1/1" << true << 1 << 1;
        QTest::newRow("last of four") << "4/4" << true << 4 << 4;
        QTest::newRow("zero padded, as array job ids may be") << "03/16" << true << 3 << 16;
        QTest::newRow("largest") << "1000000/1000000" << true << 1000000 << 1000000;
        QTest::newRow("counted from 1, not 0") << "0/4" << false << 0 << 0;
        QTest::newRow("past the count") << "5/4" << false << 0 << 0;
        QTest::newRow("no shards") << "0/0" << false << 0 << 0;
        QTest::newRow("too many") << "1/1000001" << false << 0 << 0;
        QTest::newRow("overflowing") << "1/99999999999999999999" << false << 0 << 0;
        QTest::newRow("no count") << "4" << false << 0 << 0;
        QTest::newRow("empty count") << "1/" << false << 0 << 0;
        QTest::newRow("empty index") << "/4" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
        QTest::newRow("negative") << "-1/4" << false << 0 << 0;
        QTest::newRow("plus sign") << "+1/4" << false << 0 << 0;
        QTest::newRow("blank around") << " 1/4 " << false << 0 << 0;
        QTest::newRow("fraction") << "1.0/4" << false << 0 << 0;
        QTest::newRow("three parts") << "1/2/4" << false << 0 << 0;
        QTest::newRow("letters") << "a/b" << false << 0 << 0;
        QTest::newRow("other digits") << QString::fromUtf8("١/٤") << false << 0 << 0;
    }
    void parseShard()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        batchselect::Shard shard {7, 9};
        QString reason;
        QCOMPARE(batchselect::parseShard(text, &shard, &reason), ok);
        QFETCH(int, index);
        QFETCH(int, count);
        if (ok) {
            QCOMPARE(shard.index, index);
            QCOMPARE(shard.count, count);
        } else {
            QVERIFY(reason.contains("K/N"));
            QCOMPARE(shard.index, 7); // left as it was
        }
    }

    // The published FNV-1a 64 test vectors.
    void fnv_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint64>("hash");
        QTest::newRow("empty") << QByteArray() << quint64(0xcbf29ce484222325ULL);
        QTest::newRow("a") << QByteArray("a") << quint64(0xaf63dc4c8601ec8cULL);
        QTest::newRow("foobar") << QByteArray("foobar") << quint64(0x85944171f73967e8ULL);
    }
    void fnv()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint64, hash);
        QCOMPARE(batchselect::fnv1a64(bytes), hash);
    }

    // The rule as documented, computed apart from this code: runs of different versions and
    // machines must agree on it, or a resumed run would take other records than it began with.
    void shardOf_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shard");
        QTest::newRow("name") << QByteArray("a.tdr") << 4 << 4;
        QTest::newRow("below folders") << QByteArray("site/2021/a.tdr") << 4 << 3;
        QTest::newRow("same key, other count") << QByteArray("site/2021/a.tdr") << 7 << 7;
        QTest::newRow("UTF-8") << QByteArray("\xd0\xb6/\xd0\xb1.tdr") << 3 << 2;
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe.tdr") << 5 << 5;
        QTest::newRow("many shards") << QByteArray("x") << 1000000 << 767622;
        QTest::newRow("one shard") << QByteArray("x") << 1 << 1;
    }
    void shardOf()
    {
        QFETCH(QByteArray, key);
        QFETCH(int, count);
        QFETCH(int, shard);
        QCOMPARE(batchselect::shardOf(key, count), shard);
        for (int k = 1; k <= std::min(count, 16); ++k)
            QCOMPARE(batchselect::selected(key, {k, count}), k == shard);
    }

    // Names that differ only in bits the plain hash passes through to a power-of-two count
    // (a, e, i, ... share their two low bits) still spread over the shards.
    void spreadOverPowerOfTwo()
    {
        QSet<int> shards;
        for (const char *name : {"a.tdr", "e.tdr", "i.tdr", "m.tdr", "q.tdr", "u.tdr", "y.tdr"})
            shards.insert(batchselect::shardOf(name, 4));
        QVERIFY2(shards.size() >= 3, "names sharing low bits fall into one shard");
    }

    void partNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::newRow("part") << "out.csv.part-2-of-4" << true << 2 << 4;
        QTest::newRow("many") << "out.csv.part-10-of-12" << true << 10 << 12;
        QTest::newRow("the table itself") << "out.csv" << false << 0 << 0;
        QTest::newRow("zero padded") << "out.csv.part-02-of-4" << false << 0 << 0;
        QTest::newRow("past the count") << "out.csv.part-5-of-4" << false << 0 << 0;
        QTest::newRow("no count") << "out.csv.part-1-of-" << false << 0 << 0;
        QTest::newRow("of another table") << "other.csv.part-1-of-2" << false << 0 << 0;
        QTest::newRow("longer table name") << "out.csv.x.part-1-of-2" << false << 0 << 0;
        QTest::newRow("a temporary file") << "out.csv.part-1-of-2.tmp" << false << 0 << 0;
    }
    void partNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        batchselect::Shard shard;
        QCOMPARE(batchselect::parsePartName("out.csv", name, &shard), ok);
        QFETCH(int, index);
        QFETCH(int, count);
        if (ok) {
            QCOMPARE(shard.index, index);
            QCOMPARE(shard.count, count);
            QCOMPARE(batchselect::partName("out.csv", shard), name);
        }
    }

    void splitList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("names");
        using L = QList<QByteArray>;
        QTest::newRow("as find writes it")
            << QByteArray("a.tdr\0b/c.tdr\0", 14) << L {"a.tdr", "b/c.tdr"};
        QTest::newRow("last without NUL") << QByteArray("a\0b", 3) << L {"a", "b"};
        QTest::newRow("empty names skipped") << QByteArray("\0a\0\0b\0\0", 7) << L {"a", "b"};
        QTest::newRow("nothing") << QByteArray() << L {};
        QTest::newRow("only NULs") << QByteArray("\0\0", 2) << L {};
        QTest::newRow("spaces and line breaks kept")
            << QByteArray("a b.tdr\0line\nbreak.tdr\n\0", 24) << L {"a b.tdr", "line\nbreak.tdr\n"};
        QTest::newRow("not UTF-8") << QByteArray("\xff.tdr\0", 6) << L {"\xff.tdr"};
    }
    void splitList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, names);
        QCOMPARE(batchselect::splitList(bytes), names);
    }

    // The walk hands on each record to exactly one shard, in the order of the whole walk; a
    // record found in a folder is keyed by its path below that folder, a file root by its path
    // as given.
    void walkInShards()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + "/in";
        QVERIFY(QDir().mkpath(root + "/b/c"));
        QStringList names;
        for (int i = 0; i < 40; ++i)
            names << QStringLiteral("r%1.tdr").arg(i) << QStringLiteral("b/c/s%1.tdr").arg(i);
        for (const QString &name : names) {
            QFile f(root + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList roots {root, root + "/b/c/s1.tdr"};
        auto walked = [&](const batchselect::Shard &shard) {
            batchwalk::TreeWalk walk(roots, shard);
            QStringList got;
            batchwalk::Entry e;
            while (walk.next(e)) {
                const QByteArray key = e.inFolder ? e.relative.toUtf8() : e.path.toUtf8();
                if (shard.count > 1 && batchselect::shardOf(key, shard.count) != shard.index)
                    return QStringList {"wrong shard: " + e.path};
                got << e.path;
            }
            return got;
        };
        const QStringList all = walked({});
        QCOMPARE(all.size(), 81);
        QStringList joined;
        for (int k = 1; k <= 3; ++k) {
            const QStringList part = walked({k, 3});
            QVERIFY2(!part.isEmpty() && part.size() < all.size(), qPrintable(part.join(' ')));
            int at = -1;
            for (const QString &path : part) {
                const int next = all.indexOf(path, at + 1);
                QVERIFY2(next > at, qPrintable("out of the walk's order: " + path));
                at = next;
            }
            joined += part;
        }
        std::sort(joined.begin(), joined.end());
        QStringList sorted = all;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(joined, sorted);
    }
};

QTEST_APPLESS_MAIN(TestBatchSelect)
#include "tst_batchselect.moc"
