// The world fills the screen between the interface's bars. On a first start, a busy
// floor with the camera on a duck at the back wall, the boss's roof and the forest, at
// the phone sizes and on a landscape screen, every row of the screen shows the room or
// lies under the top bar or the card row, but for bands of at most 5 % of the height;
// and in a boss fight the big fire's whole figure stands between the top bar and the
// dock.
#include <algorithm>
#include <iterator>
#include <ostream>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "missions/side_fixture.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sprite_renderer.h"

namespace sb {
namespace {

struct Size {
  int W, H;
  float Inset;  // the phone's top inset in pixels
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.W << "x" << s.H; }
constexpr Size Sizes[] = {{540, 960, 0}, {720, 1280, 0}, {1080, 1920, 0}, {1080, 2340, 80}, {1280, 720, 0}};

// The world box of a node's drawn pictures and its children's, its glow and shadow
// left out; false when nothing is drawn.
bool Figure(const Node* n, Rect& box) {
  bool any = false;
  if (const SpriteRenderer* sr = n->Sprite(); sr && n->Name != "heat" && n->Name != "shadow") {
    const Rect b = sr->Bounds();
    if (b.w > 0 && b.h > 0) {
      box = b;
      any = true;
    }
  }
  for (const Node* c : n->Children()) {
    Rect b;
    if (!Figure(c, b)) continue;
    if (any) {
      const float x0 = std::min(box.x, b.x), y0 = std::min(box.y, b.y);
      box = Rect(x0, y0, std::max(box.XMax(), b.XMax()) - x0, std::max(box.YMax(), b.YMax()) - y0);
    } else {
      box = b;
    }
    any = true;
  }
  return any;
}

class BandTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    a.Cam() = Scene::Create("Main Camera")->AddCamera();
  }

  // The screen row, pixels from the top, where world height y shows.
  float Row(float y) {
    const float h = float(Screen::Height());
    const float unit = 2 * a.Cam()->OrthographicSize / h;
    return h / 2 - (y - a.Cam()->Owner()->Position().y) / unit;
  }
  static Game::CanvasMap Map() { return Game::MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea()); }

  // The tallest run of screen rows that neither the room nor the top bar nor the card
  // row covers, in pixels, with the camera where it rests.
  float Gap() {
    game.SnapCamera();
    const float h = float(Screen::Height());
    const Rect room = game.RoomSight();
    std::vector<std::pair<float, float>> covered = {
        {0.f, Map().Upper().Apply(Vec2(0, Game::TopBarBottom)).y},
        {Row(room.YMax()), Row(room.y)},
        {Map().Lower().Apply(Vec2(0, Game::CanvasH - Game::CardRowH)).y, h},
    };
    std::sort(covered.begin(), covered.end());
    float gap = 0, reach = 0;
    for (const auto& [from, to] : covered) {
      gap = std::max(gap, std::min(from, h) - reach);
      reach = std::max(reach, to);
    }
    return std::max(gap, h - reach);
  }
};

struct Case {
  const char* Name;
  void (*Set)(GameAccess&);
};
const Case Cases[] = {
    {"first_start",
     [](GameAccess& g) {
       g.Stage() = g.BestStage() = 1;
       g.ChapterNo() = 1;
       g.StartSquad() = 1;
       g.FormSquad();
       g.StartFloor(0);
     }},
    // The camera on a duck at the back wall.
    {"busy_floor",
     [](GameAccess& g) {
       g.Stage() = g.BestStage() = 20;
       g.ChapterNo() = 4;
       g.StartFloor(4);
       g.Squad()[0].Pos = {g.RoomPtr()->W / 2, g.RoomPtr()->H};
       g.CamFollow() = 0;
     }},
    {"boss",
     [](GameAccess& g) {
       g.StartBoss();
       g.LoadT() = 0;
     }},
    {"forest",
     [](GameAccess& g) {
       g.StartForest();
       g.LoadT() = 0;
     }},
};

class Framing : public BandTest, public ::testing::WithParamInterface<std::tuple<Size, int>> {};

TEST_P(Framing, NoBandOutsideTheRoomAndTheInterface) {
  const auto& [s, k] = GetParam();
  const Case& c = Cases[k];
  Screen::Set(s.W, s.H, Rect(0, 0, float(s.W), float(s.H) - s.Inset));
  c.Set(a);
  EXPECT_LE(Gap(), 0.05f * float(s.H));
  if (!a.Boss()) return;
  ASSERT_NE(a.BossFire(), nullptr);
  Rect fire;
  ASSERT_TRUE(Figure(a.BossFire()->Root, fire));
  EXPECT_GE(Row(fire.YMax()), Map().Upper().Apply(Vec2(0, Game::TopBarBottom)).y - 1)
      << "the flames' tips below the top bar";
  EXPECT_LE(Row(fire.y), Map().Lower().Apply(Vec2(0, Game::DockTop)).y + 1) << "its foot above the dock";
}

INSTANTIATE_TEST_SUITE_P(Screens, Framing,
                         ::testing::Combine(::testing::ValuesIn(Sizes), ::testing::Range(0, int(std::size(Cases)))),
                         [](const ::testing::TestParamInfo<std::tuple<Size, int>>& i) {
                           const Size& s = std::get<0>(i.param);
                           return std::string(Cases[std::get<1>(i.param)].Name) + "_" + std::to_string(s.W) + "x" +
                                  std::to_string(s.H);
                         });

}  // namespace
}  // namespace sb
