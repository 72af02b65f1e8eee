// When the next frame is due, so the host can sleep until then instead of spinning.
//
// Contract:
// - Times are ticks of one monotonic counter; Period is ticks per frame (0: no limit).
// - Wait(now) returns how many ticks to sleep before the next frame may start. Frames
//   fall due on a fixed grid (each deadline is the previous one plus Period), so a
//   sleep that wakes a little late does not push every later frame back: the next
//   wait is that much shorter and the pace stays even on average.
// - A frame that overran its slot starts the next one at once, and when the loop is
//   more than a whole frame behind (a slow frame, a pause, a change of rate) the grid
//   starts again from now rather than rushing frames to catch up.
// - Pure arithmetic, no clock of its own: the host passes the counter, tests pass numbers.
#pragma once
#include <cstdint>

namespace sb {

class FramePacer {
 public:
  void SetPeriod(uint64_t period) {
    if (period != _period) _next = 0;  // a new rate starts a new grid
    _period = period;
  }
  uint64_t Period() const { return _period; }

  // Ticks to wait from `now` until the next frame; called once per frame, at its end.
  uint64_t Wait(uint64_t now) {
    if (_period == 0) return 0;
    // No grid yet (the first frame), or a whole frame or more behind: start one here.
    if (_next == 0 || now >= _next + _period) _next = now;
    const uint64_t wait = _next > now ? _next - now : 0;
    _next += _period;
    return wait;
  }

 private:
  uint64_t _period = 0;
  uint64_t _next = 0;  // when the coming frame may start; 0 before the first frame
};

}  // namespace sb
