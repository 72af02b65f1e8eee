/*
 * Replaces the program's global operator new and delete with malloc and free, counting requests in
 * one relaxed atomic.
 */
#include "alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> Count{0};
}  // namespace

void* operator new(std::size_t n) {
  Count.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would abort here.
  if (void* p = std::malloc(n ? n : 1)) return p;
  std::abort();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int64_t sb::bench::Allocs() { return Count.load(std::memory_order_relaxed); }
