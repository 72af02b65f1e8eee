// The hose: a continuous stream that turns smoothly towards its target, sways a
// little, and soaks every fire along its line at the tool's interval. The stream is
// two textured lines (body and bright core) over one shared, scrolling water texture.
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "platform/material.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "squad/shot_util.h"

namespace sb {

using shotutil::Toward;

namespace {
constexpr int StreamPoints = 20;
constexpr int TexW = 128, TexH = 32;
constexpr float TurnRate = 150;  // degrees per second the stream swings at most

void Hide(SpriteRenderer* sr) {
  if (sr && sr->Owner()) sr->Owner()->SetActive(false);
}

// The signed angle from a to b in degrees, -180..180.
float AngleBetween(Vec2 a, Vec2 b) {
  float d = shotutil::AngleOf(b) - shotutil::AngleOf(a);
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}
}  // namespace

void Game::FiresOnLine(Vec2 p, Vec2 dir, float len, float w) {
  _squadState._tmpFires.clear();
  // No direction, no line: a zero dir would put every fire near p "on" it.
  if (dir.SqrMagnitude() < 0.25f) return;
  // Along and across are scaled by |dir|: the strip runs len / |dir| from p and reaches
  // w / |dir| to either side, inside this box.
  const float m = dir.Magnitude(), reach = w / m;
  const Vec2 end = p + dir * (len / (m * m));
  const Vec2 lo(std::min(p.x, end.x) - reach, std::min(p.y, end.y) - reach);
  const Vec2 hi(std::max(p.x, end.x) + reach, std::max(p.y, end.y) + reach);
  _fire._fires.Within(lo, hi, _squadState._tmpFires, [&](const FireImp& f) {
    if (!f.Alive || f.Floor != _cycle._floor) return false;
    const Vec2 o = f.Pos - p;
    const float along = Vec2::Dot(o, dir);
    if (along < 0 || along > len) return false;
    return std::fabs(o.x * dir.y - o.y * dir.x) <= w;
  });
}

void Game::TickHose(Member& m, FireImp* t, float interval, float dt) {
  const int major = Tiers::Major(m.Tier);
  const float fm = float(std::max(major, 0)), s = Tiers::Size(m.Tier);
  if (!m.HoseOn) {
    m.HoseOn = true;
    if (_sfx) _sfx->HoseOn(major);
  }
  if (t) m.HoseIdle = 0;

  const Vec2 muzzle = m.Duck.Muzzle();
  const Vec2 want = t ? (t->Pos - muzzle).Normalized() : m.HoseDir;
  if (m.HoseDir.SqrMagnitude() < 0.01f) m.HoseDir = want;
  if (want.SqrMagnitude() > 0.25f && m.HoseDir.SqrMagnitude() > 0.25f) {
    const float d = AngleBetween(m.HoseDir, want), step = TurnRate * dt;
    m.HoseDir = shotutil::Turn(m.HoseDir, std::clamp(d, -step, step)).Normalized();
  }
  const float clock = float(Time::Now());
  const Vec2 dir = shotutil::Turn(m.HoseDir, 7 * std::sin(2.6f * clock + m.SortSeed));
  m.Duck.Aim(dir, true);

  const float a = m.Info().Range + 1.6f + 0.3f * fm;
  const float thick = std::min(s, 1.35f) * (0.16f + 0.035f * fm);
  const Color body = major < 1 ? Color(0.45f, 0.78f, 1, 1) : WaterTier(m.Tier);
  DrawStream(m, muzzle, dir, a, thick, body, major);
  Hide(m.Beam);
  Hide(m.BeamEdge);
  Hide(m.BeamGlow);

  if (_fx && dir.SqrMagnitude() > 0.25f) {
    const Vec2 n(-dir.y, dir.x);
    if (Rand::Value() < 0.6f)
      _fx->Droplets(muzzle + dir * (a * Rand::Range(0.3f, 1.f)), dir * 0.6f + n * (Rand::Value() < 0.5f ? -1.f : 1.f),
                    1, s * (0.06f + 0.02f * fm), 3, 25);
    const Vec2 e = muzzle + dir * a;
    if (Rand::Value() < 0.45f)
      _fx->Droplets(e, -dir + n * Rand::Range(-0.8f, 0.8f), 2, s * (0.08f + 0.02f * fm), 3.5f, 60);
    if (Rand::Value() < 0.08f) _fx->Ripple(e, s * (0.9f + 0.2f * fm), 0.5f);
  }

  const double dmg = ShotDamage(m.Tool, m.Tier);
  const float w = 0.45f + 0.12f * s + 0.08f * fm;
  m.HoseTick -= dt;
  while (m.HoseTick <= 0 && interval > 0) {
    m.HoseTick += interval;
    FiresOnLine(muzzle, dir, a, w);
    for (size_t i = 0; i < _squadState._tmpFires.size(); ++i) {
      FireImp* f = _squadState._tmpFires[i];
      const Vec2 fp = f->Pos;
      const bool big = f->Big;
      Damage(f, dmg, true, m.Tier);
      if (!_fx) continue;
      if (Rand::Value() < 0.25f) _fx->Droplets(fp, -dir, 2, 0.1f * s, 3, 70);
      if (Rand::Value() < (big ? 0.03f : 0.08f)) _fx->Mist(fp + Vec2(0, 0.3f), 0.55f * s);
    }
    if (!_squadState._tmpFires.empty() && _sfx) _sfx->PlayGap(Sfx::HoseSizzle, 0.3f, 0.22f, 0.1f, 1);
  }
  m.Duck.Recoil();
}

void Game::DrawStream(Member& m, Vec2 muzzle, Vec2 dir, float len, float thick, Color body, int major) {
  if (!m.Stream) m.Stream = NewStream(m, "stream", 22450);
  if (!m.StreamCore) m.StreamCore = NewStream(m, "streamCore", 22451);
  m.Stream->Owner()->SetActive(true);
  m.StreamCore->Owner()->SetActive(true);
  ScrollStream();

  const float clock = float(Time::Now());
  const float s = Tiers::Size(m.Tier);
  const Vec2 n(-dir.y, dir.x);
  for (int i = 0; i < StreamPoints; ++i) {
    const float f = float(i) / float(StreamPoints - 1);
    // A gentle bow plus a ripple that grows towards the tip.
    const float bend = 0.12f * s * std::sin(Pi * f) + 0.13f * s * f * std::sin(7 * f - 13 * clock + m.SortSeed);
    const Vec2 p = muzzle + dir * (len * f) + n * bend;
    m.Stream->Points[size_t(i)] = Vec3(p);
    m.StreamCore->Points[size_t(i)] = Vec3(p + n * (0.12f * thick));
  }
  m.Stream->WidthMultiplier = thick * 2.3f;
  m.StreamCore->WidthMultiplier = thick * 0.85f;
  if (major >= Tiers::RainbowMajor) body = HsvToRgb(shotutil::Frac(0.4 * clock), 0.55f, 1);
  m.Stream->StartColor = body.WithAlpha(0.95f);
  m.Stream->EndColor = body.WithAlpha(0.85f);
  m.StreamCore->StartColor = Color::White().WithAlpha(0.85f);
  m.StreamCore->EndColor = Color::White().WithAlpha(0.55f);
  if (_fx && Rand::Value() < 0.75f)
    _fx->StreamBlob(muzzle + dir * 0.2f, dir * (len / 0.28f), 0.28f, thick * Rand::Range(1.6f, 2.4f),
                    Toward(body, Color::White(), 0.45f));
}

LineRenderer* Game::NewStream(Member& m, std::string_view name, int order) {
  Node* n = Scene::Create(name, ShotRoot());
  LineRenderer* lr = n->AddLine();
  lr->UseWorldSpace = true;
  lr->Points.assign(size_t(StreamPoints), Vec3());
  lr->TileTexture = true;
  lr->Mat = StreamMat(m);
  lr->Tex = _streamTex;
  lr->SortingOrder = order;
  lr->Width = {WidthKey{0, 0.22f}, WidthKey{0.2f, 1}, WidthKey{1, 0.92f}};
  return lr;
}

const Material* Game::StreamMat(Member& /*m*/) {
  if (_streamTex) return _streamMat;
  auto tex = std::make_shared<Texture>(TexW, TexH);
  tex->Wrap = WrapMode::Repeat;
  tex->Filter = FilterMode::Bilinear;
  tex->Name = "stream";
  for (int y = 0; y < TexH; ++y) {
    const float v = 2 * (float(y) + 0.5f) / float(TexH) - 1;
    const float alpha = Clamp01((1 - std::fabs(v)) / 0.3f);
    const float base = 0.72f + 0.28f * (1 - v * v);
    for (int x = 0; x < TexW; ++x) {
      // Five thin bright threads along the stream, each broken into dashes.
      float grey = base;
      for (int k = 0; k < 5; ++k) {
        const float q = float((7 * k) % 3 + 1);
        const float across = (v - (0.3f * float(k) - 0.6f)) / 0.07f;
        const float dash = Clamp01((std::sin((1.7f * float(k) + float(x) / float(TexW) * q) * 6.2832f) - 0.35f) / 0.65f);
        grey += std::exp(-across * across) * 0.28f * dash;
      }
      grey = Clamp01(grey);
      tex->SetPixel(x, y, Color(grey, grey, grey, alpha));
    }
  }
  _streamBase = tex->Pixels();
  _streamTex = std::move(tex);
  _streamShift = 0;
  // Lines draw their texture with normal blending; the stream is plain water.
  _streamMat = Material::Normal();
  return _streamMat;
}

void Game::ScrollStream() {
  // Lines carry no texture offset, so the texture itself is rolled: offset -3.2 x clock
  // in texture widths, rounded to whole columns.
  if (!_streamTex || _streamBase.size() != size_t(TexW * TexH * 4)) return;
  const float u = shotutil::Frac(-3.2 * Time::Now());
  const int shift = std::clamp(int(u * float(TexW)), 0, TexW - 1);
  if (shift == _streamShift) return;
  _streamShift = shift;
  auto& px = _streamTex->Pixels();
  for (int y = 0; y < TexH; ++y) {
    const uint8_t* src = _streamBase.data() + size_t(y * TexW * 4);
    uint8_t* dst = px.data() + size_t(y * TexW * 4);
    // Column x shows base column x + shift: the pattern runs out towards the tip.
    const size_t head = size_t((TexW - shift) * 4);
    std::copy(src + size_t(shift * 4), src + size_t(TexW * 4), dst);
    std::copy(src, src + size_t(shift * 4), dst + head);
  }
  _streamTex->MarkDirty();
}

}  // namespace sb
