// The global operator new and delete of every benchmark program, counting each allocation. They
// forward to malloc and free, which GCC takes for a mismatch once it inlines both here.

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "bench/support/AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bench {

long long AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace bench
