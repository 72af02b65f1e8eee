// The bag panel driven through whole interface passes: picks by tap, drags and drops,
// stale picks after the bag changes underneath, and the collection's scrolling.
#include <vector>

#include "model/tiers.h"
#include "model/tools.h"
#include "ui/bag_layout.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class BagPanelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a.BagOpen() = true;
    a.Gems() = 0;
    Hold({{Tool::Hose, 4, 0}, {Tool::Cup, 0, 0}, {Tool::Balloon, 9, 0}});
  }
  // On a 1080 x 1920 screen the canvas is 1080 units wide and the bag view's panel
  // starts at 470, the collection's at 160.
  static BagLayout Layout() { return BagLayout::For(Rect(12, 470, 1056, 1152)); }
  static Vec2 SlotAt(int k) { return Layout().Slot(k).Center(); }
  static Vec2 CardAt(int i) { return Layout().Member(i).Center(); }
  void Hold(std::initializer_list<Item> items) {
    size_t i = 0;
    for (const Item& it : items) game.Equip(a.Squad()[i++], it, false);
  }
  void Fill(std::initializer_list<int> tiers) { a.FillBag(tiers); }
  std::vector<int> Tiers() const { return a.BagTiers(); }
  std::vector<int> SquadTiers() const {
    std::vector<int> out;
    for (const Member& m : game.Squad()) out.push_back(m.Item.Tier);
    return out;
  }
  void Drag(Vec2 canvas) { Pass(Event::Pointer(EventType::MouseDrag, ToScreen(canvas))); }
  // Press at from, move to to in two steps with a repaint between, release there.
  void DragTo(Vec2 from, Vec2 to) {
    Down(from);
    Drag(from + (to - from) * 0.5f);
    Repaint();
    Drag(to);
    Up(to);
  }
};

TEST_F(BagPanelTest, TapsPickMergeAndMoveThePick) {
  Fill({2, 2, 3, 18, 18});
  Tap(SlotAt(0));
  EXPECT_EQ(a.Pick(), 0);
  Tap(SlotAt(0));  // the picked item again: undone
  EXPECT_EQ(a.Pick(), -1);

  Tap(SlotAt(0));
  Tap(SlotAt(2));  // another tier: the pick moves
  EXPECT_EQ(a.Pick(), 2);
  EXPECT_EQ(Tiers(), std::vector<int>({2, 2, 3, 18, 18}));

  Tap(SlotAt(0));
  Tap(SlotAt(1));  // two tier-2 items: one tier-3 at the end, the pick cleared
  EXPECT_EQ(a.Pick(), -1);
  EXPECT_EQ(Tiers(), std::vector<int>({3, 18, 18, 3}));

  Tap(SlotAt(1));
  Tap(SlotAt(2));  // the top tier refuses and only moves the pick
  EXPECT_EQ(a.Pick(), 2);
  EXPECT_EQ(Tiers(), std::vector<int>({3, 18, 18, 3}));
}

TEST_F(BagPanelTest, APickedMemberTakesThePressedItemByMergeOrEquip) {
  Fill({4, 2, 7});
  Tap(CardAt(0));
  EXPECT_EQ(a.PickMember(), 0);
  Tap(SlotAt(0));  // the member's tier: merged into the member
  EXPECT_EQ(a.PickMember(), -1);
  EXPECT_EQ(SquadTiers(), std::vector<int>({5, 0, 9}));
  EXPECT_EQ(Tiers(), std::vector<int>({2, 7}));

  Tap(CardAt(0));
  Tap(SlotAt(0));  // another tier: equipped, the old tool to the end of the bag
  EXPECT_EQ(SquadTiers(), std::vector<int>({2, 0, 9}));
  EXPECT_EQ(Tiers(), std::vector<int>({7, 5}));

  Tap(CardAt(1));
  Tap(SlotAt(0));  // the cup is dropped instead
  EXPECT_EQ(SquadTiers(), std::vector<int>({2, 7, 9}));
  EXPECT_EQ(Tiers(), std::vector<int>({5}));

  Tap(CardAt(0));
  Tap(CardAt(2));  // two picked members swap
  EXPECT_EQ(SquadTiers(), std::vector<int>({9, 7, 2}));
  EXPECT_EQ(a.PickMember(), -1);
}

TEST_F(BagPanelTest, EighteenUnitsIsStillATapAndMoreIsADrag) {
  Fill({2, 2});
  Down(SlotAt(0));
  Drag(SlotAt(0) + Vec2(18, 0));
  EXPECT_FALSE(a.Dragging());
  Up(SlotAt(0) + Vec2(18, 0));
  EXPECT_EQ(a.Pick(), 0);  // a tap picks
  Tap(SlotAt(0));

  Down(SlotAt(0));
  Drag(SlotAt(0) + Vec2(19, 0));
  EXPECT_TRUE(a.Dragging());
  Up(SlotAt(0) + Vec2(19, 0));  // dropped on its own slot: refused, nothing changes
  EXPECT_EQ(Tiers(), std::vector<int>({2, 2}));
  EXPECT_FALSE(a.Dragging());
  EXPECT_EQ(a.Pick(), -1);
}

TEST_F(BagPanelTest, DropsMergeEquipOrSwapByWhatIsDraggedAndWhereItLands) {
  struct Case {
    const char* Name;
    std::initializer_list<int> Bag;
    bool FromCard;
    int From;
    bool OntoCard;
    int Onto;
    std::vector<int> WantBag, WantSquad;
  } cases[] = {
      {"bag item onto one of its tier", {3, 5, 3}, false, 0, false, 2, {5, 4}, {4, 0, 9}},
      {"bag item onto another tier", {3, 5}, false, 0, false, 1, {3, 5}, {4, 0, 9}},
      {"bag item onto empty space", {3, 5}, false, 0, false, 12, {3, 5}, {4, 0, 9}},
      {"bag item onto a member of its tier", {4, 5}, false, 0, true, 0, {5}, {5, 0, 9}},
      {"bag item onto a member of another tier", {3, 5}, false, 1, true, 0, {3, 4}, {5, 0, 9}},
      {"member with the cup onto a bag item", {3, 6}, true, 1, false, 1, {3}, {4, 6, 9}},
      {"member onto a bag item of its tier", {4}, true, 0, false, 0, {}, {5, 0, 9}},
      {"member onto a member", {}, true, 0, true, 2, {}, {9, 0, 4}},
  };
  for (const Case& c : cases) {
    Hold({{Tool::Hose, 4, 0}, {Tool::Cup, 0, 0}, {Tool::Balloon, 9, 0}});
    Fill(c.Bag);
    DragTo(c.FromCard ? CardAt(c.From) : SlotAt(c.From), c.OntoCard ? CardAt(c.Onto) : SlotAt(c.Onto));
    EXPECT_EQ(Tiers(), c.WantBag) << c.Name;
    EXPECT_EQ(SquadTiers(), c.WantSquad) << c.Name;
    EXPECT_FALSE(a.Dragging()) << c.Name;
    EXPECT_EQ(a.DragBag(), -1) << c.Name;
    EXPECT_EQ(a.DragMember(), -1) << c.Name;
  }
}

TEST_F(BagPanelTest, APickIsForgottenWhenTheBagChangesUnderneath) {
  // Picked: the last of twenty items. The automatic play merges underneath.
  std::vector<int> tiers;
  for (int k = 0; k < 20; ++k) tiers.push_back(1 + k % 4);
  a.BagItems().clear();
  for (int t : tiers) a.BagItems().push_back(Item{Tool::WaterGun, t, 0});
  Tap(SlotAt(19));
  ASSERT_EQ(a.Pick(), 19);
  game.AutoMerge();
  const std::vector<int> bagBefore = Tiers();
  Tap(CardAt(1));  // would equip the picked item into the cup duck
  EXPECT_EQ(Tiers(), bagBefore);
  EXPECT_EQ(game.Squad()[1].Item.Tool, Tool::Cup);

  EXPECT_EQ(a.PickMember(), 1);  // the press only picked the duck
  a.PickMember() = -1;

  // Still in range, but another item sits there now: the pick must not reach it.
  Fill({6, 2, 3, 3});
  Tap(SlotAt(1));
  ASSERT_EQ(a.Pick(), 1);
  a.BagItems().erase(a.BagItems().begin());  // the crate or the automatic play took one
  Tap(SlotAt(2));  // a 2 was picked and a 3 pressed: the pick moves, nothing merges
  EXPECT_EQ(Tiers(), std::vector<int>({2, 3, 3}));
  EXPECT_EQ(a.Pick(), 2);
}

TEST_F(BagPanelTest, TheCollectionScrollsByDragAndWheelAndOpensADetailOnATap) {
  a.DexOpen() = true;
  // The collection's panel is (12, 160, 1056, 1462): the list from 276, 1282 tall.
  const float top = 276, H = 1462 - 180, maxOff = 1440 - H;
  const Vec2 row0(100, top + 80);
  Down(row0);
  Drag(row0 + Vec2(0, -100));
  Up(row0 + Vec2(0, -100));
  EXPECT_FLOAT_EQ(a.DexScroll(), 100);
  EXPECT_EQ(a.DexTool(), -1);  // a longer drag only scrolls

  Down(row0);
  Drag(row0 + Vec2(0, -900));
  Up(row0 + Vec2(0, -900));
  EXPECT_FLOAT_EQ(a.DexScroll(), maxOff);
  Pass(Event::Wheel(ToScreen(row0), -20));
  EXPECT_FLOAT_EQ(a.DexScroll(), 0);
  Pass(Event::Wheel(ToScreen(row0), 2));
  EXPECT_FLOAT_EQ(a.DexScroll(), 60);
  Pass(Event::Wheel(ToScreen(Vec2(100, 1700)), 2));  // below the list: nothing
  EXPECT_FLOAT_EQ(a.DexScroll(), 60);

  // A wobble under 12 units is a tap: the row under the pointer (row 1, the
  // extinguisher, spans 100 … 260 in the list at this offset) opens.
  Down(Vec2(100, top + 150));
  Drag(Vec2(100, top + 155));
  Up(Vec2(100, top + 155));
  EXPECT_EQ(a.DexTool(), int(Tool::Extinguisher));
  EXPECT_FLOAT_EQ(a.DexScroll(), 55);

  Tap(Vec2(12 + 1056 - 80 + 30, 184));  // the detail's back button
  EXPECT_EQ(a.DexTool(), -1);
  EXPECT_TRUE(a.DexOpen());
  Tap(Vec2(12 + 1056 - 86 + 30, 172 + 28));  // the list's close button: back to the bag
  EXPECT_FALSE(a.DexOpen());
  EXPECT_TRUE(a.BagOpen());
}

TEST_F(BagPanelTest, TheBagKeyAndTheCommandLineOpenThePanel) {
  a.BagOpen() = false;
  Key(KeyCode::B);
  EXPECT_TRUE(a.BagOpen());
  Key(KeyCode::B);
  EXPECT_FALSE(a.BagOpen());

  a.PanelArg() = "dexd";
  a.OpenPanelArg();
  EXPECT_TRUE(a.BagOpen());
  EXPECT_TRUE(a.DexOpen());
  EXPECT_EQ(a.DexTool(), int(Tool::Balloon));
  EXPECT_EQ(a.DexCodes().size(), 9u * 6u);
}

}  // namespace
}  // namespace sb
