// How the other subsystems open and close the interface's panels: they call these
// rather than writing _ui.
#include <string_view>

#include "core/game.h"

namespace sb {

void Game::CloseMissionMenu(MissionKind kind) {
  switch (kind) {
    case MissionKind::Boss:
      _ui._bossMenu = false;
      break;
    case MissionKind::Training:
      _ui._trainMenu = false;
      break;
    case MissionKind::Forest:
      _ui._forestMenu = false;
      break;
    case MissionKind::Defend:
      _ui._defendMenu = false;
      break;
  }
}

void Game::CloseMetaPanel() { _ui._metaOpen = false; }

void Game::CloseSupplyPanel() { _ui._supplyOpen = false; }

void Game::OpenMissionReward() { _ui._misRewardOpen = true; }

// content is a bit number, not a mask: 3 ors in 8 and leaves the marks already set. It must not be
// negative, as it is a shift count.
void Game::MarkNewContent(int content) { _ui._newContent |= 1 << content; }

void Game::CloseMissionReward() { _ui._misRewardOpen = false; }

void Game::CloseImport() { _ui._importOpen = false; }

void Game::OpenImport() { _ui._importOpen = true; }

// With dex false the _gearDex flag keeps its value; with dex true it follows open, so (false,
// true) closes both. The kind goes back to 0 on each call, a closing one included.
void Game::ShowGearPanel(bool open, bool dex) {
  _ui._gearOpen = open;
  if (dex) _ui._gearDex = open;
  _ui._gearKind = 0;
}

void Game::CloseShowcasePanels() {
  _ui._bagOpen = _ui._dexOpen = false;
  _ui._metaOpen = _ui._bossMenu = false;
}

void Game::OpenPanel(std::string_view name, bool open) {
  bool* flag = name == "skin"      ? &_ui._skinOpen
               : name == "pet"     ? &_ui._petOpen
               : name == "mission" ? &_ui._misOpen
               : name == "train"   ? &_ui._trainMenu
               : name == "forest"  ? &_ui._forestMenu
               : name == "bag"     ? &_ui._bagOpen
               : name == "dex"     ? &_ui._dexOpen
               : name == "defend"  ? &_ui._defendMenu
               : name == "supply"  ? &_ui._supplyOpen
               : name == "siren"   ? &_ui._sirenOpen
               : name == "meta"    ? &_ui._metaOpen
               : name == "boss"    ? &_ui._bossMenu
               : name == "sound"   ? &_ui._soundOpen
               : name == "debug"   ? &_ui._debug
                                   : nullptr;
  SB_ASSERT_MSG(flag, "every panel name the command line opens is listed here");
  // Tested again after the assert, so an unknown name changes nothing where asserts are compiled
  // out.
  if (flag) *flag = open;
}

// Both flags go up together, and the tool is kept as its plain int value.
void Game::OpenDexDetail(Tool tool) {
  _ui._bagOpen = _ui._dexOpen = true;
  _ui._dexTool = int(tool);
}

// The vector is the offset in units of JoyR: (0, -JoyR), a pull up the screen, gives (0, 1).
// Nothing is clamped here, so an offset longer than JoyR gives a vector longer than 1.
void Game::PlaceJoystick(Vec2 base, Vec2 offset) {
  _ui._joyOn = true;
  _ui._joyBase = base;
  _ui._joyKnob = _ui._joyBase + offset;
  _ui._joyVec = {offset.x / JoyR, -offset.y / JoyR};  // screen y runs down, world y up
}

}  // namespace sb
