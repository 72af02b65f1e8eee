// The automatic play's bag step: once a second it opens what it can afford, merges,
// and hands the best tools to the squad, a step a frame as a player taps.
#include "collections/collections_fixture.h"

namespace sb {
namespace {

using BagTest = CollectionsTest;

// One turn of the bag step: the call with dt raises its first step; each later frame
// carries out the last step and raises the next, until the step rests.
void Turn(GameAccess& a, float dt) {
  a.AutoBag(dt);
  for (int frame = 0; frame < 200 && !a.Queue().Empty(); ++frame) {
    a.RunCommands();
    a.AutoBag(0);
  }
}

TEST_F(BagTest, AutoBagRunsOnceASecondOfGameTime) {
  Squad({{Tool::Cup, 0, 0}});
  a.Gems() = 1000;
  Turn(a, 0.016f);  // the countdown starts at zero: the first call acts
  const double after = a.Gems();
  EXPECT_LT(after, 1000);
  a.Gems() = 1000;
  Turn(a, 0.5f);
  EXPECT_EQ(a.Gems(), 1000);
  Turn(a, 0.5f);
  EXPECT_LT(a.Gems(), 1000);
}

TEST_F(BagTest, AutoBagMergesIntoMembersThenGivesEachTheBestToolAboveItsOwn) {
  Squad({{Tool::Hose, 4, 0}, {Tool::Cup, 0, 0}, {Tool::Balloon, 9, 0}});
  // The 4 merges into the first duck (tier 5), which then takes the 7 and gives its 5
  // back; the cup takes the 6 and is dropped; the third duck keeps its 9.
  a.BagItems() = {{Tool::WaterGun, 2, 0}, {Tool::Foam, 7, 0}, {Tool::Cannon, 6, 0}, {Tool::Hose, 4, 0},
                  {Tool::Extinguisher, 3, 0}};
  Turn(a, 1);
  EXPECT_EQ(game.Squad()[0].Item.Tool, Tool::Foam);
  EXPECT_EQ(game.Squad()[0].Item.Tier, 7);
  EXPECT_EQ(game.Squad()[1].Item.Tool, Tool::Cannon);
  EXPECT_EQ(game.Squad()[2].Item.Tier, 9);
  EXPECT_EQ(Tiers(), std::vector<int>({2, 3, 5}));
  EXPECT_EQ(a.LogLines("mergeEquip"), 1);

  // On a tie the earliest item wins (two top-tier tools never merge away).
  a.BagItems() = {{Tool::Drone, 18, 0}, {Tool::Mortar, 18, 0}};
  Turn(a, 1);
  EXPECT_EQ(game.Squad()[0].Item.Tool, Tool::Drone);
}

TEST_F(BagTest, AutoBagSpendsItsGemsOnBoxesAndLeavesNoPairBehind) {
  Squad({{Tool::Cup, 0, 0}, {Tool::Hose, 1, 0}});
  a.Gems() = 730;
  a.Boxes() = 2;
  Turn(a, 1);
  EXPECT_EQ(a.Boxes(), 0);
  EXPECT_EQ(a.Gems(), 30);
  EXPECT_FALSE(game.CanMergeAny());
  for (const Member& m : game.Squad()) EXPECT_GE(m.Item.Tier, 1);
  EXPECT_EQ(a.LogLines("box"), 9);
}

// Bought boxes leave in hand what the wardrobe's next item is saved for (its price and
// 100 more): from the wardrobe's stage on, while the clothes stay within a share of the
// tools' worth and the item adds more power per gem than the boxes toward the next tier.
// Free boxes are opened whatever the gems.
TEST_F(BagTest, AutoBagSavesForTheWardrobeWhileItIsTheBetterBuy) {
  struct Case {
    const char* name;
    int stage, best, tier, owned;  // the three members' tier; the clothes owned (a bit mask)
    std::vector<int> bag;
    double gems;
    int boxes;
    double after;
  } cases[] = {
      {"the wardrobe is not open yet", 15, 15, 6, 0, {}, 730, 0, 30},
      {"the first item: 100 and 100 more", 16, 16, 6, 0, {}, 730, 0, 230},
      {"past its stage on the best stage", 3, 20, 6, 0, {}, 730, 0, 230},
      {"free boxes whatever the saving", 16, 16, 6, 0, {}, 250, 2, 250},
      {"a small squad's tools come first", 16, 16, 1, 0, {}, 250, 0, 50},
      {"the second item (200) within the share", 16, 16, 5, 0b1, {}, 730, 0, 330},
      {"the third (500) past the tools' share", 16, 16, 5, 0b11, {}, 730, 0, 30},
      // One box from a tier 7: it beats the third item, which is saved for after it.
      {"a tier one box away", 16, 16, 6, 0b11, {5, 4, 3, 2, 1}, 650, 0, 550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a.Squad().clear();
    Squad({{Tool::Hose, c.tier, 0}, {Tool::Hose, c.tier, 0}, {Tool::Hose, c.tier, 0}});
    a.BagItems().clear();
    for (int t : c.bag) a.BagItems().push_back(Item{Tool::WaterGun, t, 0});
    a.SkinOwned() = c.owned;
    a.Stage() = c.stage;
    a.BestStage() = c.best;
    a.Gems() = c.gems;
    a.Boxes() = c.boxes;
    Turn(a, 1);
    EXPECT_EQ(a.Gems(), c.after);
    EXPECT_EQ(a.Boxes(), 0);
  }
  EXPECT_EQ(game.Squad()[0].Item.Tier, 7);  // the last case's box made its tier
}

}  // namespace
}  // namespace sb
