// What the other subsystems ask of the whole squad: stop, line up, emote, cheer, take
// in the ducks that join. They call these rather than walking _squadState themselves.
#include <string_view>

#include "core/game.h"
#include "model/room.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {

void Game::StopAllHoses() {
  for (auto& m : _squadState._squad) StopHose(m, false);
}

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

void Game::QueueJoins(int n) { _squadState._pendingJoins += n; }

void Game::TakeInJoins() {
  while (_squadState._pendingJoins > 0) {
    --_squadState._pendingJoins;
    AddMember(true);  // equips, announces and logs the newcomer
  }
}

}  // namespace sb
