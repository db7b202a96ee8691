// Export and report of what the window shows: each file type through the real save dialog,
// checked in the written file (PNG size and trace pixels, SVG paths, PDF text, CSV rows);
// failures that leave the previous file whole; hostile records; the report in two languages.
#include "dialoghelpers.h"
#include "filesizelimit.h"
#include "guicompat.h"
#include "windowfixture.h"

#include "chartexport.h"
#include "colors.h"
#include "dictionary.h"
#include "exportactions.h"
#include "infodialog.h"
#include "report.h"
#include "slotrules.h"
#include "tracebuilder.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// Answers the export dialog alone: fills in `name` (in `folder`, unless empty) and the filter,
// accepts, and keeps at it until that dialog has closed. Other windows are left alone. The
// directory the dialog opened in is recorded for the caller.
struct SaveDialogAnswer
{
    QString folder;
    QString name;
    QString filter;
    QString openedIn; // filled when the dialog was first seen
    bool seen = false;
};

// The answerer lives as long as the caller holds it; answered() once the dialog has closed.
Answerer answerExportDialog(std::shared_ptr<SaveDialogAnswer> answer)
{
    return answerModal<QFileDialog>([answer](QFileDialog *dialog) {
        if (!answer->seen)
            answer->openedIn = dialog->directory().absolutePath();
        answer->seen = true;
        if (!answer->filter.isEmpty())
            dialog->selectNameFilter(answer->filter);
        if (!answer->folder.isEmpty())
            dialog->setDirectory(answer->folder);
        if (auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit"))
            edit->setText(answer->name);
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, protected there
    });
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString pdfText(const QString &path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(30000))
        return QString();
    // Ligatures ("ﬂ") come back as the letters they join.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
        + std::abs(a.blue() - b.blue())
        < 60;
}

// Whether a pixel of `color` lies within 2 pixels of `at`.
bool colorAround(const QImage &image, QPoint at, const QColor &color)
{
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && near(image.pixelColor(p), color))
                return true;
        }
    return false;
}

// The pixel of a picture at `scale` that holds the point (x, y) of slot `id`'s series. Pixel n
// spans [n, n + 1), so the point is floored, not rounded: a line two pixels wide covers its
// centre's pixel whole, while the rounded one may be covered little more than half, and where
// the centre falls within a pixel depends on the chart's layout (Qt 5 and Qt 6 differ).
QPoint pixelOf(MainWindow *w, int id, QPointF value, qreal scale)
{
    const QPointF inChart = w->Plot_Chart->mapToPosition(value, w->rfg_series[id]);
    const QPointF inScene = w->Plot_Chart->mapToScene(inChart);
    const QPointF origin
        = w->Plot_View->mapToScene(w->Plot_View->viewport()->rect()).boundingRect().topLeft();
    const QPointF at = (inScene - origin) * scale;
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}

ExportActions *actionsOf(MainWindow *w)
{
    auto *a = w->findChild<ExportActions *>("exportActions");
    if (!a)
        qFatal("window without its export actions");
    return a;
}

int drawnSamples(MainWindow *w)
{
    int n = 0;
    for (int i = 0; i < slotrules::kSlots; ++i)
        if (checkbit(w->rfg_read_index, i) && w->rfg_series[i]->isVisible())
            n += (w->rfg_series[i]->count() + 1) / 2; // one staircase step per sample
    return n;
}

QStringList splitCsv(const QString &line)
{
    QStringList fields;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            cur += c, ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields << cur, cur.clear();
        else
            cur += c;
    }
    return fields << cur;
}

QStringList csvRows(const QByteArray &bytes)
{
    QStringList rows;
    for (const QString &l : QString::fromUtf8(bytes).split('\n'))
        if (!l.isEmpty() && !l.startsWith('#'))
            rows << l;
    return rows;
}

// Strokes of the SVG: a map from stroke colour to the number of paths drawn in it.
bool parseSvg(const QByteArray &bytes, QMap<QString, int> *strokes)
{
    QXmlStreamReader xml(bytes);
    QString groupStroke;
    QStringList stack;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QString stroke = xml.attributes().value("stroke").toString();
            if (xml.name() == QLatin1String("g"))
                stack.push_back(stroke.isEmpty() && !stack.isEmpty() ? stack.last() : stroke);
            if (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline")) {
                const QString s = !stroke.isEmpty() ? stroke
                    : stack.isEmpty()               ? QString()
                                                    : stack.last();
                (*strokes)[s.toLower()]++;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g") && !stack.isEmpty()) {
            stack.pop_back();
        }
    }
    return !xml.hasError();
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void entriesInChartMenu();
    void exportThroughDialog_data();
    void exportThroughDialog();
    void replaceIsAskedAboutTheWrittenName_data();
    void replaceIsAskedAboutTheWrittenName();
    void pngHoldsTheTraces();
    void svgHasOnePathPerVisibleTrace_data();
    void svgHasOnePathPerVisibleTrace();
    void pdfHoldsTitleAndCursors();
    void csvRowsAreTheDrawnSamples_data();
    void csvRowsAreTheDrawnSamples();
    void copyChartToClipboard();
    void failedExportKeepsThePreviousFile_data();
    void failedExportKeepsThePreviousFile();
    void exportFolderIsRemembered();
    void hostileRecordsExportValidFiles();
    void reportPreviewFromShortcut();
    void reportPrintedToFileWholeOrNotAtAll_data();
    void reportPrintedToFileWholeOrNotAtAll();
    void reportInBothLanguages_data();
    void reportInBothLanguages();
    void offeredOnlyWithARecord();
    void reportNamesAndValuesApart();
    void reportKeepsARecordOnOnePage_data();
    void reportKeepsARecordOnOnePage();
    void exportDuringADragAsAtRest_data();
    void exportDuringADragAsAtRest();
};

void TestExport::entriesInChartMenu()
{
    WindowFixture f;
    MainWindow *w = f.start();
    ExportActions *a = actionsOf(w);
    QCOMPARE(a->exportAction()->shortcut(), QKeySequence("Ctrl+E"));
    QCOMPARE(a->copyAction()->shortcut(), QKeySequence("Ctrl+Shift+C"));
    QCOMPARE(a->reportAction()->shortcut(), QKeySequence("Ctrl+P"));
    for (QAction *action : {a->exportAction(), a->copyAction(), a->reportAction()}) {
        QVERIFY(w->chartMenu->actions().contains(action));
        QVERIFY(w->actions().contains(action));
    }
    QCOMPARE(a->exportAction()->text(), QString("Export..."));
    QCOMPARE(ChartExport::filters(),
        QStringList({"PNG image (*.png)", "SVG drawing (*.svg)", "PDF document (*.pdf)",
            "CSV table (*.csv)"}));
}

void TestExport::exportThroughDialog_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png by filter") << "PNG image (*.png)"
                                   << "chart"
                                   << "chart.png" << QByteArray("\x89PNG");
    QTest::newRow("svg by filter") << "SVG drawing (*.svg)"
                                   << "chart"
                                   << "chart.svg" << QByteArray("<?xml");
    QTest::newRow("pdf by filter") << "PDF document (*.pdf)"
                                   << "chart"
                                   << "chart.pdf" << QByteArray("%PDF");
    QTest::newRow("csv by filter") << "CSV table (*.csv)"
                                   << "chart"
                                   << "chart.csv" << QByteArray("# Varnel");
    QTest::newRow("typed suffix wins") << "PNG image (*.png)"
                                       << "table.csv"
                                       << "table.csv" << QByteArray("# Varnel");
    QTest::newRow("other suffix kept") << "PDF document (*.pdf)"
                                       << "run.7"
                                       << "run.7.pdf" << QByteArray("%PDF");
}

void TestExport::exportThroughDialog()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}));
    QDir(f.dir.path()).mkdir("out");
    auto answer = std::make_shared<SaveDialogAnswer>();
    answer->folder = f.dir.filePath("out");
    answer->name = typed;
    answer->filter = filter;
    const Answerer answerAnswerer = answerExportDialog(answer);
    QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(answerAnswerer->answered(), 20000);
    const QByteArray bytes = readAll(f.dir.filePath("out/" + written));
    QVERIFY2(bytes.startsWith(magic), qPrintable(written));
    QCOMPARE(QDir(f.dir.filePath("out")).entryList(QDir::Files), QStringList {written});
    QVERIFY(actionsOf(w)->lastError().isEmpty());
}

void TestExport::replaceIsAskedAboutTheWrittenName_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the name the export writes, which exists already
    QTest::addColumn<bool>("replace"); // the answer to the question
    QTest::newRow("suffix added, kept") << "PNG image (*.png)"
                                        << "keep2"
                                        << "keep2.png" << false;
    QTest::newRow("suffix added, replaced") << "PNG image (*.png)"
                                            << "keep2"
                                            << "keep2.png" << true;
    QTest::newRow("suffix typed, kept") << "PNG image (*.png)"
                                        << "keep2.png"
                                        << "keep2.png" << false;
    QTest::newRow("other suffix kept, kept") << "CSV table (*.csv)"
                                             << "run.7"
                                             << "run.7.csv" << false;
}

// The question names the file that will be written, and No leaves it exactly as it was.
void TestExport::replaceIsAskedAboutTheWrittenName()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, replace);
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}));
    QDir(f.dir.path()).mkdir("out");
    const QByteArray old = "a good file of the user's";
    f.writeBytes("out/" + written, old);
    auto answer = std::make_shared<SaveDialogAnswer>();
    answer->folder = f.dir.filePath("out");
    answer->name = typed;
    answer->filter = filter;
    QString asked;
    const Answerer dialogAnswerer = answerExportDialog(answer);
    const Answerer questionAnswerer = answerModal<QMessageBox>([&](QMessageBox *box) {
        asked = box->text();
        box->done(replace ? QMessageBox::Yes : QMessageBox::No);
    });
    QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(dialogAnswerer->answered(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(questionAnswerer->answered(), 20000);
    QVERIFY2(asked.startsWith(written + " already exists"), qPrintable(asked));
    const QByteArray now = readAll(f.dir.filePath("out/" + written));
    if (replace)
        QVERIFY(now.startsWith("\x89PNG"));
    else
        QCOMPARE(now, old);
    QCOMPARE(QDir(f.dir.filePath("out")).entryList(QDir::Files), QStringList {written});
}

void TestExport::pngHoldsTheTraces()
{
    WindowFixture f;
    tdrgen::Params open, shorted;
    shorted.kind = tdrgen::Kind::Short;
    shorted.faultSample = 120;
    const QString a = f.writeFile("a.tdr", open), b = f.writeFile("b.tdr", shorted);
    MainWindow *w = f.start(settingsWithFiles({a, b}));
    w->cursorSetup_slot(180); // on the open end's echo: its level line runs clear of the traces
    QVERIFY(w->cursor_A_pos_Y && std::abs(*w->cursor_A_pos_Y) > 20);
    const QString path = f.dir.filePath("c.png");
    QVERIFY(actionsOf(w)->exportTo(path, ChartExport::Format::Png));
    QImage image;
    QVERIFY(image.load(path));
    const ChartExport chart = ChartExport::fromWindow(*w);
    QCOMPARE(image.size(), chart.logicalSize() * 2);
    QCOMPARE(image.width(), w->Plot_View->viewport()->width() * 2);
    QVERIFY(image.height() > w->Plot_View->viewport()->height() * 2);
    // Each trace's colour where its samples are drawn, at samples where the two traces part
    // (where they meet the selected one is drawn over the other).
    const QVector<QPointF> first = seriesPoints(w->rfg_series[0]);
    const QVector<QPointF> second = seriesPoints(w->rfg_series[1]);
    int checked = 0;
    for (int sample = 0; sample < 249; ++sample) {
        if (std::abs(first[2 * sample].y() - second[2 * sample].y()) < 10)
            continue;
        for (int id : {0, 1}) {
            const QVector<QPointF> &points = id == 0 ? first : second;
            // Mid-step of the staircase, away from the risers.
            const QPointF p(
                (points[2 * sample].x() + points[2 * sample + 1].x()) / 2, points[2 * sample].y());
            QVERIFY2(colorAround(image, pixelOf(w, id, p, 2), colors::slotColor(id)),
                qPrintable(QString("slot %1 sample %2").arg(id).arg(sample)));
            ++checked;
        }
    }
    QVERIFY(checked >= 4);
    // The active cursor's level line is dashed, as on screen, though it spans the whole x range.
    const int row = pixelOf(w, 0, QPointF(0, *w->cursor_A_pos_Y), 2).y();
    const int left = pixelOf(w, 0, QPointF(w->cust_axisX->min(), 0), 2).x() + 4;
    const int right = pixelOf(w, 0, QPointF(w->cust_axisX->max(), 0), 2).x() - 4;
    int yellow = 0, other = 0;
    for (int x = left; x < right; ++x)
        (near(image.pixelColor(x, row), Qt::yellow) ? yellow : other)++;
    QVERIFY2(yellow > (right - left) / 4 && other > (right - left) / 8,
        qPrintable(QString("%1 yellow, %2 other").arg(yellow).arg(other)));
    // The caption strip under the chart is its own white band.
    QCOMPARE(image.pixelColor(image.width() - 3, image.height() - 3), QColor(Qt::white));
}

void TestExport::svgHasOnePathPerVisibleTrace_data()
{
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<bool>("hideSecond");
    QTest::newRow("staircases") << false << false;
    QTest::newRow("splines") << true << false;
    QTest::newRow("one hidden") << false << true;
}

void TestExport::svgHasOnePathPerVisibleTrace()
{
    QFETCH(bool, smooth);
    QFETCH(bool, hideSecond);
    WindowFixture f;
    tdrgen::Params p;
    const QString a = f.writeFile("a.tdr", p);
    p.kind = tdrgen::Kind::Splice;
    const QString b = f.writeFile("b.tdr", p);
    p.kind = tdrgen::Kind::Short;
    const QString c = f.writeFile("c.tdr", p);
    MainWindow *w = f.start(settingsWithFiles({a, b, c}));
    w->smooth_button->setChecked(smooth);
    if (hideSecond)
        w->RFG_visibleToggle(1, false);
    const QString path = f.dir.filePath("c.svg");
    QVERIFY(actionsOf(w)->exportTo(path, ChartExport::Format::Svg));
    QMap<QString, int> strokes;
    QVERIFY(parseSvg(readAll(path), &strokes));
    for (int id = 0; id < 3; ++id)
        QCOMPARE(strokes.value(colors::slotColor(id).name()), hideSecond && id == 1 ? 0 : 1);
}

void TestExport::pdfHoldsTitleAndCursors()
{
    WindowFixture f;
    const QString a = f.writeFile("line7.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}));
    w->cursorSetup_slot(100);
    const QString path = f.dir.filePath("c.pdf");
    QVERIFY(actionsOf(w)->exportTo(path, ChartExport::Format::Pdf));
    QVERIFY(readAll(path).startsWith("%PDF"));
    const QString text = pdfText(path);
    QVERIFY2(text.contains("line7"), qPrintable(text));
    QVERIFY(text.contains("Cursor A: x = 12.50 m"));
    QVERIFY(text.contains("Cursor B: x = 0.00 m"));
    QVERIFY(text.contains(QString::fromUtf8("Δ = 12.50 m")));
    QVERIFY(text.contains("KU = 1.499"));
    QVERIFY(text.contains(w->cursor_step_lbl.text()));
}

void TestExport::csvRowsAreTheDrawnSamples_data()
{
    QTest::addColumn<bool>("difference");
    QTest::addColumn<bool>("hideThird");
    QTest::newRow("normal") << false << false;
    QTest::newRow("difference") << true << false;
    QTest::newRow("difference, one hidden") << true << true;
}

void TestExport::csvRowsAreTheDrawnSamples()
{
    QFETCH(bool, difference);
    QFETCH(bool, hideThird);
    WindowFixture f;
    tdrgen::Params p;
    const QString a = f.writeFile("a.tdr", p);
    p.sample_minstep = 2.5f; // every second master sample meets one of this slot
    const QString b = f.writeFile("b.tdr", p);
    p.sample_minstep = 1.25f;
    p.shiftX = 20;
    const QString c = f.writeFile("c.tdr", p);
    MainWindow *w = f.start(settingsWithFiles({a, b, c}));
    w->difference_button->setChecked(difference);
    if (hideThird)
        w->RFG_visibleToggle(2, false);
    const QString path = f.dir.filePath("t.csv");
    QVERIFY(actionsOf(w)->exportTo(path, ChartExport::Format::Csv));
    const QStringList rows = csvRows(readAll(path));
    QCOMPARE(rows.size() - 1, drawnSamples(w));
    const int fields = difference ? 7 : 6;
    for (const QString &row : rows)
        QCOMPARE(splitCsv(row).size(), fields);
    // A row of slot 2 says what the chart draws there.
    const QVector<QPointF> drawn = seriesPoints(w->rfg_series[1]);
    const QStringList first2 = splitCsv(rows[1 + 250]);
    QCOMPARE(first2[0], QString("2"));
    QCOMPARE(first2[4].toDouble(), drawn[0].x() * w->dist_coef);
    QCOMPARE(first2[difference ? 6 : 5].toInt(), int(drawn[0].y()));
}

void TestExport::copyChartToClipboard()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}));
    QApplication::clipboard()->clear();
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage image = QApplication::clipboard()->image();
    QCOMPARE(image.size(), ChartExport::fromWindow(*w).logicalSize() * 2);
    const QVector<QPointF> points = seriesPoints(w->rfg_series[0]);
    const QPointF p((points[20].x() + points[21].x()) / 2, points[20].y());
    QVERIFY(colorAround(image, pixelOf(w, 0, p, 2), colors::slotColor(0)));
}

void TestExport::failedExportKeepsThePreviousFile_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("how");
    const ChartExport::Format formats[] = {ChartExport::Format::Png, ChartExport::Format::Svg,
        ChartExport::Format::Pdf, ChartExport::Format::Csv};
    for (ChartExport::Format fmt : formats) {
        const QString s = ChartExport::suffixOf(fmt);
        QTest::newRow(qPrintable(s + ", full disk")) << int(fmt) << "full";
        QTest::newRow(qPrintable(s + ", folder in the way")) << int(fmt) << "folder";
        QTest::newRow(qPrintable(s + ", file in place of the folder")) << int(fmt) << "parent";
    }
}

void TestExport::failedExportKeepsThePreviousFile()
{
    QFETCH(int, format);
    QFETCH(QString, how);
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}));
    const QString keepFolder = w->settingsData->export_folder;
    QDir(f.dir.path()).mkdir("out");
    const QString suffix = ChartExport::suffixOf(ChartExport::Format(format));
    const QString target = f.dir.filePath("out/old." + suffix);
    // Root writes into any folder, but not into a plain file taken for one.
    const QString attempted = how == "parent" ? target + "/inside." + suffix : target;
    const QByteArray previous = "the previous export";
    if (how == "folder") {
        QDir().mkpath(target);
    } else {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(previous);
    }
    bool ok = true;
    if (how == "full") {
        FileSizeLimit limit(64);
        ok = actionsOf(w)->exportTo(target, ChartExport::Format(format));
    } else {
        ok = actionsOf(w)->exportTo(attempted, ChartExport::Format(format));
    }
    QVERIFY(!ok);
    const QString message = actionsOf(w)->lastError();
    QVERIFY2(message.contains(QDir::toNativeSeparators(attempted)), qPrintable(message));
    QVERIFY2(!message.endsWith(": ."), qPrintable(message)); // a reason is given
    auto *notice = w->findChild<QMessageBox *>("exportNotice");
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->text(), message);
    QVERIFY(!notice->isModal());
    if (how == "folder")
        QVERIFY(QFileInfo(target).isDir());
    else
        QCOMPARE(readAll(target), previous);
    QCOMPARE(QDir(f.dir.filePath("out")).entryList(QDir::Files | QDir::Hidden).size(),
        how == "folder" ? 0 : 1);
    QCOMPARE(w->settingsData->export_folder, keepFolder);
}

void TestExport::exportFolderIsRemembered()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}));
    QDir(f.dir.path()).mkdir("exports");
    // A settings file from before exports has no such key: the dialog opens where the
    // reflectograms were taken from.
    QVERIFY(w->settingsData->export_folder.isEmpty());
    w->settingsData->last_folder = f.dir.path();
    auto first = std::make_shared<SaveDialogAnswer>();
    first->folder = f.dir.filePath("exports");
    first->name = "one.png";
    const Answerer firstAnswerer = answerExportDialog(first);
    actionsOf(w)->exportAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(firstAnswerer->answered(), 20000);
    QCOMPARE(first->openedIn, QDir(f.dir.path()).absolutePath());
    QCOMPARE(w->settingsData->export_folder, QDir(f.dir.filePath("exports")).absolutePath());

    auto second = std::make_shared<SaveDialogAnswer>();
    second->name = "two.png";
    const Answerer secondAnswerer = answerExportDialog(second);
    actionsOf(w)->exportAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(secondAnswerer->answered(), 20000);
    QCOMPARE(second->openedIn, QDir(f.dir.filePath("exports")).absolutePath());
    QVERIFY(QFileInfo::exists(f.dir.filePath("exports/two.png")));

    // Kept in the settings file, and read back.
    const QString ini = f.dir.filePath("s.ini");
    QVERIFY(w->settingsData->saveSettings(ini, SettingsData::AllSections));
    SettingsData back;
    back.loadSettings(ini, SettingsData::AllSections);
    QCOMPARE(back.export_folder, w->settingsData->export_folder);
}

void TestExport::hostileRecordsExportValidFiles()
{
    WindowFixture f;
    Protocol_Ostrel::TDR_FILE_t nanStep = tdrgen::makeRecord({});
    nanStep.ch.params.sample_minstep = std::numeric_limits<float>::quiet_NaN();
    nanStep.ch.params.KU = std::numeric_limits<float>::quiet_NaN();
    Protocol_Ostrel::TDR_FILE_t huge = tdrgen::makeRecord({});
    huge.ch.params.shiftX = 0xFFFFFFFFu;
    huge.ch.params.delay = 0xFFFFFFF0u;
    huge.ch.params.shiftY = -32768;
    huge.ch.params.sample_minstep = 1e30f;
    Protocol_Ostrel::TDR_FILE_t notes = tdrgen::makeRecord({});
    std::memset(notes.ext_params.note, 0xE9, sizeof notes.ext_params.note); // no NUL anywhere
    for (auto &mark : notes.mark)
        std::memset(mark.note, '<', sizeof mark.note);
    const QString paths[] = {f.dir.filePath("nan,step.tdr"), f.dir.filePath("huge shift.tdr"),
        f.dir.filePath("notes.tdr")};
    QVERIFY(tdrgen::writeRecord(paths[0], nanStep));
    QVERIFY(tdrgen::writeRecord(paths[1], huge));
    QVERIFY(tdrgen::writeRecord(paths[2], notes));
    MainWindow *w = f.start(settingsWithFiles({paths[0], paths[1], paths[2]}, 1));
    for (bool difference : {false, true}) {
        w->difference_button->setChecked(difference);
        const QString png = f.dir.filePath("h.png"), svg = f.dir.filePath("h.svg"),
                      csv = f.dir.filePath("h.csv"), pdf = f.dir.filePath("h.pdf");
        QVERIFY(actionsOf(w)->exportTo(png, ChartExport::Format::Png));
        QVERIFY(actionsOf(w)->exportTo(svg, ChartExport::Format::Svg));
        QVERIFY(actionsOf(w)->exportTo(csv, ChartExport::Format::Csv));
        QVERIFY(actionsOf(w)->exportTo(pdf, ChartExport::Format::Pdf));
        QVERIFY(!QImage(png).isNull());
        QMap<QString, int> strokes;
        QVERIFY(parseSvg(readAll(svg), &strokes));
        const QStringList rows = csvRows(readAll(csv));
        QCOMPARE(rows.size() - 1, drawnSamples(w));
        for (const QString &row : rows)
            QCOMPARE(splitCsv(row).size(), difference ? 7 : 6);
        QVERIFY(readAll(pdf).startsWith("%PDF"));
    }
    // The report reads the notes within their bounds.
    const QString report = Report(*w).html();
    QVERIFY(report.contains(QString(1024, QChar(0x0439)))); // 0xE9 in Windows-1251
    QVERIFY(report.contains(QString(64, '<').toHtmlEscaped()));
    QVERIFY(!report.contains(QString(65, '<').toHtmlEscaped()));
}

void TestExport::reportPreviewFromShortcut()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}));
    // Closes the preview alone, once its pages have been laid out, and keeps at it until it
    // has gone.
    int pages = 0;
    const Answerer answerer
        = answerModal<QPrintPreviewDialog>([&pages](QPrintPreviewDialog *preview) {
              QCOMPARE(preview->objectName(), QString("reportPreview"));
              if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                  pages = widget->pageCount();
              preview->reject();
          });
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(answerer->answered(), 20000);
    QCOMPARE(pages, 1);
}

void TestExport::reportPrintedToFileWholeOrNotAtAll_data()
{
    QTest::addColumn<bool>("existing"); // a good file is there already
    QTest::addColumn<bool>("full"); // the disk fills up while the report is written
    QTest::newRow("new file") << false << false;
    QTest::newRow("replaces a file") << true << false;
    QTest::newRow("new file, full disk") << false << true;
    QTest::newRow("good file, full disk") << true << true;
}

// Print to PDF from the preview, as its print button does after the print dialog: the file is
// a whole report, or the old one is left as it was and the failure is said, naming the file.
void TestExport::reportPrintedToFileWholeOrNotAtAll()
{
    QFETCH(bool, existing);
    QFETCH(bool, full);
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}));
    const QString path = f.dir.filePath("report.pdf");
    QByteArray before;
    if (existing) {
        QString reason;
        QVERIFY2(Report(*w).savePdf(path, &reason), qPrintable(reason));
        before = readAll(path);
        QVERIFY(before.size() > 8192);
    }
    bool printed = false;
    const Answerer answerer = answerModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
        if (!printed) {
            printed = true;
            QPrinter *printer = preview->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            auto *pages = preview->findChild<QPrintPreviewWidget *>();
            QVERIFY(pages);
            // Below the size of the report: every write past 8 KiB fails as on a full disk.
            std::unique_ptr<FileSizeLimit> limit;
            if (full)
                limit = std::make_unique<FileSizeLimit>(8192);
            pages->print();
        }
        preview->accept();
    });
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(answerer->answered(), 20000);
    const QString error = actionsOf(w)->lastError();
    if (full) {
        QCOMPARE(readAll(path), before);
        QCOMPARE(QFileInfo::exists(path), existing);
        QVERIFY2(error.contains(path) && error.contains("could not be written"), qPrintable(error));
    } else {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(pdfText(path).contains("Report of"), qPrintable(pdfText(path)));
    }
    QCOMPARE(QDir(f.dir.path()).entryList({"*.pdf*", ".*pdf*"}, QDir::Files | QDir::Hidden),
        QFileInfo::exists(path) ? QStringList {"report.pdf"} : QStringList {});
}

void TestExport::reportInBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");
    // The cursor line comes from the dictionary, the mode and status words from the record's
    // decoder (the information dialog's and the summary's); the rest are the report's own.
    QTest::newRow("English") << "en_US"
                             << QStringList {"Report of", "Instrument", "Serial number", "Settings",
                                    "Site", "Measured values", "Marks", "Note", "wave", "passed",
                                    "Loop resistance", "Site number"};
    QTest::newRow("Russian") << "ru_RU"
                             << QStringList {"Отчёт от", "Прибор", "Заводской номер", "Настройки",
                                    "Объект", "Измерения", "Метки", "Примечание", "волна",
                                    "пройден", "Сопротивление шлейфа", "Номер объекта"};
}

void TestExport::reportInBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    WindowFixture f;
    Protocol_Ostrel::TDR_FILE_t r = tdrgen::makeRecord({});
    r.name.type = 7;
    r.name.sn = 40123;
    r.ver.altera_version = 12;
    r.ver.proc_version = 305;
    r.ch.mode = Protocol_Ostrel::CH_WAVE;
    r.ch.status = Protocol_Ostrel::CH_PASSED;
    r.ext_nodes.id_site = 31;
    r.ext_nodes.id_nodeA = 4;
    r.ext_nodes.id_nodeB = 5;
    r.ext_nodes.id_cable = 77;
    r.ext_nodes.id_pair = 2;
    r.ext_params.loop_resistance = 12.5f;
    r.ext_params.measured_cable_length = 845.25f;
    r.mark[0].distance_smpl = 80;
    std::strcpy(r.mark[0].note, "splice box");
    std::strcpy(r.ext_params.note, "\xd0\x9c\xd1\x83\xd1\x84\xd1\x82\xd0\xb0 3"); // UTF-8
    Protocol_Ostrel::TDR_FILE_t empty = tdrgen::makeRecord({});
    std::memset(&empty.ext_params, 0, sizeof empty.ext_params);
    std::memset(&empty.ext_nodes, 0, sizeof empty.ext_nodes);
    std::memset(&empty.mark, 0, sizeof empty.mark);
    std::memset(&empty.ver, 0, sizeof empty.ver);
    empty.name.type = 0;
    empty.name.sn = 0;
    const QString a = f.dir.filePath("full.tdr"), b = f.dir.filePath("bare.tdr");
    QVERIFY(tdrgen::writeRecord(a, r));
    QVERIFY(tdrgen::writeRecord(b, empty));
    const QByteArray ini
        = settingsWithFiles({a, b}) + "[General]\nlanguage=" + language.toUtf8() + "\n";
    MainWindow *w = f.start(ini);
    QCOMPARE(w->settingsData->current_language, language);
    w->cursorSetup_slot(100);
    const QString path = f.dir.filePath("report.pdf");
    QString error;
    QVERIFY2(Report(*w).savePdf(path, &error), qPrintable(error));
    QVERIFY(readAll(path).startsWith("%PDF"));
    const QString text = pdfText(path);
    for (const QString &e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + " missing from:\n" + text));
    QVERIFY(text.contains(w->d->CURSOR_A_STR + ": x = 12.50 " + w->d->DIST_SUFFIX_STR));
    const QStringList values = {"full.tdr", "bare.tdr", "40123", "12", "305", "31", "4 → 5", "77",
        "12.5", "845.25", "10.00", "splice box", "Муфта 3", "2021-02-15 09:30:05"};
    // Layout puts its own blanks between table cells and around an arrow.
    QString packed = text;
    packed.remove(QRegularExpression("\\s"));
    for (QString v : values)
        QVERIFY2(packed.contains(v.remove(' ')), qPrintable(v + " missing from:\n" + text));
    // The bare record has no instrument, site, measured values, marks or note: those blocks
    // appear once, for the full record. A heading stands alone in its column: two blanks or
    // the line's end after it ("Site", not "Site number").
    for (const QString &heading :
        {expected[1], expected[4], expected[5], expected[6], expected[7]}) {
        const QRegularExpression alone(
            "(?<!\\S)" + heading + "(?= {2,}|[ \\t]*$)", QRegularExpression::MultilineOption);
        int n = 0;
        for (auto it = alone.globalMatch(text); it.hasNext(); it.next())
            ++n;
        QVERIFY2(n == 1, qPrintable(heading + " not once in:\n" + text));
    }
}

// With nothing loaded, Export, Copy chart, Report and Information have nothing to show (the
// report would be an empty chart titled after an empty slot): they are offered only while a
// slot holds a record, whatever loaded or cleared it.
void TestExport::offeredOnlyWithARecord()
{
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start();
    ExportActions *actions = actionsOf(w);
    auto *info = w->findChild<InfoLauncher *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(info);
    // What is offered, slot entries of the information dialog included.
    const auto offered = [&] {
        QStringList out;
        for (QAction *action :
            {actions->exportAction(), actions->copyAction(), actions->reportAction()})
            if (action->isEnabled())
                out << action->text();
        if (info->shortcutAction()->isEnabled())
            out << "Ctrl+I";
        for (int i = 0; i < 6; ++i)
            if (info->legendAction(i)->isEnabled())
                out << QStringLiteral("info %1").arg(i + 1);
        return out;
    };
    const QStringList all = {"Export...", "Copy chart", "Report...", "Ctrl+I"};
    QCOMPARE(offered(), QStringList());

    w->add_Selected_RFG(a, 2);
    QTRY_COMPARE(offered(), all + QStringList {"info 3"});
    w->openFileSet({a, a}, true);
    QTRY_COMPARE(offered(), all + QStringList({"info 1", "info 2"}));
    w->remove_Selected_RFG(0);
    QTRY_COMPARE(offered(), all + QStringList {"info 2"});
    w->remove_Selected_RFG(1);
    QTRY_COMPARE(offered(), QStringList());
    // A set of which nothing could be read leaves nothing to offer either.
    w->openFileSet({a}, true);
    QTRY_COMPARE(offered(), all + QStringList {"info 1"});
    w->openFileSet({f.dir.filePath("gone.tdr")}, true);
    QTRY_COMPARE(offered(), QStringList());
}

// The words of a PDF page by page, with their boxes (pdftotext -bbox), in reading order.
struct PdfWord
{
    int page;
    QRectF box;
    QString text;
};

QVector<PdfWord> pdfWords(const QString &path)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", path, "-"});
    if (!p.waitForFinished(30000))
        return {};
    QVector<PdfWord> words;
    QXmlStreamReader xml(p.readAllStandardOutput());
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page"))
            ++page;
        if (xml.name() != QLatin1String("word"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QPointF from(a.value("xMin").toDouble(), a.value("yMin").toDouble());
        const QPointF to(a.value("xMax").toDouble(), a.value("yMax").toDouble());
        words.append({page, QRectF(from, to), xml.readElementText()});
    }
    return words;
}

// A field's name and its value are apart by more than a word space ("Horizontal shift 0
// samples", never "shift0"); the panel's own "20ns" stays as it is.
void TestExport::reportNamesAndValuesApart()
{
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles({f.writeFile("a.tdr")}));
    const QString path = f.dir.filePath("report.pdf");
    QString error;
    QVERIFY2(Report(*w).savePdf(path, &error), qPrintable(error));
    const QVector<PdfWord> words = pdfWords(path);
    QVERIFY(!words.isEmpty());
    // Name's last word, value's first word.
    const QStringList pairs[] = {{"shift", "0"}, {"time", "2021-02-15"}, {"step", "1.25ns"},
        {"number", "210015"}, {"length", "22.5"}};
    for (const QStringList &pair : pairs) {
        bool seen = false;
        for (const PdfWord &name : words) {
            if (name.text != pair[0])
                continue;
            // The value: the nearest word to the right on the same line.
            const PdfWord *value = nullptr;
            for (const PdfWord &w : words)
                if (w.page == name.page && std::abs(w.box.top() - name.box.top()) < 1.0
                    && w.box.left() > name.box.left()
                    && (!value || w.box.left() < value->box.left()))
                    value = &w;
            if (!value || value->text != pair[1])
                continue;
            seen = true;
            const qreal gap = value->box.left() - name.box.right();
            QVERIFY2(gap >= 4.0, qPrintable(pair.join(' ') + ": " + QString::number(gap) + " pt"));
        }
        QVERIFY2(seen, qPrintable(pair.join(' ') + " not in the report"));
    }
    QVERIFY(pdfText(path).contains("20ns"));
}

void TestExport::reportKeepsARecordOnOnePage_data()
{
    QTest::addColumn<int>("tallSlot"); // one record taller than a page, or -1
    QTest::newRow("six records") << -1;
    QTest::newRow("six records, the fourth taller than a page") << 3;
}

// A record's block is not split across two pages where it fits on one: its heading, its marks
// and its note are on one page; a block taller than a page is printed whole all the same, with
// no blank page.
void TestExport::reportKeepsARecordOnOnePage()
{
    QFETCH(int, tallSlot);
    WindowFixture f;
    QStringList files;
    for (int i = 0; i < 6; ++i) {
        tdrgen::Params p;
        for (int k = 0; k < 8; ++k)
            p.marks.append({std::uint32_t(20 + 20 * k), 0,
                QStringLiteral("r%1m%2").arg(i + 1).arg(k + 1).toLatin1()});
        QByteArray note = QStringLiteral("end%1").arg(i + 1).toLatin1();
        if (i == tallSlot)
            for (int line = 0; line < 150; ++line)
                note.prepend("tall\n");
        p.note = note;
        files << f.writeFile(QStringLiteral("r%1.tdr").arg(i + 1), p);
    }
    MainWindow *w = f.start(settingsWithFiles(files));
    const QString path = f.dir.filePath("report.pdf");
    QString error;
    QVERIFY2(Report(*w).savePdf(path, &error), qPrintable(error));
    const QVector<PdfWord> words = pdfWords(path);
    QVERIFY(!words.isEmpty());
    const auto pageOf = [&words](const QString &text, int after = -1) {
        for (int i = after + 1; i < words.size(); ++i)
            if (words[i].text == text)
                return i;
        return -1;
    };
    QSet<int> pagesWithText;
    for (const PdfWord &word : words)
        pagesWithText.insert(word.page);
    QCOMPARE(pagesWithText.size(), words.last().page);
    for (int i = 0; i < 6; ++i) {
        // The heading is "RFG n" ("РФГ n" in Russian): its number after the slot word.
        int heading = -1;
        for (int at = pageOf("RFG"); at >= 0; at = pageOf("RFG", at))
            if (at + 1 < words.size() && words[at + 1].text == QString::number(i + 1))
                heading = at;
        QVERIFY2(heading >= 0, qPrintable(QStringLiteral("no heading RFG %1").arg(i + 1)));
        QStringList ends = {QStringLiteral("r%1m1").arg(i + 1), QStringLiteral("r%1m8").arg(i + 1),
            QStringLiteral("end%1").arg(i + 1)};
        for (const QString &end : ends) {
            // The chart on the first page names the marks too: the record's own come after
            // its heading.
            const int at = pageOf(end, heading);
            QVERIFY2(at >= 0, qPrintable(end + " not in the report"));
            if (i != tallSlot)
                QVERIFY2(words[at].page == words[heading].page,
                    qPrintable(QStringLiteral("RFG %1 on page %2, %3 on page %4")
                                   .arg(i + 1)
                                   .arg(words[heading].page)
                                   .arg(end)
                                   .arg(words[at].page)));
        }
    }
}

// While a cursor is dragged the window draws its lines from pictures of them; an export taken
// then (from the keyboard, the button still held) is the same file as one taken at rest.
void TestExport::exportDuringADragAsAtRest_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("png") << "png";
    QTest::newRow("svg") << "svg";
}

void TestExport::exportDuringADragAsAtRest()
{
    QFETCH(QString, suffix);
    const ChartExport::Format format
        = suffix == "png" ? ChartExport::Format::Png : ChartExport::Format::Svg;
    struct FixedStamp
    {
        FixedStamp() { ChartExport::setStampTime(QDateTime(QDate(2020, 9, 13), QTime(12, 0))); }
        ~FixedStamp() { ChartExport::setStampTime(QDateTime()); }
    } fixedStamp;
    WindowFixture f;
    const QString a = f.writeFile("a.tdr");
    MainWindow *w = f.start(settingsWithFiles({a}));
    QWidget *vp = w->Plot_View->viewport();
    const QPointF at = w->Plot_Chart->mapToParent(w->Plot_Chart->mapToPosition(QPointF(60.5, 0)));
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    // A window's first picture can draw the arrows' letters a pixel apart from its later ones
    // (after other windows' exports in the same run): the pictures compared are later ones.
    const QString still = f.dir.filePath("still." + suffix);
    QVERIFY(actionsOf(w)->exportTo(still, format));
    QVERIFY(actionsOf(w)->exportTo(still, format));
    QMouseEvent move(QEvent::MouseMove, at, QPointF(vp->mapToGlobal(at.toPoint())), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    vp->grab(); // the pictures are drawn
    const QString dragged = f.dir.filePath("dragged." + suffix);
    QVERIFY(actionsOf(w)->exportTo(dragged, format));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    const QByteArray bytes = readAll(still);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(readAll(dragged), bytes);
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
