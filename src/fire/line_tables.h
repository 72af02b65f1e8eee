// The words of the trapped ducks and of the celebration banners: fixed for the whole
// run. The speech decks shuffle these; the banners pick one template and fill in "{0}"
// and "{1}".
#pragma once
#include <array>
#include <string_view>

#include "base/room_type.h"

namespace sb {

struct LineTables {
  // Calls for help any trapped duck may shout, and the thanks any rescued one may say.
  static const std::array<std::string_view, 16> Help;
  static const std::array<std::string_view, 12> Thanks;
  // Lines that fit one room type, by RoomType.
  static const std::array<std::array<std::string_view, 6>, RoomTypeCount> HelpBy;
  static const std::array<std::array<std::string_view, 5>, RoomTypeCount> ThanksBy;

  // Banner templates: "{0}" is the first argument, "{1}" the second.
  static const std::array<std::string_view, 6> FloorClear;     // {0} floor number
  static const std::array<std::string_view, 4> BuildingClear;  // {0} building name
  static const std::array<std::string_view, 4> BossClear;      // {0} boss level
  static const std::array<std::string_view, 5> NewItem;        // {0} tool name
  static const std::array<std::string_view, 4> Unlock;         // {0} content name
  static const std::array<std::string_view, 3> Join;           // {0} squad size, {1} its maximum
  static const std::array<std::string_view, 4> BossAppear;
};

}  // namespace sb
