#pragma once
#include <cstdio>
#include <cstdlib>

// A broken promise of a reader (not a crash, but a wrong answer) stops the
// fuzzer with the reason, so the input is kept as a finding.
#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)
