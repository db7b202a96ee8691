// The chart drawn without a window: for a record shown alone (or against a master), with the
// drawing options of the batch tool, the renderer's PNG, SVG and PDF are the bytes of the
// window's own Export of the same record, and drawing records one after another in one
// renderer gives each the bytes a fresh one gives. A raised series is drawn above the others.
#include "windowfixture.h"
#include <QFontDatabase>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QPixmapCache>
#include <QTextStream>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QXYSeries>

#include "chartexport.h"
#include "colors.h"
#include "curarrow.h"
#include "dictionary.h"
#include "report.h"
#include "soloview.h"
#include "tdrfile.h"
#include "tracechartrenderer.h"
#include "tracechartsetup.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Drops the toolkit's font engines with their glyph caches: adding and removing an
// application font makes it forget every engine it made.
bool forgetFontEngines()
{
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}")});
    if (!match.waitForFinished(30000))
        return false;
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(match.readAll()));
    return id >= 0 && QFontDatabase::removeApplicationFont(id);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Outputs
{
    QByteArray png, svg, pdf;
};

Outputs exported(const ChartExport &chart, const QString &folder, const QString &title)
{
    QString error;
    Outputs o;
    const QString base = folder + QStringLiteral("/chart.");
    if (!chart.savePng(base + "png", &error) || !chart.saveSvg(base + "svg", title, &error)
        || !chart.savePdf(base + "pdf", title, &error))
        qFatal("export failed: %s", qPrintable(error));
    o.png = readAll(base + "png");
    o.svg = readAll(base + "svg");
    o.pdf = readAll(base + "pdf");
    return o;
}

QByteArray stripped(const QByteArray &pdf)
{
    QByteArray out = pdf;
    const int at = out.indexOf("/CreationDate");
    if (at >= 0) {
        const int end = out.indexOf(')', at);
        out.remove(at, end - at + 1);
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(tdrgen::Params)

class TestChartRenderer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ChartExport::setStampTime(QDateTime(QDate(2020, 9, 13), QTime(12, 0))); }
    void cleanupTestCase() { ChartExport::setStampTime(QDateTime()); }
    void sameBytesAsTheWindowsExport_data();
    void sameBytesAsTheWindowsExport();
    void drawingInTurnGivesFreshPictures();
    void raisedSeriesIsDrawnOnTop_data();
    void raisedSeriesIsDrawnOnTop();
};

void TestChartRenderer::sameBytesAsTheWindowsExport_data()
{
    QTest::addColumn<tdrgen::Params>("params");
    QTest::addColumn<bool>("against");
    QTest::addColumn<double>("ku"); // 0: none given
    QTest::addColumn<int>("zoom"); // -1: none given
    QTest::addColumn<bool>("smooth");

    tdrgen::Params marked;
    marked.marks = {{40, 0, "splice"}, {44, 0, "joint box at the pole"}, {120, 0, "end"}};
    tdrgen::Params delayed;
    delayed.sample_minstep = 5.0f;
    delayed.delay = 30;
    delayed.kind = tdrgen::Kind::Short;
    QTest::newRow("marks") << marked << false << 0.0 << -1 << false;
    QTest::newRow("coarse step and delay") << delayed << false << 0.0 << -1 << false;
    QTest::newRow("ku zoom smooth") << marked << false << 1.7 << 3 << true;
    QTest::newRow("against a master") << delayed << true << 0.0 << -1 << false;
}

void TestChartRenderer::sameBytesAsTheWindowsExport()
{
    QFETCH(tdrgen::Params, params);
    QFETCH(bool, against);
    QFETCH(double, ku);
    QFETCH(int, zoom);
    QFETCH(bool, smooth);

    // Every window of this program draws its texts with font engines that the toolkit keeps
    // for the process: a window drawn earlier in it leaves glyphs cached that change the
    // anti-aliasing of the next window's cursor letters by a few pixels. Each case starts as
    // a freshly started viewer does.
    QVERIFY(forgetFontEngines());
    WindowFixture f;
    const QString path = f.writeFile("line.tdr", params);
    const QString masterPath = f.writeFile("ref.tdr");
    MainWindow *w = f.start();
    int slot = 0;
    if (against) {
        w->add_Selected_RFG(masterPath, 0);
        slot = 1;
    }
    w->add_Selected_RFG(path, slot);
    if (ku > 0)
        w->KU_change(ku);
    if (zoom >= 0)
        w->scale_change(zoom);
    if (smooth)
        w->setSmoothFlag(true);
    if (against)
        w->setDiff_flag(true);
    settle(w);
    QDir().mkpath(f.dir.filePath("window"));
    QDir().mkpath(f.dir.filePath("renderer"));
    const QString title = w->chart_title.text();
    const Outputs fromWindow
        = exported(ChartExport::fromWindow(*w), f.dir.filePath("window"), title);
    QString error;
    QVERIFY2(Report(*w).savePdf(f.dir.filePath("window/report.pdf"), &error), qPrintable(error));

    Dictionary words;
    words.setStrings();
    rfg_SHOWN record, master;
    QVERIFY(readSlot(record, path, words.RFG_STR, slot).ok());
    QVERIFY(readSlot(master, masterPath, words.RFG_STR, 0).ok());
    soloview::Options options;
    if (ku > 0)
        options.ku = ku;
    if (zoom >= 0)
        options.zoom = zoom;
    options.smooth = smooth;
    options.slotWord = words.RFG_STR;
    const ViewState state = soloview::build(record, against ? &master : nullptr, options);
    const ViewState shown = w->viewState();
    QCOMPARE(state.zoom, shown.zoom);
    QCOMPARE(state.xMin, shown.xMin);
    QCOMPARE(state.xMax, shown.xMax);
    QCOMPARE(state.ku, shown.ku);
    QCOMPARE(state.metresPerStep, shown.metresPerStep);
    QCOMPARE(state.selected, shown.selected);
    QCOMPARE(state.cursorA.position, shown.cursorA.position);
    QCOMPARE(state.cursorA.level, shown.cursorA.level);
    QCOMPARE(state.cursorB.position, shown.cursorB.position);
    QCOMPARE(state.cursorB.level, shown.cursorB.level);
    TraceChartRenderer renderer(words);
    renderer.draw(state);
    QCOMPARE(renderer.title(), title);
    const Outputs fromRenderer
        = exported(renderer.chartExport(), f.dir.filePath("renderer"), renderer.title());
    QVERIFY2(Report(state, words, renderer.chartExport(), renderer.eventThresholdDb())
                 .savePdf(f.dir.filePath("renderer/report.pdf"), &error),
        qPrintable(error));

    QVERIFY(fromRenderer.png == fromWindow.png);
    QVERIFY(fromRenderer.svg == fromWindow.svg);
    QVERIFY(stripped(fromRenderer.pdf) == stripped(fromWindow.pdf));
    QVERIFY(stripped(readAll(f.dir.filePath("renderer/report.pdf")))
        == stripped(readAll(f.dir.filePath("window/report.pdf"))));
}

void TestChartRenderer::drawingInTurnGivesFreshPictures()
{
    // A record with marks and events after one without, and the other way round: nothing of
    // the record before (marks, markers, a wider title, another x window) stays in the picture.
    QTemporaryDir dir;
    tdrgen::Params marked;
    marked.marks = {{40, 0, "splice"}, {120, 0, "end of the long cable run"}};
    tdrgen::Params delayed;
    delayed.sample_minstep = 5.0f;
    delayed.delay = 30;
    delayed.kind = tdrgen::Kind::Short;
    Dictionary words;
    words.setStrings();
    auto stateOf = [&](const tdrgen::Params &p, const QString &name, bool smooth) {
        const QString path = dir.filePath(name);
        if (!tdrgen::writeRecord(path, tdrgen::makeRecord(p)))
            qFatal("cannot write %s", qPrintable(path));
        rfg_SHOWN shown;
        readSlot(shown, path, words.RFG_STR, 0);
        soloview::Options options;
        options.slotWord = words.RFG_STR;
        options.smooth = smooth;
        return soloview::build(shown, nullptr, options);
    };
    const ViewState states[]
        = {stateOf(marked, "a-record-with-marks.tdr", false), stateOf(delayed, "d.tdr", true)};
    for (int first = 0; first < 2; ++first) {
        const ViewState &before = states[first];
        const ViewState &after = states[1 - first];
        TraceChartRenderer fresh(words), used(words);
        fresh.draw(after);
        used.draw(before);
        used.draw(after);
        QCOMPARE(used.title(), fresh.title());
        QVERIFY(used.chartExport().image() == fresh.chartExport().image());
    }
}

void TestChartRenderer::raisedSeriesIsDrawnOnTop_data()
{
    QTest::addColumn<QVector<int>>("raised");
    QTest::addColumn<int>("smooth"); // the slot drawn by its spline at the end, or -1
    QTest::addColumn<int>("top");
    QTest::newRow("as added") << QVector<int> {} << -1 << 1;
    QTest::newRow("first raised") << QVector<int> {0} << -1 << 0;
    QTest::newRow("raised in turn") << QVector<int> {0, 1} << -1 << 1;
    QTest::newRow("top raised again") << QVector<int> {0, 1, 1} << -1 << 1;
    // More raises than the room above the series layer holds: the order is compacted.
    QVector<int> many;
    for (int i = 0; i < 700; ++i)
        many << i % 2;
    QTest::newRow("many raises") << many << -1 << 1;
    QTest::newRow("many raises, then the first") << (many << 0) << -1 << 0;
    // A spline first shown takes its staircase's place, not the top.
    QTest::newRow("spline below the trace raised last") << QVector<int> {0, 1} << 0 << 1;
    QTest::newRow("spline of the trace raised last") << QVector<int> {1, 0} << 0 << 0;
    QTest::newRow("spline as added") << QVector<int> {} << 0 << 1;
}

// Two traces of the same width on the same points: only the one drawn last shows. A slot is
// raised as the window raises its selected slot, its staircase and then its spline.
void TestChartRenderer::raisedSeriesIsDrawnOnTop()
{
    QFETCH(QVector<int>, raised);
    QFETCH(int, smooth);
    QFETCH(int, top);
    QGraphicsScene scene;
    QGraphicsSimpleTextItem title, step;
    CurArrow arrowA(1), arrowB(2);
    QtCharts::QChart *chart = tracechart::addChart(&scene, title, step);
    const tracechart::Parts parts = tracechart::addSeries(chart, &scene, arrowA, arrowB);
    chart->resize(400, 300);
    const QVector<QPointF> points = {{0, 60}, {tdr::kDrawnSamples, 60}};
    for (int i : {0, 1}) {
        parts.lines[i]->replace(points);
        parts.splines[i]->replace(points);
    }
    for (int i : raised) {
        tracechart::raise(chart, parts.lines[i]);
        tracechart::raise(chart, parts.splines[i]);
    }
    if (smooth >= 0) {
        parts.lines[smooth]->hide();
        parts.splines[smooth]->show();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QRectF rect = scene.sceneRect();
    QImage image(rect.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter, image.rect(), rect);
    painter.end();
    const QPointF at = chart->mapToScene(chart->mapToPosition(
                           QPointF(tdr::kDrawnSamples / 2, 60), parts.lines[0]))
        - rect.topLeft();
    const QColor drawn = image.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
    QCOMPARE(drawn.rgb(), colors::slotColor(top).rgb());
}

QTEST_MAIN(TestChartRenderer)
#include "tst_chartrenderer.moc"
