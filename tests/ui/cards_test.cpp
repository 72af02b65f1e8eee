// The upgrade card row driven through interface events: a tap buys, a held pointer
// repeats, nothing is bought behind an open panel, and the water shows the counter.
#include <algorithm>
#include <optional>

#include "base/config.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class CardsTest : public UiTest {
 protected:
  // On the fixture's 1080 x 1920 screen the cards are 330.7 wide from x = 22, top 1634.
  static Vec2 CardCentre(int i) { return {187.3f + 352.7f * float(i), 1759}; }

  // One frame of card logic after the interface events of that frame.
  void Frame(float udt) { a.ProcessCards(udt); }

  // The highest point of card 0's water in canvas units (scale 1 here), if any shows:
  // plain quads in the water's blue over the card's water area.
  static std::optional<float> WaterTop() {
    std::optional<float> top;
    for (const GuiQuad& q : Gui::DrawList().Quads()) {
      if (q.Tex || q.Tint.b < q.Tint.r + 0.05f) continue;
      if (q.Dst.x < 26 || q.Dst.x > 349 || q.Dst.y < 1638 || q.Dst.y > 1813) continue;
      top = std::min(top.value_or(q.Dst.y), q.Dst.y);
    }
    return top;
  }
};

TEST_F(CardsTest, ATapBuysOneLevelWhenTheCoinsExactlyMeetThePrice) {
  for (int i = 0; i < 3; ++i) {
    a.CardLv() = {0, 0, 0};
    a.Coins() = Config::CardCost(0);
    Tap(CardCentre(i));
    Frame(1 / 60.f);
    EXPECT_EQ(a.CardLv()[size_t(i)], 1) << "card " << i;
    EXPECT_EQ(a.CardLv()[0] + a.CardLv()[1] + a.CardLv()[2], 1) << "card " << i;
    EXPECT_DOUBLE_EQ(a.Coins(), 0) << "card " << i;
    // The press is over: later frames buy nothing more.
    a.Coins() = 1e6;
    Repaint();
    Frame(1 / 60.f);
    EXPECT_EQ(a.CardLv()[size_t(i)], 1) << "card " << i;
  }
}

TEST_F(CardsTest, AHeldPointerBuysAtOnceThenRepeatsWhileCoinsLast) {
  // Enough for three levels (a hair over, so the sum survives the subtractions).
  a.Coins() = Config::CardCost(0) + Config::CardCost(1) + Config::CardCost(2) + 0.01;
  Down(CardCentre(1));
  int levelAt[30] = {};
  for (int f = 0; f < 30; ++f) {
    if (f > 0) Repaint();  // the pointer stays down on the card
    Frame(0.05f);
    levelAt[f] = a.CardLv()[1];
  }
  Up(CardCentre(1));
  EXPECT_EQ(levelAt[0], 1);   // at the press
  EXPECT_EQ(levelAt[12], 1);  // 0.6 s: past the delay, the first repeat not yet due
  EXPECT_EQ(levelAt[15], 2);  // about 0.7 s
  EXPECT_EQ(levelAt[19], 3);  // about 0.9 s
  EXPECT_EQ(levelAt[29], 3);  // out of coins: no more
  EXPECT_NEAR(a.Coins(), 0.01, 1e-9);
  EXPECT_EQ(a.CardLv()[0] + a.CardLv()[2], 0);
}

TEST_F(CardsTest, ATapBuysNothingBehindTheBagOrAPopup) {
  struct Case {
    const char* Name;
    bool Bag;
    float Load;
  } cases[] = {{"bag open", true, 0}, {"loading screen", false, 1}};
  for (const Case& c : cases) {
    a.BagOpen() = c.Bag;
    a.LoadT() = c.Load;
    a.Coins() = 1000;
    Tap(CardCentre(0));
    Frame(1 / 60.f);
    EXPECT_EQ(a.CardLv()[0], 0) << c.Name;
    EXPECT_DOUBLE_EQ(a.Coins(), 1000) << c.Name;
  }
  a.BagOpen() = false;
  a.LoadT() = 0;
  Tap(CardCentre(0));
  Frame(1 / 60.f);
  EXPECT_EQ(a.CardLv()[0], 1) << "and with both closed it buys";
}

TEST_F(CardsTest, TheWaterFollowsTheDisplayedCoinsNotTheCoins) {
  // Card 0 costs 50; its water area runs from y 1639 to 1812 (173 high).
  struct Case {
    const char* Name;
    double Coins, Shown;
    float Lo, Hi;  // where the highest water point may lie; Lo > Hi: no water
  } cases[] = {
      {"nothing yet", 0, 0, 1, 0},
      {"affordable, but the coins are still flying", 1000, 0, 1, 0},
      {"half shown", 0, 25, 1716, 1735},
      {"half shown while affordable", 1000, 25, 1716, 1735},
      {"all shown, not yet credited", 0, 50, 1639, 1645},
  };
  for (const Case& c : cases) {
    a.Coins() = c.Coins;
    a.CoinsShown() = c.Shown;
    Repaint();
    const std::optional<float> top = WaterTop();
    if (c.Lo > c.Hi) {
      EXPECT_FALSE(top.has_value()) << c.Name;
    } else {
      ASSERT_TRUE(top.has_value()) << c.Name;
      EXPECT_GE(*top, c.Lo) << c.Name;
      EXPECT_LE(*top, c.Hi) << c.Name;
    }
  }
}

}  // namespace
}  // namespace sb
