// Costs of the viewer's ways out next to the least the toolkit needs for the same output,
// measured in one run on a window with six traces: the information dialog opened for the
// master trace and closed, the chart exported as PNG, SVG and PDF, the drawn samples as CSV,
// and the report as PDF. Each function has the rows "ours" and "baseline"; scripts/bench-output
// turns them into ratios.
#include "benchdata.h"
#include "benchevents.h"
#include "exportactions.h"
#include "infodialog.h"
#include "report.h"
#include "slotrules.h"
#include "windowfixture.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <memory>

using bench::PaintCounter;
using bench::settle;

namespace {

// The size of a maximised window on a common screen: what the pictures are exported at.
const QSize kWindow(1920, 1080);

qint64 sizeOf(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

class BenchOutput : public QObject
{
    Q_OBJECT

    WindowFixture ours;
    QTemporaryDir out;
    MainWindow *w = nullptr;
    ExportActions *actions = nullptr;
    InfoLauncher *launcher = nullptr;
    // The baseline dialog: a label over a table with as many rows as our record page shows.
    QDialog baseDialog;
    QLabel *baseLabel = nullptr;
    QTableWidget *baseTable = nullptr;
    int infoRows = 0;
    int csvRows = 0;

    static void addRows()
    {
        QTest::addColumn<bool>("isOurs");
        QTest::newRow("ours") << true;
        QTest::newRow("baseline") << false;
    }

    QWidget *chartView() const { return w->Plot_View; }

    // The baseline's PDF page: the chart view's size, a pixel as 1/96 inch, as our export has.
    void setChartPage(QPdfWriter &pdf) const
    {
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(chartView()->size()) / 96.0, QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    }

    // The baseline of each output, written to `path`.
    bool basePng(const QString &path, const QSize &pixels) const
    {
        // What QWidget::grab() does, into an image of the same pixel size as ours: the view
        // rendered at the scale our picture has.
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        const qreal scale = qreal(pixels.width()) / chartView()->width();
        painter.scale(scale, scale);
        chartView()->render(&painter);
        painter.end();
        return picture.save(path, "PNG");
    }
    bool baseSvg(const QString &path) const
    {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(chartView()->size());
        svg.setViewBox(QRect(QPoint(0, 0), chartView()->size()));
        QPainter painter(&svg);
        chartView()->render(&painter);
        return painter.end();
    }
    bool basePdf(const QString &path) const
    {
        QPdfWriter pdf(path);
        setChartPage(pdf);
        QPainter painter(&pdf);
        chartView()->render(&painter);
        return painter.end();
    }
    bool baseCsv(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QTextStream stream(&file);
        stream.setRealNumberNotation(QTextStream::FixedNotation);
        stream << "slot,file,sample,time_ns,distance_m,level\n";
        for (int r = 0; r < csvRows; ++r) {
            const int sample = r % 250;
            stream << r / 250 + 1 << ',' << r % 6 << ',' << sample << ','
                   << qSetRealNumberPrecision(2) << sample * 1.25 << ','
                   << qSetRealNumberPrecision(4) << sample * 0.1875 << ',' << (r * 7) % 256 << '\n';
        }
        stream.flush();
        return stream.status() == QTextStream::Ok;
    }
    bool baseReport(const QString &path) const
    {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&pdf);
        QFont font = painter.font();
        font.setPointSizeF(7.5);
        painter.setFont(font);
        const qreal line = painter.fontMetrics().lineSpacing();
        const QStringList lines {QStringLiteral("Report of 2026-01-01 12:00"),
            QStringLiteral("Cursor A: x = 12.50 m, y = 30    Cursor B: x = 40.00 m, y = -12"),
            QStringLiteral("Delta = 27.50 m    KU = 1.500")};
        qreal y = line;
        for (const QString &text : lines) {
            painter.drawText(QPointF(0, y), text);
            y += line;
        }
        // The chart across the page's width under the text.
        const qreal scale = pdf.width() / qreal(chartView()->width());
        painter.translate(0, y);
        painter.scale(scale, scale);
        chartView()->render(&painter);
        return painter.end();
    }

    // Writes one output of ours (`isOurs`) or of the baseline to `path`; false, with the
    // reason in `error` for ours, when it was not written.
    bool write(const QString &kind, bool isOurs, const QString &path, const QSize &pngPixels,
        QString *error = nullptr)
    {
        if (isOurs) {
            if (kind == QLatin1String("report"))
                return Report(*w).savePdf(path, error);
            const bool ok = actions->exportTo(path, ChartExport::formatFor(path, QString()));
            if (error)
                *error = actions->lastError();
            return ok;
        }
        if (kind == QLatin1String("png"))
            return basePng(path, pngPixels);
        if (kind == QLatin1String("svg"))
            return baseSvg(path);
        if (kind == QLatin1String("pdf"))
            return basePdf(path);
        if (kind == QLatin1String("csv"))
            return baseCsv(path);
        return baseReport(path);
    }

    // One output benchmark: a checked write first, then the timed ones to the same file.
    void benchWrite(const QString &kind, const char *suffix)
    {
        QFETCH(bool, isOurs);
        const QString path
            = out.filePath((isOurs ? QStringLiteral("ours-") : QStringLiteral("base-")) + kind + '.'
                + QString::fromLatin1(suffix));
        QFile::remove(path);
        // The pixels of our picture (ChartExport::savePng draws at scale 2).
        const QSize pngPixels = ChartExport::fromWindow(*w).logicalSize() * 2;
        QString error;
        QVERIFY2(write(kind, isOurs, path, pngPixels, &error), qPrintable(path + ": " + error));
        QVERIFY2(sizeOf(path) > 0, qPrintable(path + QStringLiteral(" is empty")));
        QBENCHMARK
        {
            write(kind, isOurs, path, pngPixels);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(out.isValid());
        const QStringList files = bench::writeFiles(ours.dir.path());
        QCOMPARE(int(files.size()), slotrules::kSlots);
        w = ours.start(bench::settingsFor(files), kWindow);
        QCOMPARE(w->rfg_read_index, state_index(slotrules::kAllSlots));
        QCOMPARE(w->rfg_master_ID, 0);
        actions = w->findChild<ExportActions *>(QStringLiteral("exportActions"));
        QVERIFY(actions);
        launcher = w->findChild<InfoLauncher *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(launcher);
        settle();

        // The dialog is made on its first opening and kept: the timed openings reuse it, as
        // every opening after the first does. Its record page gives the baseline's row count.
        launcher->legendAction(w->rfg_master_ID)->trigger();
        settle();
        InfoDialog *info = launcher->dialog();
        QVERIFY(info && info->isVisible());
        for (QTreeWidgetItemIterator it(info->fields()); *it; ++it)
            ++infoRows;
        QVERIFY(infoRows > 10);
        info->close();
        settle();

        baseDialog.resize(info->size());
        baseLabel = new QLabel;
        baseTable = new QTableWidget(0, 2);
        auto *layout = new QVBoxLayout(&baseDialog);
        layout->addWidget(baseLabel);
        layout->addWidget(baseTable);

        csvRows = exportrows::rows(ChartExport::tableOf(*w)).size();
        QVERIFY(csvRows >= 6 * 250);
    }

    // Ours: the legend menu's "Information..." for the master trace, the dialog drawn, then
    // closed. Baseline: a dialog of a label and a two-column table filled with as many rows
    // as our record page holds, shown, drawn and closed.
    void infoDialog_data() { addRows(); }
    void infoDialog()
    {
        QFETCH(bool, isOurs);
        InfoDialog *info = launcher->dialog();
        QWidget *dialog = isOurs ? static_cast<QWidget *>(info) : &baseDialog;
        PaintCounter paints(dialog);
        int i = 0;
        QBENCHMARK
        {
            if (isOurs) {
                launcher->legendAction(w->rfg_master_ID)->trigger();
            } else {
                baseLabel->setText(QStringLiteral("Reflectogram 1: %1").arg(i));
                baseTable->clearContents();
                baseTable->setRowCount(infoRows);
                for (int r = 0; r < infoRows; ++r) {
                    baseTable->setItem(
                        r, 0, new QTableWidgetItem(QStringLiteral("Field %1").arg(r)));
                    baseTable->setItem(r, 1, new QTableWidgetItem(QString::number(r * 1.5)));
                }
                baseDialog.show();
            }
            settle();
            dialog->close();
            settle();
            ++i;
        }
        QVERIFY2(paints.count >= i, "every opening draws the dialog");
        QVERIFY(!dialog->isVisible());
        if (isOurs)
            QCOMPARE(info->slot(), w->rfg_master_ID);
    }

    // The first opening, which makes the dialog and fills it. Ours: a new information dialog
    // on the window's state for the master trace, shown, drawn, closed and deleted. Baseline:
    // a new dialog of a label and a two-column table of as many rows, filled, shown, drawn,
    // closed and deleted.
    void infoDialogFirst_data() { addRows(); }
    void infoDialogFirst()
    {
        QFETCH(bool, isOurs);
        InfoHooks hooks;
        hooks.owner = w;
        hooks.settings = w->settingsData;
        hooks.words = w->d;
        hooks.state = [this] { return w->viewState(); };
        int paints = 0;
        int i = 0;
        QBENCHMARK
        {
            std::unique_ptr<QDialog> dialog;
            if (isOurs) {
                auto *info = new InfoDialog(hooks);
                dialog.reset(info);
                info->showSlot(w->rfg_master_ID);
            } else {
                dialog = std::make_unique<QDialog>(w);
                dialog->resize(baseDialog.size());
                auto *label = new QLabel(QStringLiteral("Reflectogram 1: %1").arg(i));
                auto *table = new QTableWidget(infoRows, 2);
                for (int r = 0; r < infoRows; ++r) {
                    table->setItem(r, 0, new QTableWidgetItem(QStringLiteral("Field %1").arg(r)));
                    table->setItem(r, 1, new QTableWidgetItem(QString::number(r * 1.5)));
                }
                auto *layout = new QVBoxLayout(dialog.get());
                layout->addWidget(label);
                layout->addWidget(table);
            }
            PaintCounter counter(dialog.get());
            dialog->show();
            settle();
            paints += counter.count;
            dialog->close();
            settle();
            ++i;
        }
        QVERIFY2(paints >= i, "every opening draws the dialog");
    }

    // Ours: the window's export of the chart with its caption (a picture of twice the view's
    // pixels). Baseline: the chart view rendered into an image of the same pixel size, saved.
    void exportPng_data() { addRows(); }
    void exportPng() { benchWrite(QStringLiteral("png"), "png"); }

    // Ours: the window's SVG export. Baseline: QSvgGenerator and QWidget::render of the view.
    void exportSvg_data() { addRows(); }
    void exportSvg() { benchWrite(QStringLiteral("svg"), "svg"); }

    // Ours: the window's PDF export. Baseline: QPdfWriter, one page of the view's size, and
    // QWidget::render of the view.
    void exportPdf_data() { addRows(); }
    void exportPdf() { benchWrite(QStringLiteral("pdf"), "pdf"); }

    // Ours: the window's CSV of the six drawn traces. Baseline: as many rows of six columns of
    // numbers written with QTextStream to a QFile.
    void exportCsv_data() { addRows(); }
    void exportCsv() { benchWrite(QStringLiteral("csv"), "csv"); }

    // Ours: the report saved as PDF. Baseline: an A4 QPdfWriter page with three lines of text
    // and the chart view rendered across it.
    void reportPdf_data() { addRows(); }
    void reportPdf() { benchWrite(QStringLiteral("report"), "pdf"); }
};

QTEST_MAIN(BenchOutput)
#include "bench_output.moc"
