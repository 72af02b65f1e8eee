// The interface fixture drawing into an off-screen target at phone and desktop sizes:
// pictures written to /tmp/soakbill_<panel>_<state>_<size>.png to be looked at, and the
// pixels of a canvas point read back.
#pragma once
#include <memory>
#include <string>

#include "platform/render_sdl.h"
#include "render_stage.h"
#include "ui/ui_fixture.h"

namespace sb {

class RenderTest : public UiTest {
 protected:
  struct Size {
    int W, H;
    float Notch;  // top inset in pixels
  };
  static constexpr Size Sizes[] = {{540, 960, 0}, {1080, 2340, 80}, {1280, 720, 0}};

  explicit RenderTest(std::string panel) : _panel(std::move(panel)) {}

  bool Open(Size s) {
    Screen::Set(s.W, s.H, Rect(0, 0, float(s.W), float(s.H) - s.Notch));
    _target = OffscreenTarget::Create(s.W, s.H);
    if (!_target) return false;
    _backend = std::make_unique<RenderBackend>(_target->Renderer());
    return true;
  }
  void Close() {
    _backend.reset();
    _target.reset();
  }
  void Shoot(const std::string& state) {
    Repaint();
    _backend->RenderFrame(Gui::DrawList());
    const std::string name = state + "_" + std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height());
    EXPECT_TRUE(_backend->SavePng("/tmp/soakbill_" + _panel + "_" + name + ".png")) << name;
  }
  Color PixelAt(Vec2 canvas) const {
    const Vec2 s = ToScreen(canvas);
    return _target->ReadPixel(int(s.x), int(s.y));
  }
  static float Distance(Color x, Color y) { return RenderStage::Distance(x, y); }

 private:
  std::string _panel;
  std::unique_ptr<OffscreenTarget> _target;
  std::unique_ptr<RenderBackend> _backend;
};

}  // namespace sb
