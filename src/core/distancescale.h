// Metre texts and the distance scale under the plot: tick step, up to 20 grid lines and the
// start and end markers, as a plain layout the window applies to its scene items.
#pragma once

#include "velocity.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace distancescale {

constexpr int kGridLines = 20;
// Metres per base step at a velocity factor of 1: 0.299792458 m/ns * 1.25 ns / 2.
constexpr double kDistCoef0 = 0.18737028625;

struct Mark
{
    bool visible = false;
    double lineX = 0; // line x, as an offset from the plot area's left edge
    double labelX = 0; // label x, absolute scene x
    double centreX = 0; // scene x of the line, which the label's middle is meant to be under
    double value = 0; // the distance the label reads
    QString text;
};

struct Layout
{
    double tick = -1; // tick step in metres; -1 when no step (empty span or width)
    // Distance between two labelled grid lines, a whole multiple of the tick step; every line
    // is labelled where it equals the tick. Set by fitLabels.
    double labelStep = -1;
    int lineCount = 0; // grid lines shown, 0 .. 20
    std::array<Mark, kGridLines> lines; // entries >= lineCount are hidden
    Mark start; // start marker at the left edge
    Mark end; // end marker at the right edge
};

// Tick step for a span in metres: the largest of 1.25p, 2.5p, 5p with 7c <= span <= 20c,
// p = 10^(floor(log10(span)) - 1); -1 for a span that is not positive and finite.
double tickStep(double span);

// Layout for the x window lo .. hi (base steps), metres per base step, plot width and left
// edge in pixels and the label font's pixel size. Everything hidden when the span or the
// width is not positive.
Layout compute(int lo, int hi, double distCoef, float trueWidth, float plotLeft, int fontPixelSize);

// Width in pixels of a text as the labels' font draws it.
using TextWidth = std::function<double(const QString &)>;

// Makes every label of a computed layout readable at the real widths of its texts: each label
// is centred on its line (the layout only estimates that) and kept between viewLeft and
// viewRight (scene x); where neighbours would come closer than `gap`, only the lines at a
// round multiple of the tick step (2, 2.5, 5 or 10 times a power of ten) keep their texts,
// written without decimals when that multiple is whole; an edge marker that would still touch
// a grid label loses its text. A hidden label, or one that has no room, has an empty text.
void fitLabels(
    Layout &layout, const TextWidth &width, double viewLeft, double viewRight, double gap);

// "12.50 m": count * distCoef (metres) in `unit` with two decimals, a blank and the suffix.
QString countToDistance(int count, double distCoef, const QString &suffix,
    velocity::DistanceUnit unit = velocity::DistanceUnit::Metres);
// A distance typed into a value dialog (cursor, X shift), in the unit it was typed in, as
// whole base steps of `perStep` units each: the quotient truncated toward zero, except that
// one within float error of a whole number (a millionth of a step, or a part in 10^7 of the
// count where that is more) is that number. Metres per base step come from a float KU and
// carry its error: 10 m at the start-up KU is 79.9999996 steps and must land on step 80,
// where the distance shown reads 10.00 m. A value that reads as the next step does at the
// dialog's two decimals lands on that step (4.10 ft is step 10 at 0.4101 ft a step). None for
// a quotient that is not a finite number or has no int.
std::optional<int> distanceToCount(double value, double perStep);

// The count to apply when a value dialog that offered `offered` (the number it showed, as
// rounded to its decimals) is accepted with `accepted`. None when there is nothing to apply:
// the offered number accepted unchanged, so that opening a dialog and pressing OK moves
// nothing (not even a re-snap), or a number with no count.
std::optional<int> acceptedCount(double accepted, double offered, double perStep);

// A dialog's range bound rounded to `decimals` toward zero: the bound the dialog states and
// accepts is never past the true one ("11991.69" for 11991.698, never "11991.7").
double boundTowardZero(double bound, int decimals);

// A bound as its dialog states it: `decimals` at most, trailing zeros dropped ("8000",
// "26246.71", "-0.5"), never a negative zero.
QString boundText(double bound, int decimals);

// Plain integer, every level included (129 is a level in difference mode); no level gives an
// empty text.
QString countToLevel(std::optional<int> level);

} // namespace distancescale
