// Entry point: checks the command line, then hands control to the host, which opens the
// window and drives the game.
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-help") == 0) {
      std::fputs(sb::Game::HelpText().c_str(), stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("soakbill %s\n", sb::Game::AppVersion);
      return 0;
    }
  const sb::Game::ArgCheck check = sb::Game::CheckArgs(std::vector<std::string>(argv, argv + argc));
  for (const std::string& note : check.Notes) std::fprintf(stderr, "%s\n", note.c_str());
  if (!check.Refusal.empty()) {
    std::fprintf(stderr, "%s\n", check.Refusal.c_str());
    if (check.ListOptions) std::fputs(sb::Game::HelpText().c_str(), stderr);
    return 2;
  }
  return sb::Host::Run(argc, argv, sb::Bootstrap::Ensure);
}
