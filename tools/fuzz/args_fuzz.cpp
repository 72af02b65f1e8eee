// Fuzz target: the command line. The input is split at NUL bytes into arguments after
// the program name. Any arguments must parse without a crash or undefined behaviour.
// "-outdir" creates the folder it names, so the harness renames it: a fuzzer must not
// scatter folders over the disk.
#include <cstdint>
#include <string>
#include <vector>

#include "base/config.h"
#include "core/game.h"
#include "platform/log.h"
#include "platform/time.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sb::Logs::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"soakbill"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += char(data[i]);
    }
  }
  args.push_back(current);
  for (auto& a : args)
    if (a == "-outdir") a = "-outdir-off";
  sb::Game game;
  game.ParseArgs(args);
  sb::Time::Reset();  // "-timescale" and "-tune" change the whole process
  sb::Config::ResetTune();
  return 0;
}
