// What one reading of the local wall clock costs: the sleep screen's clock, the diary's
// time to midnight and the rules' clock when no run holds it ask for it every frame.
// The zone is read again only once a minute, so a reading is the system clock and a
// conversion, with no look at the zone file.
#include <benchmark/benchmark.h>

#include "platform/os.h"

namespace sb {
namespace {

void BM_LocalClockReading(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Os::LocalTicks());
}
BENCHMARK(BM_LocalClockReading);

}  // namespace
}  // namespace sb
