// Event detection as the viewer reruns it on every change: the six benchmark traces detected
// one after another, median of many rounds, against the least the same samples cost to walk
// once (a sum over the six traces); then, as difference mode reruns it, the other five against
// the first (the master analysed once). Prints two rows of the bench table.
#include "benchdata.h"
#include "events.h"
#include "tdrfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QStringList paths = bench::writeFiles(dir.path());
    if (paths.size() != 6)
        return 1;
    std::vector<std::unique_ptr<Protocol_Ostrel::TDR_FILE_t>> records;
    std::vector<SlotView> views;
    for (const QString &p : paths) {
        records.push_back(std::make_unique<Protocol_Ostrel::TDR_FILE_t>());
        if (!tdr::readRecord(p, *records.back()).ok())
            return 1;
        views.push_back(events::recordSlot(*records.back()));
    }
    const int rounds = 301;
    std::vector<double> ours, walk, against;
    int found = 0, changes = 0;
    long sum = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        for (const SlotView &s : views)
            found += events::detect(s, events::metresPerStepAt(1.5)).size();
        ours.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        for (const SlotView &s : views)
            for (int i = 0; i < tdr::kDrawnSamples; ++i)
                sum += s.samples[i];
        walk.push_back(std::max<qint64>(t.nsecsElapsed(), 1) / 1e6);
        // Difference mode: the other five against the first as the master, analysed once.
        t.restart();
        const events::ReferenceAnalysis master = events::analyseReference(views[0]);
        for (size_t k = 1; k < views.size(); ++k)
            changes += events::detectAgainst(views[k], master, events::metresPerStepAt(1.5)).size();
        against.push_back(t.nsecsElapsed() / 1e6);
    }
    std::nth_element(ours.begin(), ours.begin() + rounds / 2, ours.end());
    std::nth_element(walk.begin(), walk.begin() + rounds / 2, walk.end());
    std::nth_element(against.begin(), against.begin() + rounds / 2, against.end());
    const double o = ours[rounds / 2], w = walk[rounds / 2], a = against[rounds / 2];
    std::printf("%-26s %6.0f  %12s  %12s  %-10s %s\n", "events, six traces", o / w,
        qPrintable(QString::asprintf("%.3f ms", o)), qPrintable(QString::asprintf("%.4f ms", w)),
        "< 1 ms",
        qPrintable(QStringLiteral("%1 events, vs one walk of the samples")
                       .arg(found / rounds + int(sum & 0))));
    std::printf("%-26s %6.0f  %12s  %12s  %-10s %s\n", "events, five against one", a / w,
        qPrintable(QString::asprintf("%.3f ms", a)), qPrintable(QString::asprintf("%.4f ms", w)),
        "",
        qPrintable(QStringLiteral("%1 changes, difference mode: five traces against the first")
                       .arg(changes / rounds)));
    return 0;
}
