// Boxes, merging and moving tools between the bag and the squad.
#include <algorithm>

#include "collections/collections_fixture.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "platform/assets.h"
#include "platform/mixer.h"
#include "platform/store.h"
#include "presentation/sfx.h"

namespace sb {
namespace {

using BagTest = CollectionsTest;

// Pools are indexed by star colour: 0 is yellow, which includes tier 1, and 1 is green, which
// starts at tier 4.
bool InPool(Tool t, int major) {
  const auto& pool = Tools::Pools()[size_t(major)];
  return std::find(pool.begin(), pool.end(), t) != pool.end();
}

// Each row sets the bag, tokens and gems afresh. A refused box must leave all of them as they
// were, and an opened one takes either a token or 100 gems, never both.
TEST_F(BagTest, BoxesSpendATokenFirstThenAHundredGemsAndNeedRoom) {
  struct Case {
    const char* Name;
    int Boxes;
    double Gems;
    int Items;
    bool Opens;
    int BoxesAfter;
    double GemsAfter;
  } cases[] = {
      {"99 gems are not enough", 0, 99, 0, false, 0, 99},
      {"100 gems buy one box", 0, 100, 0, true, 0, 0},
      {"a free token goes first", 1, 500, 0, true, 0, 500},
      {"a full bag takes nothing", 3, 1000, Game::BagSize, false, 3, 1000},
      {"19 items leave room for one", 0, 250, Game::BagSize - 1, true, 0, 150},
  };
  for (const Case& c : cases) {
    a.BagItems().assign(size_t(c.Items), Item{Tool::Hose, 18, 0});
    a.Boxes() = c.Boxes;
    a.Gems() = c.Gems;
    // An opened box sets this to 0, so -1 is put back for each row to show whether a cut-in
    // started.
    a.CutT() = -1;
    EXPECT_EQ(game.CanDraw(), c.Opens) << c.Name;
    game.OpenBox();
    EXPECT_EQ(a.Boxes(), c.BoxesAfter) << c.Name;
    EXPECT_EQ(a.Gems(), c.GemsAfter) << c.Name;
    ASSERT_EQ(int(game.Bag().size()), c.Items + (c.Opens ? 1 : 0)) << c.Name;
    if (!c.Opens) {
      EXPECT_EQ(a.CutT(), -1) << c.Name;
      continue;
    }
    // The new tool comes last: a first yellow star, highlighted, announced, recorded.
    const Item& it = game.Bag().back();
    EXPECT_EQ(it.Tier, 1) << c.Name;
    EXPECT_TRUE(InPool(it.Tool, 0)) << c.Name;
    EXPECT_FLOAT_EQ(it.NewT, 1.5f) << c.Name;
    EXPECT_TRUE(game.Discovered(it.Tool, 0)) << c.Name;
    EXPECT_EQ(a.CutT(), 0) << c.Name;
    EXPECT_FLOAT_EQ(a.CutDur(), 0.7f) << c.Name;
    EXPECT_FALSE(a.CutFlash()) << c.Name;
  }
  // The log runs on across the rows, and three of them open a box.
  EXPECT_EQ(a.LogLines("box"), 3);
}

// Merging takes two items and returns one, so 20 become 19 and the box fills the bag again. Only
// the box is paid for: 1000 - 100 = 900.
TEST_F(BagTest, AFullBagTakesBoxesAgainOnceAMergeFreesASlot) {
  std::vector<int> twenty(size_t(Game::BagSize), 2);
  a.BagItems().assign(twenty.size(), Item{Tool::WaterGun, 2, 0});
  a.Gems() = 1000;
  EXPECT_FALSE(game.CanDraw());
  ASSERT_TRUE(game.Merge(0, 1));
  EXPECT_TRUE(game.CanDraw());
  game.OpenBox();
  EXPECT_EQ(int(game.Bag().size()), Game::BagSize);
  EXPECT_EQ(a.Gems(), 900);
}

// Apart from the tiers, the two indices must be different and inside the bag. Refused calls return
// false and leave the order of the bag untouched.
TEST_F(BagTest, OnlyTwoItemsOfOneTierFromOneToSeventeenMerge) {
  struct Case {
    const char* Name;
    std::initializer_list<int> Bag;
    int A, B;
    bool Merges;
  } cases[] = {
      {"two tier-1 items", {1, 1}, 0, 1, true},
      {"17 and 17 reach the top", {17, 5, 17}, 0, 2, true},
      {"the top tier never merges", {18, 18}, 0, 1, false},
      {"tiers differ", {2, 3}, 0, 1, false},
      {"stored tier-0 items", {0, 0}, 0, 1, false},
      {"an item with itself", {4, 4}, 1, 1, false},
      {"an index past the end", {4, 4}, 0, 2, false},
      {"a negative index", {4, 4}, -1, 1, false},
  };
  for (const Case& c : cases) {
    Fill(c.Bag);
    const std::vector<int> before = Tiers();
    // Read before Merge changes the bag, and guarded because one row passes -1.
    const int tier = c.A >= 0 && c.A < int(before.size()) ? before[size_t(c.A)] : 0;
    EXPECT_EQ(game.Merge(c.A, c.B), c.Merges) << c.Name;
    if (!c.Merges) {
      EXPECT_EQ(Tiers(), before) << c.Name;
      continue;
    }
    // Both inputs go, the gap closes, the result lands at the end.
    std::vector<int> want;
    // For {17, 5, 17} merged at 0 and 2 this keeps the 5 and then appends 18.
    for (int k = 0; k < int(before.size()); ++k)
      if (k != c.A && k != c.B) want.push_back(before[size_t(k)]);
    want.push_back(tier + 1);
    EXPECT_EQ(Tiers(), want) << c.Name;
  }
  EXPECT_EQ(a.LogLines("merge"), 2);
}

// The three merges cover a result that stays yellow, one that stays green and one that crosses
// from yellow to green. Only the crossing starts a cut-in; the others are told apart by the pitch
// of the sound.
TEST_F(BagTest, MergingIntoANewStarColourIsAnnouncedAndWithinOneRingsClear) {
  Assets::SetRoot("/nonexistent/sb_bag_assets");  // synthesised clips only
  Mixer mixer;
  KeyValueStore store;
  Sfx sfx(store, mixer);
  a.SfxPtr() = &sfx;

  // Tier 1 + 1: no cut-in, the Clear sound at pitch 1 after the merge's boom.
  Fill({1, 1});
  // Stays at -1 through the first two merges, so the 0 seen later can only come from the third.
  a.CutT() = -1;
  ASSERT_TRUE(game.Merge(0, 1));
  EXPECT_EQ(a.CutT(), -1);
  ASSERT_NE(sfx.LastPlayed(), nullptr);
  EXPECT_EQ(sfx.LastPlayed()->Clip(), sfx.Synthesised(Sfx::Clear));
  EXPECT_FLOAT_EQ(sfx.LastPlayed()->Pitch(), 1.f);

  // Tier 5 + 5 stays green: Clear rings higher for the higher colour.
  Fill({5, 5});
  ASSERT_TRUE(game.Merge(0, 1));
  EXPECT_EQ(a.CutT(), -1);
  EXPECT_FLOAT_EQ(sfx.LastPlayed()->Pitch(), 1.12f);

  // Tier 3 + 3 reaches green: a flashing cut-in names the new tool.
  Fill({3, 3});
  ASSERT_TRUE(game.Merge(0, 1));
  // Copied because the tool is drawn at random, and the cut-in text is then checked against the
  // tool that was made.
  const Item made = game.Bag().back();
  EXPECT_EQ(made.Tier, 4);
  EXPECT_TRUE(InPool(made.Tool, 1));
  EXPECT_EQ(a.CutT(), 0);
  EXPECT_TRUE(a.CutFlash());
  EXPECT_FLOAT_EQ(a.CutDur(), 0.9f);
  EXPECT_EQ(a.CutText(), Tiers::Label(4) + " " + Tools::Get(made.Tool).Name + "!");

  // The sound object is local to this test and the fixture's game outlives it, so the pointer must
  // not stay behind.
  a.SfxPtr() = nullptr;
}

// Results go to the back and the search begins again from the front, so they can merge in turn.
// {1, 1, 1, 1} becomes {1, 1, 2}, then {2, 2}, then {3}. With {17, 17, 17} one pair makes 18 and
// the odd 17 stays in front.
TEST_F(BagTest, AutoMergePairsFromTheFrontAndStartsOverAfterEachMerge) {
  struct Case {
    std::initializer_list<int> Bag;
    std::vector<int> Want;
  } cases[] = {
      {{1, 1, 1, 1, 2}, {2, 3}},  // (1,1), (1,1), then the two 2s at the end
      {{1, 1, 1, 1}, {3}},
      {{18, 18, 0, 0, 7}, {18, 18, 0, 0, 7}},
      {{17, 17, 17}, {17, 18}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    Fill(c.Bag);
    game.AutoMerge();
    EXPECT_EQ(Tiers(), c.Want);
  }
}

// Must agree with what Merge accepts: equal tiers at 0 or 18 are no pair, and {5, 3, 5} shows that
// the two need not be neighbours.
TEST_F(BagTest, CanMergeAnyCountsOnlyTiersThatMerge) {
  struct Case {
    std::initializer_list<int> Bag;
    bool Want;
  } cases[] = {
      {{0, 0}, false},  // stored tier-0 items never merge
      {{18, 18}, false},
      {{5, 3, 5}, true},
      {{17, 17}, true},
      {{1, 2, 3}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    Fill(c.Bag);
    EXPECT_EQ(game.CanMergeAny(), c.Want) << ::testing::PrintToString(Tiers());
  }
}

// Taking an item out shifts the bag, so index 0 means the tier-2 gun in the first call and the
// tier-6 one in the second. The old tool goes back into the bag unless it is the cup.
TEST_F(BagTest, EquippingFromTheBagDropsTheCupButReturnsAnyOtherTool) {
  Squad({{Tool::Cup, 0, 0}, {Tool::Hose, 4, 0}});
  Fill({2, 6});
  game.EquipFromBag(0, 0);
  EXPECT_EQ(game.Squad()[0].Item.Tier, 2);
  EXPECT_EQ(game.Squad()[0].Tool, Tool::WaterGun);
  EXPECT_EQ(Tiers(), std::vector<int>({6}));  // the cup is gone for good

  game.EquipFromBag(0, 1);
  EXPECT_EQ(game.Squad()[1].Item.Tier, 6);
  ASSERT_EQ(game.Bag().size(), 1u);
  EXPECT_EQ(game.Bag()[0].Tool, Tool::Hose);
  EXPECT_EQ(game.Bag()[0].Tier, 4);

  // Indices out of range change nothing.
  for (auto [bag, member] : {std::pair{1, 0}, {-1, 0}, {0, 2}, {0, -1}}) game.EquipFromBag(bag, member);
  EXPECT_EQ(game.Bag().size(), 1u);
  EXPECT_EQ(game.Squad()[0].Item.Tier, 2);
}

// The squad is shared by all rows: the first one raises member 0 to tier 6, so the next offers a 4
// to a 6. The item used is the last in the bag.
TEST_F(BagTest, MergingIntoAMemberNeedsEqualMergeableTiers) {
  Squad({{Tool::Hose, 5, 0}, {Tool::Cup, 0, 0}, {Tool::Drone, 18, 0}});
  struct Case {
    const char* Name;
    std::initializer_list<int> Bag;
    int Member;
    bool Merges;
  } cases[] = {
      {"tier 5 into tier 5", {3, 5}, 0, true},
      {"another tier", {4}, 0, false},
      {"the starting cup", {0}, 1, false},
      {"the top tier", {18}, 2, false},
      {"no such member", {5}, 3, false},
  };
  for (const Case& c : cases) {
    Fill(c.Bag);
    const size_t n = game.Bag().size();
    const int bagIndex = int(n) - 1;
    // Member 3 does not exist, so its tier must not be read here or in the check below.
    const int before = c.Member < 3 ? game.Squad()[size_t(c.Member)].Item.Tier : 0;
    EXPECT_EQ(game.MergeIntoMember(bagIndex, c.Member), c.Merges) << c.Name;
    EXPECT_EQ(game.Bag().size(), c.Merges ? n - 1 : n) << c.Name;
    if (c.Member < 3) {
      EXPECT_EQ(game.Squad()[size_t(c.Member)].Item.Tier, c.Merges ? before + 1 : before) << c.Name;
    }
  }
  EXPECT_EQ(a.LogLines("mergeEquip"), 1);
}

// Tool and tier must travel together, or a member would end up with one duck's tool at the other's
// tier.
TEST_F(BagTest, SwappingExchangesTwoMembersTools) {
  Squad({{Tool::Hose, 5, 0}, {Tool::Balloon, 9, 0}});
  game.SwapMembers(0, 1);
  EXPECT_EQ(game.Squad()[0].Tool, Tool::Balloon);
  EXPECT_EQ(game.Squad()[0].Tier, 9);
  EXPECT_EQ(game.Squad()[1].Tool, Tool::Hose);
  EXPECT_EQ(game.Squad()[1].Tier, 5);
  // A member with itself, an index past the end and a negative one must all leave the swap above
  // in place.
  for (auto [x, y] : {std::pair{0, 0}, {0, 2}, {-1, 1}}) game.SwapMembers(x, y);
  EXPECT_EQ(game.Squad()[0].Tool, Tool::Balloon);
}

// The alert is on when at least one reason holds: a box can be bought, a bag item beats a member,
// one equals a member's tier, or two in the bag can merge.
TEST_F(BagTest, HintsLightTheDockDot) {
  struct Case {
    const char* Name;
    std::initializer_list<int> Bag;
    double Gems;
    bool Better, WithSquad, Alert;
  } cases[] = {
      {"nothing to do", {3}, 0, false, false, false},
      {"a box to buy", {3}, 100, false, false, true},
      {"a better tool waits", {5}, 0, true, false, true},
      {"a tool of the member's tier", {4}, 0, false, true, true},
      {"a pair in the bag", {2, 2}, 0, false, false, true},
      {"an empty bag", {}, 0, false, false, false},
  };
  // Both members hold tier 4, so a single 3 gives no hint, a 4 can merge with a member and a 5 is
  // better.
  Squad({{Tool::Hose, 4, 0}, {Tool::Balloon, 4, 0}});
  for (const Case& c : cases) {
    Fill(c.Bag);
    a.Gems() = c.Gems;
    EXPECT_EQ(game.BetterInBag(), c.Better) << c.Name;
    EXPECT_EQ(game.MergeableWithSquad(), c.WithSquad) << c.Name;
    EXPECT_EQ(game.BagAlert(), c.Alert) << c.Name;
  }
}

// The highlight counts down by the elapsed time and stops at 0: 0.1 - 0.5 does not go negative.
// Unlimited gems are a floor of 100000, not a fixed amount, so 250000 is kept.
TEST_F(BagTest, UpkeepFadesTheNewHighlightAndKeepsUnlimitedGemsTopped) {
  a.BagItems() = {Item{Tool::Hose, 2, 1.5f}, Item{Tool::Hose, 2, 0.1f}};
  a.Gems() = 5;
  a.TickBag(0.5f);
  EXPECT_FLOAT_EQ(game.Bag()[0].NewT, 1.f);
  EXPECT_FLOAT_EQ(game.Bag()[1].NewT, 0.f);
  EXPECT_EQ(a.Gems(), 5);
  a.InfGems() = true;
  a.TickBag(0.1f);
  EXPECT_EQ(a.Gems(), 100000);
  a.Gems() = 250000;
  a.TickBag(0.1f);
  EXPECT_EQ(a.Gems(), 250000);
}

// The step is clamped at both ends, which also lifts a stored tier 0 to 1 even though the step is
// -1.
TEST_F(BagTest, TheDebugTierStepStaysWithinOneToEighteenAndKeepsTheTool) {
  Squad({{Tool::Hose, 5, 0}});
  struct Case {
    int From, Step, Want;
  } cases[] = {{5, 1, 6}, {5, -1, 4}, {18, 1, 18}, {1, -1, 1}, {0, -1, 1}};
  for (const Case& c : cases) {
    game.Equip(a.Squad()[0], Item{Tool::Hose, c.From, 0}, false);
    // Raise puts the command in the queue, and the tier is checked after RunCommands has emptied
    // it.
    game.Raise({CommandKind::ForceTier, 0, c.Step});
    a.RunCommands();
    EXPECT_TRUE(a.Queue().Empty());
    EXPECT_EQ(game.Squad()[0].Tier, c.Want) << c.From << " " << c.Step;
    // A member carries its tier twice, directly and in its item, and the two must stay equal.
    EXPECT_EQ(game.Squad()[0].Item.Tier, c.Want) << c.From << " " << c.Step;
    EXPECT_EQ(game.Squad()[0].Tool, Tool::Hose);
  }
  // The three logged changes are 5 to 6, 5 to 4 and 0 to 1.
  EXPECT_EQ(a.LogLines("tier"), 3);  // 18 + 1 and 1 - 1 change nothing
}

}  // namespace
}  // namespace sb
