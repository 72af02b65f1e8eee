// How the other subsystems open and close the interface's panels: they call these
// rather than writing _ui.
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

void Game::MarkNewContent(int content) { _ui._newContent |= 1 << content; }

void Game::CloseMissionReward() { _ui._misRewardOpen = false; }

void Game::CloseImport() { _ui._importOpen = false; }

void Game::OpenImport() { _ui._importOpen = true; }

void Game::ShowGearPanel(bool open, bool dex) {
  _ui._gearOpen = open;
  if (dex) _ui._gearDex = open;
  _ui._gearKind = 0;
}

void Game::CloseShowcasePanels() {
  _ui._bagOpen = _ui._dexOpen = false;
  _ui._metaOpen = _ui._bossMenu = false;
}

}  // namespace sb
