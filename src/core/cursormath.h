// Placing a cursor: clamping, snapping to the selected slot's samples, the level (or the
// difference level against the master) under it, and the window that brings it into view.
#pragma once

#include "slotview.h"
#include "units.h"

#include <cstdint>

namespace cursormath {

using units::kNoLevel;

struct Placement
{
    int x = 0; // snapped position, base steps (can be below 0 in difference mode)
    int y = kNoLevel; // level, or kNoLevel
    int dialValue = 0; // x_raw clamped to 0 .. xLength, written back to the cursor dial
};

// `current` is the selected slot (samples null when it is not loaded). `diff` is true only
// in difference mode when the selected slot is not the master (the master itself is placed
// as in normal mode); `master` is used only then, and null there means no master yet, which
// gives no level.
Placement place(int xRaw, int xLength, const SlotView &current, bool currentLoaded, bool diff,
    const SlotView *master);

struct Window
{
    int min = 0;
    int max = 0;
};

// Window of unchanged width centred on the cursor, pushed against 0 or xLength at the ends.
Window windowAround(double axisMin, double axisMax, int cursorPos, int xLength);

bool isInside(int cursorPos, double axisMin, double axisMax);

} // namespace cursormath
