#include "contenthash.h"

#include <QtEndian>

namespace contenthash {

namespace {

constexpr std::uint64_t P1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t P2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t P3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t P4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t P5 = 0x27D4EB2F165667C5ull;

inline std::uint64_t rotl(std::uint64_t x, int r)
{
    return (x << r) | (x >> (64 - r));
}

// Little-endian, whatever the machine: the same bytes give the same value everywhere.
inline std::uint64_t read64(const unsigned char *p)
{
    return qFromLittleEndian<quint64>(p);
}

inline std::uint64_t read32(const unsigned char *p)
{
    return qFromLittleEndian<quint32>(p);
}

inline std::uint64_t round(std::uint64_t acc, std::uint64_t input)
{
    acc += input * P2;
    acc = rotl(acc, 31);
    return acc * P1;
}

inline std::uint64_t merge(std::uint64_t h, std::uint64_t v)
{
    h ^= round(0, v);
    return h * P1 + P4;
}

// The hashes of `size` bytes for each of `N` seeds, the 32-byte stripes read once.
template<int N>
void hashAll(const unsigned char *p, std::size_t size, const std::uint64_t (&seeds)[N],
    std::uint64_t (&out)[N])
{
    const unsigned char *const end = p + size;
    std::uint64_t h[N];
    if (size >= 32) {
        std::uint64_t v[N][4];
        for (int s = 0; s < N; ++s) {
            v[s][0] = seeds[s] + P1 + P2;
            v[s][1] = seeds[s] + P2;
            v[s][2] = seeds[s];
            v[s][3] = seeds[s] - P1;
        }
        for (; p + 32 <= end; p += 32) {
            const std::uint64_t w[4] = {read64(p), read64(p + 8), read64(p + 16), read64(p + 24)};
            for (int s = 0; s < N; ++s)
                for (int k = 0; k < 4; ++k)
                    v[s][k] = round(v[s][k], w[k]);
        }
        for (int s = 0; s < N; ++s) {
            std::uint64_t a
                = rotl(v[s][0], 1) + rotl(v[s][1], 7) + rotl(v[s][2], 12) + rotl(v[s][3], 18);
            for (int k = 0; k < 4; ++k)
                a = merge(a, v[s][k]);
            h[s] = a;
        }
    } else {
        for (int s = 0; s < N; ++s)
            h[s] = seeds[s] + P5;
    }
    for (int s = 0; s < N; ++s) {
        std::uint64_t a = h[s] + std::uint64_t(size);
        const unsigned char *q = p;
        for (; q + 8 <= end; q += 8) {
            a ^= round(0, read64(q));
            a = rotl(a, 27) * P1 + P4;
        }
        if (q + 4 <= end) {
            a ^= read32(q) * P1;
            a = rotl(a, 23) * P2 + P3;
            q += 4;
        }
        for (; q < end; ++q) {
            a ^= std::uint64_t(*q) * P5;
            a = rotl(a, 11) * P1;
        }
        a ^= a >> 33;
        a *= P2;
        a ^= a >> 29;
        a *= P3;
        a ^= a >> 32;
        out[s] = a;
    }
}

} // namespace

std::uint64_t xxh64(const void *data, std::size_t size, std::uint64_t seed)
{
    const std::uint64_t seeds[1] = {seed};
    std::uint64_t out[1];
    hashAll(static_cast<const unsigned char *>(data), size, seeds, out);
    return out[0];
}

QString hex128(const void *data, std::size_t size)
{
    const std::uint64_t seeds[2] = {0, 1};
    std::uint64_t out[2];
    hashAll(static_cast<const unsigned char *>(data), size, seeds, out);
    char text[33];
    static const char digits[] = "0123456789abcdef";
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 16; ++i)
            text[s * 16 + i] = digits[(out[s] >> (60 - 4 * i)) & 0xF];
    return QString::fromLatin1(text, 32);
}

} // namespace contenthash
