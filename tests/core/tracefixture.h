// A trace of 250 samples and the slot view of it that the trace rules take.
#pragma once

#include "slotview.h"

#include <array>
#include <cstdint>

struct Trace
{
    std::array<std::int8_t, 250> samples {};
    SlotView view(int coef, qint64 delay, qint64 scroll, int offset) const
    {
        SlotView v;
        v.coef = coef;
        v.delay = delay;
        v.scroll = scroll;
        v.offset = offset;
        v.samples = samples.data();
        return v;
    }
};
