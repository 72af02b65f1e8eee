#include <cmath>

#include "collections/collections_fixture.h"

namespace sb {
namespace {

using GearTest = CollectionsTest;

TEST_F(GearTest, StrengthNamesAndEffectsOfRidesAndFairies) {
  struct Case {
    Gear g;
    const char* name;
    const char* effect;
  } cases[] = {
      {G(1, 1, 0), "꼬마 킥보드", "달리기 +4%"},  // running counts at a fifth
      {G(1, 1, 1), "꼬마 킥보드", "달리기 +4%"},
      {G(1, 1, 2), "꼬마 킥보드", "알동전 +20%"},
      {G(0, 2, 0), "물방울 요정", "화력 +29%"},
      {G(0, 5, 1), "구름 요정", "분사 +88%"},
      {G(1, 18, 0), "무지개 물대포차", "달리기 +2215%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    EXPECT_EQ(Game::GearName(c.g), c.name);
    EXPECT_EQ(Game::GearEffect(c.g), c.effect);
  }
  // A running ride adds its fifth to the running speed; a coin ride adds to the coins.
  a.TubeOn() = {G(1, 1, 0), std::nullopt, G(1, 1, 2)};
  EXPECT_FLOAT_EQ(game.TubeRun(), 1.04f);
  EXPECT_NEAR(game.FairyCoin(), 1.2, 1e-6);
}

TEST_F(GearTest, FairySprayIsCappedAtThreeTimes) {
  a.FairyOn() = {G(0, 5, 1), G(0, 5, 1), G(0, 5, 1)};
  EXPECT_NEAR(Game::GearSum(a.FairyOn(), 1), 265.2, 0.1);
  EXPECT_FLOAT_EQ(game.FairySpeed(), 3.f);
  // Rides: running is capped at +60 %.
  a.TubeOn() = {G(1, 18, 0), G(1, 18, 1), std::nullopt};
  EXPECT_FLOAT_EQ(game.TubeRun(), 1.6f);
}

TEST_F(GearTest, DrawPaysPlacesAndRefuses) {
  // A new fairy goes straight into the first empty slot.
  a.FairyOn()[0] = G(0, 3);
  a.Snacks() = 30;
  EXPECT_TRUE(game.DrawGear(0));
  EXPECT_EQ(a.Snacks(), 0);
  EXPECT_EQ(SlotTiers(0), (std::array<int, 3>{3, 1, 0}));
  EXPECT_TRUE(a.GearBag().empty());
  EXPECT_TRUE(game.SeenGear(0, 1));
  EXPECT_FALSE(game.SeenGear(1, 1));

  // 29 acorns, 49 gems, a full bag, or no such kind: nothing happens.
  a.Snacks() = 29;
  a.Gems() = 49;
  EXPECT_FALSE(game.DrawGear(0));
  EXPECT_FALSE(game.DrawGear(1));
  EXPECT_FALSE(game.DrawGear(2));
  a.Snacks() = 300;
  a.GearBag().assign(20, G(1, 1));
  EXPECT_FALSE(game.DrawGear(0));
  EXPECT_EQ(a.Snacks(), 300);
  EXPECT_EQ(a.GearBag().size(), 20u);
}

TEST_F(GearTest, MergeAllRunsUntilNoPairIsLeftAndEquipsTheBest) {
  a.GearBag() = {G(0, 2), G(0, 2), G(1, 2), G(0, 3)};
  a.FairyOn() = {G(0, 1), std::nullopt, std::nullopt};
  game.MergeGear(0);
  // 2 + 2 make 3, then 3 + 3 make 4, which replaces the weaker slot piece.
  EXPECT_EQ(SlotTiers(0), (std::array<int, 3>{4, 1, 0}));
  EXPECT_TRUE(BagTiers(0).empty());
  EXPECT_EQ(BagTiers(1), std::vector<int>{2});  // the ride is left alone
  EXPECT_TRUE(game.SeenGear(0, 3));
  EXPECT_TRUE(game.SeenGear(0, 4));
  // Its merges log a word of their own: "gearmerge" is a merge by hand in the panel.
  EXPECT_NE(game.EventLog().find("gearmergeall,"), std::string::npos) << game.EventLog();
  EXPECT_EQ(game.EventLog().find("gearmerge,"), std::string::npos) << game.EventLog();
}

TEST_F(GearTest, SeventeenMergesIntoEighteenAndEighteenNeverMerges) {
  a.GearBag() = {G(0, 17), G(0, 17), G(0, 18), G(0, 18)};
  a.FairyOn() = {G(0, 18), G(0, 18), G(0, 18)};
  game.MergeGear(0);
  EXPECT_EQ(BagTiers(0), (std::vector<int>{18, 18, 18}));

  // Through the panel: two tier-17 pieces merge, two tier-18 pieces stay apart.
  a.GearBag() = {G(0, 17, 1), G(0, 17, 2), G(0, 18), G(0, 18)};
  const Game::GearList list = game.ShownGear(0);
  EXPECT_TRUE(game.GearAct(list, a.FairyOn(), 0, -1, 1, -1));
  EXPECT_EQ(BagTiers(0), (std::vector<int>{18, 18, 18}));
  EXPECT_EQ(a.GearBag().back().Stat, 2);  // the piece dropped on keeps its stat
  const Game::GearList top = game.ShownGear(0);
  game.GearAct(top, a.FairyOn(), 0, -1, 1, -1);
  EXPECT_EQ(BagTiers(0), (std::vector<int>{18, 18, 18}));
}

TEST_F(GearTest, PanelMovesBetweenBagAndSlots) {
  struct Case {
    const char* what;
    int fb, fs, tb, ts;
    std::vector<int> bag;
    std::array<int, 3> slots;
  } cases[] = {
      // bag = (5, 7), slots = (3, -, 9)
      {"bag piece to a filled slot: the old piece goes to the end", 0, -1, -1, 0, {7, 3}, {5, 0, 9}},
      {"bag piece to an empty slot", 1, -1, -1, 1, {5}, {3, 7, 9}},
      {"slot to slot exchanges, empty included", -1, 0, -1, 1, {5, 7}, {0, 3, 9}},
      {"slot to bag piece exchanges", -1, 2, 0, -1, {7, 9}, {3, 0, 5}},
      {"bag piece to bag piece moves nothing", 0, -1, 1, -1, {5, 7}, {3, 0, 9}},
      {"a drop outside everything changes nothing", 0, -1, -1, -1, {5, 7}, {3, 0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a.GearBag() = {G(0, 5), G(0, 7)};
    a.FairyOn() = {G(0, 3), std::nullopt, G(0, 9)};
    EXPECT_TRUE(game.GearAct(game.ShownGear(0), a.FairyOn(), c.fb, c.fs, c.tb, c.ts));
    EXPECT_EQ(BagTiers(0), c.bag);
    EXPECT_EQ(SlotTiers(0), c.slots);
  }
}

// The shown list is rebuilt every pass: an index that is out of range, or that no
// longer names the piece it named when the list was made, is refused.
TEST_F(GearTest, StaleOrOutOfRangeIndicesAreRefused) {
  a.GearBag() = {G(0, 4), G(1, 6), G(0, 4, 1)};
  a.FairyOn() = {G(0, 2), std::nullopt, std::nullopt};
  const Game::GearList list = game.ShownGear(0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].Bag, 2);
  struct Case {
    int fb, fs, tb, ts;
  } bad[] = {{2, -1, 0, -1}, {0, -1, 2, -1}, {-1, 3, -1, 0}, {-1, 0, -1, 3}, {-2, -1, 0, -1}, {0, -1, -1, -5},
             {-1, -1, 0, -1}};
  for (const Case& c : bad) {
    SCOPED_TRACE(testing::Message() << c.fb << " " << c.fs << " " << c.tb << " " << c.ts);
    EXPECT_FALSE(game.GearAct(list, a.FairyOn(), c.fb, c.fs, c.tb, c.ts));
    EXPECT_EQ(a.GearBag().size(), 3u);
    EXPECT_EQ(SlotTiers(0), (std::array<int, 3>{2, 0, 0}));
  }
  // The bag changes under the list: entry 1 no longer names the stat-1 piece.
  a.GearBag().erase(a.GearBag().begin());
  EXPECT_FALSE(game.GearAct(list, a.FairyOn(), 1, -1, -1, 1));
  EXPECT_FALSE(game.GearAct(list, a.FairyOn(), -1, 0, 1, -1));
  EXPECT_EQ(a.GearBag().size(), 2u);
  EXPECT_EQ(SlotTiers(0), (std::array<int, 3>{2, 0, 0}));
}

TEST_F(GearTest, DroppingAnEquippedPieceOnTheBagNeedsRoom) {
  a.TubeOn() = {G(1, 3), G(1, 4), std::nullopt};
  a.GearBag().assign(20, G(0, 1));
  EXPECT_FALSE(game.UnequipGear(a.TubeOn(), 1));
  EXPECT_EQ(SlotTiers(1), (std::array<int, 3>{3, 4, 0}));
  a.GearBag().resize(19);
  EXPECT_FALSE(game.UnequipGear(a.TubeOn(), 2));  // an empty slot has nothing to drop
  EXPECT_TRUE(game.UnequipGear(a.TubeOn(), 1));
  EXPECT_EQ(SlotTiers(1), (std::array<int, 3>{3, 0, 0}));
  EXPECT_EQ(BagTiers(1), std::vector<int>{4});
}

TEST_F(GearTest, AutomaticPlayDrawsByStageAndCurrency) {
  struct Case {
    int r;
    double acorns, gems;
    size_t fairies, rides;
  } cases[] = {
      {20, 100, 500, 0, 0}, {21, 100, 500, 1, 0}, {21, 29, 500, 0, 0},
      {23, 100, 500, 1, 1}, {23, 100, 199, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    a.GearBag().clear();
    a.FairyOn() = {};
    a.TubeOn() = {};
    a.SkinOwned() = -1;  // the wardrobe step has nothing left to buy
    a.Snacks() = c.acorns;
    a.Gems() = c.gems;
    a.AutoGear(c.r);
    a.RunCommands();  // the next frame's Step
    size_t fairies = 0, rides = 0;
    for (const auto& s : a.FairyOn()) fairies += s.has_value();
    for (const auto& s : a.TubeOn()) rides += s.has_value();
    EXPECT_EQ(fairies, c.fairies);
    EXPECT_EQ(rides, c.rides);
  }
}

TEST_F(GearTest, EquippedGearIsShownOnlyForDucksOfTheSquad) {
  a.StartSquad() = 2;
  a.FormSquad();
  a.FairyOn() = {G(0, 4), std::nullopt, G(0, 4)};  // slot 2 has no duck yet
  a.TubeOn() = {std::nullopt, G(1, 7), G(1, 7)};
  a.TickGear(1 / 60.f);  // the first frame builds the looks for the squad it finds
  EXPECT_NE(a.FairySr()[0], nullptr);
  EXPECT_EQ(a.FairySr()[1], nullptr);
  EXPECT_EQ(a.FairySr()[2], nullptr);
  EXPECT_EQ(a.TubeSr()[0], nullptr);
  ASSERT_NE(a.TubeSr()[1], nullptr);
  EXPECT_EQ(a.TubeSr()[2], nullptr);
  EXPECT_EQ(a.TubeSr()[1]->Owner()->Parent(), a.Squad()[1].DuckNode);  // the ride carries its duck

  // The fairy eases to its place above and behind its duck.
  const Vec2 duck = a.Squad()[0].Pos;
  for (int i = 0; i < 120; ++i) a.TickGear(1 / 60.f);
  const Vec2 at = a.FairySr()[0]->Owner()->Position().XY();
  EXPECT_NEAR(at.x, duck.x - 0.35f * a.Squad()[0].Duck.Facing(), 0.05f);
  EXPECT_NEAR(at.y, duck.y + 1.55f, 0.12f);

  // Taking the fairy off through the panel removes it from the screen.
  EXPECT_TRUE(game.UnequipGear(a.FairyOn(), 0));
  EXPECT_EQ(a.FairySr()[0], nullptr);
}

}  // namespace
}  // namespace sb
