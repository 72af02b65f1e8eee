#include "base/fmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/comfort.h"
#include "platform/store.h"
#include "test_context.h"

namespace sb {
namespace {

// Numbers for the player follow the notation setting, which is process-wide.
class FmtTest : public TestContext {};

TEST_F(FmtTest, Num) {
  struct Case {
    double V;
    const char* Want;
  };
  // clang-format off
  const Case cases[] = {
      {0, "0"},
      {5, "5"},
      {0.99, "0"},
      {999.9, "999"},     // below 1000 the whole part, never rounded up
      {1000, "1a"},
      {1100, "1.1a"},     // trailing zeros dropped
      {1234, "1.23a"},
      {12345, "12.3a"},
      {123456, "123a"},
      {1.5e6, "1.5b"},
      {1.5e9, "1.5c"},
      {999999, "1000a"},  // the letter is chosen before the rounding
      {99995, "100a"},
      {9999.5, "10a"},
      {100500, "101a"},   // halves away from zero, not to even
      {10250, "10.3a"},
      {1025, "1.03a"},
      {1005, "1.01a"},    // 1.005 as the player reads it, although the double lies below
      {1e24, "1h"},
      {1e27, "1000h"},    // past the last letter the number just grows
      {1e30, "1000000h"},
      {-3.5, "-4"},
      {-0.0, "0"},
      {std::nan(""), "0"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Fmt::Num(c.V), c.Want) << c.V;
}

TEST_F(FmtTest, ScientificNotation) {
  struct Case {
    double V;
    const char* Want;
  };
  // clang-format off
  const Case cases[] = {
      {999, "999"},        {1000, "1e3"},         {1230, "1.23e3"},   {1005, "1.01e3"},
      {9995, "1e4"},       {1.23e15, "1.23e15"},  {4.5e300, "4.5e300"}, {-5000, "-5000"},
      {std::nan(""), "0"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Fmt::Scientific(c.V), c.Want) << c.V;
}

TEST_F(FmtTest, NumFollowsTheNotationSettingAndLettersDoNot) {
  KeyValueStore store;
  Comfort::SetNotation(Comfort::Notation::Scientific, store);
  EXPECT_EQ(Fmt::Num(1.23e15), "1.23e15");
  EXPECT_EQ(Fmt::Letters(1.23e15), "1.23e");
  Comfort::Reset();
  EXPECT_EQ(Fmt::Num(1.23e15), "1.23e");
}

TEST_F(FmtTest, HugeAndInfiniteValuesStillFormat) {
  std::string big = Fmt::Num(1e300);
  EXPECT_EQ(big.back(), 'h');
  EXPECT_EQ(big.size(), 278u);  // 1e276 before the letter
  EXPECT_EQ(big.substr(0, 2), "10");
  EXPECT_EQ(Fmt::Num(std::numeric_limits<double>::infinity()), "\xE2\x88\x9E");
  EXPECT_EQ(Fmt::Num(-std::numeric_limits<double>::infinity()), "-\xE2\x88\x9E");
  EXPECT_EQ(Fmt::Num(-1e300).substr(0, 2), "-1");
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

TEST(FmtFixed, RoundsHalvesAwayFromZeroAndPads) {
  struct Case {
    double v;
    int d;
    const char* want;
  } cases[] = {{2.345, 2, "2.35"}, {-1, 1, "-1.0"}, {0.125, 2, "0.13"}, {-0.004, 2, "0.00"},
               {1.5, 0, "2"},      {2.5, 0, "3"},   {1e308 * 10, 2, "0.00"},
               // Halves that lie just below in binary still round up, at any number of decimals.
               {0.145, 2, "0.15"}, {-0.145, 2, "-0.15"}, {1.005, 2, "1.01"}, {0.15, 1, "0.2"},
               {0.285, 2, "0.29"}, {8.345, 2, "8.35"}, {0.0001, 2, "0.00"}, {99.995, 2, "100.00"},
               {-0.5, 0, "-1"}, {0, 3, "0.000"}, {123456.5, 0, "123457"}, {7, 2, "7.00"}};
  for (const auto& c : cases) EXPECT_EQ(Fmt::Fixed(c.v, c.d), c.want) << c.v;
  EXPECT_EQ(Fmt::Padded(5.0166, 3), "005");
  EXPECT_EQ(Fmt::Padded(1, 2), "01");
  EXPECT_EQ(Fmt::Padded(1234, 3), "1234");
}

}  // namespace
}  // namespace sb
