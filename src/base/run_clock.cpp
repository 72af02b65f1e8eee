#include "base/run_clock.h"

#include <cmath>
#include <cstdlib>

#include "platform/os.h"
#include "platform/time.h"

namespace sb {

namespace {
constexpr int64_t Minute = 60 * Os::TicksPerSecond;
constexpr double CheckEvery = 1;               // real seconds between comparisons
constexpr int64_t Drift = Os::TicksPerSecond;  // parted by more than this: follow the system
}  // namespace

int64_t RunClock::Utc() {
  if (!_on) return Os::UtcTicks();
  // Whole ticks of the real time since the reading; the same doubles give the same ticks.
  const double since = std::floor((Time::RealNow() - _realAt) * double(Os::TicksPerSecond));
  return _utc + int64_t(since);
}

int64_t RunClock::Day() {
  if (!_on) return Os::LocalDayStamp();
  return Os::DayStampOf(Local());
}

void RunClock::Set(int64_t utc, int64_t offset) {
  _on = true;
  _utc = utc;
  _offset = offset;
  _realAt = Time::RealNow();
  _nextCheck = _realAt + CheckEvery;
}

void RunClock::System(int64_t& utc, int64_t& offset) {
  utc = Os::UtcTicks();
  // The two readings are a moment apart: the zone's offset is whole minutes.
  const double off = double(Os::LocalTicks() - utc) / double(Minute);
  offset = int64_t(std::llround(off)) * Minute;
}

bool RunClock::Follow() {
  if (!_on || Time::RealNow() < _nextCheck) return false;
  _nextCheck = Time::RealNow() + CheckEvery;
  int64_t utc = 0, offset = 0;
  System(utc, offset);
  if (std::llabs(utc - Utc()) <= Drift && offset == _offset) return false;
  Set(utc, offset);
  return true;
}

void RunClock::Stop() { _on = false; }

}  // namespace sb
