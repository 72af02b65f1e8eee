#include "base/fmt.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/comfort.h"

namespace sb {

namespace {

// x (finite, >= 0) with at most `decimals` decimals, trailing zeros dropped unless
// `pad` keeps exactly that many. Rounding works on the 15 significant digits a player
// would read, half away from zero: 1005 scales to 1.005 and shows "1.01", although the
// nearest double lies just below.
std::string Decimal(double x, int decimals, bool pad = false) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", x);  // d.dddddddddddddde[+-]xx
  std::string digits;
  digits.reserve(17);
  digits += buf[0];
  digits.append(buf + 2, 14);
  int exp10 = std::atoi(buf + 17);
  int point = exp10 + 1;        // digits before the decimal point
  int keep = point + decimals;  // digits that survive the rounding
  if (keep < 0) return pad && decimals > 0 ? "0." + std::string(size_t(decimals), '0') : "0";
  if (keep < int(digits.size())) {
    bool up = digits[size_t(keep)] >= '5';
    digits.resize(size_t(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
      if (i >= 0) {
        ++digits[size_t(i)];
      } else {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
  }
  if (int(digits.size()) < point) digits.append(size_t(point) - digits.size(), '0');
  std::string out = point > 0 ? digits.substr(0, size_t(point)) : "0";
  std::string frac = point >= 0 ? digits.substr(size_t(point)) : std::string(size_t(-point), '0') + digits;
  if (pad) {
    frac.resize(size_t(decimals), '0');
  } else {
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
  }
  if (!frac.empty()) out += '.' + frac;
  return out;
}

}  // namespace

std::string Fmt::Num(double v) {
  return Comfort::Notes() == Comfort::Notation::Scientific ? Scientific(v) : Letters(v);
}

// What both notations share: NaN, infinities and everything below 1000.
std::optional<std::string> Fmt::Small(double v) {
  // A NaN reaching a counter is a bug elsewhere; showing 0 beats "nan" on screen.
  if (std::isnan(v)) return "0";
  if (std::isinf(v)) return v > 0 ? "\xE2\x88\x9E" : "-\xE2\x88\x9E";  // the infinity sign
  if (v < 1000) {
    double f = std::floor(v);
    if (f == 0) return "0";  // no "-0" for -0.0
    if (f > 0) return Decimal(f, 0);
    std::string out(1, '-');
    out += Decimal(-f, 0);
    return out;
  }
  return std::nullopt;
}

std::string Fmt::Letters(double v) {
  if (std::optional<std::string> s = Small(v)) return *s;
  size_t i = 0;
  while (v >= 1000 && i + 1 < Suffix.size()) {
    v /= 1000;
    ++i;
  }
  // The pattern is chosen before rounding, so 999 999 becomes "1000a", not "1b".
  int decimals = v >= 100 ? 0 : (v >= 10 ? 1 : 2);
  return Decimal(v, decimals) + std::string(Suffix[i]);
}

std::string Fmt::Scientific(double v) {
  if (std::optional<std::string> s = Small(v)) return *s;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", v);
  int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
  std::string mantissa = Decimal(v / std::pow(10.0, exp10), 2);
  // 9.995e3 rounds up to the next power: "1e4", not "10e3".
  if (mantissa == "10") {
    mantissa = "1";
    ++exp10;
  }
  return mantissa + "e" + std::to_string(exp10);
}

std::string Fmt::Fixed(double v, int decimals) {
  if (!std::isfinite(v)) v = 0;
  decimals = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
  // Rounded in decimal digits like Num, so 0.145 shows "0.15" at two decimals as 0.15
  // shows "0.2" at one, although neither is exact in binary.
  std::string out = Decimal(std::fabs(v), decimals, true);
  // No "-0.00": a minus only before a figure that is not all zeros.
  if (v < 0 && out.find_first_not_of("0.") != std::string::npos) out.insert(out.begin(), '-');
  return out;
}

std::string Fmt::Padded(double v, int width) {
  if (!std::isfinite(v)) v = 0;
  double r = std::round(v);
  if (r == 0) r = 0;
  char buf[64];
  if (std::fabs(r) >= 1e18) return Fixed(r, 0);
  std::snprintf(buf, sizeof buf, "%0*lld", width < 1 ? 1 : (width > 20 ? 20 : width), (long long)r);
  return buf;
}

}  // namespace sb
