/*
 * Draws small scenes through the SDL backend into a 160 by 100 pixel target and judges the result
 * in two ways: by colours read back from the target and by the counters the backend keeps for a
 * frame. The fixture opens the stage, builds squares as scene nodes and keeps a list of interface
 * quads; Frame renders both together. A test therefore sets up nodes and quads first, calls Frame,
 * and only then reads pixels or counters, which describe the latest frame. Changes to a node,
 * camera or texture show up at the next Frame at the earliest. The last test, built only under
 * AddressSanitizer, counts heap allocations while a frame is built.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/material.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "render_stage.h"
#include "test_context.h"

namespace sb {
namespace {

constexpr int W = 160, H = 100;  // 16 x 10 world units at 10 pixels per unit
constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1}, White{1, 1, 1, 1};

// Alpha is not compared, so expected colours may leave it out. The tolerance of 4 steps out of 255
// absorbs rounding to 8-bit channels during blending.
void ExpectColor(Color got, Color want, float tol = 4 / 255.f) {
  EXPECT_NEAR(got.r, want.r, tol);
  EXPECT_NEAR(got.g, want.g, tol);
  EXPECT_NEAR(got.b, want.b, tol);
}

// The view spans x from -8 to 8 and y from -5 to 5 around the origin. World y points up while
// target rows count down from the top, so world (6, -2.5) lands on pixel (140, 75).
class RenderTest : public TestContext {
 protected:
  // A fatal failure here keeps the test body from running, so tests can use the stage without
  // checking it again.
  void SetUp() override { ASSERT_TRUE(_stage.Open(W, H, {0, 0, 0}, 5, Blue)); }

  static TexturePtr Solid(Color c, int size = 4) {
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) t->SetPixel(x, y, c);
    return t;
  }
  // A texture of two texels side by side, sharp.
  static TexturePtr Stripes(Color left, Color right, WrapMode wrap = WrapMode::Clamp) {
    auto t = std::make_shared<Texture>(2, 1);
    t->SetPixel(0, 0, left);
    t->SetPixel(1, 0, right);
    // Point filtering keeps a hard edge between the texels; blending across it would make samples
    // near the seam depend on their exact position.
    t->Filter = FilterMode::Point;
    t->Wrap = wrap;
    return t;
  }
  // One world unit square, centred on `at`.
  SpriteRenderer* Square(Vec2 at, TexturePtr tex, Node* parent = nullptr, float size = 1) {
    Node* n = Scene::Create("square", parent);
    n->LocalPosition = Vec3(at);
    SpriteRenderer* sr = n->AddSprite();
    // The second argument is texture pixels per world unit, so the square's side does not depend
    // on the texture's resolution: 4 texels at size 1 give 4 per unit, and at size 0.5 give 8 per
    // unit.
    sr->Sprite = Sprite::Whole(tex, tex->Width() / size);
    return sr;
  }
  Color At(Vec2 world) const { return _stage.At(world); }
  // Takes target pixels with the origin at the top left, the same space as the rectangles in the
  // interface list.
  Color AtGui(int x, int y) const { return _stage.Target->ReadPixel(x, y); }
  void Frame() { _stage.Backend->RenderFrame(_gui); }

  RenderStage _stage;
  GuiDrawList _gui;
};

TEST_F(RenderTest, EachMaterialLandsOnItsPixels) {
  struct Case {
    const char* Name;
    Vec2 At;
    Color Texel;
    std::function<void(SpriteRenderer&)> Setup;
    Color Expected;
  };
  // Builds a setup step for given ash and flash amounts. The renderer hands out its block by copy,
  // so the changed block has to be set back to take effect.
  auto ash = [](float a, float f) {
    return [a, f](SpriteRenderer& sr) {
      sr.Mat = Material::FromShader("AshSprite");
      PropertyBlock b;
      sr.GetPropertyBlock(b);
      b.Set("_Ash", a);
      b.Set("_Flash", f);
      sr.SetPropertyBlock(b);
    };
  };
  const Color halfRed{1, 0, 0, 0.5f};
  // Worked values: half alpha red over blue gives (0.5, 0, 0.5). Half ash mixes red with the full
  // ash colour into (0.7475, 0.2401, 0.2327); at half alpha over blue that becomes (0.3738, 0.12,
  // 0.6163), while half flash moves it halfway to white instead, (0.8738, 0.62, 0.6163). Ash thus
  // comes before flash, and blending with the background comes last.
  const Case cases[] = {
      {"opaque", {-6, 2.5f}, Red, [](SpriteRenderer&) {}, Red},
      {"tinted",
       {-3, 2.5f},
       White,
       [](SpriteRenderer& sr) {
         sr.Tint = {1, 0.5f, 0, 1};
       },
       {1, 0.5f, 0}},
      {"additive brightens",
       {0, 2.5f},
       {0, 0.5f, 0, 1},
       [](SpriteRenderer& sr) { sr.Mat = Material::FromShader("GlowAdd"); },
       {0, 0.5f, 1}},
      {"half transparent", {3, 2.5f}, halfRed, [](SpriteRenderer&) {}, {0.5f, 0, 0.5f}},
      // grey = 0.45 * 0.3 + 0.36 for a red texel, then (g, 0.97 g, 0.94 g).
      {"full ash", {6, 2.5f}, Red, ash(1, 0), {0.495f, 0.4802f, 0.4653f}},
      {"full flash", {-6, -2.5f}, Red, ash(0, 1), White},
      {"half ash, half alpha", {-3, -2.5f}, halfRed, ash(0.5f, 0), {0.3738f, 0.1200f, 0.6163f}},
      {"half ash then half flash", {0, -2.5f}, Red, ash(0.5f, 0.5f), {0.8738f, 0.6200f, 0.6163f}},
  };
  // The squares are one unit wide and three apart, so one frame can hold every case without one
  // colouring another's sample point.
  for (const Case& c : cases) c.Setup(*Square(c.At, Solid(c.Texel)));
  Square({3, -2.5f}, Solid(Red))->Owner()->Layer = 5;
  // The mask has one bit per layer; clearing bit 5 hides layer 5 from this camera and leaves the
  // other layers visible.
  _stage.Cam->CullingMask &= ~(1u << 5);
  Square({6, -2.5f}, Solid(Red));
  // No texture means a plain coloured quad. The rectangle covers pixels 135 to 145 across and 70
  // to 80 down, exactly the square centred on pixel (140, 75).
  _gui.Add({nullptr, {135, 70, 10, 10}, {0, 0, 1, 1}, Green});  // over the last square
  Frame();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectColor(At(c.At), c.Expected);
  }
  ExpectColor(At({-6, 3.2f}), Blue);   // just above the first square
  ExpectColor(At({3, -2.5f}), Blue);   // its layer is masked out
  ExpectColor(At({6, -2.5f}), Green);  // the interface draws over the world
}

TEST_F(RenderTest, TexturesAreUprightAndFlipAboutThePivot) {
  auto tex = std::make_shared<Texture>(2, 2);
  tex->Filter = FilterMode::Point;
  tex->SetPixel(0, 0, Red);  // row 0 is the bottom row
  tex->SetPixel(1, 0, Green);
  tex->SetPixel(0, 1, Blue);
  tex->SetPixel(1, 1, White);
  // Two texels over two units make each texel one unit wide, so the four texel centres lie at plus
  // and minus 0.5.
  SpriteRenderer* sr = Square({0, 0}, tex, nullptr, 2);
  Frame();
  ExpectColor(At({-0.5f, -0.5f}), Red);
  ExpectColor(At({0.5f, -0.5f}), Green);
  ExpectColor(At({-0.5f, 0.5f}), Blue);
  ExpectColor(At({0.5f, 0.5f}), White);
  // The pivot is the centre, so flipping swaps the columns in place and leaves the rows alone:
  // bottom left now shows the bottom right texel.
  sr->FlipX = true;
  Frame();
  ExpectColor(At({-0.5f, -0.5f}), Green);
  ExpectColor(At({0.5f, 0.5f}), Blue);
}

TEST_F(RenderTest, ASpriteFarLargerThanTheScreenIsDrawnWhole) {
  // Thousands of pixels across: the software rasteriser would overflow on one quad.
  auto tex = std::make_shared<Texture>(2, 2);
  tex->Filter = FilterMode::Point;
  tex->SetPixel(0, 0, Red);
  tex->SetPixel(1, 0, Green);
  tex->SetPixel(0, 1, Blue);
  tex->SetPixel(1, 1, White);
  SpriteRenderer* quarters = Square({0, 0}, tex, nullptr, 2);
  // Two units scaled by 400 are 800 units, or 8000 pixels, a side. The texels still meet at the
  // origin, so each screen quadrant must show one colour.
  quarters->Owner()->LocalScale = {400, 400, 1};
  Frame();
  ExpectColor(At({-3, -2}), Red);
  ExpectColor(At({3, -2}), Green);
  ExpectColor(At({-3, 2}), Blue);
  ExpectColor(At({3, 2}), White);

  // Turned and off centre, it still covers every corner of the screen.
  quarters->Owner()->SetActive(false);
  // The side is 600 units, or 6000 pixels. Seen from the sprite's own axes, the left screen
  // corners lie at most about 226 units from its centre along either axis, inside the half side of
  // 300.
  SpriteRenderer* wide = Square({250, 0}, Solid(Green));
  wide->Owner()->LocalScale = {600, 600, 1};
  wide->Owner()->LocalRotation = 30;
  Frame();
  for (Vec2 p : {Vec2(-7.9f, -4.9f), Vec2(7.9f, -4.9f), Vec2(-7.9f, 4.9f), Vec2(7.9f, 4.9f), Vec2(0, 0)})
    ExpectColor(At(p), Green);
}

TEST_F(RenderTest, ClearFollowsTheMainCamera) {
  Square({0, 0}, Solid(Red));
  Frame();
  ExpectColor(At({4, 4}), Blue);

  _stage.Cam->ClearMode = CameraClear::Nothing;
  // The view centre moves to x = 2, so world (2, 0) now falls on pixel (80, 50), where the first
  // frame drew the square. The square itself is drawn again 20 pixels to the left.
  _stage.Cam->Owner()->LocalPosition = {2, 0, 0};  // the old square stays where it was drawn
  Frame();
  ExpectColor(At({2, 0}), Red);
  ExpectColor(At({0, 0}), Red);

  _stage.Cam->Owner()->SetActive(false);  // no camera: black, and no world at all
  Frame();
  // The centre pixel was red after the previous frame, so black here shows that the target was
  // cleared even though no camera asked for it.
  ExpectColor(_stage.Target->ReadPixel(W / 2, H / 2), Color::Black());
}

TEST_F(RenderTest, ConsecutiveDrawsOfOneTextureAndBlendShareACall) {
  constexpr int N = 40;
  const TexturePtr texA = Solid(Red), texB = Solid(Green);
  struct Case {
    const char* Name;
    std::function<bool(int)> UseB, Additive;
    std::function<int(int)> Order;
    int Calls;
  };
  auto no = [](int) { return false; };
  auto odd = [](int i) { return i % 2 == 1; };
  auto zero = [](int) { return 0; };
  // The count is the number of runs of equal texture and blend in draw order. With order i % 4,
  // textures and blends both follow the odd indices, giving four runs of ten sprites; with order 0
  // the same alternation would break at each of the 40.
  const Case cases[] = {
      {"one texture, one blend", no, no, zero, 1},
      {"alternating blend", no, odd, zero, N},
      {"alternating textures", odd, no, zero, N},
      {"two textures sorted apart", odd, no, [](int i) { return i % 2; }, 2},
      {"four runs", odd, odd, [](int i) { return i % 4; }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Node* root = Scene::Create("batch");
    for (int i = 0; i < N; ++i) {
      // Sixteen squares to a row, one unit apart. A half unit square turned by 45 degrees is about
      // 0.71 wide, so none overlap and all stay inside the view; a culled one would upset the
      // counts.
      SpriteRenderer* sr = Square({-7.5f + (i % 16), -4.5f + (i / 16)}, c.UseB(i) ? texB : texA, root, 0.5f);
      sr->Owner()->LocalRotation = 45;  // turned: geometry (upright ones are copies on this renderer)
      sr->SortingOrder = c.Order(i);
      if (c.Additive(i)) sr->Mat = Material::Additive();
    }
    Frame();
    EXPECT_EQ(_stage.Backend->Stats().Sprites, N);
    // Batching merges calls, not geometry: each sprite keeps four corners and two triangles, 160
    // vertices and 240 indices in all.
    EXPECT_EQ(_stage.Backend->Stats().Vertices, 4 * N);
    EXPECT_EQ(_stage.Backend->Stats().Indices, 6 * N);
    EXPECT_EQ(_stage.Backend->Stats().DrawCalls, c.Calls);
    // Removes this case's 40 squares, which would otherwise be counted again in the next case.
    Scene::Destroy(root);
    Scene::Flush();
  }

  Square({40, 0}, texA);  // far off screen
  Frame();
  EXPECT_EQ(_stage.Backend->Stats().Culled, 1);
  EXPECT_EQ(_stage.Backend->Stats().DrawCalls, 0);
}

// Overdraw is counted in output pixels, layers counted each time, off-screen parts left out.
TEST_F(RenderTest, PixelsCoveredCountsEachLayerOnScreen) {
  TexturePtr tex = Solid(Red);
  Square({0, 0}, tex);                  // 10 x 10 pixels
  Square({0, 0}, tex);                  // the same again, on top
  Square({8, 0}, tex);                  // half past the right edge
  // Turning does not change the area, so this still adds 25 pixels to the sum.
  Square({0, 0}, tex, nullptr, 0.5f)->Owner()->LocalRotation = 30;  // 5 x 5, turned
  Frame();
  EXPECT_NEAR(_stage.Backend->Stats().PixelsCovered, 100 + 100 + 50 + 25, 1.0);
}

TEST_F(RenderTest, ChangedTextureIsUploadedAgainOnlyWhenMarkedDirty) {
  TexturePtr tex = Solid(Red);
  Square({0, 0}, tex);
  Frame();
  // The counters start afresh with each frame: one upload here, none in the next frame, which
  // draws from the copy already made.
  EXPECT_EQ(_stage.Backend->Stats().Uploads, 1);
  ExpectColor(At({0, 0}), Red);
  Frame();
  EXPECT_EQ(_stage.Backend->Stats().Uploads, 0);

  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Green);
  Frame();
  ExpectColor(At({0, 0}), Red);  // not marked dirty yet
  tex->MarkDirty();
  Frame();
  EXPECT_EQ(_stage.Backend->Stats().Uploads, 1);
  ExpectColor(At({0, 0}), Green);
}

TEST_F(RenderTest, SdlCopiesDieWithTheirTextureOrTheBackend) {
  TexturePtr tex = Solid(Red);
  SpriteRenderer* sr = Square({0, 0}, tex);
  Frame();
  EXPECT_EQ(_stage.Backend->CachedTextures(), 1);
  // The sprite and the local pointer both keep the texture alive, so both must let go. The cached
  // copy then disappears at once, without another frame.
  sr->Sprite.reset();
  tex.reset();
  EXPECT_EQ(_stage.Backend->CachedTextures(), 0);

  TexturePtr survivor = Solid(Green);
  Square({2, 0}, survivor);
  Frame();
  _stage.Backend.reset();  // the texture outlives the backend and forgets its copy
  EXPECT_EQ(survivor->BackendHandle, nullptr);
}

TEST_F(RenderTest, DestroyedNodeIsNoLongerDrawn) {
  Node* n = Square({0, 0}, Solid(Red))->Owner();
  Frame();
  ExpectColor(At({0, 0}), Red);
  // Destroy only takes the node out of the scene; the flush frees it. Both states are rendered
  // because drawing must cope with a destroyed node whose memory still exists.
  Scene::Destroy(n);  // before the flush: gone from the picture already
  Frame();
  ExpectColor(At({0, 0}), Blue);
  Scene::Flush();
  Frame();
  EXPECT_EQ(_stage.Backend->Stats().DrawCalls, 0);
}

TEST_F(RenderTest, TiledLineRepeatsItsTextureEveryWidth) {
  Node* n = Scene::Create("hose");
  LineRenderer* line = n->AddLine();
  line->Points = {{-6, 0}, {-2, 0}};
  line->WidthMultiplier = 1;
  // The texture itself clamps, so the repeats come from the line. Four units at width 1 hold four
  // copies, each red in its first half and green in its second.
  line->Tex = Stripes(Red, Green);
  line->TileTexture = true;
  Frame();
  for (float x : {-5.75f, -4.75f, -2.75f}) ExpectColor(At({x, 0}), Red);
  for (float x : {-5.25f, -4.25f, -2.25f}) ExpectColor(At({x, 0}), Green);
  ExpectColor(At({-4, 0.7f}), Blue);  // one unit wide

  line->TileTexture = false;  // stretched: the left half of the line is the left texel
  Frame();
  ExpectColor(At({-4.75f, 0}), Red);
  ExpectColor(At({-3.25f, 0}), Green);
}

TEST_F(RenderTest, InterfaceQuadsWrapOrClampOutsideTheTexture) {
  struct Case {
    const char* Name;
    WrapMode Wrap;
    Rect Uv;
    Color Expected[4];  // at x = 10, 30, 50, 70
  };
  // The quad is 80 pixels wide and spans two texture widths, so each sample stands for one texel.
  // In the clamp case u is -0.75, -0.25, 0.25 and 0.75, hence three reds before the green; the
  // mirrored case runs 1.75, 1.25, 0.75, 0.25.
  const Case cases[] = {
      {"repeat", WrapMode::Repeat, {0, 0, 2, 1}, {Red, Green, Red, Green}},
      {"clamp to the edge texel", WrapMode::Clamp, {-1, 0, 2, 1}, {Red, Red, Red, Green}},
      {"repeat mirrored by a negative width", WrapMode::Repeat, {2, 0, -2, 1}, {Green, Red, Green, Red}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TexturePtr tex = Stripes(Red, Green, c.Wrap);
    // The list holds raw texture pointers, and the previous case's texture died with its loop
    // pass, so its entry must go before the next Frame.
    _gui.Clear();
    _gui.Add({tex.get(), {0, 0, 80, 20}, c.Uv, White});
    Frame();
    for (int i = 0; i < 4; ++i) ExpectColor(AtGui(10 + 20 * i, 10), c.Expected[i]);
  }
}

TEST_F(RenderTest, SavePngWritesWhatWasDrawn) {
  Square({0, 0}, Solid(Red));
  Frame();
  const std::string path = ::testing::TempDir() + "soakbill_render_test.png";
  ASSERT_TRUE(_stage.Backend->SavePng(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loader may return another pixel layout. RGBA32 fixes the byte order in memory as red,
  // green, blue, alpha, which the channel indices below rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, W);
  EXPECT_EQ(rgba->h, H);
  // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond four bytes a
  // pixel.
  auto px = [&](int x, int y) { return static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4; };
  EXPECT_EQ(px(W / 2, H / 2)[0], 255);
  EXPECT_EQ(px(2, 2)[2], 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::remove(path.c_str());
  EXPECT_FALSE(_stage.Backend->SavePng("/nonexistent-dir/x.png"));
}

#if defined(__SANITIZE_ADDRESS__)
// Counts heap allocations of this thread through the sanitizer's hooks (installed
// once, for good: they cannot be removed, so they only count while asked to).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
// Kept per thread, so allocations made by other threads meanwhile do not spoil the count.
thread_local bool tCounting = false;
thread_local int tAllocations = 0;
// Runs inside the allocator for every allocation once installed, so it must not allocate itself.
void OnMalloc(const volatile void*, size_t) {
  if (tCounting) ++tAllocations;
}
void OnFree(const volatile void*) {}

TEST_F(RenderTest, AWarmFrameAllocatesNothing) {
  // Static, so repeating the test in one process does not install the hooks a second time.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  ASSERT_TRUE(installed);
  TexturePtr tex = Solid(Red);
  // Cycles through additive, ash and default materials so that neighbouring squares differ in
  // blend or material, and the built frame is not one simple batch.
  for (int i = 0; i < 30; ++i) {
    SpriteRenderer* sr = Square({-7.f + i % 15, -4.f + i / 15}, tex);
    sr->Mat = i % 3 == 0 ? Material::Additive() : i % 3 == 1 ? Material::AshFlash() : nullptr;
    PropertyBlock b;
    b.Set("_Ash", 0.5f);
    b.Set("_Flash", 0.25f);
    sr->SetPropertyBlock(b);
  }
  auto panel = Sprite::Create(Solid(White, 9), {0, 0, 9, 9}, {0.5f, 0.5f}, 3, {3, 3, 3, 3});
  SpriteRenderer* sliced = Square({3, 3}, tex);
  sliced->Sprite = panel;
  sliced->Mode = DrawMode::Sliced;
  sliced->Size = {4, 2};
  LineRenderer* line = Scene::Create("line")->AddLine();
  line->Points = {{-5, 0}, {0, 1}, {5, -1}};
  line->Tex = tex;
  line->TileTexture = true;
  TexturePtr tile = Stripes(Red, Green, WrapMode::Repeat);
  for (int i = 0; i < 10; ++i)
    _gui.Add({i % 2 ? tile.get() : nullptr, {float(i * 10), 0, 10, 10}, {0, 0, 3, 1}, White});

  // These frames let textures upload and buffers reach their size; only what a later, unchanged
  // frame allocates is of interest.
  Frame();
  Frame();
  tAllocations = 0;
  tCounting = true;
  _stage.Backend->BuildFrame(_gui);  // SDL's software rasteriser allocates; the submission is left out
  tCounting = false;
  _stage.Backend->SubmitFrame();
  EXPECT_EQ(tAllocations, 0);
  // Guards against an empty pass: building nothing would allocate nothing too.
  EXPECT_GT(_stage.Backend->Stats().DrawCalls, 1);
}
#endif

}  // namespace
}  // namespace sb
