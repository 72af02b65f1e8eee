// The gear, pet and wardrobe panels driven through whole interface passes on a
// 1080 x 1920 screen: the canvas is 1080 units wide.
#include "ui/text_probe.h"
#include "ui_fixture.h"

namespace sb {
namespace {

class CollectionPanelsTest : public UiTest {
 protected:
  // Where the gear panel puts slot i and list cell k, and an empty spot of its list.
  static Vec2 Slot(int i) { return {28 + 346.67f * float(i) + 165, 435}; }
  static Vec2 Cell(int k) { return {28 + 208.f * float(k % 5) + 96, 598 + 200.f * float(k / 5) + 95}; }
  static constexpr Vec2 DrawButton{280, 1554};
  void Drag(Vec2 from, Vec2 to) {
    Down(from);
    Repaint();
    Pass(Event::Pointer(EventType::MouseDrag, ToScreen((from + to) * 0.5f)));
    Pass(Event::Pointer(EventType::MouseDrag, ToScreen(to)));
    Up(to);
  }
  void OpenGear(int kind) {
    a.GearOpen() = true;
    a.GearKind() = kind;
    Repaint();
  }
  std::array<int, 3> Slots(int kind) {
    std::array<int, 3> t{};
    for (int i = 0; i < 3; ++i) t[size_t(i)] = game.GearOn(kind)[size_t(i)] ? game.GearOn(kind)[size_t(i)]->Tier : 0;
    return t;
  }
};

TEST_F(CollectionPanelsTest, DockEntriesOpenTheWardrobeFairiesAndRides) {
  a.Stage() = a.BestStage() = 30;
  struct Case {
    const char* icon;
    int content;
    bool skin, gear;
    int kind;
  } cases[] = {{"helmet", 4, true, false, 0}, {"fairy", 5, false, true, 0}, {"tube", 9, false, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    a.NewContent() = 1 << c.content;
    a.SkinOpen() = a.GearOpen() = false;
    a.GearKind() = -1;
    for (const Game::DockItem& d : Game::Dock)
      if (d.Content == c.content) a.OpenDock(d);
    EXPECT_EQ(a.SkinOpen(), c.skin);
    EXPECT_EQ(a.GearOpen(), c.gear);
    if (c.gear) {
      EXPECT_EQ(a.GearKind(), c.kind);
    }
    EXPECT_EQ(a.NewContent() & ~a.DockOpened(), 0);  // the announcement is seen
  }
}

// Every piece, worn or in the bag, shows what it raises and by how much: its badge's
// text, and beside the text a mark drawn in colour, with or without pictures.
TEST_F(CollectionPanelsTest, EveryPieceShowsItsStatMarkAndValue) {
  for (int kind : {0, 1}) {
    a.GearBag().clear();
    for (int k = 0; k < 9; ++k) a.GearBag().push_back(Gear{kind, 1 + 2 * k, k % 3});
    auto& on = kind == 0 ? a.FairyOn() : a.TubeOn();
    for (int i = 0; i < 3; ++i) on[size_t(i)] = Gear{kind, 4 + 3 * i, i};
    std::vector<DrawnText> texts;
    TextProbe::Listen(&texts);
    OpenGear(kind);
    TextProbe::Listen(nullptr);
    const auto& quads = Gui::DrawList().Quads();
    int badges = 0;
    for (const DrawnText& t : texts) {
      if (t.Text.find('+') == std::string::npos || t.Text.back() != '%' || t.Text.find("모든") != std::string::npos)
        continue;
      ++badges;
      // Coloured pieces of a mark no bigger than the badge, left of the text, on its line.
      int mark = 0;
      const float mid = t.Ink.y + t.Ink.h / 2, side = 2.5f * t.Ink.h;
      for (size_t q = t.First >= 60 ? t.First - 60 : 0; q < t.First; ++q) {
        const Rect d = quads[q].Dst;
        const Color c = quads[q].Tint;
        if (d.w > side || d.XMax() > t.Ink.x + 1 || d.x < t.Ink.x - side) continue;
        if (d.y > mid || d.YMax() < mid || c.a < 0.5f || std::max({c.r, c.g, c.b}) < 0.5f) continue;
        ++mark;
      }
      EXPECT_GE(mark, 2) << "kind " << kind << " \"" << t.Text << "\" has no mark";
    }
    EXPECT_EQ(badges, 12) << "kind " << kind << ": nine in the bag and three worn";
  }
}

TEST_F(CollectionPanelsTest, DraggingAFairyOntoTheBagNeedsRoomInTheBag) {
  a.FairyOn() = {Gear{0, 2}, Gear{0, 3}, std::nullopt};
  a.GearBag().assign(20, Gear{1, 1});  // rides: none of them shows in the fairy list
  OpenGear(0);
  Drag(Slot(1), Cell(12));
  EXPECT_EQ(Slots(0), (std::array<int, 3>{2, 3, 0}));
  EXPECT_EQ(a.GearBag().size(), 20u);
  a.GearBag().resize(19);
  Drag(Slot(1), Cell(12));
  EXPECT_EQ(Slots(0), (std::array<int, 3>{2, 0, 0}));
  ASSERT_EQ(a.GearBag().size(), 20u);
  EXPECT_EQ(a.GearBag().back().Tier, 3);
}

TEST_F(CollectionPanelsTest, DropsAndPressesMoveAndMergePieces) {
  a.FairyOn() = {Gear{0, 2}, std::nullopt, std::nullopt};
  a.GearBag() = {Gear{0, 4}, Gear{0, 5}, Gear{0, 5}};
  OpenGear(0);
  Drag(Cell(0), Slot(2));  // a drop on an empty slot goes through the panel action too
  EXPECT_EQ(Slots(0), (std::array<int, 3>{2, 0, 4}));

  Tap(Slot(1));  // an empty slot with nothing picked: nothing
  EXPECT_EQ(a.GPickSlot(), -1);
  EXPECT_EQ(a.GPick(), -1);

  Tap(Cell(0));
  EXPECT_EQ(a.GPick(), 0);
  Tap(Slot(1));  // the picked piece goes into the empty slot
  EXPECT_EQ(Slots(0), (std::array<int, 3>{2, 5, 4}));
  EXPECT_EQ(a.GPick(), -1);

  a.GearBag() = {Gear{0, 7}, Gear{0, 9}, Gear{0, 9, 2}};
  Repaint();
  Tap(Cell(0));
  Tap(Cell(1));  // another tier: the pick moves
  EXPECT_EQ(a.GPick(), 1);
  Tap(Cell(2));  // the same tier: they merge
  EXPECT_EQ(a.GPick(), -1);
  ASSERT_EQ(a.GearBag().size(), 2u);
  EXPECT_EQ(a.GearBag().back().Tier, 10);
  EXPECT_EQ(a.GearBag().back().Stat, 2);
}

TEST_F(CollectionPanelsTest, TheDrawButtonNeedsAcornsAndRoom) {
  struct Case {
    double acorns;
    size_t bag;
    size_t after;
  } cases[] = {{29, 0, 0}, {30, 20, 20}, {30, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acorns);
    a.FairyOn() = {Gear{0, 1}, Gear{0, 1}, Gear{0, 1}};  // full slots: a drawn fairy stays in the bag
    a.GearBag().assign(c.bag, Gear{1, 1});
    a.Snacks() = c.acorns;
    OpenGear(0);
    Tap(DrawButton);
    EXPECT_EQ(a.GearBag().size(), c.after);
  }
}

TEST_F(CollectionPanelsTest, WardrobeDialogTakesOffWhatTheDuckWears) {
  a.SkinOwned() = 1 << 8;
  a.SkinOn() = {8, -1, -1};
  a.SkinOpen() = true;
  Repaint();
  Tap({738, 750});  // the frog hat: grid cell 8, after the eight helmets
  EXPECT_EQ(a.SkinPick(), 8);
  Tap({1005, 212});  // the close button waits while the dialog is open
  EXPECT_TRUE(a.SkinOpen());
  Tap({320, 1081});  // "벗기"
  EXPECT_EQ(a.SkinOn()[0], -1);
  EXPECT_EQ(a.SkinPick(), -1);
  Tap({1005, 212});
  EXPECT_FALSE(a.SkinOpen());
}

// The last hat, the crown, lies on the card and opens its dialog on a phone and on a
// landscape screen, where the wardrobe is as tall as the screen shows and centred.
TEST_F(CollectionPanelsTest, EveryHatOfTheWardrobeCanBeOpenedOnAnyScreen) {
  for (const Vec2 size : {Vec2(1080, 1920), Vec2(1280, 720)}) {
    SCOPED_TRACE(size.x);
    Screen::Set(int(size.x), int(size.y));
    const Game::CanvasMap m = Map();
    const float h = std::min(1430.f, m.Visible() - 24);
    Through = m.Around(170, 170 + h);
    // Five columns: the crown is the fifth cell of the fourth row. The cells grow taller
    // (up to 1.45 of their width) to fill a tall card.
    const float b = (m.Vw - 88) / 5, c = std::clamp((170 + h - 10 - 430) / 4 - 8, 1.05f * b, 1.45f * b);
    const Vec2 crown(48 + 4 * b + (b - 8) / 2, 430 + 3 * (c + 8) + c / 2);
    ASSERT_LT(crown.y + c / 2, 170 + h - 10);
    a.SkinOpen() = true;
    a.SkinPick() = -1;
    Repaint();
    Tap(crown);
    EXPECT_EQ(a.SkinPick(), 19);
  }
}

TEST_F(CollectionPanelsTest, PetPanelCallsAndBringsAlong) {
  a.PetOpen() = true;
  a.Snacks() = 29;
  Repaint();
  const Vec2 acorn{50 + 220, 230.4f + 938 + 48};
  Tap(acorn);
  int met = 0;
  for (int lv : a.PetLv()) met += lv;
  EXPECT_EQ(met, 0);
  a.Snacks() = 30;
  Tap(acorn);
  int id = -1;
  for (int i = 0; i < 8; ++i)
    if (a.PetLv()[size_t(i)] == 1) id = i;
  ASSERT_GE(id, 0);
  EXPECT_EQ(a.PetOn()[0], id);
  // Its "같이 출동 중" button leaves it at home.
  const float cw = (1020 - 50) / 2.f;
  Tap({45 + (cw + 20) * float(id % 2) + 132 + 60, 230.4f + 124 + 202 * float(id / 2) + 155});
  EXPECT_EQ(a.PetOn()[0], -1);
}

}  // namespace
}  // namespace sb
