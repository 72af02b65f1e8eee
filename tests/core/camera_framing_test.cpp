// The camera keeps the fight above the card row at every screen size.
#include "ui/ui_fixture.h"

namespace sb {
namespace {

TEST_F(UiTest, TheLowestDuckStaysAboveTheCards) {
  struct Size {
    int W, H;
    float Inset;
  } sizes[] = {{540, 960, 0}, {1080, 1920, 0}, {1080, 2340, 80}, {1280, 720, 0}};
  a.RoomPtr()->H = 30;  // a tall room: the squad spread far up and down
  for (const Size& s : sizes) {
    Screen::Set(s.W, s.H, Rect(0, 0, float(s.W), float(s.H) - s.Inset));
    a.Squad()[0].Pos = {4, 2};
    a.Squad()[1].Pos = {5, 26};
    a.Squad()[2].Pos = {6, 27};
    game.SnapCamera();
    const Game::CanvasMap m = Game::MapCanvas(s.W, s.H, Screen::SafeArea());
    const float cardsTop = m.Lower().Apply(Vec2(0, Game::CanvasH - 286 - 24)).y;
    // The duck's feet, a unit under its spot, in pixels from the top.
    const Vec3 feet = a.Cam()->WorldToScreenPoint(Vec3(4, 1, 0));
    EXPECT_LT(float(s.H) - feet.y, cardsTop + 0.5f) << s.W << "x" << s.H;
  }
}

}  // namespace
}  // namespace sb
