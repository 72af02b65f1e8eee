// The command queue and the rounding of the numbers commands carry.
#include "automation/command.h"

#include <cmath>

namespace sb {

int32_t ToMillionths(float v) {
  if (!std::isfinite(v)) return 0;
  const double m = std::nearbyint(double(v) * 1e6);
  constexpr double Top = 2e9;
  return int32_t(m > Top ? Top : m < -Top ? -Top : m);
}

float FromMillionths(int32_t m) { return float(double(m) / 1e6); }

bool CommandQueue::Push(const Command& c) {
  if (_n >= Capacity) return false;
  _items[size_t(_n++)] = c;
  return true;
}

bool CommandQueue::PushLatest(const Command& c) {
  if (_n > 0 && _items[size_t(_n - 1)].Kind == c.Kind) {
    _items[size_t(_n - 1)] = c;
    return true;
  }
  return Push(c);
}

}  // namespace sb
