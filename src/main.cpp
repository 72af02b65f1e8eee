// Entry point: checks the command line, then hands control to the host, which opens the
// window and drives the game. The exit status is listed by --help.
#include <cstdio>

#include "core/game.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  const sb::Game::ArgCheck check = sb::Game::CheckArgs(args);
  for (const std::string& note : check.Notes) std::fprintf(stderr, "%s\n", note.c_str());
  if (!check.Refusal.empty()) {
    std::fprintf(stderr, "%s\n", check.Refusal.c_str());
    if (check.ListOptions) std::fputs(sb::Game::HelpText().c_str(), stderr);
    return 2;
  }
  if (check.Help) {
    std::fputs(sb::Game::HelpText().c_str(), stdout);
    return 0;
  }
  if (check.Version) {
    std::printf("soakbill %s\n", sb::Game::AppVersion);
    return 0;
  }
  return sb::Host::Run(argc, argv, sb::Bootstrap::Ensure, sb::Game::HostOptionsOf(args));
}
