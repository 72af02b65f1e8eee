// The orthographic camera: which part of the world is on screen, and how it is cleared.
//
// Contract:
// - A Camera lives on one Node (Node::AddCamera) and dies with it. The view is
//   centred on the node's world position; the node's rotation and scale are ignored.
// - OrthographicSize is the half-height of the view in world units (10 by default);
//   the half-width is that times Aspect() = Screen::Width / Screen::Height. y is up.
// - Main() is the first camera (in creation order) that is Enabled, whose node is
//   active in the hierarchy and tagged "MainCamera"; null when there is none.
// - CullingMask has one bit per node Layer (0..31): a renderer whose node's layer bit
//   is off is not drawn by this camera (the sleep screen hides the world this way).
// - Screen points are in pixels of Screen with the origin at the BOTTOM-left; z of a
//   screen point is the distance in front of the camera (world z - camera z), so
//   ScreenToWorldPoint(WorldToScreenPoint(p)) == p.
// - ClearMode SolidColor fills the screen with Background before the world is drawn;
//   Nothing leaves the previous picture (the backend decides what that is).
// - Leaves out: perspective, viewport rectangles and camera stacking.
#pragma once
#include <cstdint>

#include "platform/math.h"

namespace sb {

class Node;

enum class CameraClear { SolidColor, Nothing };

class Camera {
 public:
  static constexpr uint32_t Everything = 0xFFFFFFFFu;
  static constexpr const char* MainTag = "MainCamera";

  explicit Camera(Node* owner) : _owner(owner) {}
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  float OrthographicSize = 10;
  CameraClear ClearMode = CameraClear::SolidColor;
  Color Background = Color::Black();
  uint32_t CullingMask = Everything;
  bool Enabled = true;

  static Camera* Main();

  float Aspect() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;
  bool SeesLayer(int layer) const { return (CullingMask >> (layer & 31)) & 1u; }
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // The visible world rectangle (x, y is its bottom-left corner).
  Rect ViewRect() const;

  Node* Owner() const { return _owner; }

 private:
  Node* _owner;
};

}  // namespace sb
