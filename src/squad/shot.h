// Pooled projectiles, foam patches and mini pops. The pools only ever grow: a finished
// shot or patch is parked inactive, its sprite nodes hidden, and handed out again, so
// once the pools are warm no emission allocates.
//
// A shot may name fires (a homing target, the fires a piercing droplet has already
// hit) by handle: a removed fire's handle resolves to null and matches no fire that
// takes its slot later, so a shot never points at a removed fire.
#pragma once
#include <vector>

#include "fire/fire_handle.h"
#include "model/tool.h"
#include "platform/math.h"

namespace sb {

class Node;
class SpriteRenderer;

// How a projectile moves.
enum class ShotMode : int {
  Homing = 0,  // flies towards its target fire at a fixed speed
  Free = 1,    // flies with its own velocity, optionally curling
  Arc = 2,     // a lob that lands on a fixed goal at a fixed time
};

struct Shot {
  Node* Tr = nullptr;              // the projectile's node under the shots container
  SpriteRenderer* Sr = nullptr;    // main sprite
  SpriteRenderer* Edge = nullptr;  // outline behind it
  SpriteRenderer* Glow = nullptr;  // additive glow behind that
  ShotMode Mode = ShotMode::Free;
  Vec2 Pos, Vel, Goal;
  float Gravity = 0;  // vertical acceleration, negative pulls down (Free, Arc)
  float Life = 0;     // seconds since spawn
  float MaxLife = 2;  // lifetime (Free, Arc)
  float Radius = 0.5f;  // hit radius (Free, Homing) or splash radius (Arc)
  float Speed = 12;     // flight speed (Homing)
  float TrailT = 0;
  float Stretch = 0;  // length factor when drawn along the velocity; 0 = not aligned
  float BaseSize = 1;
  FireHandle Target;  // Homing
  double Dmg = 0;
  int Tier = 0;
  sb::Tool Kind = sb::Tool::Cup;  // the tool that fired it
  bool Active = false;
  bool Small = false;  // its hits count as small hits
  bool Mini = false;   // no emitter sets it
  float Spin = 0;      // degrees per second of the sprite
  float Curl = 0;      // degrees per second by which the velocity turns (Free)
  std::vector<FireHandle> Hit;  // fires a piercing droplet has already hit
};

// A foam patch left by a landed foam lob: an ellipse that damages what stands in it.
struct Patch {
  static constexpr int MaxBubbles = 19;  // 2·5 + 9 at the top major
  Node* Tr = nullptr;  // node "foam" at the patch position
  Vec2 Pos;
  float Life = 0;   // seconds since it landed
  float TickT = 0;  // seconds until the next damage tick
  float Radius = 0;  // horizontal half-width; the vertical one is 0.6 of it
  double Dmg = 0;    // per tick
  int Tier = 0;
  SpriteRenderer* Glow = nullptr;  // additive glow under the patch (majors 2 and up)
  std::vector<Node*> Bubbles;      // the bubble slots in use, made once per pooled patch
  bool Active = false;
  bool HasGlow = false;
  int BubbleCount = 0;  // slots in use; the rest are hidden
};

// A small delayed pop after a big balloon or mortar landing.
struct MiniPop {
  double T = 0;  // game time it goes off
  Vec2 Pos;
  float Radius = 0;
  double Dmg = 0;
  int Tier = 0;
};

}  // namespace sb
