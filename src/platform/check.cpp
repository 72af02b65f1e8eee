#include "platform/check.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace sb {

namespace {

// The path from the source tree's top ("src/squad/movement.cpp"), whatever folder the
// build compiled it from.
std::string_view SourcePath(std::string_view file) {
  for (std::string_view top : {"/src/", "/tests/", "/bench/", "/tools/"}) {
    const size_t at = file.rfind(top);
    if (at != std::string_view::npos) return file.substr(at + 1);
  }
  return file;
}

}  // namespace

void CheckFailed(const char* condition, const char* why, const char* file, int line) {
  std::string msg = "SB_ASSERT failed: ";
  msg += condition ? condition : "?";
  if (why && *why) {
    msg += " (";
    msg += why;
    msg += ')';
  }
  msg += " at ";
  msg += SourcePath(file ? file : "?");
  msg += ':';
  msg += std::to_string(line);
  Logs::Write(LogType::Assert, msg, Logs::StackTrace(2));
  std::fflush(stderr);
  std::abort();
}

}  // namespace sb
