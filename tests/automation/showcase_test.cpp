// The effects showcase: the order it walks tools and tiers in, the gallery bar's
// buttons, and the player's own items, which it lends out and gives back untouched.
#include "model/tiers.h"
#include "model/tools.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class ShowcaseTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a.WorldPtr() = &_world;  // the end of the showcase builds the floor again
    own = {Item{Tool::Cup, 0, 0}, Item{Tool::Hose, 5, 0}, Item{Tool::Foam, 11, 0}};
    for (size_t i = 0; i < own.size(); ++i) game.Equip(a.Squad()[i], own[i], false);
    dexBefore = game.Dex();
  }
  // The pair every member holds: the same for all of them.
  std::pair<Tool, int> Held() {
    for (const Member& m : a.Squad()) {
      EXPECT_EQ(m.Item.Tool, a.Squad()[0].Item.Tool);
      EXPECT_EQ(m.Tier, a.Squad()[0].Tier);
    }
    return {a.Squad()[0].Item.Tool, a.Squad()[0].Tier};
  }
  // The gallery bar's button i (0 "◀ 무기" … 4 "끝내기") on a 1080-unit canvas.
  static Vec2 BarButton(int i) {
    const float bw = (1080 - 52 - 40) / 5.f;
    return {26 + float(i) * (bw + 10) + bw / 2, Game::ShowcaseBarY + 74 + 32};
  }
  void TearDown() override {
    a.WorldPtr() = nullptr;
    UiTest::TearDown();
  }
  std::vector<Item> own;
  std::set<int> dexBefore;
};

TEST_F(ShowcaseTest, WalksEveryMajorOfAToolThenTheNextTool) {
  const std::vector<Tool>& order = Tools::DexOrder();
  a.ShowAuto() = true;
  a.ShowEvery() = 3;
  game.StartShowcase();
  // Each tool from the first tier it can appear at, a major at a time, then the next.
  for (size_t k = 0; k < 3; ++k) {
    const Tool t = order[k];
    for (int major = Game::FirstMajor(t); major < Tiers::MajorCount; ++major) {
      EXPECT_EQ(Held(), std::make_pair(t, 3 * major + 1)) << k << " " << major;
      a.TickShowcase(3);
    }
  }
  EXPECT_EQ(Held().first, order[3]);
}

TEST_F(ShowcaseTest, TheBarStepsToolsAndTiersWithinTheirRange) {
  const std::vector<Tool>& order = Tools::DexOrder();
  game.StartShowcase();
  Tap(BarButton(1));  // 무기 ▶
  EXPECT_EQ(Held(), std::make_pair(order[1], std::max(1, 3 * Game::FirstMajor(order[1]) + 1)));
  Tap(BarButton(0));  // ◀ 무기
  Tap(BarButton(0));  // wraps to the last tool
  EXPECT_EQ(Held().first, order.back());
  for (int i = 0; i < 30; ++i) Tap(BarButton(3));  // 별 ▲ stops at the top
  EXPECT_EQ(Held().second, Tiers::Max);
  Tap(BarButton(2));
  EXPECT_EQ(Held().second, Tiers::Max - 1);
}

TEST_F(ShowcaseTest, EndingGivesEveryMemberItsOwnItemAndTheCollectionStaysAsItWas) {
  game.StartShowcase();
  for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(game.OwnItem(i).Tool, own[i].Tool);  // what a save writes
  a.ShowAuto() = true;
  for (int i = 0; i < 40; ++i) a.TickShowcase(3);
  EXPECT_GT(a.FireList().size(), 0u);  // fed with fires all along
  Tap(BarButton(4));                   // 끝내기
  EXPECT_FALSE(a.Showcase());
  for (size_t i = 0; i < own.size(); ++i) {
    EXPECT_EQ(a.Squad()[i].Item.Tool, own[i].Tool) << i;
    EXPECT_EQ(a.Squad()[i].Item.Tier, own[i].Tier) << i;
    EXPECT_EQ(a.Squad()[i].Tier, own[i].Tier) << i;
  }
  EXPECT_EQ(game.Dex(), dexBefore);
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

TEST_F(ShowcaseTest, APendingBossRewardIsPaidAndTheBagStaysShut) {
  a.BossWinPanel() = true;
  a.Gems() = 0;
  game.StartShowcase();
  EXPECT_FALSE(a.BossWinPanel());
  EXPECT_GT(a.Gems(), 0) << "the reward on show is not lost";
  Key(KeyCode::B);
  for (const Game::DockItem& d : Game::Dock)
    if (d.Content < 0) a.OpenDock(d);
  EXPECT_FALSE(a.BagOpen()) << "no bag while the showcase lends the tools";
  EXPECT_FALSE(a.SideModeFree()) << "nor a fight or a side mission won with them";
}

}  // namespace
}  // namespace sb
