// The bag panel drawn off-screen at phone and desktop sizes: a full bag with a pick, a
// drag in flight, the collection list scrolled and a tool's detail. Each picture is
// written to /tmp/soakbill_bag_<state>_<size>.png to be looked at; the drag's pixels
// are checked: the tool follows the pointer and its slot shows empty.
#include "model/tiers.h"
#include "model/tools.h"
#include "ui/bag_layout.h"
#include "ui/render_fixture.h"

namespace sb {
namespace {

class BagRenderTest : public RenderTest {
 protected:
  BagRenderTest() : RenderTest("bag") {}
  BagLayout Layout() const {
    const float vw = Map().Vw;
    return BagLayout::For(Rect(12, 470, vw - 24, 1634 - 470 - 12));
  }
  void FullBag() {
    a.BagItems().clear();
    const auto& order = Tools::DexOrder();
    for (int k = 0; k < Game::BagSize; ++k)
      a.BagItems().push_back(Item{order[size_t(k) % order.size()], 1 + (k * 7) % 18, k >= 17 ? 0.6f : 0});
    game.Equip(a.Squad()[0], Item{Tool::Hose, 8, 0}, false);
    game.Equip(a.Squad()[1], Item{Tool::Balloon, 15, 0}, false);
    a.Squad().resize(2);  // the third card shows locked
  }
};

TEST_F(BagRenderTest, TheBagAndTheCollectionAtEverySize) {
  FullBag();
  for (const Size s : Sizes) {
    if (!Open(s)) GTEST_SKIP() << "no off-screen target";
    a.BagOpen() = true;
    a.DexOpen() = false;
    a.DexTool() = -1;
    a.Pick() = -1;
    a.Boxes() = 3;
    // The bag lies where it is on a phone; a landscape screen centres it.
    Through = Map().Around(470, 1622);

    // A full bag with a pick: the tier-8 tools light up as merge partners.
    Tap(Layout().Slot(1).Center());
    ASSERT_EQ(a.Pick(), 1);
    Shoot("pick");

    // A drag in flight: the slot empties and a copy rides under the pointer.
    a.Pick() = -1;
    const Vec2 from = Layout().Slot(3).Center(), to = from + Vec2(160, 260);
    Down(from);
    Pass(Event::Pointer(EventType::MouseDrag, ToScreen(to)));
    ASSERT_TRUE(a.Dragging());
    Shoot("drag");
    const BagLayout l = Layout();
    const Rect ghost(to.x - l.Gw / 2, to.y - 0.6f * l.Gh, l.Gw, l.Gh);
    EXPECT_LT(Distance(PixelAt({ghost.x + 12, ghost.y + 0.5f * ghost.h}), Game::UiAccent), 0.06f) << s.W;
    EXPECT_LT(Distance(PixelAt({l.Slot(3).x + 12, l.Slot(3).y + 0.5f * l.Gh}), Color(0.9f, 0.85f, 0.76f, 1)), 0.06f)
        << s.W;
    Up(from);  // back on its own slot: nothing changes
    ASSERT_FALSE(a.Dragging());

    // The collection list, scrolled, with a few finds; then one tool's page.
    a.DexCodes() = {20, 21, 10, 30, 31, 32, 33, 40, 45, 53, 95};
    a.DexOpen() = true;
    a.DexScroll() = 230;
    Shoot("list");
    a.DexTool() = int(Tool::Balloon);
    Shoot("detail");
    Close();
  }
}

}  // namespace
}  // namespace sb
