// The record: every key written and read back, the load rules of older records, the
// resume position, the offline time, the income estimate and the periodic save.
#include <functional>
#include <cmath>
#include <limits>

#include "base/config.h"
#include "model/tools.h"
#include "persistence/save_fixture.h"

namespace sb {
namespace {

// Keys of a JSON object in the order they appear (the record holds no nested objects
// beyond the items, whose keys are skipped).
std::vector<std::string> TopKeys(const std::string& json) {
  std::vector<std::string> keys;
  int depth = 0;
  for (size_t i = 0; i < json.size(); ++i) {
    char c = json[i];
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    if (c == '"' && depth == 1) {
      size_t end = json.find('"', i + 1);
      keys.push_back(json.substr(i + 1, end - i - 1));
      i = json.find(':', end);
    }
  }
  return keys;
}

TEST_F(SaveTest, RecordKeysKeepTheirOrder) {
  // Stored records and every reader of them rely on this order.
  const std::vector<std::string> expected = {
      "version",  "coins",        "gems",     "rate",       "lv",        "stage",         "chapter",
      "floor",    "boxes",        "squad",    "bag",        "savedAt",   "farm",          "seeds",
      "perm",     "best",         "siren",    "buffs",      "dex",       "bossLv",        "seen",
      "autoUp",   "skins",        "skinOn",   "neckOn",     "petLv",     "petOn",         "snacks",
      "trainTickets", "trainDay", "mis",      "misClaimed", "misDay",    "forestLv",      "forestTickets",
      "forestDay", "gear",        "gearOn",   "gearSeen",   "defendLv",  "defendTickets", "defendDay",
      "supplyDay", "prestAdUsed", "prestAdDay"};
  Started s(false);
  EXPECT_EQ(TopKeys(ToJson(s.a.ToRecord())), expected);
}

// Every live value the record carries, set away from its default, survives a save and
// a load bit for bit (doubles too).
TEST_F(SaveTest, EveryKeyRoundTrips) {
  {
    Started s(false);
    GameAccess& a = s.a;
    a.Stage() = 40;
    a.FormSquad();
    a.Coins() = 0.1 + 0.2;
    a.Gems() = 1e300 / 3;
    a.Rate() = 7.000000000000001;
    a.CardLv() = {3, 14, 159};
    a.Stage() = 40;
    a.Boxes() = 4;
    a.Squad()[0].Item = {Tool::Hose, 7, 0};
    a.Squad()[1].Item = {Tool::Drone, 18, 0};
    a.Squad()[2].Item = {Tool::Cannon, 2, 0};
    a.BagItems() = {{Tool::Balloon, 1, 0.5f}, {Tool::Mortar, 12, 0}};
    a.Seeds() = 123.456;
    a.Perm() = {1, 2, 3};
    a.BestStage() = 45;
    a.BuffT() = {0.1f, 30, 7.25f};
    // Everything held is in the collection (equipping records a tool), plus one found earlier.
    a.DexCodes() = {11, 30, 42, 50, 83, 95};
    a.BossLv() = 9;
    a.Seen() = 0b1011;
    a.AutoUpT() = 12.5f;
    a.SkinOwned() = 0b1101;
    a.SkinOn() = {8, -1, 19};
    a.NeckOn() = {20, 23, -1};
    a.PetLv() = {1, 2, 3, 4, 5, 6, 7, 10};
    a.PetOn() = {6, 0};
    a.Snacks() = 99.5;
    a.TrainTickets() = 1;
    a.TrainDay() = 638000000000000000;
    a.Mis() = {1, 2, 3, 4, 5};
    a.MisClaimed() = 0b100101;
    a.MisDay() = 638000000000000001;
    a.ForestLv() = 6;
    a.ForestTickets() = 0;
    a.ForestDay() = 638000000000000002;
    a.GearBag() = {{0, 3, 1, 0}, {1, 18, 2, 0}};
    a.FairyOn() = {Gear{0, 5, 0, 0}, std::nullopt, Gear{0, 1, 2, 0}};
    a.TubeOn() = {std::nullopt, Gear{1, 4, 1, 0}, std::nullopt};
    a.GearSeen() = {0b1000 | 1 << 1 | 1 << 5, 0b10 | 1 << 4 | 1 << 18};
    a.DefendLv() = 3;
    a.DefendTickets() = 1;
    a.DefendDay() = 638000000000000003;
    a.SupplyDay() = 638000000000000004;
    a.PrestAdUsed() = 2;
    a.PrestAdDay() = 638000000000000005;
    s.game->Save();
  }
  SaveData before;
  ASSERT_FALSE(ParseRecord(Stored(), before)) << Stored();

  Prefs_.Reopen();  // as the next start of the game opens it
  Started s;
  ASSERT_TRUE(s.loaded) << AllErrors();
  EXPECT_TRUE(Errors.empty()) << AllErrors();
  SaveData after = s.a.ToRecord();
  after.savedAt = before.savedAt;
  EXPECT_EQ(ToJson(after), ToJson(before));
  EXPECT_EQ(s.a.Coins(), 0.1 + 0.2);
  EXPECT_EQ(s.a.Gems(), 1e300 / 3);
  EXPECT_EQ(s.a.Rate(), 7.000000000000001);
  EXPECT_EQ(s.a.Squad()[1].Item.Tool, Tool::Drone);
  EXPECT_EQ(s.a.Squad()[1].Tier, 18);
  EXPECT_FALSE(s.a.FairyOn()[1].has_value());  // the empty slot stays empty, in place
  EXPECT_EQ(s.a.TubeOn()[1]->Tier, 4);
  EXPECT_EQ(s.a.BagItems()[0].NewT, 0.f);  // the highlight is not stored
  EXPECT_TRUE(s.a.SeenLoaded());
}

// Older records and records edited by hand load by the rules of each key.
TEST_F(SaveTest, LoadRulesOfOlderRecords) {
  struct Case {
    const char* keys;
    std::function<void(GameAccess&)> check;
  } cases[] = {
      {R"("stage":3,"siren":120)",
       [](GameAccess& a) { EXPECT_EQ(a.BuffT(), (std::array<float, 3>{120, 120, 120})); }},
      {R"("stage":3,"siren":120,"buffs":[1,2])",
       [](GameAccess& a) { EXPECT_EQ(a.BuffT(), (std::array<float, 3>{1, 2, 0})); }},
      {R"("stage":3,"trainTickets":0,"forestTickets":0,"defendTickets":0)",
       [](GameAccess& a) {
         EXPECT_EQ(a.TrainTickets(), 2);
         EXPECT_EQ(a.ForestTickets(), 3);
         EXPECT_EQ(a.DefendTickets(), 3);
       }},
      {R"("stage":3,"trainTickets":0,"trainDay":5,"forestTickets":1,"forestDay":5,"defendTickets":0,"defendDay":5)",
       [](GameAccess& a) {
         EXPECT_EQ(a.TrainTickets(), 0);
         EXPECT_EQ(a.ForestTickets(), 1);
         EXPECT_EQ(a.DefendTickets(), 0);
       }},
      {R"("stage":3,"bossLv":0,"forestLv":-4,"defendLv":1,"best":-2)",
       [](GameAccess& a) {
         EXPECT_EQ(a.BossLv(), 1);
         EXPECT_EQ(a.ForestLv(), 1);
         EXPECT_EQ(a.DefendLv(), 1);
         EXPECT_EQ(a.BestStage(), 1);
       }},
      {R"("stage":3,"gearOn":[0,2,1, -1,-1,-1, 0,4,2, 1,1,0, 1,2,1, 1,3,2])",
       [](GameAccess& a) {
         EXPECT_EQ(a.FairyOn()[0]->Tier, 2);
         EXPECT_FALSE(a.FairyOn()[1].has_value());
         EXPECT_EQ(a.FairyOn()[2]->Tier, 4);
         EXPECT_EQ(a.TubeOn()[0]->Tier, 1);
         EXPECT_EQ(a.TubeOn()[2]->Stat, 2);
       }},
      // Pieces held are marked as seen on top of the stored bits.
      {R"("stage":3,"gear":[0,4,0],"gearOn":[1,2,2],"gearSeen":[1])",
       [](GameAccess& a) { EXPECT_EQ(a.GearSeen(), (std::array<int64_t, 2>{1 | 1 << 4, 1 << 2})); }},
      {R"("stage":3,"gear":[0,1,2, 1,5,0, 1])",
       [](GameAccess& a) {
         ASSERT_EQ(a.GearBag().size(), 2u);
         EXPECT_EQ(a.GearBag()[1].Kind, 1);
         EXPECT_EQ(a.GearBag()[1].Tier, 5);
       }},
      // Stage 4 fields two ducks: the third entry has no one to go to.
      {R"("stage":4,"squad":[{"tool":3,"tier":4},{"tool":5,"tier":6},{"tool":9,"tier":9}])",
       [](GameAccess& a) {
         ASSERT_EQ(a.Squad().size(), 2u);
         EXPECT_EQ(a.Squad()[0].Item.Tool, Tool(3));
         EXPECT_EQ(a.Squad()[1].Tier, 6);
       }},
      // Stage 6 fields three: the ducks beyond the entries keep their starting tools.
      {R"("stage":6,"squad":[{"tool":3,"tier":4},null])",
       [](GameAccess& a) {
         ASSERT_EQ(a.Squad().size(), 3u);
         EXPECT_EQ(a.Squad()[0].Item.Tool, Tool(3));
         EXPECT_EQ(a.Squad()[1].Tier, 1);
         EXPECT_EQ(a.Squad()[2].Tier, 1);
       }},
      {R"("stage":3,"lv":[5],"mis":[1,2,3,4,5,6,7],"petOn":[4])",
       [](GameAccess& a) {
         EXPECT_EQ(a.CardLv(), (std::array<int, 3>{5, 0, 0}));
         EXPECT_EQ(a.Mis(), (std::array<int, 5>{1, 2, 3, 4, 5}));
         EXPECT_EQ(a.PetOn(), (std::array<int, 2>{4, -1}));
       }},
      {R"("stage":3,"coins":null,"gems":"many","rate":12,"unknown":[1,2])",
       [](GameAccess& a) {
         EXPECT_EQ(a.Coins(), 0);
         EXPECT_EQ(a.Gems(), 0);
         EXPECT_EQ(a.Rate(), 12);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Store(Record(c.keys));
    Started s;
    ASSERT_TRUE(s.loaded) << AllErrors();
    c.check(s.a);
    Scene::Clear();
  }
}

TEST_F(SaveTest, OfflineTimeGivesCoinsAndFloors) {
  struct Case {
    double away, rate;
    int stage, best;
    double reward;
    int to;
  } cases[] = {
      {3600, 10, 40, 50, 18000, 50},       // 240 floors, capped by the best stage
      {30 * 3600, 10, 40, 50, 144000, 50}, // counted as the 8-hour cap
      {-3600, 10, 40, 50, 0, 0},           // a clock set back
      {60, 10, 40, 50, 0, 0},              // exactly a minute: nothing
      {61, 10, 40, 50, 305, 44},           // 61 / 15 = 4 floors
      {600, 0, 40, 50, 0, 50},             // no income estimate yet: floors only
      {600, 10, 50, 50, 3000, 0},          // at the best stage: coins only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    Game g;
    GameAccess a{g};
    a.Rate() = c.rate;
    a.Stage() = c.stage;
    a.BestStage() = c.best;
    a.OfflineTime(c.away);
    EXPECT_DOUBLE_EQ(a.OfflineReward(), c.reward);
    EXPECT_EQ(a.OfflineTo(), c.to);
    EXPECT_EQ(a.OfflineFrom(), c.stage);
  }
}

TEST_F(SaveTest, LoadLogsStageOfflineTimeAndReward) {
  Store(Record(R"("stage":40,"best":50,"rate":10,"squad":[{"tool":4,"tier":9}])"));
  Started s;
  ASSERT_TRUE(s.loaded);
  const std::string& log = s.game->EventLog();
  // One hour, within a second of the time the test itself takes.
  bool onTime = log.find("\nload,0.00,stage 40 offline 3600s reward 18000\n") != std::string::npos ||
                log.find("\nload,0.00,stage 40 offline 3601s reward 18005\n") != std::string::npos;
  EXPECT_TRUE(onTime) << log;
  EXPECT_EQ(s.a.Stage(), 40);
  EXPECT_EQ(s.a.Squad()[0].Item.Tool, Tool(4));
  EXPECT_EQ(s.a.Squad()[0].Tier, 9);
  EXPECT_EQ(s.a.OfflineTo(), 50);
}

TEST_F(SaveTest, PendingRewardsAreStoredOnceAsIfClaimed) {
  Started s(false);
  s.a.Gems() = 50;
  s.a.PendGems() = 7;
  s.a.Snacks() = 3;
  s.a.PendAcorns() = 2;
  s.a.BossWinPanel() = true;
  SaveData open = s.a.ToRecord();
  EXPECT_EQ(open.gems, 50 + 7 + Config::BossGems);
  EXPECT_EQ(open.snacks, 5);
  EXPECT_EQ(s.a.Gems(), 50);  // the live values are not touched
  // The panel's reward is claimed: the record holds it once, not twice.
  s.a.Gems() += Config::BossGems;
  s.a.BossWinPanel() = false;
  EXPECT_EQ(s.a.ToRecord().gems, open.gems);
}

TEST_F(SaveTest, ResumePositionFollowsTheModeAndTheFloorState) {
  struct Case {
    const char* what;
    std::function<void(GameAccess&)> set;
    int chapter, floor;
  } cases[] = {
      {"playing", [](GameAccess&) {}, 3, 2},
      {"training", [](GameAccess& a) { a.Train() = true; a.TrainReturnFloor() = 1; }, 3, 1},
      {"forest", [](GameAccess& a) { a.Forest() = true; a.ForestReturnFloor() = 4; }, 3, 4},
      {"defence", [](GameAccess& a) { a.Defend() = true; a.DefendReturnFloor() = 0; }, 3, 0},
      {"boss", [](GameAccess& a) { a.Boss() = true; a.BossReturnFloor() = 3; }, 3, 3},
      {"chapter clear", [](GameAccess& a) { a.FlowState() = Game::State::ChapterClear; a.BossReturnFloor() = 4; }, 3, 4},
      {"floor clear", [](GameAccess& a) { a.FlowState() = Game::State::FloorClear; }, 3, 3},
      {"climbing off the top", [](GameAccess& a) { a.FlowState() = Game::State::Climbing; a.FloorIndex() = 4; }, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    GameAccess a{g};
    a.ChapterNo() = 3;
    a.FloorIndex() = 2;
    c.set(a);
    SaveData d = a.ToRecord();
    EXPECT_EQ(d.chapter, c.chapter);
    EXPECT_EQ(d.floor, c.floor);
  }
}

TEST_F(SaveTest, IncomeEstimateAndPeriodicSave) {
  Started s(false);
  s.a.Stage() = 2;
  s.a.EarnWindow() = 600;
  s.game->TickSave(59.9f);
  EXPECT_EQ(s.a.Rate(), 0);
  s.game->TickSave(0.1f);  // a minute of income: 10 a second
  EXPECT_NEAR(s.a.Rate(), 10, 1e-4);
  s.a.EarnWindow() = 1800;
  s.game->TickSave(60);  // 30 a second now: the estimate moves half way
  EXPECT_NEAR(s.a.Rate(), 20, 1e-4);
  // The periodic save came with the ten-second steps above; a fresh run never saves.
  SaveData d;
  ASSERT_FALSE(ParseRecord(Stored(), d));
  EXPECT_EQ(d.stage, 2);
  Prefs().DeleteKey(Game::SaveKey);
  s.a.SaveT() = 0;
  s.game->TickSave(9.9f);
  EXPECT_FALSE(Prefs().HasKey(Game::SaveKey));
  s.game->TickSave(0.1f);
  EXPECT_TRUE(Prefs().HasKey(Game::SaveKey));

  Started fresh(false);
  fresh.a.Fresh() = true;
  Prefs().DeleteKey(Game::SaveKey);
  fresh.a.Rate() = 0;
  fresh.a.EarnWindow() = 60;
  fresh.game->TickSave(60);
  EXPECT_NEAR(fresh.a.Rate(), 1, 1e-4);  // the estimate runs also in a throw-away run
  fresh.game->Save();
  EXPECT_FALSE(Prefs().HasKey(Game::SaveKey));
}

TEST_F(SaveTest, NothingIsSavedBeforeTheFirstRoomOrAfterAWipe) {
  Game g;
  g.Save();  // no room yet
  EXPECT_FALSE(Prefs().HasKey(Game::SaveKey));
  Started s(false);
  s.game->Save();
  s.game->Save();
  ASSERT_TRUE(Prefs().HasKey(Game::SaveKey));
  ASSERT_TRUE(Prefs().HasKey(Game::BackupKey(1)));
  Store("kept for a look", Game::KeptKey(0));
  s.game->ResetSave();
  s.game->Save();
  Prefs_.Reopen();
  EXPECT_FALSE(Prefs().HasKey(Game::SaveKey));
  for (int i = 0; i < Game::BackupCount; ++i) EXPECT_FALSE(Prefs().HasKey(Game::BackupKey(i)));
  EXPECT_EQ(Stored(Game::KeptKey(0)), "kept for a look");  // evidence is not wiped
  EXPECT_FALSE(Started(false).loaded);
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

TEST_F(SaveTest, PauseAndQuitSave) {
  Started s(false);
  s.a.Stage() = 9;
  s.game->OnPause(false);  // coming back writes nothing
  EXPECT_FALSE(Prefs().HasKey(Game::SaveKey));
  s.game->OnPause(true);
  SaveData d;
  ASSERT_FALSE(ParseRecord(Stored(), d));
  EXPECT_EQ(d.stage, 9);
  s.a.Stage() = 10;
  s.game->OnQuit();
  Prefs_.Reopen();  // on disk, not only in memory
  ASSERT_FALSE(ParseRecord(Stored(), d));
  EXPECT_EQ(d.stage, 10);
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

// Ducks whose tools the record holds get no starting tool first, so the collection
// never records a tool the player did not keep; what they hold is already in it.
TEST_F(SaveTest, LoadedDucksDrawNoStartingTools) {
  Store(Record(R"("stage":6,"dex":[30,51,92],"squad":[{"tool":3,"tier":1},{"tool":5,"tier":4},{"tool":9,"tier":7}])"));
  Started s;
  ASSERT_TRUE(s.loaded);
  EXPECT_EQ(s.a.DexCodes(), (std::set<int>{30, 51, 92}));
  EXPECT_EQ(s.a.Squad()[2].Item.Tool, Tool(9));
}

}  // namespace
}  // namespace sb
