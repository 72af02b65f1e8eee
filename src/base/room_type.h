// What kind of room a building holds; it picks the trapped ducks' speech lines. One
// per building theme, in the order the themes' lines are stored.
#pragma once

namespace sb {

enum class RoomType {
  Cafe = 0,
  Office = 1,
  Living = 2,
  Library = 3,
  Kitchen = 4,
  Orchard = 5,
  Dept = 6,
  Mill = 7,
  Light = 8,
  Inn = 9,
};

constexpr int RoomTypeCount = 10;

}  // namespace sb
