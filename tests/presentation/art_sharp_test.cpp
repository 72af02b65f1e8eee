// Shapes shown large on a tall phone screen (1080 x 2340): drawn through the real
// render backend (SDL's software renderer, nearest sampling) they keep a smooth rim
// where the 64-texel picture shows steps, at the same size; shown small they are
// exactly what they were. The frame is written to /tmp/soakbill_art_sharp.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/gui_draw.h"
#include "platform/texture_detail.h"
#include "presentation/art.h"
#include "render_stage.h"
#include "test_context.h"

namespace sb {
namespace {

constexpr int W = 1080, H = 2340;
constexpr float Ppu = 100;  // the camera's half height is 11.7 units
constexpr Color Black{0, 0, 0, 1};

class ArtSharpTest : public TestContext {
 protected:
  void SetUp() override { ASSERT_TRUE(_stage.Open(W, H, {0, 0, -10}, H / (2 * Ppu), Black)); }
  // The same picture with no finer levels: how the shape looked before.
  static SpritePtr Coarse(const SpritePtr& s) {
    auto tex = std::make_shared<Texture>(s->Tex->Width(), s->Tex->Height());
    tex->Pixels() = s->Tex->Pixels();
    return Sprite::Create(tex, s->Region, s->Pivot, s->PixelsPerUnit, s->Border);
  }
  // Brightness (white on black) at an output pixel, counted from the top left.
  float Px(int x, int y) const { return _stage.Target->ReadPixel(x, y).r; }
  static int PxX(float wx) { return int(std::lround(W / 2.f + Ppu * wx)); }
  static int PxY(float wy) { return int(std::lround(H / 2.f - Ppu * wy)); }
  void Draw(const char* png) {
    _stage.Backend->RenderFrame(GuiDrawList{});
    EXPECT_TRUE(_stage.Backend->SavePng(png));
  }

  RenderStage _stage;
};

TEST_F(ArtSharpTest, ABigDiscFollowsTheTrueCircleAtTheSameSize) {
  // Two discs 500 pixels across (7.8 screen pixels per base texel): the shape on the
  // left, the old 64-texel picture on the right.
  constexpr float Scale = 5, Left = -2.7f, Right = 2.7f;
  Art::Make("sharp", Art::Circle(), Color::White(), nullptr, Vec3(Left, 0), {Scale, Scale}, 0);
  Art::Make("coarse", Coarse(Art::Circle()), Color::White(), nullptr, Vec3(Right, 0), {Scale, Scale}, 0);
  Draw("/tmp/soakbill_art_sharp.png");

  // The 64-texel disc is half covered half a texel inside its edge.
  const float radius = Ppu * Scale / 2 * (1 - 1.f / 64);
  // Pixels of the band around the rim that differ from the true circle's coverage
  // (softened over one pixel) by more than a third: with nearest sampling a texel a
  // pixel still leaves some, the 64-texel steps several times as many.
  auto wrong = [&](float cx) {
    int bad = 0, all = 0;
    const float ox = W / 2.f + Ppu * cx, oy = H / 2.f;
    for (int y = int(oy - radius - 4); y <= int(oy + radius + 4); ++y)
      for (int x = int(ox - radius - 4); x <= int(ox + radius + 4); ++x) {
        const float d = std::hypot(float(x) + 0.5f - ox, float(y) + 0.5f - oy) - radius;
        if (std::fabs(d) > 4) continue;
        ++all;
        bad += std::fabs(Px(x, y) - Clamp01(0.5f - d)) > 0.34f;
      }
    return double(bad) / all;
  };
  const double sharp = wrong(Left), coarse = wrong(Right);
  EXPECT_LT(sharp, 0.12) << "coarse " << coarse;
  EXPECT_GT(coarse, 0.15);  // the steps the finer copy removes

  // No stair steps: along the rim the edge moves by at most a pixel from row to row
  // where it runs steeply (within 30 degrees of vertical); and the finer disc covers
  // the true circle's area, so it is no bigger or smaller than the 64-texel picture
  // means to be. (Drawn by the software rasteriser the coarse one comes out about
  // half a texel wider, as its nearest sampling shifts the far side by up to a texel.)
  auto edgeAt = [&](float cx, int y) {
    int x = PxX(cx);
    while (x > 0 && Px(x, y) >= 0.5f) --x;
    return W / 2.f + Ppu * cx - float(x);
  };
  int worstJump = 0;
  for (int dy = -int(radius / 2); dy < int(radius / 2); ++dy) {
    const int y = H / 2 + dy;
    worstJump = std::max(worstJump, int(std::fabs(edgeAt(Left, y + 1) - edgeAt(Left, y))));
  }
  EXPECT_LE(worstJump, 1);
  auto covered = [&](float cx) {
    double sum = 0;
    for (int y = PxY(0) - 260; y <= PxY(0) + 260; ++y)
      for (int x = PxX(cx) - 260; x <= PxX(cx) + 260; ++x) sum += Px(x, y);
    return sum;
  };
  EXPECT_NEAR(covered(Left) / (Pi * radius * radius), 1, 0.01);
  EXPECT_NEAR(covered(Right) / (Pi * radius * radius), 1, 0.04);
  EXPECT_NEAR(edgeAt(Left, H / 2), radius, 1.5f);
}

TEST_F(ArtSharpTest, ABigGlowFallsOffWithoutBandsAndPaintsNoGarbage) {
  // A glow 1,500 pixels across (11.7 pixels per base texel) reaching past the top
  // left corner, as the boss's heat does on this screen: its finest copy, too big for
  // one triangle of the software rasteriser there, goes through the cut into pieces.
  // Then the old 128-texel picture in its place.
  constexpr float Scale = 15;
  const Vec2 at{-0.5f, 7};
  // The largest step between neighbouring pixels along the falloff, from the centre
  // outwards, in 1/255ths: a band edge is a step.
  auto largestStep = [&] {
    const int y = PxY(at.y);
    float best = 0;
    for (int x = PxX(at.x); x + 1 < W; ++x) best = std::max(best, std::fabs(Px(x + 1, y) - Px(x, y)));
    return int(std::lround(best * 255));
  };
  SpriteRenderer* sr = Art::Make("sharp", Art::Glow(), Color::White(), nullptr, Vec3(at), {Scale, Scale}, 0);
  Draw("/tmp/soakbill_art_sharp_glow.png");
  const int sharp = largestStep();
  // The middle is as bright as the glow's peak and the quad's corners stay black.
  EXPECT_NEAR(Px(PxX(at.x), PxY(at.y)), 0.993f, 0.01f);
  for (Vec2 d : {Vec2(5.8f, -5.8f), Vec2(-4.5f, -6.5f), Vec2(6.5f, -4.5f)})
    EXPECT_LT(Px(PxX(at.x + d.x), PxY(at.y + d.y)), 0.01f) << d.x << ", " << d.y;

  sr->Sprite = Coarse(Art::Glow());
  Draw("/tmp/soakbill_art_coarse_glow.png");
  const int coarse = largestStep();
  EXPECT_LE(sharp, 3) << "coarse " << coarse;
  EXPECT_GE(coarse, 6);
}

TEST_F(ArtSharpTest, ShapesShownSmallAreExactlyTheirUsualPicture) {
  // Each shape at the largest size that still draws the usual texels (a texel to
  // 1.5 pixels for hard rims, two for soft ones), beside its old copy 5 units right,
  // so both sit on the same pixel grid.
  struct Case {
    const char* Name;
    SpritePtr Sprite;
    float Size;  // world units across
  };
  const Case cases[] = {
      {"circle", Art::Circle(), 0.95f}, {"triangle", Art::Triangle(), 0.95f}, {"ring", Art::Ring(), 0.95f},
      {"soft", Art::Soft(), 1.27f},     {"glow", Art::Glow(), 2.5f},          {"streak", Art::Streak(), 1.27f},
      {"beam", Art::Beam(), 1.27f},     {"star", Art::Star(), 1.27f},         {"pill", Art::Pill(0.23f), 1},
  };
  float y = 10;
  for (const Case& c : cases) {
    Art::Make(c.Name, c.Sprite, Color::White(), nullptr, Vec3(-2.9f, y), {c.Size, c.Size}, 0);
    Art::Make(c.Name, Coarse(c.Sprite), Color::White(), nullptr, Vec3(2.1f, y), {c.Size, c.Size}, 0);
    y -= 2.3f;
  }
  const size_t bytes = TextureDetail::BytesHeld();
  Draw("/tmp/soakbill_art_sharp_small.png");
  EXPECT_EQ(TextureDetail::BytesHeld(), bytes);  // nothing finer was made
  int differ = 0, lit = 0;
  for (int py = 0; py < H; ++py)
    for (int px = 0; px < W / 2; ++px) {
      const float a = Px(px, py), b = Px(px + int(5 * Ppu), py);
      differ += a != b;
      lit += a > 0;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 50000);
}

}  // namespace
}  // namespace sb
