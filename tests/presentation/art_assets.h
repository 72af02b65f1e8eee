// A throw-away asset folder for the picture tests: pictures and text files written on
// demand. The test context forgets the Art caches and the folder after each test.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets.h"
#include "presentation/art.h"
#include "test_context.h"

namespace sb {

class ArtAssetsTest : public TestContext {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _dir = std::filesystem::temp_directory_path() /
           ("soakbill_art_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::create_directories(_dir / "Art");
    Assets::SetRoot(_dir.string());
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }

  // A w x h picture at "Art/<key>.png", one colour.
  void Picture(const std::string& key, int w = 4, int h = 4, SDL_Color c = {255, 255, 255, 255}) {
    auto file = _dir / "Art" / (key + ".png");
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  // A text asset at "Art/<key>.txt".
  void Text(const std::string& key, const std::string& body) {
    auto file = _dir / "Art" / (key + ".txt");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << body;
  }

  std::filesystem::path _dir;
};

}  // namespace sb
