/*
 * Accumulates each frame's duration into separate game and real clocks.
 */
#include "platform/time.h"

#include <algorithm>

namespace sb {

void Time::Advance(double realSeconds) {
  if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
  _realDt = realSeconds;
  _udt = float(realSeconds);
  // Capped before scaling: 0.5 s at scale 2 gives 2/3 s, above MaxDt.
  _dt = std::min(_udt, MaxDt) * _scale;
  _now += _dt;
  _realNow += realSeconds;
  ++_frames;
}

void Time::Reset() {
  _dt = _udt = 0;
  _scale = 1;
  _now = _realNow = _realDt = 0;
  _frames = 0;
}

}  // namespace sb
