// What stands on a floor: fires and survivors, and how they leave it.
#include "core/game.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {

void Game::RemoveFire(size_t index) {
  if (index >= _fires.size()) return;
  FireImp* f = _fires[index].get();
  ForgetFire(f);  // the scratch lists let go first; handles go stale with the slot
  if (f->Root) Scene::Destroy(f->Root);
  _fires.Erase(index);
}

void Game::ClearFloorContents() {
  while (!_fires.empty()) RemoveFire(_fires.size() - 1);
  for (auto& s : _survivors)
    if (s->Root) Scene::Destroy(s->Root);
  _survivors.clear();
}

void Game::TickSurvivors(float dt) {
  for (auto& s : _survivors) {
    s->Tick(dt);
    // Only the ducks still waiting on this floor call out, and only while it is played.
    if (s->Rescued || s->Floor != _floor || _state != State::Playing) continue;
    s->TalkT -= dt;
    if (s->TalkT > 0) continue;
    s->TalkT = Rand::Range(7.f, 12.f);
    CallForHelp(*s);
  }
}

}  // namespace sb
