// The free random source and colour-wheel helper.
//
// Contract:
// - Rand is the game's one unseeded uniform source: sparks, wobble, sound variation,
//   anything that need not repeat. It is a PCG32 generator (64-bit state, 32-bit
//   outputs), seeded from the clocks at start-up so every run differs.
// - Seed(n) restarts it on a fixed sequence: the host calls it for "-seed N", so a
//   headless run with the same options and seed repeats itself draw for draw. The
//   sequence for a seed is stable across platforms and builds. LastSeed() is the seed
//   of the last Seed() call (0 before any), so a run can be recorded and replayed.
// - Value() is in [0, 1] with both ends reachable (24-bit steps); Range(float a, b)
//   lies between a and b inclusive in either order; Range(int a, b) is a..b-1 without
//   modulo bias, and a when b <= a; InsideUnitCircle() is uniform over the closed disc.
// - Choices that must match a layout or a replay use the game's seeded generator, not
//   this one. Process-wide state for the logic thread only; nothing allocates.
// - Another thread that needs random numbers (the sound synthesis at start-up) holds
//   an OwnSequence: while it lives, that thread draws from a sequence of its own,
//   and the logic thread's sequence is never touched from there.
// - HsvToRgb: hue in turns (wraps, so 1.25 is 0.25; non-finite counts as 0),
//   saturation and value clamped to 0..1; alpha is 1.
#pragma once
#include <cstdint>

#include "platform/math.h"

namespace sb {

class Rand {
 public:
  // Restarts the fixed sequence of this seed.
  static void Seed(uint64_t seed);
  static uint64_t LastSeed();
  // 32 uniform bits.
  static uint32_t Bits();
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform between a and b, both included, in either order.
  static float Range(float a, float b);
  // Uniform in a..b-1; a when b <= a.
  static int Range(int a, int b);
  // Uniform over the disc of radius 1, edge included.
  static Vec2 InsideUnitCircle();

  // On the thread that makes it, until it goes: draws come from seed's sequence.
  class OwnSequence {
   public:
    explicit OwnSequence(uint64_t seed);
    ~OwnSequence();
    OwnSequence(const OwnSequence&) = delete;
    OwnSequence& operator=(const OwnSequence&) = delete;

   private:
    uint64_t _state;
    uint64_t* _outer;
  };
};

// Hue in turns (wrapping), saturation and value 0..1; opaque.
Color HsvToRgb(float h, float s, float v);

}  // namespace sb
