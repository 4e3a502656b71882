#pragma once
// Heap allocations of a benchmark program: every bench links the counting operator new and delete
// (AllocationCount.cpp), so a benchmark can report allocations per frame beside its time.

namespace bench {

// Allocations made through operator new since the program started; subtract two readings.
long long AllocationCount();

}  // namespace bench
