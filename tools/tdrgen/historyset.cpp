/*
 * Simulates an archive of repeated measurements, building the records and the table of answers in
 * one loop. A single generator seeded by the caller makes every random choice, so a draw added or
 * moved changes all that follow it. Each pair gets a line and a candidate fault; copies of the
 * line become its dated records, and the labels of the faulted copy supply the new fault's
 * columns. The table is written last, so a run that stops early leaves records without a fresh
 * table.
 */
#include "historyset.h"

#include "events.h"
#include "linesim.h"
#include "tdrwriter.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

#include <random>

namespace tdrgen {

namespace {

// Takes the slot and KU from the record itself, so the distance follows what was put in the file,
// not the parameters behind it.
QString distanceOf(const Protocol_Ostrel::TDR_FILE_t &record, double sample)
{
    const double d = events::sampleDistance(
        events::recordSlot(record), sample, events::metresPerStepAt(double(record.ch.params.KU)));
    return QString::number(d, 'f', 3);
}

} // namespace

bool writeHistorySet(const QString &dirPath, int pairs, unsigned seed, QString *error)
{
    const QDir dir(dirPath);
    std::mt19937 rng(seed);
    QString csv
        = QStringLiteral("path,site,cable,pair,time,role,new_sample,new_distance_m,new_kind\r\n");
    const QDate start(2021, 3, 1);
    for (int i = 0; i < pairs; ++i) {
        Params p;
        static const float steps[] = {1.25f, 2.5f, 5.0f};
        p.sample_minstep = steps[rng() % 3];
        p.KU = 1.3f + float(rng() % 1000) / 1000.0f;
        p.faultSample = 0;
        // Four pairs share a site and two a cable: i = 6 gives site 101, cable 11, pair 1.
        p.id_site = std::uint32_t(100 + i / 4);
        p.id_cable = std::uint32_t(10 + (i % 4) / 2);
        p.id_pair = std::uint8_t(1 + i % 2);
        p.id_nodeA = 1;
        p.id_nodeB = 2;
        // Lines with room for a new fault, standing well clear of the difference's noise.
        Line line;
        Discontinuity fault;
        // Redraws the whole line until a fault fits. The 24 dB asked for makes the echo at least
        // about 16 times the noise.
        do
            line = randomLine(rng, p.delay, 3);
        while (!randomNewFault(rng, line, p.delay, 24, fault));
        // Even i always means pair 1, so on each cable pair 1 gains the fault and pair 2 stays the
        // unchanged control.
        const bool faulted = i % 2 == 0;
        const int count = 3;
        const QString folder = QStringLiteral("site%1").arg(p.id_site);
        if (!QDir().mkpath(dir.filePath(folder))) {
            *error = QStringLiteral("cannot create %1").arg(dir.filePath(folder));
            return false;
        }
        for (int k = 0; k < count; ++k) {
            // Pair 0 is measured on 2021-03-01, 2021-05-30 and 2021-08-28. The dates also keep the
            // pair's three file names apart.
            const QDate day = start.addDays(i % 28 + 90 * k);
            p.year = day.year();
            p.month = day.month();
            p.day = day.day();
            p.hour = 8 + k;
            p.minute = i % 60;
            p.second = 0;
            Line now = line;
            if (k > 0)
                now.seed = rng(); // the same line measured again: noise of its own
            const bool withFault = faulted && k == count - 1;
            if (withFault)
                addFault(now, fault);
            const Protocol_Ostrel::TDR_FILE_t record = makeLineRecord(p, now);
            const QString file = QStringLiteral("%1/c%2p%3_%4.tdr")
                                     .arg(folder)
                                     .arg(p.id_cable)
                                     .arg(p.id_pair)
                                     .arg(day.toString(QStringLiteral("yyyyMMdd")));
            if (!writeRecord(dir.filePath(file), record)) {
                *error = QStringLiteral("cannot write %1").arg(dir.filePath(file));
                return false;
            }
            QString sample, distance, kind;
            if (withFault) {
                // The exact comparison works because the fault's time is copied unchanged into its
                // label. Without a match the three columns stay empty.
                for (const Label &l : labels(now, p.delay))
                    if (l.time == fault.time) {
                        sample = QString::number(l.sample, 'f', 3);
                        distance = distanceOf(record, l.sample);
                        kind = l.high ? QStringLiteral("high") : QStringLiteral("low");
                    }
            }
            const QString role = k == 0 ? QStringLiteral("reference")
                : withFault             ? QStringLiteral("faulted")
                                        : QStringLiteral("later");
            csv += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9\r\n")
                       .arg(file)
                       .arg(p.id_site)
                       .arg(p.id_cable)
                       .arg(p.id_pair)
                       .arg(QDateTime(day, QTime(p.hour, p.minute, p.second))
                                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
                           role, sample, distance, kind);
        }
        // Now and then a record of the same line whose site block nobody filled in.
        if (i % 4 == 3) {
            // Here p still holds the last measurement's date, while the line keeps its first seed
            // and no new fault, so the samples repeat the reference's.
            Params blank = p;
            blank.id_site = blank.id_nodeA = blank.id_nodeB = blank.id_cable = 0;
            blank.id_pair = 0;
            const QString file = QStringLiteral("unsorted/blank%1.tdr").arg(i);
            QDir().mkpath(dir.filePath(QStringLiteral("unsorted")));
            if (!writeRecord(dir.filePath(file), makeLineRecord(blank, line))) {
                *error = QStringLiteral("cannot write %1").arg(dir.filePath(file));
                return false;
            }
            csv += QStringLiteral("%1,,,,,blank,,,\r\n").arg(file);
        }
    }
    QSaveFile out(dir.filePath(QStringLiteral("histories.csv")));
    if (!out.open(QIODevice::WriteOnly) || out.write(csv.toUtf8()) < 0 || !out.commit()) {
        *error = QStringLiteral("cannot write %1").arg(out.fileName());
        return false;
    }
    return true;
}

} // namespace tdrgen
