// The six channel slots as numbers: which numbers name a slot, which slot becomes the master,
// and which one takes over when the master goes. Every slot number that reaches the window
// (a button id, a settings value, a signal argument) passes through here.
#pragma once

namespace slotrules {

constexpr int kSlots = 6;
// The set of every slot (bit i = slot i).
constexpr int kAllSlots = (1 << kSlots) - 1;
// The master slot before any master has been chosen.
constexpr int kNoMaster = -1;

// True for a slot number 0 .. 5.
constexpr bool isSlot(int id)
{
    return id >= 0 && id < kSlots;
}

// The slot to read when a number may name none: slot 0 stands in for any other number.
constexpr int slotOrFirst(int id)
{
    return isSlot(id) ? id : 0;
}

// Slot `id` is in the loaded set `loaded` (bit i = slot i).
bool isLoaded(int loaded, int id);

// The slot a master request makes the master: the slot asked for, slot 0 for a number that
// names no slot.
int masterFor(int requested);

// The master after a set of slots has been loaded: the stored master while it is among them,
// else the lowest loaded slot (a stale record must not set step, zoom and KU); kNoMaster for an
// empty set.
int masterAfterLoad(int stored, int loaded);

// The master after the master slot was cleared from `loaded`: the lowest slot still loaded,
// kNoMaster when none is left.
int masterAfterClear(int loaded);

} // namespace slotrules
