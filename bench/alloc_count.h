// Heap allocations counted across the benchmark program, so a benchmark can show that
// a warm per-frame path allocates nothing. One counting operator new serves them all.
#pragma once
#include <cstdint>

namespace sb::bench {

// Allocations made through operator new since the program started.
int64_t Allocs();

}  // namespace sb::bench
