// The controller's life: creation, the start-up order and the per-frame order.
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"

#include <algorithm>
#include <charconv>

#include "base/run_clock.h"
#include "automation/run_record.h"
#include "base/config.h"
#include "base/themes.h"
#include "fire/fire_bars.h"
#include "fire/lines.h"
#include "model/room.h"
#include "persistence/save_data.h"
#include "platform/host.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "presentation/world.h"
#include "model/tiers.h"
#include "model/tools.h"

namespace sb {

namespace {
Game* g_instance = nullptr;
}

void Bootstrap::Ensure() {
  if (g_instance) return;
  Node* node = Scene::Create("Game");
  g_instance = node->AddBehaviour(std::make_unique<Game>());
}

Game* Bootstrap::Instance() { return g_instance; }

Game::Game() = default;

Game::~Game() {
  Logs::Unsubscribe(this);
  if (g_instance == this) g_instance = nullptr;
  if (_cmd._replay) Host::SetFrameTimes(nullptr);
  if (_cmd._recorder || _cmd._replay) RunClock::Stop();
}

void Game::OnInterface() { DrawInterface(); }

void Game::OnPause(bool paused) {
  // The system may end a paused app without a word: this save may wait for a lock.
  if (paused) SaveAndWait();
}

void Game::OnQuit() {
  EndAutomation();
  SaveAndWait();
}

void Game::InitSafety() {
  Logs::Subscribe(this, [this](const std::string& msg, const std::string& stack, LogType type) {
    OnLog(msg, stack, type);
  });
  ResetKillClock();
}

void Game::CreateServices() {
  // The host's main camera when there is one; otherwise our own.
  _cam = Camera::Main();
  if (!_cam) {
    Node* n = Scene::Create("Main Camera");
    n->Tag = Camera::MainTag;
    n->LocalPosition = {0, 0, -10};
    _cam = n->AddCamera();
  }
  _cam->OrthographicSize = Config::CamSize;
  _cam->ClearMode = CameraClear::SolidColor;
  _cam->Background = Color(0.3f, 0.24f, 0.2f, 1);

  Comfort::Load(Prefs());
  _sfx = Scene::Create("Sfx")->AddBehaviour(std::make_unique<Sfx>());
  _fx = Scene::Create("Fx")->AddBehaviour(std::make_unique<Fx>());
  _world = Scene::Create("World")->AddBehaviour(std::make_unique<World>());
  _world->SetFx(_fx);
  _fireRoot = Scene::Create("Fires");
}

void Game::FormSquad() {
  int n;
  if (_cycle._startSquad != 0) {
    n = std::clamp(_cycle._startSquad, 1, Config::MaxSquad);
  } else {
    // Members who joined on the way to the best stage stay after a move to a new
    // district sends the run back to stage 1.
    const int reached = std::max(_cycle._stage, _cycle._bestStage);
    int joined = 0;
    for (int s : Config::JoinAfterStage)
      if (s < reached) ++joined;
    n = std::min(1 + joined, Config::MaxSquad);
  }
  for (int i = 0; i < n; ++i) AddMember(false);

  // Member 0 starts with the cup; the others with a random tool of tier 1. A member
  // whose tool the loaded record holds gets no starting tool, so the collection never
  // records a tool the player did not keep.
  for (size_t i = 0; i < _squadState._squad.size(); ++i) {
    if (LoadedSquadItem(i)) continue;
    Item item = i == 0 ? Item{Tool::Cup, 0, 0} : NewItem(1);
    EquipMember(i, item, false);
  }

  // Test overrides from the command line.
  if (_automation._forceTool >= 0)
    SetSquadTool(Tool(_automation._forceTool));
  if (!_automation._mixTools.empty()) {
    // Entry i goes to member i; entries beyond the squad have no one to go to.
    size_t member = 0, start = 0;
    while (start <= _automation._mixTools.size() && member < _squadState._squad.size()) {
      size_t end = _automation._mixTools.find(',', start);
      if (end == std::string::npos) end = _automation._mixTools.size();
      std::string_view part(_automation._mixTools.data() + start, end - start);
      while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
      while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
      int v = 0;
      auto r = std::from_chars(part.data(), part.data() + part.size(), v);
      if (!part.empty() && r.ec == std::errc() && r.ptr == part.data() + part.size()) {
        SetMemberTool(member, Tool(std::clamp(v, 0, Tools::Count - 1)));
        ++member;
      }
      start = end + 1;
    }
  }
  if (_automation._forceTier > 0) ForceSquadTier(_automation._forceTier);
}

void Game::Begin() {
  Host::SetTargetFrameRate(60);
  InitSafety();
  // -replay takes the run's options from its file; the command line beside it only
  // chooses where the output goes. A refused file starts nothing.
  if (!BeginAutomation(Host::Args())) {
    RefuseRun();
    Host::Quit();
    return;
  }
  if (_cmd._replay) {
    std::vector<std::string> own = {Host::Args().empty() ? std::string("soakbill") : Host::Args()[0]};
    own.insert(own.end(), _cmd._replay->Args.begin(), _cmd._replay->Args.end());
    ParseArgs(own);
    std::vector<std::string> output = {own[0]};
    for (size_t i = 1; i < Host::Args().size(); ++i)
      if (ReplayOutputOption(Host::Args()[i]) && Host::Args()[i] != "-headless" &&
          i + 1 < Host::Args().size()) {
        output.push_back(Host::Args()[i]);
        output.push_back(Host::Args()[++i]);
      }
    ParseArgs(output);
    StartFresh();
  } else {
    ParseArgs(Host::Args());
    // Headless only because no display opened: a timed run that must not touch the save.
    if (Host::FellBackHeadless()) StartFresh();
    // The rules' wall clock starts from the system's (a replay's from its file).
    int64_t utc = 0, offset = 0;
    RunClock::System(utc, offset);
    RunClock::Set(utc, offset);
  }
  if (_cmd._recorder) RecordStart(Host::Args());
  // A throw-away run opens no file of the player's: settings and progress stay in memory.
  if (_save._fresh) KeepPrefsInMemory();
  if (_cmd._replay) {
    ReplayStore();
    if (_cmd._replay->Waited) {
      StartReplayWait();
      return;
    }
  }
  // A store that another program holds is waited for behind the loading screen: a
  // record not read yet is not a record that is missing.
  if (!_save._fresh && Prefs().Unread()) {
    StartStoreWait();
    return;
  }
  StartRun();
}

void Game::StartRun() {
  // An import run imports and stops: the game it would play holds the old record.
  if (!_saveCode._importFile.empty()) {
    RunImportArg();
    RefuseRun();
    return;
  }
  if (_cmd._recorder) RecordRunStart();
  CheckUpdate();
  CreateServices();
  InitShots();

  // The speech decks outlive a run; each run starts them afresh, so the same seed
  // gives the same lines and the same draws from the free source.
  Lines::Reset();
  _cycle._stage = _cycle._startStage;
  TryLoad();
  if (_automation._forestLv > 0) _forestState._forestLv = _automation._forestLv;
  FormSquad();
  ApplyLoadedSquad();
  // Whatever is held is in the collection, also what a record from before it was kept holds.
  for (const Item& it : _bagState._bag) Discover(it);
  // Coins fly to the counter on the screen, which moves with the camera.
  if (_fx && !_squadState._squad.empty())
    _fx->Init(
        _squadState._squad[0].DuckNode, [this](double amount) { OnCoinArrived(amount); },
        [this] { return CoinUiWorld(); });
  if (_fx) _fx->CoinView = [this](Vec2 p) { return CoinShownAt(p); };

  _cycle._chapter = Themes::ChapterOf(_cycle._stage);
  StartFloor(Themes::FloorOf(_cycle._stage));
  _cycle._state = State::Playing;
  SnapCamera();
  Log("start", "");
  if (_automation._showcaseArg) StartShowcase();
  if (_display._camZoom > 0) {
    _cam->OrthographicSize = _display._camZoom;
    _display._camFollow = 0;
  }
  for (int i = 0; i < int(_squadState._squad.size()); ++i) ApplySkin(i);
  RefreshGearVisuals();
  ClampDayStamps();
  RefreshMissions();
  RefreshTickets();
  RefreshForestTickets();
  RefreshDefendTickets();
  OpenPanelArg();
  RunExportArg();
}

void Game::Step() {
  if (_cmd._refused) return;
  StepAutomation();
  const float udt = Time::Udt();
  if (_save._storeWait) {
    if (_cmd._replayWait)
      TickReplayWait();
    else
      TickStoreWait(udt);
    return;
  }
  // The hit-stop runs on real time and hands back the time scale the run asked for.
  if (_display._hitstop > 0) {
    _display._hitstop -= udt;
    if (_display._hitstop <= 0) Time::SetScale(_display._baseTimeScale);
  }
  const float dt = Time::Dt();
  // The one point where the commands of the interface, the debug keys, the automatic
  // play and the start are carried out, in the order they were raised.
  RunCommands();
  TickUpdate();
  TickTransfer();

  TickBag(udt);
  TickSave(udt);
  TickMeta(dt);
  TickUnlocks();

  // At most 0.05 s per frame, so the loading screen lasts at least 22 frames.
  if (_display._loadT > 0) _display._loadT -= std::min(udt, 0.05f);
  TickRally(dt);
  if (_automation._autoplay) AutoBoss();
  ProcessCards(udt);
  if (_automation._autoplay && !_showcaseState._showcase) {
    AutoPlay();
    AutoBag(dt);
  }
  TickDisplay(udt);

  RunStateMachine(dt, udt);

  TickGear(dt);
  TickStuck();
  TickPrestige(udt);
  TickSleep(udt);
  TickPanelScenario();
  TickShots(dt);
  TickDrones(dt);

  // Fires from the last to the first, so a finished one can be removed in place.
  // Asleep, nothing of the world is drawn either; the fog's sway waits as the fires' pose does.
  const bool drawn = FrameDrawn() && !_sleepState._sleep;
  if (_world) _world->Seen = drawn;
  if (_fx) _fx->Seen = drawn;
  for (int i = int(_fire._fires.size()) - 1; i >= 0; --i) {
    FireImp& f = *_fire._fires[size_t(i)];
    if (f.Tick(dt, drawn)) continue;
    if (_fx) _fx->Puff(f.Pos, f.Big ? 2.2f : 1.f);
    RemoveFire(size_t(i));
  }
  if (drawn) ThinFireBars(_fire._fires);
  TickSurvivors(dt);

  TickCamera(udt);
  EaseCardPunch(udt);
  TickTestHooks();
  // A replay ends on its record's last frame, writing its results as a timed run does
  // (or as the recorded run's own quit, if it had one on that frame, already did).
  if (_cmd._replay && Time::FrameCount() >= _cmd._replay->End && !_cmd._resultsWritten) FinishTimedRun();
}

void Game::RunStateMachine(float dt, float udt) {
  _cycle._stateT += dt;
  switch (_cycle._state) {
    case State::Playing:
      if (_display._fade > 0) _display._fade = std::max(0.f, _display._fade - 3 * udt);
      TickPlaying(dt);
      TickBoss(dt);
      TickTraining(dt);
      TickForest(dt);
      TickDefend(dt);
      TickShowcase(dt);
      break;
    case State::FloorClear:
      TickGather(dt);
      if (_cycle._stateT > 1.6f) {
        _cycle._state = State::Climbing;
        _cycle._stateT = 0;
      }
      break;
    case State::Climbing: TickClimbing(dt); break;
    case State::ChapterClear: TickChapterClear(dt); break;
  }
}

}  // namespace sb
