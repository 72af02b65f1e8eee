#include "base/config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "platform/log.h"

namespace sb {

namespace {

// A stage below 1 cannot occur in play (a damaged save could still hand one over);
// treating it as stage 1 keeps rooms and fire counts positive.
int AtLeastOne(int stage) { return stage < 1 ? 1 : stage; }

std::string_view Trim(std::string_view s) {
  constexpr std::string_view Space = " \t\r\n\f\v";
  size_t b = s.find_first_not_of(Space);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(Space);
  return s.substr(b, e - b + 1);
}

// A plain decimal number ("." as the mark, optional sign and exponent), whatever the
// device's locale; from_chars never consults it. Infinities and NaN are refused: one
// of them would poison every formula that reads the value.
bool ParseNumber(std::string_view text, double& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  double v = 0;
  auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (err != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

struct Tunable {
  std::string_view Name;
  std::variant<double*, float*, int*> Field;
};

const Tunable Tunables[] = {
    {"FireHpStageMult", &Config::FireHpStageMult},
    {"CoinStageMult", &Config::CoinStageMult},
    {"BossHpUnits", &Config::BossHpUnits},
    {"FiresGrow", &Config::FiresGrow},
    {"FiresPerChapter", &Config::FiresPerChapter},
    {"RescueGemChance", &Config::RescueGemChance},
    {"FloorGems", &Config::FloorGems},
    {"SeedK", &Config::SeedK},
    {"SeedPow", &Config::SeedPow},
    {"SleepAfter", &Config::SleepAfter},
};

// Stores v by the field's type; a value the type cannot hold (a float overflowing to
// infinity, an int out of range) is skipped like an unparsable one.
void Store(const Tunable& t, double v) {
  if (auto d = std::get_if<double*>(&t.Field)) {
    **d = v;
  } else if (auto f = std::get_if<float*>(&t.Field)) {
    float fv = float(v);
    if (std::isfinite(fv)) **f = fv;
  } else if (auto i = std::get_if<int*>(&t.Field)) {
    double tv = std::trunc(v);
    if (tv >= double(std::numeric_limits<int>::min()) && tv <= double(std::numeric_limits<int>::max()))
      **i = int(tv);
  }
}

}  // namespace

float Config::RoomWAt(int stage) {
  return std::min(RoomW + float(AtLeastOne(stage) - 1) * RoomGrowW, RoomMaxW);
}

float Config::RoomHAt(int stage) {
  return std::min(RoomH + float(AtLeastOne(stage) - 1) * RoomGrowH, RoomMaxH);
}

int Config::FiresAt(int stage) {
  int s = AtLeastOne(stage) - 1;
  int c = s / FloorsPerBuilding;  // zero-based building
  int f = s % FloorsPerBuilding;  // zero-based floor
  // The growth is single precision and rounds halves to even, as the room counts
  // always have; the sum is double so a huge stage or a tuned value cannot overflow.
  float g = std::min(FiresGrow, float(30.0 + 25.0 * c));
  float grown = std::nearbyint(g * float(f));
  double n = double(grown) + double(c) * FiresPerChapter + FiresPerFloor;
  // A negative tuned growth could push the count below zero: no floor has fewer than none.
  return int(std::clamp(n, 0.0, double(FiresMax)));
}

double Config::CardCost(int lv) { return CardBaseCost * std::pow(CardCostMult, lv); }
double Config::Pressure(int lv) { return PressureBase * std::pow(PressureMult, lv); }
double Config::Spray(int lv) { return SprayBase + SprayAdd * lv; }
double Config::Thanks(int lv) { return ThanksBase * std::pow(ThanksMult, lv); }

void Config::Tune(std::string_view overrides) {
  size_t start = 0;
  while (start <= overrides.size()) {
    size_t comma = overrides.find(',', start);
    std::string_view piece =
        overrides.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    start = comma == std::string_view::npos ? overrides.size() + 1 : comma + 1;

    // Exactly one "=": "a=b=c" and pieces without one are not overrides.
    size_t eq = piece.find('=');
    if (eq == std::string_view::npos || piece.find('=', eq + 1) != std::string_view::npos) continue;
    const std::string_view written = piece.substr(0, eq);
    std::string_view name = Trim(written);
    const Tunable* hit = nullptr;
    for (const auto& t : Tunables)
      if (t.Name == name) hit = &t;
    if (!hit) {
      // Fixed constants land here too: they are compiled in and never overridden. The
      // warning quotes the name as the player typed it, blanks and all.
      Logs::Warning("tune: " + std::string(written));
      continue;
    }
    double v = 0;
    if (ParseNumber(piece.substr(eq + 1), v)) Store(*hit, v);
  }
}

void Config::ResetTune() {
  FireHpStageMult = 1.14;
  CoinStageMult = 1.15;
  BossHpUnits = 261;
  FiresGrow = 80;
  FiresPerChapter = 10;
  RescueGemChance = 0.2f;
  FloorGems = 10;
  SeedK = 2;
  SeedPow = 1.5;
  SleepAfter = 180;
}

}  // namespace sb
