// What every fuzz target does when a property of the computations breaks: stop at once with the
// expression, so libFuzzer keeps the input that did it.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzzBroken(const char *target, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

// FUZZ_TARGET names the target in the message; each target defines it before including this.
#define EXPECT(cond)                                                                               \
    do {                                                                                           \
        if (!(cond))                                                                               \
            fuzzBroken(FUZZ_TARGET, #cond);                                                        \
    } while (0)
