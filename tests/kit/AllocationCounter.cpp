// The program's operator new and delete on malloc and free (which GCC takes for a mismatch once it
// inlines both into this file), counting while asked to. The no-throw forms are replaced too
// (std::stable_sort takes its buffer through them): left to a sanitizer's own, they would hand out
// memory that this free does not own.

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "tests/kit/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace kittest {

void StartCountingAllocations() {
    gAllocations = 0;
    gCounting = true;
}

long StopCountingAllocations() {
    gCounting = false;
    return gAllocations.load();
}

}  // namespace kittest
