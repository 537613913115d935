#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made through the global operator new since the program started (the bench
// binary that links AllocationCounter.cpp replaces it).
std::uint64_t allocationCount();

}  // namespace bench
