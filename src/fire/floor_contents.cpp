// What stands on a floor: fires and survivors, and how they leave it.
#include "core/game.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {

void Game::RemoveFire(size_t index) {
  if (index >= _fire._fires.size()) return;
  FireImp* f = _fire._fires[index].get();
  ForgetFire(f);  // the scratch lists let go first; handles go stale with the slot
  if (f->Root) Scene::Destroy(f->Root);
  _fire._fires.Erase(index);
}

void Game::ClearFloorContents() {
  while (!_fire._fires.empty()) RemoveFire(_fire._fires.size() - 1);
  for (auto& s : _fire._survivors)
    if (s->Root) Scene::Destroy(s->Root);
  _fire._survivors.clear();
}

void Game::TickSurvivors(float dt) {
  for (auto& s : _fire._survivors) {
    s->Tick(dt);
    // Only the ducks still waiting on this floor call out, and only while it is played.
    if (s->Rescued || s->Floor != _cycle._floor || _cycle._state != State::Playing) continue;
    s->TalkT -= dt;
    if (s->TalkT > 0) continue;
    s->TalkT = Rand::Range(7.f, 12.f);
    CallForHelp(*s);
  }
}

}  // namespace sb
