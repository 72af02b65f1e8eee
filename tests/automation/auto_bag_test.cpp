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

// From the wardrobe's stage on, 200 gems stay in hand for the wardrobe and ride steps;
// free boxes are opened whatever the gems.
TEST_F(BagTest, AutoBagLeavesGemsForTheWardrobeOnceItIsOpen) {
  struct Case {
    int stage, best;
    double gems;
    int boxes;
    double after;
  } cases[] = {
      {15, 15, 730, 0, 30}, {16, 16, 730, 0, 230}, {3, 20, 730, 0, 230},
      {16, 16, 299, 0, 299}, {16, 16, 250, 2, 250}, {16, 16, 300, 0, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.gems << " " << c.boxes);
    Squad({{Tool::Cup, 0, 0}});
    a.BagItems().clear();
    a.Stage() = c.stage;
    a.BestStage() = c.best;
    a.Gems() = c.gems;
    a.Boxes() = c.boxes;
    Turn(a, 1);
    EXPECT_EQ(a.Gems(), c.after);
    EXPECT_EQ(a.Boxes(), 0);
  }
}

}  // namespace
}  // namespace sb
