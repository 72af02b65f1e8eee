// The floor cycle's in-between states: gathering at the stairs after a clear, and the
// celebration after the roof boss.
#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "core/game.h"
#include "fire/lines.h"
#include "model/room.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "presentation/world.h"

namespace sb {

void Game::TickGather(float dt) {
  if (!_fire._room) return;
  for (size_t i = 0; i < _squadState._squad.size(); ++i) {
    Member& m = _squadState._squad[i];
    const Vec2 spot = _fire._room->Clamp(_fire._room->Stairs + Vec2(-0.7f, -0.35f) * float(i));
    const Vec2 to = spot - m.Pos;
    const float d = to.Magnitude();
    m.Moving = d > 0.05f;
    if (m.Moving) {
      Vec2 step = PathDir(m, spot, dt) * (Config::RunSpeed * 1.6f * dt);
      // The last step is shortened along the path, not turned straight at the spot
      // (through a table that stands in the way).
      const float len = step.Magnitude();
      if (len > d) step = step * (d / len);
      m.Pos = _fire._room->Resolve(m.Pos + step, 0.3f);
      m.Duck.Aim(to, true);
    }
    if (m.DuckNode) m.DuckNode->SetPosition(Vec3(m.Pos));
    m.Duck.Animate(dt, m.Moving);
  }
}

void Game::TickChapterClear(float dt) {
  if (_cycle._stateT < 0) {
    // The beaten boss smoulders before the party starts.
    const FireImp* boss = BossFire();
    WatchBeatenBoss(boss, dt);
    if (boss && _fx && Rand::Value() < 0.25f) {
      Vec2 p = boss->Pos + Rand::InsideUnitCircle() * 1.2f;
      _fx->Steam(p, 1.4f);
    }
    return;
  }
  if (!_bossState._victoryDone) Victory();
  // The celebration runs to its 2-second mark and waits there for the claim.
  if (_bossState._bossWinPanel && _cycle._stateT > 2) _cycle._stateT = 2;
  if (_cycle._stateT < 2.2f || _bossState._bossWinPanel) CelebrateVictory(dt);
  _display._fade = std::clamp((_cycle._stateT - 2.2f) / 0.3f, 0.f, 1.f);
  if (_cycle._stateT >= 2.5f) LeaveBoss();
}

void Game::Victory() {
  BossBeaten();
  if (_world && _fire._room) _world->RestoreAll(_fire._room.get());
  if (_fx && _cam) {
    Vec3 c = _cam->Owner()->Position();
    _fx->Confetti({c.x, c.y + 5}, 4.5f);
  }
  CheerSquad();
  if (_sfx) _sfx->Play(Sfx::Clear, 1, 0, 0.9f);
  _cycle._bigBanner = Quips::BossClear(_bossState._bossWinLv);
  Save();
}

}  // namespace sb
