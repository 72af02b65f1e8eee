// The mission diary with its reward popup, the supply crate and the offer of time away,
// pressed through whole interface passes on a 1080 x 1920 screen.
#include "platform/os.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class DailyPanelsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a.Fresh() = true;
    a.WorldPtr() = &_world;
    const int64_t today = Os::LocalDayStamp();
    a.MisDay() = a.SupplyDay() = a.TrainDay() = a.ForestDay() = a.DefendDay() = today;
    a.Stage() = a.BestStage() = 20;
  }
  static Vec2 MissionButton(int i) { return {883, 0.18f * 1920 + 140 + 150 * float(i) + 68}; }
  static constexpr Vec2 Bonus{540, 0.18f * 1920 + 954};
  static constexpr Vec2 DiaryClose{979, 0.18f * 1920 + 44};
  static constexpr Vec2 RewardOnce{315, 0.36f * 1920 + 235}, RewardThrice{765, 0.36f * 1920 + 235};
  static constexpr Vec2 SupplyTake{310, 0.26f * 1920 + 495}, SupplyNo{770, 0.26f * 1920 + 495};
  // The offer's buttons sit 140 above the bottom of a panel 560 (or 700) tall.
  static Vec2 OfferButton(bool x2, float h) { return {x2 ? 775.f : 305.f, 0.26f * 1920 + h - 85}; }
};

TEST_F(DailyPanelsTest, AReadyMissionPaysThroughThePopupAndThePopupShieldsTheList) {
  a.Gems() = 0;
  a.Mis() = {1000, 10, 0, 1, 0};
  a.MisOpen() = true;
  Tap(MissionButton(2));  // not finished: nothing
  EXPECT_FALSE(a.MisRewardOpen());
  Tap(MissionButton(0));
  EXPECT_TRUE(a.MisRewardOpen());
  EXPECT_EQ(a.PendGems(), 30);

  // Under the popup, mission 1's ready button takes no tap.
  Tap(MissionButton(1));
  EXPECT_EQ(a.MisClaimed(), 1 << 0);
  Tap(RewardThrice);
  EXPECT_FALSE(a.MisRewardOpen());
  EXPECT_EQ(a.Gems(), 90);

  Tap(MissionButton(3));
  Tap(RewardOnce);
  EXPECT_EQ(a.Gems(), 110);
  Tap(MissionButton(0));  // claimed already
  EXPECT_FALSE(a.MisRewardOpen());
  Tap(DiaryClose);
  EXPECT_FALSE(a.MisOpen());
}

TEST_F(DailyPanelsTest, TheBonusRowPaysOnlyOnceAllFiveAreClaimed) {
  for (int i = 0; i < 5; ++i) a.Mis()[size_t(i)] = Game::Missions[size_t(i)].Goal;
  a.MisOpen() = true;
  Tap(Bonus);
  EXPECT_FALSE(a.MisRewardOpen());
  a.MisClaimed() = 0x1f;
  Tap(Bonus);
  ASSERT_TRUE(a.MisRewardOpen());
  EXPECT_EQ(a.PendGems(), 50);
  EXPECT_EQ(a.PendAcorns(), 20);
  Tap(RewardOnce);
  EXPECT_EQ(a.MisClaimed(), 0x3f);
}

TEST_F(DailyPanelsTest, TheCratePanelGivesOneToolADayAndClosesOnNoThanks) {
  a.SupplyDay() = Os::LocalDayStamp() - Os::TicksPerDay;
  a.SupplyOpen() = true;
  Tap(SupplyTake);
  EXPECT_EQ(game.Bag().size(), 1u);
  EXPECT_FALSE(a.SupplyOpen());  // the claim closes it; the cut-in shows the tool
  a.SupplyOpen() = true;
  Tap(SupplyTake);  // "받음": taken today
  EXPECT_EQ(game.Bag().size(), 1u);
  EXPECT_TRUE(a.SupplyOpen());
  Tap(SupplyNo);
  EXPECT_FALSE(a.SupplyOpen());
}

TEST_F(DailyPanelsTest, TheOfferPanelIsShorterWithoutAClimbAndPaysFromEitherButton) {
  struct Case {
    const char* Name;
    int From, To;
    bool X2;
    float H;
  } cases[] = {{"coins only, x1", 0, 0, false, 560},
               {"coins only, x2", 0, 0, true, 560},
               {"with a climb, x1", 20, 24, false, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    a.Stage() = c.From > 0 ? c.From : 20;
    a.BestStage() = 30;
    a.CardLv() = {0, 0, 0};
    a.OfflineReward() = 200;
    a.OfflineFrom() = c.From;
    a.OfflineTo() = c.To;
    const std::array<int, 3> want = game.OfflineLevels(c.X2 ? 400 : 200);
    if (c.H < 700) {
      Tap(OfferButton(c.X2, 700));  // where the taller panel's button would be: the dim cover
      EXPECT_TRUE(game.HasOffline());
    }
    Tap(OfferButton(c.X2, c.H));
    EXPECT_FALSE(game.HasOffline());
    EXPECT_EQ(a.CardLv(), want);
    if (c.To > 0) {
      EXPECT_EQ(a.Stage(), c.To);
    }
  }
}

}  // namespace
}  // namespace sb
