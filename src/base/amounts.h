// Amounts of a currency stay numbers: at the top of the number range a credit stops at
// the largest finite value instead of turning the amount infinite, and a credit that is
// not a number is ignored.
#pragma once
#include <limits>

namespace sb {

inline double Saturated(double v) {
  constexpr double Max = std::numeric_limits<double>::max();
  return v > Max ? Max : v < -Max ? -Max : v;
}

inline void Credit(double& total, double amount) {
  if (amount == amount) total = Saturated(total + amount);
}

}  // namespace sb
