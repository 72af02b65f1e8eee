// Fuzz target: the release site's answer to the update check. Any bytes may hold no
// version; what is taken from them must be a plain version text that compares, and a
// version text must give back the same parts once written out again, and itself from
// an answer that holds it.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/game.h"
#include "platform/log.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

std::string Dotted(const sb::Game::VersionParts& parts) {
  std::string out;
  for (uint64_t p : parts) out.append(out.empty() ? "" : ".").append(std::to_string(p));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sb::Logs::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  if (std::optional<std::string> v = sb::Game::ScanVersion(answer)) {
    // Shown in the banner and logged: short, no blanks around it, digits and dots.
    Require(!v->empty() && v->size() <= sb::Game::MaxVersionChars);
    Require(v->front() != ' ' && v->back() != ' ' && v->find_first_of("\"\t\r\n") == std::string::npos);
    Require(sb::Game::VersionNum(*v).has_value());
  }
  if (std::optional<sb::Game::VersionParts> parts = sb::Game::VersionNum(answer)) {
    const std::optional<sb::Game::VersionParts> again = sb::Game::VersionNum(Dotted(*parts));
    // Written out in full it may pass the length limit; within it, the parts are the same.
    if (Dotted(*parts).size() <= sb::Game::MaxVersionChars) Require(again && *again == *parts);
    // And the site's answer that holds it gives it back, blanks trimmed.
    std::string_view trimmed = answer;
    while (trimmed.front() == ' ' || trimmed.front() == '\t') trimmed.remove_prefix(1);
    while (trimmed.back() == ' ' || trimmed.back() == '\t') trimmed.remove_suffix(1);
    Require(sb::Game::ScanVersion("{\"name\":\"soakbill\",\"version\": \"" + std::string(answer) + "\"}") ==
            std::string(trimmed));
  }
  return 0;
}
