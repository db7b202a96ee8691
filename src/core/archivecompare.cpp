#include "archivecompare.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace archive {

namespace {

// Where a fractional sample of a trace stands on the chart's x axis, base steps: the axis on
// which the difference pairs the two traces.
double xOf(const Trace &t, double sample)
{
    return double(t.scroll) + (double(t.delay) + sample) * t.coef;
}

// The event of `list` nearest to `x` within `window` base steps; -1 for none.
int nearest(const QVector<events::Event> &list, const Trace &t, double x, double window)
{
    int best = -1;
    double bestGap = window;
    for (int i = 0; i < list.size(); ++i) {
        const double gap = std::abs(xOf(t, list[i].sample) - x);
        if (gap <= bestGap) {
            best = i;
            bestGap = gap;
        }
    }
    return best;
}

} // namespace

QString changeKey(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::New:
        return QStringLiteral("new");
    case ChangeKind::Gone:
        return QStringLiteral("gone");
    case ChangeKind::Moved:
        return QStringLiteral("moved");
    case ChangeKind::Grown:
        return QStringLiteral("grown");
    }
    return QString();
}

QVector<Change> compare(const Trace &later, const Trace &reference, double thresholdDb)
{
    if (!later.whole() || !reference.whole())
        return {};
    events::Options options;
    options.thresholdDb = thresholdDb;
    return compare(later, reference, thresholdDb,
        events::detect(later.view(), later.metresPerStep, options),
        events::detect(reference.view(), reference.metresPerStep, options));
}

QVector<Change> compare(const Trace &later, const Trace &reference, double thresholdDb,
    const QVector<events::Event> &own, const QVector<events::Event> &before)
{
    if (!later.whole() || !reference.whole())
        return {};
    events::Options options;
    options.thresholdDb = thresholdDb;
    const SlotView laterView = later.view();
    const SlotView referenceView = reference.view();
    const QVector<events::Event> found
        = events::detectAgainst(laterView, referenceView, later.metresPerStep, options);
    const double window = kSameEventSamples * later.coef;

    QVector<Change> changes;
    // A moved reflection shows twice on the difference (where it is now and where it was):
    // each pair of own events gives one change.
    std::set<std::tuple<int, int, int>> seen;
    for (const events::Event &d : found) {
        const double x = xOf(later, d.sample);
        int q = nearest(own, later, x, window);
        int r = nearest(before, reference, x, window);
        // A reflection that moved: the difference's edge where it is now may lie further from
        // where it was than the window, its own edge does not.
        if (r < 0 && q >= 0)
            r = nearest(before, reference, xOf(later, own[q].sample), window);
        // Its edge where it was, likewise: the reflection there now stands near the reference's,
        // further from that edge than the window.
        if (q < 0 && r >= 0)
            q = nearest(own, later, xOf(reference, before[r].sample), window);
        Change c;
        c.polarity = d.kind;
        c.amplitude = d.amplitude;
        c.snrDb = d.snrDb;
        c.distance_m = d.distance_m;
        if (r >= 0 && q >= 0 && before[r].kind == own[q].kind) {
            const double shift = xOf(later, own[q].sample) - xOf(reference, before[r].sample);
            if (std::abs(shift) > kMovedSamples * later.coef) {
                c.kind = ChangeKind::Moved;
                c.distance_m = own[q].distance_m;
                c.fromDistance_m = before[r].distance_m;
            } else if (d.kind == own[q].kind) {
                c.kind = ChangeKind::Grown;
                c.distance_m = own[q].distance_m;
            } else {
                continue; // smaller than it was: nothing a crew is called out for
            }
        } else if (r >= 0 && d.kind != before[r].kind && (q < 0 || own[q].kind != before[r].kind)) {
            c.kind = ChangeKind::Gone;
            c.distance_m = before[r].distance_m;
        } else if (r >= 0 && d.kind == before[r].kind) {
            c.kind = ChangeKind::Grown;
            c.distance_m = before[r].distance_m;
        } else {
            // Nothing of the reference there: new, where the difference has its leading edge.
            c.kind = ChangeKind::New;
        }
        if (!seen.insert({int(c.kind), c.kind == ChangeKind::New ? -1 : r,
                             c.kind == ChangeKind::New ? int(changes.size()) : q})
                 .second)
            continue;
        changes.append(c);
    }
    std::stable_sort(changes.begin(), changes.end(),
        [](const Change &a, const Change &b) { return a.distance_m < b.distance_m; });
    return changes;
}

QString changesText(const QVector<Change> &changes)
{
    QStringList parts;
    for (const Change &c : changes)
        parts << changeKey(c.kind) + QLatin1Char(' ') + QString::number(c.distance_m, 'f', 3);
    return parts.join(QStringLiteral("; "));
}

} // namespace archive
