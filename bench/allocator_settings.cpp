// The allocator of the benchmark program keeps what it was given: large blocks come
// from the heap and freed memory is not handed back to the system at once. With the
// C library's defaults, whether a benchmark that allocates megabytes per pass pays the
// system's page faults each pass depended on what ran before it (the threshold moves
// as blocks come and go), so the same benchmark read 12 ms in the full program and
// 20 ms alone. Fixed settings make each one measure its own work, alone or not.
#include <malloc.h>

namespace {

struct AllocatorSettings {
  AllocatorSettings() {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
  }
};

const AllocatorSettings settings;

}  // namespace
