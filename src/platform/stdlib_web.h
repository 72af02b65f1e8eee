// What the C++ library of the browser's compiler (emscripten 3.1.6) lacks of C++20: it
// declares std::to_chars and std::from_chars for integers only, and has no std::bit_cast.
// The web build puts this header before every file (-include), so code written against
// the standard builds there too. Numbers are written as the shortest text that reads back
// to the same value, locale-free (the browser's C library has only the "C" locale).
#pragma once
#ifdef __cplusplus
#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace web_charconv {

template <class T>
to_chars_result Shortest(char* first, char* last, T value) {
  char buf[64];
  int n = 0;
  if (std::isnan(value)) {
    n = std::snprintf(buf, sizeof buf, std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    n = std::snprintf(buf, sizeof buf, value < 0 ? "-inf" : "inf");
  } else {
    // The fewest significant digits that read back exactly.
    for (int digits = 1; digits <= 17; ++digits) {
      n = std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
      T back = std::is_same_v<T, float> ? T(std::strtof(buf, nullptr)) : T(std::strtod(buf, nullptr));
      if (back == value) break;
    }
  }
  if (n < 0 || last - first < n) return {last, errc::value_too_large};
  std::memcpy(first, buf, size_t(n));
  return {first + n, errc{}};
}

template <class T>
from_chars_result Parse(const char* first, const char* last, T& value, chars_format fmt) {
  // strtod skips blanks and takes a '+', hexadecimal and more: the standard form is
  // checked first, then copied out so the parse stops at `last`.
  const char* p = first;
  if (p < last && *p == '-') ++p;
  bool digits = false;
  const char* q = p;
  while (q < last && *q >= '0' && *q <= '9') ++q, digits = true;
  if (q < last && *q == '.') {
    ++q;
    while (q < last && *q >= '0' && *q <= '9') ++q, digits = true;
  }
  bool special = !digits && last - p >= 3 &&
                 (strncasecmp(p, "inf", 3) == 0 || strncasecmp(p, "nan", 3) == 0);
  if (!digits && !special) return {first, errc::invalid_argument};
  if (digits && q < last && (*q == 'e' || *q == 'E') && fmt != chars_format::fixed) {
    const char* e = q + 1;
    if (e < last && (*e == '+' || *e == '-')) ++e;
    if (e < last && *e >= '0' && *e <= '9') {
      while (e < last && *e >= '0' && *e <= '9') ++e;
      q = e;
    }
  } else if (digits && fmt == chars_format::scientific) {
    return {first, errc::invalid_argument};
  }
  std::string text(first, special ? last : q);
  errno = 0;
  char* end = nullptr;
  T v = std::is_same_v<T, float> ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
  const char* stop = first + (end - text.c_str());
  if (end == text.c_str()) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = v;
  return {stop, errc{}};
}

}  // namespace web_charconv

inline to_chars_result to_chars(char* first, char* last, double value) {
  return web_charconv::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return web_charconv::Shortest(first, last, value);
}
// With a format: the fewest digits in that form that read back to the same value.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
  if (fmt == chars_format::general || !std::isfinite(value)) return web_charconv::Shortest(first, last, value);
  const char* form = fmt == chars_format::fixed ? "%.*f" : "%.*e";
  char buf[400];
  int n = 0;
  for (int digits = 0; digits <= 17; ++digits) {
    n = std::snprintf(buf, sizeof buf, form, digits, value);
    if (n > 0 && std::strtod(buf, nullptr) == value) break;
  }
  if (n <= 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buf, size_t(n));
  return {first + n, errc{}};
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return web_charconv::Parse(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  return web_charconv::Parse(first, last, value, fmt);
}

}  // namespace std
#endif
