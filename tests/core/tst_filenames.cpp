// File names as the system's bytes: names that are not UTF-8 go back to their bytes, are told
// apart, listed, read, written and shown with replacement characters.
#include "batchwalk.h"
#include "exportrows.h"
#include "filenames.h"
#include "tdrfile.h"
#include "tdrwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// A file named by raw bytes, written through the system's calls.
bool writeRaw(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && ok;
}

QByteArray readRaw(const QByteArray &path)
{
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, int(n));
    ::close(fd);
    return out;
}

// QTemporaryDir cannot remove what it cannot name: the folder's contents go by their bytes.
struct RemoveByBytes
{
    QByteArray folder;
    ~RemoveByBytes()
    {
        ::nftw(
            folder.constData(),
            [](const char *path, const struct stat *, int, FTW *) { return ::remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }
};

QByteArray recordBytes(std::uint32_t sn)
{
    tdrgen::Params p;
    p.sn = sn;
    const Protocol_Ostrel::TDR_FILE_t record = tdrgen::makeRecord(p);
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

} // namespace

class TestFileNames : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ascii") << QByteArray("a/b.tdr") << "a/b.tdr";
        QTest::newRow("utf-8") << QByteArray("\xd0\xbb\xd0\xb8\xd0\xbd.tdr") << "лин.tdr";
        QTest::newRow("four-byte utf-8") << QByteArray("\xf0\x9f\x93\x88") << "\U0001F4C8";
        QTest::newRow("latin-1 byte") << QByteArray("b\xff\xfe.tdr") << "b\ufffd\ufffd.tdr";
        QTest::newRow("cut sequence") << QByteArray("x\xd0") << "x\ufffd";
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << "\ufffd\ufffd";
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80") << "\ufffd\ufffd\ufffd";
        QTest::newRow("windows-1251")
            << QByteArray("\xeb\xe8\xed\xe8\xff 7") << "\ufffd\ufffd\ufffd\ufffd\ufffd 7";
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = filenames::decode(bytes);
        QCOMPARE(filenames::encode(name), bytes);
        QCOMPARE(filenames::shown(name), shown);
        QCOMPARE(filenames::isExact(name), name == shown);
        // Where the name is valid UTF-8 it is Qt's own.
        if (filenames::isExact(name))
            QCOMPARE(name, QFile::decodeName(bytes));
    }

    // Two names that Qt's decoding makes one stay two.
    void distinct()
    {
        QVERIFY(filenames::decode("a\xff") != filenames::decode("a\xfe"));
        QCOMPARE(QFile::decodeName("a\xff"), QFile::decodeName("a\xfe"));
    }

    // Listed in a walk, read, written beside; a missing one refused for the true reason.
    void onDisk()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        const RemoveByBytes cleanup {folder};
        const QByteArray raw = folder + "/b\xff\xfe.tdr";
        QVERIFY(writeRaw(raw, recordBytes(4242)));
        QVERIFY(writeRaw(folder + "/b\xfd\xfe.TDR", recordBytes(17)));

        batchwalk::TreeWalk walk({dir.path()});
        batchwalk::Entry e;
        QStringList found;
        while (walk.next(e)) {
            found << filenames::shown(e.relative);
            auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
            const tdr::ReadResult read = tdr::readRecord(e.path, *record);
            QVERIFY2(read.ok(), qPrintable(read.describe()));
            QCOMPARE(
                std::uint32_t(record->name.sn), filenames::encode(e.path) == raw ? 4242u : 17u);
        }
        QCOMPARE(found, QStringList({"b\ufffd\ufffd.TDR", "b\ufffd\ufffd.tdr"}));

        const QString out = filenames::decode(folder + "/b\xff\xfe.csv");
        QString reason;
        QVERIFY2(exportrows::saveWhole(out, "old", &reason), qPrintable(reason));
        QVERIFY2(exportrows::saveWhole(out, "new bytes", &reason), qPrintable(reason));
        QCOMPARE(readRaw(folder + "/b\xff\xfe.csv"), QByteArray("new bytes"));
        QVERIFY(!QFile::exists(dir.path() + "/b\ufffd\ufffd.csv"));

        auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
        const tdr::ReadResult missing
            = tdr::readRecord(filenames::decode(folder + "/c\xff.tdr"), *record);
        QCOMPARE(missing.describe(), QStringLiteral("cannot be opened: no such file or directory"));
        QVERIFY(::mkdir((folder + "/d\xff.tdr").constData(), 0755) == 0);
        const tdr::ReadResult folderRead
            = tdr::readRecord(filenames::decode(folder + "/d\xff.tdr"), *record);
        QCOMPARE(folderRead.status, tdr::ReadStatus::IsFolder);
    }

    // The folder that cannot be made is named, with the reason.
    void makePath()
    {
        QTemporaryDir dir;
        const RemoveByBytes cleanup {QFile::encodeName(dir.path())};
        QVERIFY(writeRaw(QFile::encodeName(dir.filePath("file")), "x"));
        QString reason;
        QVERIFY(!filenames::makePath(dir.filePath("file/below/deeper"), &reason));
        QCOMPARE(reason,
            QStringLiteral("cannot create the folder %1: not a directory")
                .arg(dir.filePath("file")));
        const QString raw = filenames::decode(QFile::encodeName(dir.path()) + "/n\xff/m");
        QVERIFY2(filenames::makePath(raw, &reason), qPrintable(reason));
        QVERIFY(filenames::isFolder(raw));
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
