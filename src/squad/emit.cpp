// What each throwing or shooting tool launches when its shot timer runs out: the cup's
// splash, the water gun's bolts and fans, balloons, cannon orbs, foam lobs and mortar
// shells, with their muzzle effects, recoil and sound. The continuous tools (hose,
// extinguisher, sprinkler, drone) emit nothing here: their own ticks run them.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/palette.h"
#include "presentation/sfx.h"
#include "squad/shot_util.h"

namespace sb {

using shotutil::Toward;
using shotutil::Turn;

namespace {

// What every emission of one shot shares.
struct Launch {
  // M feeds the picture keys and the size sums, so a negative major neither shrinks a shot nor
  // asks for a picture with a negative number.
  int Major, M;  // M = major, at least 0
  float Fm, S;   // M as a float, the tier's size factor
  Color W, G;    // water and glow colours
  Vec2 Muzzle, Dir;
  // The water gun splits this between its shots; the lobbing tools give it whole to each lob.
  double D;
  int Extra;  // extra lobs: 0 for majors 0-1, 1 for 2-3, 2 for 4-5
};

// Switches off the whole node that owns the renderer; a null renderer or one without an owner is
// skipped.
void Hide(SpriteRenderer* sr) {
  if (sr && sr->Owner()) sr->Owner()->SetActive(false);
}

}  // namespace

// Picks the emitter by the tool in hand. The check for a missing or dead fire is made here once,
// and the emitters below rely on it when they dereference t.
void Game::Emit(Member& m, FireImp* t) {
  if (!t || !t->Alive) return;
  // Recorded before the switch, so whatever an emitter calls already sees the tool that is firing.
  _squadState._emitTool = m.Tool;
  switch (m.Tool) {
    case Tool::Cup: EmitCup(m, t); break;
    case Tool::WaterGun: EmitWaterGun(m, t); break;
    case Tool::Balloon: EmitBalloon(m, t); break;
    case Tool::Cannon: EmitCannon(m, t); break;
    case Tool::Foam: EmitFoam(m, t); break;
    case Tool::Mortar: EmitMortar(m, t); break;
    default: break;  // the continuous tools run through their own ticks
  }
}

namespace {
// Works out the shared values once, before any shot exists, so every shot of a volley agrees on
// muzzle, direction and damage.
Launch Prepare(const Game& g, const Member& m, const FireImp& t) {
  Launch l;
  l.Major = Tiers::Major(m.Tier);
  l.M = std::max(l.Major, 0);
  l.Fm = float(l.M);
  l.S = Tiers::Size(m.Tier);
  // Below major 1 the water is the tool's own colour blended halfway to plain water; from major 1
  // the tier's colour takes over.
  l.W = l.Major < 1 ? Toward(m.Info().Color, Palette::Water, 0.5f) : Game::WaterTier(m.Tier);
  l.G = Game::GlowTier(m.Tier);
  l.Muzzle = m.Duck.Muzzle();
  l.Dir = (t.Pos - l.Muzzle).Normalized();
  l.D = g.ShotDamage(m.Tool, m.Tier);
  l.Extra = l.M <= 1 ? 0 : (l.M <= 3 ? 1 : 2);
  return l;
}
}  // namespace

// The plainest emitter: one short arc at the fire's present position, with no picture and no extra
// lobs at higher tiers.
void Game::EmitCup(Member& m, FireImp* t) {
  const Launch l = Prepare(*this, m, *t);
  Shot& s = NewShot(ShotMode::Arc, l.Muzzle, l.W, 0.3f, m.Tier);
  Lob(s, l.Muzzle, t->Pos, 0.22f, -14);
  s.Radius = 0.85f;
  s.Dmg = l.D;
  m.Duck.Recoil();
  ToolSfx(m, Sfx::CupPour, 0.55f, 0.05f);
}

// Fires a volley that grows with the major: homing shots side by side up to major 2, a fan of
// unguided ones from major 3.
void Game::EmitWaterGun(Member& m, FireImp* t) {
  const Launch l = Prepare(*this, m, *t);
  // Majors 0 and 1 fire one shot, 2 fires two, 3 and 4 fire three, and 5 fires five.
  const int count = l.M <= 1 ? 1 : (l.M == 2 ? 2 : (l.M <= 4 ? 3 : 5));
  // A volley shares its damage with a bonus: 2, 3 or 5 shots deal 1.3, 1.45 or 1.75 D.
  const double each = count == 1 ? l.D : l.D / count * (1 + 0.15 * count);
  shotutil::Name key;
  // boltKey is only a view, so key must stay alive and unchanged until the loop ends.
  const std::string_view boltKey = key.Of("proj_gun_", l.M);
  const float clock = float(Time::Now());
  for (int k = 0; k < count; ++k) {
    // Centres the volley on zero: two shots get -0.5 and 0.5, three get -1, 0 and 1.
    const float side = float(k) - float(count - 1) / 2;
    if (l.M <= 2) {
      // Shifts the start at right angles to the aim; a pair leaves 0.09 to each side of the
      // muzzle.
      const Vec2 at = l.Muzzle + Vec2(-l.Dir.y, l.Dir.x) * (side * 0.18f);
      Shot& s = NewShot(ShotMode::Homing, at, l.W, 0.15f * l.S, m.Tier);
      // A handle rather than the pointer, because the fire may be gone before the shot arrives.
      s.Target = HandleOf(t);
      s.Speed = 22;
      s.Small = true;
      s.Dmg = each;
      if (!Bolt(s, l.S * (0.55f + 0.12f * l.Fm), l.G, boltKey) && l.Major > 0) s.Stretch = 1.6f;
    } else {
      Shot& s = NewShot(ShotMode::Free, l.Muzzle, l.W, 0.42f * l.S, m.Tier);
      // The step between neighbours is Fm + 9: major 3 turns by -12, 0 and 12, major 5 by -28 to
      // 28 in steps of 14.
      s.Vel = Turn(l.Dir, (l.Fm + 9) * side) * 24;
      // These shots have no target, so the life bounds their reach: 24 * 0.4 is 9.6 units at
      // constant speed.
      s.MaxLife = 0.4f;
      s.Radius = 0.45f;
      s.Small = true;
      s.Dmg = each;
      if (!Bolt(s, l.S * (0.7f + 0.1f * l.Fm), l.G, boltKey)) {
        Laser(s, 1.9f);
        // Neighbouring beams lie 0.18 of the colour wheel apart, and the clock turns the whole fan
        // through it; Frac wraps the sum back into range.
        s.Sr->Tint = l.M >= Tiers::RainbowMajor ? HsvToRgb(shotutil::Frac(0.18 * k + 0.6 * clock), 0.7f, 1)
                                                : Toward(l.G, Color::White(), 0.15f);
      }
    }
  }
  if (_fx) _fx->Muzzle(l.Muzzle, l.Dir, l.S * (0.35f + 0.08f * l.Fm), l.G);
  StarMuzzle(m, l.Muzzle, l.Dir);
  m.Duck.Recoil();
  ToolSfx(m, Sfx::GunPew, 0.32f, 0.05f);
}

// Throws one to three balloons. Each carries the full damage and radius, so extra lobs add damage
// instead of sharing it as the water gun does.
void Game::EmitBalloon(Member& m, FireImp* t) {
  const Launch l = Prepare(*this, m, *t);
  const float radius = 2.7f * (1 + 0.18f * l.Fm);
  // The balloon is the item's own picture, or a balloon of this tier for another tool.
  const SpritePtr pic = ToolSprite(Item{Tool::Balloon, m.Item.Tool == Tool::Balloon ? m.Item.Tier : m.Tier, 0});
  shotutil::Name key;
  for (int j = 0; j <= l.Extra; ++j) {
    Vec2 goal = t->Pos;
    // The two side goals lie opposite each other across the fire, since 70 and -110 are 180 apart,
    // each 1.9 away from it.
    if (j == 1) goal += Turn(l.Dir, 70) * 1.9f;
    if (j == 2) goal += Turn(l.Dir, -110) * 1.9f;
    Shot& s = NewShot(ShotMode::Arc, l.Muzzle, l.W, 0.42f * l.S, m.Tier);
    Lob(s, l.Muzzle, goal, 0.72f, -13);
    s.Radius = radius;
    s.Dmg = l.D;
    s.Spin = Rand::Range(300.f, 520.f) * (Rand::Value() < 0.5f ? -1.f : 1.f);
    if (pic) {
      s.Sr->Sprite = pic;
      // White leaves the picture's own colours unchanged; the water tint is for the plain shape.
      s.Sr->Tint = Color::White();
      Hide(s.Edge);
      s.BaseSize = 0.8f + 0.08f * l.Fm;
      s.Tr->LocalScale = Vec3(s.BaseSize, s.BaseSize, 1);
      ShapeGlow(s, key.Of("tool_balloon_", l.M), 0.45f + 0.06f * l.Fm);
    }
    // Only the lob aimed at the fire itself is marked. The 0.72 is the same value given to Lob
    // above, so the two change together.
    if (j == 0 && l.M >= 4 && _fx) _fx->Reticle(goal, std::min(0.25f * radius, 1.1f), 0.72f);
  }
  StarMuzzle(m, l.Muzzle, l.Dir);
  m.Duck.Recoil();
  ToolSfx(m, Sfx::BalloonThrow, 0.5f, 0.1f);
}

// Launches a single homing orb that grows with the tier, then clears the charge shown on the
// member.
void Game::EmitCannon(Member& m, FireImp* t) {
  const Launch l = Prepare(*this, m, *t);
  Shot& s = NewShot(ShotMode::Homing, l.Muzzle, Toward(l.W, Color::White(), 0.35f), l.S * (0.55f + 0.1f * l.Fm),
                    m.Tier);
  s.Target = HandleOf(t);
  s.Speed = 26;
  s.Stretch = 1.4f;
  s.Dmg = l.D;
  shotutil::Name key;
  // The result is not tested, unlike in the water gun: Stretch is already set, whether or not a
  // bolt picture is found.
  Bolt(s, l.S * (1.1f + 0.22f * l.Fm), l.G, key.Of("proj_cannon_", l.M));
  HideCharge(m);
  m.Duck.Recoil();
  if (_fx) {
    _fx->Muzzle(l.Muzzle, l.Dir, l.S * (0.9f + 0.15f * l.Fm), l.G);
    StarMuzzle(m, l.Muzzle, l.Dir);
    for (int i = 0; i < 3; ++i) _fx->Mist(l.Muzzle, 0.6f * l.S);
  }
  m.Duck.Face("squint", 0.45f);
  ToolSfx(m, Sfx::CannonBoom, 0.85f, 0.1f);
}

// Lobs one to three foam shots, placed like the balloon's but closer in and on a flatter, quicker
// throw.
void Game::EmitFoam(Member& m, FireImp* t) {
  const Launch l = Prepare(*this, m, *t);
  // Foam starts from near white instead of the water colour and leans further to the tier's colour
  // from major 1 on.
  const Color c = Toward({0.97f, 0.98f, 1, 1}, Tiers::Color(m.Tier), l.Major < 1 ? 0.25f : 0.6f);
  shotutil::Name key, glowKey;
  const SpritePtr pic = Fx::V(key.Of("proj_foam_", l.M));
  for (int j = 0; j <= l.Extra; ++j) {
    Vec2 goal = t->Pos;
    if (j == 1) goal += Turn(l.Dir, 75) * 1.8f;
    if (j == 2) goal += Turn(l.Dir, -105) * 1.8f;
    Shot& s = NewShot(ShotMode::Arc, l.Muzzle, c, l.S * (0.36f + 0.06f * l.Fm), m.Tier);
    Lob(s, l.Muzzle, goal, 0.45f, -12);
    // Grows by a fifth per major: 1.25 at major 0, 1.75 at major 2.
    s.Radius = 1.25f * (1 + 0.2f * l.Fm);
    s.Dmg = l.D;
    if (pic) {
      s.Sr->Sprite = pic;
      s.Sr->Tint = Color::White();
      Hide(s.Edge);
      s.BaseSize = l.S * (0.75f + 0.1f * l.Fm);
      s.Tr->LocalScale = Vec3(s.BaseSize, s.BaseSize, 1);
      s.Spin = Rand::Range(-200.f, 200.f);
      ShapeGlow(s, glowKey.Of("vfx/proj_foam_", l.M), 0.45f + 0.05f * l.Fm);
    }
  }
  if (_fx) _fx->Muzzle(l.Muzzle, l.Dir, l.S * (0.4f + 0.1f * l.Fm), l.G);
  StarMuzzle(m, l.Muzzle, l.Dir);
  m.Duck.Recoil();
  ToolSfx(m, Sfx::FoamShot, 0.5f, 0.1f);
}

// Throws one slow shell with the widest base radius of the lobs: 3 at major 0, 4.8 at major 5.
void Game::EmitMortar(Member& m, FireImp* t) {
  const Launch l = Prepare(*this, m, *t);
  Shot& s = NewShot(ShotMode::Arc, l.Muzzle, l.W, 0.5f * l.S, m.Tier);
  Lob(s, l.Muzzle, t->Pos, 1.15f, -11);
  s.Radius = 3 * (1 + 0.12f * l.Fm);
  s.Dmg = l.D;
  const SpritePtr duck = Fx::V("mortar_duck");
  // The duck is preferred and the shell is the fallback; the glow key below tests the same
  // pointer, so glow and picture match.
  const SpritePtr pic = duck ? duck : Fx::V("mortar_shell");
  if (pic) {
    s.Sr->Sprite = pic;
    s.Sr->Tint = Color::White();
    Hide(s.Edge);
    s.BaseSize = std::min(l.S, 1.5f) * (0.7f + 0.07f * l.Fm);
    s.Tr->LocalScale = Vec3(s.BaseSize, s.BaseSize, 1);
    s.Stretch = 1;
    ShapeGlow(s, duck ? "vfx/mortar_duck" : "vfx/mortar_shell", 0.45f + 0.05f * l.Fm);
  }
  if (_fx) {
    // Marks the landing spot for the 1.15 also given to Lob. The mark stops growing at 1.2, which
    // major 3 already reaches.
    _fx->Reticle(t->Pos, std::min(0.3f * s.Radius, 1.2f), 1.15f);
    // Tilts the flash upwards to suit the high throw: a level aim of (1, 0) becomes (0.6, 1)
    // before normalizing.
    _fx->Muzzle(l.Muzzle, (l.Dir * 0.6f + Vec2(0, 1)).Normalized(), l.S * (0.7f + 0.1f * l.Fm), l.G);
    for (int i = 0; i < 4; ++i) _fx->Mist(l.Muzzle, 0.6f * l.S);
  }
  m.Duck.Recoil();
  ToolSfx(m, Sfx::CannonBoom, 0.9f, 0.1f);
}

}  // namespace sb
