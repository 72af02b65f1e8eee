// Test access to Game's private state: one reference per field a test needs.
#pragma once
#include <initializer_list>
#include <optional>

#include "core/game.h"
#include "persistence/save_data.h"

namespace sb {

// Built with braces around a live Game, which it refers to and does not own, so the Game must be
// declared first and outlive it. Accessors that return a reference let a test write a field
// directly, and such a write runs none of the game's own rules: no price is paid, no limit is
// checked and nothing on screen is rebuilt until the matching method is called. A const method
// here can still reach a changeable Game, because g is a reference.
struct GameAccess {
  Game& g;
  // Lines of the event log of this type.
  int LogLines(std::string_view type) const {
    const std::string& log = g.EventLog();
    // The newline before and the comma after make the type match as a whole first field:
    // "gearmerge" does not count a "gearmergeall," line. A line at the very start of the log has
    // no newline before it and is not counted.
    const std::string key = std::string("\n").append(type).append(",");
    int n = 0;
    // The search resumes one character past the last hit, so the newline that opens the following
    // line is still ahead and neighbouring lines of the same type are both counted.
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) ++n;
    return n;
  }
  int& Stage() { return g._cycle._stage; }
  // The pointer itself comes back by reference, so a test can read it or point it at another
  // camera, which must then live as long as the game uses it.
  Camera*& Cam() { return g._cam; }
  bool& Debug() { return g._ui._debug; }
  int& Taps() { return g._ui._taps; }
  // Commands: what waits for the next carrying-out point, and that point itself.
  const CommandQueue& Queue() const { return g._cmd._commands; }
  // Whether a command of kind k (with first number a, when given) waits.
  bool Queued(CommandKind k, std::optional<int> a = std::nullopt) const {
    // Without a number any command of the kind matches; with one, the command's A must equal it
    // too. The queue is only read, so asking does not carry anything out.
    for (int i = 0; i < g._cmd._commands.Size(); ++i)
      if (g._cmd._commands[i].Kind == k && (!a || g._cmd._commands[i].A == *a)) return true;
    return false;
  }
  // Tests call this where the next frame would carry out the waiting commands, for example after
  // AutoGear, whose purchases show only afterwards.
  void RunCommands() { g.RunCommands(); }
  // Drops what waits without carrying it out, so a test can look at the commands of its next step
  // alone.
  void ClearCommands() { g._cmd._commands.Clear(); }
  bool JumpRequested() const { return Queued(CommandKind::Jump); }
  bool AddRequested() const { return Queued(CommandKind::AddMember); }
  // The mission kind travels as the command's first number, so this finds a start of this one
  // mission and ignores a waiting start of another.
  bool StartRequested(MissionKind k) const { return Queued(CommandKind::StartMission, int(k)); }
  bool BossRequested() const { return StartRequested(MissionKind::Boss); }
  bool TrainRequested() const { return StartRequested(MissionKind::Training); }
  bool ForestRequested() const { return StartRequested(MissionKind::Forest); }
  bool DefendRequested() const { return StartRequested(MissionKind::Defend); }
  // Builds the command in the form StartRequested looks for, with the mission kind as its first
  // number. Unlike StartForest or StartDefend below, it does not call the mission's start method
  // itself.
  void Request(MissionKind k) { g.Raise({CommandKind::StartMission, int(k)}); }
  int& Selected() { return g._ui._selected; }
  Game::FireCount CountFires() const { return g.CountFires(); }
  float FloorProgress(Game::FireCount c) const { return g.FloorProgress(c); }
  void BuildStyles() { g.BuildStyles(); }
  void Round(Rect r, Color c, float rad) { g.Round(r, c, rad); }
  GuiStyle& ToolStyle() { return g._look._sTool; }
  void IconText(Rect r, std::string_view t, GuiStyle& st, Color c, float sh) { g.IconText(r, t, st, c, sh); }
  void Label(Rect r, std::string_view t, GuiStyle& st, Color c, float size) { g.Label(r, t, st, c, size); }
  int& StartStage() { return g._cycle._startStage; }
  // Set it before FormSquad, which reads it: 3 gives a squad of three ducks. Changing it
  // afterwards does not alter the ducks already there.
  int& StartSquad() { return g._cycle._startSquad; }
  int& ForceTool() { return g._automation._forceTool; }
  int& ForceTier() { return g._automation._forceTier; }
  std::string& MixTools() { return g._automation._mixTools; }
  bool& Fresh() { return g._save._fresh; }
  bool& NoBoss() { return g._bossState._noBoss; }
  bool& ShowcaseArg() { return g._automation._showcaseArg; }
  float& ShowEvery() { return g._showcaseState._showEvery; }
  float& BaseTimeScale() { return g._display._baseTimeScale; }
  float& QuitAfter() { return g._automation._quitAfter; }
  std::deque<float>& Shots() { return g._automation._shots; }
  float& CamZoom() { return g._display._camZoom; }
  std::string& PanelArg() { return g._automation._panelArg; }
  float& Hitstop() { return g._display._hitstop; }
  float& LoadT() { return g._display._loadT; }
  // The amount owned. GemsShown is a separate display field, as CoinsShown is for Coins, so
  // setting one of a pair leaves the other as it was.
  double& Gems() { return g._economy._gems; }
  double& GemsShown() { return g._display._gemsShown; }
  double& Coins() { return g._economy._coins; }
  double& CoinsShown() { return g._display._coinsShown; }
  float& CutT() { return g._display._cutT; }
  // Writing the state skips whatever the game does on the way into it. Tests therefore set StateT
  // along with it, and LoadT for a climb, before they run the state machine.
  Game::State& FlowState() { return g._cycle._state; }
  // Time within the current state, in seconds. It may start below zero: the victory test begins at
  // -0.9 and finds it held at 2 while the win panel is open.
  float& StateT() { return g._cycle._stateT; }
  // The ducks are stored by value in a vector, so a reference to one may dangle once another
  // joins. Fetch it again after each AddMember, as the fixtures do with back().
  std::vector<Member>& Squad() { return g._squadState._squad; }
  // The game owns the room through this pointer. A test that assigns one from World::Build passes
  // it to DestroyRoom before it resets the pointer, because DestroyRoom needs the room still
  // alive.
  std::unique_ptr<Room>& RoomPtr() { return g._fire._room; }
  std::vector<double>& BuyTimes() { return g._economy._buyTimes; }
  std::vector<double>& ClearTimes() { return g._automation._clearTimes; }

  std::array<int, 3>& CardLv() { return g._economy._lv; }
  std::array<bool, 3>& Held() { return g._economy._held; }
  std::array<float, 3>& Punch() { return g._economy._punch; }
  double& AffordSince() { return g._automation._affordSince; }
  std::array<int, 3>& Perm() { return g._economy._perm; }
  std::array<float, 3>& BuffT() { return g._economy._buffT; }
  // A stage below this one counts as a replay, and clearing it pays no gems: stage 2 pays 50 when
  // the best is 2 and nothing when the best is 9.
  int& BestStage() { return g._cycle._bestStage; }
  // This flag and the three below are independent fields. Setting one neither clears the others
  // nor starts the mission with its timers and floor.
  bool& Boss() { return g._bossState._boss; }
  bool& Train() { return g._training._train; }
  bool& Forest() { return g._forestState._forest; }
  bool& Defend() { return g._defence._defend; }
  // Slots for gear of kind 0, with nullopt for an empty one; TubeOn holds kind 1. Slot i belongs
  // to duck i, and a piece in a slot without a duck stays equipped but is not shown.
  std::array<std::optional<Gear>, 3>& FairyOn() { return g._gear._fairyOn; }
  std::array<std::optional<Gear>, 3>& TubeOn() { return g._gear._tubeOn; }
  bool& Sleeping() { return g._sleepState._sleep; }
  double& SleepGot() { return g._sleepState._sleepGot; }
  double& EarnWindow() { return g._offline._earnWindow; }
  float& CoinPunch() { return g._display._coinPunch; }
  Sfx*& SfxPtr() { return g._sfx; }
  void ProcessCards(float udt) { g.ProcessCards(udt); }
  void AutoPlay() { g.AutoPlay(); }

  // While this is true the victory state does not end. Clearing it, as closing the panel does,
  // lets the state machine go on to Playing.
  bool& BossWinPanel() { return g._bossState._bossWinPanel; }
  // Set once the victory has been handled, which raises BossLv a single time, 4 to 5, however many
  // frames the panel stays open.
  bool& VictoryDone() { return g._bossState._victoryDone; }
  int& BossLv() { return g._bossState._bossLv; }
  // On the clock of Time::Now(). The squad stands still for at least the first half second after
  // it, so a test of movement has to advance the clock too.
  double& StageStartT() { return g._cycle._stageStartT; }
  int& ChapterNo() { return g._cycle._chapter; }
  // The room's FireSpots limit the number of fires: with three spots left there are three fires,
  // and the last one is still the big one that ends the floor.
  void PlaceFires(int floor) { g.PlaceFires(floor); }

  // Takes the number of ducks from StartSquad and needs no room: the gear and pet tests call it
  // without a floor.
  void FormSquad() { g.FormSquad(); }
  // Advances the current state by one frame. The two times are separate arguments, and the floor
  // tests pass the same value for both.
  void RunStateMachine(float dt, float udt) { g.RunStateMachine(dt, udt); }
  // Squad, targeting and damage
  FireTable& FireList() { return g._fire._fires; }
  // Counts from 0, so 4 is the fifth floor. Climbing from there sets it back to 0 and raises
  // ChapterNo by one.
  int& FloorIndex() { return g._cycle._floor; }
  float& Shake() { return g._display._shake; }
  World*& WorldPtr() { return g._world; }
  int& VolDrag() { return g._ui._volDrag; }
  bool& ImportOpen() { return g._ui._importOpen; }
  std::string& ImportJson() { return g._saveCode._importJson; }
  std::string& ExportFile() { return g._saveCode._exportFile; }
  std::string& ImportFile() { return g._saveCode._importFile; }
  void RunImportArg() { g.RunImportArg(); }
  void PasteSaveCode() { g.PasteSaveCode(); }
  void OpenPanelArg() { g.OpenPanelArg(); }
  void TickPanelScenario() { g.TickPanelScenario(); }
  bool& Showcase() { return g._showcaseState._showcase; }
  int& ShowTool() { return g._showcaseState._showTool; }
  int& ShowTier() { return g._showcaseState._showTier; }
  bool& ShowAuto() { return g._showcaseState._showAuto; }
  std::vector<Item>& ShowKept() { return g._showcaseState._showKept; }
  void TickShowcase(float dt) { g.TickShowcase(dt); }
  bool& SkinOpen() { return g._ui._skinOpen; }
  bool& MisOpen() { return g._ui._misOpen; }
  bool& SupplyOpen() { return g._ui._supplyOpen; }
  bool& TrainMenu() { return g._ui._trainMenu; }
  bool& ForestMenu() { return g._ui._forestMenu; }
  float& RallyT() { return g._squadState._rallyT; }
  Vec2& RallyDir() { return g._squadState._rallyDir; }
  bool& JoyOn() { return g._ui._joyOn; }
  Vec2& JoyVec() { return g._ui._joyVec; }
  Vec2& SteerVec() { return g._squadState._steer; }
  Vec2& JoyBase() { return g._ui._joyBase; }
  float& JoyFade() { return g._ui._joyFade; }
  double& LastKillT() { return g._squadState._lastKillT; }
  int& StuckStep() { return g._squadState._stuckStep; }
  // Returns the pointer by value after asking the game, so assigning to the result changes
  // nothing; SetBossFire is the way to change the boss fire.
  FireImp* BossFire() { return g.BossFire(); }
  // The game keeps a handle and not the pointer, so the fire is turned into one before it is
  // stored.
  void SetBossFire(const FireImp* f) { g._bossState._bossFire = Game::HandleOf(f); }
  bool& ForestWinPending() { return g._forestState._forestWinPending; }
  // Ducks waiting to join. Clearing stage 3 raises it from 0 to 1, and the duck enters the squad
  // in a later TickBag.
  int& PendingJoins() { return g._squadState._pendingJoins; }
  Fx*& FxPtr() { return g._fx; }
  bool& BagOpen() { return g._ui._bagOpen; }
  // Bag, boxes and the collection
  std::vector<Item>& BagItems() { return g._bagState._bag; }
  // The bag holds water guns of these tiers, in this order.
  void FillBag(std::initializer_list<int> tiers) {
    // The old items go first, so the list replaces the bag: {3, 3, 5} leaves exactly three items
    // in that order.
    BagItems().clear();
    // Pushed straight into the vector, so neither the tier nor the bag's size is checked here and
    // nothing is entered in the collection.
    for (int t : tiers) BagItems().push_back(Item{Tool::WaterGun, t, 0});
  }
  // The tiers of the bag's items, in bag order.
  std::vector<int> BagTiers() const {
    // Reads the field directly because BagItems() is not const and cannot be called from this
    // const method. The result is a copy, so it can be compared after the bag has changed.
    std::vector<int> out;
    for (const Item& it : g._bagState._bag) out.push_back(it.Tier);
    return out;
  }
  int& Boxes() { return g._bagState._boxes; }
  // Each entry is the tool's number times ten plus the star colour, such as 42 for tool 4 in
  // colour 2. Being a set, it keeps a repeated find once.
  std::set<int>& DexCodes() { return g._bagState._dex; }
  bool& CutFlash() { return g._display._cutFlash; }
  float& CutDur() { return g._display._cutDur; }
  // Below zero when no cut-in is in view, which is the condition for the joining banner to take
  // its turn.
  float& CutShowT() { return g._display._cutShowT; }
  std::deque<DisplayState::ShownCut>& CutsShown() { return g._display._cutsShown; }
  // Besides the bag, this frame step brings in a duck that waits in PendingJoins.
  void TickBag(float udt) { g.TickBag(udt); }
  void AutoBag(float dt) { g.AutoBag(dt); }
  void StepTier(Member& m, int step) { g.StepTier(m, step); }
  int& Pick() { return g._ui._pick; }
  int& PickMember() { return g._ui._pickMember; }
  int& DragBag() { return g._ui._dragBag; }
  int& DragMember() { return g._ui._dragMember; }
  bool& Dragging() { return g._ui._dragging; }
  bool& DexOpen() { return g._ui._dexOpen; }
  int& DexTool() { return g._ui._dexTool; }
  float& DexScroll() { return g._ui._dexScroll; }
  void TickSquad(float dt) { g.TickSquad(dt); }
  // The member is passed by changeable reference, so a call made only for the returned vector may
  // still alter the duck.
  Vec2 Steer(Member& m, Vec2 to, float dt) { return g.Steer(m, to, dt); }
  Vec2 PathDir(Member& m, Vec2 goal, float dt) { return g.PathDir(m, goal, dt); }
  void Separate() { g.Separate(); }
  void TickStuck() { g.TickStuck(); }
  // Takes a position in the fire list and not a fire, so look the position up again after the list
  // has changed.
  void RemoveFire(size_t i) { g.RemoveFire(i); }
  void ClearFloorContents() { g.ClearFloorContents(); }
  void StartFloor(int floor) { g.StartFloor(floor); }
  // Survivors and rescue
  std::vector<std::unique_ptr<Survivor>>& SurvivorList() { return g._fire._survivors; }
  void PlaceSurvivors(int floor) { g.PlaceSurvivors(floor); }
  void CheckRescues() { g.CheckRescues(); }
  void RescueOne(Survivor& s) { g.RescueOne(s); }
  void TickSurvivors(float dt) { g.TickSurvivors(dt); }
  // Raises Stage by one and sets the state to FloorClear on every call, so a test that calls it in
  // a loop resets Stage, BestStage, Gems and FlowState each time.
  void StartFloorClear() { g.StartFloorClear(); }
  void TickClimbing(float dt) { g.TickClimbing(dt); }
  float& GemPunch() { return g._display._gemPunch; }
  // A joining duck does not overwrite the floor's clear text: that text stays through the climb,
  // and the joining text follows on the new floor.
  std::string& BigBanner() { return g._cycle._bigBanner; }
  // Projectiles, streams, drones and foam patches
  std::vector<Shot>& ShotPool() { return g._squadState._shotPool; }
  std::vector<Patch>& Patches() { return g._squadState._patches; }
  std::vector<MiniPop>& Pops() { return g._squadState._pops; }
  Tool& EmitTool() { return g._squadState._emitTool; }
  Shot& NewShot(ShotMode mode, Vec2 pos, Color c, float size, int tier) { return g.NewShot(mode, pos, c, size, tier); }
  void Emit(Member& m, FireImp* t) { g.Emit(m, t); }
  void TickShots(float dt) { g.TickShots(dt); }
  // A static method of Game, called without g: it works on the shot and the numbers handed in, so
  // the shot need not belong to this game.
  void Lob(Shot& s, Vec2 from, Vec2 goal, float t, float gravity) { Game::Lob(s, from, goal, t, gravity); }
  void ClearShots() { g.ClearShots(); }
  void StopHose(Member& m, bool soft) { g.StopHose(m, soft); }
  void TickHose(Member& m, FireImp* t, float interval, float dt) { g.TickHose(m, t, interval, dt); }
  void TickExt(Member& m, FireImp* t, float interval, float dt) { g.TickExt(m, t, interval, dt); }
  void TickSprinkler(Member& m, float interval, float dt) { g.TickSprinkler(m, interval, dt); }
  void TickDrone(Member& m, FireImp* t, float interval, float dt) { g.TickDrone(m, t, interval, dt); }
  void TickDrones(float dt) { g.TickDrones(dt); }
  void ToolSfx(Member& m, int clip, float vol, float gap) { g.ToolSfx(m, clip, vol, gap); }
  // Debug panel and error list
  bool& InfGems() { return g._automation._infGems; }
  double& Seeds() { return g._economy._seeds; }
  float& WipeArmedUntil() { return g._ui._wipeArmedUntil; }
  bool& ErrorOpen() { return g._ui._errorOpen; }
  // Static in Game, like the three fields after it, so they are shared by every Game in the
  // process and keep their contents from one test to the next. A test that counts errors has to
  // clear them itself.
  static std::vector<std::string>& ErrorList() { return Game::_errors; }
  // Kept apart from the list, so clearing ErrorList does not set this back to 0.
  static int& ErrorTotal() { return Game::_errorCount; }
  static std::string& UnfiledErrors() { return Game::_unfiled; }
  static int& UnfiledLost() { return Game::_unfiledLost; }
  // Forgets the shared hose stream texture, so the next hose builds it again.
  static void ForgetStreamTexture() {
    // These four fields describe one shared texture and are reset together; leaving one behind
    // would pair old values with a newly built texture.
    Game::_streamTex.reset();
    // A plain pointer is only forgotten here, not deleted.
    Game::_streamMat = nullptr;
    Game::_streamBase.clear();
    Game::_streamShift = -1;
  }
  FontPtr& UiFont() { return g._look._font; }
  // Save record and offline time
  SaveData ToRecord() { return g.ToRecord(); }
  double OfflineTime(double away) { return g.OfflineTime(away); }
  // The pointer is shared, so a copy kept by a test keeps the record alive even after the game
  // lets go of it.
  std::shared_ptr<SaveData>& Loaded() { return g._save._loaded; }
  // Holds both kinds in one list, so a position here differs from one in ShownGear, which lists a
  // single kind. The game refuses to draw or unequip into a bag of 20, but writing through this
  // reference does not check that.
  std::vector<Gear>& GearBag() { return g._gear._gearBag; }
  std::array<int64_t, 2>& GearSeen() { return g._gear._gearSeen; }
  // Indexed by pet number, with 0 for a pet never met and Game::PetMaxLv at the top. TogglePet
  // refuses a pet whose level is 0.
  std::array<int, 8>& PetLv() { return g._pets._petLv; }
  // Two slots holding pet numbers, -1 for an empty one. Since 0 is a real pet, filling the array
  // with zeros would bring pet 0 along twice.
  std::array<int, 2>& PetOn() { return g._pets._petOn; }
  // The hat or helmet of each duck, -1 for none; NeckOn keeps the neck pieces in the same way. A
  // direct write does not change the duck's look until ApplySkin is called for it.
  std::array<int, 3>& SkinOn() { return g._skins._skinOn; }
  std::array<int, 3>& NeckOn() { return g._skins._neckOn; }
  // Bit k stands for item k, so (1 << 20) - 1 owns items 0 to 19. A test may set -1 for
  // everything: OwnSkin still answers false from item 24 on.
  int& SkinOwned() { return g._skins._skinOwned; }
  // The acorns, kept with the pets though gear is paid from them too: an acorn call and a fairy
  // draw each take 30.
  double& Snacks() { return g._pets._snacks; }
  double& PendGems() { return g._daily._pendGems; }
  double& PendAcorns() { return g._daily._pendAcorns; }
  double& Rate() { return g._offline._rate; }
  float& EarnT() { return g._offline._earnT; }
  float& SaveT() { return g._save._saveT; }
  double& OfflineReward() { return g._offline._offlineReward; }
  int& OfflineFrom() { return g._offline._offlineFrom; }
  int& OfflineTo() { return g._offline._offlineTo; }
  int& Seen() { return g._daily._seen; }
  bool& SeenLoaded() { return g._daily._seenLoaded; }
  std::array<int, 5>& Mis() { return g._daily._mis; }
  int& MisClaimed() { return g._daily._misClaimed; }
  int64_t& MisDay() { return g._daily._misDay; }
  int64_t& TrainDay() { return g._training._trainDay; }
  int& ForestTickets() { return g._forestState._forestTickets; }
  int64_t& ForestDay() { return g._forestState._forestDay; }
  int& DefendTickets() { return g._defence._defendTickets; }
  int64_t& DefendDay() { return g._defence._defendDay; }
  int64_t& SupplyDay() { return g._daily._supplyDay; }
  int& TrainReturnFloor() { return g._training._trainReturnFloor; }
  int& ForestReturnFloor() { return g._forestState._forestReturnFloor; }
  int& DefendReturnFloor() { return g._defence._defendReturnFloor; }
  // Cards and docks
  int& NewContent() { return g._ui._newContent; }
  int& DockOpened() { return g._ui._dockOpened; }
  int& CamFollow() { return g._display._camFollow; }
  float& AutoUpT() { return g._economy._autoUpT; }
  float& BossT() { return g._bossState._bossT; }
  int& TrainTickets() { return g._training._trainTickets; }
  int& ForestLv() { return g._forestState._forestLv; }
  int& DefendLv() { return g._defence._defendLv; }
  bool& SoundOpen() { return g._ui._soundOpen; }
  bool PopupOpen() const { return g.PopupOpen(); }
  int NextLocked(const std::vector<Game::DockItem>& items) const { return g.NextLocked(items); }
  bool DockDot(const Game::DockItem& d) { return g.DockDot(d); }
  std::string DockBadge(const Game::DockItem& d) { return g.DockBadge(d); }
  float BadgeTextWidth(std::string_view text) { return g.BadgeTextWidth(text); }
  void OpenDock(const Game::DockItem& d) { g.OpenDock(d); }
  bool DockOpens(int content) const { return g.DockOpens(content); }
  bool SideModeFree() const { return g.SideModeFree(); }
  // The roof boss
  void StartBoss() { g.StartBoss(); }
  void TickBoss(float dt) { g.TickBoss(dt); }
  void BossFail(bool quit) { g.BossFail(quit); }
  void ClaimBossReward(int mult) { g.ClaimBossReward(mult); }
  void Erupt(int n) { g.Erupt(n); }
  void TickLava(float dt) { g.TickLava(dt); }
  void AutoBoss() { g.AutoBoss(); }
  // Always passes false and 1 for the last two arguments, so a test that needs other values there
  // cannot use this shortcut.
  void Damage(FireImp* f, double dmg) { g.Damage(f, dmg, false, 1); }
  void JumpToNextChapter() { g.JumpToNextChapter(); }
  int LiveMinions() const { return g.LiveMinions(); }
  std::vector<Game::LavaBall>& Lava() { return g._bossState._lava; }
  float& BossIntro() { return g._bossState._bossIntro; }
  float& EmberT() { return g._bossState._emberT; }
  bool& Enraged() { return g._bossState._enraged; }
  double& BossDealt() { return g._bossState._bossDealt; }
  int& BossResult() { return g._bossState._bossResult; }
  bool& BossQuit() { return g._bossState._bossQuit; }
  bool& BossMenu() { return g._ui._bossMenu; }
  int& BossWinLv() { return g._bossState._bossWinLv; }
  int& BossReturnFloor() { return g._bossState._bossReturnFloor; }
  double& LastBossTry() { return g._bossState._lastBossTry; }
  int& TrainResultKills() { return g._training._trainResultKills; }
  int& ForestResult() { return g._forestState._forestResult; }
  // Buffs, auto-upgrade and the move to a new district
  float& AutoUpTick() { return g._economy._autoUpTick; }
  float& PrestT() { return g._economy._prestT; }
  double& PrestGain() { return g._economy._prestGain; }
  int& PrestAdUsed() { return g._economy._prestAdUsed; }
  int64_t& PrestAdDay() { return g._economy._prestAdDay; }
  bool& MetaOpen() { return g._ui._metaOpen; }
  bool& SirenOpen() { return g._ui._sirenOpen; }
  float& Fade() { return g._display._fade; }
  std::string& CutText() { return g._display._cutText; }
  Color& CutColor() { return g._display._cutColor; }
  void TickMeta(float dt) { g.TickMeta(dt); }
  void TickPrestige(float udt) { g.TickPrestige(udt); }
  void AutoPrestige() { g.AutoPrestige(); }
  // Gear, pets and the wardrobe
  const std::optional<PetActor>& PetActorAt(int s) const { return g._pets._petActors[size_t(s)]; }
  int& SkinDuck() { return g._ui._skinDuck; }
  int& SkinPick() { return g._ui._skinPick; }
  // The same field as GPick below, so a write through either name shows in both.
  int& GearPick() { return g._ui._gPick; }
  bool& PetOpen() { return g._ui._petOpen; }
  bool& GearOpen() { return g._ui._gearOpen; }
  int& GearKind() { return g._ui._gearKind; }
  bool& GearDex() { return g._ui._gearDex; }
  int& GPick() { return g._ui._gPick; }
  int& GPickSlot() { return g._ui._gPickSlot; }
  // An entry is null while no fairy is shown for that duck. Entries can change on TickGear or
  // UnequipGear, so read them again after such a call and do not keep the pointer.
  std::array<SpriteRenderer*, 3>& FairySr() { return g._gear._fairySr; }
  std::array<SpriteRenderer*, 3>& TubeSr() { return g._gear._tubeSr; }
  // r is the stage that unlocks each step: at 20 nothing is drawn, from 21 a fairy, from 23 a ride
  // as well. The draw itself happens only in the following RunCommands.
  void AutoGear(int r) {
    // A named variable for the last argument; whatever it holds afterwards is dropped, so tests
    // judge the outcome by the slots and the currencies.
    bool ride = false;
    g.AutoGear(r, true, ride);
  }
  // An index without a duck does nothing. An item that is not owned, or a neck piece put in the
  // hat slot, leaves the duck with its own helmet.
  void ApplySkin(int i) { g.ApplySkin(i); }
  // The first call after the squad is formed creates the looks and the pets, and later calls ease
  // them towards their ducks. Tests therefore run many short steps, such as 120 of 1/60 s, before
  // they check a position.
  void TickGear(float dt) { g.TickGear(dt); }
  // Update check and the event log's cap
  std::string& AppVersion() { return g._update._appVersion; }
  std::string& Site() { return g._update._site; }
  std::string& NewVersion() { return g._update._newVersion; }
  bool& UpdateHidden() { return g._ui._updateHidden; }
  std::shared_ptr<HttpRequest>& UpdateReq() { return g._update._updateReq; }
  // Returns a reference to a function pointer, so a test can put its own function in place and see
  // the address without a browser opening. Only a plain function or a lambda without captures
  // fits.
  bool (*&OpenUrl())(const std::string&) { return g._update._openUrl; }
  void CheckUpdate() { g.CheckUpdate(); }
  void TickUpdate() { g.TickUpdate(); }
  // Autoplay() further down returns this same field.
  bool& AutoplayOn() { return g._automation._autoplay; }
  std::string& OutDir() { return g._automation._outDir; }
  // The side missions
  void StartTraining() { g.StartTraining(); }
  void TickTraining(float dt) { g.TickTraining(dt); }
  void EndTraining() { g.EndTraining(); }
  float& TrainT() { return g._training._trainT; }
  int& TrainKills() { return g._training._trainKills; }
  // Calls the start method directly, where Request raises a command for it instead.
  void StartForest() { g.StartForest(); }
  void TickForest(float dt) { g.TickForest(dt); }
  void TickWilds(float dt) { g.TickWilds(dt); }
  void EndForest(bool win) { g.EndForest(win); }
  float& ForestT() { return g._forestState._forestT; }
  int& ForestTotal() { return g._forestState._forestTotal; }
  double& LastForestTry() { return g._forestState._lastForestTry; }
  float& ForestDone() { return g._forestState._forestDone; }
  int& ForestGotSnacks() { return g._forestState._forestGotSnacks; }
  int& ForestWildAcorns() { return g._forestState._forestWildAcorns; }
  // The entries are stored by value, so references and positions taken here may no longer hold
  // after a tick that adds or removes one.
  std::vector<Game::Wild>& Wilds() { return g._forestState._wilds; }
  int ForestFires() const { return g.ForestFires(); }
  int ForestStage() const { return g.ForestStage(); }
  int ForestSnacks() const { return g.ForestSnacks(); }
  void StartDefend() { g.StartDefend(); }
  void TickDefend(float dt) { g.TickDefend(dt); }
  void DefendEnd(bool win) { g.DefendEnd(win); }
  void SpawnDefendFire(Vec2 at) { g.SpawnDefendFire(at); }
  bool& DefendMenu() { return g._ui._defendMenu; }
  float& DefendT() { return g._defence._defendT; }
  int& DefendResult() { return g._defence._defendResult; }
  int& DefendLastGems() { return g._defence._defendLastGems; }
  int& DefendLastAcorns() { return g._defence._defendLastAcorns; }
  Vec2& DefendGoal() { return g._defence._defendGoal; }
  // A reference to a raw pointer: assigning to it neither deletes the old node nor takes ownership
  // of the new one.
  Node*& DefendCrate() { return g._defence._defendCrate; }
  float DefendEvery() const { return g.DefendEvery(); }
  float DefendCreep() const { return g.DefendCreep(); }
  float DefendWaveEvery() const { return g.DefendWaveEvery(); }
  // Daily content, time away and sleep
  bool& UnlockInit() { return g._daily._unlockInit; }
  bool& MisRewardOpen() { return g._ui._misRewardOpen; }
  std::string& MisRewardTitle() { return g._daily._misRewardTitle; }
  bool& Autoplay() { return g._automation._autoplay; }
  float& IdleT() { return g._sleepState._idleT; }
  float& SleepT() { return g._sleepState._sleepT; }
  int& SleepKills() { return g._sleepState._sleepKills; }
  float& WakeKnob() { return g._ui._wakeKnob; }
  void TickUnlocks() { g.TickUnlocks(); }
  void TickSleep(float udt) { g.TickSleep(udt); }
  void EnterSleep() { g.EnterSleep(); }
  void NoteMission(int i, int n) { g.NoteMission(i, n); }
  void ClaimPending(int mult) { g.ClaimPending(mult); }
  void RefreshMissions() { g.RefreshMissions(); }
  void RefreshTickets() { g.RefreshTickets(); }
  void RefreshForestTickets() { g.RefreshForestTickets(); }
  void RefreshDefendTickets() { g.RefreshDefendTickets(); }
  void ClampDayStamps() { g.ClampDayStamps(); }
  void AutoDaily(int r) { g.AutoDaily(r); }
  int OfflineJoins(int from, int to) const { return g.OfflineJoins(from, to); }
  // Static, like WakeTrack: the result is worked out from the width passed in, so no Game is
  // needed to call it.
  static float WakeTravel(float vw) { return Game::WakeTravel(vw); }
  static float WakeTrack(float vw) { return Game::WakeTrack(vw); }
};

}  // namespace sb
