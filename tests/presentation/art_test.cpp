/*
 * Checks what Art hands out: pictures loaded from a folder, generated shapes and pills, sprite
 * nodes and the ash and additive materials, plus the ash colour of Palette. The ArtTest cases
 * write their pictures into a temporary folder before the first Load, because Art remembers a miss
 * as well as a hit. Caching is shown by comparing pointers and the running count of folder
 * lookups. The Palette case is plain arithmetic and needs no fixture.
 */
#include "presentation/art.h"

#include <gtest/gtest.h>

#include "platform/material.h"
#include "platform/scene.h"
#include "presentation/art_assets.h"
#include "presentation/palette.h"

namespace sb {
namespace {

// Used as the tolerance for alpha: rounding to 8 bits moves a value by at most half a step, so a
// whole step leaves room for float error.
constexpr float Texel = 1 / 255.f;  // one step of an 8-bit channel

using ArtTest = ArtAssetsTest;

TEST_F(ArtTest, AMissingNameAsksTheFolderOnlyOnce) {
  const auto before = Assets::Lookups();
  EXPECT_EQ(Art::Load("ui/nothing"), nullptr);
  EXPECT_EQ(Art::Load("ui/nothing"), nullptr);
  // Two loads cost one lookup, so the miss itself is cached. A picture written after a failed Load
  // of its name would stay unseen until the caches are cleared.
  EXPECT_EQ(Assets::Lookups(), before + 1);
}

TEST_F(ArtTest, APictureIsOneUnitAlongItsLongerSideAndLoadedOnce) {
  // The longer side sets the scale: 200 texels become one unit here, leaving 100 / 200 = 0.5 for
  // the height, and the tall picture gets 30 / 60 = 0.5 for its width.
  Picture("ui/wide", 200, 100);
  Picture("ui/tall", 30, 60);
  const auto before = Assets::Lookups();
  SpritePtr wide = Art::Load("ui/wide");
  ASSERT_NE(wide, nullptr);
  EXPECT_FLOAT_EQ(wide->Size().x, 1);
  EXPECT_FLOAT_EQ(wide->Size().y, 0.5f);
  EXPECT_EQ(wide->Pivot, Vec2(0.5f, 0.5f));
  EXPECT_EQ(wide->Tex->Wrap, WrapMode::Clamp);
  EXPECT_EQ(Art::Load("ui/wide"), wide);
  // This has to be checked before the tall picture is loaded, which adds a lookup of its own.
  EXPECT_EQ(Assets::Lookups(), before + 1);
  SpritePtr tall = Art::Load("ui/tall");
  ASSERT_NE(tall, nullptr);
  EXPECT_FLOAT_EQ(tall->Size().x, 0.5f);
  EXPECT_FLOAT_EQ(tall->Size().y, 1);
}

TEST_F(ArtTest, FramesAreAllOrNothing) {
  Picture("fx/splash_0");
  Picture("fx/splash_1");
  auto two = Art::Frames("fx/splash", 2);
  ASSERT_TRUE(two.has_value());
  ASSERT_EQ(two->size(), 2u);
  // Frames are numbered from 0 and come out of the same cache as Load, so the pointers match.
  EXPECT_EQ((*two)[1], Art::Load("fx/splash_1"));
  // Frame 2 does not exist, and the result is empty rather than the two frames that do.
  EXPECT_FALSE(Art::Frames("fx/splash", 3).has_value());
}

TEST_F(ArtTest, ShapesAreOneUnitSquaresMadeOnce) {
  struct Case {
    const char* Name;
    // A function pointer rather than a sprite, so the loop can call the getter twice and see that
    // the same object comes back.
    const SpritePtr& (*Get)();
    int Texels;
  };
  const Case cases[] = {
      {"circle", Art::Circle, 64}, {"square", Art::Square, 64}, {"triangle", Art::Triangle, 64},
      {"ring", Art::Ring, 64},     {"soft", Art::Soft, 64},     {"glow", Art::Glow, 128},
      {"streak", Art::Streak, 64}, {"beam", Art::Beam, 64},     {"star", Art::Star, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const SpritePtr& s = c.Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Tex->Width(), c.Texels);
    EXPECT_EQ(s->Tex->Height(), c.Texels);
    EXPECT_EQ(s->Tex->Filter, FilterMode::Bilinear);
    EXPECT_EQ(s->Tex->Wrap, WrapMode::Clamp);
    EXPECT_FLOAT_EQ(s->Size().x, 1);
    EXPECT_FLOAT_EQ(s->Size().y, 1);
    EXPECT_EQ(c.Get().get(), s.get());
    EXPECT_TRUE(Art::IsShape(s));
  }
  // IsShape holds for the nine built-in shapes only; a pill, a sprite made from a custom formula
  // and null are all refused.
  EXPECT_FALSE(Art::IsShape(Art::Pill(0.5f)));
  EXPECT_FALSE(Art::IsShape(Art::Make([](float, float) { return 1.f; })));
  EXPECT_FALSE(Art::IsShape(nullptr));
}

// Texels worked out by hand from the shape formulas at the texel centres
// (x = 2(j + 0.5)/n - 1, y likewise, row 0 at the bottom).
TEST_F(ArtTest, ShapeTexelsFollowTheirAlphaFormulas) {
  struct Case {
    const char* Name;
    const SpritePtr& (*Get)();
    int J, I;
    float Alpha;
  };
  // For the circle rim, texel (63, 31) is sampled at (0.984375, -0.015625), giving r = 0.98450 and
  // alpha (1 - r) * 32 = 0.4960. An even texel count has no texel on the centre, which is why the
  // soft, glow and streak centres stay below 1. In the triangle's top row the half width is (1 -
  // 0.984375) / 2 = 0.0078, less than the 0.0156 to the nearest texel centre, so nothing is lit;
  // one row down it is 0.0234 and the texel is full.
  const Case cases[] = {
      {"circle centre", Art::Circle, 31, 31, 1},
      {"circle rim", Art::Circle, 63, 31, 0.4960f},  // r = 0.98450
      {"circle corner", Art::Circle, 0, 0, 0},
      {"square corner", Art::Square, 0, 63, 1},
      {"triangle base corner", Art::Triangle, 0, 0, 1},  // the base is the bottom row
      {"triangle top corner", Art::Triangle, 0, 63, 0},
      {"triangle left middle", Art::Triangle, 0, 31, 0},
      {"triangle below apex", Art::Triangle, 32, 62, 1},
      {"triangle top row", Art::Triangle, 31, 63, 0},  // the apex is narrower than a texel
      {"ring centre", Art::Ring, 31, 31, 0},
      {"ring band", Art::Ring, 60, 31, 1},        // r = 0.89076
      {"ring inner edge", Art::Ring, 56, 31, 0},  // r = 0.76578
      {"soft centre", Art::Soft, 31, 31, 0.95627f},
      {"glow centre", Art::Glow, 63, 63, 0.99239f},
      {"glow corner", Art::Glow, 0, 0, 0},
      {"streak centre", Art::Streak, 31, 31, 0.95362f},
      {"streak left end", Art::Streak, 0, 31, 0.02960f},
      {"beam side", Art::Beam, 0, 31, 0.96899f},
      {"beam bottom", Art::Beam, 31, 0, 0},
      {"star spike", Art::Star, 31, 5, 0.13800f},
      {"star diagonal", Art::Star, 10, 10, 0.00013f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Color px = c.Get()->Tex->GetPixel(c.J, c.I);
    EXPECT_NEAR(px.a, c.Alpha, Texel);
    // The colour stays white even where alpha is 0, so bilinear filtering across a rim cannot mix
    // in a dark fringe.
    EXPECT_EQ(px.r, 1);
    EXPECT_EQ(px.g, 1);
    EXPECT_EQ(px.b, 1);
  }
}

TEST_F(ArtTest, MakeSamplesAtTexelCentresBottomRowFirst) {
  // The alpha encodes where the sample was taken: texel (j, i) of 4 sits at (-0.75 + 0.5j, -0.75 + 0.5i).
  SpritePtr s = Art::Make([](float x, float y) { return x > 0.5f && y < -0.5f ? 1.f : 0.f; }, 4);
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->Size().x, 1);
  // Of the 16 texels only (3, 0), sampled at (0.75, -0.75), meets the condition. With the rows
  // flipped, (3, 3) would be lit instead.
  EXPECT_EQ(s->Tex->GetPixel(3, 0).a, 1);  // bottom right
  EXPECT_EQ(s->Tex->GetPixel(3, 3).a, 0);
  EXPECT_EQ(s->Tex->GetPixel(2, 0).a, 0);
  // A size of zero texels yields no sprite.
  EXPECT_EQ(Art::Make([](float, float) { return 1.f; }, 0), nullptr);
}

TEST_F(ArtTest, PillsAreCachedPerRadius) {
  SpritePtr half = Art::Pill(0.5f);
  ASSERT_NE(half, nullptr);
  EXPECT_FLOAT_EQ(half->Size().x, 2);
  EXPECT_FLOAT_EQ(half->Size().y, 1);
  EXPECT_EQ(Art::Pill(0.5f), half);
  SpritePtr one = Art::Pill(1);
  ASSERT_NE(one, nullptr);
  EXPECT_NE(one, half);
  // The radius changes only the texels per unit: 32 for radius 0.5 and 16 for radius 1, so a pill
  // measures 4r x 2r without a new texture.
  EXPECT_EQ(one->Tex, half->Tex);  // one texture, many scales
  EXPECT_FLOAT_EQ(one->Size().x, 4);
  EXPECT_FLOAT_EQ(one->Size().y, 2);
  // Borders are in texels and equal half the 32-texel height. Slicing therefore keeps both round
  // ends whole and leaves the 32 columns between them to stretch.
  EXPECT_EQ(half->Border.Left, 16);
  EXPECT_EQ(half->Border.Bottom, 16);
  EXPECT_EQ(half->Border.Right, 16);
  EXPECT_EQ(half->Border.Top, 16);

  const Texture& t = *half->Tex;
  ASSERT_EQ(t.Width(), 64);
  ASSERT_EQ(t.Height(), 32);
  EXPECT_EQ(t.GetPixel(31, 15).a, 1);                // on the spine
  EXPECT_NEAR(t.GetPixel(0, 15).a, 0.4919f, Texel);  // the round end: 16 - hypot(0.5, 15.5)
  EXPECT_EQ(t.GetPixel(0, 0).a, 0);                  // outside the rounded corner
  EXPECT_NEAR(t.GetPixel(32, 0).a, 0.5f, Texel);     // the straight edge: 16 - 15.5
}

TEST_F(ArtTest, APillWithoutARadiusIsNone) {
  EXPECT_EQ(Art::Pill(0), nullptr);
  EXPECT_EQ(Art::Pill(-1), nullptr);
  // NaN compares false with everything, so a plain "radius <= 0" check would let it through.
  EXPECT_EQ(Art::Pill(std::nanf("")), nullptr);
}

TEST_F(ArtTest, MakePutsASpriteNodeUnderItsParent) {
  Node* parent = Scene::Create("parent");
  parent->LocalPosition = {5, 1, 0};
  parent->LocalScale = {2, 2, 1};
  SpriteRenderer* sr =
      Art::Make("dot", Art::Circle(), Color(1, 0, 0, 0.5f), parent, Vec3(1, 2, 0), Vec2(3, 4), 7);
  ASSERT_NE(sr, nullptr);
  Node* n = sr->Owner();
  EXPECT_EQ(n->Name, "dot");
  EXPECT_EQ(n->Parent(), parent);
  EXPECT_EQ(n->LocalPosition, Vec3(1, 2, 0));  // local, not kept in world space
  EXPECT_EQ(n->LocalScale, Vec3(3, 4, 1));
  // The parent's scale applies to the offset: 5 + 2 * 1 = 7 and 1 + 2 * 2 = 5. The node's own
  // scale does not move it.
  EXPECT_EQ(n->Position(), Vec3(7, 5, 0));
  EXPECT_EQ(sr->Sprite, Art::Circle());
  EXPECT_EQ(sr->Tint, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(sr->SortingOrder, 7);
}

TEST_F(ArtTest, MaterialsComeFromTheShaderAssets) {
  SpriteRenderer* sr = Scene::Create("s")->AddSprite();
  EXPECT_EQ(Art::AddMat(), Material::Additive());
  Art::UseAdd(sr);
  EXPECT_EQ(sr->Mat, Material::Additive());
  EXPECT_EQ(Art::AshMat(), Material::AshFlash());
  Art::UseAsh(sr);
  EXPECT_EQ(sr->Mat, Material::AshFlash());
  // Null renderers are accepted and ignored; these calls pass by returning.
  Art::UseAdd(nullptr);
  Art::UseAsh(nullptr);
}

TEST_F(ArtTest, SetAshWritesTheBlockOfAnAshRenderer) {
  SpriteRenderer* sr = Scene::Create("s")->AddSprite();
  sr->Tint = Color(0.2f, 0.4f, 0.6f, 0.8f);
  Art::UseAsh(sr);
  Art::SetAsh(sr, 0.25f, 0.75f);
  // The fallback of -1 lies outside the 0..1 range, so a property that was never written cannot
  // pass for a real value.
  EXPECT_FLOAT_EQ(sr->Block().Get("_Ash", -1), 0.25f);
  EXPECT_FLOAT_EQ(sr->Block().Get("_Flash", -1), 0.75f);
  EXPECT_EQ(sr->Tint, Color(0.2f, 0.4f, 0.6f, 0.8f));  // the shader does the work

  // A second renderer keeps its own values: the shared block is only a go-between.
  SpriteRenderer* other = Scene::Create("o")->AddSprite();
  Art::UseAsh(other);
  Art::SetAsh(other, 1, 0);
  EXPECT_FLOAT_EQ(sr->Block().Get("_Ash", -1), 0.25f);
  EXPECT_FLOAT_EQ(other->Block().Get("_Ash", -1), 1);
  Art::SetAsh(nullptr, 1, 1);
}

TEST_F(ArtTest, SetAshTintsARendererWithoutTheAshMaterial) {
  SpriteRenderer* sr = Scene::Create("s")->AddSprite();
  struct Case {
    float Ash, Flash;
    Color Want;
  };
  // Ash blends white towards the ash grey, then flash blends the result back towards white. For
  // 0.5 and 0.5 the red goes from 1 to 0.905, then half way back to 0.9525.
  const Case cases[] = {
      {0, 0, {1, 1, 1, 1}},
      {1, 0, {0.81f, 0.7857f, 0.7614f, 1}},   // the ash grey of white
      {3, -1, {0.81f, 0.7857f, 0.7614f, 1}},  // both clamped to 0..1
      {0.5f, 0.5f, {0.9525f, 0.946425f, 0.94035f, 1}},
      {1, 1, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    // The starting tint is reset to a dark, faint colour each round to show that SetAsh replaces
    // it, alpha included, instead of building on it.
    sr->Tint = Color(0.1f, 0.1f, 0.1f, 0.3f);
    Art::SetAsh(sr, c.Ash, c.Flash);
    EXPECT_NEAR(sr->Tint.r, c.Want.r, 1e-5f);
    EXPECT_NEAR(sr->Tint.g, c.Want.g, 1e-5f);
    EXPECT_NEAR(sr->Tint.b, c.Want.b, 1e-5f);
    EXPECT_EQ(sr->Tint.a, c.Want.a);
  }
  // Without the ash material the property block stays empty; the tint carries the whole effect.
  EXPECT_EQ(sr->Block().Count(), 0);
}

TEST_F(ArtTest, WhiteIsOneOpaqueTexel) {
  const TexturePtr& w = Art::White();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Width(), 1);
  EXPECT_EQ(w->Height(), 1);
  EXPECT_EQ(w->GetPixel(0, 0), Color::White());
  EXPECT_EQ(Art::White(), w);
}

TEST(Palette, AshIsAWarmGreyByLuminanceKeepingAlpha) {
  // White has luminance 1, so red is 0.45 + 0.36 = 0.81, and green and blue are 0.97 and 0.94 of
  // that, which gives the warm cast.
  Color white = Palette::Ash(Color::White());
  EXPECT_NEAR(white.r, 0.81f, 1e-6f);
  EXPECT_NEAR(white.g, 0.7857f, 1e-6f);
  EXPECT_NEAR(white.b, 0.7614f, 1e-6f);
  Color red = Palette::Ash(Color(1, 0, 0, 0.5f));  // g = 0.45 * 0.3 + 0.36
  EXPECT_NEAR(red.r, 0.495f, 1e-6f);
  EXPECT_NEAR(red.g, 0.97f * 0.495f, 1e-6f);
  EXPECT_NEAR(red.b, 0.94f * 0.495f, 1e-6f);
  EXPECT_EQ(red.a, 0.5f);
  EXPECT_EQ(Palette::Helmets.size(), 3u);
}

}  // namespace
}  // namespace sb
