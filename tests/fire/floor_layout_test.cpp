// The floor layout: the same floor always comes out the same, the fire spots keep to
// their rules, the furniture keeps the squad's ways clear, and pictures (or their
// absence) decide how the generator's draws fall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/config.h"
#include "base/themes.h"
#include "model/nav.h"
#include "model/room.h"
#include "model/scenery.h"
#include "platform/scene.h"
#include "presentation/art_assets.h"
#include "presentation/world.h"
#include "presentation/world_rooms.h"

namespace sb {
namespace {

class FloorLayoutTest : public WorldRoomsTest {
 protected:
  // Every theme's furniture picture, drawn twice as wide as high.
  void AllFurniturePictures() {
    for (const WorldTheme& t : Themes::All())
      for (const auto* list : {&t.Back, &t.Main, &t.Fill})
        for (const sb::Prop& p : *list) Picture(p.Slot, 8, 4);
  }

};

// FNV-1a over the bits of the points: a fingerprint of a list of spots.
uint64_t Fingerprint(const std::vector<Vec2>& spots) {
  uint64_t h = 1469598103934665603ull;
  for (const Vec2& p : spots) {
    for (float v : {p.x, p.y}) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xFFu;
        h *= 1099511628211ull;
      }
    }
  }
  return h;
}

void ExpectSameRoom(const Room& a, const Room& b) {
  EXPECT_EQ(a.W, b.W);
  EXPECT_EQ(a.H, b.H);
  EXPECT_EQ(a.FireSpots, b.FireSpots);
  EXPECT_EQ(a.SurvivorSpots, b.SurvivorSpots);
  EXPECT_EQ(a.Blocks, b.Blocks);
  ASSERT_EQ(a.Pieces.size(), b.Pieces.size());
  for (size_t i = 0; i < a.Pieces.size(); ++i) {
    EXPECT_EQ(a.Pieces[i].Pos, b.Pieces[i].Pos) << "piece " << i;
    EXPECT_EQ(a.Pieces[i].Target, b.Pieces[i].Target) << "piece " << i;
    EXPECT_EQ(a.Pieces[i].BaseScale, b.Pieces[i].BaseScale) << "piece " << i;
  }
  ASSERT_EQ(a.Fogs.size(), b.Fogs.size());
  for (size_t i = 0; i < a.Fogs.size(); ++i) {
    EXPECT_EQ(a.Fogs[i].Pos, b.Fogs[i].Pos) << "puff " << i;
    EXPECT_EQ(a.Fogs[i].Seed, b.Fogs[i].Seed) << "puff " << i;
  }
}

TEST_F(FloorLayoutTest, TheSameFloorAlwaysComesOutTheSame) {
  for (int stage : {1, 9, 23, 35}) {
    SCOPED_TRACE(stage);
    ExpectSameRoom(BuildStage(stage), BuildStage(stage));
  }
}

TEST_F(FloorLayoutTest, FireSpotsMatchTheirGoldenFingerprints) {
  // Pinned draw for draw: a change here changes every player's floors.
  struct Case {
    int Stage;
    size_t Spots;
    uint64_t Print;
  };
  const Case cases[] = {
      {1, 121, 0x336bc94e8bbb49f6ull},
      {7, 186, 0xfd5252bd89614520ull},
      {23, 321, 0x1153abe17cbbca3aull},
      {35, 501, 0x3cca4b4030e5da05ull},
  };
  for (const Case& c : cases) {
    const Room& r = BuildStage(c.Stage);
    EXPECT_EQ(r.FireSpots.size(), c.Spots) << "stage " << c.Stage;
    EXPECT_EQ(Fingerprint(r.FireSpots), c.Print) << "stage " << c.Stage;
  }
}

TEST_F(FloorLayoutTest, SpecialPointsAndTheTrappedDucksPlaces) {
  const Room& r = BuildStage(1);
  EXPECT_EQ(r.W, 13);
  EXPECT_EQ(r.H, 15);
  EXPECT_EQ(r.Chapter, 1);
  EXPECT_EQ(r.Floor, 0);
  EXPECT_EQ(r.Type, RoomType::Cafe);
  EXPECT_EQ(r.Theme.BuildingName, "동네 카페");
  EXPECT_EQ(r.Stairs, Vec2(12, 14.3f));
  EXPECT_EQ(r.Entry, Vec2(1.3f, 1));
  EXPECT_EQ(r.BigFire, Vec2(6.5f, 9.3f));
  ASSERT_EQ(r.SurvivorSpots.size(), 3u);
  EXPECT_EQ(r.SurvivorSpots[0], Vec2(12.1f, 1));
  EXPECT_EQ(r.SurvivorSpots[1], Vec2(0.9f, 14.1f));
  EXPECT_FLOAT_EQ(r.SurvivorSpots[2].y, 4.5f);
  EXPECT_LE(std::fabs(r.SurvivorSpots[2].x - 6.5f), 1);
  ASSERT_NE(r.Nav, nullptr);
  EXPECT_TRUE(r.Nav->Reachable(r.Entry));
}

TEST_F(FloorLayoutTest, FireSpotsKeepTheirDistancesAndEndWithTheBigFire) {
  for (int stage : {1, 12, 35}) {
    SCOPED_TRACE(stage);
    const Room& r = BuildStage(stage);
    const auto& spots = r.FireSpots;
    ASSERT_FALSE(spots.empty());
    EXPECT_LE(spots.size(), size_t(Config::FiresAt(stage)) + 1);
    EXPECT_EQ(spots.back(), r.BigFire);
    for (size_t i = 0; i + 1 < spots.size(); ++i) {
      const Vec2 p = spots[i];
      // The squad never starts inside a cluster.
      EXPECT_GE(Vec2::Distance(p, r.Entry), 2.4f);
      EXPECT_GE(Vec2::Distance(p, r.BigFire), 1.2f);
      EXPECT_GE(Vec2::Distance(p, r.Stairs), 1.2f);
      EXPECT_FALSE(r.Blocked(p, 0.3f));
      EXPECT_TRUE(r.Nav->Reachable(p));
      EXPECT_GE(p.x, 0.5f);
      EXPECT_LE(p.x, r.W - 0.5f);
      for (size_t j = 0; j < i; ++j) ASSERT_GE(Vec2::Distance(p, spots[j]), Config::ClusterGap);
    }
  }
}

TEST_F(FloorLayoutTest, MostFiresGatherInClusters) {
  // Stage 1: 120 wanted, 108 of them in clusters around four centres, so most fires
  // have several neighbours within a cluster's reach.
  const Room& r = BuildStage(1);
  ASSERT_EQ(r.FireSpots.size(), 121u);
  int crowded = 0;
  for (const Vec2& p : r.FireSpots) {
    int near = 0;
    for (const Vec2& q : r.FireSpots) near += Vec2::Distance(p, q) < 1.0f ? 1 : 0;
    crowded += near >= 4 ? 1 : 0;
  }
  EXPECT_GE(crowded, 80);
}

TEST_F(FloorLayoutTest, FurnitureKeepsTheWayInAndTheStairsClear) {
  for (int stage : {1, 6, 17, 35, 46}) {
    SCOPED_TRACE(stage);
    const Room& r = BuildStage(stage);
    for (const Rect& b : r.Blocks) {
      const Vec2 foot{b.x + b.w / 2, b.y + 0.2f};
      EXPECT_GE(Vec2::Distance(foot, r.Entry), 1.9f);
      EXPECT_GE(Vec2::Distance(foot, r.Stairs), 1.7f);
      EXPECT_GT(b.w, 0);
    }
  }
}

TEST_F(FloorLayoutTest, WithEveryFurniturePictureNoStandInIsDrawn) {
  const Room& bare = BuildStage(1);
  AllFurniturePictures();
  Art::Reset();
  const Room& a = BuildStage(1);
  const Room& b = BuildStage(1);
  ExpectSameRoom(a, b);
  // Missing pictures draw a stand-in kind each, which shifts the rest of the floor.
  EXPECT_NE(a.FireSpots, bare.FireSpots);

  World::CurrentH = a.H;
  int backRow = 0;
  for (const Rect& blk : a.Blocks) {
    const Vec2 foot{blk.x + blk.w / 2, blk.y + 0.2f};
    const float fd = World::Depth(foot.y);
    // Drawn width = picture width (twice its height) at the row's depth; the block takes 90 %.
    const float h = blk.w / 0.9f / 2 / fd;
    if (foot.y > a.H - 1) {
      ++backRow;
      EXPECT_FLOAT_EQ(blk.h, 0.6f);
    } else {
      EXPECT_NEAR(blk.h, std::min(h * 0.8f * fd + 0.25f, 1.9f), 1e-4);
    }
    EXPECT_GE(h, 0.99f);
    EXPECT_LE(h, 2.11f);
  }
  EXPECT_EQ(backRow, 4);
  for (const Piece& p : a.Pieces) {
    const int o = p.Sr->SortingOrder;
    if (o > World::OrderFog || o < World::Order(a.H) + World::OrderFurnitureShift - 1) continue;
    // Furniture: pictures in white, or their ground shadows.
    EXPECT_TRUE(p.IsArt || p.Sr->Sprite == Art::Soft());
  }
}

TEST_F(FloorLayoutTest, AHugeBuildingNumberStillGivesAReproducibleFloor) {
  // floor x 131 + chapter x 977 + 3 passes the largest int here; the seed wraps around.
  const Room& a = Keep(_world.Build(3000000, 2, 1));
  const Room& b = Keep(_world.Build(3000000, 2, 1));
  ExpectSameRoom(a, b);
  EXPECT_GT(a.FireSpots.size(), 1u);
}

}  // namespace
}  // namespace sb
