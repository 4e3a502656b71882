#pragma once
// Counts the heap allocations of the kit test program: it replaces the program's operator new and
// delete (see AllocationCounter.cpp), so frames that must allocate nothing can be checked.

#include <utility>

namespace kittest {

// Counting runs between the two calls; Stop returns the allocations made since Start.
void StartCountingAllocations();
long StopCountingAllocations();

// The allocations made while `run` runs.
template <class F>
long AllocationsIn(F&& run) {
    StartCountingAllocations();
    std::forward<F>(run)();
    return StopCountingAllocations();
}

}  // namespace kittest
