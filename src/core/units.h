// The marks and limits every part of the viewer shares, each written once.
#pragma once

namespace units {

// A level (level units) that means "no level": the cursor is off the drawn samples. Its text
// form is empty.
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
