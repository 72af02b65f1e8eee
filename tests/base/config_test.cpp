/*
 * Pins down the stage formulas and the override parser of Config. The expected numbers are written
 * out by hand, so a changed default or rounding rule shows up as a wrong figure. Tune writes into
 * static fields that the formulas read on their next call, and ResetTune puts the defaults back.
 * That shared state is why the order of Tune, check and reset matters inside a test.
 */
#include "base/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_context.h"

namespace sb {
namespace {

// Tunable values are process-wide: the context starts and ends every test on the
// defaults and collects the warnings Tune writes.
class ConfigTest : public TestContext {};

// The table fits 120 + 10 per earlier building + floor x step, the step being 30 in the first
// building, 25 more in each next one and at most FiresGrow (80). Stage 12 is floor 1 of the third
// building: 120 + 20 + 80 = 220.
TEST_F(ConfigTest, FiresPerStageWithDefaults) {
  const int want[15] = {120, 150, 180, 210, 240, 130, 185, 240, 295, 350, 140, 220, 300, 380, 460};
  for (int s = 1; s <= 15; ++s) EXPECT_EQ(Config::FiresAt(s), want[s - 1]) << "stage " << s;
  EXPECT_EQ(Config::FiresAt(34), 420);
  EXPECT_EQ(Config::FiresAt(35), 500);          // the first stage at the cap
  EXPECT_EQ(Config::FiresAt(36), 190);          // a new building starts low again
  EXPECT_EQ(Config::FiresAt(2147483647), 500);  // no overflow on absurd stages
  EXPECT_EQ(Config::FiresAt(0), 120);           // stages below 1 count as 1
  EXPECT_EQ(Config::FiresAt(-40), 120);
}

// 12.5 lies below the first building's own step of 30, so it becomes the step and yields halves at
// stages 2 and 4.
TEST_F(ConfigTest, FireGrowthRoundsHalvesToEven) {
  Config::Tune("FiresGrow=12.5");
  EXPECT_EQ(Config::FiresAt(2), 132);  // 12.5 -> 12
  EXPECT_EQ(Config::FiresAt(3), 145);
  EXPECT_EQ(Config::FiresAt(4), 158);  // 37.5 -> 38
  EXPECT_EQ(Config::FiresAt(5), 170);
}

// Stage 5 would come to 120 - 4 x 100 = -280, which is held at 0.
TEST_F(ConfigTest, FireCountNeverNegative) {
  Config::Tune("FiresGrow=-100");
  EXPECT_EQ(Config::FiresAt(2), 20);
  EXPECT_EQ(Config::FiresAt(5), 0);
}

// Each stage adds 0.22 to the width and 0.28 to the height until 21 and 25. Stage 37 gives 15 + 36
// x 0.28 = 25.08, cut to 25, while the width is still 13 + 36 x 0.22 = 20.92 and caps one stage
// later.
TEST_F(ConfigTest, RoomGrowsToItsCap) {
  struct Case {
    int Stage;
    float W, H;
  };
  const Case cases[] = {{1, 13, 15},  {2, 13.22f, 15.28f}, {36, 20.7f, 24.8f}, {37, 20.92f, 25},
                        {38, 21, 25}, {1000, 21, 25},      {0, 13, 15}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Config::RoomWAt(c.Stage), c.W) << c.Stage;
    EXPECT_FLOAT_EQ(Config::RoomHAt(c.Stage), c.H) << c.Stage;
  }
  EXPECT_LT(Config::RoomWAt(37), 21.f);
  EXPECT_LT(Config::RoomHAt(36), 25.f);
}

// The costs fit 50 x 1.38^n, and Pressure and Thanks fit 100 x 1.077^n.
TEST_F(ConfigTest, CardFormulas) {
  EXPECT_DOUBLE_EQ(Config::CardCost(0), 50);
  EXPECT_DOUBLE_EQ(Config::CardCost(1), 69);
  EXPECT_NEAR(Config::CardCost(2), 95.22, 1e-9);
  EXPECT_DOUBLE_EQ(Config::Pressure(0), 100);
  EXPECT_NEAR(Config::Pressure(10), 209.9699, 1e-4);
  EXPECT_DOUBLE_EQ(Config::Spray(0), 100);
  EXPECT_DOUBLE_EQ(Config::Spray(5), 140);
  EXPECT_NEAR(Config::Thanks(3), 124.9243, 1e-4);
}

TEST_F(ConfigTest, TuneStoresByFieldType) {
  Config::Tune("FireHpStageMult=1.2,FloorGems=25.9");
  EXPECT_EQ(Config::FireHpStageMult, 1.2);
  EXPECT_EQ(Config::FloorGems, 25);  // truncated
  Config::Tune("RescueGemChance=0.3,FiresPerChapter=-2.7,SeedPow=1e1");
  // The f suffix matters: a field holding the double 0.3 would not compare equal to 0.3f.
  EXPECT_EQ(Config::RescueGemChance, 0.3f);  // single precision
  EXPECT_EQ(Config::FiresPerChapter, -2);    // toward zero, not down
  EXPECT_EQ(Config::SeedPow, 10.0);
  EXPECT_TRUE(Warnings.empty());
}

TEST_F(ConfigTest, TuneTrimsNamesAndValues) {
  Config::Tune(" FloorGems = 7 , \tSeedK=\t3.5 ");
  EXPECT_EQ(Config::FloorGems, 7);
  EXPECT_EQ(Config::SeedK, 3.5);
}

// A fixed constant is reported just like an unknown name, and the formula keeps its 120.
TEST_F(ConfigTest, FixedConstantsAreNotTunable) {
  Config::Tune("FiresPerFloor=200");
  EXPECT_EQ(Config::FiresAt(1), 120);
  ASSERT_EQ(Warnings.size(), 1u);
  EXPECT_EQ(Warnings[0], "tune: FiresPerFloor");
}

// Two kinds of bad piece are told apart: an unreadable value is dropped silently, an unknown name
// is warned about with its spaces kept.
TEST_F(ConfigTest, TuneSkipsBadPiecesAndKeepsTheRest) {
  struct Case {
    const char* Overrides;
    int WantFloorGems;
    std::vector<std::string> WantWarnings;
  };
  const Case cases[] = {
      {"FloorGems=abc", 10, {}},
      {"FloorGems=", 10, {}},
      {"FloorGems=1.2.3", 10, {}},
      {"FloorGems=0x10", 10, {}},
      {"FloorGems=5x", 10, {}},
      {"FloorGems=++5", 10, {}},
      {"FloorGems=inf,FloorGems=nan,FloorGems=1e999", 10, {}},
      {"FloorGems=1e12", 10, {}},  // too large for its int field
      {"FloorGems=3=4", 10, {}},   // not exactly two parts
      {"FloorGems", 10, {}},
      {",,FloorGems=+4,", 4, {}},
      {"FloorGems=1,5", 1, {}},  // a decimal comma just splits the list
      {"floorgems=5", 10, {"tune: floorgems"}},
      {"Bogus=1,FloorGems=3,SeedK=x", 3, {"tune: Bogus"}},
      {" CardBaseCost =1,FloorGems=.5e1", 5, {"tune:  CardBaseCost "}},  // as written
      {"\tBogus\t=2", 10, {"tune: \tBogus\t"}},
      {"=9", 10, {"tune: "}},
  };
  for (const auto& c : cases) {
    // Without both resets, a value or warning from one row would leak into the next.
    Config::ResetTune();
    Warnings.clear();
    Config::Tune(c.Overrides);
    EXPECT_EQ(Config::FloorGems, c.WantFloorGems) << c.Overrides;
    EXPECT_EQ(Warnings, c.WantWarnings) << c.Overrides;
    EXPECT_EQ(Config::SeedK, 2.0) << c.Overrides;
  }
}

// 1e39 fits a double but not a float, so the field keeps its default while the next piece still
// applies.
TEST_F(ConfigTest, TuneFloatOverflowIsSkipped) {
  Config::Tune("FiresGrow=1e39,RescueGemChance=0.5");
  EXPECT_EQ(Config::FiresGrow, 80.f);
  EXPECT_EQ(Config::RescueGemChance, 0.5f);
}

TEST_F(ConfigTest, OverridesReachLaterFormulasAndResetRestores) {
  Config::Tune("FiresPerChapter=20,FiresGrow=40");
  EXPECT_EQ(Config::FiresAt(6), 140);
  EXPECT_EQ(Config::FiresAt(12), 200);  // 40 per floor (tuned below 80), 2 buildings x 20
  Config::ResetTune();
  EXPECT_EQ(Config::FiresAt(6), 130);
  EXPECT_EQ(Config::FiresPerChapter, 10);
  EXPECT_EQ(Config::FiresGrow, 80.f);
}

}  // namespace
}  // namespace sb
