// PetActor: one pet brought along, drawn as a small animated sprite that trots after
// its duck. It shows the pet's three frame pictures when they exist; without them it
// is built from shapes (body, head, ears or fins, eyes) in the pet's own colours, so
// pets never vanish for want of art. Drawing only: it never touches a seeded generator.
#pragma once
#include <array>
#include <vector>

#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

class Node;
class Room;
class SpriteRenderer;

class PetActor {
 public:
  int Id = -1;

  // frames: the three frame pictures, or empty for the shape pet.
  PetActor(int id, std::vector<SpritePtr> frames, Vec2 at);
  PetActor(const PetActor&) = delete;
  PetActor& operator=(const PetActor&) = delete;
  // Leaves the node alone: the scene may already be gone; Destroy removes it.
  ~PetActor() = default;

  // The shape pet's body and belly colours (for portraits without pictures).
  static Color BodyColor(int id);
  static Color BellyColor(int id);

  // One piece of the shape pet: a circle, square or triangle at a place (pet units,
  // y up, the pet standing about the origin), its size, colour, draw order and turn.
  enum class PartShape { Circle, Square, Triangle };
  struct ShapePart {
    Vec2 At, Size;
    PartShape Shape = PartShape::Circle;
    Color Tint;
    int Order = 0;
    float Turn = 0;
  };
  struct ShapeParts {
    std::array<ShapePart, 20> Part{};
    int Count = 0;
  };
  // The pieces of pet id's shape, in the order they are listed (not sorted by Order).
  // Parts 0 and 1 are the two feet. The world's shape pet and the panel portraits
  // both draw from this, so a pet looks the same in both.
  static ShapeParts Shapes(int id);

  // One frame: walks towards goal (jumps when far), bobs, faces where it goes.
  void Tick(float dt, Vec2 goal, const Room* room);
  void Destroy();
  Vec2 Pos() const { return _pos; }
  float FaceSign() const { return _face; }
  Node* Root() const { return _tr; }

 private:
  void BuildShapes();

  std::vector<SpritePtr> _f;
  SpriteRenderer* _sr = nullptr;  // the frame sprite (null for the shape pet)
  Node* _tr = nullptr;            // the pet's node
  Node* _look = nullptr;          // what bobs and mirrors: the sprite or the shapes
  std::array<Node*, 2> _legs{};   // the shape pet's two feet, swapped while walking
  Vec2 _pos;
  float _t = 0, _face = 1, _h = 0.82f;
};

}  // namespace sb
