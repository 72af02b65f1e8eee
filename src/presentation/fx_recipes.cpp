// The single-sprite recipes: water, mist and smoke, sparks and glows, marks on the
// floor, muzzle flashes and confetti. Each is a handful of Spawn calls.
#include <cmath>

#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/palette.h"

namespace sb {

namespace {

// Bounds in this order, low then high; the recipes below draw their sizes, speeds, lifetimes and
// angles through it.
float R(float a, float b) { return Rand::Range(a, b); }
// Degrees counterclockwise from +x, the unit LocalRotation takes: (0, 1) gives 90. A zero vector
// gives 0.
float AngleOf(Vec2 v) { return std::atan2(v.y, v.x) * Rad2Deg; }
constexpr Color White = Color::White();
constexpr Vec2 Up{0, 1};
// Marks on the floor sit a little below the point that made them: a splash lands at
// the foot of a fire, not at its middle.
constexpr Vec2 FloorDrop{0, 0.3f};

}  // namespace

// Turn keeps the length of dir, so a longer dir throws faster. With a unit dir and speed 2.5 the
// drops leave at 1.5 to 3 units per second. Gravity -9 against drag 3 then pulls them towards a
// steady fall of 3.
void Fx::Droplets(Vec2 pos, Vec2 dir, int n, float size, float speed, float spread) {
  // A direction shorter than 0.03 would leave the drops almost without speed, so they spray
  // upwards instead. Squares are compared to spare a root.
  if (dir.SqrMagnitude() < 0.03f * 0.03f) dir = Up;
  constexpr Color End{0.8f, 0.95f, 1, 0};
  for (int i = 0; i < n; ++i) {
    const Vec2 v = Turn(dir, R(-spread, spread)) * (speed * R(0.6f, 1.2f));
    Spawn(Art::Circle(), pos, v, R(0.22f, 0.34f), size, 0.2f * size, Palette::Water, End, 3, -9,
          OrderDroplets, false);
  }
}

// The spray goes back against dir, the way the shot came from; a zero dir ends up as an upward
// spray in Droplets.
void Fx::Splash(Vec2 pos, Vec2 dir) { Droplets(pos, -dir, 4, 0.14f, 2.5f, 70); }

void Fx::Puddle(Vec2 pos, float size) {
  constexpr Color C{0.55f, 0.82f, 1, 0.55f};
  if (Bit* b = Spawn(Art::Circle(), pos - FloorDrop, {}, 0.9f, 0.4f * size, size, C, Gone(C), 0, 0,
                     OrderGround, false)) {
    // Set after Spawn, which resets Squash to 1 and writes a round scale. At size 2 the spot grows
    // from 0.8 to 2 wide and ends 0.76 high.
    b->Squash = 0.38f;
    // Applies the squash at once; otherwise the spot would stay round until StepLive first handles
    // it.
    Pose(*b);
  }
}

void Fx::Ripple(Vec2 pos, float size, float alpha) {
  const Color c{0.75f, 0.92f, 1, alpha};
  if (Bit* b = Spawn(Art::Ring(), pos - FloorDrop, {}, 0.45f, 0.25f * size, size, c, Gone(c), 0, 0,
                     OrderGround + 1, false)) {
    b->Squash = 0.4f;
    Pose(*b);
  }
}

// Drag 2 without gravity limits the drift to speed / 2, so a rise of 1 unit per second covers at
// most 0.5 units.
void Fx::Mist(Vec2 pos, float size) {
  constexpr Color C{1, 1, 1, 0.6f};
  Spawn(Art::Soft(), pos + Rand::InsideUnitCircle() * 0.15f, {R(-0.4f, 0.4f), R(0.4f, 1)}, R(0.3f, 0.5f),
        0.5f * size, 1.3f * size, C, Gone(C), 2, 0, OrderMist, false);
}

void Fx::Puff(Vec2 pos, float size) {
  // At least one puff for any size from 0 up: size 1 gives 4, and size 0.5 gives 3, as 1.5 rounds
  // to 2.
  const int n = int(std::nearbyint(3 * size)) + 1;
  const SpritePtr smoke = Art::Load("smoke");
  // The smoke picture carries its own grey; the soft spot needs one.
  const Color c0 = smoke ? Color{1, 1, 1, 0.9f} : Color{0.62f, 0.6f, 0.58f, 0.65f};
  const Color c1 = smoke ? Color{1, 1, 1, 0} : Color{0.7f, 0.68f, 0.66f, 0};
  // Chosen by the same test as the two colours, so the tint always fits the picture. Both are
  // settled before the loop and shared by all puffs.
  const SpritePtr& s = smoke ? smoke : Art::Soft();
  for (int i = 0; i < n; ++i)
    Spawn(s, pos + Rand::InsideUnitCircle() * (0.2f * size), {R(-0.5f, 0.5f) * size, R(1, 1.8f) * size},
          R(0.45f, 0.7f), 0.35f * size, 1.1f * size, c0, c1, 2, 0, OrderMist, false);
}

void Fx::Ember(Vec2 pos) {
  // One draw picks both colours, so an ember that starts red also ends red. Its positive gravity
  // below keeps it rising while drag slows it.
  const bool red = Rand::Value() < 0.5f;
  const Color c0 = red ? Color{1, 0.6f, 0.2f, 1} : Color{1, 0.85f, 0.35f, 1};
  const Color c1 = red ? Color{1, 0.36f, 0.1f, 0} : Color{1, 0.51f, 0.1f, 0};
  Spawn(Art::Circle(), pos, {R(-0.6f, 0.6f), R(1.5f, 3.2f)}, R(0.5f, 0.9f), R(0.08f, 0.14f), 0.01f, c0, c1,
        0.6f, 0.4f, OrderTrail, false);
}

void Fx::Powder(Vec2 pos, Vec2 dir, float spread, float size, Color c) {
  // Four colours spread evenly over the life: at half life StepLive gets 0.5 * 3 = 1.5 and shows
  // the midpoint of the second and third.
  const std::array<Color, 4> ramp = {Color{1, 1, 1, 0.95f}, Toward(White, c, 0.5f).WithAlpha(0.85f),
                                     Color{0.86f, 0.88f, 0.92f, 0.55f}, Color{0.82f, 0.84f, 0.88f, 0}};
  // With a unit dir, drag 2.6 holds the flight to about 3 units even at the top speed: 8 / 2.6.
  // The first ramp colour is passed as c0 so the bit looks right before its first step.
  Bit* b = Spawn(Art::Circle(), pos + dir * 0.1f, Turn(dir, R(-spread, spread)) * R(5.5f, 8), R(0.9f, 1.4f),
                 0.18f * size, R(0.8f, 1.15f) * size, ramp[0], ramp[3], 2.6f, 0.25f, OrderPowder, false);
  // Get returns null when the pool is full and every bit is a flying coin; the effect is then
  // skipped.
  if (!b) return;
  // Must follow Spawn, which sets RampCount to 0. From here on the ramp replaces the C0 to C1
  // blend.
  b->Ramp = ramp;
  b->RampCount = 4;
}

void Fx::PowderLinger(Vec2 pos, Vec2 dir, float range, float spread, float size, Color c) {
  const std::array<Color, 3> ramp = {Toward(White, c, 0.35f).WithAlpha(0.8f),
                                     Color{0.9f, 0.91f, 0.94f, 0.55f}, Color{0.85f, 0.86f, 0.9f, 0}};
  for (int i = 0; i < 9; ++i) {
    // Clouds are laid out along the cone from 0.5 to range rather than flown there; they barely
    // drift afterwards.
    const Vec2 at = pos + Turn(dir, R(-spread, spread)) * R(0.5f, range);
    Bit* b = Spawn(Art::Circle(), at, Rand::InsideUnitCircle() * 0.3f + Vec2(0, 0.15f), R(1.2f, 1.8f),
                   0.5f * size, R(1, 1.4f) * size, ramp[0], ramp[2], 1, 0, OrderPowderLinger, false);
    if (!b) continue;
    // Fills the first three slots of the bit's larger ramp. RampCount 3 keeps StepLive from
    // reading the slot after them, which may hold a colour of an earlier use.
    std::copy(ramp.begin(), ramp.end(), b->Ramp.begin());
    b->RampCount = 3;
  }
}

// With no drag or gravity the blob flies straight for vel * life, so the caller sets its reach
// with those two. It disappears at half alpha rather than fading out.
void Fx::StreamBlob(Vec2 pos, Vec2 vel, float life, float size, Color c) {
  Bit* b = Spawn(Art::Circle(), pos, vel, life, 0.7f * size, size, c.WithAlpha(0.9f), c.WithAlpha(0.5f), 0, 0,
                 OrderStreamBlob, false);
  if (!b) return;
  b->AlignVel = true;
  b->Stretch = 2.2f;
  b->Squash = 0.8f;
  // Turns the blob along its flight and stretches it at once: size 0.5 starts at 0.35, drawn 0.77
  // long and 0.28 high.
  Pose(*b);
}

// The dot has no speed and stays where it was dropped; a trail comes from calling this repeatedly
// along a path.
void Fx::Trail(Vec2 pos) {
  Spawn(Art::Circle(), pos, {}, 0.15f, 0.1f, 0.02f, {0.7f, 0.9f, 1, 0.8f}, {1, 1, 1, 0}, 0, 0, OrderTrail,
        false);
}

void Fx::MistTrail(Vec2 pos, float size) {
  constexpr Color C{0.92f, 0.97f, 1, 0.38f};
  Spawn(Art::Soft(), pos, {0, 0.2f}, 0.5f, 0.6f * size, 1.2f * size, C, Gone(C), 1, 0, OrderMistTrail, false);
}

void Fx::Sparkle(Vec2 pos, Color c, int n, float size) {
  const Color c0 = Toward(c, White, 0.4f);
  for (int i = 0; i < n; ++i)
    Spawn(Art::Circle(), pos, AnyDir() * R(1.5f, 4), R(0.25f, 0.45f), size, 0.01f, c0, Gone(c), 3, 0,
          OrderSparkle, false);
}

void Fx::Glow(Vec2 pos, float size, Color c, float life, float a) {
  Spawn(Art::Glow(), pos, {}, life, 0.55f * size, size, c.WithAlpha(a), Gone(c), 0, 0, OrderGlow, true);
}

void Fx::Streaks(Vec2 pos, int n, float len, float speed, Color c, Vec2 dir, float spread) {
  // A zero dir means all around, with a fresh direction for each streak; spread then has no
  // effect.
  const bool anyWay = dir.SqrMagnitude() <= Vec2::ZeroSqr;
  for (int i = 0; i < n; ++i) {
    Vec2 d = anyWay ? AnyDir() : Turn(dir, R(-spread, spread));
    if (d.SqrMagnitude() < 0.1f * 0.1f) d = Up;
    // Starting 0.3 * len out along d keeps the streaks from piling up on the centre. Drag 7 stops
    // them quickly: 12 units per second covers at most about 1.7 units.
    Bit* b = Spawn(Art::Streak(), pos + d * (0.3f * len), d * (speed * R(0.7f, 1.2f)), R(0.14f, 0.24f), len,
                   0.3f * len, c.WithAlpha(0.95f), {1, 1, 1, 0}, 7, 0, OrderStreaks, true);
    if (!b) continue;
    b->AlignVel = true;
    b->Squash = 0.16f;
    // Pose leaves the rotation alone at speeds under 0.01, so it is set here too; a streak without
    // speed still points outwards.
    b->Tr->LocalRotation = AngleOf(d);
    Pose(*b);
  }
}

void Fx::Stars(Vec2 pos, int n, float size, Color c, float radius) {
  const Color c0 = Toward(c, White, 0.5f);
  for (int i = 0; i < n; ++i) {
    Bit* b = Spawn(Art::Star(), pos + Rand::InsideUnitCircle() * radius, Rand::InsideUnitCircle() * 1.5f,
                   R(0.25f, 0.45f), size, 0.02f, c0, Gone(c), 2, 0, OrderStars, true);
    // Degrees per second. No Pose is needed, as a star keeps the even scale Spawn gave it.
    if (b) b->Spin = R(-260, 260);
  }
}

void Fx::Ring(Vec2 pos, float radius, Color c) {
  // The end scale is the diameter: radius 1.5 grows from 0.3 to 3. A radius below 0.15 shrinks
  // instead.
  Spawn(Art::Ring(), pos, {}, 0.4f, 0.3f, 2 * radius, c, Gone(c), 0, 0, OrderRing, false);
}

void Fx::Rain(Vec2 from, Vec2 to, Color c, float size) {
  const SpritePtr core = V("drop_core");
  const Vec2 d = to - from;
  // The least distance keeps the life above zero, since StepLive divides by it.
  const float dist = std::max(d.Magnitude(), 0.2f);
  const Color c0{Lerp(c.r, 1, 0.3f), Lerp(c.g, 1, 0.3f), 1, 0.95f};
  // Speed 9 and life dist / 9 belong together: the drop ends as it reaches the target, 4.5 units
  // away in 0.5 seconds. Drag or gravity would break this.
  Bit* b = Spawn(core ? core : Art::Circle(), from, d.Normalized() * 9, dist / 9, size, size, c0,
                 c.WithAlpha(0.8f), 0, 0, OrderRain, false);
  if (!b) return;
  b->AlignVel = true;
  b->Stretch = 1.6f;
  Pose(*b);
}

void Fx::Reticle(Vec2 pos, float radius, float life) {
  // Closes in and brightens over its life, then vanishes at its brightest, so life should match
  // the wait for what it announces.
  if (Bit* ring = Spawn(Art::Ring(), pos, {}, life, 2.6f * radius, 1.6f * radius, {1, 1, 1, 0.2f},
                        {1, 1, 1, 0.6f}, 0, 0, OrderReticle, false)) {
    ring->Squash = 0.55f;
    ring->Spin = 140;
    Pose(*ring);
  }
  if (Bit* star = Spawn(Art::Star(), pos, {}, life, 0.9f * radius, 0.6f * radius, {1, 1, 1, 0.3f},
                        {1, 1, 1, 0.9f}, 0, 0, OrderReticle + 1, true)) {
    star->Squash = 0.55f;
    Pose(*star);
  }
}

void Fx::Muzzle(Vec2 pos, Vec2 dir, float size, Color c) {
  const SpritePtr flash = V("muzzle");
  const float turn = AngleOf(dir);
  // The star's spikes are on its axes; turned 45° it reads as a flash, not a cross.
  if (Bit* b = Spawn(flash ? flash : Art::Star(), pos, {}, 0.08f, 0.9f * size, 1.2f * size, {1, 1, 1, 0.85f},
                     {1, 1, 1, 0}, 0, 0, OrderMuzzle, false))
    b->Tr->LocalRotation = flash ? turn : turn + 45;
  // The glow has no fallback and is left out without its picture. It is 1.5 times the flash's size
  // and outlasts it by 0.04 seconds.
  if (const SpritePtr glow = V("muzzle_g")) {
    if (Bit* g = Spawn(glow, pos, {}, 0.12f, 1.35f * size, 1.8f * size, c.WithAlpha(0.6f), Gone(c), 0, 0,
                       OrderMuzzleGlow, true))
      g->Tr->LocalRotation = turn;
  }
}

void Fx::Splat(Vec2 pos, const SpritePtr& sprite, float size) {
  if (!sprite) return;
  if (Bit* b = Spawn(sprite, pos + Vec2(0, 0.1f), {}, 0.55f, 0.7f * size, size, White, Gone(White), 0, 0,
                     OrderSplat, false)) {
    b->Squash = 0.85f;
    Pose(*b);
  }
}

void Fx::Wash(Vec2 pos, float size, Color c, int major) {
  const double now = Time::Now();
  // Big impacts come in clusters; one wash per moment is enough light.
  if (now - _washT < WashGap) return;
  _washT = now;
  Spawn(Art::Glow(), pos, {}, 0.6f, 1.4f * size, 2.6f * size, c.WithAlpha(0.16f + 0.02f * float(major)),
        Gone(c), 0, 0, OrderWash, true);
}

void Fx::Confetti(Vec2 center, float width) {
  for (int i = 0; i < 70; ++i) {
    const Color c = ConfettiColors[size_t(i) % ConfettiColors.size()];
    // The negative sizes tell StepLive and Pose to leave the scale alone, so the paper keeps its
    // shape. Equal start and end colours mean it does not fade.
    Bit* b = Spawn(Art::Square(), center + Vec2(R(-width, width), R(-1, 1)), {R(-2, 2), R(3, 8)},
                   R(1.2f, 1.8f), -1, -1, c, c, 0.8f, -6, OrderConfetti, false);
    if (!b) continue;
    b->Spin = R(-720, 720);
    // Required here: Spawn has just written the scale as -1 by -1, and no later step corrects it.
    b->Tr->LocalScale = {0.22f, 0.1f, 1};
  }
}

}  // namespace sb
