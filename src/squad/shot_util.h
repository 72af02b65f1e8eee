// Small helpers the projectile and stream files share: colour moves, turning vectors,
// and sprite names composed without touching the heap.
#pragma once
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/math.h"
#include "platform/random.h"

namespace sb::shotutil {

// a moved k of the way to b, per channel (alpha too).
inline Color Toward(Color a, Color b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
// v turned counter-clockwise by deg degrees.
inline Vec2 Turn(Vec2 v, float deg) {
  const float r = deg * Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline float Frac(double v) { return float(v - std::floor(v)); }
// The angle of v in degrees.
inline float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * Rad2Deg; }
// A uniformly random unit vector.
inline Vec2 AnyDir() {
  const float a = Rand::Range(0.f, 2 * Pi);
  return {std::cos(a), std::sin(a)};
}

// A sprite name like "proj_gun_3" in a fixed buffer; valid until the next Name of the
// same buffer.
struct Name {
  char Buf[64];
  std::string_view Of(const char* prefix, int a) {
    const int n = std::snprintf(Buf, sizeof Buf, "%s%d", prefix, a);
    return {Buf, size_t(n < 0 ? 0 : std::min(n, int(sizeof Buf) - 1))};
  }
  std::string_view Of(const char* prefix, int a, int b) {
    const int n = std::snprintf(Buf, sizeof Buf, "%s%d_%d", prefix, a, b);
    return {Buf, size_t(n < 0 ? 0 : std::min(n, int(sizeof Buf) - 1))};
  }
  std::string_view Join(const char* head, std::string_view key) {
    const int n = std::snprintf(Buf, sizeof Buf, "%s%.*s", head, int(key.size()), key.data());
    return {Buf, size_t(n < 0 ? 0 : std::min(n, int(sizeof Buf) - 1))};
  }
  std::string_view Append(std::string_view key, const char* tail) {
    const int n = std::snprintf(Buf, sizeof Buf, "%.*s%s", int(key.size()), key.data(), tail);
    return {Buf, size_t(n < 0 ? 0 : std::min(n, int(sizeof Buf) - 1))};
  }
};

}  // namespace sb::shotutil
