// Reference values come from tools/seeded_random_ref.py, an independent run of the
// same recurrence with unbounded integers. Rooms and fires of every saved game depend
// on this sequence, so these numbers must never change.
#include "base/seeded_random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace sb {
namespace {

constexpr double M = 2147483647.0;

// Sample numbers (1-based) checked for each seed: the start, both cursors wrapping
// (samples 35 and 56), and far into the sequence.
constexpr std::array<int, 11> Picks = {1, 2, 3, 34, 35, 55, 56, 57, 100, 1000, 10000};

struct SeedCase {
  int Seed;
  std::array<int64_t, 11> Raw;  // raw sample at each of Picks; NextDouble is Raw / M
};

const std::vector<SeedCase> Cases = {
    {0,
     {1559595546, 1755192844, 1649316166, 2122881600, 1380182313, 418573418, 1885901857, 1772582790,
      147143111, 1297201354, 2008696079}},
    {1,
     {534011718, 237820880, 1002897798, 29236707, 2130037697, 848563345, 333461483, 2039758977, 262918833,
      88617824, 1421522476}},
    {7,
     {822959691, 1871007331, 1419354884, 352269231, 186719060, 1281019260, 1756237474, 1495332452, 957573165,
      1427051232, 45964505}},
    {42,
     {1434747710, 302596119, 269548474, 89141974, 661853736, 1298281176, 1107915559, 109080762, 714756141,
      2076300622, 969724870}},
    {138,
     {1762947984, 663775571, 490410909, 962695064, 1781010249, 1775124875, 250011298, 2135674597, 1091807218,
      2016398680, 435633804}},
    {980,
     {1509790902, 789351848, 1666991391, 1197769345, 1799051359, 901907066, 912757413, 1612241116, 1938201027,
      148831451, 2104182535}},
    {12345,
     {143337951, 150666398, 1663795458, 1042369160, 542895576, 64646849, 1153550655, 1527729513, 1321805946,
      2049902860, 1107875669}},
    {99998,
     {457009334, 198099204, 363127602, 1617416, 1732369246, 1633713330, 398740588, 2012878089, 403450690,
      1446054280, 173135912}},
    // The last seed that needs no fold, and the first that does.
    {161803398,
     {1639093931, 386245568, 1693263304, 132824781, 956480809, 114822884, 1282783151, 501168601, 1792939831,
      436383389, 120399383}},
    {161803399,
     {613510103, 1016357251, 1046844936, 186663535, 1706336193, 544812811, 1877826424, 768344788, 1908715553,
      1375283506, 1680709427}},
    {1000000000,
     {1965755388, 874852998, 527432989, 1062795872, 458220585, 481752457, 1108555658, 128314414, 1802010774,
      2025624615, 2065762431}},
    {2000000000,
     {224431583, 2141996799, 1553033459, 2710144, 1683742504, 544931496, 331209459, 631529685, 1309394790,
      606564229, 2122828783}},
    // INT_MAX folds onto seed 0; a negative seed counts by its magnitude.
    {INT_MAX,
     {1559595546, 1755192844, 1649316166, 2122881600, 1380182313, 418573418, 1885901857, 1772582790,
      147143111, 1297201354, 2008696079}},
    {-5,
     {726643700, 610783965, 564707973, 244591723, 834491939, 421039406, 566150928, 960980078, 726021721,
      1696734645, 1220311711}},
    {INT_MIN,
     {1559595546, 1755192844, 1649316166, 2122881600, 1380182313, 418573418, 1885901857, 1772582790,
      147143111, 1297201354, 2008696079}},
};

TEST(SeededRandom, MatchesReferenceSequence) {
  for (const auto& c : Cases) {
    SeededRandom rng(c.Seed);
    size_t pick = 0;
    for (int k = 1; k <= Picks.back(); ++k) {
      double d = rng.NextDouble();
      ASSERT_GE(d, 0.0);
      ASSERT_LT(d, 1.0);
      if (k == Picks[pick]) {
        // Exact equality: the value must be the raw sample divided by M, bit for bit.
        EXPECT_EQ(d, double(c.Raw[pick]) / M) << "seed " << c.Seed << " sample " << k;
        ++pick;
      }
    }
  }
}

TEST(SeededRandom, NextDoublePrintedValues) {
  // Independent of the division above: the reference's printed doubles for seed 42.
  SeededRandom rng(42);
  EXPECT_EQ(rng.NextDouble(), 0.6681064659115423);
  EXPECT_EQ(rng.NextDouble(), 0.14090729837348093);
  EXPECT_EQ(rng.NextDouble(), 0.12551828945312568);
  EXPECT_EQ(rng.NextDouble(), 0.5227642760252413);
}

TEST(SeededRandom, NextDoubleDividesRatherThanMultipliesByTheReciprocal) {
  // Sample 16 of seed 0 is one of the rare values where r / M and r * (1 / M) differ
  // in the last bit; a floor near a threshold would then flip.
  SeededRandom rng(0);
  for (int k = 1; k < 16; ++k) rng.NextDouble();
  EXPECT_EQ(rng.NextDouble(), 0.030366990729406008);
  ASSERT_NE(65212616.0 * (1.0 / M), 65212616.0 / M);
}

TEST(SeededRandom, NextIsFloorOfScaledDouble) {
  struct NCase {
    int N;
    std::array<int, 12> Want;
  };
  const NCase cases[] = {
      {4, {1, 3, 2, 0, 1, 2, 0, 3, 3, 3, 1, 3}},
      {5, {1, 4, 3, 0, 1, 3, 0, 4, 4, 4, 2, 4}},
      {7, {2, 6, 4, 0, 2, 4, 0, 6, 5, 5, 3, 6}},
      {100, {38, 87, 66, 5, 36, 67, 4, 95, 84, 85, 44, 93}},
      {1000, {383, 871, 660, 52, 366, 676, 42, 953, 843, 854, 449, 932}},
  };
  for (const auto& c : cases) {
    SeededRandom rng(7);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(rng.Next(c.N), c.Want[i]) << "n " << c.N << " draw " << i;
  }
}

TEST(SeededRandom, NextWithoutRangeGivesZeroButStillConsumesOneSample) {
  // Layout code draws Next(count) in lockstep with other draws; an empty range must
  // not shift the rest of the floor's sequence, nor hand back a negative index.
  SeededRandom a(980), b(980);
  EXPECT_EQ(a.Next(0), 0);
  EXPECT_EQ(a.Next(-3), 0);
  b.NextDouble();
  b.NextDouble();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.NextDouble(), b.NextDouble());
}

TEST(SeededRandom, LargeSeedsStayInRange) {
  // Without the fold these seeds drive the lag table far outside the modulus.
  for (int seed : {2000000000, 1081491992, INT_MAX - 1}) {
    SeededRandom rng(seed);
    for (int i = 0; i < 20000; ++i) {
      double d = rng.NextDouble();
      ASSERT_GE(d, 0.0) << seed;
      ASSERT_LT(d, 1.0) << seed;
    }
    EXPECT_LT(rng.Next(3), 3);
  }
}

}  // namespace
}  // namespace sb
