// Counts heap allocations made by the calling thread inside a scope, for the tests of
// per-frame paths that must not allocate once warm. It rides on the sanitizer's malloc
// hooks, so it works only in the sanitizer build; elsewhere Available() is false and
// the tests skip.
#pragma once
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define SB_ALLOC_COUNT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SB_ALLOC_COUNT 1
#endif
#endif

#ifdef SB_ALLOC_COUNT
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace sb::test_support {

class AllocCount {
 public:
  static bool Available() {
#ifdef SB_ALLOC_COUNT
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    return installed;
#else
    return false;
#endif
  }
  // Starts counting this thread's allocations.
  AllocCount() {
    Available();
    Counter() = 0;
    Counting() = true;
  }
  ~AllocCount() { Counting() = false; }
  int Allocations() const { return Counter(); }
  // Whether the counter notices an allocation at all (and takes it back off the count),
  // so a test that finds none is not fooled by dead hooks.
  bool Sees() const {
    const int before = Counter();
    void* (*volatile alloc)(size_t) = std::malloc;
    std::free(alloc(16));
    const bool seen = Counter() > before;
    Counter() = before;
    return seen;
  }

 private:
  static int& Counter() {
    static thread_local int n = 0;
    return n;
  }
  static bool& Counting() {
    static thread_local bool on = false;
    return on;
  }
  static void OnMalloc(const volatile void*, size_t) {
    if (Counting()) ++Counter();
  }
  static void OnFree(const volatile void*) {}
};

}  // namespace sb::test_support
