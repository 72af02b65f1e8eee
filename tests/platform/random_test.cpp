#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <thread>
#include <vector>

namespace sb {
namespace {

TEST(Rand, SeedGivesTheSameSequenceOnEveryBuild) {
  // PCG32 outputs for these seeds, computed independently of this code (a Python run
  // of the published algorithm, checked against its reference output for 42/54).
  struct Case {
    uint64_t seed;
    uint32_t first[4];
  };
  const Case cases[] = {
      {0, {0xe823a24e, 0x7a7ecbd9, 0x89fd6c06, 0xae646aa8}},
      {42, {0xc2f57bd6, 0x6b07c4a9, 0x72b7b29b, 0x44215383}},
      {UINT64_MAX, {0xd9313036, 0xcd4b6992, 0x7b8ec69e, 0x999dd010}},
  };
  for (const Case& c : cases) {
    Rand::Seed(c.seed);
    for (uint32_t expected : c.first) EXPECT_EQ(Rand::Bits(), expected) << "seed " << c.seed;
  }
  Rand::Seed(7);
  // Braced initialisers are evaluated left to right, so both arrays make their three draws in the
  // same order.
  float a[3] = {Rand::Value(), Rand::Range(1.f, 9.f), float(Rand::Range(0, 1000))};
  Rand::Seed(7);
  float b[3] = {Rand::Value(), Rand::Range(1.f, 9.f), float(Rand::Range(0, 1000))};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], b[i]);
}

// A thread holding its own sequence (the sound synthesis at start-up) draws that
// sequence, the seed's, and the logic thread's sequence goes on as if it had not run.
TEST(Rand, AnOwnSequenceLeavesTheSharedOneAlone) {
  std::vector<uint32_t> expected(6), shared(6), own(6), mixed;
  Rand::Seed(42);
  for (auto& v : expected) v = Rand::Bits();
  Rand::Seed(9);
  for (auto& v : own) v = Rand::Bits();

  Rand::Seed(42);
  for (int i = 0; i < 3; ++i) mixed.push_back(Rand::Bits());
  std::thread side([&] {
    const Rand::OwnSequence seq(9);
    for (auto& v : shared) v = Rand::Bits();
  });
  side.join();
  {
    const Rand::OwnSequence nested(9);  // on this thread too, and only while it lives
    EXPECT_EQ(Rand::Bits(), own[0]);
  }
  for (int i = 0; i < 3; ++i) mixed.push_back(Rand::Bits());
  EXPECT_EQ(shared, own);
  EXPECT_EQ(mixed, expected);
  EXPECT_EQ(Rand::LastSeed(), 42u);
}

TEST(Rand, DrawsStayWithinTheirBounds) {
  Rand::Seed(1);
  bool seen[4] = {};
  for (int i = 0; i < 100000; ++i) {
    float v = Rand::Value();
    ASSERT_TRUE(v >= 0.f && v <= 1.f) << v;
    float f = Rand::Range(0.1f, 0.3f);
    ASSERT_TRUE(f >= 0.1f && f <= 0.3f) << f;
    float g = Rand::Range(5.f, -2.f);
    ASSERT_TRUE(g >= -2.f && g <= 5.f) << g;
    int n = Rand::Range(3, 7);
    ASSERT_TRUE(n >= 3 && n <= 6) << n;
    seen[n - 3] = true;
    // This span is 2^32 - 1, too large for an int. The upper bound is exclusive, so INT_MAX itself
    // may not appear.
    int wide = Rand::Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
  for (bool s : seen) EXPECT_TRUE(s);
  // An empty or reversed int range returns its first argument, whereas reversed float bounds, as
  // above, still give a value between them.
  EXPECT_EQ(Rand::Range(4, 4), 4);
  EXPECT_EQ(Rand::Range(5, 1), 5);
  EXPECT_EQ(Rand::Range(2.f, 2.f), 2.f);
}

TEST(Rand, IntRangeHasNoModuloBias) {
  // With a span of 3 * 2^30, "bits % span" would land in the first third twice as
  // often as it should.
  Rand::Seed(3);
  // The sum needs 64 bits because 3 * 2^30 overflows an int; the result, 2^30, fits again. The
  // first third then ends at -2^30.
  const int lo = INT_MIN, hi = int(int64_t(INT_MIN) + 3 * (int64_t(1) << 30));
  int firstThird = 0, draws = 30000;
  for (int i = 0; i < draws; ++i)
    if (Rand::Range(lo, hi) < INT_MIN + (1 << 30)) ++firstThird;
  // Chance alone moves the share by about 0.003, while the biased method would give 1/2, so 0.02
  // separates the two clearly.
  EXPECT_NEAR(firstThird / double(draws), 1.0 / 3.0, 0.02);
}

TEST(Rand, InsideUnitCircleIsUniformOverTheDisc) {
  Rand::Seed(5);
  double sumSqr = 0;
  int right = 0, up = 0, n = 20000;
  for (int i = 0; i < n; ++i) {
    Vec2 p = Rand::InsideUnitCircle();
    ASSERT_LE(p.SqrMagnitude(), 1.f);
    sumSqr += p.SqrMagnitude();
    right += p.x > 0;
    up += p.y > 0;
  }
  // Uniform over area means a mean squared radius of 1/2 (a uniform radius gives 1/3).
  EXPECT_NEAR(sumSqr / n, 0.5, 0.02);
  EXPECT_NEAR(right / double(n), 0.5, 0.02);
  EXPECT_NEAR(up / double(n), 0.5, 0.02);
}

TEST(HsvToRgb, PrimaryHuesAndWrapping) {
  struct Case {
    float h, s, v;
    Color expected;
  };
  // Hue is a fraction of a turn and wraps: 2.25 acts as 0.25, halfway from yellow to green, hence
  // red 0.5. The last hue is just below 1 and must still come out red, not fall past the final
  // sector.
  const Case cases[] = {
      {0, 1, 1, {1, 0, 0}},           {1.f / 6, 1, 1, {1, 1, 0}},
      {1.f / 3, 1, 1, {0, 1, 0}},     {0.5f, 1, 1, {0, 1, 1}},
      {2.f / 3, 1, 1, {0, 0, 1}},     {5.f / 6, 1, 1, {1, 0, 1}},
      {1, 1, 1, {1, 0, 0}},           {-1.f / 3, 1, 1, {0, 0, 1}},
      {2.25f, 1, 1, {0.5f, 1, 0}},    {0.3f, 0, 0.4f, {0.4f, 0.4f, 0.4f}},
      {0.7f, 1, 0, {0, 0, 0}},        {0, 0.5f, 1, {1, 0.5f, 0.5f}},
      {0.99999994f, 1, 1, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    Color got = HsvToRgb(c.h, c.s, c.v);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.h;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.h;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.h;
    EXPECT_EQ(got.a, 1.f);
  }
}

}  // namespace
}  // namespace sb
