// The backend's layer pictures: the static run cached, soft runs drawn small. Each
// frame is checked against the same scene drawn the plain way on a second target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "alloc_count.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "render_stage.h"
#include "test_context.h"

namespace sb {
namespace {

constexpr int W = 200, H = 120;  // 20 x 12 world units at 10 pixels per unit
constexpr Color Red{1, 0, 0, 1};

TexturePtr Solid(Color c, int size = 4) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel(x, y, c);
  return t;
}

// A puff: flat alpha falling smoothly to the rim, as the smoke is.
// An opaque disc on a clear ground: what covers things is its middle only.
TexturePtr Disc() {
  auto t = std::make_shared<Texture>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = (float(x) + 0.5f) / 32 - 1, dy = (float(y) + 0.5f) / 32 - 1;
      t->SetPixel(x, y, {1, 1, 1, Clamp01((1 - std::sqrt(dx * dx + dy * dy)) * 16)});
    }
  return t;
}

TexturePtr Puff() {
  auto t = std::make_shared<Texture>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = (float(x) + 0.5f) / 32 - 1, dy = (float(y) + 0.5f) / 32 - 1;
      const float q = Clamp01(1 - (dx * dx + dy * dy));
      t->SetPixel(x, y, {1, 1, 1, 0.5f * q * q});
    }
  return t;
}

class RenderLayersTest : public TestContext {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_stage.Open(W, H, {0, 0, -10}, 6, {0.1f, 0.1f, 0.2f, 1}));
    _plain = OffscreenTarget::Create(W, H);
    ASSERT_TRUE(_plain);
    _plainBackend = std::make_unique<RenderBackend>(_plain->Renderer());
  }
  void TearDown() override {
    _plainBackend.reset();
    _plain.reset();
    _stage.Close();
  }

  SpriteRenderer* Add(Vec2 at, Vec2 size, const TexturePtr& tex, Color tint, int order, DrawHint hint) {
    Node* n = Scene::Create("piece");
    n->LocalPosition = Vec3(at);
    n->LocalScale = {size.x, size.y, 1};
    SpriteRenderer* sr = n->AddSprite();
    sr->Sprite = Sprite::Whole(tex, float(tex->Width()));
    sr->Tint = tint;
    sr->SortingOrder = order;
    sr->Hint = hint;
    _hinted.push_back(sr);
    return sr;
  }
  // A room's back: a backdrop and a grid of tiles in many colours.
  void Room() {
    Add({0, 0}, {60, 60}, _white, {0.3f, 0.24f, 0.2f, 1}, -100, DrawHint::Static);
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 12; ++i)
        Add({-11.f + 2.f * float(i), -7.f + 2.f * float(j)}, {1.9f, 1.9f}, _white,
            {0.2f + 0.06f * float(i), 0.9f - 0.1f * float(j), 0.5f, 1}, -90, DrawHint::Static);
  }
  // A blanket of 60 smoke puffs over the room.
  void Blanket() {
    const TexturePtr puff = Puff();
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 10; ++i) {
        const float g = 0.16f + 0.01f * float((i * 7 + j * 3) % 8);
        Add({-9.f + 2.f * float(i), -5.f + 2.f * float(j)}, {9, 9}, puff, {g, 0.97f * g, 1.04f * g, 0.8f}, 50,
            DrawHint::Soft);
      }
  }
  // The frame drawn, and the pixels (beyond 8 of 255 on a channel) where it differs
  // from the same scene drawn with every hint ignored.
  int DrawAndCompare() {
    _stage.Backend->RenderFrame(_gui);
    std::vector<DrawHint> kept;
    for (SpriteRenderer* sr : _hinted) {
      kept.push_back(sr->Hint);
      sr->Hint = DrawHint::Plain;
    }
    _plainBackend->RenderFrame(_gui);
    for (size_t k = 0; k < _hinted.size(); ++k) _hinted[k]->Hint = kept[k];
    int differ = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (RenderStage::Distance(_stage.Target->ReadPixel(x, y), _plain->ReadPixel(x, y)) > 8 / 255.f) ++differ;
    return differ;
  }
  const RenderStats& Stats() const { return _stage.Backend->Stats(); }
  Node* CameraNode() const { return _stage.Cam->Owner(); }

  RenderStage _stage;
  std::unique_ptr<OffscreenTarget> _plain;
  std::unique_ptr<RenderBackend> _plainBackend;
  GuiDrawList _gui;
  std::vector<SpriteRenderer*> _hinted;
  TexturePtr _white = Solid(Color::White());
};

// The cache is drawn again only when it has to be, and whatever the camera does, the
// frame matches the plain drawing: exactly at whole-pixel pans and at rest, within a
// pixel row of tile edges while panning by fractions of a pixel.
TEST_F(RenderLayersTest, CachedBackFollowsTheCameraAndMatchesThePlainFrame) {
  Room();
  Add({1, 1}, {3, 3}, _white, {1, 1, 1, 0.5f}, 0, DrawHint::Plain);  // an actor over it
  ASSERT_EQ(DrawAndCompare(), 0);  // the first frame draws the run as it is
  EXPECT_EQ(Stats().CachedSprites, 0);
  EXPECT_EQ(Stats().CacheRedraws, 0);
  ASSERT_EQ(DrawAndCompare(), 0);
  EXPECT_EQ(Stats().CacheRedraws, 1);
  EXPECT_EQ(Stats().CachedSprites, 97);
  EXPECT_EQ(Stats().Sprites, 98);  // the run once into the cache, the actor on screen

  struct Case {
    const char* What;
    Vec3 Move;    // world units; 10 pixels each
    float Zoom;   // the camera's orthographic size
    int Redraws;  // 1 when the cache must be drawn again
    int MaxDiffering;
    int Frames = 1;  // frames drawn after the move; the last is checked
  };
  const Case cases[] = {
      {"still", {}, 6, 0, 0},
      {"three pixels right", {0.3f, 0, 0}, 6, 0, 0},
      {"two pixels down, more left", {-0.5f, -0.2f, 0}, 6, 0, 0},
      {"a fraction of a pixel", {0.04f, 0.03f, 0}, 6, 0, 2 * (W + H)},
      {"at rest a little longer", {}, 6, 0, 2 * (W + H), RenderBackend::SettleFrames - 2},
      {"at rest long enough", {}, 6, 1, 0, 2},
      {"at rest and exact", {}, 6, 0, 0, 5},
      {"past the margin", {4, 0, 0}, 6, 1, 0},
      {"zoomed", {}, 5, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    CameraNode()->LocalPosition = CameraNode()->LocalPosition + c.Move;
    _stage.Cam->OrthographicSize = c.Zoom;
    for (int k = 1; k < c.Frames; ++k) DrawAndCompare();
    EXPECT_LE(DrawAndCompare(), c.MaxDiffering);
    EXPECT_EQ(Stats().CacheRedraws, c.Redraws);
    if (!c.Redraws) {
      EXPECT_EQ(Stats().Sprites, 1);
    }
  }
}

// Any change to what the run draws shows at once: the backend notices it by itself.
TEST_F(RenderLayersTest, AChangedStaticPieceShowsInTheNextFrame) {
  Room();
  SpriteRenderer* tile = _hinted[1];
  const std::function<void()> changes[] = {
      [&] { tile->Tint = Red; },
      [&] { tile->Owner()->LocalPosition.x += 0.35f; },
      [&] { tile->Owner()->LocalScale = {1.2f, 0.6f, 1}; },
      [&] { tile->Enabled = false; },
      [&] {
        tile->Enabled = true;
        tile->Sprite->Tex->SetPixel(1, 1, Color(0, 1, 0, 1));
        tile->Sprite->Tex->MarkDirty();
      },
      [&] { Scene::Destroy(_hinted[2]->Owner()); },
  };
  ASSERT_EQ(DrawAndCompare(), 0);
  int step = 0;
  for (const auto& change : changes) {
    SCOPED_TRACE(step++);
    change();
    std::erase_if(_hinted, [](SpriteRenderer* sr) { return sr->Owner()->Destroyed(); });
    EXPECT_EQ(DrawAndCompare(), 0);
    EXPECT_EQ(Stats().CacheRedraws, 1);
  }
}

// A plain sprite coming and going among the static ones (a puddle under the furniture)
// holds back only the piece it overlaps, drawn after the cache: the pieces beside it
// stay in the cache, which is not drawn again as the puddle comes and goes.
TEST_F(RenderLayersTest, APlainSpriteBetweenStaticOnesKeepsTheCache) {
  Room();
  SpriteRenderer* puddle = Add({2, 0}, {4, 2}, _white, {0.4f, 0.6f, 1, 0.6f}, -50, DrawHint::Plain);
  for (int i = 0; i < 3; ++i) Add({-6.f + 6.f * float(i), 2}, {2, 3}, _white, Red, -40 + i, DrawHint::Static);
  _stage.Backend->RenderFrame(_gui);
  ASSERT_EQ(DrawAndCompare(), 0);
  EXPECT_EQ(Stats().CachedSprites, 99);
  const bool shown[] = {false, true, false};
  for (bool on : shown) {
    puddle->Enabled = on;
    EXPECT_EQ(DrawAndCompare(), 0);
    EXPECT_EQ(Stats().CacheRedraws, 0);
    EXPECT_EQ(Stats().CachedSprites, 99);
  }
}

// Sprites under opaque ones drawn after them are left out, or cut to the part that
// shows, and the frame is the one drawn with the front sprites a hair translucent
// (which hides nothing): a row of discs, each partly behind the next, with a small
// red one in the middle of each.
TEST_F(RenderLayersTest, SpritesUnderOpaqueOnesAreLeftOutOrCutWithoutChangingTheFrame) {
  Room();
  const TexturePtr disc = Disc();
  std::vector<SpriteRenderer*> front;
  for (int i = 0; i < 6; ++i) {
    Add({-6.f + 1.5f * float(i), 0}, {0.8f, 0.8f}, _white, Red, 10 + 2 * i, DrawHint::Plain);
    front.push_back(Add({-6.f + 1.5f * float(i), 0}, {4, 4}, disc, {0.1f * float(i), 0.8f, 0.4f, 1},
                        11 + 2 * i, DrawHint::Plain));
  }
  for (int i = 0; i < 3; ++i) _stage.Backend->RenderFrame(_gui);  // the back is cached from frame 2
  EXPECT_EQ(Stats().CacheRedraws, 0);
  EXPECT_GE(Stats().Hidden, 4);  // most red ones: tiles and margins are coarse
  const double covered = Stats().PixelsCovered;
  std::vector<Color> cut(size_t(W) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) cut[size_t(y) * W + x] = _stage.Target->ReadPixel(x, y);
  for (SpriteRenderer* sr : front) sr->Tint.a = 0.99f;
  _stage.Backend->RenderFrame(_gui);
  EXPECT_EQ(Stats().Hidden, 0);
  EXPECT_LT(covered, Stats().PixelsCovered);
  int differ = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (RenderStage::Distance(_stage.Target->ReadPixel(x, y), cut[size_t(y) * W + x]) > 8 / 255.f) ++differ;
  EXPECT_EQ(differ, 0);
}

// The room's picture is copied only around the tiles opaque sprites in front cover: the
// frame is whole all the same, whatever the output held before, and the copy paints
// less than the screen.
TEST_F(RenderLayersTest, TheCachedBackLeavesOutWhatOpaqueSpritesCover) {
  Room();
  Add({0, 0}, {14, 9}, Solid(Color::White(), 32), {0.2f, 0.3f, 0.9f, 1}, 10, DrawHint::Plain);
  Add({0, 0}, {2, 2}, _white, Red, 11, DrawHint::Plain);
  _stage.Backend->RenderFrame(_gui);  // draws the run as it is
  _stage.Backend->RenderFrame(_gui);  // draws the picture
  SDL_SetRenderDrawColor(_stage.Target->Renderer(), 255, 0, 255, 255);
  SDL_RenderClear(_stage.Target->Renderer());
  EXPECT_EQ(DrawAndCompare(), 0);
  EXPECT_EQ(Stats().CacheRedraws, 0);
  // The boxes paint 140 x 90 and 20 x 20 pixels; the copy leaves out at least 100 x 70
  // under the big one.
  EXPECT_LT(Stats().PixelsCovered, W * H + 140 * 90 + 20 * 20 - 100 * 70);
}

// A textured interface panel at full alpha covers what lies under its opaque texels
// (its middle, not its soft frame): the sprite there is left out and the room's copy
// cut, and the frame is the one drawn with the panel covering nothing.
TEST_F(RenderLayersTest, ATexturedPanelCoversWhatLiesUnderItsOpaqueTexels) {
  Room();
  Add({0, 0}, {2, 2}, _white, Red, 10, DrawHint::Plain);
  auto framed = std::make_shared<Texture>(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool frame = std::min({x, y, 31 - x, 31 - y}) < 2;
      framed->SetPixel(x, y, frame ? Color{0.9f, 0.9f, 0.2f, 0.5f} : Color{0.2f + 0.02f * float(x), 0.3f, 0.6f, 1});
    }
  GuiQuad panel;
  panel.Tex = framed.get();
  panel.Dst = {20, 20, 160, 80};
  panel.Tint = {1, 1, 1, 1};
  _gui.Add(panel);
  for (int i = 0; i < 3; ++i) _stage.Backend->RenderFrame(_gui);  // the second draws the room's picture
  EXPECT_EQ(Stats().Hidden, 1);
  const double covered = Stats().PixelsCovered;
  std::vector<Color> cut(size_t(W) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) cut[size_t(y) * W + x] = _stage.Target->ReadPixel(x, y);
  _gui.Clear();
  panel.Tint.a = 0.99f;  // covers nothing now
  _gui.Add(panel);
  _stage.Backend->RenderFrame(_gui);
  EXPECT_EQ(Stats().Hidden, 0);
  EXPECT_LT(covered + 100 * 40, Stats().PixelsCovered);
  int differ = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (RenderStage::Distance(_stage.Target->ReadPixel(x, y), cut[size_t(y) * W + x]) > 8 / 255.f) ++differ;
  EXPECT_EQ(differ, 0);
}

// The smoke's small picture is shown only around an opaque box in front of it, and so
// is the room's: the frame is the one with both shown whole, and both copies leave out
// the box's middle.
TEST_F(RenderLayersTest, ASoftRunIsShownAroundWhatCoversIt) {
  Room();
  Blanket();
  SpriteRenderer* box = Add({0, 0}, {14, 9}, Solid(Color::White(), 32), {0.2f, 0.3f, 0.9f, 1}, 60, DrawHint::Plain);
  EXPECT_LE(DrawAndCompare(), W * H / 100);
  EXPECT_EQ(Stats().SoftSprites, 60);
  _stage.Backend->RenderFrame(_gui);  // draws the room's picture
  _stage.Backend->RenderFrame(_gui);
  EXPECT_EQ(Stats().CacheRedraws, 0);
  const double covered = Stats().PixelsCovered;
  std::vector<Color> cut(size_t(W) * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) cut[size_t(y) * W + x] = _stage.Target->ReadPixel(x, y);
  box->Tint.a = 0.99f;  // covers nothing now: both pictures are shown whole
  _stage.Backend->RenderFrame(_gui);
  EXPECT_EQ(Stats().SoftSprites, 60);
  EXPECT_LT(covered + 2 * 100 * 70, Stats().PixelsCovered);
  int differ = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (RenderStage::Distance(_stage.Target->ReadPixel(x, y), cut[size_t(y) * W + x]) > 8 / 255.f) ++differ;
  EXPECT_EQ(differ, 0);
}

// A cached back paints one screen however many layers it has; a thin one is not worth
// a copy and is drawn as it is.
TEST_F(RenderLayersTest, OnlyARunWorthCachingIsCached) {
  Add({0, 0}, {60, 60}, _white, Color(0, 0, 1, 1), -100, DrawHint::Static);
  _stage.Backend->RenderFrame(_gui);
  EXPECT_EQ(Stats().CachedSprites, 0);  // one layer: the copy would save nothing
  EXPECT_NEAR(Stats().PixelsCovered, W * H, 1);

  Room();
  Add({0, 0}, {20, 12}, _white, {0.5f, 0.5f, 0.5f, 0.5f}, -80, DrawHint::Static);
  _stage.Backend->RenderFrame(_gui);  // draws the cache: more than three screens then
  EXPECT_GT(Stats().PixelsCovered, 3.0 * W * H);
  _stage.Backend->RenderFrame(_gui);
  EXPECT_EQ(Stats().CacheRedraws, 0);
  EXPECT_EQ(Stats().CachedSprites, 99);
  EXPECT_NEAR(Stats().PixelsCovered, W * H, 1);
}

// A blanket of puffs drawn at a reduced resolution looks like the one drawn in full,
// over the cached back and under what follows it, and paints far fewer pixels.
TEST_F(RenderLayersTest, SoftRunDrawnSmallMatchesThePlainFrame) {
  Room();
  Blanket();
  Add({0, 0}, {2, 2}, _white, Red, 60, DrawHint::Plain);
  const int differ = DrawAndCompare();
  EXPECT_EQ(Stats().SoftSprites, 60);
  EXPECT_LE(differ, W * H / 100);
  EXPECT_EQ(_stage.Target->ReadPixel(W / 2, H / 2), _plain->ReadPixel(W / 2, H / 2));  // the actor on top
  _stage.Backend->RenderFrame(_gui);  // makes the cache
  _stage.Backend->RenderFrame(_gui);  // the cache is warm now
  EXPECT_LT(Stats().PixelsCovered, 0.5 * _plainBackend->Stats().PixelsCovered);

  // Puffs too small to lose anything are drawn in full.
  for (SpriteRenderer* sr : _hinted)
    if (sr->Hint == DrawHint::Soft) sr->Owner()->LocalScale = {2, 2, 1};
  EXPECT_EQ(DrawAndCompare(), 0);
  EXPECT_EQ(Stats().SoftSprites, 0);
}

// Once the pictures exist, a frame that shows them (the camera panning within the
// margin, the smoke moving) allocates nothing on the backend's side.
TEST_F(RenderLayersTest, AWarmFrameWithLayersAllocatesNothing) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  Room();
  const TexturePtr puff = Puff();
  for (int i = 0; i < 20; ++i) Add({-9.f + float(i), 0}, {9, 9}, puff, {0.2f, 0.2f, 0.2f, 0.8f}, 50, DrawHint::Soft);
  for (int i = 0; i < 3; ++i) {
    CameraNode()->LocalPosition.x += 0.05f;
    _stage.Backend->RenderFrame(_gui);
  }
  ASSERT_GT(Stats().CachedSprites, 0);
  ASSERT_GT(Stats().SoftSprites, 0);
  CameraNode()->LocalPosition.x += 0.05f;
  _hinted.back()->Owner()->LocalPosition.y += 0.3f;
  int allocations = 0;
  {
    test_support::AllocCount count;
    _stage.Backend->BuildFrame(_gui);
    allocations = count.Allocations();
  }
  _stage.Backend->SubmitFrame();
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(Stats().CacheRedraws, 0);
}

}  // namespace
}  // namespace sb
