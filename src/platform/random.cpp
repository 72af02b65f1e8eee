#include "platform/random.h"

#include <chrono>
#include <cmath>

namespace sb {

namespace {

// PCG32 (XSH RR). The stream constant is fixed so that only the state depends on the seed.
constexpr uint64_t Multiplier = 6364136223846793005ull;
constexpr uint64_t Increment = 1442695040888963407ull;

uint64_t SplitMix64(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

uint32_t Step(uint64_t& state) {
  uint64_t old = state;
  state = old * Multiplier + Increment;
  auto xorShifted = uint32_t(((old >> 18) ^ old) >> 27);
  auto rot = uint32_t(old >> 59);
  return (xorShifted >> rot) | (xorShifted << ((32 - rot) & 31));
}

uint64_t SeededState(uint64_t seed) {
  uint64_t state = 0;
  Step(state);
  state += seed;
  Step(state);
  return state;
}

uint64_t ClockEntropy() {
  auto wall = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
  auto mono = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  int local = 0;  // its address differs from run to run where the stack is randomised
  return SplitMix64(wall ^ SplitMix64(mono ^ uint64_t(reinterpret_cast<uintptr_t>(&local))));
}

// The sequence an OwnSequence gives its thread; null: the shared one.
thread_local uint64_t* t_own = nullptr;

// Seeded on first use rather than by a global initialiser, so a call from another
// file's start-up code still gets a seeded generator.
uint64_t& Shared() {
  static uint64_t state = SeededState(ClockEntropy());
  return state;
}

uint64_t& State() { return t_own ? *t_own : Shared(); }

uint64_t g_lastSeed = 0;

}  // namespace

void Rand::Seed(uint64_t seed) {
  g_lastSeed = seed;
  Shared() = SeededState(seed);
}

Rand::OwnSequence::OwnSequence(uint64_t seed) : _state(SeededState(seed)), _outer(t_own) { t_own = &_state; }

Rand::OwnSequence::~OwnSequence() { t_own = _outer; }

uint64_t Rand::LastSeed() { return g_lastSeed; }

uint32_t Rand::Bits() { return Step(State()); }

float Rand::Value() {
  // 24 bits fill a float's mantissa exactly; dividing (not multiplying by a rounded
  // reciprocal) makes the top draw exactly 1.
  return float(Bits() >> 8) / 16777215.f;
}

float Rand::Range(float a, float b) {
  float v = a + (b - a) * Value();
  // a + (b - a) need not land exactly on b in floating point; keep the promise.
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Rand::Range(int a, int b) {
  if (b <= a) return a;
  uint32_t span = uint32_t(int64_t(b) - int64_t(a));
  // Lemire's multiply-and-reject: unbiased for every span with one multiply most times.
  uint64_t m = uint64_t(Bits()) * span;
  if (uint32_t(m) < span) {
    uint32_t threshold = uint32_t(-span) % span;
    while (uint32_t(m) < threshold) m = uint64_t(Bits()) * span;
  }
  return int(int64_t(a) + int64_t(m >> 32));
}

Vec2 Rand::InsideUnitCircle() {
  // Rejection from the square: uniform, no trigonometry, about 1.27 tries per point.
  for (;;) {
    float x = Value() * 2.f - 1.f, y = Value() * 2.f - 1.f;
    if (x * x + y * y <= 1.f) return {x, y};
  }
}

Color HsvToRgb(float h, float s, float v) {
  h = std::isfinite(h) ? h - std::floor(h) : 0.f;
  s = Clamp01(s);
  v = Clamp01(v);
  float h6 = h * 6.f;
  int sector = int(h6);
  if (sector > 5) sector = 5;  // h just under 1 may round up to 6
  float f = h6 - float(sector);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

}  // namespace sb
