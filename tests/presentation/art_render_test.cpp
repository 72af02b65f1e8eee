// The shapes drawn through the real render backend, so their orientation and edges are
// checked on screen and not only in the texel arrays. The frame is also written to
// /tmp/soakbill_art_shapes.png to be looked at.
#include <gtest/gtest.h>

#include <memory>

#include "alloc_count.h"
#include "platform/camera.h"
#include "platform/gui_draw.h"
#include "platform/render_sdl.h"
#include "platform/screen.h"
#include "presentation/art.h"
#include "presentation/palette.h"
#include "render_stage.h"
#include "test_context.h"

namespace sb {
namespace {

// Draws the shapes, pills and additive glow made by Art as scene sprites, then reads single pixels
// back at world positions to check outline, orientation and blending. Sprites are placed first and
// RenderFrame draws them, so the reads must come after it. A second test calls Art once to fill
// its caches, then counts heap allocations over 60 rounds of the same calls.
constexpr int W = 1200, H = 300;  // 12 x 3 world units at 100 pixels per unit
constexpr Color Backdrop{0.15f, 0.17f, 0.22f, 1};

class ArtRenderTest : public TestContext {
 protected:
  // The half height of 1.5 units over 300 pixels sets the scale of 100 pixels a unit. A fatal
  // failure here makes gtest skip the test body, so no test reads from a stage that did not open.
  void SetUp() override { ASSERT_TRUE(_stage.Open(W, H, {0, 0, -10}, 1.5f, Backdrop)); }
  Color At(Vec2 world) const { return _stage.At(world); }
  static float Distance(Color a, Color b) { return RenderStage::Distance(a, b); }

  RenderStage _stage;
};

TEST_F(ArtRenderTest, NineShapesAndPillsDrawTheRightWayUp) {
  const SpritePtr* shapes[] = {&Art::Circle(), &Art::Square(), &Art::Triangle(), &Art::Ring(), &Art::Soft(),
                               &Art::Glow(),   &Art::Streak(), &Art::Beam(),     &Art::Star()};
  // Centres run from x = -4.8 to 4.8, so the one-unit shapes stand 0.2 apart and no probe can land
  // on a neighbour.
  auto top = [](int i) { return Vec2(-4.8f + 1.2f * float(i), 0.7f); };
  for (int i = 0; i < 9; ++i)
    Art::Make("shape", *shapes[i], Color::White(), nullptr, Vec3(top(i)), {1, 1}, 0);

  const Vec2 pill{-4, -0.7f}, bar{0.5f, -0.7f}, glow{4.2f, -0.7f};
  Art::Make("pill", Art::Pill(0.5f), Palette::Coin, nullptr, Vec3(pill), {1, 1}, 0);
  SpriteRenderer* sliced = Art::Make("bar", Art::Pill(0.3f), Palette::Water, nullptr, Vec3(bar), {1, 1}, 0);
  // Pill(0.3) is 1.2 x 0.6 units by itself. Sliced to 4 x 0.6, its round ends stay 0.3 deep and
  // only the middle stretches; plain scaling would flatten the ends into ellipses.
  sliced->Mode = DrawMode::Sliced;
  sliced->Size = {4, 0.6f};
  SpriteRenderer* g =
      Art::Make("glow", Art::Glow(), Palette::Helmets[0], nullptr, Vec3(glow), {1.4f, 1.4f}, 0);
  Art::UseAdd(g);

  GuiDrawList gui;
  _stage.Backend->RenderFrame(gui);
  EXPECT_TRUE(_stage.Backend->SavePng("/tmp/soakbill_art_shapes.png"));

  const Color white = Color::White();
  struct Probe {
    const char* Name;
    Vec2 At;
    Color Want;
  };
  // Backdrop probes lie inside the sprite's square but outside its outline: the pill corner is
  // 0.46 both across and up from the end cap's centre, 0.65 away against a radius of 0.5. The
  // triangle's base and apex rows together fail if the picture is upside down.
  const Probe probes[] = {
      {"circle centre", top(0), white},
      {"circle corner", top(0) + Vec2(-0.42f, 0.42f), Backdrop},
      {"square corner", top(1) + Vec2(-0.47f, 0.47f), white},
      {"triangle base left", top(2) + Vec2(-0.46f, -0.47f), white},
      {"triangle below apex", top(2) + Vec2(0, 0.44f), white},
      {"triangle top left", top(2) + Vec2(-0.35f, 0.4f), Backdrop},
      {"ring hole", top(3), Backdrop},
      {"ring band", top(3) + Vec2(0.44f, 0), white},
      {"soft corner", top(4) + Vec2(-0.4f, 0.4f), Backdrop},
      {"streak end", top(6) + Vec2(0, 0.49f), Backdrop},
      {"beam side", top(7) + Vec2(0.49f, 0), white},
      {"star corner", top(8) + Vec2(0.3f, 0.3f), Backdrop},
      {"pill middle", pill, Palette::Coin},
      {"pill end", pill + Vec2(-0.9f, 0), Palette::Coin},
      {"pill corner", pill + Vec2(-0.96f, 0.46f), Backdrop},
      {"bar left end", bar + Vec2(-1.9f, 0), Palette::Water},
      {"bar right end", bar + Vec2(1.9f, 0), Palette::Water},
      {"bar corner", bar + Vec2(-1.98f, 0.27f), Backdrop},
      {"bar straight edge", bar + Vec2(0, 0.27f), Palette::Water},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.Name);
    EXPECT_LT(Distance(At(p.At), p.Want), 0.08f);
  }
  // The additive glow lightens what is under it and fades out before its edge.
  Color core = At(glow);
  EXPECT_GT(core.r, Backdrop.r + 0.5f);
  EXPECT_LT(Distance(At(glow + Vec2(0.69f, 0)), Backdrop), 0.02f);
}

TEST_F(ArtRenderTest, PerFrameCallsAllocateNothingOnceWarm) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  SpriteRenderer* ash = Art::Make("ash", Art::Square(), Color::White(), nullptr, Vec3(0, 0, 0), {1, 1}, 0);
  SpriteRenderer* tint = Art::Make("tint", Art::Square(), Color::White(), nullptr, Vec3(1, 0, 0), {1, 1}, 0);
  // Only this renderer gets the ash material, so the loop covers both ways SetAsh works: filling
  // the property block here, and writing the tint on the other sprite.
  Art::UseAsh(ash);
  Art::SetAsh(ash, 0.1f, 0.1f);
  // A missing picture belongs in the warm-up too, since its first lookup is what gets remembered.
  Art::Load("ui/some_missing_icon");
  Art::Glyph('7');
  Art::Glyph('7', true);
  Art::Pill(0.5f);
  Art::Circle();
  int allocations = 0;
  {
    test_support::AllocCount count;
    ASSERT_TRUE(count.Sees());
    for (int frame = 0; frame < 60; ++frame) {
      Art::SetAsh(ash, float(frame) / 60, 0.5f);
      Art::SetAsh(tint, float(frame) / 60, 0.2f);
      Art::Load("ui/some_missing_icon");
      Art::Glyph('7', true);
      Art::Circle();
      Art::Pill(0.5f);
    }
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace sb
