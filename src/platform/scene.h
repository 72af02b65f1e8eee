// The 2D scene: a process-wide tree of nodes carrying sprites, lines, sorting groups,
// cameras and behaviours, in the manner of a Unity 2D scene (y up, degrees about z).
//
// Contract:
// - Scene::Create makes a node (at the root, or under a parent) and owns it. A node
//   pointer stays valid until the node is destroyed and the scene is flushed.
// - Scene::Destroy(node) is safe at any moment of a frame, even from a behaviour of
//   that very node: the node and its subtree leave the tree at once (no longer drawn,
//   found, listed among children or driven by the host, Destroyed() true), but their
//   memory, components and owned behaviours are released only by Scene::Flush(),
//   which the host calls once per frame after every behaviour has stepped.
//   Destroying a destroyed node (or null) does nothing.
// - Children() lists children in the order they joined their parent. It changes when
//   a child is created, reparented or destroyed: copy it before destroying while
//   iterating over it.
// - A node's local transform is LocalPosition, LocalRotation (degrees counter-clockwise
//   about z) and LocalScale, applied scale, then rotate, then translate, under its
//   parent's. World transforms are computed on demand from the parent chain.
// - SetParent keeps the world position, rotation and scale when asked (exact unless a
//   non-uniformly scaled parent would need shear); it refuses (false, and a warning)
//   to make a node its own ancestor or to use a destroyed node.
// - SetActive(false) hides a node's subtree from drawing and from Camera::Main. It
//   does not pause behaviours: the host drives every live behaviour.
// - A node has at most one component of each kind: AddX() creates it on first call and
//   returns the existing one after; X() returns null when absent. Components die with
//   their node. Owned behaviours (AddBehaviour) die with it too.
// - Draw order (render_queue.h has the details): by SortingOrder; every renderer under
//   a SortingGroup's node sorts as one unit at the group's order, and by its own order
//   inside the group; ties keep creation order.
// - Single-threaded; the scene is never touched by the render backend except to read.
// - Leaves out: physics, animation, prefabs, serialisation, and 3D rotation.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/affine.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/line_renderer.h"
#include "platform/math.h"
#include "platform/sprite_renderer.h"

namespace sb {

// Sorts every renderer under its node as one unit (see render_queue.h).
class SortingGroup {
 public:
  explicit SortingGroup(Node* owner, uint32_t serial) : _owner(owner), _serial(serial) {}
  SortingGroup(const SortingGroup&) = delete;
  SortingGroup& operator=(const SortingGroup&) = delete;

  int SortingOrder = 0;
  bool Enabled = true;

  Node* Owner() const { return _owner; }
  uint32_t Serial() const { return _serial; }

 private:
  Node* _owner;
  uint32_t _serial;
};

class Node {
 public:
  std::string Name;
  std::string Tag;
  int Layer = 0;  // 0..31, tested against Camera::CullingMask
  Vec3 LocalPosition{};
  Vec3 LocalScale{1, 1, 1};
  float LocalRotation = 0;  // degrees about z

  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Node* Parent() const { return _parent; }
  // Null parent moves the node to the root. False when refused (see the contract).
  bool SetParent(Node* parent, bool keepWorldPosition = true);
  const std::vector<Node*>& Children() const { return _children; }

  void SetActive(bool active) { _active = active; }
  bool ActiveSelf() const { return _active; }
  bool ActiveInHierarchy() const;
  bool Destroyed() const { return _dead; }

  Affine LocalMatrix() const { return Affine::Trs(LocalPosition, LocalRotation, LocalScale); }
  Affine WorldMatrix() const;
  Vec3 Position() const { return WorldMatrix().T; }
  void SetPosition(Vec3 world);
  // World rotation in degrees.
  float Rotation() const { return WorldMatrix().RotationDegrees(); }
  // World scale: the lengths of the world axes, signed by the flips along the chain.
  Vec3 LossyScale() const;
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

  // The node owns the behaviour from now on; returns it for convenience.
  template <class T>
  T* AddBehaviour(std::unique_ptr<T> behaviour) {
    T* raw = behaviour.get();
    AttachBehaviour(std::unique_ptr<Behaviour>(std::move(behaviour)));
    return raw;
  }
  int BehaviourCount() const { return int(_behaviours.size()); }

  sb::SpriteRenderer* AddSprite();
  sb::SpriteRenderer* Sprite() const { return _sprite.get(); }
  sb::LineRenderer* AddLine();
  sb::LineRenderer* Line() const { return _line.get(); }
  sb::SortingGroup* AddSortingGroup();
  sb::SortingGroup* SortingGroup() const { return _group.get(); }
  sb::Camera* AddCamera();
  sb::Camera* Camera() const { return _camera.get(); }

 private:
  friend class Scene;
  Node(std::string_view name) : Name(name) {}
  ~Node();
  void AttachBehaviour(std::unique_ptr<Behaviour> b);
  void Detach();

  Node* _parent = nullptr;
  std::vector<Node*> _children;
  bool _active = true;
  bool _dead = false;
  std::vector<std::unique_ptr<Behaviour>> _behaviours;
  std::unique_ptr<sb::SpriteRenderer> _sprite;
  std::unique_ptr<sb::LineRenderer> _line;
  std::unique_ptr<sb::SortingGroup> _group;
  std::unique_ptr<sb::Camera> _camera;
};

class Scene {
 public:
  // A destroyed parent is replaced by the root (with a warning).
  static Node* Create(std::string_view name, Node* parent = nullptr);
  static void Destroy(Node* node);
  // First live node with that name, depth first from the roots; null when none.
  static Node* Find(std::string_view name);
  // Releases what Destroy set aside. The host calls it once per frame.
  static void Flush();
  // Destroys every node and flushes at once: for tests and for leaving the game.
  static void Clear();

  static const std::vector<Node*>& Roots();
  // Live cameras in creation order.
  static const std::vector<Camera*>& Cameras();
  // Live (not destroyed) nodes.
  static int NodeCount();
  // Destroyed nodes waiting for Flush.
  static int PendingCount();

 private:
  friend class Node;
  static uint32_t NextSerial();
  static void Kill(Node* n);
};

}  // namespace sb
