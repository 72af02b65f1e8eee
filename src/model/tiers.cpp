#include "model/tiers.h"

#include <algorithm>
#include <cmath>

#include "model/tools.h"
#include "platform/check.h"
#include "platform/random.h"
#include "platform/time.h"

namespace sb {

namespace {

// Zero-based step on the scale for a real tier (t >= 1); tiers past the top count as the top.
int Step(int t) { return std::min(t, Tiers::Max) - 1; }

}  // namespace

int Tiers::Major(int t) { return t <= 0 ? -1 : Step(t) / MinorsPerMajor; }

int Tiers::Minor(int t) { return t <= 0 ? 0 : Step(t) % MinorsPerMajor + 1; }

sb::Color Tiers::Rainbow(double seconds) {
  const double phase = seconds * 0.35;
  const float hue = std::clamp(float(phase - std::floor(phase)), 0.f, 1.f);
  return HsvToRgb(hue, 0.55f, 1.f);
}

sb::Color Tiers::ColorAt(int t, double seconds) {
  if (t <= 0) return sb::Color::White();
  // Tiers past the top are the top tier: the rainbow, never a read past MajorColors.
  const int m = Major(t);
  if (m >= RainbowMajor) return Rainbow(seconds);
  SB_ASSERT(m >= 0 && size_t(m) < MajorColors.size());
  return MajorColors[size_t(m)];
}

sb::Color Tiers::Color(int t) { return ColorAt(t, Time::RealNow()); }

std::string Tiers::StarIcons(int n) {
  std::string s;
  if (n <= 0) return s;
  s.reserve(StarToken.size() * size_t(n));
  for (int i = 0; i < n; ++i) s += StarToken;
  return s;
}

std::string Tiers::Stars(int t) { return t <= 0 ? std::string("시작") : StarIcons(Minor(t)); }

std::string Tiers::Label(int t) {
  if (t < 1) return "시작 도구";
  SB_ASSERT(Major(t) >= 0 && Major(t) < MajorCount);
  return std::string(Majors[size_t(Major(t))]) + " " + Stars(t);
}

float Tiers::IntervalMult(int t) {
  if (t < 1) return 1.f;
  SB_ASSERT(Major(t) >= 0 && Major(t) < MajorCount);
  return IntervalByMajor[size_t(Major(t))];
}

double Tiers::DamageMult(int t) {
  if (t <= 0) return 1;
  // The growth keeps the unclamped tier; only the interval factor saturates at the top.
  return std::pow(2.1, double(t - 1)) * double(IntervalMult(t)) / double(IntervalMult(1));
}

double Tiers::Attack(Tool tool, int t) {
  const ToolInfo& info = Tools::Get(tool);
  const float interval = info.Interval * IntervalMult(t);
  return double(info.DamageMult) * 100.0 * DamageMult(t) / double(interval) / 3.666666666666667;
}

float Tiers::Size(int t) {
  if (t <= 0) return 1;
  const int a = Step(t);
  return 1.f + float(a / 3) * 0.17f + float(a % 3) * 0.2f;
}

}  // namespace sb
