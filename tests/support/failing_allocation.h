#pragma once
// A test program that links failing_allocation.cpp replaces the global
// operator new: once armed, the n-th allocation of at least a given size
// throws std::bad_alloc, as it would when memory runs out at that point.
// Running an operation with n = 1, 2, 3 ... until it no longer meets the
// failure reaches every large allocation it makes, in our code, Qt's or the
// editor component's.

#include <cstddef>

namespace quotary::testing {

// Arms the failure: the n-th allocation (counted from 1) of at least
// `min_size` bytes from now on throws; the others succeed.
void FailLargeAllocation(std::size_t n, std::size_t min_size);
// Disarms it. Returns whether the armed failure was met.
bool StopFailingAllocations();

// Arms the failure for the run of `operation` and disarms it afterwards,
// also when the operation throws. Returns whether the failure was met.
template <class Operation>
bool RunFailingLargeAllocation(std::size_t n, std::size_t min_size, Operation&& operation) {
    FailLargeAllocation(n, min_size);
    try {
        operation();
    } catch (...) {
        StopFailingAllocations();
        throw;
    }
    return StopFailingAllocations();
}

}  // namespace quotary::testing
