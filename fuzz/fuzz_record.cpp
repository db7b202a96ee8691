// Any bytes as a .tdr file: reading, the slot fields, the traces against a fixed master, the
// cursors in both modes, the distance scale, the decoded fields and the marks on the chart never
// crash, overflow or break their shapes.
#include "cursormath.h"
#include "distancescale.h"
#include "events.h"
#include "marklayout.h"
#include "recordinfo.h"
#include "rfg_shown.h"
#include "tdrfile.h"
#include "tdrwriter.h"
#include "tracebuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#define FUZZ_TARGET "fuzz_record"
#include "fuzzcheck.h"

namespace {

constexpr int kXLength = 64000; // chart width in base steps: 250 * 2^8

struct Fixture
{
    std::unique_ptr<QTemporaryDir> dir;
    QString path;
    rfg_SHOWN master;
};

Fixture *fixture = nullptr;

// The file goes through the real read path; a folder in memory keeps that fast.
QString scratchFolder()
{
    return QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/varnel-fuzz-XXXXXX")
                                     : QDir::temp().filePath("varnel-fuzz-XXXXXX");
}

bool writeInput(const QString &path, const uint8_t *data, size_t size)
{
    FILE *f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

void checkPlain(const SlotView &slot)
{
    QVector<QPointF> points, points_sp;
    trace::buildPlain(slot, false, points, points_sp);
    EXPECT(points.size() == 2 * tdr::kDrawnSamples - 1);
    EXPECT(points_sp.isEmpty());
    trace::buildPlain(slot, true, points, points_sp);
    EXPECT(points_sp.size() == tdr::kDrawnSamples);
    for (int i = 0; i < tdr::kDrawnSamples; ++i) {
        // The staircase and the spline pass through the same sample points, and a sample's
        // x never goes left of the previous one.
        EXPECT(points[2 * i] == points_sp[i]);
        EXPECT(points_sp[i].x() == trace::sampleX(slot, i));
        if (i > 0)
            EXPECT(points_sp[i].x() >= points_sp[i - 1].x());
    }
}

// The detector on the record as the window shows it and against the master: events in the
// drawn samples, in order, with finite values and the readout's distance.
void checkEvents(const SlotView &slot, const SlotView &master, float ku)
{
    const double mps = events::metresPerStepAt(double(ku));
    for (const QVector<events::Event> &found :
        {events::detect(slot, mps), events::detectAgainst(slot, master, mps)}) {
        EXPECT(found.size() <= tdr::kDrawnSamples);
        double last = -1;
        for (const events::Event &e : found) {
            EXPECT(e.sample >= 0 && e.sample <= tdr::kDrawnSamples - 1);
            EXPECT(e.sample >= last);
            last = e.sample;
            EXPECT(std::isfinite(e.amplitude) && e.amplitude != 0 && std::isfinite(e.snrDb));
            EXPECT((e.amplitude > 0) == (e.kind == events::Kind::High));
            EXPECT(e.distance_m == events::sampleDistance(slot, e.sample, mps));
            EXPECT(!e.reflection || std::isfinite(*e.reflection));
        }
    }
}

void checkDifference(const SlotView &slot, const SlotView &master)
{
    QVector<QPointF> points, points_sp;
    trace::buildDifference(slot, master, false, points, points_sp);
    trace::buildDifference(slot, master, true, points, points_sp);
    const int n = points_sp.size();
    EXPECT(n >= 0 && n <= tdr::kDrawnSamples);
    EXPECT(points.size() == (n > 0 ? 2 * n - 1 : 0));
    for (int i = 0; i < n; ++i)
        EXPECT(points[2 * i] == points_sp[i]);

    // A trace compared with itself is flat at 0 at every one of its samples.
    trace::buildDifference(slot, slot, true, points, points_sp);
    EXPECT(points_sp.size() == tdr::kDrawnSamples);
    for (const QPointF &p : points_sp)
        EXPECT(p.y() == 0);
}

// `master` non-null: the current slot is drawn, and read, as its difference against it.
void checkCursor(int xRaw, const SlotView &current, bool loaded, const SlotView *master)
{
    cursormath::StepInputs in;
    in.masterSet = true;
    in.currentLoaded = loaded;
    in.currentCoef = current.coef;
    in.difference = master != nullptr;
    in.masterCoef = master ? master->coef : 1;
    const int step = cursormath::cursorStep(in);
    EXPECT(step >= 1);
    const cursormath::Placement p
        = cursormath::place(xRaw, kXLength, step, current, loaded, master);
    EXPECT(p.dialValue >= 0 && p.dialValue <= kXLength);
    EXPECT(p.dialValue == std::min(std::max(xRaw, 0), kXLength));
    // Snapped down to the step, never past the clamped value, never off the chart.
    EXPECT(p.x >= 0 && p.x <= p.dialValue);
    EXPECT(p.x % step == 0);
    if (!loaded)
        EXPECT(!p.y);
    const cursormath::Window w = cursormath::windowAround(0, 250, p.x, kXLength);
    EXPECT(w.min <= w.max);
    (void)cursormath::isInside(p.x, 0, 250);
}

void checkScale(int lo, int hi, double distCoef, float width)
{
    const distancescale::Layout layout = distancescale::compute(lo, hi, distCoef, width, 40.5f, 12);
    EXPECT(layout.lineCount >= 0 && layout.lineCount <= distancescale::kGridLines);
    if (layout.tick < 0) {
        EXPECT(layout.lineCount == 0);
        EXPECT(!layout.start.visible && !layout.end.visible);
    }
    for (int i = 1; i < layout.lineCount; ++i)
        EXPECT(layout.lines[i].lineX > layout.lines[i - 1].lineX);
    EXPECT(!distancescale::countToDistance(lo, distCoef, "m").isEmpty());
}

// A text a widget or a UTF-8 file can hold: no lone surrogate.
bool isValidUtf16(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (text[i].isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

void checkInfo(const Protocol_Ostrel::TDR_FILE_t &record, const Protocol_Ostrel::TDR_FILE_t &master)
{
    for (double metres : {0.125, 0.0, std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        recordinfo::Options options;
        options.metresPerBaseStep = metres;
        options.allMarks = metres == 0.0;
        const QVector<recordinfo::Row> rows = recordinfo::describe(record, options);
        for (const recordinfo::Row &row : rows) {
            EXPECT(!row.key.isEmpty() && !row.label.isEmpty());
            EXPECT(isValidUtf16(row.text));
            // Text fields end at the first NUL and have no control character left.
            for (const QChar c : row.text)
                EXPECT(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F));
        }
        const QVector<recordinfo::ComparedRow> compared
            = recordinfo::compare({rows, recordinfo::describe(master, options)});
        EXPECT(compared.size() >= rows.size());
        for (const recordinfo::ComparedRow &row : compared)
            EXPECT(row.texts.size() == 2 && row.present.size() == 2);
        EXPECT(isValidUtf16(recordinfo::plainText(rows)));
    }
}

// Every mark placed is a used one, inside the window and inside the plot.
void checkMarks(const SlotView &view, const Protocol_Ostrel::TDR_FILE_t &record, double min,
    double max, double left, double width)
{
    const marklayout::Window w {min, max, left, width};
    for (const marklayout::Placement &p : marklayout::place(view, record.mark, 32, w)) {
        EXPECT(p.mark >= 0 && p.mark < 32);
        EXPECT(recordinfo::isUsed(record.mark[p.mark]));
        EXPECT(double(p.x) >= min && double(p.x) <= max);
        EXPECT(p.sceneX >= left && p.sceneX <= left + width);
    }
}

// The velocity factors the window can end up with from a record: the record's own, clamped
// to 1 .. 10 as the window does, and the raw value for the core's own defence.
double distCoefFor(double ku)
{
    return distancescale::kDistCoef0 / ku;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    fixture = new Fixture;
    // libFuzzer ends a timed run with exit(): the scratch folder goes with it.
    std::atexit([] {
        delete fixture;
        fixture = nullptr;
    });
    fixture->dir = std::make_unique<QTemporaryDir>(scratchFolder());
    if (!fixture->dir->isValid())
        fuzzBroken(FUZZ_TARGET, "no scratch folder");
    fixture->path = fixture->dir->filePath("input.tdr");
    // The master every input is compared with: an ordinary trace one base step per sample.
    const QString masterPath = fixture->dir->filePath("master.tdr");
    tdrgen::Params p;
    p.delay = 10;
    if (!tdrgen::writeRecord(masterPath, tdrgen::makeRecord(p))
        || !readSlot(fixture->master, masterPath, "RFG", 0).ok())
        fuzzBroken(FUZZ_TARGET, "cannot make the master");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!writeInput(fixture->path, data, size))
        fuzzBroken(FUZZ_TARGET, "cannot write the input");

    // A slot that already holds the master: a refused file must leave it as it was.
    rfg_SHOWN slot = fixture->master;
    const tdr::ReadResult result = readSlot(slot, fixture->path, "RFG", 2);
    EXPECT(result.size == qint64(size));
    if (!result.ok()) {
        EXPECT(!result.reason.isEmpty());
        // Only two refusals: too short, or whole but blank (KU, sampling step, samples zero).
        if (size < size_t(tdr::kRecordSize)) {
            EXPECT(result.status == tdr::ReadStatus::TooShort);
        } else {
            EXPECT(result.status == tdr::ReadStatus::NotARecord);
            const auto record = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
            std::memcpy(record.get(), data, tdr::kRecordSize);
            EXPECT(record->ch.params.KU == 0 && record->ch.params.sample_minstep == 0);
            for (const std::int8_t sample : record->samples)
                EXPECT(sample == 0);
        }
        EXPECT(std::memcmp(&slot.f_p_tarn, &fixture->master.f_p_tarn, sizeof slot.f_p_tarn) == 0);
        EXPECT(slot.full_path == fixture->master.full_path);
        return 0;
    }
    EXPECT(size >= size_t(tdr::kRecordSize));
    EXPECT(std::memcmp(&slot.f_p_tarn, data, tdr::kRecordSize) == 0);
    EXPECT(slot.coef_from_min >= 1 && slot.coef_from_min <= tdr::kMaxStepCoefficient);
    EXPECT(slot.name == "RFG 3");
    (void)slot.date.toString();
    (void)slot.time.toString();

    const SlotView view = slot.view();
    const SlotView masterView = fixture->master.view();
    checkPlain(view);
    checkDifference(view, masterView);
    checkDifference(masterView, view); // the input as the master
    checkEvents(view, masterView, slot.f_p_tarn.ch.params.KU);

    // Cursor positions: the ends, out of range, a few inside and the record's own cursor.
    const Protocol_Ostrel::CH_PARAMS_t &params = slot.f_p_tarn.ch.params;
    const int recordCursor = int(slot.f_p_tarn.ch.cursor[0].position_pixel)
        * (slot.f_p_tarn.ch.cursor[0].state & 0x7F);
    for (int x : {-5, 0, 1, 7, 250, 1000, kXLength, 70000, recordCursor, trace::sampleX(view, 0),
             trace::sampleX(view, 125)}) {
        checkCursor(x, view, true, nullptr);
        checkCursor(x, view, false, nullptr);
        checkCursor(x, view, true, &masterView);
        checkCursor(x, masterView, true, &view);
    }

    checkInfo(slot.f_p_tarn, fixture->master.f_p_tarn);
    for (int s = 0; s <= 8; ++s) {
        const double width = 250 << s;
        const double start = std::min<double>(params.delay, kXLength - width);
        checkMarks(view, slot.f_p_tarn, start, start + width, 40.5, 700.0);
        checkMarks(view, slot.f_p_tarn, trace::sampleX(view, 0), trace::sampleX(view, 0) + width,
            0.0, double(params.scale));
    }
    checkMarks(view, slot.f_p_tarn, std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max(), double(params.curve_Zo), 1e6);

    // Distance scale: the windows each zoom gives at the record's delay, and hostile ones.
    const double ku = params.KU;
    const double clampedKu = std::isfinite(ku) ? std::min(std::max(ku, 1.0), 10.0) : 1.49896229;
    for (double coef : {distCoefFor(clampedKu), distCoefFor(ku), 0.125, 0.0}) {
        for (int s = 0; s <= 8; ++s) {
            const int width = 250 << s;
            const int start = int(std::min<qint64>(params.delay, qint64(kXLength) - width));
            checkScale(start, start + width, coef, 700.0f);
        }
        checkScale(trace::sampleX(view, 0), trace::sampleX(view, 249), coef, params.scale);
        checkScale(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), coef,
            params.curve_Zo);
    }
    return 0;
}
