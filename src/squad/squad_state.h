// The squad and what it sprays: the members, the steer and rally orders, the projectile pool,
// foam patches, pops and the scratch lists of one call.
//
// Game holds one as _squadState; the fields keep the names they had in Game.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "model/tool.h"
#include "platform/math.h"
#include "squad/member.h"
#include "squad/shot.h"

namespace sb {

class Node;
class FireImp;

struct SquadState {
  // Squad and input
  std::vector<Member> _squad;  // the ducks, at most three
  int _pendingJoins = 0;       // members owed, who join at the next floor
  double _lastKillT = 0;       // clock time of the last fire put out
  int _stuckStep = 0;          // the stuck check's step: 0 until no fire went out for a while
  Vec2 _rallyDir;              // the rally order's direction
  float _rallyT = 0;           // seconds the rally order lasts
  Vec2 _steer;              // the joystick's throw the leader follows, -1..1 each way; zero when let go

  // Shots, streams and patches (pooled: these lists never shrink)
  std::vector<Shot> _shotPool;  // every projectile ever made, in use or parked
  Node* _shotRoot = nullptr;    // their container node, made on first use
  std::vector<Patch> _patches;  // foam patches, live or parked
  int _patchGen = 0;            // bumped whenever every patch is cleared at once
  std::vector<MiniPop> _pops;   // the small pops of landed drops
  Tool _emitTool = Tool::Cup;   // the tool the shot being made belongs to
  // Scratch lists, filled and walked within one call: pointers are safe there, and
  // ForgetFire takes out a fire freed mid-walk. Nothing kept across frames is a pointer.
  std::vector<FireImp*> _tmpFires, _near;
  std::vector<FireImp*> _stuckList;                   // the live fires the stuck check walks
  std::vector<std::pair<float, uint32_t>> _nearKeys;  // squared distance, index in _fires
};

}  // namespace sb
