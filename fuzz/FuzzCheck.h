#pragma once
// What the fuzz targets share: a broken invariant stops the run with a message, so libFuzzer
// keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Aborts with `what` when `holds` is false; works whatever NDEBUG says.
inline void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
