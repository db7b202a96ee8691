// The archive walk and the summary rows of the batch tool.
#include "batchsummary.h"
#include "batchwalk.h"
#include "tdrwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestBatchWalk : public QObject
{
    Q_OBJECT

private slots:
    void suffix_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "a.tdr"
                               << "a.png";
        QTest::newRow("upper case") << "site/2021/b.TDR"
                                    << "site/2021/b.png";
        QTest::newRow("dots in the name") << "run.1.tdr"
                                          << "run.1.png";
        QTest::newRow("dot in a folder only") << "site.7/noext"
                                              << "site.7/noext.png";
    }
    void suffix()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        QCOMPARE(batchwalk::withSuffix(relative, "png"), expected);
    }

    // Name order, depth first, records of a folder before its folders; a link back up and a
    // second root naming a folder already walked add nothing.
    void walk()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + "/in";
        QVERIFY(QDir().mkpath(root + "/b/c"));
        QVERIFY(QDir().mkpath(root + "/a"));
        for (const char *name : {"z.tdr", "b/y.TDR", "b/c/x.tdr", "a/w.tdr", "a/readme.txt"}) {
            QFile f(root + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(::symlink("../..", qPrintable(root + "/b/c/up")), 0);
        batchwalk::TreeWalk walk({root, root + "/b", dir.path() + "/single.tdr"});
        QStringList got;
        batchwalk::Entry e;
        while (walk.next(e))
            got << e.relative;
        QCOMPARE(got, QStringList({"z.tdr", "a/w.tdr", "b/y.TDR", "b/c/x.tdr", "single.tdr"}));
    }

    // Every row has the header's fields, a refused one too, with its reason last.
    void rows()
    {
        const int fields = batchsummary::columns().size();
        QCOMPARE(batchsummary::columns().first(), QStringLiteral("path"));
        QCOMPARE(batchsummary::columns().last(), QStringLiteral("error"));
        tdrgen::Params p;
        p.marks = {{10, 1.5f, "first, note"}, {20, 1.5f, "second"}};
        const Protocol_Ostrel::TDR_FILE_t record = tdrgen::makeRecord(p);
        const QString good = batchsummary::row("a.tdr", &record);
        const QString refused = batchsummary::row("b,c.tdr", nullptr, "is a folder");
        QVERIFY(good.endsWith("\r\n"));
        QVERIFY(good.contains(",2,\"first, note\","));
        QCOMPARE(refused, "\"b,c.tdr\"" + QString(fields - 2, ',') + ",is a folder\r\n");
        QCOMPARE(good.count(',') - 1, fields - 1); // the one quoted comma aside
    }

    // What a spreadsheet would run as a formula starts with a quote; numbers stay numbers.
    void formulas_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("formula") << "=HYPERLINK(\"x\")"
                                 << "'=HYPERLINK(\"x\")";
        QTest::newRow("plus") << "+1+2"
                              << "'+1+2";
        QTest::newRow("minus text") << "-cmd"
                                    << "'-cmd";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("negative number") << "-4"
                                         << "-4";
        QTest::newRow("negative real") << "-1.5e-3"
                                       << "-1.5e-3";
        QTest::newRow("minus infinity") << "-inf"
                                        << "'-inf";
        QTest::newRow("number and more") << "-4 m"
                                         << "'-4 m";
        QTest::newRow("inside only") << "a=b"
                                     << "a=b";
        QTest::newRow("empty") << ""
                               << "";
    }
    void formulas()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QCOMPARE(batchsummary::guardFormula(field), expected);
    }

    // Notes keep their line breaks inside quotes, and a note that is a formula is defused.
    void notesInRows()
    {
        tdrgen::Params p;
        p.note = "line 1\r\nline 2";
        p.marks = {{10, 1.5f, "=1+1"}};
        const Protocol_Ostrel::TDR_FILE_t record = tdrgen::makeRecord(p);
        const QString row = batchsummary::row("a.tdr", &record);
        QVERIFY2(row.contains(",1,'=1+1,\"line 1\r\nline 2\","), qPrintable(row));
    }
};

QTEST_GUILESS_MAIN(TestBatchWalk)
#include "tst_batchwalk.moc"
