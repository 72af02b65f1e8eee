// The collection book: its codes, the span of each tool's row, and what records it.
#include "collections/collections_fixture.h"
#include "model/tools.h"

namespace sb {
namespace {

using BagTest = CollectionsTest;

// The expected codes fit tool number * 10 + (tier - 1) / 3 in whole numbers: a hose, tool 4, at
// tier 7 gives 40 + 2 = 42. Cups, tier 0 and a tool number outside the table record nothing.
TEST_F(BagTest, DiscoverRecordsToolTimesTenPlusStarColour) {
  struct Case {
    Item It;
    int Code;  // -1: nothing recorded
  } cases[] = {
      {{Tool::Hose, 7, 0}, 42},     {{Tool::Cup, 0, 0}, -1},       {{Tool::WaterGun, 0, 0}, -1},
      {{Tool::Cup, 5, 0}, -1},      {{Tool::Drone, 18, 0}, 95},    {{Tool::Extinguisher, 1, 0}, 10},
      {{Tool(42), 3, 0}, -1},
  };
  for (const Case& c : cases) {
    // Codes pile up in the set, so each case has to start from an empty one.
    a.DexCodes().clear();
    game.Discover(c.It);
    if (c.Code < 0) {
      EXPECT_TRUE(a.DexCodes().empty()) << int(c.It.Tool) << " " << c.It.Tier;
    } else {
      EXPECT_EQ(a.DexCodes(), std::set<int>({c.Code}));
    }
  }
}

TEST_F(BagTest, EquippedToolsAndNewItemsReachTheCollection) {
  Squad({{Tool::Cup, 0, 0}, {Tool::Balloon, 13, 0}});
  EXPECT_EQ(a.DexCodes(), std::set<int>({34}));  // the cup counts for nothing
  // The test does not choose the tool, so the check asks for the one that came back; tier 16 has
  // star colour 5.
  const Item made = game.NewItem(16);
  EXPECT_TRUE(game.Discovered(made.Tool, 5));
}

TEST_F(BagTest, EachToolsRowSpansTheStarColoursOfItsPools) {
  struct Case {
    Tool T;
    int First, Last;
  } cases[] = {
      {Tool::WaterGun, 0, 2}, {Tool::Extinguisher, 0, 3}, {Tool::Balloon, 0, 5}, {Tool::Foam, 1, 5},
      {Tool::Cannon, 2, 5},   {Tool::Sprinkler, 3, 5},    {Tool::Drone, 3, 5},   {Tool::Cup, 0, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Game::FirstMajor(c.T), c.First) << int(c.T);
    EXPECT_EQ(Game::LastMajor(c.T), c.Last) << int(c.T);
  }
  int cells = 0;
  // Both ends count, hence the + 1: a drone from 3 to 5 has three cells.
  for (Tool t : Tools::DexOrder()) cells += Game::LastMajor(t) - Game::FirstMajor(t) + 1;
  EXPECT_EQ(cells, 38);
}

}  // namespace
}  // namespace sb
