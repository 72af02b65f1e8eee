// A store of the test's own, the errors the game files (kept by the test context), and
// records written straight into the store the way a player's device holds them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_access.h"
#include "model/room.h"
#include "persistence/save_data.h"
#include "persistence/temp_prefs.h"
#include "platform/os.h"
#include "platform/store.h"
#include "test_context.h"

namespace sb {

class SaveTest : public TestContext {
 protected:
  // A game as Begin leaves it before the first floor: loaded (when a record reads), its
  // squad formed and re-equipped from the record; with a room, so it can save.
  struct Started {
    std::unique_ptr<Game> game = std::make_unique<Game>();
    GameAccess a{*game};
    bool loaded = false;
    explicit Started(bool formSquad = true) {
      loaded = game->TryLoad();
      if (formSquad) {
        a.FormSquad();
        game->ApplyLoadedSquad();
      }
      a.RoomPtr() = std::make_unique<Room>();
    }
  };

  // Stores `text` under the record's key, flushed, as a previous run would have left it.
  static void Store(const std::string& text, const std::string& key = Game::SaveKey) {
    Prefs().SetString(key, text);
    ASSERT_TRUE(Prefs().Flush());
  }
  // A record of the given keys (a JSON object's inside) saved one hour ago unless it
  // names savedAt itself.
  static std::string Record(const std::string& keys) {
    std::string at = std::to_string(Os::UtcTicks() - 3600 * Os::TicksPerSecond);
    return "{" + keys + (keys.find("savedAt") == std::string::npos ? ",\"savedAt\":" + at : "") + "}";
  }
  static std::string Stored(const std::string& key = Game::SaveKey) { return Prefs().GetString(key); }

  TempPrefs Prefs_;
};

}  // namespace sb
