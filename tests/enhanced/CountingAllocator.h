#pragma once

namespace quellmark::testing {

// Heap allocations made through the global operator new so far, in the test
// program that links CountingAllocator.cpp (which replaces it).
long AllocationCount();

}  // namespace quellmark::testing
