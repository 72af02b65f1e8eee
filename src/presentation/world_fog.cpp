// The smoke over a room: a grid of soft puffs that drift while they wait and blow away
// in a wave when the fire under them is put out, a duck is rescued or the floor clears.
#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "base/seeded_random.h"
#include "model/room.h"
#include "model/scenery.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/world.h"

namespace sb {

namespace {

constexpr float RestoreAllSpeed = 14;  // units per second of the floor-clear wave
constexpr float RestoreGrow = 0.8f;    // a wave reaches a little past the fire it starts at
constexpr float FogArtAlpha = 0.55f;

bool Scheduled(const Fog& f) { return f.ClearAt >= 0; }

// The smoke puff: flat in the middle and fading smoothly to its rim, so a blanket of
// overlapping puffs reads as haze rather than a grid of dark spots. It holds as much
// smoke as the plain soft spot (the same mean alpha), only spread evenly.
const SpritePtr& PuffSprite() {
  static const SpritePtr puff = Art::Make([](float x, float y) {
    const float q = Clamp01(1 - (x * x + y * y));
    return 0.5f * q * q;
  });
  return puff;
}

}  // namespace

void World::Puff(Room& room, const SpritePtr& sp, const char* name, Vec2 pos, float size, Color c, int order,
                 float seed) {
  Fog f;
  f.Sr = Art::Make(name, sp, c, RootOf(&room), Vec3(pos), {size, size}, order);
  f.Sr->Hint = DrawHint::Soft;  // a haze: nothing in it finer than its size
  f.Pos = pos;
  f.Size = size;
  f.Seed = seed;
  f.Alpha = c.a;
  room.Fogs.push_back(f);
}

void World::BuildFog(Room& room, SeededRandom& rng, float density) {
  const float top = room.H + room.WallH + 0.4f;
  const float right = room.W + 0.4f;
  int rows = 0, cols = 0;
  while (-0.4f + float(rows) * Config::FogStep < top) ++rows;
  while (-0.4f + float(cols) * Config::FogStep < right) ++cols;
  const SpritePtr art = Art::Load("smoke");
  const int extra = art ? int(room.W * room.H / 40) + 6 : 0;
  room.Fogs.reserve(room.Fogs.size() + size_t(rows) * size_t(cols) + size_t(extra));

  for (int j = 0; j < rows; ++j) {
    const float y = -0.4f + float(j) * Config::FogStep;
    for (int i = 0; i < cols; ++i) {
      const float x = -0.4f + float(i) * Config::FogStep;
      const float r1 = float(rng.NextDouble()), r2 = float(rng.NextDouble());
      const float r3 = float(rng.NextDouble()), r4 = float(rng.NextDouble());
      const Vec2 pos{x + (r1 - 0.5f) * 0.8f, y + (r2 - 0.5f) * 0.8f};
      const float g = 0.16f + 0.07f * r3;
      const float s = (0.85f + 0.3f * r4) * Config::FogSize;
      const float seed = 10 * float(rng.NextDouble());
      Puff(room, PuffSprite(), "fog", pos, s, Color(g, 0.97f * g, 1.04f * g, density * Config::FogAlpha),
           OrderFog, seed);
    }
  }
  // Painted smoke, when the picture exists, breaks up the regular grid.
  for (int i = 0; i < extra; ++i) {
    const float r1 = float(rng.NextDouble()), r2 = float(rng.NextDouble()), r3 = float(rng.NextDouble());
    const Vec2 pos{room.W * r1, (room.H + room.WallH) * r2};
    const float seed = 10 * float(rng.NextDouble());
    Puff(room, art, "fogArt", pos, 1.2f + 0.8f * r3, Color(0.42f, 0.4f, 0.42f, density * FogArtAlpha),
         OrderFog + 1, seed);
  }

  if (std::find(_fogRooms.begin(), _fogRooms.end(), &room) == _fogRooms.end()) _fogRooms.push_back(&room);
  // Room for this room's every puff to be clearing at once (on top of what already
  // clears), so a wave never allocates mid-game.
  _fogAnim.reserve(_fogAnim.size() + room.Fogs.size());
}

void World::Schedule(Room& room, Fog& f, double at, Vec2 away) {
  f.ClearAt = std::max(0.0, at);
  f.Away = away;
  _fogAnim.push_back({&room, &f});
}

void World::ClearFog(Room* room, Vec2 center, float radius, double now) {
  if (!room) return;
  for (Fog& f : room->Fogs) {
    if (f.Cleared || Scheduled(f)) continue;
    const float d = Vec2::Distance(f.Pos, center);
    if (d > radius) continue;
    Vec2 away;
    if (d > 0.01f) {
      away = (f.Pos - center) / d;
    } else {
      // Right on the centre there is no "away": any way out will do.
      const float a = Rand::Range(0.f, 2 * Pi);
      away = {std::cos(a), std::sin(a)};
    }
    Schedule(*room, f, now + double(d) / Config::WaveSpeed, away);
  }
}

void World::Restore(Room* room, Vec2 center, float radius) {
  ClearFog(room, center, radius + RestoreGrow, _now);
}

void World::RestoreAll(Room* room) {
  if (!room) return;
  const Vec2 c{room->W / 2, room->H / 2};
  for (Fog& f : room->Fogs) {
    if (f.Cleared || Scheduled(f)) continue;
    const Vec2 off = f.Pos - c;
    Schedule(*room, f, _now + double(off.Magnitude()) / RestoreAllSpeed, off.Normalized());
  }
}

void World::DropRoom(const Room* room) {
  std::erase_if(_fogAnim, [&](const Clearing& c) { return c.R == room; });
  std::erase(_fogRooms, room);
}

// The host's frame follows the game clock itself, so a wave scheduled with
// Time::Now() and one scheduled by Restore run on the same time base.
void World::Step() {
  _now = Time::Now();
  Animate();
}

void World::Tick(float dt) {
  _now += dt;
  Animate();
}

void World::Animate() {
  const double t = _now;

  std::erase_if(_fogRooms, [](const Room* r) { return r->Fogs.empty(); });

  // Waiting puffs sway gently, each on its own phase, where anyone can see them.
  if (Seen)
    for (Room* r : _fogRooms) {
      for (Fog& f : r->Fogs) {
        if (f.Cleared || Scheduled(f) || !f.Sr) continue;
        Node* n = f.Sr->Owner();
        n->LocalPosition.x = f.Pos.x + 0.25f * float(std::sin(0.35 * t + f.Seed));
        n->LocalPosition.y = f.Pos.y + 0.15f * float(std::cos(0.28 * t + 1.3 * f.Seed));
      }
    }

  // Clearing puffs swell, rise and fade as they blow away. Last to first, so a
  // finished one can trade places with the (already handled) last entry.
  for (size_t i = _fogAnim.size(); i-- > 0;) {
    Fog& f = *_fogAnim[i].F;
    const bool gone = !f.Sr || f.Sr->Owner()->Destroyed();
    if (!gone && t < f.ClearAt) continue;
    if (!gone) {
      const float k = Clamp01(float((t - f.ClearAt) / Config::FogClearTime));
      const float e = 1 - (1 - k) * (1 - k);
      Node* n = f.Sr->Owner();
      const Vec2 p = f.Pos + f.Away * (1.6f * e) + Vec2(0, 0.4f * e);
      n->LocalPosition.x = p.x;
      n->LocalPosition.y = p.y;
      const float s = f.Size * (1 + 0.5f * e);
      n->LocalScale = {s, s, 1};
      f.Sr->Tint.a = (1 - k) * f.Alpha;
      if (k < 1) continue;
      f.Cleared = true;
      n->SetActive(false);
    }
    _fogAnim[i] = _fogAnim.back();
    _fogAnim.pop_back();
  }
}

}  // namespace sb
