// A fire's life: construction with its art or shapes, the hit reaction and dying.
// How it looks from frame to frame is fire_visual.cpp.
#include "fire/fire_imp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "base/fire_kind_name.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/world.h"

namespace sb {

namespace {

constexpr int BossOrder = 22000;
constexpr float BossHitGap = 0.45f;  // a boss flashes at most this often, however fast it is sprayed

// Height art is drawn at, world units: the big fire towers, the wide one crouches.
float ArtHeight(bool big, FireKind kind) {
  if (big) return 1.6f;
  if (kind == FireKind::Wide) return 0.7f;
  if (kind == FireKind::Trio) return 0.95f;
  return 1.05f;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

FireImp::FireImp(Node* parent, Vec2 pos, double hp, double coinMult, bool big, FireKind kind, float sizeMult,
                 std::optional<std::string_view> bossArt)
    : Pos(pos), Hp(hp), MaxHp(hp), CoinMult(coinMult), Big(big), Kind(kind) {
  _baseSize = (big ? 1.45f : 1.08f) * sizeMult;
  _seed = Rand::Value() * 10;
  PreparePhases();

  std::string name(FireKindName(kind));
  if (big) name += "_Big";
  Root = Scene::Create(name, parent);
  Root->LocalPosition = Vec3(Pos);

  const bool art = FindArt(bossArt);
  const int order = _isBoss ? BossOrder : World::Order(Pos.y);
  if (art)
    BuildArt(order);
  else if (kind == FireKind::Target)
    BuildTarget(order);
  else
    BuildShapes(order);

  World::Shadow(Root, {0, big ? -0.55f : -0.42f}, big ? 1.25f : 0.95f, order - 5);
  if (_isBoss)
    _heat = Art::Make("heat", Art::Glow(), Color(1, 0.55f, 0.2f, 0.45f), Root, Vec3(0, 0.35f), {2.2f, 2}, order - 4);
  _depth = World::Depth(Pos.y);
  if (!_isBoss) BuildBar();
  VisualUpdate(0);
}

bool FireImp::FindArt(std::optional<std::string_view> bossArt) {
  _isBoss = bossArt.has_value();
  std::string prefix;
  if (bossArt && Art::Load(std::string(*bossArt) + "_0"))
    prefix = *bossArt;
  else if (Big && (Art::Load("fire_boss_0") || Art::Load("fire_boss")))
    prefix = "fire_boss";
  else
    prefix = "fire_" + Lower(FireKindName(Kind));

  // Bosses take the richest complete set; ordinary fires have four frames at most.
  static constexpr int BossCounts[] = {16, 8, 4};
  static constexpr int PlainCounts[] = {4};
  const int* counts = _isBoss ? BossCounts : PlainCounts;
  const int numCounts = _isBoss ? 3 : 1;
  for (int k = 0; k < numCounts; ++k) {
    if (auto frames = Art::Frames(prefix, counts[k])) {
      _anim = std::move(*frames);
      return _isArt = true;
    }
  }
  if (SpritePtr single = Art::Load(prefix)) {
    _anim.clear();
    _isArt = true;
    // Kept as the one picture BuildArt shows; no frame set means no frame changes.
    _mainColor = Color::White();
    _main = Art::Make("body", single, Color::White(), Root, {}, {1, 1}, 0);
    return true;
  }
  return _isArt = false;
}

void FireImp::BuildArt(int order) {
  const float hA = ArtHeight(Big, Kind);
  if (!_main) _main = Art::Make("body", _anim.front(), Color::White(), Root, {}, {1, 1}, 0);
  const float h0 = _main->Sprite ? _main->Sprite->Size().y : 0.f;
  _artH0 = h0 > 0 ? h0 : 1.f;
  _mainScale0 = hA / _artH0;
  _artY0 = hA / 2 - 0.35f;
  _mainColor = Color::White();
  _main->Tint = Color::White();
  _main->SortingOrder = order;
  _main->Owner()->LocalPosition = Vec3(0, _artY0);
  _main->Owner()->LocalScale = {_mainScale0, _mainScale0, 1};
  Art::UseAsh(_main);
  if (_anim.size() >= 16) {
    // The frame being left fades out on top of the new one, so pose changes never pop.
    _fade = Art::Make("fade", _anim.front(), Color(1, 1, 1, 0), Root, Vec3(0, _artY0), {_mainScale0, _mainScale0},
                      order + 1);
    Art::UseAsh(_fade);
    _fade->Enabled = false;
  }
}

void FireImp::BuildBar() {
  // Above every fire of the floor, nearer rows over farther ones (halves to even).
  const int order = 21500 - int(std::nearbyint(Pos.y * 10));
  _barW = Big ? 1.1f : 0.72f;
  _barTop = Big ? 1.5f : ArtHeight(Big, Kind) - 0.1f;
  _bar = Art::Make("bar", Art::Pill(0.1f), Color(0.2f, 0.13f, 0.1f, 0.92f), Root, Vec3(0, _barTop), {1, 1}, order);
  _bar->Mode = DrawMode::Sliced;
  _bar->Size = {_barW, 0.2f};
  _barFill = Art::Make("fill", Art::Pill(0.065f), Color(1, 0.55f, 0.15f, 1), _bar->Owner(), {}, {1, 1}, order + 1);
  _barFill->Mode = DrawMode::Sliced;
  _barFill->Size = {_barW - 0.07f, 0.13f};
  // Full health shows no bar; the first hit brings it up.
  _bar->Owner()->SetActive(false);
}

float FireImp::HealthFraction() const {
  if (MaxHp > 0) return Clamp01(float(Hp / MaxHp));
  return Hp > 0 ? 1.f : 0.f;
}

void FireImp::OnHit() {
  const double now = Time::Now();
  if (_isBoss && now - _lastPunch < BossHitGap) return;
  _lastPunch = now;
  // A hit landing while the last flash is still bright is the same volley, not a new hit.
  if (_punch < 0.3f) ++_hits;
  _punch = 1;
}

void FireImp::StartDying(float dur) {
  _dieT = 0;
  Dying = true;
  _dieDur = dur;
  if (!_anim.empty()) ShowFrame(_anim.size() >= 16 ? 11 : 3, false);
  if (_fade) _fade->Enabled = false;
  if (_bar) _bar->Owner()->SetActive(false);
  _barShown = false;
}

bool FireImp::Tick(float dt, bool drawn) {
  if (Dying) {
    _dieT += dt;
    // A zero-length death ends at once instead of dividing by zero.
    const float t = _dieDur > 0 ? Clamp01(_dieT / _dieDur) : 1.f;
    if (t >= 1) {
      if (Root) Scene::Destroy(Root);
      Root = nullptr;
      _main = _fade = _heat = _bar = _barFill = nullptr;
      _wobblers.clear();
      return false;
    }
    TickDying(t);
    return true;
  }
  _punch = std::max(0.f, _punch - 10 * dt);
  if (Appear < 1) Appear = std::min(1.f, Appear + 1.4f * dt);
  VisualUpdate(dt, drawn);
  return true;
}

void FireImp::TickDying(float t) {
  if (!Root) return;
  const float f = HealthFraction();
  if (_isBoss) {
    // The boss flattens and spreads into the roof.
    const float d = _baseSize * _depth * (0.4f + 0.6f * f);
    const float sx = (1 - 0.6f * t) * (1 + 0.35f * std::sin(t * Pi / 2)) * d;
    const float sy = (1 - t) * (1 - t) * d;
    Root->LocalScale = {sx, sy, 1};
    return;
  }
  // A quick swell, then a shrink to nothing.
  const float b = t < 0.35f ? 1 + 0.35f * (t / 0.35f) : 1.35f * (1 - (t - 0.35f) / 0.65f);
  const float c = _baseSize * _depth * (0.45f + 0.55f * f) * b;
  const float a = t < 0.35f ? 0.9f : 1.f;
  Root->LocalScale = {1.1f * c, a * c, 1};
  // A picture loses its ash and flash; a shape turns white as it goes out.
  if (_isArt)
    Art::SetAsh(_main, 0, 0);
  else if (_main)
    _main->Tint = Color::White();
}

}  // namespace sb
