// The content hash against values of the reference tool (xxhsum -H64) for lengths that take
// each of its paths: the short input, whole 32-byte stripes, and the 8-, 4- and 1-byte tails.
#include "contenthash.h"

#include <QByteArray>
#include <QTest>

namespace {

// Bytes (i * 131 + 7) mod 256: no run of equal bytes, so a misplaced word shows.
QByteArray bytes(int n)
{
    QByteArray b(n, 0);
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 131 + 7) & 0xFF);
    return b;
}

} // namespace

class TestContentHash : public QObject
{
    Q_OBJECT

private slots:
    void xxh64_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<quint64>("expected");
        QTest::newRow("empty") << 0 << Q_UINT64_C(0xef46db3751d8e999);
        QTest::newRow("one byte") << 1 << Q_UINT64_C(0xa96c7f0ce858bbb7);
        QTest::newRow("four bytes") << 4 << Q_UINT64_C(0xfa212ae44b3bb23d);
        QTest::newRow("every short tail") << 31 << Q_UINT64_C(0x6711d55e306b5d8f);
        QTest::newRow("one stripe") << 32 << Q_UINT64_C(0x07f7b8e3bc5d6e25);
        QTest::newRow("stripes and every tail") << 63 << Q_UINT64_C(0xb7c9968c066cb6a5);
        QTest::newRow("a record") << 37775 << Q_UINT64_C(0x9ca5b2edbcfa43c9);
    }
    void xxh64()
    {
        QFETCH(int, length);
        QFETCH(quint64, expected);
        const QByteArray b = bytes(length);
        QCOMPARE(quint64(contenthash::xxh64(b.constData(), size_t(b.size()), 0)), expected);
    }

    void hex128IsBothSeeds()
    {
        const QByteArray b = bytes(100);
        const QString text = contenthash::hex128(b.constData(), size_t(b.size()));
        QCOMPARE(text,
            QString::asprintf("%016llx%016llx",
                static_cast<unsigned long long>(contenthash::xxh64(b.constData(), 100, 0)),
                static_cast<unsigned long long>(contenthash::xxh64(b.constData(), 100, 1))));
        QCOMPARE(text.left(16), QStringLiteral("9ddada11d3dc2d8f"));
        // One bit flipped anywhere changes both halves.
        for (const int at : {0, 50, 99}) {
            QByteArray c = b;
            c[at] = char(c[at] ^ 0x10);
            const QString other = contenthash::hex128(c.constData(), size_t(c.size()));
            QVERIFY(other.left(16) != text.left(16));
            QVERIFY(other.mid(16) != text.mid(16));
        }
    }
};

QTEST_GUILESS_MAIN(TestContentHash)
#include "tst_contenthash.moc"
