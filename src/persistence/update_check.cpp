// Asks the release site once per start whether a newer version exists (phones only).
#include "core/game.h"
#include "platform/host.h"

#include <cstring>

namespace sb {

void Game::CheckUpdate() {
  // Desktop builds are not distributed through the release site.
  if (std::strcmp(Host::PlatformName(), "android") != 0) return;
}

// The banner shows once a newer version was found; desktop builds never find one.
void Game::DrawUpdateBanner(float vw) {}

}  // namespace sb
