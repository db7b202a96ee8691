// Bit sets of channel slots and sections, and the small numeric helpers used everywhere.
#pragma once

#include <cstdint>

// Loaded-slot set of the main window: bit i = slot i holds a reflectogram (bits 0 .. 5).
// The settings classes use a signed 32-bit type of the same name in their own scope.
typedef std::uint8_t state_index;

// Positions outside 0 .. 31 read as an unset bit and leave the value unchanged.
bool checkbit(int value, int position);
int setbit(int value, int position);
int unsetbit(int value, int position);
// Lowest set bit, counting from 0; 100 for an empty set.
char firstbit(int value);
// 2^n for -30 <= n <= 30 (n outside is clamped to that range).
float m_pow2(int n);
int sign(int arg);
// Two BCD digits as a number, digits unchecked: 0x59 -> 59.
int hexdec(unsigned char hex);

// Positions derived from untrusted record fields (delay, shiftX, a huge step) can leave any
// fixed range: these saturate at the 64-bit ends instead of overflowing, and come back to int
// by clamping, so no input reaches undefined behaviour.
std::int64_t addSat(std::int64_t a, std::int64_t b);
std::int64_t subSat(std::int64_t a, std::int64_t b);
std::int64_t mulSat(std::int64_t a, std::int64_t b);
int clampToInt(std::int64_t v);
// Truncation toward zero that never overflows: NaN gives 0, values past the int range its ends.
int truncToInt(double v);
// The same for a pointer or typed value: false, `out` untouched, when `v` is not a number at all,
// so that a degenerate plot area (no width yet) places nothing instead of jumping to one end.
bool finiteToInt(double v, int &out);
