// Long use does not drift or grow: after thousands of wheel notches, drags, resizes, resets and
// language switches the readouts, traces and distance scale equal a fresh computation, and the
// resident memory stays where it was.
#include "windowfixture.h"

#include "eventmarkers.h"
#include "slotrules.h"

#include "cont_dial.h"
#include "curarrow.h"
#include "distancescale.h"
#include "tracebuilder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cstring>
#include <functional>
#include <limits>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VARNEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEL_ASAN 1
#endif
#endif

namespace {

#ifdef VARNEL_ASAN
// Under AddressSanitizer every allocation is several times slower and memory figures mean
// nothing: the counts are cut to keep the run near a minute, and the memory bound is off.
constexpr int kScale = 10;
constexpr bool kMemoryMeaningful = false;
#else
constexpr int kScale = 1;
constexpr bool kMemoryMeaningful = true;
#endif

constexpr int kWheelNotches = 10000 / kScale; // per wheel mode
constexpr int kDrags = 2000 / kScale;
constexpr int kResizes = 1000 / kScale;
constexpr int kResets = 500 / kScale;
constexpr int kLanguageSwitches = 200 / kScale;
constexpr qint64 kMemoryGrowthLimit = 50 * 1024 * 1024;

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// Bytes the allocator hands out at the moment, where glibc can tell: unlike the resident size
// it does not keep what fragmentation and caches once took. -1 where unknown.
qint64 heapInUse()
{
#if defined(__GLIBC__) && !defined(VARNEL_ASAN) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// What the event loop does between two user actions without painting: the chart deletes the
// items of a re-added series later, and they would pile up in the scene without a loop.
void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window logs three lines on every resize; thousands of them would use up the test's
// message budget and hide the figures. Debug lines are dropped while one of these lives.
QtMessageHandler previousHandler = nullptr;
struct QuietDebug
{
    QuietDebug()
    {
        previousHandler = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                if (type != QtDebugMsg)
                    previousHandler(type, context, text);
            });
    }
    ~QuietDebug() { qInstallMessageHandler(previousHandler); }
};

QWidget *viewport(MainWindow *w)
{
    return w->Plot_View->viewport();
}

void wheel(MainWindow *w, int direction)
{
    QWidget *target = viewport(w);
    const QPointF c = QRectF(target->rect()).center();
    QWheelEvent e(c, QPointF(target->mapToGlobal(c.toPoint())), QPoint(),
        QPoint(0, 120 * direction), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

void mouse(
    MainWindow *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget *target = viewport(w);
    QMouseEvent e(
        type, pos, QPointF(target->mapToGlobal(pos.toPoint())), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Viewport x of chart value x: the filter reads viewport positions as scene positions.
QPointF at(MainWindow *w, double x)
{
    return w->Plot_Chart->mapToParent(w->Plot_Chart->mapToPosition(QPointF(x, 0)));
}

// One reflectogram of each kind, on different steps, delays and shifts.
QStringList sixFiles(WindowFixture &f)
{
    using tdrgen::Kind;
    struct Recipe
    {
        Kind kind;
        float step;
        std::uint32_t delay, shiftX;
        std::int16_t shiftY;
    };
    const Recipe recipes[] = {{Kind::OpenEnd, 1.25f, 0, 0, 0}, {Kind::Short, 2.5f, 0, 3, 0},
        {Kind::Splice, 5.0f, 10, 0, -6}, {Kind::WetSection, 1.25f, 20, 0, 4},
        {Kind::OpenEnd, 2.5f, 0, 10, 0}, {Kind::Short, 40.0f, 0, 0, 0}};
    QStringList paths;
    int n = 0;
    for (const Recipe &s : recipes) {
        tdrgen::Params p;
        p.kind = s.kind;
        p.sample_minstep = s.step;
        p.delay = s.delay;
        p.shiftX = s.shiftX;
        p.shiftY = s.shiftY;
        paths << f.writeFile(QStringLiteral("rfg%1.tdr").arg(++n), p);
    }
    return paths;
}

// Level of the sample drawn at x in slot `id`, worked out from the record itself.
std::optional<int> sampleUnder(const MainWindow *w, int id, int x)
{
    const rfg_SHOWN &slot = w->rfg_DATA[id];
    const qint64 i
        = (qint64(x) - slot.scroll) / slot.coef_from_min - qint64(slot.f_p_tarn.ch.params.delay);
    if (i < 0 || i >= tdr::kDrawnSamples)
        return std::nullopt;
    return slot.offset + slot.f_p_tarn.samples[i];
}

// Records a file can hold and the viewer must load and work with: floats that are no numbers,
// delays and shifts at the ends of their fields, steps far below and above any instrument's,
// levels at both ends of a sample.
QStringList hostileFiles(WindowFixture &f)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QVector<Protocol_Ostrel::TDR_FILE_t> records(6, tdrgen::makeRecord(tdrgen::Params()));
    Protocol_Ostrel::CH_PARAMS_t *p[6];
    for (int i = 0; i < slotrules::kSlots; ++i)
        p[i] = &records[i].ch.params;
    p[0]->sample_minstep = nan;
    p[0]->KU = inf;
    p[0]->scale = -inf;
    records[0].ch.vext = nan;
    p[1]->delay = 0xFFFFFFFFu;
    p[1]->shiftX = 0x7FFFFFFFu;
    p[2]->sample_minstep = 1e30f;
    p[2]->shiftX = 0xFFFFFFFFu;
    p[3]->sample_minstep = -5.0f;
    p[3]->KU = 0.0f;
    p[3]->shiftY = -32768;
    std::memset(records[3].samples, 0x80, sizeof records[3].samples);
    p[4]->sample_minstep = 1e-40f;
    p[4]->KU = -1.0f;
    p[4]->shiftY = 32767;
    std::memset(records[4].samples, 0x7F, sizeof records[4].samples);
    p[5]->sample_minstep = 3.7f;
    p[5]->KU = 1e-30f;
    p[5]->delay = 63999;
    std::memset(&records[5].ch.test_date, 0xFF, sizeof records[5].ch.test_date);
    std::memset(&records[5].ch.test_time, 0xFF, sizeof records[5].ch.test_time);
    QStringList paths;
    for (int i = 0; i < slotrules::kSlots; ++i) {
        const QString path = f.dir.filePath(QStringLiteral("hostile%1.tdr").arg(i + 1));
        if (!tdrgen::writeRecord(path, records[i]))
            qFatal("cannot write %s", qPrintable(path));
        paths << path;
    }
    return paths;
}

} // namespace

class TestStress : public QObject
{
    Q_OBJECT

private slots:
    void longUse();
    void hostileRecords();
    void farMasterDelayInDifferenceMode();

private:
    void wheelBurst(MainWindow *w, QRandomGenerator &rng, int notches);
    void drags(MainWindow *w, QRandomGenerator &rng, int count);
    void resizes(MainWindow *w, QRandomGenerator &rng, int count);
    void resets(MainWindow *w, int count);
    void languages(MainWindow *w, int count);
    void checkAgainstFreshComputation(MainWindow *w);
};

// Runs of notches in one direction: up to 400 take a cursor across a good part of the window,
// up to 12 take the zoom past either end (8 steps) now and then.
void TestStress::wheelBurst(MainWindow *w, QRandomGenerator &rng, int notches)
{
    const int longestRun = w->zoom_wheel_flag ? 12 : 400;
    int done = 0;
    while (done < notches) {
        const int run = std::min(notches - done, rng.bounded(1, longestRun + 1));
        const int direction = rng.bounded(2) ? 1 : -1;
        for (int i = 0; i < run; ++i) {
            wheel(w, direction);
            deliverDeferredDeletes();
        }
        done += run;
    }
}

void TestStress::drags(MainWindow *w, QRandomGenerator &rng, int count)
{
    for (int i = 0; i < count; ++i) {
        // Both cursors, dragged in and past both ends of the window.
        w->up_buttons->button(i % 2 ? CURSOR_B : CURSOR_A)->setChecked(true);
        const double lo = w->cust_axisX->min();
        const double span = w->cust_axisX->max() - lo;
        const auto pick = [&] { return lo + span * (rng.generateDouble() * 1.4 - 0.2); };
        mouse(w, QEvent::MouseButtonPress, at(w, lo + span * rng.generateDouble()), Qt::LeftButton,
            Qt::LeftButton);
        for (int m = 0; m < 4; ++m)
            mouse(w, QEvent::MouseMove, at(w, pick()), Qt::NoButton, Qt::LeftButton);
        mouse(w, QEvent::MouseButtonRelease, at(w, pick()), Qt::LeftButton, Qt::NoButton);
        deliverDeferredDeletes();
    }
}

void TestStress::resizes(MainWindow *w, QRandomGenerator &rng, int count)
{
    QSize size;
    for (int i = 0; i < count; ++i) {
        // The ends of the range now and then, anything between otherwise.
        if (i % 10 == 0)
            size = i % 20 ? QSize(800, 500) : QSize(1920, 1080);
        else
            size = QSize(rng.bounded(800, 1921), rng.bounded(500, 1081));
        w->resize(size);
        QApplication::processEvents();
        deliverDeferredDeletes();
    }
    QTRY_COMPARE(w->size(), size);
    QApplication::processEvents();
}

void TestStress::resets(MainWindow *w, int count)
{
    for (int i = 0; i < count; ++i) {
        // Every other cycle starts in difference mode, which the reset ends.
        if (i % 2)
            w->difference_button->setChecked(true);
        w->reset_all_button->click();
        deliverDeferredDeletes();
        QCOMPARE(w->diff_flag, NORMAL);
    }
    QCOMPARE(int(w->rfg_read_index), 63);
    QCOMPARE(w->cust_axisX->min(), 0.0);
}

void TestStress::languages(MainWindow *w, int count)
{
    // Ends in English, the language the texts are checked in.
    for (int i = count - 1; i >= 0; --i) {
        w->settingsData->current_language
            = i % 2 ? QStringLiteral("ru_RU") : QStringLiteral("en_US");
        w->settingsData->setTranslation();
        deliverDeferredDeletes();
    }
    QCOMPARE(w->reset_all_button->text(), QStringLiteral("Reset All"));
}

void TestStress::checkAgainstFreshComputation(MainWindow *w)
{
    const int id = w->rfg_ID;
    QVERIFY(slotrules::isSlot(id));
    const double distCoef = distancescale::kDistCoef0 / double(w->master_params.KU);
    QCOMPARE(w->dist_coef, distCoef);
    const QString unit = QStringLiteral("m");

    struct Cursor
    {
        int pos;
        std::optional<int> level;
        InterfaceButton *button;
        QString name;
    };
    const Cursor cursors[] = {{w->cursor_A_pos, w->cursor_A_pos_Y, w->curA_button, "Cursor A"},
        {w->cursor_B_pos, w->cursor_B_pos_Y, w->curB_button, "Cursor B"}};
    for (const Cursor &c : cursors) {
        QVERIFY(c.pos >= 0 && c.pos <= w->x_length);
        QCOMPARE(c.pos % w->rfg_DATA[id].coef_from_min, 0);
        QCOMPARE(c.level, sampleUnder(w, id, c.pos));
        QCOMPARE(c.button->text(),
            c.name + "\n x = " + distancescale::countToDistance(c.pos, distCoef, unit)
                + "\n y = " + distancescale::countToLevel(c.level));
    }
    QCOMPARE(w->delta_lbl->text(),
        QStringLiteral("Δ = ")
            + distancescale::countToDistance(
                std::abs(w->cursor_A_pos - w->cursor_B_pos), distCoef, unit));
    const Cursor &active = cursors[w->Cur_flag == CURSOR_B ? 1 : 0];
    QCOMPARE(w->cursor_dial->titleText,
        active.name + "\n" + distancescale::countToDistance(active.pos, distCoef, unit));

    // The x window has the width of its zoom and lies inside the chart.
    const int lo = int(w->cust_axisX->min());
    const int hi = int(w->cust_axisX->max());
    QVERIFY(lo >= 0 && hi <= w->x_length);
    QCOMPARE(hi - lo, 250 << w->master_scale);

    // Every trace equals the staircase of its record.
    QVector<QPointF> points, points_sp;
    for (int i = 0; i < slotrules::kSlots; ++i) {
        trace::buildPlain(w->rfg_DATA[i].view(), false, points, points_sp);
        QCOMPARE(seriesPoints(w->rfg_series[i]), points);
    }

    // The distance scale is the layout of the final window and plot width.
    QCOMPARE(double(w->trueWidth), w->Plot_Chart->plotArea().width());
    // with its labels fitted to their widths in the view.
    distancescale::Layout layout = distancescale::compute(
        lo, hi, distCoef, w->trueWidth, w->plotLeft, w->axis_lbl[0].font().pixelSize());
    const QRectF seen = w->Plot_View->mapToScene(w->Plot_View->viewport()->rect()).boundingRect();
    const QFontMetricsF metrics(w->axis_lbl[0].font());
    distancescale::fitLabels(
        layout, [&](const QString &text) { return metrics.horizontalAdvance(text); }, seen.left(),
        seen.right(), w->axis_lbl[0].font().pixelSize() / 2);
    QVERIFY(layout.lineCount > 0);
    for (int i = 0; i < distancescale::kGridLines; ++i) {
        const bool shown = i < layout.lineCount;
        QCOMPARE(w->axis_lbl[i].isVisible(), shown && !layout.lines[i].text.isEmpty());
        QCOMPARE(w->axis_lines[i].isVisible(), shown);
        if (shown) {
            QCOMPARE(w->axis_lbl[i].text(), layout.lines[i].text);
            QCOMPARE(w->axis_lines[i].x(), layout.lines[i].lineX);
        }
    }
    QCOMPARE(w->axis_0_lbl[0].isVisible(), layout.start.visible && !layout.start.text.isEmpty());
    QCOMPARE(w->axis_0_lbl[1].isVisible(), layout.end.visible && !layout.end.text.isEmpty());
}

void TestStress::longUse()
{
    WindowFixture f;
    const QStringList paths = sixFiles(f);
    MainWindow *w = f.start(settingsWithFiles(paths, 0));
    QCOMPARE(int(w->rfg_read_index), 63);
    QRandomGenerator rng(7);

    // One short round of everything first, so that caches, fonts and catalogues are in place
    // before memory is measured.
    wheelBurst(w, rng, 200);
    drags(w, rng, 20);
    resizes(w, rng, 20);
    resets(w, 4);
    languages(w, 4);
    w->resize(800, 500);
    QApplication::processEvents();
    deliverDeferredDeletes();
    // The event markers are as many as events are drawn now, which the state decides; every
    // other item must stay as it was.
    const auto markers = [w] {
        return int(w->findChild<EventMarkers *>(QStringLiteral("eventMarkers"))->drawn().size());
    };
    const int itemsBefore = int(w->Plot_Scene->items().size()) - markers();
    const int objectsBefore = int(w->findChildren<QObject *>().size());
    const qint64 before = residentBytes();
    const qint64 heapBefore = heapInUse();
    std::unique_ptr<QuietDebug> quiet = std::make_unique<QuietDebug>();
    QElapsedTimer clock;
    clock.start();

    // Each phase says how long it took: the figures show where a slowdown came from.
    // So do the counts of what the window holds, which must not grow.
    const auto phase = [w](const char *name, const std::function<void()> &run) {
        QElapsedTimer t;
        t.start();
        run();
        qInfo("stress: %s %.1f s; %d scene items, %d series, %d widgets, %d objects, "
              "resident %.1f MB",
            name, t.elapsed() / 1000.0, int(w->Plot_Scene->items().size()),
            int(w->Plot_Chart->series().size()), int(QApplication::allWidgets().size()),
            int(w->findChildren<QObject *>().size()), megabytes(residentBytes()));
    };
    phase("wheel, cursor mode", [&] {
        w->cur_wheel_action->trigger();
        QCOMPARE(w->zoom_wheel_flag, false);
        wheelBurst(w, rng, kWheelNotches);
    });
    phase("wheel, zoom mode", [&] {
        w->scale_wheel_action->trigger();
        QCOMPARE(w->zoom_wheel_flag, true);
        wheelBurst(w, rng, kWheelNotches);
    });
    phase("drags", [&] { drags(w, rng, kDrags); });
    phase("resizes", [&] { resizes(w, rng, kResizes); });
    phase("resets", [&] { resets(w, kResets); });
    // The reset leaves the window at zoom 0 at the start; notches in both modes move it again.
    phase("wheel after the resets", [&] {
        wheelBurst(w, rng, 300);
        w->cur_wheel_action->trigger();
        wheelBurst(w, rng, 300);
    });
    phase("languages", [&] { languages(w, kLanguageSwitches); });
    if (QTest::currentTestFailed())
        return;

    // Measured at the size the first figure was taken at: a bigger window has a bigger
    // backing store.
    w->resize(800, 500);
    QApplication::processEvents();
    deliverDeferredDeletes();
    const qint64 after = residentBytes();
    const qint64 heapAfter = heapInUse();
    quiet.reset();
    qInfo("stress: %d wheel notches per mode, %d drags, %d resizes, %d resets, %d language "
          "switches in %.1f s",
        kWheelNotches, kDrags, kResizes, kResets, kLanguageSwitches, clock.elapsed() / 1000.0);
    qInfo("stress: resident memory before %.1f MB, after %.1f MB (%+.1f MB)", megabytes(before),
        megabytes(after), megabytes(after - before));
    if (heapBefore >= 0)
        qInfo("stress: heap in use before %.1f MB, after %.1f MB (%+.1f MB)", megabytes(heapBefore),
            megabytes(heapAfter), megabytes(heapAfter - heapBefore));

    checkAgainstFreshComputation(w);
    // Nothing the window made along the way is left over.
    QCOMPARE(int(w->Plot_Scene->items().size()) - markers(), itemsBefore);
    QCOMPARE(int(w->findChildren<QObject *>().size()), objectsBefore);
    QVERIFY(before > 0 && after > 0);
    if (kMemoryMeaningful)
        QVERIFY2(after - before < kMemoryGrowthLimit,
            qPrintable(
                QStringLiteral("resident memory grew by %1 MB").arg(megabytes(after - before))));
}

// Every hostile record as the master and as the selected slot, through every control that
// computes with its fields, in both drawing modes: nothing overflows or divides by zero
// (the sanitizer build checks), and the readouts still equal a fresh computation.
void TestStress::hostileRecords()
{
    WindowFixture f;
    MainWindow *w = f.start(settingsWithFiles(hostileFiles(f), 0));
    QCOMPARE(int(w->rfg_read_index), 63);
    QRandomGenerator rng(11);
    std::unique_ptr<QuietDebug> quiet = std::make_unique<QuietDebug>();
    for (int master = 0; master < slotrules::kSlots; ++master) {
        w->selected_rfg[master]->master_action->trigger();
        QCOMPARE(w->rfg_master_ID, master);
        for (int selected = 0; selected < slotrules::kSlots; ++selected) {
            w->selected_rfg[selected]->click();
            QCOMPARE(w->rfg_ID, selected);
            for (bool difference : {false, true}) {
                w->difference_button->setChecked(difference);
                w->smooth_button->setChecked(selected % 2);
                w->cur_wheel_action->trigger();
                wheelBurst(w, rng, 20);
                w->scale_wheel_action->trigger();
                wheelBurst(w, rng, 10);
                drags(w, rng, 2);
                for (int parameter : {KU, V_OFFSET, H_OFFSET, SCALE}) {
                    w->down_buttons->button(parameter)->click();
                    for (int notch = 0; notch < 3; ++notch) {
                        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(),
                            QPoint(0, notch == 1 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
                        QApplication::sendEvent(w->param_dial, &e);
                    }
                }
                w->scroll_right_button->click();
                w->scroll_left_button->click();
                deliverDeferredDeletes();
            }
        }
        w->reset_all_button->click();
        deliverDeferredDeletes();
    }
    w->smooth_button->setChecked(false);
    w->reset_all_button->click();
    quiet.reset();
    QCOMPARE(w->diff_flag, NORMAL);
    checkAgainstFreshComputation(w);
}

// The smallest input of the above that overflowed: a master whose delay is the largest its field
// holds puts another slot's cursor, in difference mode, about 2^32 base steps left of the chart
// (clamped to the int range); moving the window then subtracted the window start from that
// position in int.
void TestStress::farMasterDelayInDifferenceMode()
{
    WindowFixture f;
    tdrgen::Params far;
    far.delay = 0xFFFFFFFFu;
    const QString master = f.writeFile("far.tdr", far);
    const QString plain = f.writeFile("plain.tdr");
    MainWindow *w = f.start(settingsWithFiles({master, plain}, 0));
    // The master's delay puts the window at the far end of the chart.
    QCOMPARE(w->cust_axisX->max(), double(w->x_length));
    w->selected_rfg[1]->click();
    w->difference_button->setChecked(true);
    w->cursorSetup_slot(0);
    // Nothing of the master is drawn near 0: the cursor stays on the chart, without a level.
    QCOMPARE(w->cursor_A_pos, 0);
    QCOMPARE(w->cursor_A_pos_Y, std::nullopt);
    w->scroll_left_button->click();
    QCOMPARE(w->cust_axisX->max(), double(w->x_length - 1));
    QVERIFY(!w->isCursor_visible(CURSOR_A));
}

QTEST_MAIN(TestStress)
#include "tst_stress.moc"
