// One duck of the squad: its tool, tier, position, target and timers, and the nodes
// its tool draws with. The squad is an ordered list of at most three; member 0 leads.
//
// A member owns its rig (Duck), which cannot be copied, so members are moved, never
// copied. Target and DroneFire are handles into the controller's fire table: once a
// fire is removed they resolve to null (Game::FireAt), so they never dangle.
#pragma once
#include <vector>

#include "fire/fire_handle.h"
#include "model/item.h"
#include "model/tool.h"
#include "model/tools.h"
#include "platform/math.h"
#include "presentation/duck.h"

namespace sb {

class Node;
class SpriteRenderer;
class LineRenderer;

struct Member {
  Node* Drone = nullptr;  // the member's drone
  Vec2 DronePos;
  float DroneOnT = 0;   // seconds the drone still stays over its fire
  float DroneTick = 0;  // drone damage timer
  FireHandle DroneFire;  // the fire the drone last rained on
  sb::Duck Duck;        // the character rig (qualified: the field shares the type's name)
  sb::Tool Tool = sb::Tool::Cup;
  int Tier = 1;
  Vec2 Pos;
  FireHandle Target;   // the fire it works on
  float Retarget = 0;  // seconds the target stays chosen even out of reach
  float ShotCd = 0;    // seconds until the next shot; negative is a debt of shots
  float HoseTick = 0;
  float SprinklerAngle = 0;
  float LastSfx = 0;
  bool HoseOn = false;
  bool ExtOn = false;
  bool Moving = false;   // walked this frame
  bool Chasing = false;  // walking towards its target (range hysteresis)
  float Side = 1;        // preferred side for turning around a blocker
  float SideT = 0;       // seconds Side stays fixed
  std::vector<Vec2> Path;
  int PathI = 0;
  float PathT = 0;   // seconds until the path is recomputed
  float StuckT = 0;  // seconds walking without progress
  Vec2 PathGoal;
  Vec2 LastPos;
  SpriteRenderer* Beam = nullptr;
  SpriteRenderer* BeamEdge = nullptr;
  SpriteRenderer* BeamGlow = nullptr;
  SpriteRenderer* Orb = nullptr;
  SpriteRenderer* OrbGlow = nullptr;
  float SortSeed = 0;  // 0..10, fixed at creation; staggers per-member timing
  Vec2 HoseDir;
  float HoseIdle = 0;
  SpriteRenderer* JetA = nullptr;
  SpriteRenderer* JetB = nullptr;
  LineRenderer* Stream = nullptr;
  LineRenderer* StreamCore = nullptr;
  Vec2 ExtDir;
  float ExtRange = 0, ExtSpread = 0;
  sb::Item Item;
  Node* DuckNode = nullptr;  // the character node the rig hangs under

  // The catalogue record of the member's tool.
  const ToolInfo& Info() const { return Tools::Get(Tool); }
};

}  // namespace sb
