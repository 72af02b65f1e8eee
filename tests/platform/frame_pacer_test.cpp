#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace sb {
namespace {

// Runs frames that each take `work` ticks and whose sleeps wake `late` ticks after they
// were asked to end; returns the start of every frame.
std::vector<uint64_t> Starts(FramePacer& p, std::vector<uint64_t> work, uint64_t late, uint64_t t = 1000) {
  std::vector<uint64_t> starts;
  for (uint64_t w : work) {
    starts.push_back(t);
    t += w;
    const uint64_t wait = p.Wait(t);
    t += wait + (wait > 0 ? late : 0);
  }
  return starts;
}

TEST(FramePacerTest, FramesKeepAnEvenPaceWhenSleepsWakeLate) {
  struct Case {
    const char* Name;
    uint64_t Late;
  };
  const Case cases[] = {{"exact sleeps", 0}, {"every sleep a little late", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    FramePacer p;
    p.SetPeriod(100);
    const std::vector<uint64_t> s = Starts(p, std::vector<uint64_t>(50, 30), c.Late);
    // After the first frame, frame k starts k periods after the second, give or take one late wake.
    for (size_t k = 1; k < s.size(); ++k) {
      EXPECT_GE(s[k], s[1] + (k - 1) * 100);
      EXPECT_LE(s[k], s[1] + (k - 1) * 100 + c.Late);
    }
  }
}

TEST(FramePacerTest, ASlowFrameIsCaughtUpOnceAndAStallRestartsThePace) {
  FramePacer p;
  p.SetPeriod(100);
  // The third frame overruns its slot by half a frame: the fourth starts at once and the
  // fifth is back on the grid.
  std::vector<uint64_t> s = Starts(p, {10, 10, 150, 10, 10, 10}, 0);
  EXPECT_EQ(s[3], s[2] + 150);
  EXPECT_EQ(s[4], s[1] + 300);
  EXPECT_EQ(s[5], s[1] + 400);

  // A stall of many frames does not make the following frames rush to catch up.
  FramePacer q;
  q.SetPeriod(100);
  s = Starts(q, {10, 10, 1000, 10, 10}, 0);
  EXPECT_EQ(s[3], s[2] + 1000);
  EXPECT_EQ(s[4], s[3] + 100);
}

TEST(FramePacerTest, NoPeriodNeverWaits) {
  FramePacer p;
  EXPECT_EQ(p.Wait(5), 0u);
  p.SetPeriod(100);
  p.Wait(5);
  p.SetPeriod(0);
  EXPECT_EQ(p.Wait(6), 0u);
}

}  // namespace
}  // namespace sb
