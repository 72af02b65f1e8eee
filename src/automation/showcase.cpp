// The effects showcase ("이펙트 전시관"): every member holds the same tool and tier,
// fires keep coming and the floor never clears, and the pair changes by itself or by
// the gallery bar's buttons, so each tool's effects can be seen at every tier.
//
// The showcase lends the squad its tools: the player's own items are put aside when
// it starts and given back when it ends, the save keeps them while it runs, and the
// pairs shown never enter the player's collection.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/config.h"
#include "base/seeded_random.h"
#include "base/themes.h"
#include "core/game.h"
#include "model/room.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "platform/random.h"
#include "platform/time.h"

namespace sb {

namespace {

constexpr int ShowFireCap = 160;
constexpr int ShowFiresPerWave = 6;
constexpr float ShowWaveGap = 0.05f;

}  // namespace

void Game::StartShowcase() {
  // The side missions lend the squad to their own rules; the showcase waits for them.
  if (_squadState._squad.empty() || _training._train || _forestState._forest || _defence._defend) return;
  if (_bossState._boss) LeaveBoss();
  CloseShowcasePanels();
  // A boss reward on show is the player's: it is paid before its panel goes.
  if (_bossState._bossWinPanel) ClaimBossReward(1);
  if (!_showcaseState._showcase) {
    _showcaseState._showKept.clear();
    for (const Member& m : _squadState._squad) _showcaseState._showKept.push_back(m.Item);
  }
  _showcaseState._showcase = true;
  _showcaseState._showSpawnT = 0;
  Log("showcase", "start");
  ApplyShowcase();
}

void Game::ApplyShowcase() {
  const std::vector<Tool>& order = Tools::DexOrder();
  if (order.empty()) return;
  const int n = int(order.size());
  _showcaseState._showTool = ((_showcaseState._showTool % n) + n) % n;
  const Tool t = order[size_t(_showcaseState._showTool)];
  _showcaseState._showTier =
      std::clamp(std::max(_showcaseState._showTier, 3 * FirstMajor(t) + 1), 1, Tiers::Max);
  const int tier = _showcaseState._showTier;
  EquipEach([t, tier](const Member&) { return Item{t, tier, 0}; }, false);
  _showcaseState._showT = 0;
}

void Game::TickShowcase(float dt) {
  if (!_showcaseState._showcase || !_fire._room || _squadState._squad.empty()) return;
  _showcaseState._showT += dt;
  if (_showcaseState._showAuto && _showcaseState._showT >= _showcaseState._showEvery) {
    if (Tiers::Major(_showcaseState._showTier) > 4) {
      ++_showcaseState._showTool;
      _showcaseState._showTier = 1;
    } else {
      _showcaseState._showTier = 3 * Tiers::Major(_showcaseState._showTier) + 4;
    }
    ApplyShowcase();
  }

  _showcaseState._showSpawnT -= dt;
  if (_showcaseState._showSpawnT > 0 || LiveFireCount() >= ShowFireCap) return;
  _showcaseState._showSpawnT = ShowWaveGap;
  const Vec2 from = _squadState._squad[0].Pos;
  const float a = Rand::Range(0.f, 2 * std::numbers::pi_v<float>);
  const Vec2 centre = from + Vec2(std::cos(a), std::sin(a)) * Rand::Range(2.5f, 5.f);
  // A generator of its own for the kinds: the floor's seeded draws stay untouched.
  SeededRandom gen(int(Rand::Range(0.f, 1e9f)));
  for (int i = 0; i < ShowFiresPerWave; ++i) {
    const float b = Rand::Range(0.f, 2 * std::numbers::pi_v<float>);
    const Vec2 p = _fire._room->Clamp(centre + Vec2(std::cos(b), std::sin(b)) * Rand::Range(0.f, 1.2f));
    if (_fire._room->Blocked(p, 0.3f)) continue;
    auto fire = std::make_unique<FireImp>(_fireRoot, p, FloorFireHp() * Rand::Range(0.6f, 2.f), 1, false,
                                          Themes::FireFor(_cycle._stage, gen), 1);
    fire->Floor = Themes::FloorOf(_cycle._stage);
    AddFire(std::move(fire));
  }
}

void Game::EndShowcase() {
  if (!_showcaseState._showcase) return;
  _showcaseState._showcase = false;
  // The player's own items come back to their own members, each as it was.
  for (size_t i = 0; i < _squadState._squad.size() && i < _showcaseState._showKept.size(); ++i)
    EquipMember(i, _showcaseState._showKept[i], false);
  _showcaseState._showKept.clear();
  Log("showcase", "end");
  StopAllHoses();
  StartFloor(Themes::FloorOf(_cycle._stage));
  ResumePlaying();
  SnapCamera();
  Save();
}

void Game::ShowStep(int toolStep, int tierStep) {
  if (!_showcaseState._showcase) return;
  if (toolStep != 0) {
    _showcaseState._showTool += toolStep;
    _showcaseState._showTier = 1;
  }
  _showcaseState._showTier = std::clamp(_showcaseState._showTier + tierStep, 1, Tiers::Max);
  ApplyShowcase();
}

const Item& Game::OwnItem(size_t i) const {
  return _showcaseState._showcase && i < _showcaseState._showKept.size() ? _showcaseState._showKept[i]
                                                                         : _squadState._squad[i].Item;
}

int Game::LiveFireCount() const {
  return int(std::count_if(_fire._fires.begin(), _fire._fires.end(), [](const auto& f) { return f->Alive; }));
}

}  // namespace sb
