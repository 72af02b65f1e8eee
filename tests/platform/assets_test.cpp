#include "platform/assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_context.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

class AssetsTest : public TestContext {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("soakbill_assets_" + std::to_string(::getpid()));
    fs::create_directories(_dir / "Art");
    Assets::SetRoot(_dir.string());
  }
  void TearDown() override { fs::remove_all(_dir); }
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

#include "platform/wav.h"

namespace sb {
namespace {

// Assets that would cost far more than they are worth, or that fail, get one warning
// each and are never read again, however often the game asks for them.
class AssetLimits : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    fs::create_directories(_dir / "Sfx");
  }
  void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A PNG whose header announces w x h; the picture data never gets read.
  std::vector<uint8_t> PngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
      for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
  }
};

TEST_F(AssetLimits, OversizedPicturesAreRefusedOnce) {
  Write(_dir / "Art" / "huge.png", PngHeader(8192, 8192));
  Write(_dir / "Art" / "tall.png", PngHeader(16, 4097));
  // Not a PNG: found out by decoding, still refused.
  SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 4097, 1, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(wide, nullptr);
  ASSERT_EQ(SDL_SaveBMP(wide, (_dir / "Art" / "wide").string().c_str()), 0);
  SDL_FreeSurface(wide);
  SDL_Surface* edge = SDL_CreateRGBSurfaceWithFormat(0, 4096, 1, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(edge, (_dir / "Art" / "edge.png").string().c_str()), 0);
  SDL_FreeSurface(edge);

  for (const char* name : {"Art/huge", "Art/tall", "Art/wide"}) {
    Warnings.clear();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Assets::LoadImage(name), nullptr) << name;
    ASSERT_EQ(Warnings.size(), 1u) << name;
    EXPECT_NE(Warnings[0].find("larger than 4096 on a side"), std::string::npos) << Warnings[0];
  }
  auto tex = Assets::LoadImage("Art/edge");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->Width(), 4096);
}

TEST_F(AssetLimits, AFailingFileIsReadOnceUntilTheFolderChanges) {
  Write(_dir / "Art" / "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
  Write(_dir / "Sfx" / "broken.wav", {'R', 'I', 'F', 'F', 0, 0});
  for (int i = 0; i < 20000; ++i) {
    EXPECT_EQ(Assets::LoadImage("Art/broken"), nullptr);
    EXPECT_EQ(Assets::LoadAudio("Sfx/broken"), nullptr);
  }
  // One line from the image, two from the sound (the decoder's reason and the file).
  EXPECT_EQ(Warnings.size(), 3u);
  Assets::SetRoot(_dir.string());  // a new folder may hold a mended file
  EXPECT_EQ(Assets::LoadImage("Art/broken"), nullptr);
  EXPECT_EQ(Warnings.size(), 4u);
}

// Rates outside what sound is made at: a few bytes at 1 Hz would resample into a
// clip 44,100 times as long.
TEST_F(AssetLimits, SoundsOutsideTheUsualRatesAreRefused) {
  auto wav = [](int rate) {
    AudioClip c;
    c.rate = rate;
    c.samples.assign(64, 0.25f);
    return EncodeWav(c);
  };
  const struct {
    int Rate;
    bool Loads;
  } cases[] = {{1, false}, {7999, false}, {8000, true}, {192000, true}, {192001, false}};
  for (const auto& c : cases) {
    Warnings.clear();
    const ClipPtr clip = LoadWav(wav(c.Rate), "Sfx/rate");
    EXPECT_EQ(clip != nullptr, c.Loads) << c.Rate;
    if (!c.Loads) {
      ASSERT_EQ(Warnings.size(), 1u) << c.Rate;
      EXPECT_NE(Warnings[0].find("outside 8000 to 192000 Hz"), std::string::npos) << Warnings[0];
    }
  }
}

}  // namespace
}  // namespace sb
