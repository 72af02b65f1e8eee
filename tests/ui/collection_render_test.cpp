// The gear, pet and wardrobe panels drawn off-screen at phone and desktop sizes, empty
// and full. Each picture is written to /tmp/soakbill_collection_<state>_<size>.png to be
// looked at; the gear drag's pixels are checked: the piece follows the pointer and its
// slot shows empty.
#include "ui/render_fixture.h"

namespace sb {
namespace {

class CollectionRenderTest : public RenderTest {
 protected:
  CollectionRenderTest() : RenderTest("collection") {}
  void Empty() {
    a.GearBag().clear();
    a.FairyOn() = {};
    a.TubeOn() = {};
    a.GearSeen() = {0, 0};
    a.PetLv() = {};
    a.PetOn() = {-1, -1};
    a.SkinOwned() = 0;
    a.SkinOn() = {-1, -1, -1};
    a.Snacks() = 0;
    a.Gems() = 0;
  }
  void Full() {
    a.GearBag().clear();
    for (int k = 0; k < Game::GearBagSize; ++k) {
      a.GearBag().push_back(Gear{k % 2, 1 + (k * 5) % 18, k % 3});
      game.SeeGear(a.GearBag().back());
    }
    a.FairyOn() = {Gear{0, 4, 0}, Gear{0, 11, 1}, Gear{0, 17, 2}};
    a.TubeOn() = {Gear{1, 2, 0}, Gear{1, 9, 2}, Gear{1, 18, 1}};
    a.PetLv() = {3, 10, 1, 0, 2, 5, 1, 4};
    a.PetOn() = {7, 1};
    a.SkinOwned() = (1 << 20) - 1;
    a.SkinOn() = {3, 8, 19};
    for (int i = 0; i < 3; ++i) a.ApplySkin(i);
    a.Snacks() = 90;
    a.Gems() = 5000;
  }
  void Panels(const char* state) {
    const std::string s = state;
    a.GearOpen() = true;
    a.GearDex() = false;
    for (int kind : {0, 1}) {
      a.GearKind() = kind;
      Shoot(s + (kind == 0 ? "_fairies" : "_rides"));
    }
    a.GearDex() = true;
    Shoot(s + "_ridedex");
    a.GearOpen() = a.GearDex() = false;
    a.PetOpen() = true;
    Shoot(s + "_pets");
    a.PetOpen() = false;
    a.SkinOpen() = true;
    a.SkinDuck() = 1;
    Shoot(s + "_wardrobe");
    a.SkinPick() = 8;
    Shoot(s + "_wardrobe_item");
    a.SkinPick() = -1;
    a.SkinOpen() = false;
  }
};

TEST_F(CollectionRenderTest, ThePanelsEmptyAndFullAtEverySize) {
  for (const Size s : Sizes) {
    if (!Open(s)) GTEST_SKIP() << "no off-screen target";
    Empty();
    Panels("empty");
    Full();
    Panels("full");

    // A fairy dragged out of slot 1: the slot shows empty and the piece rides under the
    // pointer, drawn as picked.
    a.GearOpen() = true;
    a.GearKind() = 0;
    // On a landscape screen the panel is as tall as the screen shows, centred on it.
    const float vw = Map().Vw, ph = std::min(1470.f, Map().Visible() - 24);
    Through = Map().Around(150, 150 + ph);
    const float pw = vw - 24, cw = (pw - 64) / 3, gw = (pw - 96) / 5;
    const Rect slot(12 + 16 + (16 + cw), 150 + 140, cw, 290);
    const float gy = slot.y + 308, gh = std::clamp((150 + ph - 128 - gy) * 0.25f - 10, 100.f, 190.f);
    const Vec2 from = slot.Center(), to = from + Vec2(0.3f * cw, 420);
    Down(from);
    Pass(Event::Pointer(EventType::MouseDrag, ToScreen(to)));
    Shoot("full_fairy_drag");
    const Rect ghost(to.x - gw / 2, to.y - 0.6f * gh, gw, gh);
    EXPECT_LT(Distance(PixelAt({ghost.x + 12, ghost.y + 0.5f * gh}), Game::UiAccent), 0.06f) << s.W;
    EXPECT_LT(Distance(PixelAt({slot.x + 30, slot.y + 40}), Color(0.88f, 0.84f, 0.78f, 1)), 0.06f) << s.W;
    Up(from);  // back on its own slot: nothing moves
    ASSERT_TRUE(a.FairyOn()[1].has_value());
    EXPECT_EQ(a.FairyOn()[1]->Tier, 11);
    a.GearOpen() = false;
    Through.reset();
    Close();
  }
}

}  // namespace
}  // namespace sb
