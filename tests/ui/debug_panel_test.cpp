#include <cmath>
#include <string>
#include <string_view>

#include "model/tools.h"
#include "persistence/temp_prefs.h"
#include "platform/text_cache.h"
#include "presentation/fx.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

// Centres of the panel's buttons in canvas units, as the panel lays them out on a
// 1080-unit-wide canvas: two columns, then the wipe button across the bottom row.
constexpr float ColA = 140, ColB = 371;
constexpr float Row0 = 437, Row1 = 509, Row2 = 581, Row3 = 653;
constexpr float WipeRow = 725;               // below four rows of buttons (a full squad)
constexpr Vec2 Bug{80, 1484 - 8 - 12 - 25};  // just above the dock

class DebugPanelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a.Debug() = true;
  }
  void TearDown() override {
    a.FxPtr() = nullptr;
    UiTest::TearDown();
  }
  TempPrefs _prefs;  // the save wipe deletes keys of this store, not of a profile
  void KeepMembers(size_t n) { a.Squad().erase(a.Squad().begin() + ptrdiff_t(n), a.Squad().end()); }
  // The clock runs in steps of at most a third of a second.
  static void RunClock(double seconds) {
    for (; seconds > 0.25; seconds -= 0.25) Time::Advance(0.25);
    Time::Advance(seconds);
  }
};

TEST_F(DebugPanelTest, ButtonsRaiseTheirRequests) {
  KeepMembers(2);  // room for one more, so "대원 추가" shows in the second slot
  a.Gems() = 50;
  Carry = false;  // the jump would take the floor away under the later taps
  Tap({ColA, Row0});
  EXPECT_TRUE(a.JumpRequested());
  a.ClearCommands();
  Carry = true;
  Tap({ColB, Row0});
  EXPECT_TRUE(WasRaised(CommandKind::AddMember));
  EXPECT_EQ(a.PendingJoins(), 1);

  Tap({ColA, Row1});
  EXPECT_TRUE(a.InfGems());
  EXPECT_EQ(a.Gems(), 100000);
  Tap({ColA, Row1});  // now "다이아 무한 끄기"
  EXPECT_FALSE(a.InfGems());
  a.Gems() = 250000;
  Tap({ColA, Row1});
  EXPECT_EQ(a.Gems(), 250000) << "switching on never lowers the gems";

  a.Seeds() = 7;
  Tap({ColB, Row1});
  EXPECT_EQ(a.Seeds(), 57);
}

TEST_F(DebugPanelTest, AddMemberShowsOnlyBelowAFullSquad) {
  // A full squad: the second slot is "다이아 무한", and nothing asks for a member.
  Tap({ColB, Row0});
  EXPECT_FALSE(WasRaised(CommandKind::AddMember));
  EXPECT_TRUE(a.InfGems());
  Repaint();
  EXPECT_FALSE(Drew("대원 추가 (+)"));

  KeepMembers(2);
  Repaint();
  EXPECT_TRUE(Drew("대원 추가 (+)"));
  Tap({ColB, Row0});
  EXPECT_TRUE(WasRaised(CommandKind::AddMember));
}

TEST_F(DebugPanelTest, OfflineHourProvinceAndShowcaseButtons) {
  // A full squad: "오프라인 1시간" ends the third row, the province and the showcase the fourth.
  a.Stage() = 3;
  a.BestStage() = 300;
  Tap({ColB, Row2});
  EXPECT_EQ(a.OfflineFrom(), 3);
  EXPECT_EQ(a.OfflineTo(), 243);
  EXPECT_DOUBLE_EQ(a.OfflineReward(), 1800);  // no income yet: counted as 1 a second, halved
  a.OfflineReward() = 0;
  a.OfflineFrom() = a.OfflineTo() = 0;
  a.BestStage() = 4;
  Tap({ColA, Row3});
  EXPECT_EQ(a.BestStage(), 15);
  EXPECT_TRUE(a.MetaOpen());
  a.MetaOpen() = false;
  Tap({ColB, Row3});
  EXPECT_TRUE(a.Showcase());
  EXPECT_FALSE(a.Debug());
}

TEST_F(DebugPanelTest, WipingTheSaveTakesASecondTapInTime) {
  Tap({ColA, WipeRow});
  EXPECT_FALSE(a.Fresh()) << "one tap only arms the button";
  Repaint();
  EXPECT_TRUE(Drew("정말 지울까요?"));

  // Too late: the button has gone back, and the late tap arms it again.
  Time::Advance(3.2);
  Repaint();
  EXPECT_TRUE(Drew("저장 지우기"));
  Tap({ColA, WipeRow});
  EXPECT_FALSE(a.Fresh());
  EXPECT_GT(a.WipeArmedUntil(), Time::RealNow());

  Time::Advance(2.5);
  Tap({ColA, WipeRow});
  EXPECT_TRUE(a.Fresh());
  Repaint();
  EXPECT_TRUE(Drew("저장 지우기"));
}

TEST_F(DebugPanelTest, MeasurementsCountPurchasesAndClears) {
  RunClock(65.4);
  Repaint();
  EXPECT_TRUE(Drew("[F1 측정] 01:05  구매 0회"));
  EXPECT_TRUE(Drew("평균 0.0초 · 최근 60초 0회")) << "no purchase yet: no division";
  EXPECT_TRUE(Drew("층 클리어 0"));

  RunClock(125 - 65.4);
  a.BuyTimes() = {10, 30, 70, 100};
  a.ClearTimes() = {40, 90, 120};
  Repaint();
  EXPECT_TRUE(Drew("[F1 측정] 02:05  구매 4회"));
  EXPECT_TRUE(Drew("평균 31.3초 · 최근 60초 2회"));  // 125 / 4 = 31.25; 70 and 100 are recent
  EXPECT_TRUE(Drew("층 클리어 3"));
}

TEST_F(DebugPanelTest, ToolAndStarButtonsReequipTheSquad) {
  Fx fx;
  a.FxPtr() = &fx;
  a.Squad()[1].Tier = 9;
  Tap({ColB, Row1});  // "도구 바꿔보기", the squad being full
  for (const Member& m : a.Squad()) EXPECT_EQ(m.Tool, Tool::WaterGun);
  EXPECT_EQ(a.Squad()[0].Tier, 7);
  EXPECT_EQ(a.Squad()[1].Tier, 9) << "a higher tier is kept";
  ASSERT_EQ(fx.Texts().size(), 1u);
  const Fx::FloatText& t = fx.Texts()[0];
  EXPECT_EQ(t.Text, Tools::Get(Tool::WaterGun).Name);
  EXPECT_EQ(t.Size, 60);
  EXPECT_FLOAT_EQ(t.Max, 1.2f);
  const Vec3 cam = a.Cam()->Owner()->Position();
  EXPECT_NEAR(t.Pos.y, cam.y + 3, 1);
  Tap({ColB, Row1});
  EXPECT_EQ(a.Squad()[2].Tool, Tool::Extinguisher);

  a.Squad()[0].Tool = Tool::Cup;
  Tap({ColA, Row2});  // "별 색 바꿔보기": the first star colour
  EXPECT_EQ(a.Squad()[0].Tool, Tool::WaterGun) << "the cup becomes a water gun";
  EXPECT_EQ(a.Squad()[2].Tool, Tool::Extinguisher);
  for (const Member& m : a.Squad()) EXPECT_EQ(m.Tier, 1);
  Tap({ColA, Row2});
  for (const Member& m : a.Squad()) EXPECT_EQ(m.Tier, 4);
}

TEST_F(DebugPanelTest, BugButtonOpensTheListEvenOverAPopup) {
  a.Debug() = false;
  Tap(Bug);
  EXPECT_FALSE(a.ErrorOpen()) << "no errors, no button";

  GameAccess::ErrorList() = {"[10:00:00] boom\nat Foo()"};
  GameAccess::ErrorTotal() = 1;
  a.LoadT() = 0.5f;  // the loading screen holds every other press
  Tap(Bug);
  EXPECT_TRUE(a.ErrorOpen());
  Repaint();
  EXPECT_TRUE(Drew("버그 1"));
  EXPECT_TRUE(Drew("이 화면을 캡처해서 보내 주세요"));
  EXPECT_TRUE(Drew("[10:00:00] boom"));
  Tap(Bug);
  EXPECT_FALSE(a.ErrorOpen());

  a.LoadT() = 0;
  a.Stage() = a.BestStage() = 40;  // a full dock, whose first button takes presses of its own
  Tap(Bug);
  EXPECT_TRUE(a.ErrorOpen());
  EXPECT_FALSE(a.BagOpen());
}

TEST_F(DebugPanelTest, TwelveLongErrorsStayReadable) {
  std::string stack;
  for (int i = 0; i < 8; ++i)
    stack +=
        "  at Soakbill.Game.SomeLongMethodName(Int32 index) in game_file.cpp:10" + std::to_string(i) + "\n";
  for (int i = 0; i < 12; ++i) {
    const std::string n = std::string(i < 10 ? "0" : "").append(std::to_string(i));
    GameAccess::ErrorList().push_back("[12:00:" + n + "] error " + n + "\n" + stack.substr(0, 600));
  }
  GameAccess::ErrorTotal() = 12;
  a.ErrorOpen() = true;
  Repaint();
  EXPECT_TRUE(Drew("이 화면을 캡처해서 보내 주세요"));
  EXPECT_TRUE(Drew("[12:00:00] error 00")) << "all twelve fit on a 9:16 screen";
  EXPECT_TRUE(Drew("[12:00:11] error 11"));

  // A narrower canvas holds fewer at the smallest size: the oldest leave first.
  Screen::Set(1080, 2400);
  Repaint();
  EXPECT_TRUE(Drew("이 화면을 캡처해서 보내 주세요"));
  EXPECT_TRUE(Drew("[12:00:11] error 11")) << "the newest entry stays on the screen";
}

}  // namespace
}  // namespace sb
