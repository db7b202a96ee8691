// Guards the built-in pictures and style sheets: every path the window loads gives a picture of
// its size on a transparent ground, whose grey form keeps that ground and still has contrast.
#include "colors.h"
#include "interfacebutton.h"
#include "picturepaths.h"
#include "resources_init.h"

#include "slotrules.h"

#include <QFile>
#include <QHash>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// Darkest to lightest grey of an unchecked button's picture; below this it reads as a blob.
constexpr int minGreyContrast = 80;
// Largest spread between the channels of a pixel that still counts as uncoloured.
constexpr int maxGreyChroma = 12;

int chroma(QRgb c)
{
    return qMax(qRed(c), qMax(qGreen(c), qBlue(c))) - qMin(qRed(c), qMin(qGreen(c), qBlue(c)));
}

QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The first pixel where `test` holds, or (-1, -1): comparing it prints where a picture fails.
template<typename Test> QPoint firstPixel(const QImage &image, Test test)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(x, y))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

// The colour that covers most of a picture, leaving out the greys of rims, digits and highlights.
QColor mainColour(const QImage &image)
{
    QHash<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && chroma(image.pixel(x, y)) > maxGreyChroma)
                ++seen[image.pixel(x, y)];
    QRgb best = 0;
    int bestCount = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > bestCount)
            best = it.key(), bestCount = it.value();
    return QColor(best);
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picture_data();
    void picture();
    void masterIconDiffersFromPlain_data();
    void masterIconDiffersFromPlain();
    void styleSheetParses_data();
    void styleSheetParses();
    void tabTitlesReadable_data();
    void tabTitlesReadable();
};

void TestResources::initTestCase()
{
    initVarnelResources();
}

void TestResources::picture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // Slot icons are filled with their trace colour: the slot number, or -1.
    QTest::addColumn<int>("slot");
    // Pictures that stand for "off" or "disabled" carry no colour at all.
    QTest::addColumn<bool>("uncoloured");

    const QSize icon(64, 64), nav(96, 96);
    QTest::newRow("window icon") << picturepaths::kWindowIcon << icon << -1 << false;
    QTest::newRow("logo") << picturepaths::kLogo << QSize(180, 74) << -1 << false;
    for (const QString &path : picturepaths::buttonPictures())
        QTest::newRow(qPrintable(path)) << path << icon << -1 << false;
    for (const QString &path : picturepaths::greyButtonPictures())
        QTest::newRow(qPrintable(path)) << path << icon << -1 << true;
    for (int slot = 0; slot < slotrules::kSlots; ++slot) {
        for (bool master : {false, true}) {
            const QString path = picturepaths::slot(slot, true, master);
            QTest::newRow(qPrintable(path)) << path << icon << slot << false;
        }
    }
    for (const QString &path : picturepaths::navPictures())
        QTest::newRow(qPrintable(path)) << path << nav << -1 << false;
    for (const QString &path : picturepaths::greyNavPictures())
        QTest::newRow(qPrintable(path)) << path << nav << -1 << true;
}

void TestResources::picture()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, slot);
    QFETCH(bool, uncoloured);

    const QPixmap pixmap(path);
    QVERIFY2(!pixmap.isNull(), qPrintable(path));
    QCOMPARE(pixmap.size(), size);
    QVERIFY(pixmap.hasAlphaChannel());

    const QImage colour = argb(pixmap);
    const auto transparent = [&](int x, int y) { return qAlpha(colour.pixel(x, y)) == 0; };
    QVERIFY(firstPixel(colour, transparent) != QPoint(-1, -1));

    const QImage grey = argb(InterfaceButton::grayPixmap(pixmap));
    QCOMPARE(grey.size(), size);
    QCOMPARE(
        firstPixel(grey,
            [&](int x, int y) { return (qAlpha(grey.pixel(x, y)) == 0) != transparent(x, y); }),
        QPoint(-1, -1));

    int darkest = 255, lightest = 0;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            if (qAlpha(grey.pixel(x, y)) == 0)
                continue;
            darkest = qMin(darkest, qRed(grey.pixel(x, y)));
            lightest = qMax(lightest, qRed(grey.pixel(x, y)));
        }
    }
    QVERIFY2(lightest - darkest >= minGreyContrast,
        qPrintable(QString("grey levels %1 .. %2").arg(darkest).arg(lightest)));

    if (slot >= 0)
        QCOMPARE(mainColour(colour), colors::slotColor(slot));
    if (uncoloured)
        QCOMPARE(firstPixel(colour,
                     [&](int x, int y) {
                         return !transparent(x, y) && chroma(colour.pixel(x, y)) > maxGreyChroma;
                     }),
            QPoint(-1, -1));
}

void TestResources::masterIconDiffersFromPlain_data()
{
    QTest::addColumn<int>("slot");
    for (int slot = 0; slot < slotrules::kSlots; ++slot)
        QTest::newRow(qPrintable(QString("slot %1").arg(slot + 1))) << slot;
}

void TestResources::masterIconDiffersFromPlain()
{
    QFETCH(int, slot);
    const QImage plain = argb(QPixmap(picturepaths::slot(slot, true, false)));
    const QImage master = argb(QPixmap(picturepaths::slot(slot, true, true)));
    QVERIFY(!plain.isNull());
    QVERIFY(!master.isNull());
    QVERIFY(plain != master);
}

namespace {
QStringList styleWarnings;
void collectStyleWarnings(QtMsgType, const QMessageLogContext &, const QString &message)
{
    styleWarnings << message;
}
} // namespace

void TestResources::styleSheetParses_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("style_1") << ":/style/style_1.qss";
    QTest::newRow("style_2") << ":/style/style_2.qss";
}

void TestResources::styleSheetParses()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString sheet = QString::fromUtf8(file.readAll());
    QVERIFY(sheet.contains("rfg_1"));

    // The toolkit reports a sheet it cannot parse only as a warning when a widget is polished.
    styleWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
    QWidget window;
    window.setStyleSheet(sheet);
    QPushButton button(&window);
    button.setObjectName("rfg_1");
    button.ensurePolished();
    window.ensurePolished();
    qInstallMessageHandler(previous);
    QCOMPARE(styleWarnings, QStringList());
}

void TestResources::tabTitlesReadable_data()
{
    styleSheetParses_data();
}

namespace {
// WCAG relative luminance of an sRGB colour.
double luminance(QRgb rgb)
{
    const auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb))
        + 0.0722 * channel(qBlue(rgb));
}
} // namespace

// Every tab title, the selected one and the others, stands out from its tab by at least 4.5 : 1
// (the darkest against the lightest pixel of the tab: text core against background).
void TestResources::tabTitlesReadable()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTabWidget tabs;
    tabs.setStyleSheet(QString::fromUtf8(file.readAll()));
    QFont big = tabs.font();
    big.setPixelSize(24);
    big.setBold(true);
    tabs.setFont(big);
    tabs.addTab(new QWidget, QStringLiteral("Files"));
    tabs.addTab(new QWidget, QStringLiteral("Settings"));
    tabs.setCurrentIndex(1);
    tabs.resize(400, 200);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QTabBar *bar = tabs.findChild<QTabBar *>();
    QVERIFY(bar);
    const QImage image = bar->grab().toImage();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i).adjusted(4, 4, -4, -4) & image.rect();
        double low = 1.0, high = 0.0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const double l = luminance(image.pixel(x, y));
                low = std::min(low, l);
                high = std::max(high, l);
            }
        }
        const double contrast = (high + 0.05) / (low + 0.05);
        QVERIFY2(contrast >= 4.5,
            qPrintable(QStringLiteral("tab %1: %2 : 1").arg(bar->tabText(i)).arg(contrast)));
    }
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
