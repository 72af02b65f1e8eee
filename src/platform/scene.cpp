/*
 * Keeps every node in one process-wide state object, created on first use, and implements the
 * transforms, reparenting and destruction of the tree. Destruction takes two steps: Destroy
 * unlinks a subtree and has Kill mark it dead, then Flush deletes it later, so pointers held
 * during a frame stay readable until that point. The root, pending and camera lists must agree
 * with the links between nodes, so code that moves or kills a node updates both.
 */
#include "platform/scene.h"

#include <algorithm>
#include <cmath>

#include "platform/host_internal.h"
#include "platform/log.h"

namespace sb {

namespace {

struct SceneState {
  SceneState() {
    // Owned behaviours unregister from the host when they die; make sure the host's
    // list outlives this state at exit.
    HostRegistry::List();
  }
  // Destroy takes the root out of the list through Detach, which is what ends the loop.
  ~SceneState() {
    while (!roots.empty()) Scene::Destroy(roots.back());
    Scene::Flush();
  }

  std::vector<Node*> roots;
  // Holds only the top of each subtree; ~Node deletes the descendants, so listing them too would
  // free them twice.
  std::vector<Node*> pending;   // destroyed subtrees awaiting Flush
  std::vector<Node*> flushing;  // Flush's working copy, capacity kept
  std::vector<Camera*> cameras;
  uint32_t serial = 0;
  // Falls in Kill, not in Flush, so pending nodes are not counted.
  int live = 0;
  bool inFlush = false;
};

SceneState& State() {
  static SceneState s;
  return s;
}

void EraseOne(std::vector<Node*>& v, Node* n) {
  auto it = std::find(v.begin(), v.end(), n);
  if (it != v.end()) v.erase(it);
}

}  // namespace

// ---- Node ----------------------------------------------------------------

Node::~Node() {
  // Deepest first, and behaviours before components: a behaviour's destructor may
  // still look at its node's sprite.
  for (Node* c : _children) delete c;
  _behaviours.clear();
}

void Node::AttachBehaviour(std::unique_ptr<Behaviour> b) {
  if (!b) return;
  if (_dead) HostRegistry::Remove(b.get());  // a dead node's behaviours are never driven
  _behaviours.push_back(std::move(b));
}

// Leaves the node in no list at all: the caller must link it again or hand it to pending, or it
// leaks.
void Node::Detach() {
  if (_parent)
    EraseOne(_parent->_children, this);
  else
    EraseOne(State().roots, this);
  _parent = nullptr;
}

// Testing _dead on this node alone is enough, because Kill marks a whole subtree and dead nodes
// are refused as parents.
bool Node::ActiveInHierarchy() const {
  if (_dead) return false;
  for (const Node* n = this; n; n = n->_parent)
    if (!n->_active) return false;
  return true;
}

Affine Node::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Each ancestor multiplies from the left, so the nearest parent applies first: local x 2 under
  // an unrotated parent at x 10 with scale 3 lands at 10 + 3 * 2 = 16.
  for (const Node* p = _parent; p; p = p->_parent) m = p->LocalMatrix() * m;
  return m;
}

void Node::SetPosition(Vec3 world) {
  LocalPosition = _parent ? _parent->WorldMatrix().Inverse().Apply(world) : world;
}

// Axis lengths lose their sign, so flips are counted along the chain: x scales of -2 under -3,
// unrotated, give +6.
Vec3 Node::LossyScale() const {
  Affine m = WorldMatrix();
  float sx = 1, sy = 1;
  for (const Node* n = this; n; n = n->_parent) {
    if (n->LocalScale.x < 0) sx = -sx;
    if (n->LocalScale.y < 0) sy = -sy;
  }
  return {m.X.Magnitude() * sx, m.Y.Magnitude() * sy, m.ZScale};
}

bool Node::SetParent(Node* parent, bool keepWorldPosition) {
  if (_dead || (parent && parent->_dead)) {
    Logs::Warning("Node::SetParent: '" + Name + "' or its new parent is destroyed");
    return false;
  }
  // The walk starts at the new parent itself, so parenting a node to itself is refused as well.
  for (Node* p = parent; p; p = p->_parent)
    if (p == this) {
      Logs::Warning("Node::SetParent: '" + Name + "' cannot become its own ancestor");
      return false;
    }
  if (parent == _parent) return true;
  // Must be read before Detach clears _parent, or the old ancestors would drop out of the matrix.
  Affine world = WorldMatrix();
  Detach();
  _parent = parent;
  (parent ? parent->_children : State().roots).push_back(this);
  if (!keepWorldPosition) return true;

  // Re-express the old world transform under the new parent. A mirrored node stays
  // mirrored along x (its facing) rather than turning upside down by 180 degrees.
  Affine local = parent ? parent->WorldMatrix().Inverse() * world : world;
  // For a local x axis of (-2, 0) and y axis of (0, 1), a node already mirrored gets sx = -2,
  // rotation 0 and sy = -2 / -2 = 1. With sx = +2 the same matrix would read as 180 degrees and sy
  // = -1.
  float sx = local.X.Magnitude();
  if (LocalScale.x < 0) sx = -sx;
  // A zero-length x axis has no direction and cannot be divided by, so the old rotation and the
  // plain y length are used.
  float rot = sx != 0 ? std::atan2(local.X.y / sx, local.X.x / sx) * Rad2Deg : LocalRotation;
  float sy = sx != 0 ? local.Determinant() / sx : local.Y.Magnitude();
  LocalPosition = local.T;
  LocalRotation = rot;
  LocalScale = {sx, sy, local.ZScale};
  return true;
}

sb::SpriteRenderer* Node::AddSprite() {
  // The serial is drawn only on the first call, so asking again does not change the renderer's
  // place among equal sorting orders.
  if (!_sprite) _sprite = std::make_unique<sb::SpriteRenderer>(this, Scene::NextSerial());
  return _sprite.get();
}

sb::LineRenderer* Node::AddLine() {
  if (!_line) _line = std::make_unique<sb::LineRenderer>(this, Scene::NextSerial());
  return _line.get();
}

sb::SortingGroup* Node::AddSortingGroup() {
  if (!_group) _group = std::make_unique<sb::SortingGroup>(this, Scene::NextSerial());
  return _group.get();
}

sb::Camera* Node::AddCamera() {
  if (!_camera) {
    _camera = std::make_unique<sb::Camera>(this);
    // Kill has already run for a dead node and would not take this camera out of the list again.
    if (!_dead) State().cameras.push_back(_camera.get());
  }
  return _camera.get();
}

// ---- Scene ---------------------------------------------------------------

uint32_t Scene::NextSerial() { return ++State().serial; }

Node* Scene::Create(std::string_view name, Node* parent) {
  SceneState& s = State();
  if (parent && parent->_dead) {
    Logs::Warning("Scene::Create: parent of '" + std::string(name) + "' is destroyed; created at the root");
    parent = nullptr;
  }
  Node* n = new Node(name);
  n->_parent = parent;
  (parent ? parent->_children : s.roots).push_back(n);
  ++s.live;
  return n;
}

// Expects a live node. Subtrees destroyed earlier were detached, so the recursion meets each node
// once and the live count stays right.
void Scene::Kill(Node* n) {
  SceneState& s = State();
  n->_dead = true;
  --s.live;
  for (auto& b : n->_behaviours) HostRegistry::Remove(b.get());
  if (n->_camera) {
    auto it = std::find(s.cameras.begin(), s.cameras.end(), n->_camera.get());
    if (it != s.cameras.end()) s.cameras.erase(it);
  }
  for (Node* c : n->_children) Kill(c);
}

void Scene::Destroy(Node* node) {
  if (!node || node->_dead) return;
  // Only the top node is unlinked; the links below it stay, since Kill and later ~Node follow
  // them.
  node->Detach();
  // The subtree stops being drawn, found and driven now; its memory goes at Flush.
  Kill(node);
  State().pending.push_back(node);
}

// Needs no test for dead nodes, as Destroy has already unlinked them from the roots. Inactive
// nodes are still found.
Node* Scene::Find(std::string_view name) {
  struct Search {
    static Node* In(const std::vector<Node*>& nodes, std::string_view name) {
      for (Node* n : nodes) {
        if (n->Name == name) return n;
        if (Node* hit = In(n->Children(), name)) return hit;
      }
      return nullptr;
    }
  };
  return Search::In(State().roots, name);
}

void Scene::Flush() {
  SceneState& s = State();
  if (s.inFlush) return;  // a destructor destroying more nodes: the loop below gets them
  s.inFlush = true;
  while (!s.pending.empty()) {
    // Swapping first means a destructor that calls Destroy appends to pending, not to the vector
    // being iterated; the outer loop then takes another round.
    std::swap(s.flushing, s.pending);
    for (Node* n : s.flushing) delete n;
    s.flushing.clear();
  }
  s.inFlush = false;
}

void Scene::Clear() {
  SceneState& s = State();
  while (!s.roots.empty()) Destroy(s.roots.back());
  Flush();
}

const std::vector<Node*>& Scene::Roots() { return State().roots; }
const std::vector<Camera*>& Scene::Cameras() { return State().cameras; }
int Scene::NodeCount() { return State().live; }
int Scene::PendingCount() { return int(State().pending.size()); }

}  // namespace sb
