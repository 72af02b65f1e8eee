// Sprites that reach past the output's edge are drawn on the software renderer as
// texture copies cut to the output. Each case draws the same scene twice: on a small
// target where the sprite crosses the edges, and on one three times as large around
// the same centre at the same scale, where the sprite lies wholly inside and SDL
// takes it in one piece. The small picture must match the middle of the large one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/camera.h"
#include "platform/material.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "test_context.h"

namespace sb {
namespace {

constexpr int W = 160, H = 100;  // 10 pixels per unit; the large target is 3W x 3H

class RenderCopyTest : public TestContext {
 protected:
  // Texel (x, y) has its own colour, so a texel drawn one pixel off shows.
  static TexturePtr Checker(int size, FilterMode filter) {
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        t->SetPixel(x, y, {float(x) / float(size - 1), float(y) / float(size - 1), (x + y) % 2 ? 1.f : 0.2f, 1});
    t->Filter = filter;
    return t;
  }
  // A soft spot, as the effects use: smooth colour, alpha falling off to the rim.
  static TexturePtr Spot(int size) {
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
        const float d = std::min(1.f, 2 * std::sqrt(dx * dx + dy * dy));
        t->SetPixel(x, y, {1, 0.8f - 0.5f * d, 0.3f + 0.4f * dy, 1 - d * d});
      }
    return t;
  }

  struct Picture {
    std::vector<Color> Px;
    int Copies = 0;
  };
  // The scene through a main camera at the origin, drawn at w x h with 10 pixels per unit.
  static Picture Draw(int w, int h, Vec2 from, Vec2 size) {
    Screen::Set(w, h);
    Camera::Main()->OrthographicSize = h / 20.f;
    auto target = OffscreenTarget::Create(w, h);
    RenderBackend backend(target->Renderer());
    backend.RenderFrame(GuiDrawList{});
    Picture p;
    p.Copies = backend.Stats().Copies;
    for (int y = 0; y < int(size.y); ++y)
      for (int x = 0; x < int(size.x); ++x) p.Px.push_back(target->ReadPixel(int(from.x) + x, int(from.y) + y));
    return p;
  }
};

TEST_F(RenderCopyTest, ASpritePastTheEdgeLooksAsItWouldWhole) {
  struct Case {
    const char* Name;
    std::function<TexturePtr()> Tex;
    Vec2 At, Scale;
    std::function<void(SpriteRenderer&)> Setup;
    bool Copied;      // drawn as copies on the small target
    float MaxMoved;   // share of pixels allowed to show a texel edge one pixel over
  };
  auto none = [](SpriteRenderer&) {};
  auto ash = [](float a, float f) {
    return [a, f](SpriteRenderer& sr) {
      sr.Mat = Material::AshFlash();
      PropertyBlock b;
      b.Set("_Ash", a);
      b.Set("_Flash", f);
      sr.SetPropertyBlock(b);
      sr.Tint = {1, 1, 1, 0.8f};
    };
  };
  const Case cases[] = {
      {"sharp texels past the right edge", [] { return Checker(8, FilterMode::Point); }, {7, 0.3f}, {3.7f, 3.7f}, none,
       true, 0.03f},
      {"sharp texels over a corner", [] { return Checker(8, FilterMode::Point); }, {-7.5f, 4.2f}, {2.9f, 5.3f}, none,
       true, 0.03f},
      {"smooth texels past the top", [] { return Checker(8, FilterMode::Bilinear); }, {1, 4.5f}, {4.1f, 3.3f}, none,
       true, 0.05f},
      {"soft spot tinted half see-through", [] { return Spot(32); }, {-7.5f, -4.5f}, {1.5f, 1.2f},
       [](SpriteRenderer& sr) { sr.Tint = {0.4f, 1, 0.7f, 0.5f}; }, true, 0.02f},
      {"additive spot past the bottom", [] { return Spot(32); }, {2, -5}, {2, 1.5f},
       [](SpriteRenderer& sr) { sr.Mat = Material::Additive(); }, true, 0.02f},
      {"ash and flash, three passes", [] { return Spot(32); }, {7.5f, -3}, {1.5f, 1.5f}, ash(0.5f, 0.3f), true, 0.02f},
      {"one region of an atlas", [] { return Checker(16, FilterMode::Point); }, {-7, 0}, {1, 1},
       [](SpriteRenderer& sr) {
         sr.Sprite = Sprite::Create(sr.Sprite->Tex, {3, 5, 7, 6}, {0.5f, 0.5f}, 1.6f);
       },
       true, 0.03f},
      {"larger than the screen every way", [] { return Spot(64); }, {0.7f, -0.4f}, {5, 3.5f}, none, true, 0.06f},
      {"mirrored stays geometry", [] { return Checker(8, FilterMode::Point); }, {7, 0.3f}, {3.7f, 3.7f},
       [](SpriteRenderer& sr) { sr.FlipX = true; }, false, 0.02f},
      {"turned stays geometry", [] { return Checker(8, FilterMode::Point); }, {7, 0.3f}, {3.7f, 3.7f},
       [](SpriteRenderer& sr) { sr.Owner()->LocalRotation = 20; }, false, 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Scene::Clear();
    Node* cam = Scene::Create("camera");
    cam->Tag = Camera::MainTag;
    cam->AddCamera()->Background = {0.1f, 0.1f, 0.3f, 1};
    Node* n = Scene::Create("sprite");
    n->LocalPosition = Vec3(c.At);
    n->LocalScale = {c.Scale.x, c.Scale.y, 1};
    SpriteRenderer* sr = n->AddSprite();
    TexturePtr tex = c.Tex();
    sr->Sprite = Sprite::Whole(tex, float(tex->Width()) / 4);  // four units across, unscaled
    c.Setup(*sr);

    const Picture small = Draw(W, H, {0, 0}, {W, H});
    const Picture whole = Draw(3 * W, 3 * H, {W, H}, {W, H});
    EXPECT_EQ(small.Copies > 0, c.Copied);
    // Texel edges may move by one pixel (SDL steps through each piece on its own, and
    // through a whole sprite in fixed point); every other pixel matches.
    auto close = [](Color a, Color b) {
      return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) <= 8 / 255.f;
    };
    int differ = 0, moved = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const Color a = small.Px[size_t(y * W + x)];
        if (close(a, whole.Px[size_t(y * W + x)])) continue;
        ++moved;
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            near |= nx >= 0 && ny >= 0 && nx < W && ny < H && close(a, whole.Px[size_t(ny * W + nx)]);
          }
        if (!near) ++differ;
      }
    // SDL's triangle rasteriser is not quite the same at every offset either.
    EXPECT_LE(differ, c.Copied ? 0 : W * H / 2000) << "moved " << moved;
    EXPECT_LE(moved, int(c.MaxMoved * W * H)) << "moved " << moved;
  }
}

TEST_F(RenderCopyTest, CopiesAndGeometryKeepTheDrawOrder) {
  Node* cam = Scene::Create("camera");
  cam->Tag = Camera::MainTag;
  cam->AddCamera()->Background = {0, 0, 0, 1};
  auto solid = [](Color c) {
    auto t = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel(x, y, c);
    return t;
  };
  struct Layer {
    Color C;
    float Size, Turn;
  };
  const Layer layers[] = {{{1, 0, 0, 1}, 6, 0}, {{0, 1, 0, 1}, 4, 45}, {{0, 0, 1, 1}, 2, 0}};
  std::vector<TexturePtr> keep;
  for (int i = 0; i < 3; ++i) {
    Node* n = Scene::Create("layer");
    n->LocalRotation = layers[i].Turn;
    SpriteRenderer* sr = n->AddSprite();
    keep.push_back(solid(layers[i].C));
    sr->Sprite = Sprite::Whole(keep.back(), 4 / layers[i].Size);
    sr->SortingOrder = i;
  }
  Screen::Set(W, H);
  Camera::Main()->OrthographicSize = H / 20.f;
  auto target = OffscreenTarget::Create(W, H);
  RenderBackend backend(target->Renderer());
  backend.RenderFrame(GuiDrawList{});
  EXPECT_EQ(backend.Stats().Copies, 2);
  EXPECT_EQ(backend.Stats().DrawCalls, 3);
  auto at = [&](Vec2 w) { return target->ReadPixel(W / 2 + int(w.x * 10), H / 2 - 1 - int(w.y * 10)); };
  const Color red = at({2.8f, 2.8f}), green = at({0, 2.5f}), blue = at({0.5f, 0.5f});
  EXPECT_GT(red.r, 0.9f);
  EXPECT_GT(green.g, 0.9f);
  EXPECT_LT(green.r, 0.1f);
  EXPECT_GT(blue.b, 0.9f);
  EXPECT_LT(blue.g, 0.1f);
}

}  // namespace
}  // namespace sb
