// A trapped duck waiting on a floor to be rescued. It shivers, sooty, until a squad
// member comes near with no fire burning beside it; then it is washed clean, hops for
// joy and stays on the floor, happy, until the next floor replaces it.
//
// The look is a picture when the asset folder has one (a four-frame "npc_<k>_f" set of
// the building's theme, else a "survivor_<v>_f" set or a single "survivor_<v>" picture)
// and otherwise a duck of five circles. The game decides when a rescue happens and
// what it pays; this record only changes how the duck looks. Drawing reads the free
// random source and the clock, never a seeded generator.
#pragma once
#include <vector>

#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

class Node;
class SpriteRenderer;

class Survivor {
 public:
  Vec2 Pos;              // where it stands on the floor
  int Floor = 0;         // the floor it belongs to
  bool Rescued = false;  // goes true once, never back
  float TalkT = 0;       // seconds until its next call for help
  Node* Root = nullptr;  // its scene node; null for a bare record

  // A bare record with no visuals, for rules that need a survivor and nothing on screen.
  Survivor() = default;
  // A trapped duck under parent at pos on floor; theme is the building's theme index
  // (0..9), or negative for none (no theme pictures are looked for).
  Survivor(Node* parent, Vec2 pos, int floor, int theme);
  Survivor(const Survivor&) = delete;
  Survivor& operator=(const Survivor&) = delete;

  // Marks it rescued and shows it clean and happy; a second call changes nothing.
  void Rescue();
  // Shivering while trapped, the joyful hop after the rescue; nothing without a node.
  void Tick(float dt);

  // Whether it is drawn from a picture rather than circles.
  bool IsArt() const { return _art != nullptr; }

 private:
  friend struct SurvivorAccess;

  // Finds the theme's frame set, the plain set or the single picture; false for none.
  bool FindArt(int theme, int variant);
  void BuildArt(int order);
  void BuildShapes(Color body, int order);
  // Shows sprite on the picture, scaled to the drawn height.
  void Show(const SpritePtr& sprite);

  std::vector<SpriteRenderer*> _parts;  // body, head, beak, eye, tear (shape look)
  std::vector<Color> _colors;           // their clean colours
  float _t = 0;     // seconds since the rescue
  float _seed = 0;  // random phase 0..10, so neighbours do not shiver in step
  SpriteRenderer* _art = nullptr;
  SpritePtr _happy;               // the rescued picture; may be null
  std::vector<SpritePtr> _anim;   // four frames, or empty for a single picture
  const Sprite* _shown = nullptr;  // the sprite on the picture now
};

}  // namespace sb
