// The supply defence: a relief crate in the middle of the roof, fires entering from
// the four edges and creeping towards it, now and then every fire sprouting another
// closer in. One fire within reach of the crate loses the try; a crate that lasts
// the minute wins it.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/fmt.h"
#include "core/game.h"
#include "model/room.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/world.h"

namespace sb {

namespace {

// The crate's node stands CrateLift above the goal point, which is why the shadow is placed the
// same distance below the node.
constexpr float CrateH = 2.6f, CrateLift = 1;
constexpr Color Warn{1, 0.6f, 0.55f, 1};

}  // namespace

// Seconds between edge fires: 0.55 at level 1, 0.19 at level 10, and 0.18 from level 11 on. The
// lower bound must stay above zero, or the catch-up loop in TickDefend would never end.
float Game::DefendEvery() const { return std::max(0.18f, 0.55f - 0.04f * float(_defence._defendLv - 1)); }
// Creeping speed has no upper bound: 0.35 at level 1, 0.62 at level 10.
float Game::DefendCreep() const { return 0.32f + 0.03f * float(_defence._defendLv); }
// Seconds between waves fall from 2.85 at level 1 to 1.2 at level 12 and stay there.
float Game::DefendWaveEvery() const { return std::max(1.2f, 3 - 0.15f * float(_defence._defendLv)); }

// Tickets are refreshed before the check, so a new day's tickets count at once. One is spent only
// when every condition holds.
void Game::StartDefend() {
  RefreshDefendTickets();
  if (!SideModeFree() || _cycle._state != State::Playing || _defence._defendTickets <= 0 || !_world) return;
  --_defence._defendTickets;
  _defence._defendReturnFloor = LeaveFloor();

  _defence._defend = true;
  StandOnArenaFloor();
  EnterRoom(_world->BuildRoof(_cycle._chapter));
  _world->RestoreAll(_fire._room.get());
  // The goal comes from the size of the room just entered, and BuildCrate and LineUp both read it,
  // so this order matters.
  _defence._defendGoal = {0.5f * _fire._room->W, 0.45f * _fire._room->H};
  BuildCrate();
  LineUp(_defence._defendGoal + Vec2(-1.2f, -1.9f), {1.2f, 0});
  SquadEmote("brave", 1);

  // The first wave comes after a fixed 3 seconds whatever the level; DefendWaveEvery sets the
  // later ones.
  _defence._defendSpreadT = 3;
  CloseMissionMenu(MissionKind::Defend);
  _defence._defendT = DefendTime;
  _defence._defendSpawnT = 1.2f;
  ResumePlaying();
  StartStageClock();
  ShowLoading();
  SnapCamera();
  Log("defend", "Lv" + std::to_string(_defence._defendLv));
  Save();  // the spent try stays spent
}

void Game::BuildCrate() {
  _defence._defendCrate = Scene::Create("crate", _fireRoot);
  _defence._defendCrate->LocalPosition = Vec3(_defence._defendGoal.x, _defence._defendGoal.y + CrateLift);
  const int o = World::Order(_defence._defendGoal.y);
  // Slots left empty stay null and TintCrate skips them; with a picture only the first is filled.
  _defence._crateParts = {};
  if (const SpritePtr art = Art::Load("ui/supply_crate")) {
    // One factor for both directions keeps the picture's proportions: art 5.2 high gets 0.5. The
    // lower bound avoids dividing by zero.
    const float k = CrateH / std::max(art->Size().y, 0.01f);
    _defence._crateParts[0] = {Art::Make("pic", art, Color::White(), _defence._defendCrate, {}, {k, k}, o),
                               Color::White()};
    return;
  }
  // A wooden crate with a relief cross, drawn from shapes.
  World::Shadow(_defence._defendCrate, {0, -CrateLift}, 2.4f, o - 1);
  const Color wood{0.82f, 0.6f, 0.36f, 1}, plank{0.66f, 0.45f, 0.26f, 1};
  const float w = 0.85f * CrateH;
  const std::array<std::pair<Vec3, Vec2>, 5> shapes = {{{{0, 0}, {w, CrateH}},
                                                        {{0, 0.95f}, {w, 0.22f}},
                                                        {{0, -0.95f}, {w, 0.22f}},
                                                        {{0, 0}, {0.62f, 0.62f}},
                                                        {{0, 0}, {0.44f, 0.14f}}}};
  const std::array<Color, 5> colours = {wood, plank, plank, Color::White(), Color(0.9f, 0.25f, 0.22f, 1)};
  for (size_t i = 0; i < shapes.size(); ++i) {
    // The fourth shape is the white disc behind the cross; the rest are squares stretched into
    // boards and bars.
    const SpritePtr& sp = i == 3 ? Art::Circle() : Art::Square();
    _defence._crateParts[i] = {Art::Make("part", sp, colours[i], _defence._defendCrate, shapes[i].first,
                                         shapes[i].second, o + int(i)),
                               colours[i]};
  }
  // The cross's upright bar fills the sixth slot and is drawn above its crossbar.
  _defence._crateParts[5] = {
      Art::Make("part", Art::Square(), colours[4], _defence._defendCrate, {}, {0.14f, 0.44f}, o + 5),
      colours[4]};
}

void Game::SpawnDefendFire(Vec2 at) {
  // The level and the better of the current and best stage set the strength, never below that of
  // stage 3: level 1 at stage 1 gives 2, which is raised to 3.
  int s = _defence._defendLv + std::max(_cycle._stage, _cycle._bestStage);
  if (s < 4) s = 3;
  const FireKind kind = Rand::Value() < 0.5f ? FireKind::Spark : FireKind::Wide;
  auto f =
      std::make_unique<FireImp>(_fireRoot, at, FireHpAt(s) * Rand::Range(0.6f, 1.4f), 0.3, false, kind, 0.9f);
  f->Floor = _cycle._floor;
  AddFire(std::move(f));
}

void Game::SpawnEdgeFire() {
  const float w = _fire._room->W, h = _fire._room->H;
  // The range leaves out 4, so the four edges are equally likely, and the default case is the
  // right-hand one. Fires start 0.4 inside the walls.
  switch (Rand::Range(0, 4)) {
    case 0:
      SpawnDefendFire({Rand::Range(0.4f, w - 0.4f), h - 0.4f});
      break;
    case 1:
      SpawnDefendFire({Rand::Range(0.4f, w - 0.4f), 0.4f});
      break;
    case 2:
      SpawnDefendFire({0.4f, Rand::Range(0.4f, h - 0.4f)});
      break;
    default:
      SpawnDefendFire({w - 0.4f, Rand::Range(0.4f, h - 0.4f)});
      break;
  }
}

void Game::TickDefend(float dt) {
  if (!_defence._defend || _cycle._state != State::Playing || _display._loadT > 0 || !_fire._room) return;
  _defence._defendT -= dt;
  _defence._defendSpawnT -= dt;
  // A late clock is caught up fire by fire: at level 1, a clock at -0.6 brings in two fires and
  // ends at 0.5.
  while (_defence._defendSpawnT <= 0) {
    _defence._defendSpawnT += DefendEvery();
    SpawnEdgeFire();
  }
  bool wave = false;
  _defence._defendSpreadT -= dt;
  if (_defence._defendSpreadT <= 0) {
    // Set rather than added to, so one tick holds at most one wave.
    _defence._defendSpreadT = DefendWaveEvery();
    wave = true;
  }

  // Every fire creeps on; one that has reached the crate ends the try.
  _defence._spreaders.clear();
  // Counts the live fires looked at during a wave: only the first DefendSpreaders of them get the
  // one-in-four chance to spread.
  int looked = 0;
  const float step = DefendCreep() * dt;
  for (const auto& f : _fire._fires) {
    if (!f->Alive) continue;
    const Vec2 d = _defence._defendGoal - f->Pos;
    const float r = d.Magnitude();
    if (r < DefendReach) {
      // DefendEnd leaves the roof for the old floor, so the walk over its fires must stop here.
      DefendEnd(false);
      return;
    }
    // Dividing the step by the distance makes the move exactly one step long: 4 away with a step
    // of 0.02, the factor is 0.005.
    MoveFire(*f, f->Pos + d * (step / r));
    // Spreaders are only noted here, because adding fires now could grow the list being walked.
    // The pointers survive such growth, since each fire is held by its own unique_ptr.
    if (wave && looked++ < DefendSpreaders && Rand::Value() < 0.25f) _defence._spreaders.push_back(f.get());
  }
  for (size_t i = 0; i < _defence._spreaders.size(); ++i) {
    const FireImp& f = *_defence._spreaders[i];
    const Vec2 toward = (_defence._defendGoal - f.Pos).Normalized();
    // The new fire lands 0.6 closer to the crate, shifted by up to 0.5 in a random direction, then
    // is kept inside the room.
    SpawnDefendFire(_fire._room->Clamp(f.Pos + toward * 0.6f + Rand::InsideUnitCircle() * 0.5f));
  }
  _defence._spreaders.clear();
  TintCrate();
  // The loss is checked first, so a fire within reach on the last frame still loses the try.
  if (_defence._defendT <= 0) DefendEnd(true);
}

void Game::TintCrate() {
  // With no live fire this huge distance stays, so the crate does not flash.
  float nearest = 1e9f;
  for (const auto& f : _fire._fires)
    if (f->Alive) nearest = std::min(nearest, Vec2::Distance(f->Pos, _defence._defendGoal));
  // Flashes while a live fire is nearer than 3, on for the first half of every eighth of a clock
  // unit.
  const bool flash = nearest < 3 && std::fmod(Time::Now() * 8, 1.0) < 0.5;
  // The tint is worked out from the stored colour each time, so repeated flashes do not darken the
  // crate.
  for (auto& [sr, c] : _defence._crateParts)
    if (sr) sr->Tint = flash ? c * Warn : c;
}

void Game::DefendEnd(bool win) {
  // A try already ended is not paid or logged twice.
  if (!_defence._defend) return;
  // The level is kept before a win raises it, so pay and log refer to the level that was played.
  const int played = _defence._defendLv;
  _defence._defendResult = win ? 1 : 2;
  _defence._defendLastGems = DefendGems(played, win);
  _defence._defendLastAcorns = DefendAcorns(played, win);
  PendReward(_defence._defendLastGems, _defence._defendLastAcorns);
  Log(win ? "defendwin" : "defendfail",
      "Lv" + std::to_string(played) + " left " + Fmt::Fixed(std::max(0.f, _defence._defendT), 0) + "s");
  if (win) ++_defence._defendLv;
  _defence._defend = false;
  if (_defence._defendCrate) Scene::Destroy(_defence._defendCrate);
  _defence._defendCrate = nullptr;
  // The parts are sprites under the crate's node, so their pointers must not outlast it; TintCrate
  // tests only for null.
  _defence._crateParts = {};
  BackToFloor(_defence._defendReturnFloor, true);
  SquadEmote(win ? "cheer" : "tired", 1.4f);
  // Saved last, so the record holds the reward and the raised level together.
  Save();
}

}  // namespace sb
