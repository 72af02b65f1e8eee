// What the continuous tools share: the per-member sound throttle, stopping the hose
// (with its short grace after a target is lost) and the extinguisher, and the charge
// orb the cannon shows between shots.
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "model/tiers.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "squad/shot_util.h"

namespace sb {

namespace {
void Hide(SpriteRenderer* sr) {
  if (sr && sr->Owner()) sr->Owner()->SetActive(false);
}
void Hide(LineRenderer* lr) {
  if (lr && lr->Owner()) lr->Owner()->SetActive(false);
}
}  // namespace

void Game::ToolSfx(Member& m, int clip, float vol, float minGap) {
  const float now = float(Time::Now());
  if (now - m.LastSfx < minGap) return;
  m.LastSfx = now;
  if (_sfx) _sfx->Play(Sfx::Clip(clip), vol, 0.08f, 1);
}

void Game::StopHose(Member& m, bool soft) {
  if (soft && m.Tool == Tool::Hose) {
    // A hose that is not spraying has nothing to wind down.
    if (!m.HoseOn) return;
    if (m.HoseIdle < HoseGrace) {
      // The stream keeps going a moment towards where it last pointed.
      const float dt = Time::Dt();
      m.HoseIdle += dt;
      const float spray = EffectiveSpray(SpraySpeedRaw());
      if (spray > 0) TickHose(m, nullptr, ShotInterval(m.Tool, m.Tier, spray), dt);
      return;
    }
  }
  bool inSquad = false;
  for (const auto& o : _squadState._squad) inSquad |= &o == &m;
  const FireImp* t = FireAt(m.Target);
  if (!(m.Tool == Tool::Extinguisher && inSquad && t && t->Alive)) StopExt(m);
  HideCharge(m);
  if (!m.HoseOn) return;
  m.HoseOn = false;
  m.HoseDir = {};
  Hide(m.Beam);
  Hide(m.BeamEdge);
  Hide(m.BeamGlow);
  Hide(m.Stream);
  Hide(m.StreamCore);
  bool any = false;
  for (const auto& o : _squadState._squad) any |= o.HoseOn;
  if (!any && _sfx) _sfx->HoseOff();
}

void Game::ShowCharge(Member& m, float k) {
  Node* parent = m.DuckNode && !m.DuckNode->Destroyed() ? m.DuckNode : ShotRoot();
  if (!m.Orb) {
    // The orb sits inside the duck's sorting group, above every part of the duck.
    m.Orb = Art::Make("charge", Art::Soft(), Color::White(), parent, {}, {1, 1}, 3050);
    m.OrbGlow = Art::Make("chargeGlow", Art::Glow(), Color::White(), m.Orb->Owner(), {}, {2.6f, 2.6f}, 3051);
    Art::UseAdd(m.OrbGlow);
  }
  Node* orb = m.Orb->Owner();
  orb->SetActive(true);
  Vec2 p = m.Duck.Muzzle();
  if (k > 0.7f) {
    const float j = Rand::Range(-0.03f, 0.03f);
    p += Vec2(j, j);
  }
  orb->SetPosition(Vec3(p));
  const float s = Tiers::Size(m.Tier);
  const float fm = float(std::max(Tiers::Major(m.Tier), 0));
  // Sizes are world sizes: undo whatever scale the duck's node carries.
  const float ps = orb->Parent() ? std::fabs(orb->Parent()->LossyScale().x) : 1;
  const float size = s * (0.15f + 0.75f * k * k) / (ps > 0.0001f ? ps : 1);
  orb->LocalScale = Vec3(size, size, 1);
  const Color g = GlowTier(m.Tier);
  m.Orb->Tint = Color(g.r + (1 - g.r) * 0.5f, g.g + (1 - g.g) * 0.5f, 1, 0.35f + 0.6f * k);
  if (m.OrbGlow) m.OrbGlow->Tint = g.WithAlpha((0.25f + 0.1f * fm) * k);
  if (k > 0.3f && _fx && Rand::Value() < 0.35f + 0.08f * fm) {
    // Streaks drawn inwards: the cannon gathers water before it fires.
    const Vec2 from = p + shotutil::AnyDir() * (s * (0.9f + 0.2f * fm));
    _fx->Streaks(from, 1, 0.25f * s, 6, g, p - from, 2);
  }
}

void Game::HideCharge(Member& m) { Hide(m.Orb); }

}  // namespace sb
