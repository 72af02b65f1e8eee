// Frame timing.
//
// Contract:
// - The host calls Advance(realSeconds) once per frame before anything steps.
// - Udt() is the real (unscaled) duration of the frame. Dt() is the scaled one:
//   min(real, MaxDt) * Scale(), so a hitch longer than a third of a second does not
//   teleport the game, and Scale() 0 freezes game time (the hit-stop relies on it).
// - Now() is scaled game time since start; RealNow() real time since start. RealDt() is
//   exactly the seconds the last Advance was given (a record keeps them to replay).
// - In a headless run the host feeds exactly 1/60 s per frame (a virtual clock), so
//   every timer, and therefore every log line, is reproducible.
// - All state is process-wide and single-threaded; Reset() exists for tests.
#pragma once
#include <cstdint>

namespace sb {

class Time {
 public:
  static constexpr float MaxDt = 1.f / 3.f;

  static float Dt() { return _dt; }
  static float Udt() { return _udt; }
  static double Now() { return _now; }
  static double RealNow() { return _realNow; }
  static double RealDt() { return _realDt; }
  static float Scale() { return _scale; }
  static void SetScale(float s) { _scale = s < 0 ? 0 : s; }
  static int64_t FrameCount() { return _frames; }

  static void Advance(double realSeconds);
  static void Reset();

 private:
  static inline float _dt = 0, _udt = 0, _scale = 1;
  static inline double _now = 0, _realNow = 0, _realDt = 0;
  static inline int64_t _frames = 0;
};

}  // namespace sb
