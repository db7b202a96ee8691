#include "miscfunc.h"

#include <cmath>
#include <limits>

namespace {

bool validPosition(int position)
{
    return position >= 0 && position <= 31;
}

} // namespace

bool checkbit(int value, int position)
{
    if (!validPosition(position))
        return false;
    return (static_cast<unsigned>(value) >> position) & 1u;
}

int setbit(int value, int position)
{
    if (!validPosition(position))
        return value;
    return static_cast<int>(static_cast<unsigned>(value) | (1u << position));
}

int unsetbit(int value, int position)
{
    if (!validPosition(position))
        return value;
    return static_cast<int>(static_cast<unsigned>(value) & ~(1u << position));
}

char firstbit(int value)
{
    if (value == 0)
        return 100;
    return static_cast<char>(__builtin_ctz(static_cast<unsigned>(value)));
}

float m_pow2(int n)
{
    // 1 << 31 would overflow an int; the callers only ever need zoom exponents.
    if (n > 30)
        n = 30;
    if (n < -30)
        n = -30;
    if (n >= 0)
        return static_cast<float>(1 << n);
    return static_cast<float>(1.0 / static_cast<double>(1 << -n));
}

int sign(int arg)
{
    return (arg > 0) - (arg < 0);
}

int hexdec(unsigned char hex)
{
    return (hex >> 4) * 10 + (hex & 0x0F);
}

std::int64_t addSat(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::min()
                     : std::numeric_limits<std::int64_t>::max();
    return r;
}

std::int64_t subSat(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_sub_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::min()
                     : std::numeric_limits<std::int64_t>::max();
    return r;
}

std::int64_t mulSat(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    return r;
}

int clampToInt(std::int64_t v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int truncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool finiteToInt(double v, int &out)
{
    if (!std::isfinite(v))
        return false;
    out = truncToInt(v);
    return true;
}
