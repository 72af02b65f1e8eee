#include "model/tiers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/time.h"
#include "test_context.h"

namespace sb {
namespace {

// The tiers' colours read the clock.
class TiersTest : public TestContext {};

std::string Stars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "[star]";
  return s;
}

void ExpectColor(Color got, Color want, float tol = 1e-5f) {
  EXPECT_NEAR(got.r, want.r, tol);
  EXPECT_NEAR(got.g, want.g, tol);
  EXPECT_NEAR(got.b, want.b, tol);
  EXPECT_NEAR(got.a, want.a, tol);
}

TEST_F(TiersTest, Scale) {
  struct Case {
    int Tier, Major, Minor;
    float Interval;
    double Damage;
    float Size;
    std::string Label, Stars;
  };
  const Case cases[] = {
      {-4, -1, 0, 1.f, 1, 1.f, "시작 도구", "시작"},
      {0, -1, 0, 1.f, 1, 1.f, "시작 도구", "시작"},
      {1, 0, 1, 1.3f, 1, 1.f, "노란별 " + Stars(1), Stars(1)},
      {3, 0, 3, 1.3f, 4.41, 1.4f, "노란별 " + Stars(3), Stars(3)},
      {4, 1, 1, 1.15f, 8.1924, 1.17f, "초록별 " + Stars(1), Stars(1)},
      {7, 2, 1, 1.05f, 69.2726, 1.34f, "파란별 " + Stars(1), Stars(1)},
      {8, 2, 2, 1.05f, 145.47246, 1.54f, "파란별 " + Stars(2), Stars(2)},
      {12, 3, 3, 0.95f, 2.1 * 2.1 * 2.1 * 2.1 * 2.1 * 2.1 * 2.1 * 2.1 * 2.1 * 2.1 * 2.1 * 0.95 / 1.3, 1.91f,
       "보라별 " + Stars(3), Stars(3)},
      {13, 4, 1, 0.87f, std::pow(2.1, 12) * 0.87 / 1.3, 1.68f, "빨간별 " + Stars(1), Stars(1)},
      {18, 5, 3, 0.8f, 184873.5, 2.25f, "무지개별 " + Stars(3), Stars(3)},
      // Past the top everything saturates except the damage growth.
      {19, 5, 3, 0.8f, std::pow(2.1, 18) * 0.8 / 1.3, 2.25f, "무지개별 " + Stars(3), Stars(3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tier);
    EXPECT_EQ(Tiers::Major(c.Tier), c.Major);
    EXPECT_EQ(Tiers::Minor(c.Tier), c.Minor);
    EXPECT_FLOAT_EQ(Tiers::IntervalMult(c.Tier), c.Interval);
    EXPECT_NEAR(Tiers::DamageMult(c.Tier), c.Damage, c.Damage * 1e-5);  // the table is rounded
    EXPECT_NEAR(Tiers::Size(c.Tier), c.Size, 1e-5);
    EXPECT_EQ(Tiers::Label(c.Tier), c.Label);
    EXPECT_EQ(Tiers::Stars(c.Tier), c.Stars);
  }
}

TEST_F(TiersTest, OutputPerSecondGrowsByTwoPointOnePerTier) {
  // Damage per shot over time between shots: the interval factors cancel out.
  for (int t = 1; t < Tiers::Max; ++t) {
    const double a = Tiers::DamageMult(t) / Tiers::IntervalMult(t);
    const double b = Tiers::DamageMult(t + 1) / Tiers::IntervalMult(t + 1);
    EXPECT_NEAR(b / a, 2.1, 1e-6) << t;
  }
}

TEST_F(TiersTest, Attack) {
  EXPECT_NEAR(Tiers::Attack(Tool::WaterGun, 0), 100.0, 1e-4);
  EXPECT_NEAR(Tiers::Attack(Tool::Cup, 0), 34.0909, 1e-3);
  EXPECT_NEAR(Tiers::Attack(Tool::WaterGun, 1), 76.923, 1e-3);
  // A tool from a damaged save rates as the cup instead of reading past the table.
  EXPECT_DOUBLE_EQ(Tiers::Attack(Tool(42), 5), Tiers::Attack(Tool::Cup, 5));
  EXPECT_DOUBLE_EQ(Tiers::Attack(Tool(-1), 5), Tiers::Attack(Tool::Cup, 5));
}

TEST_F(TiersTest, FixedColours) {
  ExpectColor(Tiers::Color(0), Color::White());
  ExpectColor(Tiers::Color(-3), Color::White());
  ExpectColor(Tiers::Color(1), {1, 0.82f, 0.25f, 1});
  ExpectColor(Tiers::Color(3), {1, 0.82f, 0.25f, 1});
  ExpectColor(Tiers::Color(6), {0.45f, 0.85f, 0.4f, 1});
  ExpectColor(Tiers::Color(9), {0.35f, 0.65f, 1, 1});
  ExpectColor(Tiers::Color(10), {0.7f, 0.45f, 0.95f, 1});
  ExpectColor(Tiers::Color(15), {1, 0.38f, 0.35f, 1});
}

TEST_F(TiersTest, RainbowForTheLastMajorAndBeyond) {
  for (double s : {0.0, 0.4, 1.9, 123.45}) {
    const Color want = Tiers::Rainbow(s);
    // Every tier of the last major, and tiers past the top, show the same colour.
    for (int t : {16, 17, 18, 19, 40, 1 << 30}) ExpectColor(Tiers::ColorAt(t, s), want);
  }
  // Hue 0 at the start: saturation 0.55, full value.
  ExpectColor(Tiers::Rainbow(0), {1, 0.45f, 0.45f, 1});
  // It cycles once every 1 / 0.35 s and really moves in between.
  ExpectColor(Tiers::Rainbow(1 / 0.35), Tiers::Rainbow(0), 1e-4f);
  const Color half = Tiers::Rainbow(0.5 / 0.35);
  EXPECT_GT(std::fabs(half.r - 1) + std::fabs(half.b - 0.45f), 0.3f);
  // Color reads the clock.
  Time::Advance(0.25);
  ExpectColor(Tiers::Color(17), Tiers::Rainbow(Time::RealNow()));
}

TEST_F(TiersTest, StarIcons) {
  EXPECT_EQ(Tiers::StarIcons(-1), "");
  EXPECT_EQ(Tiers::StarIcons(0), "");
  EXPECT_EQ(Tiers::StarIcons(2), "[star][star]");
}

}  // namespace
}  // namespace sb
