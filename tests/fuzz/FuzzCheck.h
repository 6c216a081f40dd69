#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target promises. A broken one stops the run, so that libFuzzer keeps
// the input and a corpus replay fails, with the reason on stderr.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
