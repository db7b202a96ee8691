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

    // The packed fields give back what the JSON object holds, in its order.
    void packedFields_data() { jsonObject_data(); }
    void packedFields()
    {
        QFETCH(Pairs, pairs);
        QJsonObject object;
        for (const auto &p : pairs)
            object.insert(p.first, p.second);
        Pairs expected;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            expected.append({it.key(), it.value().toString()});
        const archive::PackedFields packed = archive::packFields(pairs);
        const auto back = archive::unpackFields(packed.keys, packed.values);
        QVERIFY(back);
        // Texts with half a surrogate pair come back as UTF-8 gives them back.
        for (auto &p : expected)
            p.second = QString::fromUtf8(p.second.toUtf8());
        QCOMPARE(*back, expected);
    }

    void damagedPackedFieldsRefused_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("values");
        QTest::newRow("a text cut short") << QByteArray("\x02KU")
                                          << QByteArray("\x05"
                                                        "1.5");
        QTest::newRow("fewer texts than keys") << QByteArray("\x01"
                                                             "a"
                                                             "\x01"
                                                             "b")
                                               << QByteArray("\x01"
                                                             "1");
        QTest::newRow("texts left over") << QByteArray("\x01"
                                                       "a")
                                         << QByteArray("\x01"
                                                       "1"
                                                       "\x01"
                                                       "2");
        QTest::newRow("a length without end")
            << QByteArray("\xff\xff\xff\xff\xff\xff") << QByteArray();
        QTest::newRow("a length past the end") << QByteArray("\xff\xff\xff\x7f"
                                                             "a")
                                               << QByteArray("\x00");
    }
    void damagedPackedFieldsRefused()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, values);
        QVERIFY(!archive::unpackFields(keys, values));
    }
};

QTEST_GUILESS_MAIN(TestArchiveRecord)
#include "tst_archiverecord.moc"
