#include "model/room.h"

#include <gtest/gtest.h>

namespace sb {
namespace {

TEST(Room, StartsAtTheFirstStageSize) {
  Room r;
  EXPECT_EQ(r.W, 13);
  EXPECT_EQ(r.H, 15);
  EXPECT_FLOAT_EQ(r.WallH, 2.6f);
  EXPECT_EQ(r.Nav, nullptr);
}

TEST(Room, BlockedIsStrictlyInsideTheGrownBlock) {
  Room r;
  r.Blocks.push_back({2, 2, 2, 1});
  struct Case {
    Vec2 P;
    float R;
    bool Want;
  };
  const Case cases[] = {
      {{3, 2.5f}, 0, true},          {{2, 2.5f}, 0, false},         // on the left edge
      {{1.75f, 2.5f}, 0.25f, false}, {{1.76f, 2.5f}, 0.25f, true},  // grown edge
      {{3, 3.25f}, 0.25f, false},    {{3, 3.24f}, 0.25f, true},    {{5, 5}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P.x << "," << c.P.y << " r " << c.R);
    EXPECT_EQ(r.Blocked(c.P, c.R), c.Want);
  }
  EXPECT_FALSE(Room().Blocked({3, 2.5f}, 10));
}

TEST(Room, ResolveMovesOntoTheNearestEdgeWithFixedTieOrder) {
  Room r;
  r.Blocks.push_back({2, 2, 2, 2});
  r.Blocks.push_back({8, 2, 4, 1});
  struct Case {
    const char* Name;
    Vec2 P;
    float R;
    Vec2 Want;
  };
  const Case cases[] = {
      {"nearest left", {2.5f, 3}, 0, {2, 3}},
      {"nearest right", {3.5f, 3}, 0, {4, 3}},
      {"nearest bottom", {3, 2.2f}, 0, {3, 2}},
      {"nearest top", {3, 3.75f}, 0, {3, 4}},
      {"all equal: left", {3, 3}, 0, {2, 3}},
      {"right ties bottom: right", {3.75f, 2.25f}, 0, {4, 2.25f}},
      {"bottom ties top: bottom", {10, 2.5f}, 0, {10, 2}},
      {"grown block", {2.25f, 3}, 0.5f, {1.5f, 3}},
      {"outside", {6, 6}, 0.5f, {6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(r.Resolve(c.P, c.R), c.Want);
  }
}

TEST(Room, ResolveTakesAnotherPassWhenPushedIntoANeighbour) {
  Room r;
  r.Blocks.push_back({1.5f, 2.75f, 1, 0.5f});  // a small block across the big one's left edge
  r.Blocks.push_back({2, 2, 2, 2});
  // Pass 1: out of the small block to the right, then out of the big one to the left,
  // back into the small one; pass 2 leaves through the small block's bottom.
  Vec2 p = r.Resolve({2.25f, 3}, 0);
  EXPECT_EQ(p, Vec2(2, 2.75f));
  EXPECT_FALSE(r.Blocked(p, 0));
}

TEST(Room, ResolveGivesUpAfterThreePassesAndStillClamps) {
  Room r;
  // Two blocks that push a point back and forth between them.
  r.Blocks.push_back({2, 2, 2, 2});
  r.Blocks.push_back({0.5f, 2, 1.75f, 2});
  Vec2 p = r.Resolve({2.5f, 3}, 0);
  EXPECT_EQ(p, Vec2(2.25f, 3));
  EXPECT_TRUE(r.Blocked(p, 0));
  // A block against the wall: pushed out through the wall, then clamped back inside it.
  Room w;
  w.Blocks.push_back({0, 5, 1, 1});
  EXPECT_EQ(w.Resolve({0.25f, 5.5f}, 0), Vec2(0.5f, 5.5f));
}

TEST(Room, ClampKeepsADuckOffTheWalls) {
  Room r;
  EXPECT_EQ(r.Clamp({0, 0}), Vec2(0.5f, 0.45f));
  EXPECT_EQ(r.Clamp({100, 100}), Vec2(12.5f, 14.65f));
  EXPECT_EQ(r.Clamp({6, 7}), Vec2(6, 7));
}

}  // namespace
}  // namespace sb
