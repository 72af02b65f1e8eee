// The reproducible random source: room layouts, fire spots, fire sizes and kinds and
// the forest are drawn from it, so the same seed must give the same floor on every
// device and in every version. It is a subtractive generator (modulus 2^31 - 1, a lag
// table of 55 entries); changing any step here changes every player's rooms.
//
// Seeds are meant to be non-negative. A negative seed counts by its absolute value
// (the smallest int, whose absolute value does not fit, counts as the largest int).
// Seeds above 161803398 are folded back into the modulus so that every state entry,
// and so every sample, stays in range; below that the fold never applies.
#pragma once
#include <array>
#include <cstdint>

namespace sb {

class SeededRandom {
 public:
  static constexpr int32_t Modulus = 2147483647;  // 2^31 - 1

  explicit SeededRandom(int seed);

  // A value in [0, 1): the next raw sample divided by the modulus.
  double NextDouble();
  // A whole number in 0..n-1 (floor of NextDouble() * n); always consumes one sample,
  // and gives 0 when n <= 0 so a caller never indexes outside its table.
  int Next(int n);

 private:
  // One raw sample in 0..Modulus-1.
  int32_t Sample();

  // Entries 1..55 hold the lag table; entry 0 is unused so indices match the recurrence.
  std::array<int32_t, 56> _state{};
  int _first = 0;
  int _second = 21;
};

}  // namespace sb
