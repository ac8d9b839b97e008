#pragma once
// A failed property check is a finding: print what broke and abort, so that
// libFuzzer keeps the input as a crash artifact.
#include <cstdio>
#include <cstdlib>

#define KW_FUZZ_CHECK(condition)                                                        \
    do {                                                                                \
        if (!(condition)) {                                                             \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                               \
        }                                                                               \
    } while (0)
