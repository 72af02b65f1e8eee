// The look and contents of one building theme: its name, room type, typical fire,
// colours, floor tiles and furniture. Themes are built once at start-up and shared by
// every floor of their buildings; nothing changes them afterwards.
#pragma once
#include <string>
#include <vector>

#include "base/fire_kind.h"
#include "base/room_type.h"
#include "platform/math.h"

namespace sb {

// Tile pattern of a room's floor.
enum class FloorStyle { Planks = 0, Checker = 1, Carpet = 2, Marble = 3, Stone = 4, Tatami = 5 };

// One piece of furniture a theme can place.
struct Prop {
  std::string Slot;  // furniture sprite name ("cafe_table"); missing art falls back to shapes
  float H = 1;       // height in world units the piece is drawn at
};

struct WorldTheme {
  std::string BuildingName;                      // shown to the player for the first ten buildings
  RoomType Room = RoomType::Cafe;                // all five floors share it (speech lines)
  std::vector<Prop> Back;                        // pieces for the slots along the back wall
  std::vector<Prop> Main;                        // pieces for the main slots of the room
  std::vector<Prop> Fill;                        // pieces for the filler slots
  bool Rug = false;                              // a rug lies in the middle of the room
  int Boss = 0;                                  // variant of this building's roof boss
  Color Wall, WallAlt, Trim, Roof, Window, Sky;  // walls, panels, trim, roof, glass, sky
  Color Floor, Floor2, Grout;                    // the two tile colours and the line between tiles
  std::vector<Color> Furniture;                  // tints for furniture and the rug
  sb::FloorStyle FloorStyle = sb::FloorStyle::Planks;
  float FloorUnit = 1;              // tile size in world units
  FireKind Fire = FireKind::Spark;  // the big fire of every floor and most ordinary fires
};

}  // namespace sb
