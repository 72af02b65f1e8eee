// SB_ASSERT and SB_ASSERT_MSG: in the builds that keep the checks a failed one reports
// through the log as an assert (condition, reason, file and line) and aborts; in the
// others the condition is not even evaluated.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "platform/check.h"
#include "platform/log.h"

namespace sb {
namespace {

int g_evaluated = 0;
bool Counted(bool v) {
  ++g_evaluated;
  return v;
}

TEST(Check, AHeldCheckGoesOnAndIsSkippedWhereChecksAreOff) {
  g_evaluated = 0;
  SB_ASSERT(Counted(true));
  SB_ASSERT_MSG(Counted(true), "held");
  EXPECT_EQ(g_evaluated, ChecksOn ? 2 : 0);
#if !SOAKBILL_CHECKS
  // Compiled out, a failing condition neither runs nor stops anything.
  SB_ASSERT(Counted(false));
  EXPECT_EQ(g_evaluated, 0);
#endif
}

// Dies the way a failed check does, with the log's subscribers watching: one of them
// tells stderr what type the log saw, and the echo is off as it is in the tests.
void Trip(const std::function<void()>& failing) {
  static int owner;
  Logs::SetEcho(false);
  Logs::Subscribe(&owner, [](const std::string& msg, const std::string&, LogType type) {
    std::fprintf(stderr, "log saw %s: %s\n", LogTypeName(type), msg.c_str());
  });
  failing();
}

TEST(CheckDeathTest, AFailedCheckReportsThroughTheLogAndAborts) {
  if (!ChecksOn) GTEST_SKIP() << "this build compiles the checks out";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::function<void()> failing;
    std::string shown;  // what the report says, as a regular expression
  };
  const Case cases[] = {
      {"plain", [] { SB_ASSERT(1 + 1 == 3); },
       "SB_ASSERT failed: 1 \\+ 1 == 3 at tests/platform/check_test\\.cpp:[0-9]+"},
      {"with a reason",
       [] {
         const int slot = 7;
         SB_ASSERT_MSG(slot < 3, "a squad has three slots");
       },
       "SB_ASSERT failed: slot < 3 \\(a squad has three slots\\) at tests/platform/check_test\\.cpp:[0-9]+"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The echo first, then the log's subscriber: the message went through the log.
    EXPECT_EXIT(Trip(c.failing), testing::KilledBySignal(SIGABRT),
                "\\[assert\\] " + c.shown + ".*log saw assert: " + c.shown);
  }
}

}  // namespace
}  // namespace sb
