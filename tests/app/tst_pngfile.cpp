// The PNG encoder of the chart pictures: every picture decodes to exactly its pixels, in RGB
// without alpha, and the file passes pngcheck.
#include "pngfile.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A small chart: white ground, a grid, an anti-aliased curve and a line of text.
QImage chartLike(QImage::Format format)
{
    QImage image(161, 97, format);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(200, 200, 200));
    for (int x = 0; x < image.width(); x += 20)
        p.drawLine(x, 0, x, image.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 90, 220), 2));
    QPainterPath curve;
    curve.moveTo(0, 50);
    for (int x = 1; x < image.width(); ++x)
        curve.lineTo(x, 50 + 30 * std::sin(x / 9.0));
    p.drawPath(curve);
    p.setPen(Qt::black);
    p.drawText(5, 90, QStringLiteral("x = 12.5 m"));
    return image;
}

// Every pixel a colour of its own, with no runs for zlib to find.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    return image;
}

} // namespace

class TestPngFile : public QObject
{
    Q_OBJECT

private slots:
    void decodesToThePixels_data();
    void decodesToThePixels();
    void refused_data();
    void refused();
};

void TestPngFile::decodesToThePixels_data()
{
    QTest::addColumn<QImage>("picture");
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(QColor(1, 2, 3));
    QTest::newRow("one pixel") << one;
    QTest::newRow("chart") << chartLike(QImage::Format_RGB32);
    QTest::newRow("chart, opaque premultiplied") << chartLike(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("chart, 24-bit") << chartLike(QImage::Format_RGB888);
    QTest::newRow("chart, 16-bit") << chartLike(QImage::Format_RGB16);
    // Wider than zlib's window and than one output chunk holds.
    QTest::newRow("noise, one long row") << noise(40000, 1);
    QTest::newRow("noise, odd size") << noise(123, 77);
}

void TestPngFile::decodesToThePixels()
{
    QFETCH(QImage, picture);
    QString error;
    const QByteArray bytes = pngfile::encode(picture, &error);
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));

    QImage decoded;
    QVERIFY(decoded.loadFromData(bytes, "PNG"));
    QVERIFY(!decoded.hasAlphaChannel());
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
        picture.convertToFormat(QImage::Format_RGB32));

    const QString pngcheck = QStandardPaths::findExecutable(QStringLiteral("pngcheck"));
    QVERIFY2(!pngcheck.isEmpty(), "pngcheck is missing (scripts/setup installs it)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("p.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    QProcess check;
    check.start(pngcheck, {QStringLiteral("-v"), file.fileName()});
    QVERIFY(check.waitForFinished(10000));
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
        check.readAllStandardOutput().constData());
}

void TestPngFile::refused_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::newRow("empty") << QImage();
    // libpng refuses rows of more than a million pixels: its error leaves the encoder by a
    // long jump.
    QImage wide(1000001, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    QTest::newRow("wider than libpng writes") << wide;
}

void TestPngFile::refused()
{
    QFETCH(QImage, picture);
    QString error;
    QVERIFY(pngfile::encode(picture, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestPngFile)
#include "tst_pngfile.moc"
