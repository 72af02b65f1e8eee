#include <memory>
#include <set>

#include "presentation/art_assets.h"
#include "presentation/fx.h"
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
    Art::Reset();
    for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "plus"}) Glyph(k);
    a.FxPtr() = Scene::Create("Fx")->AddBehaviour(std::make_unique<Fx>());
  }
  void TearDown() override {
    a.FxPtr() = nullptr;
    Art::Reset();
    Assets::SetRoot("");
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
