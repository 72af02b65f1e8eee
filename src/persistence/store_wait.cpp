// The start's wait for a store that another program holds (a backup tool, a sync
// client, a second copy of the game). A record that cannot be read yet is not a record
// that is missing: the game waits a few seconds behind the loading screen, and when the
// store is still held it plays a throw-away run that writes nothing, so the player's
// record loads at the next start instead of being written over.
#include "core/game.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/store.h"

namespace sb {

namespace {
constexpr float RetrySecs = 0.1f;
// Headless frames do not wait for the clock, so there each try waits a little itself.
constexpr int HeadlessTryMs = 100;
}  // namespace

void Game::StartStoreWait() {
  _save._storeWait = true;
  _save._storeWaitFrom = Os::UtcTicks();
  _save._storeRetryT = RetrySecs;
  ShowStoreWait();
}

void Game::TickStoreWait(float udt) {
  HoldLoading();
  const bool headless = Host::Headless();
  if (!headless) {
    _save._storeRetryT -= udt;
    if (_save._storeRetryT > 0) return;
    _save._storeRetryT = RetrySecs;
  }
  KeyValueStore& store = Prefs();
  const bool read = store.Retry(headless ? HeadlessTryMs : 0);
  const double waited = double(Os::UtcTicks() - _save._storeWaitFrom) / double(Os::TicksPerSecond);
  // A lock comes free by itself; a file we may not read does not, so that ends the wait.
  if (!read && store.Locked() && waited >= 0 && waited < StoreWaitSecs) return;

  if (!read) {
    const bool locked = store.Locked();
    _save._unsavedNotice = locked ? "다른 프로그램이 저장을 쓰고 있어서 이번 판은 저장되지 않아요"
                            : "저장을 읽을 수 없어서 이번 판은 저장되지 않아요";
    Logs::Error("save: the store " + store.Path() +
                (locked ? " stayed locked by another program" : " could not be read") +
                "; this run saves nothing and the record loads at the next start");
    _save._fresh = true;
    KeepPrefsInMemory();
  }
  _save._storeWait = false;
  FadeOutLoading();
  StartRun();
}

}  // namespace sb
