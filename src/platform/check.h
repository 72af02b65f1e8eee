// Invariants that run: SB_ASSERT(cond) and SB_ASSERT_MSG(cond, "why").
//
// Contract:
// - The checks are on in the sanitizer build (SOAKBILL_SANITIZE, which the test script
//   and CI use), the fuzz build and every build without NDEBUG (Debug), where the
//   build defines SOAKBILL_CHECKS=1; elsewhere (Release) they compile to nothing and the
//   condition is not evaluated, though it is still compiled, so it cannot rot.
//   SOAKBILL_CHECKS defined on the command line wins either way.
// - A failed check writes one LogType::Assert message through the platform log (the
//   condition, the reason if given, the file and the line, and a stack trace), which
//   always reaches stderr as well, and then aborts the process: a test, a headless run
//   or the automatic play that trips one fails loudly instead of playing on.
// - A check states what the code relies on, never what a player, a save or the
//   command line may bring: input is repaired or refused by the code, not asserted.
// - Conditions are cheap and have no side effects: a Release build skips them.
#pragma once

#ifndef SOAKBILL_CHECKS
#ifdef NDEBUG
#define SOAKBILL_CHECKS 0
#else
#define SOAKBILL_CHECKS 1
#endif
#endif

namespace sb {

// Whether SB_ASSERT is compiled in (tests of the checks ask).
inline constexpr bool ChecksOn = SOAKBILL_CHECKS != 0;

// Reports a failed check through the log and aborts; why may be null.
[[noreturn]] void CheckFailed(const char* condition, const char* why, const char* file, int line);

}  // namespace sb

#if SOAKBILL_CHECKS
#define SB_ASSERT(cond) \
  (static_cast<bool>(cond) ? static_cast<void>(0) : ::sb::CheckFailed(#cond, nullptr, __FILE__, __LINE__))
#define SB_ASSERT_MSG(cond, why) \
  (static_cast<bool>(cond) ? static_cast<void>(0) : ::sb::CheckFailed(#cond, why, __FILE__, __LINE__))
#else
// Unevaluated, but compiled: names used only by checks stay used, and typos still fail.
#define SB_ASSERT(cond) static_cast<void>(sizeof(static_cast<bool>(cond)))
#define SB_ASSERT_MSG(cond, why) \
  (static_cast<void>(sizeof(static_cast<bool>(cond))), static_cast<void>(sizeof(why)))
#endif
