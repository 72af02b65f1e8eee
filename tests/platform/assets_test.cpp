#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/assets.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("soakbill_assets_" + std::to_string(::getpid()));
    fs::create_directories(_dir / "Art");
    Assets::SetRoot(_dir.string());
  }
  void TearDown() override {
    Assets::SetRoot("");
    fs::remove_all(_dir);
  }
  fs::path _dir;
};

TEST_F(AssetsTest, MissingAssetsAreNormalAnswers) {
  EXPECT_EQ(Assets::LoadImage("Art/nothing"), nullptr);
  EXPECT_FALSE(Assets::LoadText("Art/nothing").has_value());
  EXPECT_EQ(Assets::LoadAudio("Sfx/nothing"), nullptr);
  EXPECT_EQ(Assets::FontPath("Fonts/nothing"), "");
}

TEST_F(AssetsTest, PathsOutsideTheFolderNameNoAsset) {
  std::ofstream(_dir.parent_path() / "outside.txt") << "secret";
  EXPECT_FALSE(Assets::LoadText("../outside").has_value());
  EXPECT_FALSE(Assets::LoadText((_dir.parent_path() / "outside").string()).has_value());
  fs::remove(_dir.parent_path() / "outside.txt");
}

TEST_F(AssetsTest, TextAndImagesLoadWithTheirExtension) {
  std::ofstream(_dir / "Art" / "meta.txt") << "64 0.5 0\nidle0 1 2 3 4\n";
  EXPECT_EQ(Assets::LoadText("Art/meta").value_or(""), "64 0.5 0\nidle0 1 2 3 4\n");

  // A 2 x 3 image whose top row is red and the rest blue: textures keep the bottom row first.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 3, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  SDL_Rect top{0, 0, 2, 1};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 128));
  ASSERT_EQ(IMG_SavePNG(s, (_dir / "Art" / "pic.png").string().c_str()), 0);
  SDL_FreeSurface(s);

  auto before = Assets::Lookups();
  auto tex = Assets::LoadImage("Art/pic");
  EXPECT_EQ(Assets::Lookups(), before + 1);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->Width(), 2);
  EXPECT_EQ(tex->Height(), 3);
  Color top0 = tex->GetPixel(0, 2), bottom0 = tex->GetPixel(1, 0);
  EXPECT_FLOAT_EQ(top0.r, 1.f);
  EXPECT_NEAR(top0.a, 128 / 255.f, 1e-6);
  EXPECT_FLOAT_EQ(bottom0.b, 1.f);
  EXPECT_FLOAT_EQ(bottom0.r, 0.f);
}

TEST_F(AssetsTest, BuiltInShadersOnly) {
  EXPECT_NE(Assets::LoadShader("GlowAdd"), nullptr);
  EXPECT_NE(Assets::LoadShader("AshSprite"), nullptr);
  EXPECT_EQ(Assets::LoadShader("Unknown"), nullptr);
}

}  // namespace
}  // namespace sb
