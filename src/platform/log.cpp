/*
 * Passes each message to stderr, then to the subscribed handlers in subscription order. The
 * subscriber list, the echo switch and the re-entry flag are shared by all callers and have no
 * lock. Stack traces are built separately, and a caller passes one to Write if it wants it
 * delivered.
 */
#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <execinfo.h>
#endif

#include <cstdio>
#include <cstring>
#include <vector>

namespace sb {

namespace {
struct Sub {
  const void* owner;
  Logs::Handler handler;
};
// Built on first use, so a subscription made during another file's static initialisation finds a
// live list.
std::vector<Sub>& Subs() {
  static std::vector<Sub> s;
  return s;
}
bool g_echo = true;
bool g_inWrite = false;
}  // namespace

const char* LogTypeName(LogType t) {
  switch (t) {
    case LogType::Log: return "log";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Exception: return "exception";
  }
  return "log";
}

void Logs::Subscribe(const void* owner, Handler h) {
  // Keeps at most one entry per owner, which lets Unsubscribe stop at its first match; subscribing
  // again moves the owner to the back.
  Unsubscribe(owner);
  Subs().push_back({owner, std::move(h)});
}

void Logs::Unsubscribe(const void* owner) {
  auto& s = Subs();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].owner == owner) {
      s.erase(s.begin() + long(i));
      return;
    }
}

void Logs::Write(LogType type, std::string_view msg, std::string_view stack) {
  if ((g_echo && type != LogType::Log) || type == LogType::Assert)
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), int(msg.size()), msg.data());
  // Checked after the echo, so a message written by a handler can still reach stderr though no
  // handler receives it.
  if (g_inWrite) return;
  g_inWrite = true;
  std::string m(msg), st(stack);
  // Copy: a handler may unsubscribe itself.
  auto subs = Subs();
  // A handler removed by an earlier one still gets this message; one added now waits for the next.
  for (auto& s : subs) s.handler(m, st, type);
  g_inWrite = false;
}

void Logs::SetEcho(bool on) { g_echo = on; }

void Logs::Reset() {
  Subs().clear();
  g_echo = true;
}

std::string Logs::StackTrace(int skip) {
#ifdef __EMSCRIPTEN__
  // The browser's own stack, function names and all (skip counts no frames there).
  (void)skip;
  int n = emscripten_get_callstack(EM_LOG_C_STACK, nullptr, 0);
  std::string out(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) emscripten_get_callstack(EM_LOG_C_STACK, out.data(), n);
  // The size from the first call includes the terminating zero, so cut the string there.
  out.resize(std::strlen(out.c_str()));
  return out;
#else
  void* frames[32];
  int n = backtrace(frames, 32);
  char** names = backtrace_symbols(frames, n);
  std::string out;
  // With skip at 1, frame 0, this function itself, is left out.
  for (int i = skip; names && i < n; ++i) {
    out += names[i];
    out += '\n';
  }
  // The names share one allocation, so a single free releases them all.
  free(names);
  return out;
#endif
}

}  // namespace sb
