// Foam patches: a landed foam lob becomes an ellipse of bubbles that damages every fire
// inside it four times a second for PatchLife seconds, then fades. Patches are pooled
// like shots: a finished patch hides its nodes and waits to be reused.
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
// Turns a landed foam shot into a patch on the floor, lets it hurt fires for a while and fades it
// out. MakePatch takes the first inactive patch, or adds one to the pool, and resets it from the
// shot. TickPatches then ages each active patch, passes the fires inside it to Damage and drives
// the bubbles' and glow's opacity, until HidePatch frees the patch for reuse. Damage can end the
// floor and clear the patches in mid-tick, so the loop compares _patchGen after its hits before
// touching the patch again.
constexpr int OrderFoamGlow = -28450, OrderBubble = -28400;
}

// Copies position, radius, damage and tier out of the shot, so the patch does not depend on it
// afterwards.
void Game::MakePatch(const Shot& s) {
  Patch* p = nullptr;
  for (auto& q : _squadState._patches)
    if (!q.Active) {
      p = &q;
      break;
    }
  if (!p) {
    Patch made;
    made.Tr = Scene::Create("foam", ShotRoot());
    // Each patch gets its full set of bubbles at once, so one first used at a low tier can later
    // serve a higher one.
    made.Bubbles.reserve(Patch::MaxBubbles);
    for (int i = 0; i < Patch::MaxBubbles; ++i)
      made.Bubbles.push_back(
          Art::Make("bubble", Art::Circle(), Color::White(), made.Tr, {}, {1, 1}, OrderBubble + i)->Owner());
    // The glow lies on the floor, outside the patch node so the pop-in leaves it be.
    made.Glow = Art::Make("foamGlow", Art::Glow(), Color::White(), ShotRoot(), {}, {1, 1}, OrderFoamGlow);
    Art::UseAdd(made.Glow);
    _squadState._patches.push_back(std::move(made));
    // Taken after the push, which may move the whole vector; a pointer or reference to a patch
    // must not be kept across this growth.
    p = &_squadState._patches.back();
  }
  const int major = Tiers::Major(s.Tier), mi = std::max(major, 0);
  const float fm = float(mi), size = Tiers::Size(s.Tier);
  p->Active = true;
  p->Pos = s.Pos;
  p->Radius = s.Radius;
  p->Dmg = s.Dmg;
  p->Tier = s.Tier;
  // With TickT at zero, the first TickPatches call with a positive dt already deals damage.
  p->Life = p->TickT = 0;
  p->Tr->SetActive(true);
  p->Tr->LocalPosition = Vec3(p->Pos);
  p->Tr->LocalScale = Vec3(1, 1, 1);

  // Keeps the foam pale: none of the tier's colour at major 0, 0.17 at major 1, 0.37 at major 5.
  const float q = major <= 0 ? 0 : Clamp01(0.12f + 0.05f * fm);
  const Color c = shotutil::Toward({0.96f, 0.98f, 1, 1}, Tiers::Color(s.Tier), q);
  p->HasGlow = mi >= 2;
  p->Glow->Owner()->SetActive(p->HasGlow);
  if (p->HasGlow) {
    p->Glow->Tint = c.WithAlpha(0.12f + 0.03f * fm);
    p->Glow->Owner()->LocalPosition = Vec3(p->Pos);
    p->Glow->Owner()->LocalScale = Vec3(2.3f * p->Radius, 1.15f * p->Radius, 1);
  }

  const SpritePtr foam = Fx::V("foam");
  p->BubbleCount = std::min(2 * mi + 9, Patch::MaxBubbles);
  for (int i = 0; i < Patch::MaxBubbles; ++i) {
    Node* b = p->Bubbles[size_t(i)];
    // With the foam picture only even indices show, as those sprites are larger: major 2 asks for
    // 13 bubbles and, if the cap allows, shows 7.
    const bool used = i < p->BubbleCount && (!foam || i % 2 == 0);
    // The loop runs over every node, not just BubbleCount, so bubbles left from an earlier, larger
    // use are switched off.
    b->SetActive(used);
    if (!used) continue;
    const Vec2 u = Rand::InsideUnitCircle();
    const float g = Rand::Range(0.35f, 0.6f);
    SpriteRenderer* sr = b->Sprite();
    sr->Sprite = foam ? foam : Art::Circle();
    sr->Tint = c;
    b->LocalScale = foam ? Vec3(2.1f * size * g, 2.1f * size * g, 1) : Vec3(size * g, 0.8f * size * g, 1);
    // Relative to the patch node, and flattened in y so that the bubble centres stay inside the
    // ellipse that does damage.
    b->LocalPosition = Vec3(0.85f * p->Radius * u.x, 0.85f * 0.45f * p->Radius * u.y);
  }
  if (_fx) {
    _fx->PopIn(p->Tr);
    _fx->Ripple(p->Pos, 2 * p->Radius, 0.6f);
    _fx->Burst(p->Pos, 0.8f * p->Radius, Tiers::Color(s.Tier), mi, 4);
  }
  if (_sfx) _sfx->Play(Sfx::FoamFizz, 0.5f, 0.1f, 1);
}

// The nodes are kept for reuse. The glow is not a child of Tr, so it has to be hidden separately.
void Game::HidePatch(Patch& p) {
  p.Active = false;
  if (p.Tr) p.Tr->SetActive(false);
  if (p.Glow) p.Glow->Owner()->SetActive(false);
}

void Game::TickPatches(float dt) {
  const float clock = float(Time::Now());
  const int gen = _squadState._patchGen;
  const size_t pool = _squadState._patches.size();
  for (int i = int(_squadState._patches.size()) - 1; i >= 0; --i) {
    Patch& p = _squadState._patches[size_t(i)];
    if (!p.Active) continue;
    p.Life += dt;
    p.TickT -= dt;
    if (p.TickT <= 0 && p.Life < PatchLife) {
      // Adding instead of resetting carries the lateness over: a tick that comes 0.02 late brings
      // the next one 0.02 sooner. A frame pays at most one tick per patch.
      p.TickT += PatchTick;
      const float r2 = p.Radius * p.Radius;
      // The patch is an ellipse squashed in y: it lies inside the circle of its radius.
      _fire._fires.Around(p.Pos, p.Radius, _squadState._tmpFires, [&](const FireImp& f) {
        if (!f.Alive || f.Floor != _cycle._floor) return false;
        // Stretching dy makes the ellipse a circle test: with radius 2, a fire 1.5 above the
        // centre counts as 2.5 away and is missed, one 1.1 above counts as 1.83 and is hit.
        const float dx = f.Pos.x - p.Pos.x, dy = (f.Pos.y - p.Pos.y) / 0.6f;
        return dx * dx + dy * dy <= r2;
      });
      for (size_t k = 0; k < _squadState._tmpFires.size(); ++k) {
        FireImp* f = _squadState._tmpFires[k];
        // Copied first, since the hit may put the fire out.
        const Vec2 fp = f->Pos;
        Damage(f, p.Dmg, true, p.Tier);
        if (_fx && Rand::Value() < 0.3f) _fx->Mist(fp, 0.4f);
      }
      SB_ASSERT_MSG(_squadState._patches.size() == pool, "no hit adds a patch under the one in hand");
      // A kill that ended the floor cleared every patch: this one is gone too.
      if (gen != _squadState._patchGen) return;
      const int major = Tiers::Major(p.Tier);
      if (major >= 2 && _fx) _fx->Stars(p.Pos, major / 2 + 1, 0.3f, Tiers::Color(p.Tier), 0.7f * p.Radius);
    }
    // Stays 1 for the patch's life, then falls evenly to 0 over PatchFade. It can go below 0 on
    // the last frame, hence the clamps below.
    const float h = p.Life <= PatchLife ? 1 : 1 - (p.Life - PatchLife) / PatchFade;
    for (int b = 0; b < p.BubbleCount; ++b) {
      Node* n = p.Bubbles[size_t(b)];
      if (!n->ActiveSelf()) continue;
      const float fb = float(b);
      n->LocalPosition.y += 0.002f * std::sin(3 * clock + fb);
      // The index shifts each bubble's phase, so they do not pulse in step.
      if (SpriteRenderer* sr = n->Sprite())
        sr->Tint.a = Clamp01(std::max(h, 0.f) * 0.9f * (1 + 0.08f * std::sin(1.7f * fb + 5 * clock)));
    }
    if (p.HasGlow)
      p.Glow->Tint.a = (0.25f + 0.07f * float(Tiers::Major(p.Tier))) * Clamp01(h) * (0.85f + 0.15f * std::sin(4 * clock));
    // Hidden only once the fade has run out, so nothing vanishes while still visible.
    if (p.Life > PatchLife + PatchFade) HidePatch(p);
  }
}

}  // namespace sb
