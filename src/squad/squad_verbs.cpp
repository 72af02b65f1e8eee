// What the other subsystems ask of the whole squad: stop, line up, emote, cheer, take
// in the ducks that join. They call these rather than walking _squadState themselves.
#include <cmath>
#include <string_view>

#include "base/config.h"
#include "core/game.h"
#include "model/room.h"
#include "model/tiers.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {

// Cuts the streams without the hose's grace period. StopHose spares an extinguisher whose target
// is still alive, so that one keeps running.
void Game::StopAllHoses() {
  for (auto& m : _squadState._squad) StopHose(m, false);
}

// Restarts both waits of TickStuck, 20 s and 35 s, without counting a kill as NoteKill does.
void Game::ResetKillClock() {
  _squadState._lastKillT = Time::Now();
  _squadState._stuckStep = 0;
}

void Game::LineUp(Vec2 base, Vec2 step) {
  for (size_t i = 0; i < _squadState._squad.size(); ++i) {
    Member& m = _squadState._squad[i];
    const Vec2 p = base + step * float(i);
    m.Pos = _fire._room ? _fire._room->Clamp(p) : p;
    m.Moving = false;
    m.Target = {};
    if (m.DuckNode) m.DuckNode->SetPosition(Vec3(m.Pos));
  }
}

void Game::SquadEmote(std::string_view emote, float dur) {
  for (auto& m : _squadState._squad) m.Duck.Emote(emote, dur);
}

void Game::SquadFace(std::string_view face, float dur) {
  for (auto& m : _squadState._squad) m.Duck.Face(face, dur);
}

void Game::AnimateSquad(float dt) {
  for (auto& m : _squadState._squad) m.Duck.Animate(dt, false);
}

void Game::CheerSquad() {
  for (auto& m : _squadState._squad) m.Duck.Cheer();
}

// The reach is squared: pass 9 for 3 units. A duck exactly at the limit is left out, and on a tie
// the earlier member wins.
void Game::NearestEmote(Vec2 p, float reach2, std::string_view emote, float dur) {
  Member* nearest = nullptr;
  float best = reach2;
  for (Member& m : _squadState._squad) {
    const float d = (m.Pos - p).SqrMagnitude();
    if (d < best) {
      best = d;
      nearest = &m;
    }
  }
  if (nearest) nearest->Duck.Emote(emote, dur);
}

void Game::QueueJoins(int n) { _squadState._pendingJoins += n; }

void Game::TakeInJoins() {
  while (_squadState._pendingJoins > 0) {
    // Counted down before the join, because AddMember does nothing when the squad is full; the
    // loop still ends and the surplus joins lapse.
    --_squadState._pendingJoins;
    AddMember(true);  // equips, announces and logs the newcomer
  }
}

// Changes the tool in hand but not the member's Item, which Equip sets.
void Game::SetSquadTool(Tool tool) {
  for (auto& m : _squadState._squad) SetTool(m, tool);
}

void Game::ForceSquadTier(int tier) {
  for (auto& m : _squadState._squad) {
    // Neither clamped nor copied to the Item, so the caller must pass a tier from 0 to Tiers::Max,
    // as FireTool asserts.
    m.Tier = tier;
    m.Duck.SetTier(tier, Tiers::Color(tier));
  }
}

void Game::StartRally(Vec2 dir) {
  _squadState._steer = {};
  // A zero direction still lets go of the joystick but leaves a running rally as it was.
  if (dir.SqrMagnitude() <= 0) return;
  // Kept at unit length because PickTarget weighs distance along it: a fire 3 units ahead scores
  // 4.2 better.
  _squadState._rallyDir = dir.Normalized();
  _squadState._rallyT = RallyTime;
  for (auto& m : _squadState._squad) {
    m.Target = {};
    m.Retarget = 0;
  }
}

void Game::TickRally(float dt) {
  // The timer may end slightly below zero; PickTarget tests for above zero.
  if (_squadState._rallyT > 0) _squadState._rallyT -= dt;
}

void Game::LineUpAtEntry() {
  for (size_t i = 0; i < _squadState._squad.size(); ++i) {
    Member& m = _squadState._squad[i];
    const float k = float(i);
    // Each duck stands 0.5 further left and 0.45 higher than the one before, so the third is
    // offset by (-1, 0.9) before clamping.
    m.Pos = _fire._room
                ? _fire._room->Clamp({_fire._room->Entry.x - 0.5f * k, _fire._room->Entry.y + 0.45f * k})
                : Vec2(Config::RoomW * 0.5f - 0.5f * k, 1.2f + 0.45f * k);
    m.Moving = false;
    if (m.DuckNode) m.DuckNode->SetPosition({m.Pos.x, m.Pos.y, 0});
    m.Target = {};
    m.Duck.Emote("surprise", 0.7f);  // a new floor full of fires
  }
}

void Game::WatchBossEntrance(const FireImp& boss, float dt) {
  for (auto& m : _squadState._squad) {
    StopHose(m, false);
    m.Duck.Aim(boss.Pos - m.Pos, true);
    // The short emote is renewed on every call, so it fades soon after the entrance ends.
    m.Duck.Emote("brave", 0.2f);
    m.Duck.Animate(dt, false);
  }
}

void Game::WatchBeatenBoss(const FireImp* boss, float dt) {
  for (auto& m : _squadState._squad) {
    // Without a boss the ducks keep their last aim and are still animated.
    if (boss) m.Duck.Aim(boss->Pos - m.Pos, true);
    m.Duck.Animate(dt, false);
  }
}

void Game::CelebrateVictory(float dt) {
  const float t = float(Time::Now());
  for (size_t i = 0; i < _squadState._squad.size(); ++i) {
    Member& m = _squadState._squad[i];
    StopHose(m, false);
    m.Moving = false;
    m.Duck.Emote("cheer", 0.3f);
    m.Duck.Animate(dt, false);
    // A little victory hop.
    const float hop = std::fabs(std::sin(1.3f * float(i) + 7 * t)) * 0.28f;
    // Only the node is lifted; Pos stays on the ground, so hops never add up. Each lasts about
    // 0.45 s, and the 1.3 offset per member keeps the ducks out of step.
    if (m.DuckNode) m.DuckNode->SetPosition(Vec3(m.Pos.x, m.Pos.y + hop, 0));
  }
}

}  // namespace sb
