#include "base/seeded_random.h"

#include <climits>
#include <cmath>

#include "platform/check.h"

namespace sb {

namespace {
constexpr int32_t MSeed = 161803398;
}

SeededRandom::SeededRandom(int seed) {
  // Negative seeds fall back to their magnitude; INT_MIN has none that fits an int.
  int32_t s = seed == INT_MIN ? INT_MAX : (seed < 0 ? -seed : seed);
  // All arithmetic below stays in 0..Modulus-1 before each subtraction, so the
  // differences fit an int32: the fold of mj keeps large seeds in that range too.
  int32_t mj = MSeed - s;
  if (mj < 0) mj += Modulus;
  _state[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    int ii = (21 * i) % 55;
    _state[ii] = mk;
    mk = mj - mk;
    if (mk < 0) mk += Modulus;
    mj = _state[ii];
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i < 56; ++i) {
      _state[i] -= _state[1 + (i + 30) % 55];
      if (_state[i] < 0) _state[i] += Modulus;
    }
  }
}

int32_t SeededRandom::Sample() {
  if (++_first >= 56) _first = 1;
  if (++_second >= 56) _second = 1;
  int32_t r = _state[_first] - _state[_second];
  if (r == Modulus) r = Modulus - 1;
  if (r < 0) r += Modulus;
  SB_ASSERT_MSG(r >= 0 && r < Modulus, "the fold keeps every state entry, and so every sample, in range");
  _state[_first] = r;
  return r;
}

double SeededRandom::NextDouble() { return double(Sample()) / double(Modulus); }

int SeededRandom::Next(int n) {
  double d = NextDouble();
  if (n <= 0) return 0;
  int v = int(std::floor(d * n));
  // d < 1 already keeps v below n; the guard only documents the promise.
  return v < n ? v : n - 1;
}

}  // namespace sb
