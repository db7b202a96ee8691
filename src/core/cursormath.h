// Placing a cursor: clamping, snapping to the samples of the trace drawn for the selected slot,
// the level (or the difference level against the master) under it, the step the cursor takes,
// the wheel steps of both dials, and the window that brings a cursor into view.
#pragma once

#include "limitsandmarks.h"
#include "slotview.h"

#include <cstdint>
#include <optional>

namespace cursormath {

using units::kNoLevel;

struct Placement
{
    int x = 0; // snapped position, base steps
    std::optional<int> y; // level under the cursor; none where nothing is drawn
    int dialValue = 0; // x_raw clamped to 0 .. xLength, written back to the cursor dial
};

// What decides the step of the cursor over the selected slot.
struct StepInputs
{
    bool masterSet = false; // a master has been chosen
    bool currentLoaded = false;
    int currentCoef = 1; // base steps per sample of the selected slot
    // The selected slot is drawn as its difference against the master (difference mode, not
    // the master itself, a master known).
    bool difference = false;
    int masterCoef = 1;
};

// Base steps between two positions the cursor can take, the step the cursor-step text states
// and the wheel and the cursor dialogs use: one sample of the selected slot; in difference mode
// the spacing of the drawn difference points, where master and slot samples coincide (the
// least common multiple of both spacings, i.e. the coarser one when one divides the other);
// over an empty slot the master's spacing, or one base step before any master.
int cursorStep(const StepInputs &in);

// `current` is the selected slot; `step` is cursorStep for it. `diffMaster` is the master when
// the selected slot is drawn as its difference against it, else null (the plain trace is drawn
// and read). The level is the level of the drawn trace at the snapped position.
Placement place(int xRaw, int xLength, int step, const SlotView &current, bool currentLoaded,
    const SlotView *diffMaster);

// The cursor dial's value after `t` wheel notches (-1, 0, 1) of `step` base steps.
int wheelTarget(int dialValue, int step, int t);

// The parameter dial's value after `t` notches: the X shift moves by whole samples of the
// selected slot (`coef`), every other parameter by one unit of its dial; limited to lo .. hi.
int paramWheelTarget(int value, bool xShift, int coef, int t, int lo, int hi);

// The x of the first and the last point drawn for the selected slot, base steps.
struct Extent
{
    int first = 0;
    int last = 0;
};

// What the selected slot draws: its 250 samples, or the points of its difference trace against
// `diffMaster`; none for an unloaded slot or a difference with nothing in common.
std::optional<Extent> drawnExtent(
    const SlotView &current, bool currentLoaded, const SlotView *diffMaster);

// Where `steps` cursor steps of `step` base steps (negative: to the left) take a cursor at
// `pos` from the keys: no further than the drawn data reaches in the direction of travel (a
// cursor already beyond it stays), and within 0 .. xLength. Without data, only the latter.
int keyTarget(int pos, int step, int steps, std::optional<Extent> data, int xLength);

struct Window
{
    int min = 0;
    int max = 0;
};

// The window of unchanged width moved just far enough to hold the cursor, kept inside
// 0 .. xLength: a cursor stepping out at one edge pulls the window along.
Window windowFollowing(double axisMin, double axisMax, int cursorPos, int xLength);

// Window of unchanged width centred on the cursor, pushed against 0 or xLength at the ends.
Window windowAround(double axisMin, double axisMax, int cursorPos, int xLength);

bool isInside(int cursorPos, double axisMin, double axisMax);

// The distance between two cursors in base steps, never negative, held at the largest int.
int cursorGap(int a, int b);

} // namespace cursormath
