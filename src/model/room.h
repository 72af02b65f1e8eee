// One floor (or side-mode arena): a rectangle of W x H world units with its entrance,
// stairs and big-fire spot, the lists the floor builder fills, the solid furniture
// footprints and the navigation grid over them. x runs from the left wall (0) to the
// right wall (W), y from the front edge (0) to the back wall (H).
//
// The room answers three geometric questions: is a point inside a block, push a point
// out of the blocks, and clamp a point into the walkable area. Its navigation grid
// keeps a pointer back to it, so a room stays where it was made (no copies, no moves):
// hold it by pointer.
#pragma once
#include <memory>
#include <vector>

#include "base/config.h"
#include "base/room_type.h"
#include "base/world_theme.h"
#include "model/nav.h"
#include "model/scenery.h"
#include "platform/math.h"

namespace sb {

class Room {
 public:
  int Chapter = 1;  // building number
  int Floor = 0;    // zero-based; 5 for the roof and the forest
  WorldTheme Theme;
  RoomType Type = RoomType::Cafe;
  float W = Config::RoomW;
  float H = Config::RoomH;
  float WallH = Config::WallH;  // back-wall band drawn above y = H
  std::vector<Piece> Pieces;
  std::vector<Vec2> FireSpots;  // the last one is the big fire's
  std::vector<Vec2> SurvivorSpots;
  Vec2 Entry;  // where the squad enters; the navigation flood starts here
  Vec2 Stairs;
  Vec2 BigFire;
  std::vector<Fog> Fogs;
  std::vector<Rect> Blocks;      // solid furniture footprints (x, y is the lower-left corner)
  std::unique_ptr<sb::Nav> Nav;  // made once every block is placed

  Room() = default;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  // p lies strictly inside some block grown by r on all four sides.
  bool Blocked(Vec2 p, float r) const;
  // p pushed onto the nearest edge of every grown block it is inside (up to three
  // passes, for overlapping blocks), then clamped.
  Vec2 Resolve(Vec2 p, float r) const;
  // x into [0.5, W - 0.5], y into [0.45, H - 0.35]: where a duck may stand.
  Vec2 Clamp(Vec2 p) const;
};

}  // namespace sb
