// Fuzz target: any stored bytes go through the record parser and its checks, and a
// record that reads is applied to a game, saved again and read back. Bad bytes may be
// refused; they must never crash, index outside a table, file more than a few lines of
// repair notes, or make a record that does not read back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "persistence/save_data.h"
#include "platform/log.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sb::Logs::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  sb::SaveData first;
  std::vector<std::string> repairs;
  if (sb::ParseRecord(text, first, &repairs)) return 0;
  // The notes count what changed: a few lines whatever the record holds.
  size_t noteChars = 0;
  for (const std::string& r : repairs) noteChars += r.size();
  Require(repairs.size() <= 64 && noteChars <= 8192);

  sb::Game game;
  game.ApplyRecord(first);
  sb::SaveData written = game.ToRecord();
  std::string json = sb::ToJson(written);
  sb::SaveData back;
  Require(!sb::ParseRecord(json, back));  // what the game writes always reads back

  // Loading what was saved gives the same record again.
  sb::Game again;
  again.ApplyRecord(back);
  sb::SaveData rewritten = again.ToRecord();
  rewritten.savedAt = written.savedAt;
  Require(sb::ToJson(rewritten) == json);
  Require(std::isfinite(again.Power()) && std::isfinite(game.SpraySpeed()));
  return 0;
}
