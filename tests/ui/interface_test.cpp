#include <cmath>
#include <string>

#include "ui/ui_fixture.h"

namespace sb {
namespace {

TEST(Canvas, MapsTheScreenBelowTheNotchOnto1920Units) {
  struct Case {
    const char* Name;
    int W, H;
    float Inset;  // top inset in pixels the phone reports
    float WantInset, WantScale, WantVw;
  } cases[] = {
      {"plain 1080 x 1920", 1080, 1920, 0, 0, 1, 1080},
      {"1080 x 2340 with an 80 px notch", 1080, 2340, 80, 80, 2260 / 1920.f, 1080 / (2260 / 1920.f)},
      {"an inset above 8 % is clamped", 1000, 2000, 400, 160, 1840 / 1920.f, 1000 / (1840 / 1920.f)},
      {"a safe area taller than the screen gives no inset", 540, 960, -30, 0, 0.5f, 1080},
      {"1280 x 720 keeps a portrait column at a readable scale", 1280, 720, 0, 0, 14 / 24.f, 1080},
  };
  for (const Case& c : cases) {
    const Rect safe(0, 0, float(c.W), float(c.H) - c.Inset);  // origin at the bottom edge
    const Game::CanvasMap m = Game::MapCanvas(c.W, c.H, safe);
    EXPECT_FLOAT_EQ(m.InsetPx, c.WantInset) << c.Name;
    EXPECT_FLOAT_EQ(m.Scale, c.WantScale) << c.Name;
    EXPECT_NEAR(m.Vw, c.WantVw, 1e-3) << c.Name;
  }
  EXPECT_NEAR(Game::MapCanvas(1080, 2340, Rect(0, 0, 1080, 2260)).Vw, 917.5f, 0.1f);

  // Upright, both halves of the canvas go through one mapping; on a landscape screen
  // the column is centred, the upper half hangs from the top and the lower half
  // stands on the bottom edge.
  const Game::CanvasMap up = Game::MapCanvas(1080, 1920, Rect(0, 0, 1080, 1920));
  EXPECT_EQ(up.X, 0);
  EXPECT_EQ(up.LowShift, 0);
  const Game::CanvasMap land = Game::MapCanvas(1280, 720, Rect(0, 0, 1280, 720));
  EXPECT_NEAR(land.X, (1280 - 1080 * land.Scale) / 2, 1e-3);
  EXPECT_NEAR(land.Upper().Apply(Vec2(0, 0)).y, 0, 1e-3);
  EXPECT_NEAR(land.Lower().Apply(Vec2(0, Game::CanvasH)).y, 720, 1e-3);
  EXPECT_NEAR(land.Middle().Apply(Vec2(0, Game::CanvasH / 2)).y, 360, 1e-3);
}

TEST(IconTokens, SplitTextAtEveryTokenInOrder) {
  struct Case {
    std::string Text;
    std::vector<std::string> Want;  // "#k" for the icon of token k
  } cases[] = {
      {"[gem] 100", {"#0", " 100"}},
      {"[gem][coin]", {"#0", "#1"}},
      {"출동하기\n[seed] +29", {"출동하기\n", "#2", " +29"}},
      {"a[star][star]b[ad]", {"a", "#5", "#5", "b", "#4"}},
      {"[gems] [coin", {"[gems] [coin"}},  // near misses are text
      {"no tokens here", {"no tokens here"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::array<Game::IconSeg, Game::MaxIconSegs> segs;
    const int n = Game::Tokenise(c.Text, segs);
    std::vector<std::string> got;
    for (int i = 0; i < n; ++i)
      got.push_back(segs[size_t(i)].Icon >= 0 ? std::string("#").append(std::to_string(segs[size_t(i)].Icon))
                                               : std::string(segs[size_t(i)].Text));
    EXPECT_EQ(got, c.Want) << c.Text;
  }
  EXPECT_TRUE(Game::HasIcon("[coin] 5"));
  EXPECT_FALSE(Game::HasIcon("Lv.3 [x]"));
  EXPECT_FALSE(Game::HasIcon("100"));

  // A text with more pieces than the buffer keeps the first ones and stops.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "a[gem]";
  std::array<Game::IconSeg, 4> few;
  EXPECT_EQ(Game::Tokenise(many, few), 4);
  EXPECT_EQ(few[3].Icon, 0);
}

TEST(Clock, ShowsWholeMinutesAndTwoDigitSeconds) {
  struct Case {
    float S;
    const char* Want;
  } cases[] = {{75.4f, "1:15"}, {59.9f, "0:59"}, {600, "10:00"}, {0, "0:00"}, {-3, "0:00"}, {NAN, "0:00"}};
  for (const Case& c : cases) EXPECT_EQ(Game::Clock(c.S), c.Want) << c.S;
}

// The rows of quads a pass drew, by the vertical centre of each.
std::vector<float> QuadCentres() {
  std::vector<float> ys;
  for (const GuiQuad& q : Gui::DrawList().Quads()) ys.push_back(q.Dst.y + q.Dst.h / 2);
  return ys;
}

TEST_F(UiTest, LabelsUseAtLeastSize26AndShrinkToFitTheirBox) {
  a.BuildStyles();
  GuiStyle& st = a.ToolStyle();
  st.WordWrap = false;
  Gui::BeginPass(Event::Plain(EventType::Repaint));
  a.Label(Rect(0, 0, 500, 60), "짧은 글", st, Color::White(), 10);
  EXPECT_EQ(st.FontSize, 26);
  a.Label(Rect(0, 0, 500, 60), "짧은 글", st, Color::White(), 30);
  EXPECT_EQ(st.FontSize, 36);
  a.Label(Rect(0, 0, 400, 60), "아주 아주 긴 설명이 들어가는 줄", st, Color::White(), 30);
  EXPECT_LT(st.FontSize, 36);
  EXPECT_GE(st.FontSize, Game::FloorUnits);
  EXPECT_LE(Gui::CalcSize(st, "아주 아주 긴 설명이 들어가는 줄").x, 394.f);
  // Never below the floor: what still does not fit wraps onto more lines.
  const size_t before = Gui::DrawList().Quads().size();
  a.Label(Rect(0, 0, 120, 60), "아주 아주 긴 설명이 들어가는 줄", st, Color::White(), 30);
  EXPECT_EQ(st.FontSize, Game::FloorUnits);
  EXPECT_FALSE(st.WordWrap) << "the style is given back as it came";
  float top = 1e9f, bottom = -1e9f;
  for (size_t i = before; i < Gui::DrawList().Quads().size(); ++i) {
    top = std::min(top, Gui::DrawList().Quads()[i].Dst.y);
    bottom = std::max(bottom, Gui::DrawList().Quads()[i].Dst.YMax());
  }
  EXPECT_GT(bottom - top, 1.6f * Game::FloorUnits) << "more than one line";
  Gui::EndPass();
}

TEST_F(UiTest, TwoLinesWithIconsShareTheBoxAsTwoRows) {
  a.BuildStyles();
  GuiStyle st = a.ToolStyle();
  st.FontSize = 30;
  Gui::DrawList().Clear();
  Gui::BeginPass(Event::Plain(EventType::Repaint));
  a.IconText(Rect(0, 200, 600, 100), "첫 줄 [coin] 1\n둘째 줄 [gem] 2", st, Color::White(), 0);
  Gui::EndPass();
  const std::vector<float> ys = QuadCentres();
  ASSERT_FALSE(ys.empty());
  int top = 0, bottom = 0;
  for (float y : ys) {
    EXPECT_TRUE((y > 200 && y < 250) || (y > 250 && y < 300)) << y;
    (y < 250 ? top : bottom)++;
  }
  EXPECT_GT(top, 0);
  EXPECT_GT(bottom, 0);
  EXPECT_EQ(st.FontSize, 30);  // each line starts from, and leaves, the entry size
}

TEST_F(UiTest, AMissingIconLeavesItsGapAndTheTextAfterItLinesUp) {
  // No pictures exist in the tests, so the gem is drawn as a shape; the number after it
  // starts past the icon's width either way.
  a.BuildStyles();
  GuiStyle st = a.ToolStyle();
  st.FontSize = 30;
  st.Alignment = TextAnchor::MiddleLeft;
  Gui::DrawList().Clear();
  Gui::BeginPass(Event::Plain(EventType::Repaint));
  a.IconText(Rect(100, 0, 600, 60), "[gem] 100", st, Color::White(), 0);
  Gui::EndPass();
  const auto& quads = Gui::DrawList().Quads();
  ASSERT_FALSE(quads.empty());
  const GuiQuad& text = quads.back();
  EXPECT_GE(text.Dst.x, 100 + 30 * 1.15f + 4 - 1);
}

TEST_F(UiTest, FiveQuickTapsInTheTopStripToggleTheDebugPanel) {
  for (int i = 0; i < 5; ++i) {
    Tap({540, 50});
    Time::Advance(1.5);
  }
  EXPECT_TRUE(a.Debug());
  for (int i = 0; i < 5; ++i) {
    Tap({540, 50});
    Time::Advance(1.5);
  }
  EXPECT_FALSE(a.Debug());
}

TEST_F(UiTest, APauseOrATapOutsideTheStripRestartsTheCount) {
  for (int i = 0; i < 4; ++i) {
    Tap({540, 50});
    Time::Advance(0.3);
  }
  Time::Advance(2.5);  // too long: the next tap is the first again
  for (int i = 0; i < 4; ++i) {
    Tap({540, 50});
    Time::Advance(0.3);
  }
  EXPECT_FALSE(a.Debug());
  EXPECT_EQ(a.Taps(), 4);
  Tap({100, 50});  // the left fifth of the width does not count
  Tap({540, 150});  // below the strip
  EXPECT_FALSE(a.Debug());
  Tap({540, 50});
  EXPECT_TRUE(a.Debug());
}

TEST_F(UiTest, DebugKeysOnlyActWhileTheDebugPanelIsOn) {
  Carry = false;  // the jump would take the floor away under the later keys
  Key(KeyCode::F2);
  Key(KeyCode::Alpha3);
  EXPECT_FALSE(a.JumpRequested());
  EXPECT_FALSE(a.Queued(CommandKind::ForceTool));
  Key(KeyCode::F1);
  ASSERT_TRUE(a.Debug());
  a.Selected() = 1;
  Key(KeyCode::F2);
  Key(KeyCode::Alpha3);
  Key(KeyCode::KeypadPlus);
  Key(KeyCode::Q);
  EXPECT_TRUE(a.JumpRequested());
  EXPECT_EQ(LastRaised(CommandKind::ForceTool), (Command{CommandKind::ForceTool, 1, 2}));
  EXPECT_TRUE(a.AddRequested());
  EXPECT_EQ(LastRaised(CommandKind::ForceTier), (Command{CommandKind::ForceTier, 1, -1}));
  for (int i = 0; i < 2; ++i) Key(KeyCode::Tab);
  EXPECT_EQ(a.Selected(), 0);  // three ducks: wrapped round to the first
}

TEST_F(UiTest, NothingIsDrawnBeforeTheCameraAndTheRoomExist) {
  Camera* cam = a.Cam();
  a.Cam() = nullptr;
  Repaint();
  EXPECT_TRUE(Gui::DrawList().Quads().empty());
  a.Cam() = cam;
  Repaint();
  EXPECT_FALSE(Gui::DrawList().Quads().empty());
}

}  // namespace
}  // namespace sb
