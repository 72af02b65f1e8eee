// The fire table's questions about nearby fires answer through its grid exactly what a
// scan of the list in order answers, ties and fires that moved or went included, and a
// fire moved behind the table's back is caught where the checks are on.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "fire/fire_table.h"

namespace sb {
namespace {

// What the questions answered before the grid: scans of the list in order.
FireImp* ScanFirst(const FireTable& t, Vec2 p, float r) {
  for (const auto& f : t)
    if (f->Alive && (f->Pos - p).SqrMagnitude() <= r * r) return f.get();
  return nullptr;
}

FireImp* ScanNearest(const FireTable& t, Vec2 p, float r) {
  FireImp* best = nullptr;
  float bestD = r * r;
  for (const auto& f : t) {
    if (!f->Alive) continue;
    const float d = (f->Pos - p).SqrMagnitude();
    if (d <= bestD && !(best && d == bestD)) {
      best = f.get();
      bestD = d;
    }
  }
  return best;
}

std::vector<FireImp*> ScanAround(const FireTable& t, Vec2 p, float r) {
  std::vector<FireImp*> out;
  for (const auto& f : t)
    if (f->Alive && (f->Pos - p).SqrMagnitude() <= r * r) out.push_back(f.get());
  return out;
}

struct Floor {
  FireTable table;
  std::mt19937 gen{7};

  FireImp* Add(Vec2 pos) {
    auto f = std::make_unique<FireImp>();
    f->Pos = pos;
    return table.push_back(std::move(f));
  }
  // Positions on a lattice of quarter units, so equal distances (ties) are common.
  Vec2 Spot(float w, float h) {
    std::uniform_int_distribution<int> x(0, int(4 * w)), y(0, int(4 * h));
    return {0.25f * float(x(gen)) - 2, 0.25f * float(y(gen)) - 2};
  }
};

TEST(FireGrid, AnswersWhatAScanOfTheListAnswers) {
  struct Case {
    const char* name;
    float w, h;  // the floor, in world units (it starts at -2, -2)
    int fires;
    float radius;  // 0: a mix of the radii the tools use
  };
  const Case cases[] = {
      {"crowded floor", 14, 24, 500, 0},
      {"a few fires", 14, 24, 12, 0},
      {"one cell", 0.5f, 0.5f, 40, 0.3f},
      {"wider than the grid asks (scans)", 14, 24, 200, 9},
      {"far from the origin and below it", 300, 300, 300, 2},
  };
  const float radii[] = {0.35f, 0.8f, 1.25f, 1.9f, 3.1f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Floor fl;
    std::vector<FireHandle> added;
    for (int i = 0; i < c.fires; ++i) added.push_back(fl.Add(fl.Spot(c.w, c.h))->Handle);
    std::uniform_int_distribution<int> pick(0, c.fires - 1);
    for (int round = 0; round < 200; ++round) {
      // The floor changes between questions: fires moved, put out, removed and added.
      if (FireImp* f = fl.table.Find(added[size_t(pick(fl.gen))])) fl.table.Move(*f, fl.Spot(c.w, c.h));
      if (round % 7 == 0) fl.table[size_t(pick(fl.gen)) % fl.table.size()]->Alive = false;
      if (round % 11 == 0 && fl.table.size() > 1) fl.table.Erase(size_t(pick(fl.gen)) % fl.table.size());
      if (round % 13 == 0) added.push_back(fl.Add(fl.Spot(c.w, c.h))->Handle);

      const Vec2 p = fl.Spot(c.w, c.h);
      const float r = c.radius > 0 ? c.radius : radii[size_t(round) % std::size(radii)];
      const auto alive = [&](const FireImp& g) { return g.Alive; };
      EXPECT_EQ(fl.table.FirstNear(p, r, alive), ScanFirst(fl.table, p, r)) << round;
      EXPECT_EQ(fl.table.NearestTo(p, r, alive), ScanNearest(fl.table, p, r)) << round;
      std::vector<FireImp*> around;
      fl.table.Around(p, r, around, [&](const FireImp& g) { return g.Alive && (g.Pos - p).SqrMagnitude() <= r * r; });
      const std::vector<FireImp*> scanned = ScanAround(fl.table, p, r);
      EXPECT_EQ(around, scanned) << round;
      EXPECT_EQ(fl.table.CountAround(p, r, [&](const FireImp& g) { return g.Alive && (g.Pos - p).SqrMagnitude() <= r * r; }),
                int(scanned.size()))
          << round;
      // A box, as a stream's strip asks: long and thin, or wide.
      const Vec2 lo = p - Vec2(r, 0.3f * r), hi = p + Vec2(2.5f * r, r);
      const auto inBox = [&](const FireImp& g) {
        return g.Alive && g.Pos.x >= lo.x && g.Pos.x <= hi.x && g.Pos.y >= lo.y && g.Pos.y <= hi.y;
      };
      std::vector<FireImp*> boxed, boxScan;
      fl.table.Within(lo, hi, boxed, inBox);
      for (const auto& g : fl.table)
        if (inBox(*g)) boxScan.push_back(g.get());
      EXPECT_EQ(boxed, boxScan) << round;
    }
  }
}

TEST(FireGrid, TiesGoToTheEarlierFireOfTheList) {
  Floor fl;
  // Four fires at the same distance from the centre, added in an order that is not
  // the grid's; then the first is removed and a fire added where it stood.
  FireImp* east = fl.Add({1, 0});
  FireImp* west = fl.Add({-1, 0});
  fl.Add({0, 1});
  fl.Add({0, -1});
  const auto any = [](const FireImp&) { return true; };
  EXPECT_EQ(fl.table.NearestTo({0, 0}, 2, any), east);
  EXPECT_EQ(fl.table.FirstNear({0, 0}, 2, any), east);
  fl.table.Erase(0);
  FireImp* again = fl.Add({1, 0});
  EXPECT_EQ(fl.table.NearestTo({0, 0}, 2, any), west);
  fl.table.Move(*west, {5, 5});
  EXPECT_EQ(fl.table.FirstNear({0, 0}, 1, any), fl.table[1].get());  // {0, 1}, listed before `again`
  EXPECT_EQ(fl.table.FirstNear({0.9f, 0}, 0.2f, any), again);
}

// Moves a fire by writing its position, as no code of the game may, then asks and
// adds as the game would.
void MoveBehindTheTablesBack() {
  Floor fl;
  FireImp* f = fl.Add({1, 1});
  f->Pos = {6, 6};  // the grid still files it at 1, 1
  const auto any = [](const FireImp&) { return true; };
  fl.table.FirstNear({1, 1}, 3, any);
  fl.Add({2, 2});
}

TEST(FireGridDeathTest, AFireMovedBehindTheTablesBackIsCaught) {
  if (!ChecksOn) GTEST_SKIP() << "this build compiles the checks out";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(MoveBehindTheTablesBack(), "SB_ASSERT failed: .*a listed fire moves only through FireTable::Move");
}

}  // namespace
}  // namespace sb
