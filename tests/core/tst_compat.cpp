// Guards the text decoding both Qt versions share: strict UTF-8 and Windows-1251.
#include "compat.h"

#include <QtTest>

#if QT_VERSION_MAJOR >= 6
#include <QStringDecoder>
#else
#include <QTextCodec>
#endif

class TestCompat : public QObject
{
    Q_OBJECT

private slots:
    void utf8_data();
    void utf8();
    void cp1251_data();
    void cp1251();
    void cp1251AgreesWithToolkit();
};

void TestCompat::utf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << true << QString();
    QTest::newRow("ascii") << QByteArray("open end") << true << QString("open end");
    QTest::newRow("cyrillic") << QByteArray("\xd0\x9e\xd0\xba") << true
                              << QString::fromUtf8("\xd0\x9e\xd0\xba");
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << true
                                << QString::fromUtf8("\xf0\x9f\x98\x80");
    QTest::newRow("inner nul") << QByteArray("a\0b", 3) << true
                               << QString(QLatin1String("a\0b", 3));
    QTest::newRow("bom dropped") << QByteArray("\xef\xbb\xbfkm") << true << QString("km");
    QTest::newRow("cp1251 bytes") << QByteArray("\xce\xea") << false << QString();
    QTest::newRow("cut short") << QByteArray("ab\xd0") << false << QString();
    QTest::newRow("lone continuation") << QByteArray("a\x80") << false << QString();
    QTest::newRow("overlong nul") << QByteArray("\xc0\x80") << false << QString();
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false << QString();
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false << QString();
}

void TestCompat::utf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    const std::optional<QString> decoded = decodeUtf8Strict(bytes);
    QCOMPARE(decoded.has_value(), valid);
    if (valid)
        QCOMPARE(*decoded, text);
}

void TestCompat::cp1251_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ascii and nul") << QByteArray("x\0y", 3) << QString(QLatin1String("x\0y", 3));
    QTest::newRow("first and last letter")
        << QByteArray("\xc0\xff") << QString::fromUtf8("\xd0\x90\xd1\x8f");
    QTest::newRow("yo") << QByteArray("\xa8\xb8") << QString::fromUtf8("\xd0\x81\xd1\x91");
    QTest::newRow("numero, euro") << QByteArray("\xb9\x88")
                                  << QString::fromUtf8("\xe2\x84\x96\xe2\x82\xac");
    QTest::newRow("unassigned") << QByteArray("\x98") << QString(QChar(0xFFFD));
}

void TestCompat::cp1251()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeWindows1251(bytes), text);
}

// Every byte but the unassigned one against the toolkit's own table, where it has one.
void TestCompat::cp1251AgreesWithToolkit()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x98)
            all.append(char(b));
#if QT_VERSION_MAJOR >= 6
    QStringDecoder toolkit("windows-1251");
    if (!toolkit.isValid())
        QSKIP("this Qt has no Windows-1251 decoder");
    const QString expected = toolkit.decode(all);
#else
    const QString expected = QTextCodec::codecForName("windows-1251")->toUnicode(all);
#endif
    QCOMPARE(decodeWindows1251(all), expected);
}

QTEST_APPLESS_MAIN(TestCompat)
#include "tst_compat.moc"
