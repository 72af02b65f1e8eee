// The catalogue of the ten water tools: what each one does, how it is named, which
// box pools it can come out of, and how its sprite is found.
//
// The table is built on first use and never changes. A Tool value may come from a
// save or the command line and be out of range: every lookup here answers an invalid
// tool exactly as it answers the Cup (the starting tool, harmless everywhere), and
// never indexes a table with it. Code that must repair a loaded value asks IsValid.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tool.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

struct ToolInfo {
  sb::Tool Kind = sb::Tool::Cup;
  std::string Name;      // display name
  std::string Concept;   // design note on the attack; no screen shows it
  std::string Shape;     // design note on the area covered; no screen shows it
  float Interval = 1;    // seconds between shots before tier and spray speed
  float DamageMult = 1;  // one shot's damage as a multiple of the squad's power
  sb::Color Color;       // the tool's water
  float Range = 1;       // how close a duck walks before it stops and works
  sb::Aim Aim = sb::Aim::Nearest;
};

struct Tools {
  static constexpr int Count = 10;
  static constexpr int PoolCount = 6;  // one box pool per major

  // The ten records, indexed by the Tool value.
  static const std::array<ToolInfo, Count>& All();
  // True for the ten real tools.
  static bool IsValid(Tool t);
  // The tool's record; the Cup's for an invalid value.
  static const ToolInfo& Get(Tool t);
  // The short trait shown after the attack number; empty for the Cup and invalid values.
  static const std::string& Trait(Tool t);
  // The enumeration name in lower case ("watergun"), as sprite names use it.
  static std::string_view KeyName(Tool t);

  // The tools a box can yield at each major (the Cup is in none).
  static const std::array<std::vector<Tool>, PoolCount>& Pools();
  // The order in which the collection and the showcase walk the tools.
  static const std::vector<Tool>& DexOrder();
  // A uniformly random entry of the pool of the tier's major (clamped to the pools,
  // so tier 0 draws from major 0); uses the free random source.
  static Tool RandomTool(int tier);

  // The sprite names to try for an item, best first: "tool_<key>_<major>_<minor>",
  // "tool_<key>_<major>", "tool_<key>" (major at least 0; the starting cup asks for
  // "tool_cup_0_0" first).
  static std::array<std::string, 3> SpriteNames(Tool t, int tier);
  // The first of SpriteNames that `load` finds, or null.
  static SpritePtr Sprite(Tool t, int tier, const std::function<SpritePtr(const std::string&)>& load);
};

}  // namespace sb
