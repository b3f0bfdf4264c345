/*
 * Replaces the global operator new and delete so that a test can make one chosen allocation fail.
 * FailLargeAllocation sets the globals, ShouldFail consults them on each request, and the throwing
 * and nothrow forms turn its answer into std::bad_alloc or a null pointer. Blocks come from
 * malloc, so the delete forms release them with free.
 */
#include "tests/support/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace quotary::testing {
namespace {

// Plain globals: they are read by every allocation of the program, also
// before main and after the tests; one thread allocates while armed.
bool armed = false;
bool met = false;
std::size_t countdown = 0;
std::size_t threshold = 0;

bool ShouldFail(std::size_t size) {
    if (!armed || size < threshold) {
        return false;
    }
    // With countdown 2, the first request that is large enough lowers it to 1 and succeeds; the
    // second reaches 0 and fails.
    if (--countdown > 0) {
        return false;
    }
    // Disarming here limits the failure to one, so error handling can allocate again.
    armed = false;
    met = true;
    return true;
}

void* Allocate(std::size_t size) {
    if (ShouldFail(size)) {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
    if (ShouldFail(size)) {
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void FailLargeAllocation(std::size_t n, std::size_t min_size) {
    countdown = n;
    threshold = min_size;
    met = false;
    // n = 0 must stay disarmed: decrementing an unsigned 0 would wrap to a huge count.
    armed = n > 0;
}

bool StopFailingAllocations() {
    armed = false;
    return met;
}

}  // namespace quotary::testing

// The replaceable forms that the standard library and the program use.
void* operator new(std::size_t size) {
    return quotary::testing::Allocate(size);
}
void* operator new[](std::size_t size) {
    return quotary::testing::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return quotary::testing::AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return quotary::testing::AllocateNoThrow(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
