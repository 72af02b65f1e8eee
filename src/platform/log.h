// The platform's message stream.
//
// Contract:
// - Every platform message (and anything the game reports) goes through Logs::Write
//   with its type and an optional stack trace.
// - Subscribers are keyed by an owner pointer: Subscribe replaces an existing
//   subscription of the same owner, so "remove then add" is one call and a handler
//   is never called twice per message.
// - Handlers run synchronously on the caller's thread; the platform only writes from
//   the logic thread. A handler that writes a message itself is not re-entered.
// - Warnings and worse are also echoed to stderr unless SetEcho(false) (tests do so);
//   an Assert always is, since a failed check aborts right after (platform/check.h).
// - Reset() drops every subscriber and turns the echo back on, as at start-up (tests).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace sb {

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* LogTypeName(LogType t);

class Logs {
 public:
  using Handler = std::function<void(const std::string& msg, const std::string& stack, LogType type)>;

  static void Subscribe(const void* owner, Handler h);
  static void Unsubscribe(const void* owner);
  static void Write(LogType type, std::string_view msg, std::string_view stack = {});

  static void Info(std::string_view msg) { Write(LogType::Log, msg); }
  static void Warning(std::string_view msg) { Write(LogType::Warning, msg); }
  static void Error(std::string_view msg) { Write(LogType::Error, msg); }

  static void SetEcho(bool on);
  static void Reset();
  // A short stack trace of the caller, for exception reports.
  static std::string StackTrace(int skip = 1);
};

}  // namespace sb
