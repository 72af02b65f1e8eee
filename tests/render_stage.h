// An off-screen stage for render tests: a main camera over a software target and a
// backend, pixel reads by world position, so tests can check what a picture shows
// and write it to a PNG to look at.
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/camera.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace sb {

struct RenderStage {
  std::unique_ptr<OffscreenTarget> Target;
  std::unique_ptr<RenderBackend> Backend;
  Camera* Cam = nullptr;
  int W = 0, H = 0;

  // Sets the screen to w x h and puts a main camera at camPos; false without a target.
  bool Open(int w, int h, Vec3 camPos, float camSize, Color background) {
    W = w;
    H = h;
    Screen::Set(w, h);
    Target = OffscreenTarget::Create(w, h);
    if (!Target) return false;
    Backend = std::make_unique<RenderBackend>(Target->Renderer());
    Node* cam = Scene::Create("camera");
    cam->Tag = Camera::MainTag;
    cam->LocalPosition = camPos;
    Cam = cam->AddCamera();
    Cam->OrthographicSize = camSize;
    Cam->Background = background;
    return true;
  }
  // Frees the backend and the target, in that order; the test context puts the scene
  // and the screen back after the test.
  void Close() {
    Backend.reset();
    Target.reset();
    Cam = nullptr;
  }
  void Draw() { Backend->RenderFrame(GuiDrawList{}); }
  // The drawn colour at a world position.
  Color At(Vec2 world) const {
    Vec3 s = Cam->WorldToScreenPoint(Vec3(world));
    return Target->ReadPixel(int(s.x), H - 1 - int(s.y));
  }
  static float Distance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
  }
};

}  // namespace sb
