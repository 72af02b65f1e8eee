/*
 * Finds the active main camera and converts between world units and screen pixels, with
 * PixelsPerUnit as the one scale shared by both directions and the view rectangle.
 */
#include "platform/camera.h"

#include "platform/scene.h"
#include "platform/screen.h"

namespace sb {

Camera* Camera::Main() {
  for (Camera* c : Scene::Cameras())
    if (c->Enabled && c->_owner->Tag == MainTag && c->_owner->ActiveInHierarchy()) return c;
  return nullptr;
}

float Camera::Aspect() const { return float(Screen::Width()) / float(Screen::Height()); }

// A height of 600 and a size of 10 give 600 / 20 = 30 pixels per unit. The floor on the size keeps
// zero or negative values from dividing by zero or mirroring the view.
float Camera::PixelsPerUnit() const {
  float half = OrthographicSize > 1e-6f ? OrthographicSize : 1e-6f;
  return float(Screen::Height()) / (2 * half);
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  Vec3 c = _owner->Position();
  float k = PixelsPerUnit();
  return {(p.x - c.x) * k + Screen::Width() * 0.5f, (p.y - c.y) * k + Screen::Height() * 0.5f, p.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Vec3 c = _owner->Position();
  float k = PixelsPerUnit();
  return {(s.x - Screen::Width() * 0.5f) / k + c.x, (s.y - Screen::Height() * 0.5f) / k + c.y, s.z + c.z};
}

Rect Camera::ViewRect() const {
  Vec3 c = _owner->Position();
  float k = PixelsPerUnit();
  float w = Screen::Width() / k, h = Screen::Height() / k;
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace sb
