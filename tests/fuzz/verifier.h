#pragma once
// What every fuzz target shares: a property check that stops the run with the failed
// condition, so libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

#define VERIFIER(condition)                                                                   \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "propriété fausse : %s (%s:%d)\n", #condition, __FILE__,     \
                         __LINE__);                                                            \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
