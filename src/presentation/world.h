// World: the scene service that draws the rooms. For a floor it lays the backdrop, the
// tiled floor in the building's pattern, the back wall with its panels, windows,
// picture and clock, the trims and side walls, the stair steps, the furniture (pictures
// or shape figures) and a blanket of smoke; it also builds the two special arenas, the
// roof and the forest. During play it drifts the smoke and blows it away in spreading
// waves wherever a fire is put out or a duck rescued, and everywhere on a floor clear.
//
// It owns the depth rules every floor object follows: the sort order by height on
// screen (Order), the perspective scale (Depth) and the soft ground shadow (Shadow).
//
// A floor is reproducible: Build draws every random choice of the room, scenery
// included, from one seeded generator in a fixed order, so the same chapter, floor and
// stage always come out the same (as long as the same furniture pictures exist: a
// missing picture draws a stand-in kind, which shifts the rest of the floor). Drawing
// during play never touches that generator; the smoke's odd random direction comes
// from the free source.
//
// Each built room gets one scene node that holds all its pictures; they live until
// DestroyRoom, which must run before the room itself is freed (the service keeps the
// rooms whose smoke it animates).
#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

class Fx;
class Node;
class Room;
class SeededRandom;
class SpriteRenderer;
struct Fog;
struct WorldTheme;

class World : public Behaviour {
 public:
  // Sort orders of the layers; floor objects sort by Order(y) in between.
  static constexpr int OrderOutside = -32000;
  // How much wider and taller than its room the backdrop is: past the edges of the
  // camera's view on any screen, upright or landscape, wherever the camera rests.
  static constexpr float BackdropMargin = 120;
  static constexpr int OrderFloor = -30000;
  static constexpr int OrderRug = -29000;
  static constexpr int OrderWall = -26000;
  static constexpr int OrderFurnitureShift = -5000;  // furniture always sits under the actors
  static constexpr int OrderFog = 6000;
  // Perspective scale at the front edge and at the back wall.
  static constexpr float DepthFront = 1.2f;
  static constexpr float DepthBack = 0.78f;

  // Height of the room being built or played: the perspective scale follows it.
  static inline float CurrentH = 15;

  // A prop of the forest arena: picture name, drawn height and the width of what stands
  // on the ground (a trunk, a bush, a rock), before perspective.
  struct ForestProp {
    std::string_view Name;
    float H;
    float Foot;
  };
  static const std::array<ForestProp, 7>& ForestProps();
  // The five layouts of a floor's main furniture, as fractions of the room size.
  static const std::array<std::vector<Vec2>, 5>& Layouts();
  // The stand-in furniture kinds (sofa, shelf, plant, table, lamp) used when a
  // theme's picture is missing: picture names, widths and heights.
  static constexpr int GenericKinds = 5;
  static const std::array<std::string_view, GenericKinds>& GenericNames();
  static const std::array<float, GenericKinds>& GenericW();
  static const std::array<float, GenericKinds>& GenericH();

  // The colour of every ground shadow: a faint warm brown.
  static constexpr Color ShadowColor{0.3f, 0.22f, 0.16f, 0.22f};

  // 10000 - round(100·y), halves to even: nearer the front draws on top.
  static int Order(float y);
  // 1.2 at the front edge down to 0.78 at the back wall of the current room.
  static float Depth(float y);
  // A soft ground oval w wide under parent at the local point at.
  static SpriteRenderer* Shadow(Node* parent, Vec2 at, float w, int order);
  // c brightened and dimmed by a little random amount (two draws); alpha 1.
  static Color Jitter(Color c, SeededRandom& rng, float k);

  void SetFx(Fx* fx) { _fx = fx; }
  // False while nothing of the world is drawn (the sleep screen, a headless frame with
  // no screenshot due): the waiting smoke
  // stops swaying; clearing waves still run, so the smoke is right on waking.
  bool Seen = true;

  // The room of one floor (floor 0..4 of building chapter, sized for stage), laid out,
  // furnished, drawn, with its fire spots and smoke.
  std::unique_ptr<Room> Build(int chapter, int floor, int stage);
  // The roof arena of the boss fight, training and supply defence.
  std::unique_ptr<Room> BuildRoof(int chapter);
  // The forest arena, with up to `fires` fire spots.
  std::unique_ptr<Room> BuildForest(int level, int fires);
  // Removes every picture and smoke puff of the room; the caller then frees it.
  void DestroyRoom(Room* room);

  // The floor tiles in the theme's pattern (draws from rng as its pattern needs).
  void BuildFloor(Room& room, const WorldTheme& theme, SeededRandom& rng);
  // The smoke grid over the room and the wall band (five draws per puff).
  void BuildFog(Room& room, SeededRandom& rng, float density);

  // Clears the smoke within radius + 0.8 of center in a wave, starting now.
  void Restore(Room* room, Vec2 center, float radius);
  // Clears all the remaining smoke in a wave from the room's centre.
  void RestoreAll(Room* room);
  // Schedules every waiting puff within radius of center to clear, nearest first.
  void ClearFog(Room* room, Vec2 center, float radius, double now);

  // The host's frame: the smoke moves on game time (Time::Now()).
  void Step() override;
  // One frame of smoke dt seconds after the last, on the service's own clock (tests,
  // and any caller that drives the service without the host).
  void Tick(float dt);
  // The clock of every clearing wave: game time as of the last frame.
  double Now() const { return _now; }
  // Puffs currently scheduled or clearing.
  int ClearingCount() const { return int(_fogAnim.size()); }
  // Rooms whose smoke is animated.
  int FogRoomCount() const { return int(_fogRooms.size()); }
  // The scene node holding the room's pictures; null for a room this service did not build.
  Node* RootOf(const Room* room) const;

 private:
  // Scenery pieces, recorded in the room so they can be destroyed with it.
  SpriteRenderer* Fixed(Room& r, SpritePtr sp, Color c, Vec2 pos, Vec2 scale, int order);
  SpriteRenderer* Add(Room& r, SpritePtr sp, Color target, Vec2 pos, Vec2 scale, int order);
  SpriteRenderer* Slot(Room& r, std::string_view slot, const SpritePtr& fallback, Color c, Vec2 pos,
                       Vec2 size, int order);
  SpriteRenderer* MakePiece(Room& r, SpritePtr sp, Color c, Vec2 pos, Vec2 scale, int order, bool fixed);
  // A new room with its scene node.
  std::unique_ptr<Room> NewRoom();

  // The back of a floor: backdrop, grout, tiles, rug, walls, windows, stairs.
  void BuildScenery(Room& room, const WorldTheme& theme, SeededRandom& rng);
  void BuildWall(Room& room, const WorldTheme& theme);
  void BuildRug(Room& room, const WorldTheme& theme);
  void Planks(Room& room, const WorldTheme& theme, SeededRandom& rng);
  void Grid(Room& room, const WorldTheme& theme, SeededRandom& rng, bool marble);
  void Carpet(Room& room, const WorldTheme& theme);
  void Stone(Room& room, const WorldTheme& theme, SeededRandom& rng);
  void Tatami(Room& room, const WorldTheme& theme, SeededRandom& rng);
  // One tile of the floor: cell [x0, x1] x [y0, y1] shrunk by gap.
  void Tile(Room& room, Color c, float x0, float x1, float y0, float y1, float gap, int order);

  // Floor layout (the fire subsystem's rules).
  bool KeepClear(const Room& room, Vec2 foot, float d) const;
  // The solid block of a piece w wide standing on foot, reaching depth toward the back.
  static Rect Footprint(Vec2 foot, float w, float depth);
  // Draws a piece (its picture, or a stand-in figure) and returns the footprint a floor gives it.
  Rect StandProp(Room& room, std::string_view slot, Vec2 foot, float h, const WorldTheme& theme,
                 SeededRandom& rng);
  // A piece drawn and its footprint blocked.
  void Prop(Room& room, std::string_view slot, Vec2 foot, float h, const WorldTheme& theme,
            SeededRandom& rng);
  float AddFurniture(Room& room, int kind, Vec2 foot, const WorldTheme& theme, SeededRandom& rng);
  void Furnish(Room& room, const WorldTheme& theme, SeededRandom& rng);
  void PlaceFires(Room& room, int n, SeededRandom& rng);
  // A picture standing on foot, h high, at its row's perspective; returns its drawn width.
  float StandPicture(Room& room, const SpritePtr& sp, Vec2 foot, float h);
  // The figure of a forest prop whose picture is missing; false for any other piece.
  bool ForestFigure(Room& room, Vec2 foot, int order);
  // The soft oval a piece of furniture stands on, just beneath it.
  void GroundShadow(Room& room, Vec2 foot, float w, int order);
  // The shape figure of a stand-in furniture kind.
  void FurnitureShape(Room& room, int kind, Vec2 foot, const WorldTheme& theme, SeededRandom& rng);

  // Roof and forest builders.
  void RoofScenery(Room& room, const WorldTheme& theme);
  void ForestScenery(Room& room, SeededRandom& rng);
  void ScatterForest(Room& room, const WorldTheme& theme, SeededRandom& rng, std::vector<Vec2>& props);
  void ForestFires(Room& room, int fires, SeededRandom& rng, const std::vector<Vec2>& props);

  // Smoke.
  void Puff(Room& room, const SpritePtr& sp, const char* name, Vec2 pos, float size, Color c, int order,
            float seed);
  void Schedule(Room& room, Fog& f, double at, Vec2 away);
  void DropRoom(const Room* room);
  // Drifts the waiting smoke and moves the clearing puffs to the current time.
  void Animate();

  float _fd = 1;               // perspective of the furniture piece being drawn; 1 otherwise
  Vec2 _ff;                    // that piece's foot point
  std::string_view _standFor;  // the picture a stand-in piece is drawn for
  Fx* _fx = nullptr;
  double _now = 0;
  struct Clearing {
    Room* R;
    Fog* F;
  };
  std::vector<Clearing> _fogAnim;  // puffs scheduled or clearing, with their room
  std::vector<Room*> _fogRooms;    // rooms whose smoke is alive
  std::vector<std::pair<const Room*, Node*>> _roots;
};

}  // namespace sb
