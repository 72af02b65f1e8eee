/*
 * Brings the game up on reset services and steps it without drawing. Start only puts default
 * options ahead of the caller's and leaves the work to StartWith. The returned object owns the
 * data folder, so keep it until End.
 */
#include "busy_game.h"

#include <cstdlib>

#include "core/game.h"
#include "core/game_access.h"
#include "platform/host_internal.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "service_reset.h"

namespace sb {

BusyGame BusyGame::Start(const char* name, int frames, const std::vector<std::string>& extra) {
  std::vector<std::string> options = {"-startstage", "35", "-squad", "3", "-tools", "4,5,9", "-tier", "18"};
  options.insert(options.end(), extra.begin(), extra.end());
  return StartWith(name, frames, options);
}

BusyGame BusyGame::StartWith(const char* name, int frames, const std::vector<std::string>& options) {
  // Read before the reset, so the caller's screen can be put back after it.
  const int w = Screen::Width(), h = Screen::Height();
  const Rect safe = Screen::SafeArea();
  ResetAllServices();
  Screen::Set(w, h, safe);
  BusyGame b;
  b.Dir = bench::Folder(name, bench::Folder::Where::Memory);
  setenv("SOAKBILL_DATA_DIR", b.Dir.Path().c_str(), 1);
  Os::ResetDataDirForTests();
  Logs::SetEcho(false);
  Time::Reset();
  Scene::Clear();
  Bootstrap::Ensure();
  b.Instance = Bootstrap::Instance();
  std::vector<std::string> args = {"soakbill"};
  args.insert(args.end(), options.begin(), options.end());
  b.Instance->ParseArgs(args);
  Time::Advance(0);
  HostBeginAndStep();  // Begin builds the floor
  // The step above passed no time, so 120 frames here make 2 seconds of play.
  for (int i = 0; i < frames; ++i) {
    Time::Advance(1 / 60.0);
    HostBeginAndStep();
    Scene::Flush();
  }
  return b;
}

void BusyGame::KeepFiresBurning() {
  // Changes just the fires present now, so call it after Start.
  for (const auto& f : GameAccess{*Instance}.FireList()) f->Hp = f->MaxHp = 1e300;
}

void BusyGame::End() {
  ResetAllServices();
  Logs::SetEcho(true);
  // Assigning an empty Folder deletes the old directory, once the services are reset.
  Dir = bench::Folder();
  Instance = nullptr;
}

}  // namespace sb
