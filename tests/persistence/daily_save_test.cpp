// Daily content and time away across a restart: a record from an earlier day starts the
// day afresh, one from a clock set back does not reset twice, the offer worked out at
// load is paid once, and every claim is in the store at once.
#include "persistence/save_fixture.h"
#include "presentation/world.h"

namespace sb {
namespace {

class DailySaveTest : public SaveTest {
 protected:
  // What Begin does after loading, before the first frame.
  static void Refresh(GameAccess& a) {
    a.ClampDayStamps();
    a.RefreshMissions();
    a.RefreshTickets();
    a.RefreshForestTickets();
    a.RefreshDefendTickets();
  }
  static SaveData StoredRecord() {
    SaveData d;
    EXPECT_FALSE(ParseRecord(Stored(), d));
    return d;
  }
  static std::string Day(int64_t stamp) { return std::to_string(stamp); }
  World world;
};

TEST_F(DailySaveTest, ARecordOfAnEarlierDayStartsTheDayAfreshAndOneFromTheFutureDoesNot) {
  const int64_t today = Os::LocalDayStamp();
  struct Case {
    const char* Name;
    int64_t Stamp;
    bool Fresh;
  } cases[] = {{"yesterday", today - Os::TicksPerDay, true},
               {"today", today, false},
               {"tomorrow: a clock set back", today + Os::TicksPerDay, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string d = Day(c.Stamp);
    Store(Record(R"("stage":20,"best":20,"mis":[400,10,1,0,0],"misClaimed":2,"misDay":)" + d +
                 R"(,"trainTickets":0,"trainDay":)" + d + R"(,"forestTickets":1,"forestDay":)" + d +
                 R"(,"defendTickets":0,"defendDay":)" + d + R"(,"supplyDay":)" + d));
    Started s;
    ASSERT_TRUE(s.loaded);
    Refresh(s.a);
    const std::array<int, 3> tickets{s.a.TrainTickets(), s.a.ForestTickets(), s.a.DefendTickets()};
    if (c.Fresh) {
      EXPECT_EQ(s.a.Mis(), (std::array<int, 5>{}));
      EXPECT_EQ(s.a.MisClaimed(), 0);
      EXPECT_EQ(tickets, (std::array<int, 3>{2, 3, 3}));
      EXPECT_TRUE(s.game->SupplyReady());
    } else {
      EXPECT_EQ(s.a.Mis(), (std::array<int, 5>{400, 10, 1, 0, 0}));
      EXPECT_EQ(s.a.MisClaimed(), 2);
      EXPECT_EQ(tickets, (std::array<int, 3>{0, 1, 0}));
      EXPECT_FALSE(s.game->SupplyReady());
    }
    EXPECT_EQ(s.a.MisDay(), today);
    EXPECT_LE(s.a.SupplyDay(), today);
  }
}

TEST_F(DailySaveTest, TheOfferOfAnHourAwayIsPaidOnceAndSavedAtOnce) {
  Store(Record(R"("stage":40,"best":50,"rate":10,"coins":0,"lv":[0,0,0])"));
  Started s;
  ASSERT_TRUE(s.loaded);
  s.a.WorldPtr() = &world;
  ASSERT_TRUE(s.game->HasOffline());
  const double offer = s.a.OfflineReward();
  EXPECT_NEAR(offer, 18000, 10);
  const std::array<int, 3> want = s.game->OfflineLevels(offer);

  s.game->ClaimOffline(1);
  EXPECT_FALSE(s.game->HasOffline());
  EXPECT_EQ(s.a.Stage(), 50);
  EXPECT_EQ(s.a.CardLv(), want);
  const SaveData d = StoredRecord();
  EXPECT_EQ(d.stage, 50);
  EXPECT_EQ(d.best, 50);
  EXPECT_EQ(d.lv, std::vector<int>(want.begin(), want.end()));
  EXPECT_NE(s.game->EventLog().find("\noffline,"), std::string::npos);

  // The next start counts from this save: no second offer of the same hour.
  Started again;
  EXPECT_FALSE(again.game->HasOffline());
}

TEST_F(DailySaveTest, EveryDailyClaimIsInTheStoreAtOnce) {
  const int64_t today = Os::LocalDayStamp();
  Store(Record(R"("stage":20,"best":20,"gems":5,"mis":[1000,0,0,0,0],"misDay":)" + Day(today) +
               R"(,"supplyDay":)" + Day(today - Os::TicksPerDay)));
  Started s;
  ASSERT_TRUE(s.loaded);
  Refresh(s.a);

  s.game->ClaimMission(0);  // into the pending rewards: stored as if paid
  SaveData d = StoredRecord();
  EXPECT_EQ(d.misClaimed, 1);
  EXPECT_EQ(d.gems, 35);
  s.a.ClaimPending(3);
  EXPECT_EQ(StoredRecord().gems, 95);

  s.game->ClaimSupply();
  d = StoredRecord();
  EXPECT_EQ(d.supplyDay, today);
  EXPECT_EQ(d.bag.size(), 1u);
}

}  // namespace
}  // namespace sb
