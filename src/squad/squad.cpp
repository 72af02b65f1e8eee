// The squad: members joining, their tools, the selection, and the stuck watchdog.
#include <algorithm>
#include <string>

#include "base/config.h"
#include "base/fmt.h"
#include "core/game.h"
#include "fire/lines.h"
#include "model/nav.h"
#include "model/room.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "persistence/save_data.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/fx.h"
#include "presentation/palette.h"
#include "presentation/sfx.h"

namespace sb {

void Game::AddMember(bool announce) {
  if (int(_squadState._squad.size()) >= Config::MaxSquad) return;
  // Room for the whole squad up front, so a member reference (Sel) survives a join.
  _squadState._squad.reserve(size_t(Config::MaxSquad));
  const Member* const first = _squadState._squad.data();
  const int i = int(_squadState._squad.size());

  Member m;
  m.DuckNode = Scene::Create("Duck" + std::to_string(i + 1));
  m.Duck.Build(m.DuckNode, Palette::Helmets[size_t(i) % Palette::Helmets.size()], i % 3);
  m.Duck.SortOffset = i;
  if (_fx) _fx->Avoid.push_back(m.DuckNode);
  m.SortSeed = Rand::Value() * 10;
  m.Pos =
      _fire._room ? _fire._room->Clamp(_fire._room->Entry + Vec2(-0.4f * float(i), 0.3f * float(i))) : Vec2();
  m.LastPos = m.Pos;
  m.PathGoal = m.Pos;
  m.DuckNode->SetPosition(Vec3(m.Pos));
  _squadState._squad.push_back(std::move(m));
  SB_ASSERT_MSG(_squadState._squad.data() == first,
                "a join never moves the members: Sel's reference survives it");
  SB_ASSERT(int(_squadState._squad.size()) <= Config::MaxSquad);
  ApplySkin(i);

  if (!announce) return;
  Member& added = _squadState._squad.back();
  Equip(added, NewItem(1), true);
  if (_fx) _fx->PopIn(added.DuckNode);
  ShowBanner(Quips::Join(int(_squadState._squad.size()), Config::MaxSquad));
  if (_sfx) _sfx->Play(Sfx::Clear, 0.7f, 0, 1.2f);
  Log("join", std::to_string(_squadState._squad.size()));
}

void Game::Equip(Member& m, const Item& item, bool fx) {
  // The showcase lends tools; what it shows is not the player's find.
  if (!_showcaseState._showcase) Discover(item);
  const int oldMajor = Tiers::Major(m.Item.Tier);
  Item it = item;
  if (!Tools::IsValid(it.Tool)) it.Tool = Tool::Cup;
  it.Tier = std::clamp(it.Tier, 0, Tiers::Max);
  m.Item = it;
  SetTool(m, it.Tool);
  m.Tier = it.Tier;
  const Color c = Tiers::Color(m.Tier);
  m.Duck.SetTier(m.Tier, c);
  if (!fx) return;

  const int major = Tiers::Major(m.Tier), minor = Tiers::Minor(m.Tier);
  const std::string words = Tiers::Label(m.Tier) + " " + m.Info().Name + "!";
  if (major > oldMajor && m.Tier > 0) CutIn(words, c, 0.9f, true, it);
  if (_fx) {
    _fx->Text(words, Vec3(m.Pos + Vec2(0.4f, 1.7f)), c, 44, 1.4f, false);
    _fx->Ring(m.Pos, 1.2f + 0.4f * float(major), c);
  }
  if (_sfx) _sfx->Play(Sfx::Buy, 0.8f, 0, 0.8f + 0.15f * float(major) + 0.04f * float(minor));
  Log("equip", m.Info().Name + " " + std::to_string(m.Tier));
}

void Game::SetTool(Member& m, Tool tool) {
  if (!Tools::IsValid(tool)) return;
  StopHose(m, false);
  m.Target = {};
  m.Tool = tool;
  m.ShotCd = 0;
  m.Duck.SetTool(tool);
}

// The loaded record's squad entries replace the starting items of the members they
// reach; entries beyond the squad are ignored, members beyond the entries keep theirs.
void Game::ApplyLoadedSquad() {
  if (!_save._loaded) return;
  for (size_t i = 0; i < _squadState._squad.size(); ++i) {
    if (const ItemData* d = LoadedSquadItem(i)) Equip(_squadState._squad[i], *FromData(*d), false);
    ApplySkin(int(i));
  }
}

float Game::WalkSpeed() const { return Config::RunSpeed * PermSpeed() * TubeRun() * ReplayMult(); }

void Game::ForgetFire(const FireImp* f) {
  if (!f) return;
  // Targets, drones, shots and the boss hold handles, which go stale with the fire's
  // slot. The scratch lists hold pointers for the length of one call: a floor cleared
  // in the middle of a walk over them must leave nothing there to follow.
  std::erase(_squadState._near, f);
  std::erase(_squadState._tmpFires, f);
  std::erase(_squadState._stuckList, f);
}

void Game::NoteKill() {
  _squadState._lastKillT = Time::Now();
  _squadState._stuckStep = 0;
  NoteSleepKill();
}

void Game::TickStuck() {
  const double now = Time::Now();
  if (_cycle._state != State::Playing || _bossState._boss || _training._train || _defence._defend ||
      _showcaseState._showcase || !_fire._room) {
    _squadState._lastKillT = now;
    return;
  }
  if (!AnyAlive()) return;
  const Nav* nav = _fire._room->Nav.get();
  if (_squadState._stuckStep == 0 && now - _squadState._lastKillT > 20) {
    // Nothing went out for a while: lift fires out of corners no duck can reach, and
    // the squad out of whatever it is wedged against.
    _squadState._stuckStep = 1;
    int moved = 0;
    if (nav)
      for (const auto& f : _fire._fires)
        if (f->Alive && !nav->Reachable(f->Pos)) {
          MoveFire(*f, nav->Unstick(f->Pos));
          ++moved;
        }
    for (auto& m : _squadState._squad) {
      m.Target = {};
      m.Retarget = 0;
      m.PathT = 0;
      if (nav) m.Pos = nav->Unstick(m.Pos);
    }
    Log("stuck", StageLabel() + " moved " + std::to_string(moved));
  }
  // The forest is won by putting every fire out, so it is never put out by force.
  if (_squadState._stuckStep == 1 && now - _squadState._lastKillT > 35 && !_forestState._forest) {
    // Still nothing: the floor is put out by force so a run can never hang here.
    _squadState._stuckStep = 2;
    _squadState._stuckList.clear();
    for (const auto& f : _fire._fires)
      if (f->Alive) _squadState._stuckList.push_back(f.get());
    const size_t forced = _squadState._stuckList.size();
    for (size_t i = 0; i < _squadState._stuckList.size(); ++i) {
      FireImp* f = _squadState._stuckList[i];
      Damage(f, f->Hp + 1, true, 1);
    }
    Log("stuck2", StageLabel() + " forced " + std::to_string(forced));
  }
}

}  // namespace sb
