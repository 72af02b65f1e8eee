// How a living fire looks each frame: its wobble and pop-in, the swell of a hit, the
// health bar, the frame chosen from its art, and the boss glow. Only the clock and the
// free random source are read here.
#include <algorithm>
#include <cmath>

#include "base/comfort.h"
#include "fire/fire_imp.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"

namespace sb {

namespace {

constexpr float FadeTime = 0.12f;  // cross-fade between two boss poses

float Decay(float v, float dt) { return std::max(0.f, v - dt); }
// Whole steps of rate per second since the start, for frame cycles.
long long Steps(double now, double rate) { return (long long)std::floor(now * rate); }
// Position in a cycle of n, never negative even before the clock's zero.
size_t Cycle(long long steps, long long n) { return size_t(((steps % n) + n) % n); }

// Each kind breathes at its own pace: the twins fast, the smoke slowly.
constexpr double Paces[] = {7, 16, 3};
int PaceOf(FireKind k) { return k == FireKind::Twin ? 1 : k == FireKind::Smoke ? 2 : 0; }
// Multiples of a fire's phase its motions run at: the two breaths and the fox's hop,
// then the sideways and the upward sway of loose parts.
constexpr double Harmonics[] = {1, 2.3, 0.5, 1.3, 1.1};
constexpr int NumBody = 3;
// The boss glow pulses on the clock itself.
constexpr double GlowRates[] = {3.1, 7.3, 6, 2.3};

// The clock's sines and cosines, worked out once per frame for every fire; a fire adds
// its own phase by the angle sum, so five hundred fires need no trigonometry of their own.
struct ClockWaves {
  double Now = -1e300;
  float Sin[3][5] = {}, Cos[3][5] = {};
  float Glow[4] = {};
};

const ClockWaves& WavesAt(double now) {
  static ClockWaves w;
  if (w.Now == now) return w;
  w.Now = now;
  for (int s = 0; s < 3; ++s)
    for (int h = 0; h < 5; ++h) {
      const double a = Harmonics[h] * Paces[s] * now;
      w.Sin[s][h] = float(std::sin(a));
      w.Cos[s][h] = float(std::cos(a));
    }
  for (int g = 0; g < 4; ++g) w.Glow[g] = float(std::sin(GlowRates[g] * now));
  return w;
}

}  // namespace

void FireImp::PreparePhases() {
  for (int h = 0; h < NumBody; ++h) {
    _seedSin[size_t(h)] = float(std::sin(Harmonics[h] * _seed));
    _seedCos[size_t(h)] = float(std::cos(Harmonics[h] * _seed));
  }
}

std::array<float, 4> FireImp::SwayPhase(float seed, float offset) {
  const double x = Harmonics[3] * seed + offset, y = Harmonics[4] * seed + offset;
  return {float(std::sin(x)), float(std::cos(x)), float(std::sin(y)), float(std::cos(y))};
}

void FireImp::VisualUpdate(float dt, bool drawn) {
  if (!Root) return;
  const double now = Time::Now();
  const double p = _seed + now * Paces[PaceOf(Kind)];
  if (drawn) Pose(now);
  UpdateFrames(dt, now, p);
  if (!drawn) return;
  const float flash = _punch > 0.5f ? (_isBoss ? 0.4f : 0.7f) : 0.f;
  if (_fade && _fadeT > 0) Art::SetAsh(_fade, 0, flash);

  if (_heat) {
    const float* glow = WavesAt(now).Glow;
    const float g = 1 + 0.08f * glow[0] + 0.03f * glow[1];
    const float r = Angry ? 1.35f : 1.f;
    _heat->Owner()->LocalScale = {2.2f * g * r, 2 * g * r, 1};
    if (_punch > 0.5f)
      _heat->Tint = Color(1, 0.9f, 0.7f, 0.6f);
    else if (Angry)
      _heat->Tint = Color(1, 0.25f, 0.12f, 0.55f + 0.12f * glow[2]);
    else
      _heat->Tint = Color(1, 0.55f, 0.2f, 0.4f + 0.08f * glow[3]);
  } else if (_main) {
    _main->Tint = _punch > 0.5f ? Color::White() : _mainColor;
  }
}

void FireImp::Pose(double now) {
  const ClockWaves& wv = WavesAt(now);
  const int pace = PaceOf(Kind);
  const float* cs = wv.Sin[pace];
  const float* cc = wv.Cos[pace];
  // sin(seed + clock) by the angle sum, for each harmonic of the body.
  const float w1 = _seedSin[0] * cc[0] + _seedCos[0] * cs[0];
  const float w2 = _seedSin[1] * cc[1] + _seedCos[1] * cs[1];
  const float lift = Kind == FireKind::Fox ? std::fabs(_seedSin[2] * cc[2] + _seedCos[2] * cs[2]) * 0.12f : 0.f;

  // Pop-in overshoots a little before settling, as if the fire sprang up.
  float k = 1;
  if (Appear < 1) {
    const float a = Appear - 1;
    k = std::max(0.f, 1 + 2.70158f * a * a * a + 1.70158f * a * a);
  }
  const float f = HealthFraction();
  const float m = _isBoss ? 0.4f : 0.45f;
  const float e = (m + (1 - m) * f) * _baseSize * _depth;
  const float h = 1 + 0.1f * _punch;
  const float s = 1 + 0.05f * w1 + 0.03f * w2;
  // Squash and stretch keep the area, so the wobble reads as breathing, not growing.
  Root->LocalScale = {k * h * s * e, k * h * (2 - s) * e, 1};
  Root->LocalPosition = Vec3(Pos.x, Pos.y + lift);

  // Loose parts sway on their own phases: sin(a + clock) sideways, cos(b + clock) up.
  for (size_t i = 0; i < _wobblers.size(); ++i) {
    const auto& ph = _wobblePhase[i];
    const float sx = ph[0] * cc[3] + ph[1] * cs[3];
    const float cy = ph[3] * cc[4] - ph[2] * cs[4];
    _wobblers[i]->LocalPosition = Vec3(_wobbleBase[i].x + 0.05f * sx, _wobbleBase[i].y + 0.04f * cy);
  }

  const float flash = _punch > 0.5f ? (_isBoss ? 0.4f : 0.7f) * Comfort::MotionScale() : 0.f;
  if (_isArt) Art::SetAsh(_main, 0, flash);
  if (!_isBoss && _bar) UpdateBar(f);
}

void FireImp::UpdateBar(float f) {
  Node* bar = _bar->Owner();
  // Only a fire being worked on shows its bar: damaged and hit a moment ago. On a
  // crowded floor the bars of fires left half-doused would pile into columns.
  const bool show = f < 0.999f && Time::Now() - _lastPunch < BarShowSeconds;
  bar->SetActive(show);
  _barShown = show;
  if (!show) return;
  // Counter-scaled against the wobbling root, so the bar keeps one steady size per row.
  const Vec3 rs = Root->LocalScale;
  bar->LocalPosition = Vec3(0, _barTop);
  bar->LocalScale = {_depth / std::max(rs.x, 0.01f), _depth / std::max(rs.y, 0.01f), 1};
  _bar->Size = {_barW, 0.2f};
  const float iw = _barW - 0.07f;
  const float fill = std::max(f * iw, 0.13f);
  _barFill->Owner()->LocalPosition = Vec3(fill / 2 - iw / 2, 0);
  _barFill->Size = {fill, 0.13f};
  // Amber when full, red when nearly out.
  _barFill->Tint = Color(1, 0.22f + 0.56f * f, 0.12f + 0.1f * f, 1);
}

Vec2 FireImp::BarCentre() const {
  const Vec3 p = Root->LocalPosition;
  return {p.x, p.y + _barTop * Root->LocalScale.y};
}

void FireImp::HideBar() {
  SB_ASSERT(_bar);
  _bar->Owner()->SetActive(false);
  _barShown = _barCovered = false;
}

void FireImp::UpdateFrames(float dt, double now, double phase) {
  const size_t n = _anim.size();
  if (n == 0) return;
  if (n >= 16) {
    if (_fade && _fadeT > 0) {
      _fadeT = std::max(0.f, _fadeT - dt);
      _fade->Tint = Color(1, 1, 1, _fadeT / FadeTime);
      if (_fadeT <= 0) _fade->Enabled = false;
    }
    ShowFrame(BossFrame(dt, now), true);
    return;
  }
  if (n >= 8) {
    _laughNext -= dt;
    RoarT = Decay(RoarT, dt);
    if (_laughNext <= 0) {
      if (Angry) {
        RoarT = 0.6f;
        _laughNext = Rand::Range(1.5f, 2.5f);
      } else {
        _laughT = 0.9f;
        _laughNext = Rand::Range(5.f, 8.f);
      }
    }
    _laughT = Decay(_laughT, dt);
    static constexpr int Idle[] = {0, 7, 1, 7};
    int i;
    if (_punch > 0.2f)
      i = 2;
    else if (IntroHold || Appear < 1)
      i = 6;
    else if (RoarT > 0)
      i = 4;
    else if (_laughT > 0)
      i = 5;
    else
      i = Idle[Cycle(Steps(now, 2.2), 4)];
    ShowFrame(i, false);
    return;
  }
  // Two frames flicker at the kind's own pace; a hit shows the hurt frame.
  ShowFrame(_punch > 0.2f ? 2 : int(Cycle(Steps(0.6 * phase, 1), 2)), false);
}

int FireImp::BossFrame(float dt, double now) {
  _laughNext -= dt;
  RoarT = Decay(RoarT, dt);
  EruptT = Decay(EruptT, dt);
  if (_laughNext <= 0) {
    if (Angry) {
      RoarT = 0.7f;
      _laughNext = Rand::Range(1.6f, 2.6f);
    } else {
      _laughT = 1.2f;
      _laughNext = Rand::Range(4.5f, 7.5f);
    }
  }
  _blinkNext -= dt;
  if (_blinkNext <= 0) {
    _blinkT = 0.16f;
    _blinkNext = Rand::Range(2.2f, 4.5f);
  }
  _laughT = Decay(_laughT, dt);
  _blinkT = Decay(_blinkT, dt);

  const bool low = Hp < 0.18 * MaxHp;
  if (_punch > 0.25f) return low ? 10 : 8 + int(Cycle(_hits, 2));
  if (IntroHold || Appear < 1) return 14;
  if (EruptT > 0) return 15;
  if (RoarT > 0) return 13;
  if (_laughT > 0) return Cycle(Steps(now, 6), 2) ? 7 : 6;
  if (low) return Cycle(Steps(now, 3), 2) ? 10 : 9;
  if (Angry) return Cycle(Steps(now, 2.5), 2) ? 12 : 14;
  if (_blinkT > 0) return 4;
  static constexpr int Idle[] = {0, 1, 0, 3, 2, 0, 5};
  return Idle[Cycle(Steps(now, 2.4), 7)];
}

void FireImp::ShowFrame(int i, bool crossFade) {
  if (!_main || i < 0 || size_t(i) >= _anim.size() || i == _frame) return;
  Node* node = _main->Owner();
  if (crossFade && _fade && _frame >= 0) {
    _fade->Sprite = _main->Sprite;
    _fade->Owner()->LocalPosition = node->LocalPosition;
    _fade->Owner()->LocalScale = node->LocalScale;
    _fade->Tint = Color::White();
    _fade->Enabled = true;
    _fadeT = FadeTime;
  }
  _main->Sprite = _anim[size_t(i)];
  if (_anim.size() >= 16) {
    // Every pose stands as tall as the first, the two roaring ones a little taller.
    const float h = _main->Sprite ? _main->Sprite->Size().y : 0.f;
    float scale = h > 0 ? _mainScale0 * _artH0 / h : _mainScale0;
    if (i == 12 || i == 13) scale *= 1.08f;
    node->LocalScale = {scale, scale, 1};
    node->LocalPosition = Vec3(0, _artY0);
  }
  _frame = i;
}

}  // namespace sb
