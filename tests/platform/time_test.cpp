/*
 * Checks how one clock turns real frame lengths into game time through a cap and a scale.
 */
#include "platform/time.h"

#include <gtest/gtest.h>

#include "test_context.h"

namespace sb {

class TimeTest : public TestContext {};

TEST_F(TimeTest, LongFramesAreClampedForGameTimeOnly) {
  Time::SetScale(2);
  Time::Advance(0.5);
  EXPECT_FLOAT_EQ(Time::Udt(), 0.5f);
  // The 0.5 s frame counts as 1/3 s, then doubles to 2/3.
  EXPECT_FLOAT_EQ(Time::Dt(), 2.f / 3.f);
  EXPECT_DOUBLE_EQ(Time::RealNow(), 0.5);
  Time::SetScale(0);  // the hit-stop freezes game time but not real time
  Time::Advance(0.1);
  EXPECT_EQ(Time::Dt(), 0.f);
  EXPECT_NEAR(Time::Now(), 2.0 / 3.0, 1e-6);
  EXPECT_NEAR(Time::RealNow(), 0.6, 1e-9);
  EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace sb
