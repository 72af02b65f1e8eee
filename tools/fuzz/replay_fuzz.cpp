// Fuzz target: the run record's reader. A record file comes from a player's bug report,
// so any bytes must either read or be refused with a line number, without a crash or
// undefined behaviour; a record that reads names only frames from 1 and known commands.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "automation/run_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  sb::RunRecord r;
  std::string why;
  if (!sb::ParseRunRecord(text, "0.1.0", r, why)) {
    if (why.rfind("line ", 0) != 0) std::abort();  // every refusal names its line
    return 0;
  }
  for (const auto& c : r.Commands)
    if (c.Frame < 1 || c.Cmd.Kind == sb::CommandKind::None || c.Cmd.Kind >= sb::CommandKind::Count) std::abort();
  return 0;
}
