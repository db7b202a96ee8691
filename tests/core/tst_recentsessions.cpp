// Guards the recent-session list: newest first, no repeats, ten sets of at most six files, and
// whatever a hand-edited settings file holds.
#include "recentsessions.h"

#include <QtTest>

using recent::Sessions;

Q_DECLARE_METATYPE(Sessions)

namespace {

// "a b|c" -> {{a, b}, {c}}; "-" stands for an empty path.
Sessions sessions(const QString &text)
{
    Sessions out;
    if (text.isEmpty())
        return out;
    for (const QString &set : text.split('|')) {
        QStringList paths;
        for (const QString &p : set.split(' ', Qt::SkipEmptyParts))
            paths << (p == "-" ? QString() : p);
        out << paths;
    }
    return out;
}

QString numbered(int from, int to)
{
    QStringList sets;
    for (int i = from; i <= to; ++i)
        sets << QString::number(i);
    return sets.join('|');
}

} // namespace

class TestRecentSessions : public QObject
{
    Q_OBJECT

private slots:
    void remember_data();
    void remember();
    void cleaned_data();
    void cleaned();
};

void TestRecentSessions::remember_data()
{
    QTest::addColumn<Sessions>("list");
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<Sessions>("expected");

    QTest::newRow("first set") << Sessions() << QStringList {"a", "b"} << sessions("a b");
    QTest::newRow("newest first") << sessions("a|b") << QStringList {"c"} << sessions("c|a|b");
    QTest::newRow("a repeat moves to the front")
        << sessions("a|b c|d") << QStringList {"b", "c"} << sessions("b c|a|d");
    QTest::newRow("same files in another order are another set")
        << sessions("b c") << QStringList {"c", "b"} << sessions("c b|b c");
    QTest::newRow("the eleventh pushes the oldest out")
        << sessions(numbered(1, 10)) << QStringList {"new"} << sessions("new|" + numbered(1, 9));
    QTest::newRow("seven files keep the first six")
        << Sessions() << QStringList {"1", "2", "3", "4", "5", "6", "7"} << sessions("1 2 3 4 5 6");
    QTest::newRow("empty paths are not files")
        << Sessions() << QStringList {"", "a", ""} << sessions("a");
    QTest::newRow("an empty set changes nothing")
        << sessions("a") << QStringList() << sessions("a");
    QTest::newRow("a set of empty paths changes nothing")
        << sessions("a") << QStringList {"", ""} << sessions("a");
}

void TestRecentSessions::remember()
{
    QFETCH(Sessions, list);
    QFETCH(QStringList, set);
    QFETCH(Sessions, expected);
    QCOMPARE(recent::remember(list, set), expected);
}

void TestRecentSessions::cleaned_data()
{
    QTest::addColumn<Sessions>("list");
    QTest::addColumn<Sessions>("expected");

    QTest::newRow("nothing") << Sessions() << Sessions();
    QTest::newRow("well formed") << sessions("a b|c") << sessions("a b|c");
    QTest::newRow("empty sets go") << sessions("a||b") << sessions("a|b");
    QTest::newRow("empty paths go") << sessions("- a -|b") << sessions("a|b");
    QTest::newRow("repeats keep the newer") << sessions("a|b|a") << sessions("a|b");
    QTest::newRow("a thousand sets keep ten")
        << sessions(numbered(1, 1000)) << sessions(numbered(1, 10));
    QTest::newRow("long sets keep six paths")
        << sessions("1 2 3 4 5 6 7 8") << sessions("1 2 3 4 5 6");
}

void TestRecentSessions::cleaned()
{
    QFETCH(Sessions, list);
    QFETCH(Sessions, expected);
    QCOMPARE(recent::cleaned(list), expected);
}

QTEST_APPLESS_MAIN(TestRecentSessions)
#include "tst_recentsessions.moc"
