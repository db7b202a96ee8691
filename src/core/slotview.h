// What the trace and cursor computations need of one channel slot, as plain values.
#pragma once

#include "limitsandmarks.h"

#include <cstdint>

struct SlotView
{
    int coef = 1; // base steps per sample, >= 1
    std::int64_t delay = 0; // record delay, in samples
    std::int64_t scroll = 0; // horizontal shift, base steps
    int offset = 0; // vertical shift, level units
    const std::int8_t *samples = nullptr; // at least 250 entries

    int step() const { return units::atLeastOneStep(coef); }
};
