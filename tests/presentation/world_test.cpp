// The scenery service: depth rules, the pieces of a floor with and without pictures,
// the draws each tile pattern takes, the smoke and its clearing waves, the two arenas,
// and whole rooms drawn through the real render backend (written to
// /tmp/soakbill_world_*.png to be looked at, with and without the smoke).
#include "presentation/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "alloc_count.h"
#include "base/config.h"
#include "base/seeded_random.h"
#include "base/themes.h"
#include "model/nav.h"
#include "model/room.h"
#include "model/scenery.h"
#include "platform/camera.h"
#include "platform/gui_draw.h"
#include "platform/log.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "presentation/art_assets.h"
#include "presentation/world_rooms.h"
#include "render_stage.h"

namespace sb {
namespace {

// Adds to the room-keeping fixture a way to run the smoke clock and to count pieces by layer.
// Rooms made through Stage or Keep are destroyed in the base teardown; a test that builds one any
// other way has to destroy it itself.
class WorldTest : public WorldRoomsTest {
 protected:
  Room& Stage(int stage) { return BuildStage(stage); }
  // Runs the smoke until the service's clock reaches t, a frame at a time.
  void RunUntil(double t) {
    while (_world.Now() < t) _world.Tick(1.f / 60);
  }
  // The sorting order is what tells kinds of piece apart here, so the tests count a layer instead
  // of looking for names.
  static int Count(const Room& r, int order) {
    return int(std::count_if(r.Pieces.begin(), r.Pieces.end(),
                             [&](const Piece& p) { return p.Sr->SortingOrder == order; }));
  }

};

// How many draws a generator made since it was seeded: its next value is looked up in
// a fresh generator of the same seed.
int DrawsTaken(SeededRandom& used, int seed) {
  // This uses up one more value of the generator, so the count is taken once, after the last draw
  // of interest. After two draws the next value is the third of the sequence, and the fresh
  // generator matches it at n = 2.
  const double next = used.NextDouble();
  SeededRandom fresh(seed);
  for (int n = 0; n < 200000; ++n)
    if (fresh.NextDouble() == next) return n;
  // No expected count is negative, so a generator that ran past the search limit or had another
  // seed fails the comparison.
  return -1;
}

TEST_F(WorldTest, OrderPutsTheFrontOnTopWithHalvesToEven) {
  // The order is 10000 - 100 * y. Two cases are exact ties: 0.125 gives 9987.5, which goes up to
  // 9988, and 0.375 gives 9962.5, which goes down to 9962. Rounding halves away from zero would
  // break the second.
  const std::pair<float, int> cases[] = {{0, 10000},   {-1, 10100}, {0.125f, 9988}, {0.375f, 9962},
                                         {2.5f, 9750}, {15, 8500},  {25, 7500}};
  for (auto [y, want] : cases) EXPECT_EQ(World::Order(y), want) << "y " << y;
}

TEST_F(WorldTest, DepthShrinksTowardTheBackWallOfTheCurrentRoom) {
  // The room height is one static value shared by all rooms, so the test sets it itself. Scale
  // falls in a straight line from 1.2 at the front to 0.78 at the back, giving 0.99 half way, and
  // is held at those ends outside the room.
  World::CurrentH = 20;
  const std::pair<float, float> cases[] = {{0, 1.2f}, {20, 0.78f}, {10, 0.99f}, {-3, 1.2f}, {40, 0.78f}};
  for (auto [y, want] : cases) EXPECT_FLOAT_EQ(World::Depth(y), want) << "y " << y;

  // Every builder makes its own room the one perspective follows.
  Stage(35);
  EXPECT_FLOAT_EQ(World::CurrentH, Config::RoomHAt(35));
  Keep(_world.BuildForest(1, 10));
  EXPECT_EQ(World::CurrentH, 22);
  Keep(_world.BuildRoof(1));
  EXPECT_EQ(World::CurrentH, 15);
}

TEST_F(WorldTest, ShadowIsAFaintWarmOvalUnderItsParent) {
  Node* parent = Scene::Create("duck");
  SpriteRenderer* s = World::Shadow(parent, {0, -0.45f}, 0.95f, -10);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Sprite, Art::Soft());
  EXPECT_EQ(s->Tint, Color(0.3f, 0.22f, 0.16f, 0.22f));
  EXPECT_EQ(s->SortingOrder, -10);
  EXPECT_EQ(s->Owner()->Parent(), parent);
  EXPECT_EQ(s->Owner()->LocalPosition, Vec3(0, -0.45f, 0));
  EXPECT_FLOAT_EQ(s->Owner()->LocalScale.x, 0.95f);
  EXPECT_FLOAT_EQ(s->Owner()->LocalScale.y, 0.32f * 0.95f);
}

TEST_F(WorldTest, JitterTakesTwoDrawsAndStaysNearTheColour) {
  const Color c{0.6f, 0.44f, 0.34f, 0.5f};
  SeededRandom a(17);
  // Even with an amount of 0 the two draws are taken, so changing the amount does not shift the
  // random values that follow. The alpha of 0.5 is replaced by 1.
  EXPECT_EQ(World::Jitter(c, a, 0), Color(0.6f, 0.44f, 0.34f, 1));
  EXPECT_EQ(DrawsTaken(a, 17), 2);
  SeededRandom b(23);
  for (int i = 0; i < 200; ++i) {
    const Color j = World::Jitter(c, b, 0.08f);
    for (auto [got, base] : {std::pair{j.r, c.r}, {j.g, c.g}, {j.b, c.b}}) {
      // Darkening takes away at most half the amount, lightening goes at most the whole amount
      // towards white. For a channel of 0.6 and an amount of 0.08 that allows 0.576 to 0.632.
      EXPECT_GE(got, base * 0.96f - 1e-6f);
      EXPECT_LE(got, base + (1 - base) * 0.08f + 1e-6f);
    }
    EXPECT_EQ(j.a, 1);
  }
}

TEST_F(WorldTest, AFirstFloorHasFourteenColumnsByEighteenRowsOfSmoke) {
  const Room& r = Stage(1);
  ASSERT_EQ(r.Fogs.size(), 14u * 18u);
  for (size_t k = 0; k < r.Fogs.size(); ++k) {
    const Fog& f = r.Fogs[k];
    // Puffs are stored row by row, so k = 15 is column 1, row 1, at (0.65, 0.65). The grid begins
    // 0.4 outside the room, which lets the smoke cover its edges.
    const Vec2 cell{-0.4f + 1.05f * float(k % 14), -0.4f + 1.05f * float(k / 14)};
    EXPECT_LE(std::fabs(f.Pos.x - cell.x), 0.4f + 1e-5f);
    EXPECT_LE(std::fabs(f.Pos.y - cell.y), 0.4f + 1e-5f);
    EXPECT_GE(f.Size, 0.85f * 3.4f - 1e-5f);
    EXPECT_LE(f.Size, 1.15f * 3.4f + 1e-5f);
    EXPECT_GE(f.Seed, 0);
    EXPECT_LT(f.Seed, 10);
    EXPECT_FLOAT_EQ(f.Sr->Tint.a, 0.9f);
    EXPECT_EQ(f.Sr->SortingOrder, World::OrderFog);
    EXPECT_EQ(f.Sr->Owner()->Name, "fog");
    // A time of -1 marks a puff that no clearing wave has reached or been scheduled for.
    EXPECT_EQ(f.ClearAt, -1);
  }
}

TEST_F(WorldTest, BuildFogTakesFiveDrawsPerPuffAndPaintedSmokeFourMore) {
  for (bool painted : {false, true}) {
    SCOPED_TRACE(painted);
    if (painted) {
      Picture("smoke");
      // The first pass ran without the picture, so the art is reset for the second pass to find
      // it.
      Art::Reset();
    }
    Room r;
    SeededRandom rng(9);
    _world.BuildFog(r, rng, 0.5f);
    // The division is between integers: 195 / 40 gives 4, and 6 more make 10 painted puffs. The
    // draws are then 5 * 252 = 1260 without the picture and 1300 with it.
    const int extra = painted ? int(13 * 15 / 40) + 6 : 0;
    ASSERT_EQ(int(r.Fogs.size()), 252 + extra);
    EXPECT_EQ(DrawsTaken(rng, 9), 5 * 252 + 4 * extra);
    // A puff's alpha is the requested thickness times 0.9, here 0.45. Painted puffs use 0.55
    // instead, which gives 0.275, and are added after the ordinary ones, so the last entry is one
    // of them.
    EXPECT_FLOAT_EQ(r.Fogs[0].Sr->Tint.a, 0.45f);
    if (painted) {
      const Fog& art = r.Fogs.back();
      EXPECT_EQ(art.Sr->Owner()->Name, "fogArt");
      EXPECT_EQ(art.Sr->SortingOrder, World::OrderFog + 1);
      EXPECT_FLOAT_EQ(art.Sr->Tint.a, 0.275f);
    }
    // The room is a local variable, so the service has to let go of it before it leaves scope.
    _world.DestroyRoom(&r);
  }
}

TEST_F(WorldTest, TilePatternsTakeTheirDraws) {
  // A 12 x 12 room of whole one-unit tiles: 144 tiles in the grid patterns.
  struct Case {
    FloorStyle Style;
    const char* Name;
  };
  for (Case c : {Case{FloorStyle::Carpet, "carpet"}, Case{FloorStyle::Checker, "checker"},
                 Case{FloorStyle::Marble, "marble"}, Case{FloorStyle::Tatami, "tatami"}}) {
    SCOPED_TRACE(c.Name);
    // The theme is copied, so changing its pattern and tile size leaves the shared table as it was
    // for other tests.
    WorldTheme t = Themes::All()[0];
    t.FloorStyle = c.Style;
    t.FloorUnit = 1;
    Room r;
    r.W = r.H = 12;
    SeededRandom rng(4);
    _world.BuildFloor(r, t, rng);
    const int tiles = Count(r, World::OrderFloor), inner = Count(r, World::OrderFloor + 1);
    switch (c.Style) {
      case FloorStyle::Carpet:
        EXPECT_EQ(DrawsTaken(rng, 4), 0);
        EXPECT_EQ(tiles, 1);
        EXPECT_GT(Count(r, World::OrderFloor + 2), 50);  // the diamonds
        break;
      case FloorStyle::Checker:
        EXPECT_EQ(tiles, 144);
        // Two draws a tile is what one call to Jitter takes.
        EXPECT_EQ(DrawsTaken(rng, 4), 2 * 144);
        break;
      case FloorStyle::Marble:
        EXPECT_EQ(tiles, 144);
        EXPECT_GT(inner, 30);  // about half the tiles have a vein
        EXPECT_LT(inner, 114);
        // Each tile takes three draws and each vein two more. With 72 veins, half of the 144
        // tiles, that would be 432 + 144 = 576; the real number of veins is read from the layer
        // above the tiles.
        EXPECT_EQ(DrawsTaken(rng, 4), 3 * 144 + 2 * inner);
        break;
      default:  // tatami: 6 whole mats a row, and half-row offsets every other row
        EXPECT_EQ(tiles, inner);
        // Six rows hold 6 whole mats and the six shifted rows hold 7, because the shift leaves a
        // part mat at each end: 36 + 42 = 78 mats, and 156 draws.
        EXPECT_EQ(tiles, 6 * 6 + 7 * 6);
        EXPECT_EQ(DrawsTaken(rng, 4), 2 * inner);
        break;
    }
    _world.DestroyRoom(&r);
  }
}

TEST_F(WorldTest, WithoutPicturesTheWallHasShapeWindowsAPictureAndNoClock) {
  const Room& r = Stage(1);
  // 13 / 1.6 is 8.125, so a ninth panel is needed to reach the end of the wall.
  EXPECT_EQ(Count(r, World::OrderWall), 9);      // panels every 1.6 across 13 units
  EXPECT_EQ(Count(r, World::OrderWall + 2), 3);  // two window frames and the picture frame
  EXPECT_EQ(Count(r, World::OrderWall + 3), 3);  // two panes and the canvas
  EXPECT_EQ(Count(r, World::OrderWall + 4), 2);  // mullions
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Count(r, World::OrderWall + 10 + i), 1);
  EXPECT_EQ(Count(r, World::Order(-1)), 3);  // side walls and front edge
  EXPECT_TRUE(std::none_of(r.Pieces.begin(), r.Pieces.end(), [](const Piece& p) { return p.IsArt; }));
}

TEST_F(WorldTest, WallPicturesReplaceTheirShapes) {
  for (const char* key : {"window", "picture", "clock", "wall_panel"}) Picture(key, 8, 4);
  const Room& r = Stage(1);
  EXPECT_EQ(Count(r, World::OrderWall + 2), 4);  // two windows, the picture and the clock
  // The pictures already contain their panes and canvas, so the layer that holds those shapes has
  // to stay empty.
  EXPECT_EQ(Count(r, World::OrderWall + 3), 0);
  for (const Piece& p : r.Pieces) {
    if (p.Sr->SortingOrder != World::OrderWall && p.Sr->SortingOrder != World::OrderWall + 2) continue;
    EXPECT_TRUE(p.IsArt);
    EXPECT_EQ(p.Sr->Tint, Color::White());
  }
  // The clock stands 0.7 high at the left of the wall; the picture is twice as wide as high.
  auto clock = std::find_if(r.Pieces.begin(), r.Pieces.end(),
                            [&](const Piece& p) { return p.Sr->Sprite == Art::Load("clock"); });
  ASSERT_NE(clock, r.Pieces.end());
  // The test picture is 8 by 4 pixels, half as high as it is wide, so the vertical scale is halved
  // to get the drawn height. A scale of 1.4 gives 0.7.
  EXPECT_FLOAT_EQ(clock->Sr->Owner()->LocalScale.y * 0.5f, 0.7f);
  EXPECT_FLOAT_EQ(clock->Pos.x, 0.12f * r.W);
}

TEST_F(WorldTest, EveryThemeFloorIsCompleteWithoutAnyPicture) {
  for (int c = 1; c <= Themes::Count; ++c) {
    SCOPED_TRACE(c);
    // Each chapter has five stages, so this visits 1, 6, 11 and so on, the first floor of every
    // theme.
    const Room& r = Stage((c - 1) * 5 + 1);
    // Furniture is sorted by its depth in the room, so its orders run from that of the back wall
    // to that of the front edge, both moved by the same shift. The 3 added at the top leaves room
    // for parts stacked on one piece.
    const int furnitureLow = World::Order(r.H) + World::OrderFurnitureShift;
    const int furnitureHigh = World::Order(0) + World::OrderFurnitureShift + 3;
    const auto furniture = std::count_if(r.Pieces.begin(), r.Pieces.end(), [&](const Piece& p) {
      return p.Sr->SortingOrder >= furnitureLow && p.Sr->SortingOrder <= furnitureHigh;
    });
    EXPECT_GE(Count(r, World::OrderFloor), 1);
    EXPECT_GE(furniture, 20);
    EXPECT_GE(r.Blocks.size(), 6u);
    EXPECT_EQ(Count(r, World::OrderRug) > 0, r.Theme.Rug);
    EXPECT_GT(r.FireSpots.size(), 100u);
    EXPECT_FALSE(r.Fogs.empty());
  }
}

TEST_F(WorldTest, ABigFireClearsTheSmokeWithinFivePointEightNearestFirst) {
  Room& r = Stage(1);
  // Starting the wave at a time other than zero shows that ClearAt is a time on the service's
  // clock and not a delay.
  RunUntil(1);
  const double start = _world.Now();
  _world.Restore(&r, r.BigFire, Config::BigWaveRadius);
  int scheduled = 0;
  double last = 0;
  for (const Fog& f : r.Fogs) {
    const float d = Vec2::Distance(f.Pos, r.BigFire);
    if (d > 5.8f) {
      EXPECT_EQ(f.ClearAt, -1);
      continue;
    }
    ++scheduled;
    // The wave travels 7 units a second, so a puff 3.5 units away starts to clear after half a
    // second and one at the limit of 5.8 after about 0.83 s.
    EXPECT_NEAR(f.ClearAt, start + d / 7, 1e-6);
    EXPECT_NEAR(f.Away.Magnitude(), 1, 1e-5);
    last = std::max(last, f.ClearAt);
  }
  EXPECT_GT(scheduled, 50);
  EXPECT_EQ(_world.ClearingCount(), scheduled);
  EXPECT_LE(last - start, 5.8 / 7 + 1e-6);

  // Half way through its own clearing the farthest puff has swollen, risen and faded.
  const Fog* far = nullptr;
  for (const Fog& f : r.Fogs)
    if (f.ClearAt == last) far = &f;
  ASSERT_NE(far, nullptr);
  RunUntil(last + 0.4);
  // RunUntil stops on the first frame at or after its target, so the progress is worked out from
  // the actual clock instead of being taken as exactly one half.
  const float k = float((_world.Now() - far->ClearAt) / 0.8);
  // The movement eases out while the fade is linear. At k = 0.5, e is 0.75, so the puff has
  // drifted 1.2 units, risen another 0.3 and grown by 37.5 percent, while its alpha is 0.45.
  const float e = 1 - (1 - k) * (1 - k);
  const Vec3 at = far->Sr->Owner()->LocalPosition;
  EXPECT_NEAR(at.x, far->Pos.x + far->Away.x * 1.6f * e, 1e-4);
  EXPECT_NEAR(at.y, far->Pos.y + far->Away.y * 1.6f * e + 0.4f * e, 1e-4);
  EXPECT_NEAR(far->Sr->Owner()->LocalScale.x, far->Size * (1 + 0.5f * e), 1e-4);
  EXPECT_NEAR(far->Sr->Tint.a, (1 - k) * 0.9f, 1e-4);

  RunUntil(last + 0.8 + 1e-3);
  for (const Fog& f : r.Fogs) {
    const bool inWave = Vec2::Distance(f.Pos, r.BigFire) <= 5.8f;
    EXPECT_EQ(f.Cleared, inWave);
    // A cleared puff is switched off but stays in the room's list, so the list keeps its size
    // until the room is destroyed.
    EXPECT_EQ(f.Sr->Owner()->ActiveSelf(), !inWave);
  }
  EXPECT_EQ(_world.ClearingCount(), 0);

  // A cleared puff never comes back, however often the smoke is cleared again.
  _world.Restore(&r, r.BigFire, 1);
  EXPECT_EQ(_world.ClearingCount(), 0);
}

TEST_F(WorldTest, AFloorClearBlowsAllTheSmokeAwayFromTheCentre) {
  Room& r = Stage(12);
  const Vec2 c{r.W / 2, r.H / 2};
  float farthest = 0;
  for (const Fog& f : r.Fogs) farthest = std::max(farthest, Vec2::Distance(f.Pos, c));
  _world.RestoreAll(&r);
  EXPECT_EQ(_world.ClearingCount(), int(r.Fogs.size()));
  // RunUntil can pass its target by up to one frame, about 0.017 s. Stopping 0.02 s early
  // therefore still comes before the wave, at 14 units a second, reaches the farthest puff, which
  // must have its full alpha.
  RunUntil(farthest / 14 - 0.02);
  EXPECT_TRUE(std::any_of(r.Fogs.begin(), r.Fogs.end(), [](const Fog& f) { return f.Sr->Tint.a == 0.9f; }));
  RunUntil(farthest / 14 + 0.8 + 1e-3);
  EXPECT_TRUE(std::all_of(r.Fogs.begin(), r.Fogs.end(), [](const Fog& f) { return f.Cleared; }));
  EXPECT_EQ(_world.ClearingCount(), 0);
}

TEST_F(WorldTest, WaitingPuffsSwayOnTheirOwnPhase) {
  Room& r = Stage(1);
  RunUntil(2.5);
  const double t = _world.Now();
  for (const Fog& f : r.Fogs) {
    const Vec3 at = f.Sr->Owner()->LocalPosition;
    // Each puff's seed is added to the angle, so neighbours swing out of step. The sideways and
    // upward swings also differ in speed, 0.35 against 0.28.
    EXPECT_NEAR(at.x, f.Pos.x + 0.25 * std::sin(0.35 * t + f.Seed), 1e-4);
    EXPECT_NEAR(at.y, f.Pos.y + 0.15 * std::cos(0.28 * t + 1.3 * f.Seed), 1e-4);
  }
}

TEST_F(WorldTest, TheHostsFrameRunsTheSmokeOnTheGameClock) {
  Room& r = Stage(1);
  Time::Reset();
  Time::SetScale(0.5f);
  for (int i = 0; i < 30; ++i) {
    Time::Advance(1 / 60.0);
    _world.Step();
  }
  // Thirty frames at half speed make a quarter of a second of game time. The equality is exact, so
  // a service clock that added up its own steps could fail here through rounding.
  EXPECT_EQ(_world.Now(), Time::Now());
  // A wave scheduled on the game clock starts when the game clock says.
  _world.ClearFog(&r, r.Fogs[0].Pos, 0.001f, Time::Now() + 1);
  // The wave is centred on the puff itself, so the travel time is zero and ClearAt is exactly the
  // requested start.
  EXPECT_DOUBLE_EQ(r.Fogs[0].ClearAt, Time::Now() + 1);
}

TEST_F(WorldTest, ThinRoofSmokeFadesFromItsOwnThinness) {
  Room& r = Keep(_world.BuildRoof(4));
  EXPECT_FLOAT_EQ(r.Fogs[0].Sr->Tint.a, 0.27f);
  _world.RestoreAll(&r);
  float most = 0;
  while (_world.ClearingCount() > 0) {
    _world.Tick(1.f / 60);
    // The highest alpha over all frames is kept because a fade starting from the usual 0.9 would
    // make thin smoke flash thicker for a moment, which a check at the end would miss.
    for (const Fog& f : r.Fogs) most = std::max(most, f.Sr->Tint.a);
  }
  EXPECT_LE(most, 0.27f + 1e-6f);
}

TEST_F(WorldTest, DestroyRoomTakesEveryPictureAndStopsItsSmoke) {
  const int before = Scene::NodeCount();
  auto room = _world.Build(2, 1, 7);
  EXPECT_NE(_world.RootOf(room.get()), nullptr);
  EXPECT_GT(Scene::NodeCount(), before + 400);
  // A small wave leaves some puffs clearing, so the room is destroyed while the service still has
  // work scheduled in it.
  _world.Restore(room.get(), room->BigFire, 3);
  _world.Tick(0.1f);
  EXPECT_GT(_world.ClearingCount(), 0);
  _world.DestroyRoom(room.get());
  EXPECT_EQ(Scene::NodeCount(), before);
  EXPECT_TRUE(room->Pieces.empty());
  EXPECT_TRUE(room->Fogs.empty());
  EXPECT_EQ(_world.ClearingCount(), 0);
  EXPECT_EQ(_world.FogRoomCount(), 0);
  EXPECT_EQ(_world.RootOf(room.get()), nullptr);
  // The room is freed before the next tick, so any pointer the service still held to it would be
  // used after its memory is gone.
  room.reset();
  _world.Tick(0.1f);  // nothing of the freed room is touched
  _world.DestroyRoom(nullptr);
}

TEST_F(WorldTest, TheSmokeOfTheLargestRoomMovesWithoutAllocatingOnceWarm) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  Room& r = Stage(40);
  // The first tick may still set up working storage, so it runs before the counting starts.
  _world.Tick(1.f / 60);
  int allocations = 0;
  {
    test_support::AllocCount count;
    ASSERT_TRUE(count.Sees());
    for (int frame = 0; frame < 240; ++frame) {
      // A new wave starts every tenth frame from another place, so waves overlap, and from frame
      // 200 the clearing of the whole room joins those still running.
      if (frame % 10 == 0) _world.Restore(&r, {float(frame % 21), float(frame % 25)}, Config::WaveRadius);
      if (frame == 200) _world.RestoreAll(&r);
      _world.Tick(1.f / 60);
    }
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0);
}

TEST_F(WorldTest, TheRoofDependsOnlyOnItsArgument) {
  Room& a = Keep(_world.BuildRoof(7));
  // Another room is built between the two equal ones, so a layout that depended on earlier builds
  // or shared random state would differ.
  Stage(13);
  Room& b = Keep(_world.BuildRoof(7));
  Room& c = Keep(_world.BuildRoof(8));
  ASSERT_EQ(a.Fogs.size(), b.Fogs.size());
  for (size_t i = 0; i < a.Fogs.size(); ++i) EXPECT_EQ(a.Fogs[i].Pos, b.Fogs[i].Pos);
  EXPECT_NE(a.Fogs[0].Pos, c.Fogs[0].Pos);
  EXPECT_EQ(a.W, 13);
  EXPECT_EQ(a.H, 15);
  EXPECT_EQ(a.Floor, 5);
  EXPECT_EQ(a.Theme.BuildingName, Themes::ForChapter(7).BuildingName);
  EXPECT_EQ(a.FireSpots, std::vector<Vec2>{Vec2(6.5f, 7.5f)});
  EXPECT_EQ(a.Entry, Vec2(1.3f, 1));
  EXPECT_EQ(a.Stairs, Vec2(12, 1));
  ASSERT_NE(a.Nav, nullptr);
  EXPECT_TRUE(a.Nav->Reachable(a.BigFire));
}

TEST_F(WorldTest, TheForestDependsOnlyOnItsLevelAndFireCount) {
  Room& a = Keep(_world.BuildForest(3, 150));
  Stage(9);
  Room& b = Keep(_world.BuildForest(3, 150));
  EXPECT_EQ(a.FireSpots, b.FireSpots);
  EXPECT_EQ(a.Blocks, b.Blocks);
  EXPECT_NE(Keep(_world.BuildForest(4, 150)).FireSpots, a.FireSpots);
  EXPECT_EQ(a.W, 14);
  EXPECT_EQ(a.H, 22);
  EXPECT_EQ(a.Entry, a.Stairs);
  EXPECT_GT(a.FireSpots.size(), 100u);
  // The fire count is an upper limit here: spots must keep 0.42 from each other and 2.2 from the
  // entrance, stay off the blocks and be reachable.
  EXPECT_LE(a.FireSpots.size(), 150u);
  for (size_t i = 0; i < a.FireSpots.size(); ++i) {
    const Vec2 p = a.FireSpots[i];
    EXPECT_GE(Vec2::Distance(p, a.Entry), 2.2f);
    EXPECT_FALSE(a.Blocked(p, 0.3f));
    EXPECT_TRUE(a.Nav->Reachable(p));
    for (size_t j = 0; j < i; ++j) EXPECT_GE(Vec2::Distance(p, a.FireSpots[j]), 0.42f);
  }
  EXPECT_FLOAT_EQ(a.Fogs[0].Sr->Tint.a, 0.55f * 0.9f);
}

TEST_F(WorldTest, EveryForestLevelGetsItsFiresSpreadOverTheWholeHillside) {
  for (int lv = 1; lv <= 20; ++lv) {
    // The count grows by 30 a level, from 200 at level 1 to 410 at level 8, and stays at 420 from
    // level 9 on.
    const int want = std::min(170 + 30 * lv, 420);
    const Room& r = Keep(_world.BuildForest(lv, want));
    ASSERT_EQ(int(r.FireSpots.size()), want) << "level " << lv;
    // No piece walls off any of the hillside: a cell clear of the blocks is reached.
    for (int c = 0; c < r.Nav->Width() * r.Nav->Height(); ++c) {
      const Vec2 p = r.Nav->Center(c);
      // Cells within half a unit of the edges are left out, and the block test uses the walker's
      // radius, so each remaining cell has room to stand in.
      if (p.x > 0.5f && p.x < r.W - 0.5f && p.y > 0.5f && p.y < r.H - 0.5f && !r.Blocked(p, Nav::Radius)) {
        EXPECT_TRUE(r.Nav->Free(c)) << "level " << lv << " cell " << p.x << "," << p.y;
      }
    }
    // Each quarter of the hill, front to back, burns; the entrance has no more than its share.
    std::array<int, 4> bands{};
    int nearEntry = 0;
    for (const Vec2 p : r.FireSpots) {
      // The hill is 22 deep, so each band covers 5.5 units and a fire at y = 12 falls in band 2.
      // The clamp keeps a fire exactly on the far edge out of a fifth band.
      ++bands[size_t(std::clamp(int(p.y / (r.H / 4)), 0, 3))];
      nearEntry += Vec2::Distance(p, r.Entry) < 4 ? 1 : 0;
    }
    // With 200 fires an even split would be 50 a band; at least 33 are required, and at most 16
    // may lie within 4 units of the entrance.
    for (size_t b = 0; b < bands.size(); ++b) EXPECT_GE(bands[b], want / 6) << "level " << lv << " band " << b;
    EXPECT_LE(nearEntry, want / 12) << "level " << lv;
  }
}

constexpr int W = 600, H = 800;

// Draws rooms through the render backend and samples the resulting colours. Rooms are not kept
// here: they all lie at the same world position, so each is destroyed before the next is shot, or
// both would appear in one picture.
class WorldRenderTest : public ArtAssetsTest {
 protected:
  void SetUp() override {
    ArtAssetsTest::SetUp();
    ASSERT_TRUE(_stage.Open(W, H, {0, 0, 0}, 10, Color(0, 0, 0, 1)));
  }
  // Frames the whole room with its wall band and writes the picture.
  void Shoot(const Room& r, const std::string& name, bool fog) {
    for (const Fog& f : r.Fogs) f.Sr->Owner()->SetActive(fog);
    const float top = r.H + r.WallH + 0.4f;
    // The orthographic size is half the visible height. The larger of two needs is taken: half the
    // room's height with margins, or half its width turned into height by the 800 / 600 picture
    // shape. A room 13 wide needs at least 9.47.
    _stage.Cam->OrthographicSize = std::max((top + 0.6f) / 2, (r.W + 1.2f) / 2 * float(H) / float(W));
    _stage.Cam->Owner()->LocalPosition = {r.W / 2, (top - 0.4f) / 2, -10};
    GuiDrawList gui;
    _stage.Backend->RenderFrame(gui);
    EXPECT_TRUE(_stage.Backend->SavePng("/tmp/soakbill_world_" + name + (fog ? "_fog" : "") + ".png"));
  }
  Color At(Vec2 world) const { return _stage.At(world); }
  static float Distance(Color a, Color b) { return RenderStage::Distance(a, b); }
  // The drawn colours of a 9 x 9 grid over the room's floor.
  std::vector<Color> FloorColours(const Room& r) const {
    std::vector<Color> out;
    // The points lie at tenths from 0.1 to 0.9 of each side, which keeps the 81 samples off the
    // walls. They are read from the last picture rendered, so Shoot has to come first.
    for (int i = 1; i <= 9; ++i)
      for (int j = 1; j <= 9; ++j) out.push_back(At({r.W * float(i) / 10, r.H * float(j) / 10}));
    return out;
  }
  // The picture with the smoke against the one without: the puffs must veil the floor.
  static float MeanDistance(const std::vector<Color>& a, const std::vector<Color>& b) {
    float sum = 0;
    // Colours are paired by index, so both lists must come from the same grid of the same room.
    for (size_t i = 0; i < a.size(); ++i) sum += Distance(a[i], b[i]);
    return a.empty() ? 0 : sum / float(a.size());
  }
  // After a shot without the smoke, shoots the room with it: the puffs must veil the floor.
  void ShootSmokeOver(const Room& r, const std::string& name) {
    // The clear colours are read before Shoot, which replaces the picture they come from.
    const std::vector<Color> clear = FloorColours(r);
    Shoot(r, name, true);
    ASSERT_FALSE(r.Fogs.empty());
    EXPECT_GT(MeanDistance(clear, FloorColours(r)), 0.08f) << "the smoke leaves the floor as it was";
  }

  World _world;
  RenderStage _stage;
};

TEST_F(WorldRenderTest, FirstFloorOfEveryThemeAndTheLargestFloor) {
  struct Shot {
    int Chapter, Floor, Stage;
  };
  std::vector<Shot> shots;
  for (int c = 1; c <= 10; ++c) shots.push_back({c, 0, (c - 1) * 5 + 1});
  // Stage 35 is the fifth floor of chapter 7: 6 * 5 + 4 + 1.
  shots.push_back({7, 4, 35});
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.Stage);
    std::unique_ptr<Room> r = _world.Build(s.Chapter, s.Floor, s.Stage);
    const std::string name = "stage" + std::to_string(s.Stage);
    Shoot(*r, name, false);
    // The wall panel, the glass of a window and the side wall each show their own colour.
    EXPECT_LT(Distance(At({0.6f, r->H + 0.3f * r->WallH}), r->Theme.Wall), 0.03f);
    EXPECT_LT(Distance(At({0.27f * r->W + 0.3f, r->H + 0.45f * r->WallH}), r->Theme.Window), 0.03f);
    EXPECT_LT(Distance(At({-0.1f, r->H / 2}), Color::Lerp(r->Theme.Trim, Color::Black(), 0.15f)), 0.03f);
    ShootSmokeOver(*r, name);
    // The service lets go of the room before the pointer frees it at the end of this pass.
    _world.DestroyRoom(r.get());
  }
}

TEST_F(WorldRenderTest, RoofAndForest) {
  std::unique_ptr<Room> roof = _world.BuildRoof(3);
  Shoot(*roof, "roof", false);
  EXPECT_LT(Distance(At({0.55f, 0.55f}), Color(0.62f, 0.55f, 0.5f, 1)), 0.03f);
  ShootSmokeOver(*roof, "roof");
  _world.DestroyRoom(roof.get());

  std::unique_ptr<Room> forest = _world.BuildForest(2, 120);
  Shoot(*forest, "forest", false);
  // Grass under most of the grid, in many shades: the checkered ground, trees, stones.
  const std::vector<Color> ground = FloorColours(*forest);
  const auto green = std::count_if(ground.begin(), ground.end(),
                                   [](Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; });
  EXPECT_GT(green, 60) << "of " << ground.size();
  std::vector<Color> shades;
  // A colour joins the list only if it is at least 0.02 from each shade already there, so tiny
  // differences do not add to the count.
  for (Color c : ground)
    if (std::none_of(shades.begin(), shades.end(), [&](Color s) { return Distance(s, c) < 0.02f; }))
      shades.push_back(c);
  EXPECT_GT(shades.size(), 8u);
  ShootSmokeOver(*forest, "forest");
  _world.DestroyRoom(forest.get());
}

}  // namespace
}  // namespace sb
