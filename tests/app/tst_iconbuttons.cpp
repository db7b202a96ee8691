// Guards the icon buttons: colour picture when checked, grey one with the same transparent
// ground when unchecked, icons that accumulate, the pictures baked at build time, and the
// parameter button's pass-through filter.
#include "dictionary.h"
#include "interfacebutton.h"
#include "parambutton.h"
#include "pictureforms.h"
#include "resources_init.h"

#include <QBitmap>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(QIcon::Mode)
Q_DECLARE_METATYPE(QIcon::State)

namespace {

// A red disc on a transparent ground, drawn without antialiasing so every pixel is either
// fully transparent or fully opaque.
QPixmap discPixmap(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRect(size / 4, size / 4, size / 2, size / 2));
    p.end();
    return QPixmap::fromImage(image);
}

bool isGrey(QColor c)
{
    return c.red() == c.green() && c.green() == c.blue();
}

} // namespace

class TestIconButtons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void greyKeepsTransparency();
    void greyOfNullIsNull();
    void iconModes_data();
    void iconModes();
    void secondPictureAdds();
    void unreadablePictureGivesNoIcon();
    void bakedFormsAreTheDecodedOnes_data();
    void bakedFormsAreTheDecodedOnes();
    void interfaceButtonStartsEmpty();
    void paramButtonConstruction();
    void paramButtonPassesEvents_data();
    void paramButtonPassesEvents();

private:
    QString savePicture(const QString &name, const QPixmap &pixmap);
    QTemporaryDir dir;
    Dictionary dict;
};

void TestIconButtons::init()
{
    QVERIFY(dir.isValid());
}

QString TestIconButtons::savePicture(const QString &name, const QPixmap &pixmap)
{
    const QString path = dir.filePath(name);
    if (!pixmap.save(path, "PNG"))
        return QString();
    return path;
}

void TestIconButtons::greyKeepsTransparency()
{
    const QPixmap source = discPixmap(32, QColor(220, 30, 30));
    const QImage before = source.toImage();

    const QImage grey
        = InterfaceButton::grayPixmap(source).toImage().convertToFormat(QImage::Format_ARGB32);

    QCOMPARE(grey.size(), before.size());
    int opaque = 0;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const QColor src = before.pixelColor(x, y);
            const QColor out = grey.pixelColor(x, y);
            QCOMPARE(out.alpha() == 0, src.alpha() == 0);
            if (src.alpha() != 0) {
                ++opaque;
                QCOMPARE(out.alpha(), 255);
                QVERIFY(isGrey(out));
            }
        }
    }
    QVERIFY(opaque > 0);
    QCOMPARE(source.toImage(), before);
}

void TestIconButtons::greyOfNullIsNull()
{
    QVERIFY(InterfaceButton::grayPixmap(QPixmap()).isNull());
}

void TestIconButtons::iconModes_data()
{
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::addColumn<QIcon::State>("state");
    QTest::addColumn<bool>("colour");
    QTest::newRow("checked") << QIcon::Normal << QIcon::On << true;
    QTest::newRow("checked, hovered") << QIcon::Active << QIcon::On << true;
    QTest::newRow("unchecked") << QIcon::Normal << QIcon::Off << false;
    QTest::newRow("unchecked, hovered") << QIcon::Active << QIcon::Off << false;
}

void TestIconButtons::iconModes()
{
    QFETCH(QIcon::Mode, mode);
    QFETCH(QIcon::State, state);
    QFETCH(bool, colour);

    const QColor red(220, 30, 30);
    const QString path = savePicture(QStringLiteral("disc.png"), discPixmap(32, red));
    QVERIFY(!path.isEmpty());
    InterfaceButton button(&dict);
    // Resource names carry no extension; the reader must find the format itself.
    button.set_icon(dir.filePath(QStringLiteral("disc")));

    QVERIFY(!button.QAbstractButton::icon().isNull());
    const QImage shown
        = button.QAbstractButton::icon().pixmap(QSize(32, 32), mode, state).toImage();
    const QColor centre = shown.pixelColor(16, 16);
    if (colour)
        QCOMPARE(centre, red);
    else
        QVERIFY(isGrey(centre));
    QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
}

void TestIconButtons::secondPictureAdds()
{
    const QColor red(220, 30, 30);
    const QColor blue(30, 30, 220);
    const QString small = savePicture(QStringLiteral("small.png"), discPixmap(16, red));
    const QString large = savePicture(QStringLiteral("large.png"), discPixmap(48, blue));
    QVERIFY(!small.isEmpty() && !large.isEmpty());

    InterfaceButton button(&dict);
    button.set_icon(small);
    button.set_icon(large);

    const QList<QSize> sizes = button.icon.availableSizes(QIcon::Active, QIcon::On);
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(48, 48)));
    QCOMPARE(button.icon.pixmap(QSize(16, 16), QIcon::Active, QIcon::On).toImage().pixelColor(8, 8),
        red);
    QCOMPARE(
        button.icon.pixmap(QSize(48, 48), QIcon::Active, QIcon::On).toImage().pixelColor(24, 24),
        blue);
    const QList<QSize> greySizes = button.icon.availableSizes(QIcon::Normal, QIcon::Off);
    QVERIFY(greySizes.contains(QSize(16, 16)));
    QVERIFY(greySizes.contains(QSize(48, 48)));
}

void TestIconButtons::bakedFormsAreTheDecodedOnes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("form"); // colour, grey or fitted (the logo's 140 x 50)
    for (const char *name : {"cursorA", "cursorB", "gain", "velocity", "average", "Y", "X", "scale",
             "pulse_width", "amplitude", "impendance"}) {
        const QString path = QStringLiteral("://icons/rest_64/%1.png").arg(name);
        QTest::addRow("%s", name) << path << "colour";
        QTest::addRow("%s grey", name) << path << "grey";
    }
    for (const char *name : {"diifference", "setting"})
        QTest::addRow("%s", name) << QStringLiteral("://icons/rest_64/%1.png").arg(name)
                                  << "colour";
    for (int slot = 1; slot <= 6; ++slot) {
        for (const char *suffix : {"", "M"})
            QTest::addRow("canal_%d%s", slot, suffix)
                << QStringLiteral("://icons/canal_64/canal_%1%2.png").arg(slot).arg(suffix)
                << "colour";
    }
    QTest::newRow("Canal_Disabled") << "://icons/canal_64/Canal_Disabled.png"
                                    << "colour";
    for (const char *name : {"zoom_in", "zoom_out", "arrow_left", "arrow_right"}) {
        QTest::addRow("%s", name) << QStringLiteral("://icons/%1.png").arg(name) << "colour";
        QTest::addRow("%s_dis", name)
            << QStringLiteral("://icons/%1_dis.png").arg(name) << "colour";
    }
    QTest::newRow("window icon") << "://icons/tdr_btr_64.png"
                                 << "colour";
    QTest::newRow("logo") << "://pix/logo.png"
                          << "fitted";
}

// Every picture the window shows at start-up comes from the build's table, pixel for pixel
// what decoding its PNG (and making it grey, or shrinking it) gives.
void TestIconButtons::bakedFormsAreTheDecodedOnes()
{
    QFETCH(QString, path);
    QFETCH(QString, form);
    initVarnelResources();
    const QPixmap file(path);
    QVERIFY(!file.isNull());
    QString name = path.mid(3);
    QImage expected;
    QImage baked;
    if (form == "colour") {
        expected = file.toImage();
        baked = pictureforms::colour(path).toImage();
    } else if (form == "grey") {
        name += "#grey";
        expected = InterfaceButton::grayPixmap(file).toImage();
        baked = pictureforms::grey(path).toImage();
    } else {
        name += "@140x50";
        expected = file.scaled(140, 50, Qt::KeepAspectRatio, Qt::FastTransformation).toImage();
        baked = pictureforms::fitted(path, QSize(140, 50)).toImage();
    }
    QVERIFY2(pictureforms::isBaked(name), qPrintable(name));
    const auto argb = QImage::Format_ARGB32_Premultiplied;
    QCOMPARE(baked.convertToFormat(argb), expected.convertToFormat(argb));
}

void TestIconButtons::unreadablePictureGivesNoIcon()
{
    InterfaceButton button(&dict);
    button.set_icon(dir.filePath(QStringLiteral("missing")));
    QVERIFY(button.icon.isNull());
    QVERIFY(button.QAbstractButton::icon().isNull());

    // Not a picture at all.
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    button.set_icon(junk.fileName());
    QVERIFY(button.QAbstractButton::icon().isNull());
}

void TestIconButtons::interfaceButtonStartsEmpty()
{
    InterfaceButton button(&dict);
    QCOMPARE(button.dict, &dict);
    QCOMPARE(button.parent(), nullptr);
    QVERIFY(button.icon.isNull());
    QVERIFY(button.inherits("InterfaceButton"));
}

void TestIconButtons::paramButtonConstruction()
{
    ParamButton button(&dict, 7);
    QCOMPARE(int(button.id), 7);
    QCOMPARE(button.dict, &dict);
    QVERIFY(button.isCheckable());
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(button.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    // Style sheets select on the base class name.
    QVERIFY(button.inherits("InterfaceButton"));
    QCOMPARE(button.metaObject()->className(), "ParamButton");
}

void TestIconButtons::paramButtonPassesEvents_data()
{
    QTest::addColumn<int>("gesture");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("clicks");
    QTest::newRow("mouse click") << 0 << true << 1;
    QTest::newRow("two clicks") << 1 << false << 2;
    QTest::newRow("space key") << 2 << true << 1;
    QTest::newRow("press, release outside") << 3 << false << 0;
}

void TestIconButtons::paramButtonPassesEvents()
{
    QFETCH(int, gesture);
    QFETCH(bool, checked);
    QFETCH(int, clicks);

    ParamButton button(&dict, 3);
    button.resize(80, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QSignalSpy pressed(&button, &QAbstractButton::pressed);

    const QPoint centre = button.rect().center();
    switch (gesture) {
    case 0:
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, centre);
        break;
    case 1:
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, centre);
        break;
    case 2:
        QTest::keyClick(&button, Qt::Key_Space);
        break;
    case 3:
        QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(pressed.count(), 1);
        QVERIFY(button.isDown());
        QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
        QVERIFY(!button.isDown());
        break;
    }
    QCOMPARE(button.isChecked(), checked);
    QCOMPARE(clicked.count(), clicks);
}

QTEST_MAIN(TestIconButtons)
#include "tst_iconbuttons.moc"
