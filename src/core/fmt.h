// The one formatter for large amounts shown to the player (coins, gems, damage, seeds):
// three significant figures at most, with a letter per factor of a thousand
// ("1.23a" = 1 230, "1.5b" = 1 500 000, ... "h"), so counters never outgrow their box.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace sb {

struct Fmt {
  // Letters per factor of 1000; the last one keeps counting past 1000 ("1000h").
  static constexpr std::array<std::string_view, 9> Suffix = {"", "a", "b", "c", "d", "e", "f", "g", "h"};

  // Below 1000 the whole part (rounded down); above, the scaled value with 0, 1 or 2
  // decimals (trailing zeros dropped, halves away from zero) and its letter.
  static std::string Num(double v);
  // A fixed number of decimals, halves away from zero: Fixed(2.345, 2) = "2.35",
  // Fixed(-1, 1) = "-1.0". Non-finite values show as "0".
  static std::string Fixed(double v, int decimals);
  // A whole number, halves away from zero, padded with zeros to at least width digits:
  // Padded(5.2, 3) = "005".
  static std::string Padded(double v, int width);
};

}  // namespace sb
