// Number parsing shared by the command line's reader and its checker: the whole text
// must be the number (spaces and a leading '+' aside), with a point as the decimal
// separator whatever the locale.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace sb::args {

// The ranges a run can use. The camera's half-height: below 1 a duck fills the screen and
// the geometry degenerates, above 100 the floor is a speck. The time scale: at 0 the
// clock stops and a timed run never ends; past 100 a frame jumps whole seconds.
constexpr float CamSizeMin = 1, CamSizeMax = 100;
constexpr float TimeScaleMin = 0.05f, TimeScaleMax = 100;
constexpr float ClockMax = 1e7f;  // the latest quit or screenshot time, about 115 days
constexpr float ShowEveryMax = 3600;

inline std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

template <class T>
bool ParseNumber(std::string_view s, T& out) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  T v{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

inline bool ParseInt(std::string_view s, int& out) { return ParseNumber(s, out); }
// "WxH" in whole numbers.
inline bool ParseSize(std::string_view s, int& w, int& h) {
  const size_t x = s.find('x');
  return x != std::string_view::npos && ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h);
}
inline bool ParseFloat(std::string_view s, float& out) { return ParseNumber(s, out); }

}  // namespace sb::args
