// Costs of the viewer's interactions next to the least the same work can cost, measured in
// one run: a cursor drag, a wheel notch in zoom mode, an auto-repeat scroll step, a window
// resize at 1920 x 1080 and a load of six files (against reading the bytes, and against
// handing six series their points). Each function has the rows "ours" and
// "baseline"; scripts/bench turns them into ratios.
#include "benchdata.h"
#include "benchevents.h"
#include "cont_dial.h"
#include "windowfixture.h"

#include "slotrules.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <memory>
#include <vector>

using namespace QtCharts;

using bench::PaintCounter;
using bench::settle;

namespace {

const QSize kBig(1920, 1080);
// A resize that changes the truncated interface font (19 -> 18 points): every widget's font
// changes, the worst case of dragging a window edge.
const QSize kBigSmaller(1920, 1020);

// The least window with the same content: a chart view with the six traces and one two-point
// cursor line, and the three texts a cursor move rewrites.
struct Baseline
{
    QMainWindow window;
    QChart *chart = new QChart;
    QChartView *view = nullptr;
    QLineSeries *cursor = new QLineSeries;
    QValueAxis *axisX = nullptr;
    QLabel *labels[3] = {};
    QLineSeries *traces[6] = {};

    bool start(const QStringList &files, QSize size)
    {
        chart->legend()->hide();
        Protocol_Ostrel::TDR_FILE_t record;
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)
                || file.read(reinterpret_cast<char *>(&record), sizeof record)
                    != qint64(sizeof record))
                return false;
            auto *series = new QLineSeries;
            traces[files.indexOf(path)] = series;
            QVector<QPointF> points(250);
            for (int i = 0; i < 250; ++i)
                points[i] = QPointF(i, record.samples[i]);
            series->replace(points);
            chart->addSeries(series);
        }
        cursor->append(0, -128);
        cursor->append(0, 128);
        chart->addSeries(cursor);
        chart->createDefaultAxes();
        axisX = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).value(0));
        // As on the viewer's chart, whose distance labels are its own scene items: a new x
        // range then leaves the plot area as it is, and only the traces are drawn anew.
        axisX->setLabelsVisible(false);
        reset();
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        auto *texts = new QHBoxLayout;
        for (QLabel *&label : labels) {
            label = new QLabel(QStringLiteral("Cursor A\n x = 0.00 m\n y = 0"));
            // As the viewer's panel: a text never changes the window's layout.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            texts->addWidget(label);
        }
        layout->addLayout(texts, 1);
        view = new QChartView(chart);
        view->setRenderHint(QPainter::Antialiasing);
        layout->addWidget(view, 6);
        window.setCentralWidget(central);
        window.resize(size);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        settle();
        return true;
    }

    // The same state at the start of every benchmark, whatever ran before.
    void reset()
    {
        axisX->setRange(0, 250);
        cursor->replace(0, QPointF(0, -128));
        cursor->replace(1, QPointF(0, 128));
        settle();
    }
};

} // namespace

class BenchInteraction : public QObject
{
    Q_OBJECT

    WindowFixture ours;
    Baseline base;
    QStringList files;
    QStringList otherFiles; // the same set with other points, for loads that really rebuild
    MainWindow *w = nullptr;
    // QtTest runs a benchmark function again and again with more iterations; the phase of
    // each alternating input lives here, so a new run never repeats the previous input.
    int phase = 0;

    static void addRows()
    {
        QTest::addColumn<bool>("isOurs");
        QTest::newRow("ours") << true;
        QTest::newRow("baseline") << false;
    }

private slots:
    void initTestCase()
    {
        files = bench::writeFiles(ours.dir.path());
        QCOMPARE(int(files.size()), slotrules::kSlots);
        otherFiles = bench::writeFiles(ours.dir.path(), 1);
        QCOMPARE(int(otherFiles.size()), slotrules::kSlots);
        w = ours.start(bench::settingsFor(files), kBig);
        QCOMPARE(w->rfg_read_index, state_index(slotrules::kAllSlots));
        QVERIFY(base.start(files, kBig));
    }

    void cursorDrag_data() { addRows(); }
    void init() { base.reset(); }

    void cursorDrag()
    {
        QFETCH(bool, isOurs);
        QWidget *window = isOurs ? static_cast<QWidget *>(w) : &base.window;
        PaintCounter paints(window);
        QWidget *viewport = w->Plot_View->viewport();
        const QRectF plot = w->Plot_Chart->plotArea();
        int i = 0;
        QBENCHMARK
        {
            // Forty positions across the plot area, so every move lands on another sample.
            const qreal f = (++phase % 40 + 0.5) / 40.0;
            if (isOurs) {
                const QPointF at(plot.left() + f * plot.width() - 10, plot.center().y());
                QMouseEvent move(
                    QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(viewport, &move);
            } else {
                const qreal x = f * 250;
                base.cursor->replace(0, QPointF(x, -128));
                base.cursor->replace(1, QPointF(x, 128));
                base.labels[0]->setText(QStringLiteral("Cursor A\n x = %1 m\n y = %2")
                                            .arg(x * 0.125, 0, 'f', 2)
                                            .arg(i % 7));
                base.labels[1]->setText(QStringLiteral("Δ = %1 m").arg(x * 0.25, 0, 'f', 2));
                base.labels[2]->setText(QStringLiteral("Cursor A\n%1 m").arg(x * 0.125, 0, 'f', 2));
            }
            settle();
            ++i;
        }
        QVERIFY2(paints.count >= i, "every move repaints");
        if (isOurs)
            QVERIFY(w->cursor_A_pos > 0);
    }

    void wheelZoom_data() { addRows(); }
    void wheelZoom()
    {
        QFETCH(bool, isOurs);
        QWidget *window = isOurs ? static_cast<QWidget *>(w) : &base.window;
        PaintCounter paints(window);
        w->scale_wheel_action->trigger();
        QWidget *viewport = w->Plot_View->viewport();
        const QPointF at = w->Plot_Chart->plotArea().center();
        const int start_scale = w->master_scale;
        int i = 0;
        QBENCHMARK
        {
            // Out and back in again, so every notch changes the zoom.
            const bool out = isOurs ? w->master_scale == start_scale : base.axisX->max() < 400;
            const int t = out ? 1 : -1;
            if (isOurs) {
                QWheelEvent wheel(at, QPointF(viewport->mapToGlobal(at.toPoint())), QPoint(),
                    QPoint(0, 120 * t), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(viewport, &wheel);
            } else {
                base.axisX->setRange(0, t > 0 ? 500 : 250);
            }
            settle();
            ++i;
        }
        w->cur_wheel_action->trigger();
        QVERIFY2(paints.count >= i, "every notch repaints");
        if (isOurs) {
            QVERIFY(w->master_scale == start_scale || w->master_scale == start_scale + 1);
            w->scale_change(start_scale); // the zoom the other rows start from
            settle();
        }
    }

    void scrollStep_data() { addRows(); }
    void scrollStep()
    {
        QFETCH(bool, isOurs);
        QWidget *window = isOurs ? static_cast<QWidget *>(w) : &base.window;
        PaintCounter paints(window);
        // Away from the left end, so both directions move.
        w->setPlotRange(100, 100 + int(250 * m_pow2(w->master_scale)));
        settle();
        int i = 0;
        QBENCHMARK
        {
            // Right, then left again.
            const int id = (isOurs ? w->cust_axisX->min() : base.axisX->min()) > 100.5 ? 0 : 1;
            if (isOurs) {
                // What one auto-repeat of a held scroll button emits.
                emit w->scroll_nav_group->idPressed(id);
            } else {
                const qreal lo = id ? 102 : 100;
                base.axisX->setRange(lo, lo + 250);
            }
            settle();
            ++i;
        }
        QVERIFY2(paints.count >= i, "every step repaints");
        if (isOurs) {
            const double lo = w->cust_axisX->min();
            QVERIFY(lo == 100 || lo == 100 + m_pow2(w->master_scale));
        }
    }

    // Ours: the window with its resize pass; baseline: the same window with the scaling
    // switched off (the viewport's resize no longer reaches the filter).
    void resize_data() { addRows(); }
    void resize()
    {
        QFETCH(bool, isOurs);
        QWidget *viewport = w->Plot_View->viewport();
        if (!isOurs)
            viewport->removeEventFilter(w);
        PaintCounter paints(w);
        const float start_font = w->font_size;
        int i = 0;
        QBENCHMARK
        {
            w->resize(w->size() == kBig ? kBigSmaller : kBig);
            settle();
            ++i;
        }
        w->resize(kBig);
        settle();
        if (!isOurs) {
            viewport->installEventFilter(w);
            w->resize(kBigSmaller);
            settle();
            w->resize(kBig);
            settle();
        }
        QVERIFY2(paints.count >= i, "every resize repaints");
        if (isOurs)
            QCOMPARE(w->font_size, start_font);
        QCOMPARE(w->size(), kBig);
    }

    // The pass alone, as the filter runs it when the viewport has been resized, timed from the
    // call to its return (what it queues, the layouts and the repaint, is not in it): the
    // window is resized to 1920 x 1080 with the filter off first. Rows: from a size with
    // another interface font (every widget gets a new font) and from one with the same font.
    // Wall time only: the median of 15 passes.
    void resizePass_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::newRow("font changes") << kBigSmaller;
        QTest::newRow("same font") << QSize(1920, 1075);
    }
    void resizePass()
    {
        if (QCoreApplication::arguments().contains(QStringLiteral("-callgrindchild")))
            QSKIP("timed with a clock, not counted by callgrind");
        QFETCH(QSize, from);
        QWidget *viewport = w->Plot_View->viewport();
        std::vector<qint64> ns;
        for (int k = 0; k < 15; ++k) {
            w->resize(from);
            settle();
            viewport->removeEventFilter(w);
            w->resize(kBig);
            settle();
            viewport->installEventFilter(w);
            QElapsedTimer clock;
            clock.start();
            MainWindowProbe::runResizePass(*w);
            ns.push_back(clock.nsecsElapsed());
            settle();
        }
        QCOMPARE(w->size(), kBig);
        QCOMPARE(int(w->font_size), 19); // 1080 x 0.018
        std::sort(ns.begin(), ns.end());
        QTest::setBenchmarkResult(ns[ns.size() / 2] / 1e6, QTest::WalltimeMilliseconds);
    }

    // Ours: six stored files read and drawn as a start-up or "Reset All" does, the two sets in
    // turn so that every series really gets other points; baseline: the same bytes read into
    // memory.
    void load_data() { addRows(); }
    void load()
    {
        QFETCH(bool, isOurs);
        QByteArray bytes[6];
        QBENCHMARK
        {
            const QStringList &set = ++phase % 2 ? otherFiles : files;
            if (isOurs) {
                loadOurs(set);
            } else {
                for (int k = 0; k < slotrules::kSlots; ++k) {
                    QFile f(set[k]);
                    if (f.open(QIODevice::ReadOnly))
                        bytes[k] = f.readAll();
                }
            }
        }
        settle();
        if (isOurs)
            checkLoaded();
        else
            QCOMPARE(bytes[5].size(), int(sizeof(Protocol_Ostrel::TDR_FILE_t)));
    }

    // The same load against the least it can cost while each trace is a QLineSeries, as the
    // viewer's are: the six records read and their 499-point staircases handed to six series
    // of a chart of the same size, which Qt Charts lays out and strokes on every replace.
    void loadVsReplace_data() { addRows(); }
    void loadVsReplace()
    {
        QFETCH(bool, isOurs);
        Protocol_Ostrel::TDR_FILE_t record;
        QVector<QPointF> points(2 * 250 - 1);
        QBENCHMARK
        {
            const QStringList &set = ++phase % 2 ? otherFiles : files;
            if (isOurs) {
                loadOurs(set);
                continue;
            }
            for (int k = 0; k < slotrules::kSlots; ++k) {
                QFile f(set[k]);
                if (!f.open(QIODevice::ReadOnly)
                    || f.read(reinterpret_cast<char *>(&record), sizeof record)
                        != qint64(sizeof record))
                    continue;
                for (int i = 0; i < 250; ++i) {
                    points[2 * i] = QPointF(i, record.samples[i]);
                    if (i < 249)
                        points[2 * i + 1] = QPointF(i + 1, record.samples[i]);
                }
                base.traces[k]->replace(points);
            }
        }
        settle();
        if (isOurs) {
            checkLoaded();
        } else {
            QCOMPARE(base.traces[5]->count(), 499);
        }
    }

private:
    void loadOurs(const QStringList &set)
    {
        for (int k = 0; k < slotrules::kSlots; ++k)
            w->settingsData->current_files[k] = set[k];
        w->show_AllSelected_RFGs(state_index(slotrules::kAllSlots));
    }

    void checkLoaded()
    {
        QCOMPARE(w->rfg_read_index, state_index(slotrules::kAllSlots));
        QVERIFY(w->rfg_DATA[5].full_path == files[5] || w->rfg_DATA[5].full_path == otherFiles[5]);
    }
};

QTEST_MAIN(BenchInteraction)
#include "bench_interaction.moc"
