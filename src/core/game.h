// Game: the one controller that owns the whole run.
//
// It holds the squad, the fires, the survivors and the room, every currency, level,
// collection and timer, every panel flag, and the services (World, Fx, Sfx and the
// camera). The host drives it as a Behaviour: Begin once, Step every frame, the
// interface pass once per interface event, OnPause and OnQuit.
//
// The class is declared here, but each subsystem declares its own methods in a
// fragment in its own folder (game_<subsystem>.inc, included inside the class below)
// and defines them in its own files, and keeps its fields in a state struct of that
// folder (<folder>/<subsystem>_state.h: EconomyState, BossState, UiState, ...) that
// Game holds as one member (_economy, _bossState, _ui). So the rescue rules live in
// fire/, the card rules and the coins in economy/, and no file has to hold the whole
// game. Game's own fields are the services and these state structs. The interface
// pass is const: apart from its own state (_ui, _look) and the command queue it sees
// the game as const, and changes it only by raising commands.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/automation_state.h"
#include "automation/command.h"
#include "automation/command_state.h"
#include "automation/showcase_state.h"
#include "base/comfort.h"
#include "base/themes.h"
#include "collections/bag_state.h"
#include "collections/gear_state.h"
#include "collections/pet_actor.h"
#include "collections/pet_state.h"
#include "collections/skin_state.h"
#include "core/cycle_state.h"
#include "core/display_state.h"
#include "economy/daily_state.h"
#include "economy/economy_state.h"
#include "economy/offline_state.h"
#include "economy/sleep_state.h"
#include "fire/fire_imp.h"
#include "fire/fire_state.h"
#include "fire/fire_table.h"
#include "fire/survivor.h"
#include "missions/boss_state.h"
#include "missions/defence_state.h"
#include "missions/forest_state.h"
#include "missions/training_state.h"
#include "model/gear.h"
#include "model/item.h"
#include "model/tool.h"
#include "persistence/save_code_state.h"
#include "persistence/save_state.h"
#include "persistence/update_state.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/check.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/texture.h"
#include "squad/member.h"
#include "squad/shot.h"
#include "squad/squad_state.h"
#include "ui/ui_look.h"
#include "ui/ui_state.h"

namespace sb {

class Node;
class Room;
struct HostOptions;
class World;
class Fx;
class Sfx;
class SpriteRenderer;
class Material;
class HttpRequest;
struct SaveData;
struct ItemData;
struct BagLayout;
class RecordWriter;
struct RunRecord;

class Game : public Behaviour {
 public:
  using State = CycleState::State;

  Game();
  ~Game() override;

  void Begin() override;
  void Step() override;
  void OnInterface() override;
  void OnPause(bool paused) override;
  void OnQuit() override;

#include "core/game_core.inc"
#include "fire/game_fire.inc"
#include "squad/game_squad.inc"
#include "economy/game_economy.inc"
#include "collections/game_collections.inc"
#include "missions/game_missions.inc"
#include "persistence/game_persistence.inc"
#include "automation/game_automation.inc"
#include "ui/game_ui.inc"
#include "automation/game_commands.inc"

  // Tests reach the private state through this one door.
  friend struct GameAccess;
};

// Creates the controller once, on a scene node named "Game", when the host has its
// first scene; later calls do nothing.
struct Bootstrap {
  static void Ensure();
  static Game* Instance();
};

}  // namespace sb
