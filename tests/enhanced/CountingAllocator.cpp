// The global operator new and delete replaced to count allocations. In a
// file of their own: inlined into a test beside a `new`, GCC takes the
// malloc/free pair for a mismatch (-Wmismatched-new-delete).
#include "tests/enhanced/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quellmark::testing {

long AllocationCount() { return allocations.load(); }

}  // namespace quellmark::testing
