// Coin flights: a reward leaves a doused fire as a fan of coins that hop, flip, and
// then home in on the coin counter with growing speed. Each coin credits its share the
// moment it arrives, so the counter rises as the coins land.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/check.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/palette.h"

namespace sb {

namespace {

float R(float a, float b) { return Rand::Range(a, b); }
// The counter icon's middle sits a little above the node it hangs on.
constexpr Vec3 TargetLift{0, 0.3f, 0};
constexpr float FlipRate = 14;  // radians per second of the coin's flip

}  // namespace

double Fx::CoinShare(double total, int count) {
  if (count < 2) return total;
  const double even = total / double(count);
  if (!std::isfinite(total) || total == 0) return even;
  // Cut the even share down to a whole number of the total's last-place units: then
  // every sum of shares, and the remainder the last coin carries, is exact, and the
  // coins add up to the reward whatever order they land in.
  const double unit = std::max(std::ldexp(1.0, std::ilogb(total) - std::numeric_limits<double>::digits + 1),
                               std::numeric_limits<double>::denorm_min());
  return std::trunc(even / unit) * unit;
}

void Fx::Coins(Vec2 pos, double total, int count) {
  if (count < 2) count = 1;
  const double share = CoinShare(total, count);
  const double last = total - share * double(count - 1);
  const SpritePtr coin = Art::Load("coin");
  const SpritePtr& s = coin ? coin : Art::Circle();
  const Color c = coin ? Color::White() : Palette::Coin;
  const float size = coin ? 0.3f : 0.22f;
  for (int i = 0; i < count; ++i) {
    const double value = i == count - 1 ? last : share;
    // A fan of hops around the fire, each a little off its even slot.
    const float th = 2 * Pi * (float(i) / float(count) + R(-0.08f, 0.08f));
    const Vec2 vel{std::cos(th) * R(2.5f, 4.5f), R(3, 5) + std::sin(th) * R(1.5f, 3)};
    Bit* got = Spawn(s, pos, vel, 3, size, size, c, c, 3.2f, -11, OrderCoin, false);
    if (!got) {
      // Every bit is a flying coin: this one has no sprite, so it lands at once.
      if (_onCoin) _onCoin(value);
      continue;
    }
    got->IsCoin = true;
    SetKind(*got, KindCoin);
    const int index = BitIndex(*got);
    _endsAt[size_t(index)] = std::numeric_limits<double>::infinity();
    const auto at = std::lower_bound(_coins.begin(), _coins.end(), index);
    SB_ASSERT_MSG(at == _coins.end() || *at != index, "a coin's bit is listed once (no coin is sent while coins land)");
    _coins.insert(at, index);
    got->CoinValue = value;
    got->FlightFrom = -1;
    got->HomeDelay = R(0.38f, 0.58f);
    got->Spin = R(0, 6);
  }
}

void Fx::DropCoins() {
  for (Bit& b : _bits)
    if (b.Active && b.IsCoin) {
      b.IsCoin = false;
      b.CoinValue = 0;
      Release(b);
    }
  _coins.clear();
}

bool Fx::CoinGoalNow(Vec2& goal) const {
  if (CoinUi) {
    goal = CoinUi().XY();
    return true;
  }
  if (_coinTarget && !_coinTarget->Destroyed()) {
    goal = (_coinTarget->Position() + TargetLift).XY();
    return true;
  }
  return false;
}

void Fx::StepCoin(Bit& b, float dt) {
  Node& tr = *b.Tr;
  if (b.Life < b.HomeDelay) {
    // The hop: thrown, slowed, falling, and flipping about its upright axis.
    b.Vel = (b.Vel + Vec2(0, b.Gravity * dt)) / (1 + dt * b.Drag);
    tr.LocalPosition.x += b.Vel.x * dt;
    tr.LocalPosition.y += b.Vel.y * dt;
    // Size and flip are worked out afresh each frame: a frame not drawn leaves them.
    if (Seen) tr.LocalScale = {b.S0 * std::cos(FlipRate * b.Life + b.Spin), b.S0, 1};
    return;
  }
  Vec2 goal;
  if (b.FlightFrom < 0) b.Flight = tr.LocalPosition.XY();
  Vec2 at = b.Flight;
  // With no counter to fly to, the coin lands where it is.
  if (!CoinGoalNow(goal)) goal = at;
  const Vec2 to = goal - at;
  const float dist = to.Magnitude();
  if (b.FlightFrom < 0) b.FlightFrom = std::max(dist, 0.001f);
  const float reach = dt * (8 + 126 * (b.Life - b.HomeDelay));
  at = dist <= reach ? goal : at + to * (reach / dist);
  b.Flight = at;
  const float left = Vec2::Distance(at, goal);
  if (Seen) {
    // Where it shows: bent from its flight onto the counter the player sees.
    Vec2 shown = at;
    if (CoinView) shown = at + (CoinView(at) - at) * Clamp01(1 - left / b.FlightFrom);
    tr.LocalPosition.x = shown.x;
    tr.LocalPosition.y = shown.y;
    const float s = b.S0 * Clamp(0.6f + 0.12f * left, 0.6f, 1.f);
    tr.LocalScale = {s, s, 1};
  }
  if (left > CoinArrive) return;
  const double value = b.CoinValue;
  b.IsCoin = false;
  b.CoinValue = 0;
  Release(b);
  if (_onCoin) _onCoin(value);
}

}  // namespace sb
