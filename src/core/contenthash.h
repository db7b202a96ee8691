// A fast hash of a file's bytes for telling changed contents apart (not for security): XXH64,
// the well-known non-cryptographic 64-bit hash, of the bytes with seed 0 and with seed 1, in one
// pass, as 32 hex digits: 128 bits, some fifty times faster than SHA-256. Pure.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace contenthash {

// The name the archive stores with each value, so that a later change of algorithm can tell
// the old values from the new.
constexpr const char *kKind = "xxh64x2";

// XXH64 of `size` bytes at `data` with `seed`.
std::uint64_t xxh64(const void *data, std::size_t size, std::uint64_t seed);

// XXH64 with seed 0, then with seed 1, each as 16 lower-case hex digits.
QString hex128(const void *data, std::size_t size);

} // namespace contenthash
