// The fields text the archive stores for a record: the same JSON object text QJsonDocument writes,
// for the texts a record's fields can hold.
#include "archiverecord.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using Pairs = QVector<QPair<QString, QString>>;
Q_DECLARE_METATYPE(Pairs)

class TestArchiveRecord : public QObject
{
    Q_OBJECT

private slots:
    void jsonObject_data()
    {
        QTest::addColumn<Pairs>("pairs");
        QTest::newRow("none") << Pairs {};
        QTest::newRow("sorted by key") << Pairs {{"sn", "12"}, {"KU", "2.11"}, {"ch.id", "1"},
            {"cursor[1].state", "0"}, {"cursor[0].state", "1"}};
        QTest::newRow("later key wins") << Pairs {{"a", "1"}, {"b", "2"}, {"a", "3"}};
        QTest::newRow("quotes and backslashes") << Pairs {{"note", "say \"C:\\x\""}};
        QTest::newRow("control characters")
            << Pairs {{"note", QString("a\tb\nc\rd\be\ff") + QChar(1) + QChar(0x1f) + QChar(0x7f)}};
        QTest::newRow("Cyrillic and beyond the BMP")
            << Pairs {{"note", QString::fromUtf8("Трасса №5 \xF0\x9F\x93\x88")}};
        QTest::newRow("half a surrogate pair")
            << Pairs {{"note", QString("x") + QChar(0xD800) + "y" + QChar(0xDC00)}};
        QTest::newRow("empty texts") << Pairs {{"", ""}, {"k", ""}};
    }
    void jsonObject()
    {
        QFETCH(Pairs, pairs);
        QJsonObject object;
        for (const auto &p : pairs)
            object.insert(p.first, p.second);
        const QString written = archive::jsonObject(pairs);
        QCOMPARE(written.toUtf8(), QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
};

QTEST_GUILESS_MAIN(TestArchiveRecord)
#include "tst_archiverecord.moc"
