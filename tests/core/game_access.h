// Test access to Game's private state: one reference per field a test needs.
#pragma once
#include <optional>

#include "core/game.h"
#include "persistence/save_data.h"

namespace sb {

struct GameAccess {
  Game& g;
  // Lines of the event log of this type.
  int LogLines(std::string_view type) const {
    const std::string& log = g.EventLog();
    const std::string key = std::string("\n").append(type).append(",");
    int n = 0;
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) ++n;
    return n;
  }
  int& Stage() { return g._stage; }
  Camera*& Cam() { return g._cam; }
  bool& Debug() { return g._debug; }
  int& Taps() { return g._taps; }
  // Commands: what waits for the next carrying-out point, and that point itself.
  const CommandQueue& Queue() const { return g._commands; }
  // Whether a command of kind k (with first number a, when given) waits.
  bool Queued(CommandKind k, std::optional<int> a = std::nullopt) const {
    for (int i = 0; i < g._commands.Size(); ++i)
      if (g._commands[i].Kind == k && (!a || g._commands[i].A == *a)) return true;
    return false;
  }
  void RunCommands() { g.RunCommands(); }
  void ClearCommands() { g._commands.Clear(); }
  bool JumpRequested() const { return Queued(CommandKind::Jump); }
  bool AddRequested() const { return Queued(CommandKind::AddMember); }
  bool StartRequested(MissionKind k) const { return Queued(CommandKind::StartMission, int(k)); }
  bool BossRequested() const { return StartRequested(MissionKind::Boss); }
  bool TrainRequested() const { return StartRequested(MissionKind::Training); }
  bool ForestRequested() const { return StartRequested(MissionKind::Forest); }
  bool DefendRequested() const { return StartRequested(MissionKind::Defend); }
  void Request(MissionKind k) { g.Raise({CommandKind::StartMission, int(k)}); }
  int& Selected() { return g._selected; }
  Game::FireCount CountFires() const { return g.CountFires(); }
  float FloorProgress(Game::FireCount c) const { return g.FloorProgress(c); }
  void BuildStyles() { g.BuildStyles(); }
  void Round(Rect r, Color c, float rad) { g.Round(r, c, rad); }
  GuiStyle& ToolStyle() { return g._sTool; }
  void IconText(Rect r, std::string_view t, GuiStyle& st, Color c, float sh) { g.IconText(r, t, st, c, sh); }
  void Label(Rect r, std::string_view t, GuiStyle& st, Color c, float size) { g.Label(r, t, st, c, size); }
  int& StartStage() { return g._startStage; }
  int& StartSquad() { return g._startSquad; }
  int& ForceTool() { return g._forceTool; }
  int& ForceTier() { return g._forceTier; }
  std::string& MixTools() { return g._mixTools; }
  bool& Fresh() { return g._fresh; }
  bool& NoBoss() { return g._noBoss; }
  bool& ShowcaseArg() { return g._showcaseArg; }
  float& ShowEvery() { return g._showEvery; }
  float& BaseTimeScale() { return g._baseTimeScale; }
  float& QuitAfter() { return g._quitAfter; }
  std::deque<float>& Shots() { return g._shots; }
  float& CamZoom() { return g._camZoom; }
  std::string& PanelArg() { return g._panelArg; }
  float& Hitstop() { return g._hitstop; }
  float& LoadT() { return g._loadT; }
  double& Gems() { return g._gems; }
  double& GemsShown() { return g._gemsShown; }
  double& Coins() { return g._coins; }
  double& CoinsShown() { return g._coinsShown; }
  float& CutT() { return g._cutT; }
  Game::State& FlowState() { return g._state; }
  float& StateT() { return g._stateT; }
  std::vector<Member>& Squad() { return g._squad; }
  std::unique_ptr<Room>& RoomPtr() { return g._room; }
  std::vector<double>& BuyTimes() { return g._buyTimes; }
  std::vector<double>& ClearTimes() { return g._clearTimes; }

  std::array<int, 3>& CardLv() { return g._lv; }
  std::array<bool, 3>& Held() { return g._held; }
  std::array<float, 3>& Punch() { return g._punch; }
  double& AffordSince() { return g._affordSince; }
  std::array<int, 3>& Perm() { return g._perm; }
  std::array<float, 3>& BuffT() { return g._buffT; }
  int& BestStage() { return g._bestStage; }
  bool& Boss() { return g._boss; }
  bool& Train() { return g._train; }
  bool& Forest() { return g._forest; }
  bool& Defend() { return g._defend; }
  std::array<std::optional<Gear>, 3>& FairyOn() { return g._fairyOn; }
  std::array<std::optional<Gear>, 3>& TubeOn() { return g._tubeOn; }
  bool& Sleeping() { return g._sleep; }
  double& SleepGot() { return g._sleepGot; }
  double& EarnWindow() { return g._earnWindow; }
  float& CoinPunch() { return g._coinPunch; }
  Sfx*& SfxPtr() { return g._sfx; }
  void ProcessCards(float udt) { g.ProcessCards(udt); }
  void AutoPlay() { g.AutoPlay(); }

  bool& BossWinPanel() { return g._bossWinPanel; }
  bool& VictoryDone() { return g._victoryDone; }
  int& BossLv() { return g._bossLv; }
  double& StageStartT() { return g._stageStartT; }
  int& ChapterNo() { return g._chapter; }
  void PlaceFires(int floor) { g.PlaceFires(floor); }

  void FormSquad() { g.FormSquad(); }
  void RunStateMachine(float dt, float udt) { g.RunStateMachine(dt, udt); }
  // Squad, targeting and damage
  FireTable& FireList() { return g._fires; }
  int& FloorIndex() { return g._floor; }
  float& Shake() { return g._shake; }
  World*& WorldPtr() { return g._world; }
  int& VolDrag() { return g._volDrag; }
  bool& ImportOpen() { return g._importOpen; }
  std::string& ImportJson() { return g._importJson; }
  std::string& ExportFile() { return g._exportFile; }
  std::string& ImportFile() { return g._importFile; }
  void RunImportArg() { g.RunImportArg(); }
  void PasteSaveCode() { g.PasteSaveCode(); }
  void OpenPanelArg() { g.OpenPanelArg(); }
  void TickPanelScenario() { g.TickPanelScenario(); }
  bool& Showcase() { return g._showcase; }
  int& ShowTool() { return g._showTool; }
  int& ShowTier() { return g._showTier; }
  bool& ShowAuto() { return g._showAuto; }
  std::vector<Item>& ShowKept() { return g._showKept; }
  void TickShowcase(float dt) { g.TickShowcase(dt); }
  bool& SkinOpen() { return g._skinOpen; }
  bool& MisOpen() { return g._misOpen; }
  bool& SupplyOpen() { return g._supplyOpen; }
  bool& TrainMenu() { return g._trainMenu; }
  bool& ForestMenu() { return g._forestMenu; }
  float& RallyT() { return g._rallyT; }
  Vec2& RallyDir() { return g._rallyDir; }
  bool& JoyOn() { return g._joyOn; }
  Vec2& JoyVec() { return g._joyVec; }
  Vec2& SteerVec() { return g._steer; }
  Vec2& JoyBase() { return g._joyBase; }
  float& JoyFade() { return g._joyFade; }
  double& LastKillT() { return g._lastKillT; }
  int& StuckStep() { return g._stuckStep; }
  FireImp* BossFire() { return g.BossFire(); }
  void SetBossFire(const FireImp* f) { g._bossFire = Game::HandleOf(f); }
  bool& ForestWinPending() { return g._forestWinPending; }
  int& PendingJoins() { return g._pendingJoins; }
  Fx*& FxPtr() { return g._fx; }
  bool& BagOpen() { return g._bagOpen; }
  // Bag, boxes and the collection
  std::vector<Item>& BagItems() { return g._bag; }
  int& Boxes() { return g._boxes; }
  std::set<int>& DexCodes() { return g._dex; }
  bool& CutFlash() { return g._cutFlash; }
  float& CutDur() { return g._cutDur; }
  void TickBag(float udt) { g.TickBag(udt); }
  void AutoBag(float dt) { g.AutoBag(dt); }
  void StepTier(Member& m, int step) { g.StepTier(m, step); }
  int& Pick() { return g._pick; }
  int& PickMember() { return g._pickMember; }
  int& DragBag() { return g._dragBag; }
  int& DragMember() { return g._dragMember; }
  bool& Dragging() { return g._dragging; }
  bool& DexOpen() { return g._dexOpen; }
  int& DexTool() { return g._dexTool; }
  float& DexScroll() { return g._dexScroll; }
  void TickSquad(float dt) { g.TickSquad(dt); }
  Vec2 Steer(Member& m, Vec2 to, float dt) { return g.Steer(m, to, dt); }
  Vec2 PathDir(Member& m, Vec2 goal, float dt) { return g.PathDir(m, goal, dt); }
  void Separate() { g.Separate(); }
  void TickStuck() { g.TickStuck(); }
  void RemoveFire(size_t i) { g.RemoveFire(i); }
  void ClearFloorContents() { g.ClearFloorContents(); }
  void StartFloor(int floor) { g.StartFloor(floor); }
  // Survivors and rescue
  std::vector<std::unique_ptr<Survivor>>& SurvivorList() { return g._survivors; }
  void PlaceSurvivors(int floor) { g.PlaceSurvivors(floor); }
  void CheckRescues() { g.CheckRescues(); }
  void RescueOne(Survivor& s) { g.RescueOne(s); }
  void TickSurvivors(float dt) { g.TickSurvivors(dt); }
  void StartFloorClear() { g.StartFloorClear(); }
  void TickClimbing(float dt) { g.TickClimbing(dt); }
  float& GemPunch() { return g._gemPunch; }
  std::string& BigBanner() { return g._bigBanner; }
  // Projectiles, streams, drones and foam patches
  std::vector<Shot>& ShotPool() { return g._shotPool; }
  std::vector<Patch>& Patches() { return g._patches; }
  std::vector<MiniPop>& Pops() { return g._pops; }
  Tool& EmitTool() { return g._emitTool; }
  Shot& NewShot(ShotMode mode, Vec2 pos, Color c, float size, int tier) { return g.NewShot(mode, pos, c, size, tier); }
  void Emit(Member& m, FireImp* t) { g.Emit(m, t); }
  void TickShots(float dt) { g.TickShots(dt); }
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
  bool& InfGems() { return g._infGems; }
  double& Seeds() { return g._seeds; }
  float& WipeArmedUntil() { return g._wipeArmedUntil; }
  bool& ErrorOpen() { return g._errorOpen; }
  static std::vector<std::string>& ErrorList() { return Game::_errors; }
  static int& ErrorTotal() { return Game::_errorCount; }
  static std::string& UnfiledErrors() { return Game::_unfiled; }
  static int& UnfiledLost() { return Game::_unfiledLost; }
  // Forgets the shared hose stream texture, so the next hose builds it again.
  static void ForgetStreamTexture() {
    Game::_streamTex.reset();
    Game::_streamMat = nullptr;
    Game::_streamBase.clear();
    Game::_streamShift = -1;
  }
  FontPtr& UiFont() { return g._font; }
  // Save record and offline time
  SaveData ToRecord() { return g.ToRecord(); }
  double OfflineTime(double away) { return g.OfflineTime(away); }
  std::shared_ptr<SaveData>& Loaded() { return g._loaded; }
  std::vector<Gear>& GearBag() { return g._gearBag; }
  std::array<int64_t, 2>& GearSeen() { return g._gearSeen; }
  std::array<int, 8>& PetLv() { return g._petLv; }
  std::array<int, 2>& PetOn() { return g._petOn; }
  std::array<int, 3>& SkinOn() { return g._skinOn; }
  std::array<int, 3>& NeckOn() { return g._neckOn; }
  int& SkinOwned() { return g._skinOwned; }
  double& Snacks() { return g._snacks; }
  double& PendGems() { return g._pendGems; }
  double& PendAcorns() { return g._pendAcorns; }
  double& Rate() { return g._rate; }
  float& EarnT() { return g._earnT; }
  float& SaveT() { return g._saveT; }
  double& OfflineReward() { return g._offlineReward; }
  int& OfflineFrom() { return g._offlineFrom; }
  int& OfflineTo() { return g._offlineTo; }
  int& Seen() { return g._seen; }
  bool& SeenLoaded() { return g._seenLoaded; }
  std::array<int, 5>& Mis() { return g._mis; }
  int& MisClaimed() { return g._misClaimed; }
  int64_t& MisDay() { return g._misDay; }
  int64_t& TrainDay() { return g._trainDay; }
  int& ForestTickets() { return g._forestTickets; }
  int64_t& ForestDay() { return g._forestDay; }
  int& DefendTickets() { return g._defendTickets; }
  int64_t& DefendDay() { return g._defendDay; }
  int64_t& SupplyDay() { return g._supplyDay; }
  int& TrainReturnFloor() { return g._trainReturnFloor; }
  int& ForestReturnFloor() { return g._forestReturnFloor; }
  int& DefendReturnFloor() { return g._defendReturnFloor; }
  // Cards and docks
  int& NewContent() { return g._newContent; }
  int& DockOpened() { return g._dockOpened; }
  int& CamFollow() { return g._camFollow; }
  float& AutoUpT() { return g._autoUpT; }
  float& BossT() { return g._bossT; }
  int& TrainTickets() { return g._trainTickets; }
  int& ForestLv() { return g._forestLv; }
  int& DefendLv() { return g._defendLv; }
  bool& SoundOpen() { return g._soundOpen; }
  bool PopupOpen() const { return g.PopupOpen(); }
  int NextLocked(const std::vector<Game::DockItem>& items) const { return g.NextLocked(items); }
  bool DockDot(const Game::DockItem& d) { return g.DockDot(d); }
  std::string DockBadge(const Game::DockItem& d) { return g.DockBadge(d); }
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
  void Damage(FireImp* f, double dmg) { g.Damage(f, dmg, false, 1); }
  void JumpToNextChapter() { g.JumpToNextChapter(); }
  int LiveMinions() const { return g.LiveMinions(); }
  std::vector<Game::LavaBall>& Lava() { return g._lava; }
  float& BossIntro() { return g._bossIntro; }
  float& EmberT() { return g._emberT; }
  bool& Enraged() { return g._enraged; }
  double& BossDealt() { return g._bossDealt; }
  int& BossResult() { return g._bossResult; }
  bool& BossQuit() { return g._bossQuit; }
  bool& BossMenu() { return g._bossMenu; }
  int& BossWinLv() { return g._bossWinLv; }
  int& BossReturnFloor() { return g._bossReturnFloor; }
  double& LastBossTry() { return g._lastBossTry; }
  int& TrainResultKills() { return g._trainResultKills; }
  int& ForestResult() { return g._forestResult; }
  // Buffs, auto-upgrade and the move to a new district
  float& AutoUpTick() { return g._autoUpTick; }
  float& PrestT() { return g._prestT; }
  double& PrestGain() { return g._prestGain; }
  int& PrestAdUsed() { return g._prestAdUsed; }
  int64_t& PrestAdDay() { return g._prestAdDay; }
  bool& MetaOpen() { return g._metaOpen; }
  bool& SirenOpen() { return g._sirenOpen; }
  float& Fade() { return g._fade; }
  std::string& CutText() { return g._cutText; }
  Color& CutColor() { return g._cutColor; }
  void TickMeta(float dt) { g.TickMeta(dt); }
  void TickPrestige(float udt) { g.TickPrestige(udt); }
  void AutoPrestige() { g.AutoPrestige(); }
  // Gear, pets and the wardrobe
  const std::optional<PetActor>& PetActorAt(int s) const { return g._petActors[size_t(s)]; }
  int& SkinDuck() { return g._skinDuck; }
  int& SkinPick() { return g._skinPick; }
  bool& PetOpen() { return g._petOpen; }
  bool& GearOpen() { return g._gearOpen; }
  int& GearKind() { return g._gearKind; }
  bool& GearDex() { return g._gearDex; }
  int& GPick() { return g._gPick; }
  int& GPickSlot() { return g._gPickSlot; }
  std::array<SpriteRenderer*, 3>& FairySr() { return g._fairySr; }
  std::array<SpriteRenderer*, 3>& TubeSr() { return g._tubeSr; }
  void AutoGear(int r) { g.AutoGear(r); }
  void ApplySkin(int i) { g.ApplySkin(i); }
  void TickGear(float dt) { g.TickGear(dt); }
  // Update check and the event log's cap
  std::string& AppVersion() { return g._appVersion; }
  std::string& Site() { return g._site; }
  std::string& NewVersion() { return g._newVersion; }
  bool& UpdateHidden() { return g._updateHidden; }
  std::shared_ptr<HttpRequest>& UpdateReq() { return g._updateReq; }
  bool (*&OpenUrl())(const std::string&) { return g._openUrl; }
  void CheckUpdate() { g.CheckUpdate(); }
  void TickUpdate() { g.TickUpdate(); }
  bool& AutoplayOn() { return g._autoplay; }
  std::string& OutDir() { return g._outDir; }
  // The side missions
  void StartTraining() { g.StartTraining(); }
  void TickTraining(float dt) { g.TickTraining(dt); }
  void EndTraining() { g.EndTraining(); }
  float& TrainT() { return g._trainT; }
  int& TrainKills() { return g._trainKills; }
  void StartForest() { g.StartForest(); }
  void TickForest(float dt) { g.TickForest(dt); }
  void TickWilds(float dt) { g.TickWilds(dt); }
  void EndForest(bool win) { g.EndForest(win); }
  float& ForestT() { return g._forestT; }
  int& ForestTotal() { return g._forestTotal; }
  double& LastForestTry() { return g._lastForestTry; }
  float& ForestDone() { return g._forestDone; }
  int& ForestGotSnacks() { return g._forestGotSnacks; }
  int& ForestWildAcorns() { return g._forestWildAcorns; }
  std::vector<Game::Wild>& Wilds() { return g._wilds; }
  int ForestFires() const { return g.ForestFires(); }
  int ForestStage() const { return g.ForestStage(); }
  int ForestSnacks() const { return g.ForestSnacks(); }
  void StartDefend() { g.StartDefend(); }
  void TickDefend(float dt) { g.TickDefend(dt); }
  void DefendEnd(bool win) { g.DefendEnd(win); }
  void SpawnDefendFire(Vec2 at) { g.SpawnDefendFire(at); }
  bool& DefendMenu() { return g._defendMenu; }
  float& DefendT() { return g._defendT; }
  int& DefendResult() { return g._defendResult; }
  int& DefendLastGems() { return g._defendLastGems; }
  int& DefendLastAcorns() { return g._defendLastAcorns; }
  Vec2& DefendGoal() { return g._defendGoal; }
  Node*& DefendCrate() { return g._defendCrate; }
  float DefendEvery() const { return g.DefendEvery(); }
  float DefendCreep() const { return g.DefendCreep(); }
  float DefendWaveEvery() const { return g.DefendWaveEvery(); }
  // Daily content, time away and sleep
  bool& UnlockInit() { return g._unlockInit; }
  bool& MisRewardOpen() { return g._misRewardOpen; }
  std::string& MisRewardTitle() { return g._misRewardTitle; }
  bool& Autoplay() { return g._autoplay; }
  float& IdleT() { return g._idleT; }
  float& SleepT() { return g._sleepT; }
  int& SleepKills() { return g._sleepKills; }
  float& WakeKnob() { return g._wakeKnob; }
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
  static float WakeTravel(float vw) { return Game::WakeTravel(vw); }
  static float WakeTrack(float vw) { return Game::WakeTrack(vw); }
};

}  // namespace sb
