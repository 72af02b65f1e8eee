/*
 * Checks how a stage number becomes a building, a floor, a theme and the fires that burn there.
 * Stages map to chapters, and chapters wrap around a shared table of themes whose sizes, colours
 * and fire kinds are pinned by index. Labels are checked for which situation wins when several
 * hold at once. The fire tests run two generators from the same seed, because the number of random
 * draws is part of the contract along with the result.
 */
#include "base/themes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/seeded_random.h"

namespace sb {
namespace {

// Five stages make a building and floors count from 0, while names show them from 1. Stage 18
// gives 17 / 5 + 1 = chapter 4 and 17 % 5 = floor 2, shown as the third floor. Stage 0 is read as
// stage 1.
TEST(Themes, StageNumbering) {
  struct Case {
    int Stage, Chapter, Floor;
    const char* Short;
    const char* Unlock;
  };
  const Case cases[] = {
      {1, 1, 0, "1번째 건물 1층", "1-1층"},     {5, 1, 4, "1번째 건물 5층", "1-5층"},
      {6, 2, 0, "2번째 건물 1층", "2-1층"},     {18, 4, 2, "4번째 건물 3층", "4-3층"},
      {50, 10, 4, "10번째 건물 5층", "10-5층"}, {0, 1, 0, "1번째 건물 1층", "1-1층"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Themes::ChapterOf(c.Stage), c.Chapter) << c.Stage;
    EXPECT_EQ(Themes::FloorOf(c.Stage), c.Floor) << c.Stage;
    EXPECT_EQ(Themes::ShortName(c.Stage), c.Short);
    EXPECT_EQ(Themes::UnlockShort(c.Stage), c.Unlock);
  }
}

// From chapter 11 on the ten buildings return with a word put in front, and chapters 11 and 21 get
// different words for the same cafe. Chapter 0 reads as chapter 1.
TEST(Themes, BuildingNames) {
  struct Case {
    int Chapter;
    const char* Want;
  };
  const Case cases[] = {
      {1, "동네 카페"},       {2, "사과 창고"},         {10, "온천 여관"}, {11, "뽀득 카페"},
      {12, "삑삑 사과 창고"}, {20, "푸드덕 온천 여관"}, {21, "뽀송 카페"}, {0, "동네 카페"},
  };
  for (const auto& c : cases) EXPECT_EQ(Themes::BuildingNameOf(c.Chapter), c.Want) << c.Chapter;
}

// Addresses are compared, so the lookups must hand out references into the one table, not copies.
TEST(Themes, ChaptersCycleThroughTenThemes) {
  EXPECT_EQ(&Themes::ForChapter(11), &Themes::ForChapter(1));
  EXPECT_EQ(&Themes::ForChapter(10), &Themes::All()[9]);
  EXPECT_EQ(&Themes::ForStage(50), &Themes::All()[9]);
  EXPECT_EQ(&Themes::ForStage(51), &Themes::All()[0]);
  EXPECT_EQ(&Themes::ForChapter(-3), &Themes::All()[0]);
  EXPECT_EQ(Themes::IndexOf(21), 0);
  EXPECT_EQ(RoomTypes::For(1, 4), RoomType::Cafe);
  EXPECT_EQ(RoomTypes::For(2, 0), RoomType::Orchard);
  EXPECT_EQ(RoomTypes::For(7, 3), RoomType::Living);
  EXPECT_EQ(RoomTypes::For(19, 1), RoomType::Kitchen);
}

TEST(Themes, TableShape) {
  const auto& all = Themes::All();
  // Each room type, and each boss variant, belongs to exactly one theme.
  std::set<int> rooms, bosses;
  for (const auto& t : all) {
    rooms.insert(int(t.Room));
    bosses.insert(t.Boss);
  }
  EXPECT_EQ(rooms.size(), 10u);
  EXPECT_EQ(bosses.size(), 10u);
  // A set is sorted, so the last element is the largest variant number.
  EXPECT_EQ(*bosses.rbegin(), 9);

  using F = FireKind;
  const FireKind fires[10] = {F::Spark, F::Coal, F::Fox,   F::Twin, F::Smoke,
                              F::Spark, F::Trio, F::Smoke, F::Wide, F::Fox};
  const size_t back[10] = {4, 5, 4, 5, 5, 5, 4, 5, 4, 4};
  const size_t mains[10] = {4, 4, 5, 4, 3, 4, 4, 4, 3, 4};
  const size_t fill[10] = {3, 4, 4, 4, 4, 4, 5, 4, 4, 4};
  for (size_t i = 0; i < 10; ++i) {
    const auto& t = all[i];
    EXPECT_EQ(t.Fire, fires[i]) << i;
    EXPECT_EQ(t.Rug, i == 2 || i == 6) << i;
    EXPECT_EQ(t.Back.size(), back[i]) << i;
    EXPECT_EQ(t.Main.size(), mains[i]) << i;
    EXPECT_EQ(t.Fill.size(), fill[i]) << i;
    for (const auto* list : {&t.Back, &t.Main, &t.Fill})
      for (const auto& p : *list) {
        EXPECT_FALSE(p.Slot.empty()) << i;
        EXPECT_GT(p.H, 0.5f) << i;
      }
    EXPECT_EQ(t.Furniture.size(), 4u);
    EXPECT_EQ(t.Window, Color(0.62f, 0.85f, 1, 1));
    EXPECT_EQ(t.Sky, Color(0.65f, 0.85f, 0.98f, 1));
    EXPECT_EQ(t.Wall.a, 1.f);
    EXPECT_EQ(t.Grout.a, 1.f);
  }
  EXPECT_EQ(all[9].FloorStyle, FloorStyle::Tatami);
  EXPECT_FLOAT_EQ(all[6].FloorUnit, 0.6f);
  EXPECT_EQ(all[0].Back[2].Slot, "furniture_plant");
  EXPECT_FLOAT_EQ(all[0].Back[2].H, 1.4f);
  EXPECT_EQ(all[0].Furniture[1], Color(0.35f, 0.62f, 0.85f, 1));
}

// WallAlt is the wall moved 12% towards the trim: 0.98 + (0.72 - 0.98) x 0.12 = 0.9488. Roof is
// the trim times 0.9, so 0.72 becomes 0.648, with alpha left at 1.
TEST(Themes, DerivedColours) {
  const auto& cafe = Themes::All()[0];  // wall (0.98, 0.9, 0.8), trim (0.72, 0.48, 0.34)
  EXPECT_NEAR(cafe.WallAlt.r, 0.9488f, 1e-5);
  EXPECT_NEAR(cafe.WallAlt.g, 0.8496f, 1e-5);
  EXPECT_NEAR(cafe.WallAlt.b, 0.7448f, 1e-5);
  EXPECT_FLOAT_EQ(cafe.WallAlt.a, 1);
  EXPECT_NEAR(cafe.Roof.r, 0.648f, 1e-5);
  EXPECT_NEAR(cafe.Roof.g, 0.432f, 1e-5);
  EXPECT_NEAR(cafe.Roof.b, 0.306f, 1e-5);
  EXPECT_FLOAT_EQ(cafe.Roof.a, 1);
  const auto& light = Themes::All()[7];  // trim (0.8, 0.3, 0.28)
  EXPECT_NEAR(light.Roof.r, 0.72f, 1e-5);
}

// Precedence runs from defending through forest, training and boss fight down to the plain floor.
// Floor 5, one past the top floor index of 4, counts as the roof and gives the boss label even
// without BossFight.
TEST(Themes, StageLabelPicksTheFirstMatchingSituation) {
  struct Case {
    StageSituation S;
    const char* Want;
  };
  StageSituation base;
  base.Chapter = 12;
  base.Floor = 2;
  base.BossLv = 4;
  base.ForestLv = 3;
  base.DefendLv = 2;
  // Each row changes its own copy of the base, so rows do not affect one another.
  auto with = [&](auto change) {
    StageSituation s = base;
    change(s);
    return s;
  };
  // The boss of level 4 fights on the roof of building 4, not of building 12.
  const std::string roof4 = "대형 화재 Lv.4 · " + Themes::BuildingNameOf(4) + " 옥상";
  // If both buildings had the same name, the roof rows would pass whichever chapter the label
  // used.
  ASSERT_NE(Themes::BuildingNameOf(4), Themes::BuildingNameOf(12));
  const Case cases[] = {
      {base, "12번째 건물 · 삑삑 사과 창고 3층"},
      {with([](auto& s) { s.Floor = 5; }), roof4.c_str()},
      {with([](auto& s) { s.BossFight = true; }), roof4.c_str()},
      {with([](auto& s) { s.Training = s.BossFight = true; }), "소방 훈련장 · 삑삑 사과 창고 옥상"},
      {with([](auto& s) { s.InForest = s.Training = true; }), "산불 진압 Lv.3 · 뒷산"},
      {with([](auto& s) { s.Defending = s.InForest = true; }), "구호 물자 지키기 Lv.2"},
      {with([](auto& s) { s.Chapter = 1, s.Floor = 0; }), "1번째 건물 · 동네 카페 1층"},
  };
  for (const auto& c : cases) EXPECT_EQ(Themes::StageLabel(c.S), c.Want);
}

// The second generator is never drawn from in the loop, so equal next values prove that the 20
// calls consumed nothing.
TEST(Themes, FireForOnStageOneDrawsNothing) {
  SeededRandom a(5), b(5);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Themes::FireFor(1, a), FireKind::Spark);
  EXPECT_EQ(a.NextDouble(), b.NextDouble());
}

TEST(Themes, FireForDrawsOnceOrTwiceInOrder) {
  // A twin generator replays the expected draws, so any extra or missing draw shows
  // up as the two falling out of step.
  const FireKind others[4] = {FireKind::Spark, FireKind::Twin, FireKind::Wide, FireKind::Trio};
  // Themes differ across these stages: Spark and Trio (2 and 33) are among the four others, Coal
  // and Fox (7 and 50) are not.
  for (int stage : {2, 7, 33, 50}) {
    SeededRandom rng(stage * 131 + 7), twin(stage * 131 + 7);
    const FireKind own = Themes::ForStage(stage).Fire;
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      FireKind got = Themes::FireFor(stage, rng);
      // One draw decides between the theme's own fire and the rest; a second is taken just when it
      // is 0.55 or more.
      FireKind want = twin.NextDouble() < 0.55 ? own : others[twin.Next(4)];
      ASSERT_EQ(got, want) << "stage " << stage << " fire " << i;
      seen.insert(int(got));
    }
    EXPECT_EQ(rng.NextDouble(), twin.NextDouble());
    // Both branches ran, and nothing outside the theme's fire and the four others.
    std::set<int> allowed = {int(own)};
    for (FireKind k : others) allowed.insert(int(k));
    // std::includes needs sorted ranges, which the sets provide.
    EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), seen.begin(), seen.end())) << stage;
    // Four kinds are expected where the own fire is also among the others, five where it is not.
    // 400 fires are enough for each to turn up.
    EXPECT_EQ(seen.size(), allowed.size()) << stage;
  }
}

}  // namespace
}  // namespace sb
