#include <memory>
#include <set>

#include "presentation/art_assets.h"
#include "presentation/fx.h"
#include "ui/text_probe.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

// The world texts with a damage-number font in the asset folder.
class WorldTextsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _dir = std::filesystem::temp_directory_path() / ("soakbill_glyphs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_dir / "Art" / "font");
    Assets::SetRoot(_dir.string());
    Art::Reset();  // the floor the fixture built drew from the default folder
    for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "plus"}) Glyph(k);
    a.FxPtr() = Scene::Create("Fx")->AddBehaviour(std::make_unique<Fx>());
  }
  void TearDown() override {
    a.FxPtr() = nullptr;
    std::filesystem::remove_all(_dir);
    UiTest::TearDown();
  }
  void Glyph(const std::string& k) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 10, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, (_dir / "Art" / "font" / ("g_" + k + ".png")).string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  // How many quads of the last repaint show a glyph picture.
  int GlyphQuads() {
    std::set<const Texture*> glyphs;
    for (char c : std::string("0123456789+"))
      if (SpritePtr g = Art::Glyph(char32_t(c))) glyphs.insert(g->Tex.get());
    int n = 0;
    for (const GuiQuad& q : Gui::DrawList().Quads()) n += glyphs.count(q.Tex) ? 1 : 0;
    return n;
  }
  std::filesystem::path _dir;
};

TEST_F(WorldTextsTest, NumbersUseTheGlyphsButCoinTextsAlwaysTheFont) {
  ASSERT_TRUE(Art::HasGlyphs());
  a.FxPtr()->Text("350", Vec3(6, 5, 0), Color::White(), 40, 1, false);
  Repaint();
  EXPECT_EQ(GlyphQuads(), 3);
  a.FxPtr()->Text("+12", Vec3(6, 6, 0), Color(1, 0.86f, 0.25f, 1), 40, 1, false);
  a.FxPtr()->Text("대단해!", Vec3(6, 7, 0), Color::White(), 40, 1, false);
  Repaint();
  EXPECT_EQ(GlyphQuads(), 3);  // "+12" and the word came from the font
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

// A survivor's call stays readable wherever the survivor stands: inside the screen
// and below the top bar.
TEST_F(UiTest, SpeechBubblesStayOnTheScreenBelowTheTopBar) {
  a.FxPtr() = Scene::Create("Fx")->AddBehaviour(std::make_unique<Fx>());
  struct Size {
    int W, H;
  } sizes[] = {{540, 960}, {1080, 2340}, {1280, 720}};
  for (const Size& s : sizes) {
    Screen::Set(s.W, s.H);
    game.SnapCamera();
    const Vec3 c = a.Cam()->Owner()->Position();
    const float half = a.Cam()->OrthographicSize;
    const float wide = half * float(s.W) / float(s.H);
    // Far left, far right and above the view's top edge.
    for (Vec3 at : {Vec3(c.x - wide - 2, c.y, 0), Vec3(c.x + wide + 2, c.y, 0), Vec3(c.x, c.y + half + 1, 0)}) {
      a.FxPtr()->Bubble("살려주세요! 여기예요!", at, 0, 2);
      for (int i = 0; i < 30; ++i) {  // half a second: popped in and settled
        Time::Advance(1 / 60.0);
        a.FxPtr()->Step();
      }
      std::vector<DrawnText> texts;
      TextProbe::Listen(&texts);
      Repaint();
      TextProbe::Listen(nullptr);
      const Game::CanvasMap m = Game::MapCanvas(s.W, s.H, Screen::SafeArea());
      bool seen = false;
      for (const DrawnText& t : texts) {
        if (t.Text != "살려주세요! 여기예요!") continue;
        seen = true;
        EXPECT_GE(t.Ink.x, 0) << s.W << "x" << s.H;
        EXPECT_LE(t.Ink.XMax(), float(s.W)) << s.W << "x" << s.H;
        EXPECT_GE(t.Ink.y, m.Upper().Apply(Vec2(0, 150)).y) << s.W << "x" << s.H;
      }
      EXPECT_TRUE(seen) << s.W << "x" << s.H;
      for (int i = 0; i < 120; ++i) {  // the bubble goes
        Time::Advance(1 / 60.0);
        a.FxPtr()->Step();
      }
    }
  }
  a.FxPtr() = nullptr;
}

}  // namespace
}  // namespace sb
