// The one formatter for large amounts shown to the player (coins, gems, damage, seeds):
// three significant figures at most, with a letter per factor of a thousand
// ("1.23a" = 1 230, "1.5b" = 1 500 000, ... "h"), so counters never outgrow their box.
// A player who prefers it sees scientific form instead ("1.23e15"), a comfort setting.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

struct Fmt {
  // Letters per factor of 1000; the last one keeps counting past 1000 ("1000h").
  static constexpr std::array<std::string_view, 9> Suffix = {"", "a", "b", "c", "d", "e", "f", "g", "h"};

  // Below 1000 the whole part (rounded down); above, the scaled value with 0, 1 or 2
  // decimals (trailing zeros dropped, halves away from zero) and its letter.
  // In scientific notation (a comfort setting) the same amounts read "1.23e3".
  static std::string Num(double v);
  // Num in the game's letters whatever the setting: the event log and its readers.
  static std::string Letters(double v);
  // Three significant figures and the power of ten: 1230 → "1.23e3", 1e15 → "1e15";
  // below 1000 the whole part, as in Num.
  static std::string Scientific(double v);
  // A fixed number of decimals, halves away from zero: Fixed(2.345, 2) = "2.35",
  // Fixed(-1, 1) = "-1.0". Non-finite values show as "0".
  static std::string Fixed(double v, int decimals);
  // A whole number, halves away from zero, padded with zeros to at least width digits:
  // Padded(5.2, 3) = "005".
  static std::string Padded(double v, int width);

 private:
  static std::optional<std::string> Small(double v);
};

}  // namespace sb
