// Guards the icons that read their pictures on first use: nothing is read before a use, the
// picture is read exactly once and shared by every copy, the disabled form and the sizes are
// those of the real icon, and an addition to one copy stays with that copy.
#include "lazyicon.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage filled(QColor colour, int size = 16)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QColor centreOf(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestLazyIcon : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Each way of using an icon must bring the picture that is in the file at that moment,
    // not the one that was there when the icon was made.
    void readOnFirstUse_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("pixmap") << "pixmap";
        QTest::newRow("paint") << "paint";
        QTest::newRow("actual size") << "actualSize";
        QTest::newRow("available sizes") << "availableSizes";
        QTest::newRow("is null") << "isNull";
    }
    void readOnFirstUse()
    {
        QFETCH(QString, use);
        const QString path = dir.filePath(use + ".png");
        QVERIFY(filled(Qt::red).save(path));
        int made = 0;
        const QIcon icon = lazyIcon([path, &made] {
            ++made;
            return QIcon(path);
        });
        QCOMPARE(made, 0);
        QVERIFY(filled(Qt::blue, 24).save(path)); // the file changes before the first use

        if (use == "pixmap") {
            QCOMPARE(centreOf(icon.pixmap(24)), QColor(Qt::blue));
        } else if (use == "paint") {
            QImage target(24, 24, QImage::Format_ARGB32);
            target.fill(Qt::white);
            QPainter p(&target);
            icon.paint(&p, target.rect());
            p.end();
            QCOMPARE(target.pixelColor(12, 12), QColor(Qt::blue));
        } else if (use == "actualSize") {
            QCOMPARE(icon.actualSize(QSize(64, 64)), QSize(24, 24));
        } else if (use == "availableSizes") {
            QCOMPARE(icon.availableSizes(), QList<QSize>() << QSize(24, 24));
        } else {
            QVERIFY(!icon.isNull());
        }
        QCOMPARE(made, 1);

        // Read once: a later change of the file is not seen, by this icon or by its copies.
        QVERIFY(filled(Qt::green, 24).save(path));
        const QIcon copy = icon;
        QCOMPARE(centreOf(copy.pixmap(24)), QColor(Qt::blue));
        QCOMPARE(centreOf(icon.pixmap(24)), QColor(Qt::blue));
        QCOMPARE(made, 1);
    }

    // As the real icon of a missing file: no picture, no sizes.
    void missingFile()
    {
        const QString path = dir.filePath("none.png");
        const QIcon icon = lazyIcon([path] { return QIcon(path); });
        QCOMPARE(icon.isNull(), QIcon(path).isNull());
        QVERIFY(icon.pixmap(16).isNull());
        QVERIFY(icon.availableSizes().isEmpty());
    }

    void disabledFormOfTheRealIcon()
    {
        const QString normal = dir.filePath("normal.png");
        const QString disabled = dir.filePath("disabled.png");
        QVERIFY(filled(Qt::red).save(normal));
        QVERIFY(filled(Qt::darkGray).save(disabled));
        const QIcon icon = lazyIcon([normal, disabled] {
            QIcon real(normal);
            real.addFile(disabled, QSize(), QIcon::Disabled, QIcon::Off);
            return real;
        });
        QCOMPARE(centreOf(icon.pixmap(16, QIcon::Normal)), QColor(Qt::red));
        QCOMPARE(centreOf(icon.pixmap(16, QIcon::Disabled)), QColor(Qt::darkGray));
    }

    // An addition detaches the copy it is made to; the others keep what they had.
    void additionStaysWithItsCopy()
    {
        const QString path = dir.filePath("shared.png");
        QVERIFY(filled(Qt::red).save(path));
        const QIcon original = lazyIcon([path] { return QIcon(path); });
        QIcon changed = original;
        changed.addPixmap(QPixmap::fromImage(filled(Qt::yellow)), QIcon::Selected, QIcon::Off);
        QCOMPARE(centreOf(changed.pixmap(16, QIcon::Selected)), QColor(Qt::yellow));
        QCOMPARE(centreOf(changed.pixmap(16, QIcon::Normal)), QColor(Qt::red));
        QVERIFY(centreOf(original.pixmap(16, QIcon::Selected)) != QColor(Qt::yellow));
    }
};

QTEST_MAIN(TestLazyIcon)
#include "tst_lazyicon.moc"
