#include "model/nav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "alloc_count.h"
#include "model/room.h"

namespace sb {
namespace {

// A room whose grid is built from the blocks it is given.
std::unique_ptr<Room> MakeRoom(float w, float h, std::vector<Rect> blocks, Vec2 entry = {1.3f, 1.0f}) {
  auto r = std::make_unique<Room>();
  r->W = w;
  r->H = h;
  r->Entry = entry;
  r->Blocks = std::move(blocks);
  r->Nav = std::make_unique<Nav>(*r);
  return r;
}

// A pebble of furniture that makes exactly one cell unwalkable: its grown footprint
// covers that cell's centre and stops short of every neighbour's.
Rect Pebble(int x, int y) {
  Vec2 c = Nav::Center(x, y);
  return {c.x - 0.01f, c.y - 0.01f, 0.02f, 0.02f};
}

int CellX(const Nav& n, int c) { return c % n.Width(); }
int CellY(const Nav& n, int c) { return c / n.Width(); }

TEST(Nav, GridCoversTheRoomInHalfUnits) {
  auto r = MakeRoom(13.1f, 15, {});
  EXPECT_EQ(r->Nav->Width(), 27);
  EXPECT_EQ(r->Nav->Height(), 30);
  EXPECT_EQ(r->Nav->Cell({0.74f, 0.26f}), 1 + 27 * 0);
  EXPECT_EQ(r->Nav->Cell({-5, 100}), 27 * 29);  // clamped into the grid
  EXPECT_EQ(r->Nav->Cell({100, -3}), 26);
  EXPECT_EQ(Nav::Center(3, 4), Vec2(1.75f, 2.25f));
}

// Read literally, the flood would start from a free cell, and none exists before it.
TEST(Nav, TheFloodStartsFromTheWalkableCellNearestTheEntrance) {
  struct Case {
    const char* Name;
    Vec2 Entry;
    std::vector<Rect> Blocks;
  };
  const Case cases[] = {
      {"open room", {1.3f, 1.0f}, {}},
      {"entrance in the wall band", {0.1f, 0.1f}, {}},
      {"entrance under furniture", {1.3f, 1.0f}, {{0.6f, 0.4f, 1.6f, 1.4f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto r = MakeRoom(13, 15, c.Blocks, c.Entry);
    EXPECT_TRUE(r->Nav->Reachable({6.5f, 7.5f}));
    EXPECT_TRUE(r->Nav->Reachable({12, 14}));
  }
}

TEST(Nav, WalkableCellsKeepStrictlyClearOfTheWalls) {
  auto r = MakeRoom(13, 15, {});
  const Nav& n = *r->Nav;
  struct Case {
    int X, Y;
    bool Free;
  };
  const Case cases[] = {
      {0, 10, false},                   // centre 0.25 from the left wall
      {1, 10, true},  {25, 10, false},  // 12.75 beyond 13 - 0.4
      {24, 10, true}, {10, 0, false},   // 0.25 from the front edge
      {10, 1, true},  {10, 29, false},  // centre exactly 0.25 from the back wall: strict
      {10, 28, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    EXPECT_EQ(n.Free(c.X + n.Width() * c.Y), c.Free);
  }
}

TEST(Nav, AnEnclosedPocketIsNotReachableAndSendsToTheNearestConnectedCell) {
  // A closed box from 6 to 12 with walls half a unit thick, in a 20 x 20 room.
  auto r = MakeRoom(20, 20, {{6, 6, 0.5f, 6}, {11.5f, 6, 0.5f, 6}, {6, 6, 6, 0.5f}, {6, 11.5f, 6, 0.5f}});
  Nav& n = *r->Nav;
  const Vec2 inside{9, 9};
  EXPECT_FALSE(n.Reachable(inside));
  EXPECT_FALSE(n.Free(n.Cell(inside)));
  // Cell (18, 18); the nearest connected cells are 7 away, to the right (found first) and above.
  const int near = n.Nearest(n.Cell(inside));
  ASSERT_GE(near, 0);
  EXPECT_EQ(CellX(n, near), 25);
  EXPECT_EQ(CellY(n, near), 18);
  EXPECT_EQ(n.Unstick(inside), Vec2(12.75f, 9.25f));

  std::vector<Vec2> path;
  n.Path({2, 2}, inside, path);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), Vec2(12.75f, 9.25f));
}

TEST(Nav, NothingFreeWithinElevenRingsLeavesAPointAlone) {
  // Only a strip along the left wall is walkable.
  auto r = MakeRoom(20, 20, {{3, 0, 17, 20}});
  Nav& n = *r->Nav;
  const Vec2 deep{16, 10};
  EXPECT_EQ(n.Nearest(n.Cell(deep)), -1);
  EXPECT_EQ(n.Unstick(deep), deep);
  std::vector<Vec2> path{{1, 1}};
  n.Path({1, 1}, deep, path);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(n.Nearest(-1), -1);
  EXPECT_EQ(n.Nearest(n.Width() * n.Height()), -1);
}

TEST(Nav, ADiagonalDoesNotSlipBetweenTwoCorners) {
  // Cell (10, 10) is walkable, but of its eight neighbours only the diagonal (9, 9) is;
  // with (9, 10) and (10, 9) blocked that corner may not be cut.
  std::vector<Rect> pebbles;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx || dy) && !(dx == -1 && dy == -1)) pebbles.push_back(Pebble(10 + dx, 10 + dy));
  auto r = MakeRoom(13, 15, pebbles);
  Nav& n = *r->Nav;
  EXPECT_FALSE(n.Free(10 + n.Width() * 10));
  EXPECT_TRUE(n.Free(9 + n.Width() * 9));
  EXPECT_FALSE(r->Blocked(Nav::Center(10, 10), Nav::Radius));
  EXPECT_EQ(n.Nearest(10 + n.Width() * 10), 9 + n.Width() * 9);
}

TEST(Nav, APathGoesAroundABlockStepByStep) {
  // A wall across the room with a gap at the right end.
  auto r = MakeRoom(13, 15, {{0, 6, 9, 1}});
  Nav& n = *r->Nav;
  const Vec2 from{2, 3}, to{2, 10};
  std::vector<Vec2> path;
  n.Path(from, to, path);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), n.Center(n.Cell(to)));
  Vec2 prev = n.Center(n.Cell(from));  // the start cell itself is not a waypoint
  bool pastTheWall = false;
  for (const Vec2& p : path) {
    const int c = n.Cell(p);
    EXPECT_TRUE(n.Free(c));
    EXPECT_FALSE(r->Blocked(p, Nav::Radius));
    const float dx = std::fabs(p.x - prev.x), dy = std::fabs(p.y - prev.y);
    EXPECT_TRUE((dx == 0.5f || dx == 0) && (dy == 0.5f || dy == 0) && dx + dy > 0);
    if (dx > 0 && dy > 0) {  // a diagonal step has both edge cells free
      EXPECT_TRUE(n.Reachable({p.x, prev.y}));
      EXPECT_TRUE(n.Reachable({prev.x, p.y}));
    }
    pastTheWall |= p.x > 9.3f;
    prev = p;
  }
  EXPECT_TRUE(pastTheWall);
  // About 7 + 7 across and 7 up again, plus the detour: well under a wander.
  EXPECT_LT(path.size(), 40u);
}

TEST(Nav, APathWithinOneCellIsEmpty) {
  auto r = MakeRoom(13, 15, {});
  std::vector<Vec2> path{{5, 5}};
  r->Nav->Path({3.1f, 3.1f}, {3.4f, 3.2f}, path);
  EXPECT_TRUE(path.empty());
  r->Nav->Path({3.1f, 3.1f}, {3.6f, 3.2f}, path);
  ASSERT_EQ(path.size(), 1u);
  EXPECT_EQ(path[0], Vec2(3.75f, 3.25f));
}

TEST(Nav, ASearchBeyondFourThousandExpansionsGivesUp) {
  // A wall with its only gap at the far end: A* fills the near side before going round.
  struct Case {
    float Size;
    bool Found;
  };
  for (Case c : {Case{30, true}, Case{100, false}}) {
    SCOPED_TRACE(c.Size);
    auto r = MakeRoom(c.Size, c.Size, {{0, c.Size / 2, c.Size - 3, 1}});
    std::vector<Vec2> path;
    r->Nav->Path({2, c.Size / 2 - 5}, {2, c.Size / 2 + 5}, path);
    EXPECT_EQ(!path.empty(), c.Found);
  }
}

TEST(Nav, UnstickMovesOnlyPointsInFurnitureOrCutOff) {
  auto r = MakeRoom(13, 15, {{5, 5, 2, 2}});
  Nav& n = *r->Nav;
  EXPECT_EQ(n.Unstick({3, 3}), Vec2(3, 3));
  // Inside furniture, cell (11, 12): three cells left and three up tie, and the ring scan
  // meets the row of the point first.
  EXPECT_EQ(n.Unstick({5.5f, 6}), Vec2(4.25f, 6.25f));
  // On a free cell but within 0.18 of furniture: to that cell's own centre. (Free cells
  // keep 0.3 clear of a block at their centre, so the block must sit off the half-unit grid.)
  auto off = MakeRoom(13, 15, {{5.1f, 5, 2, 2}});
  const Vec2 brushing{4.95f, 6.1f};  // cell (9, 12), centre (4.75, 6.25), 0.35 clear of the block
  ASSERT_TRUE(off->Nav->Reachable(brushing));
  ASSERT_TRUE(off->Blocked(brushing, 0.18f));
  EXPECT_EQ(off->Nav->Unstick(brushing), Vec2(4.75f, 6.25f));
}

TEST(Nav, AnEmptyRoomHasNoCells) {
  auto r = MakeRoom(0, 15, {});
  Nav& n = *r->Nav;
  EXPECT_EQ(n.Cell({1, 1}), -1);
  EXPECT_FALSE(n.Reachable({1, 1}));
  EXPECT_EQ(n.Unstick({1, 1}), Vec2(1, 1));
  std::vector<Vec2> path;
  EXPECT_TRUE(n.Path({1, 1}, {2, 2}, path).empty());
}

TEST(Nav, QueriesAllocateNothingOnceWarm) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  auto r = MakeRoom(21, 25, {{3, 5, 6, 1}, {12, 9, 1, 8}, {4, 15, 9, 1}, {15, 20, 4, 2}});
  Nav& n = *r->Nav;
  std::vector<Vec2> path;
  n.Path({1, 1}, {20, 24}, path);  // the longest query warms the caller's list
  int allocations = 0;
  {
    test_support::AllocCount count;
    ASSERT_TRUE(count.Sees());
    for (int i = 0; i < 50; ++i) {
      const float t = float(i) / 50;
      n.Path({1 + 19 * t, 1}, {20 - 19 * t, 24 - 10 * t}, path);
      n.Unstick({12.5f, 10 + t});
      n.Nearest(n.Cell({3 + t, 5.5f}));
    }
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace sb
