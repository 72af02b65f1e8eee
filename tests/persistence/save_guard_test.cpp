// Bad records: values out of range are brought back into range with a message, lists
// far longer than the game holds are cut, numbers that are not finite are never
// written, unreadable records are kept aside, and the newest backup that reads takes
// over from a damaged record.
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/config.h"
#include "model/tools.h"
#include "persistence/save_fixture.h"

namespace sb {
namespace {

// The record's limits are the live state's own sizes, so a cut list keeps exactly what
// the load would take.
template <auto Field>
constexpr size_t LiveSize =
    std::tuple_size_v<std::remove_cvref_t<decltype((std::declval<GameAccess&>().*Field)())>>;
static_assert(LiveSize<&GameAccess::CardLv> == SaveLimits::CardLevels);
static_assert(LiveSize<&GameAccess::Perm> == SaveLimits::PermLevels);
static_assert(LiveSize<&GameAccess::BuffT> == SaveLimits::BuffTimers);
static_assert(LiveSize<&GameAccess::SkinOn> == SaveLimits::DuckSlots);
static_assert(LiveSize<&GameAccess::NeckOn> == SaveLimits::DuckSlots);
static_assert(size_t(Config::MaxSquad) == SaveLimits::DuckSlots);
static_assert(LiveSize<&GameAccess::PetLv> == size_t(SaveLimits::PetCount));
static_assert(LiveSize<&GameAccess::PetOn> == SaveLimits::PetSlots);
static_assert(LiveSize<&GameAccess::Mis> == SaveLimits::Missions);
static_assert(LiveSize<&GameAccess::GearSeen> == size_t(SaveLimits::GearKinds));
static_assert(LiveSize<&GameAccess::FairyOn> + LiveSize<&GameAccess::TubeOn> == SaveLimits::GearSlots);
// Never fewer than play can hold.
static_assert(SaveLimits::MaxBagItems >= size_t(Game::BagSize));
static_assert(SaveLimits::MaxGearPieces >= size_t(Game::GearBagSize));

// `count` times `entry`, as the inside of a JSON array.
std::string Many(std::string_view entry, int count) {
  std::string out;
  out.reserve((entry.size() + 1) * size_t(count));
  for (int i = 0; i < count; ++i) out.append(i ? "," : "").append(entry);
  return out;
}

TEST_F(SaveTest, ValuesOutOfRangeAreRepairedAtLoad) {
  const std::string emptyThenZero = Many("-1", 300'000) + "," + Many("0", 300'000);
  const std::string goodItem = R"({"tool":4,"tier":2})";
  struct Case {
    std::string keys;
    std::function<void(GameAccess&)> check;
  } cases[] = {
      // A gear kind of 2 would set bits beyond the two kinds; a huge tier made the
      // bonuses infinite. Both are dropped; the good piece stays.
      {R"("stage":3,"gear":[2,1,0, 0,5000,1, 1,3,7, 1,2,1])",
       [](GameAccess& a) {
         ASSERT_EQ(a.GearBag().size(), 1u);
         EXPECT_EQ(a.GearBag()[0].Tier, 2);
         EXPECT_EQ(a.GearSeen(), (std::array<int64_t, 2>{0, 1 << 2}));
       }},
      {R"("stage":3,"gearOn":[0,900,0, 0,2,1, 7,1,1, 1,1,-3, 1,2,0, -1,-1,-1])",
       [](GameAccess& a) {
         EXPECT_FALSE(a.FairyOn()[0].has_value());
         EXPECT_EQ(a.FairyOn()[1]->Tier, 2);
         EXPECT_FALSE(a.FairyOn()[2].has_value());
         EXPECT_FALSE(a.TubeOn()[0].has_value());
         EXPECT_EQ(a.TubeOn()[1]->Tier, 2);
         EXPECT_TRUE(std::isfinite(a.g.Power()));
       }},
      {R"("stage":3,"petOn":[9,-4],"petLv":[50,-2,3])",
       [](GameAccess& a) {
         EXPECT_EQ(a.PetOn(), (std::array<int, 2>{-1, -1}));
         EXPECT_EQ(a.PetLv()[0], 10);
         EXPECT_EQ(a.PetLv()[1], 0);
         EXPECT_EQ(a.PetLv()[2], 3);
       }},
      {R"("stage":3,"petOn":[3,3])", [](GameAccess& a) { EXPECT_EQ(a.PetOn(), (std::array<int, 2>{3, -1})); }},
      {R"("stage":3,"skinOn":[30,5,5],"neckOn":[5,-7,22])",
       [](GameAccess& a) {
         EXPECT_EQ(a.SkinOn(), (std::array<int, 3>{-1, 5, -1}));
         EXPECT_EQ(a.NeckOn(), (std::array<int, 3>{-1, -1, 22}));
       }},
      {R"("stage":3,"bag":[{"tool":12,"tier":1},{"tool":2,"tier":99},{"tool":-1,"tier":1},{"tool":3,"tier":-1},null,{"tool":4,"tier":5}])",
       [](GameAccess& a) {
         ASSERT_EQ(a.BagItems().size(), 1u);
         EXPECT_EQ(a.BagItems()[0].Tool, Tool(4));
       }},
      // A bad squad entry leaves that duck its starting tool and the others theirs.
      {R"("stage":6,"squad":[{"tool":2,"tier":1000000000},{"tool":10,"tier":3},{"tool":5,"tier":8}])",
       [](GameAccess& a) {
         EXPECT_EQ(a.Squad()[0].Item.Tool, Tool::Cup);
         EXPECT_EQ(a.Squad()[0].Tier, 0);
         EXPECT_EQ(a.Squad()[1].Tier, 1);
         EXPECT_EQ(a.Squad()[2].Tier, 8);
         EXPECT_TRUE(std::isfinite(a.g.ShotDamage(a.Squad()[0].Tool, a.Squad()[0].Tier)));
       }},
      {R"("stage":2147483647,"best":2000000000,"lv":[-5,2000000000,1],"perm":[-1],"boxes":-3)",
       [](GameAccess& a) {
         EXPECT_EQ(a.Stage(), SaveLimits::MaxLevel);  // one more stage is still a number
         EXPECT_EQ(a.BestStage(), SaveLimits::MaxLevel);
         EXPECT_EQ(a.CardLv(), (std::array<int, 3>{0, SaveLimits::MaxCardLevel(), 1}));
         // A level no price could buy would make the damage and the reward infinite.
         EXPECT_TRUE(std::isfinite(Config::CardCost(a.CardLv()[1])));
         EXPECT_TRUE(std::isfinite(Config::Pressure(a.CardLv()[1])));
         EXPECT_EQ(a.Perm()[0], 0);
         EXPECT_EQ(a.Boxes(), 0);
       }},
      {R"("stage":3,"coins":null,"gems":-5,"seeds":-1e308,"rate":-0.0,"buffs":[-3,5])",
       [](GameAccess& a) {
         EXPECT_EQ(a.Coins(), 0);
         EXPECT_EQ(a.Gems(), 0);
         EXPECT_EQ(a.Seeds(), 0);
         EXPECT_EQ(a.Rate(), 0);
         EXPECT_EQ(a.BuffT()[0], 0.f);
         EXPECT_EQ(a.BuffT()[1], 5.f);
       }},
      {R"("stage":3,"misClaimed":65535,"skins":-1,"gearSeen":[-1,3],"dex":[-1,105,95,42,7])",
       [](GameAccess& a) {
         EXPECT_EQ(a.MisClaimed(), 0x3F);
         EXPECT_EQ(a.SkinOwned(), (1 << 24) - 1);
         EXPECT_EQ(a.GearSeen()[0], std::numeric_limits<int64_t>::max());
         EXPECT_EQ(a.DexCodes(), (std::set<int>{42, 95}));
       }},
      {R"("stage":3,"trainTickets":-4,"trainDay":9,"mis":[-1,3])",
       [](GameAccess& a) {
         EXPECT_EQ(a.TrainTickets(), 0);
         EXPECT_EQ(a.Mis()[0], 0);
       }},
      // Lists of 600,000 entries where the game holds two or three: cut to their first
      // entries, and a repeat among those is still emptied.
      {R"("stage":3,"petOn":[)" + Many("3", 600'000) + "]",
       [](GameAccess& a) {
         EXPECT_EQ(a.PetOn(), (std::array<int, 2>{3, -1}));
         EXPECT_EQ(a.Loaded()->petOn->size(), 2u);
       }},
      {R"("stage":3,"petOn":[)" + emptyThenZero + "]",
       [](GameAccess& a) {
         EXPECT_EQ(a.PetOn(), (std::array<int, 2>{-1, -1}));
       }},
      // Hats beyond the three ducks are no one's: the 0s there leave the neck piece 0 on.
      {R"("stage":3,"skinOn":[5,)" + emptyThenZero + R"(],"neckOn":[0,5,7,)" + emptyThenZero + "]",
       [](GameAccess& a) {
         EXPECT_EQ(a.SkinOn(), (std::array<int, 3>{5, -1, -1}));
         EXPECT_EQ(a.NeckOn(), (std::array<int, 3>{0, -1, 7}));
       }},
      // Every other list far too long at once, its first entries checked as usual.
      {R"("stage":3,"lv":[-5,7,2000000000,)" + Many("1", 20'000) + R"(],"perm":[1,2,3,)" +
           Many("-9", 20'000) + R"(],"buffs":[1.5,-2,3,)" + Many("-1", 20'000) +
           R"(],"petLv":[1,2,3,4,5,6,7,50,)" + Many("60", 20'000) + R"(],"mis":[4,-3,2,1,0,)" +
           Many("-7", 20'000) + R"(],"gearSeen":[6,-1,)" + Many("-1", 20'000) + R"(],"squad":[null,null,)" +
           Many(R"({"tool":5,"tier":99})", 20'000) + R"(],"gearOn":[)" + Many("0,1,1", 3) + "," +
           Many("1,2,2", 3) + "," + Many("1,900,0", 20'000) + "]",
       [](GameAccess& a) {
         EXPECT_EQ(a.CardLv(), (std::array<int, 3>{0, 7, SaveLimits::MaxCardLevel()}));
         EXPECT_EQ(a.Perm(), (std::array<int, 3>{1, 2, 3}));
         EXPECT_EQ(a.BuffT(), (std::array<float, 3>{1.5f, 0, 3}));
         EXPECT_EQ(a.PetLv(), (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 10}));
         EXPECT_EQ(a.Mis(), (std::array<int, 5>{4, 0, 2, 1, 0}));
         EXPECT_EQ(a.GearSeen(), (std::array<int64_t, 2>{6, std::numeric_limits<int64_t>::max()}));
         EXPECT_EQ(a.Loaded()->squad.size(), 3u);
         EXPECT_FALSE(a.Loaded()->squad[2].has_value());  // the first bad one, emptied
         for (size_t i = 0; i < 3; ++i) {
           EXPECT_EQ(a.FairyOn()[i]->Tier, 1);
           EXPECT_EQ(a.TubeOn()[i]->Tier, 2);
         }
       }},
      // The bags keep every good item up to their bounds, in order; 120,000 bad gear
      // pieces make one note.
      {R"("stage":3,"bag":[)" + Many(R"({"tool":3,"tier":1})", 1) + "," + Many(goodItem, 1500) +
           R"(],"gear":[)" + Many("5,1,0", 120'000) + "," + Many("0,3,1", 1500) + R"(],"dex":[)" +
           Many("42", 5000) + ",95]",
       [](GameAccess& a) {
         ASSERT_EQ(a.BagItems().size(), SaveLimits::MaxBagItems);
         EXPECT_EQ(a.BagItems()[0].Tool, Tool(3));
         EXPECT_EQ(a.BagItems().back().Tool, Tool(4));
         EXPECT_EQ(a.GearBag().size(), SaveLimits::MaxGearPieces);
         EXPECT_EQ(a.GearBag()[0].Tier, 3);
         EXPECT_EQ(a.DexCodes(), (std::set<int>{42, 95}));
         EXPECT_EQ(a.Loaded()->dex, (std::vector<int>{42, 95}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.substr(0, 200));
    Errors.clear();
    Warnings.clear();
    Store(Record(c.keys));
    Started s;
    ASSERT_TRUE(s.loaded) << AllErrors();
    c.check(s.a);
    // Routine repairs are a warning, no error for the player's "버그" list: one line, a
    // few short notes in it however many entries were bad.
    EXPECT_TRUE(Errors.empty()) << AllErrors();
    ASSERT_EQ(Warnings.size(), 1u);
    const std::string& all = Warnings[0];
    EXPECT_TRUE(WarningLogged("held values out of range")) << all;
    EXPECT_LT(all.size(), 1024u) << all.substr(0, 2000);
    Scene::Clear();
  }
}

// Another tool writes whole numbers with a point: the record is the player's, whole,
// and a fraction where a whole number belongs is repaired with a warning.
TEST_F(SaveTest, WholeNumbersWrittenWithAPointLoadAsTheyAre) {
  Store(Record(R"("stage":5.0,"best":9.0,"boxes":2.5)"));
  Started s(false);
  ASSERT_TRUE(s.loaded) << AllErrors();
  EXPECT_EQ(s.a.Stage(), 5);
  EXPECT_EQ(s.a.BestStage(), 9);
  EXPECT_EQ(s.a.Boxes(), 2);
  EXPECT_TRUE(Errors.empty()) << AllErrors();
  EXPECT_TRUE(WarningLogged("boxes 2.5 was not a whole number; read as 2"));
}

TEST_F(SaveTest, DamagedTimeStampCountsAsTheLongestAbsence) {
  Store(Record(R"("stage":5,"best":9,"rate":1,"savedAt":-9223372036854775808)"));
  Started s(false);
  ASSERT_TRUE(s.loaded);
  EXPECT_EQ(s.a.OfflineReward(), 8 * 3600 * 0.5);
  EXPECT_EQ(s.a.OfflineTo(), 9);
}

TEST_F(SaveTest, NumbersThatAreNotFiniteAreNeverWritten) {
  Store(Record(R"("stage":3,"coins":250,"rate":4)"));
  Started s(false);
  ASSERT_TRUE(s.loaded);
  s.a.Coins() = std::numeric_limits<double>::quiet_NaN();
  s.a.Rate() = std::numeric_limits<double>::infinity();
  s.a.Seeds() = -std::numeric_limits<double>::infinity();
  s.a.BuffT()[2] = std::numeric_limits<float>::infinity();
  s.game->Save();
  SaveData d;
  ASSERT_FALSE(ParseRecord(Stored(), d)) << Stored();
  EXPECT_EQ(d.coins, 250);  // the last value that was finite
  EXPECT_EQ(d.rate, 4);
  EXPECT_EQ(d.seeds, 0);  // none before: the default
  EXPECT_EQ((*d.buffs)[2], 0.f);
  EXPECT_EQ(s.a.Coins(), 250);  // and the live value is whole again
  EXPECT_TRUE(ErrorLogged("save: coins was nan")) << AllErrors();
  EXPECT_TRUE(ErrorLogged("save: rate was inf")) << AllErrors();
  EXPECT_EQ(Stored().find("null"), std::string::npos) << Stored();
}

// At the top of the number range amounts stop at the largest number: coins that
// would overflow stay a number in play and in the record, with no error.
TEST_F(SaveTest, AmountsAtTheTopOfTheRangeSaturate) {
  constexpr double Max = std::numeric_limits<double>::max();
  Store(Record(R"("stage":5375,"coins":1.02e308,"gems":5)"));
  Started s(false);
  ASSERT_TRUE(s.loaded);
  s.game->OnCoinArrived(1e308);
  EXPECT_EQ(s.a.Coins(), Max);
  s.game->OnCoinArrived(std::numeric_limits<double>::infinity());
  EXPECT_EQ(s.a.Coins(), Max);
  s.a.Gems() = std::numeric_limits<double>::infinity();  // however it got there
  s.a.PendGems() = 10;
  s.game->Save();
  SaveData d;
  ASSERT_FALSE(ParseRecord(Stored(), d)) << Stored();
  EXPECT_EQ(d.coins, Max);
  EXPECT_EQ(d.gems, Max);
  EXPECT_TRUE(Errors.empty()) << AllErrors();
}

// Unreadable records: nothing is applied, the bytes are kept aside before any save,
// each kept once, and a later one beside the earlier ones.
TEST_F(SaveTest, UnreadableRecordsAreKeptAsideAndNeverOverwritten) {
  const std::string garbage("\x9f\x00\xffsoak{\"stage\":7", 16);
  // A number beyond a double's range is no JSON the parser takes: the record goes aside.
  const std::string cases[] = {garbage, "", "[1,2,3]", "{\"stage\":7", Record(R"("stage":0,"coins":5)"),
                               Record(R"("stage":-3,"squad":[{"tool":9,"tier":18}])"),
                               Record(R"("stage":4,"coins":1e999)")};
  int slot = 0;
  for (const std::string& text : cases) {
    SCOPED_TRACE(slot);
    Errors.clear();
    for (int i = 0; i < Game::BackupCount; ++i) Prefs().DeleteKey(Game::BackupKey(i));  // no way out
    Store(text);
    {
      Started s;
      EXPECT_FALSE(s.loaded);
      EXPECT_EQ(s.a.Loaded(), nullptr);  // the squad is not taken from a refused record
      EXPECT_EQ(s.a.Squad()[0].Item.Tool, Tool::Cup);
      EXPECT_EQ(s.a.Coins(), 0);
      EXPECT_TRUE(ErrorLogged("is unreadable")) << AllErrors();
      EXPECT_TRUE(ErrorLogged(Game::KeptKey(std::min(slot, Game::KeptCount - 1)))) << AllErrors();
      s.game->Save();  // the new game's first save replaces the record, not the kept bytes
    }
    Scene::Clear();
    Prefs_.Reopen();
    if (slot < Game::KeptCount) {
      EXPECT_EQ(Stored(Game::KeptKey(slot)), text);
    }
    ++slot;
  }
  // Seven bad records into five places: the oldest went, the newest five stay in order.
  for (int i = 0; i < Game::KeptCount; ++i) EXPECT_EQ(Stored(Game::KeptKey(i)), cases[i + 2]);

  // The same unreadable bytes found twice (a start killed before its first save) are
  // kept once.
  for (int i = 0; i < Game::BackupCount; ++i) Prefs().DeleteKey(Game::BackupKey(i));
  Store(cases[3]);
  Errors.clear();
  { Started again(false); }
  Started twice(false);
  EXPECT_FALSE(twice.loaded);
  EXPECT_TRUE(ErrorLogged("is still unreadable")) << AllErrors();
  int copies = 0;
  for (int i = 0; i < Game::KeptCount; ++i) copies += Stored(Game::KeptKey(i)) == cases[3];
  EXPECT_EQ(copies, 1);
}

// A record stored as another type (written by some other tool) is no missing record:
// its value is kept aside in digits before the new game's first save replaces it.
TEST_F(SaveTest, ARecordOfAnotherTypeIsKeptAsideAsItsDigits) {
  const struct {
    const char* Sql;
    const char* Kept;
  } cases[] = {{"5", "5"}, {"5000000000", "5000000000"}, {"-9223372036854775808", "-9223372036854775808"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Sql);
    Errors.clear();
    Prefs().DeleteAll();
    ASSERT_TRUE(Prefs().Flush());
    Prefs().Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((Prefs_.Dir + "/prefs.db").c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("INSERT INTO kv VALUES('") + Game::SaveKey + "', " + c.Sql + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Prefs_.Reopen();
    {
      Started s;
      EXPECT_FALSE(s.loaded);
      EXPECT_TRUE(ErrorLogged("is unreadable")) << AllErrors();
      s.game->Save();
    }
    Scene::Clear();
    Prefs_.Reopen();
    EXPECT_EQ(Stored(Game::KeptKey(0)), c.Kept);
  }
}

TEST_F(SaveTest, DamagedRecordFallsBackToTheNewestBackupThatReads) {
  {
    Started s(false);
    for (int stage : {5, 6, 7, 8}) {
      s.a.Stage() = stage;
      s.a.BestStage() = stage;
      s.game->Save();
    }
  }
  // Each backup holds one of the last three records.
  std::set<int> stages;
  for (int i = 0; i < Game::BackupCount; ++i) {
    SaveData d;
    ASSERT_FALSE(ParseRecord(Stored(Game::BackupKey(i)), d));
    stages.insert(d.stage);
  }
  EXPECT_EQ(stages, (std::set<int>{6, 7, 8}));

  Store("{\"stage\":8,\"coi");  // the main record is damaged
  {
    Started s(false);
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(s.a.Stage(), 8);
    EXPECT_TRUE(ErrorLogged("started from the backup " + Game::BackupKey(0))) << AllErrors();
  }
  // Damaged too: the newest backup; the next one down is used and both are kept aside.
  Store("{\"stage\":8,\"coi");
  Store("not json", Game::BackupKey(0));
  Errors.clear();
  Started s(false);
  ASSERT_TRUE(s.loaded) << AllErrors();
  EXPECT_EQ(s.a.Stage(), 7);
  EXPECT_TRUE(ErrorLogged("started from the backup " + Game::BackupKey(2))) << AllErrors();
  EXPECT_TRUE(ErrorLogged("the record under " + Game::BackupKey(0) + " is unreadable")) << AllErrors();
}

TEST_F(SaveTest, AMissingRecordWithBackupsLeftStartsFromTheNewest) {
  {
    Started s(false);
    s.a.Stage() = 12;
    s.game->Save();
  }
  Prefs().DeleteKey(Game::SaveKey);
  Started s(false);
  ASSERT_TRUE(s.loaded);
  EXPECT_EQ(s.a.Stage(), 12);
  EXPECT_TRUE(ErrorLogged("the record was missing")) << AllErrors();
}

}  // namespace
}  // namespace sb
