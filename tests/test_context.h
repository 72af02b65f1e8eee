// The context every test runs in: the process-wide services as a fresh start has them,
// before the test's fixture is built and again after it is gone, and what the code
// under test logged, kept for the test to read.
//
// The resets run in the constructor and the destructor rather than in SetUp and
// TearDown: a fixture's own members (a game, a world, a store of the test's own) are
// built on clean services and taken down before the services are cleared behind them,
// and a fixture that overrides SetUp or TearDown has nothing of its base to call.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/comfort.h"
#include "base/config.h"
#include "core/game_access.h"
#include "fire/lines.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/gui_sdl.h"
#include "platform/host.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text_cache.h"
#include "platform/texture_detail.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/world.h"
#include "service_reset.h"

namespace sb {

class TestContext : public ::testing::Test {
 public:
  // The free random source starts every test on this seed's sequence.
  static constexpr uint64_t Seed = ServicesSeed;
  // The screen every test starts with: the portrait window of a desktop start.
  static constexpr int ScreenW = ServicesScreenW, ScreenH = ServicesScreenH;

  // Every process-wide service back as the process starts with it.
  static void ResetServices() { ResetAllServices(); }

 protected:
  TestContext() { Restart(); }
  ~TestContext() override { ResetServices(); }

  // Every service back as at the start of the test, for a table whose cases each need
  // a fresh start; what was logged so far stays.
  void Restart() {
    ResetServices();
    Logs::SetEcho(false);
    // Keyed by the capture, not by the fixture: a fixture that subscribes with its own
    // address would otherwise replace it.
    Logs::Subscribe(&Errors, [this](const std::string& msg, const std::string&, LogType type) {
      if (type == LogType::Error) Errors.push_back(msg);
      if (type == LogType::Warning) Warnings.push_back(msg);
      if (type == LogType::Exception) Exceptions.push_back(msg);
    });
  }

  // Whether an error logged during the test contains part.
  bool ErrorLogged(std::string_view part) const { return Holds(Errors, part); }
  // The same for a warning.
  bool WarningLogged(std::string_view part) const { return Holds(Warnings, part); }
  // Every error of the test, one a line, for a failure message.
  std::string AllErrors() const {
    std::string out;
    for (const std::string& e : Errors) out.append(e).append("\n");
    return out;
  }

  // What the test's code logged, oldest first, by type.
  std::vector<std::string> Errors, Warnings, Exceptions;

 private:
  static bool Holds(const std::vector<std::string>& lines, std::string_view part) {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace sb
