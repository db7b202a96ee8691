// The marks and limits every part of the viewer shares, each written once (namespace units).
#pragma once

namespace units {

// Where a level line without a level is parked: above the plotted range -128 .. 128. A level
// itself is a std::optional; this is only the line's position.
constexpr int kNoLevel = 129;

// Base steps per sample as every division, segment width and whole-sample rounding needs it:
// at least 1, whatever a record or a reset left in the slot.
constexpr int atLeastOneStep(int coef)
{
    return coef < 1 ? 1 : coef;
}

// The vertical offset of a slot, level units either way.
constexpr int kOffsetLimit = 256;

// Velocity factor at start-up and in place of one that is not a number: 5 x 0.299792458, so a
// base step is exactly 0.125 m.
constexpr double kDefaultKU = 1.49896229;

} // namespace units
