// The wall clock the rules read: day stamps for the daily content, the time away at
// load. It is read once when a run starts and then moves with the run's own real
// clock (Time::RealNow), so every reading follows from the start reading and the
// frame times, and a recorded run replays with the same days however often anything
// asks. A windowed run compares it with the system clock once a second and takes the
// system's again when the two part by more than a second (the app was paused, the
// clock or the time zone was changed); headless runs keep their virtual clock.
//
// Before a run starts (and after it ends) the readings are the system's.
#pragma once
#include <cstdint>

namespace sb {

class RunClock {
 public:
  // Now, UTC ticks (Os conventions), and local ticks and today's local midnight.
  static int64_t Utc();
  static int64_t Local() { return Utc() + _offset; }
  static int64_t Day();

  // From now on the clock reads utc plus the run's real time since this call; offset
  // is the zone's (local minus UTC).
  static void Set(int64_t utc, int64_t offset);
  // The system's reading now: its UTC ticks and zone offset (whole minutes).
  static void System(int64_t& utc, int64_t& offset);
  // At most once a second of real time: takes the system clock again when it has
  // parted from the run's; true when it did (the new reading is then Utc()/Offset()).
  static bool Follow();
  static int64_t Offset() { return _offset; }
  // Back to the system's readings.
  static void Stop();
  static bool Running() { return _on; }

 private:
  static inline bool _on = false;
  static inline int64_t _utc = 0, _offset = 0;
  static inline double _realAt = 0, _nextCheck = 0;
};

}  // namespace sb
