// Fuzz target: the save code. The input is read twice: as a pasted code, which may be
// refused but must never crash, and whose accepted contents encode back to a code with
// the same contents; and as the record inside a code, made with the right check so the
// import's whole test is reached, which must agree with the load's own test of it and
// give a reason exactly when it refuses.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/game.h"
#include "persistence/save_code.h"
#include "persistence/save_data.h"
#include "platform/log.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

// Blanks and line breaks every 76 characters, as a mail program wraps a long line.
std::string Wrapped(std::string_view code) {
  std::string out;
  for (size_t i = 0; i < code.size(); ++i) {
    if (i > 0 && i % 76 == 0) out += i % 152 ? "\r\n" : " \n\t";
    out += code[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sb::Logs::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // As a paste.
  if (std::optional<sb::SaveCode::Contents> c = sb::SaveCode::Decode(text)) {
    Require(c->Version >= 1 && !c->Json.empty());
    const auto again = sb::SaveCode::Decode(sb::SaveCode::Encode(c->Json, c->Version));
    Require(again && again->Version == c->Version && again->Json == c->Json);
  }

  // As the record inside a code of the current version.
  constexpr int Version = sb::SaveData{}.version;
  const std::string code = sb::SaveCode::Encode(text, Version), wrapped = Wrapped(code);
  const auto back = sb::SaveCode::Decode(wrapped);
  Require(back.has_value() == (!text.empty() && wrapped.size() <= sb::SaveCode::MaxChars));
  if (back) Require(back->Version == Version && back->Json == text);
  const bool fits = !text.empty() && code.size() <= sb::SaveCode::MaxChars;

  sb::Game game;
  std::string why;
  const bool accepted = game.CheckSaveCode(code, why);
  Require(accepted != !why.empty());
  if (!fits) {
    Require(!accepted);
  } else {
    sb::SaveData d;
    Require(accepted == (!sb::ParseRecord(text, d) && d.version == Version));
  }
  return 0;
}
