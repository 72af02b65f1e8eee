// The fire creature: what construction sets up, which art it picks, the hit flash,
// the health bar, the frame rules and the dying animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alloc_count.h"
#include "fire/fire_access.h"
#include "fire/fire_bars.h"
#include "fire/fire_imp.h"
#include "fire/fire_table.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art_assets.h"
#include "presentation/world.h"

namespace sb {
namespace {

// Builds fires under one parent node. A fire picks its art while it is constructed, so pictures
// must be added before Make is called. Set and Picture are public because the art table's
// functions reach them through a plain FireImpTest&, which protected access would refuse.
class FireImpTest : public ArtAssetsTest {
 protected:
  void SetUp() override {
    ArtAssetsTest::SetUp();
    _parent = Scene::Create("fires");
  }
  // The caller owns the fire. Passing any bossArt name makes it a boss, even when no such picture
  // exists, and tests use "boss_missing" to get a boss made of shapes. Hit points start full at
  // `hp`, so 0 gives a fire with no maximum either.
  std::unique_ptr<FireImp> Make(FireKind kind = FireKind::Spark, bool big = false, Vec2 pos = {3, 4},
                                std::optional<std::string_view> bossArt = std::nullopt, float sizeMult = 1,
                                double hp = 100) {
    return std::make_unique<FireImp>(_parent, pos, hp, big ? 6.0 : 1.5, big, kind, sizeMult, bossArt);
  }

 public:
  using ArtAssetsTest::Picture;
  // prefix_0 .. prefix_(n-1), each w x h.
  void Set(const std::string& prefix, int n, int w = 4, int h = 4) {
    for (int i = 0; i < n; ++i) Picture(prefix + "_" + std::to_string(i), w, h);
  }

 protected:
  static Node* Child(Node* root, std::string_view name) {
    // Looks at direct children only and returns the first match, or null when there is none.
    for (Node* c : root->Children())
      if (c->Name == name) return c;
    return nullptr;
  }
  // The mean of the two root scales: squash and stretch cancel out in it.
  static float MeanScale(const FireImp& f) { return (f.Root->LocalScale.x + f.Root->LocalScale.y) / 2; }
  // Game time moves at most a third of a second a frame, so long waits take several.
  static void Advance(double seconds) {
    // Advance(0.3) moves the clock by 0.25 and then by 0.05. Stopping at 1e-9 instead of 0 keeps a
    // rounding remainder from costing one more step. This moves the global clock alone; a fire's
    // own timers move by what is passed to Tick.
    for (; seconds > 1e-9; seconds -= 0.25) Time::Advance(std::min(seconds, 0.25));
  }

  Node* _parent = nullptr;
};

TEST_F(FireImpTest, ConstructionSetsTheRecordAndTheNode) {
  auto f = Make(FireKind::Coal, false, {3, 4}, std::nullopt, 0.8f, 250);
  FireImpAccess a{*f};
  EXPECT_EQ(f->Hp, 250);
  EXPECT_EQ(f->MaxHp, 250);
  EXPECT_EQ(f->CoinMult, 1.5);
  EXPECT_TRUE(f->Alive);
  EXPECT_FALSE(f->Dying);
  EXPECT_EQ(f->Appear, 1);
  EXPECT_EQ(f->LastText, -1);
  EXPECT_EQ(f->PendingDmg, 0);
  EXPECT_FALSE(f->IsBoss());
  EXPECT_FALSE(f->IsArt());
  // An ordinary fire's 1.08 times the size multiplier: 0.864.
  EXPECT_FLOAT_EQ(a.BaseSize(), 1.08f * 0.8f);
  EXPECT_GE(a.Seed(), 0);
  EXPECT_LE(a.Seed(), 10);
  // Fires further up the floor are drawn smaller: at y 4 the factor is 1.2 - 0.112 = 1.088.
  EXPECT_FLOAT_EQ(a.Depth(), 1.2f - 0.42f * 4 / 15);
  ASSERT_NE(f->Root, nullptr);
  EXPECT_EQ(f->Root->Parent(), _parent);
  EXPECT_EQ(f->Root->Name, "Coal");
  EXPECT_FLOAT_EQ(f->Root->LocalPosition.x, 3);
  EXPECT_FLOAT_EQ(f->Root->LocalPosition.y, 4);
  // Body at the row's order, shadow five steps under it.
  EXPECT_EQ(a.Main()->SortingOrder, World::Order(4));
  Node* shadow = Child(f->Root, "shadow");
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->Sprite()->SortingOrder, World::Order(4) - 5);
  EXPECT_FLOAT_EQ(shadow->LocalPosition.y, -0.42f);
  // The glow belongs to bosses, so an ordinary fire has no such renderer.
  EXPECT_EQ(a.Heat(), nullptr);

  auto big = Make(FireKind::Spark, true, {5, 2}, std::nullopt, 1.5f);
  FireImpAccess b{*big};
  EXPECT_EQ(big->Root->Name, "Spark_Big");
  // The big flag alone raises the base from 1.08 to 1.45; the kind is the default Spark.
  EXPECT_FLOAT_EQ(b.BaseSize(), 1.45f * 1.5f);
  EXPECT_FLOAT_EQ(Child(big->Root, "shadow")->LocalPosition.y, -0.55f);
  EXPECT_FLOAT_EQ(b.BarW(), 1.1f);
  EXPECT_FLOAT_EQ(b.BarTop(), 1.5f);
}

TEST_F(FireImpTest, NodesAreNamedByKind) {
  // The suffix follows the big flag and not the kind, so the same kind appears with and without
  // it.
  const struct {
    FireKind Kind;
    bool Big;
    const char* Name;
  } cases[] = {{FireKind::Spark, false, "Spark"}, {FireKind::Spark, true, "Spark_Big"},
               {FireKind::Smoke, true, "Smoke_Big"}, {FireKind::Twin, false, "Twin"},
               {FireKind::Trio, true, "Trio_Big"},   {FireKind::Target, false, "Target"}};
  for (const auto& c : cases) {
    auto f = Make(c.Kind, c.Big);
    EXPECT_EQ(f->Root->Name, c.Name);
  }
}

TEST_F(FireImpTest, BarSortsByRowWithHalvesToEvenAndSitsByArtHeight) {
  // 0.25 x 10 = 2.5 rounds down to 2, 0.75 x 10 = 7.5 rounds up to 8.
  auto low = Make(FireKind::Spark, false, {1, 0.25f});
  // Same row as the trio below but another kind. No art is loaded, so their different bar heights
  // come from the kind.
  auto high = Make(FireKind::Wide, false, {1, 0.75f});
  auto trio = Make(FireKind::Trio, false, {1, 0.75f});
  FireImpAccess l{*low}, h{*high}, t{*trio};
  // The order is 21500 less the rounded row: row 2 gives 21498 and row 8 gives 21492, so fires
  // lower on the floor have their bars in front. The fill lies one step above its own back.
  EXPECT_EQ(l.Bar()->SortingOrder, 21498);
  EXPECT_EQ(l.BarFill()->SortingOrder, 21499);
  EXPECT_EQ(h.Bar()->SortingOrder, 21492);
  EXPECT_FLOAT_EQ(l.BarTop(), 0.95f);
  EXPECT_FLOAT_EQ(h.BarTop(), 0.6f);
  EXPECT_FLOAT_EQ(t.BarTop(), 0.85f);
  EXPECT_FLOAT_EQ(l.BarW(), 0.72f);
}

TEST_F(FireImpTest, ArtIsChosenInFallbackOrder) {
  struct Case {
    const char* Name;
    // A plain function pointer, so the lambdas in the table capture nothing and get the fixture as
    // an argument.
    void (*Setup)(FireImpTest&);
    FireKind Kind;
    bool Big;
    std::optional<std::string_view> BossArt;
    bool Art;
    bool Boss;
    int Frames;              // 0: a single picture or shapes
    const char* FirstSprite;  // the single picture or frame 0, or null for shapes
  };
  const Case cases[] = {
      {"no art at all: shapes", [](FireImpTest&) {}, FireKind::Spark, false, std::nullopt, false, false, 0,
       nullptr},
      {"three of four frames: the set is missing", [](FireImpTest& t) { t.Set("fire_spark", 3); },
       FireKind::Spark, false, std::nullopt, false, false, 0, nullptr},
      {"three frames and a single picture: the single",
       [](FireImpTest& t) {
         // Frames 0 to 2 are one short of a set of four, so the single picture is what remains.
         t.Set("fire_spark", 3);
         t.Picture("fire_spark");
       },
       FireKind::Spark, false, std::nullopt, true, false, 0, "fire_spark"},
      {"four frames by lower-case kind", [](FireImpTest& t) { t.Set("fire_twin", 4); }, FireKind::Twin, false,
       std::nullopt, true, false, 4, "fire_twin_0"},
      {"ordinary fires take four frames even of a longer set", [](FireImpTest& t) { t.Set("fire_fox", 8); },
       FireKind::Fox, false, std::nullopt, true, false, 4, "fire_fox_0"},
      {"a big fire takes the big set", [](FireImpTest& t) {
         // Both sets are present, so this row shows that the big set wins over the kind's own.
         t.Set("fire_spark", 4);
         t.Set("fire_boss", 4);
       },
       FireKind::Spark, true, std::nullopt, true, false, 4, "fire_boss_0"},
      {"a big fire without the big set keeps its kind", [](FireImpTest& t) { t.Set("fire_coal", 4); },
       FireKind::Coal, true, std::nullopt, true, false, 4, "fire_coal_0"},
      {"a boss takes sixteen frames", [](FireImpTest& t) { t.Set("boss_a", 16); }, FireKind::Spark, true,
       "boss_a", true, true, 16, "boss_a_0"},
      {"a boss with twelve frames takes eight", [](FireImpTest& t) { t.Set("boss_a", 12); }, FireKind::Spark,
       true, "boss_a", true, true, 8, "boss_a_0"},
      {"a boss with only frame 0 shows the single picture",
       [](FireImpTest& t) {
         // Frame 0 alone does not make a set, so the fire falls through to the picture without a
         // number.
         t.Set("boss_a", 1);
         t.Picture("boss_a");
       },
       FireKind::Spark, true, "boss_a", true, true, 0, "boss_a"},
      {"a boss whose art is missing is still a boss, on the big set", [](FireImpTest& t) { t.Set("fire_boss", 8); },
       FireKind::Spark, true, "boss_missing", true, true, 8, "fire_boss_0"},
      {"a boss with no art anywhere is a shape boss", [](FireImpTest&) {}, FireKind::Smoke, false, "boss_missing",
       false, true, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Drops the pictures of the row before, so each row starts with no art. Googletest has already
    // called SetUp before the body and calls TearDown after it, so this order keeps the two in
    // pairs. The last row's fire is already gone, as it died with the loop body.
    TearDown();
    Restart();
    SetUp();
    c.Setup(*this);
    auto f = Make(c.Kind, c.Big, {3, 4}, c.BossArt);
    FireImpAccess a{*f};
    EXPECT_EQ(f->IsArt(), c.Art);
    EXPECT_EQ(f->IsBoss(), c.Boss);
    EXPECT_EQ(int(a.Anim().size()), c.Frames);
    ASSERT_NE(a.Main(), nullptr);
    if (c.FirstSprite) {
      ASSERT_NE(a.Main()->Sprite, nullptr);
      // Compares the front of the set and not the sprite on show, because an idle fire may start
      // on frame 0 or frame 1.
      const SpritePtr& first = a.Anim().empty() ? a.Main()->Sprite : a.Anim().front();
      EXPECT_EQ(first->Name, c.FirstSprite);
      EXPECT_EQ(a.Main()->Mat, Art::AshMat());
    } else {
      EXPECT_TRUE(Art::IsShape(a.Main()->Sprite));
    }
    // Only bosses glow, and only bosses go without a health bar.
    EXPECT_EQ(a.Heat() != nullptr, c.Boss);
    EXPECT_EQ(a.Bar() != nullptr, !c.Boss);
    if (c.Boss) {
      // A boss is drawn at a fixed order, whatever its row.
      EXPECT_EQ(a.Main()->SortingOrder, 22000);
    }
    // The second layer serves the cross-fade between poses, which only the sixteen-frame sets
    // have.
    EXPECT_EQ(a.FadeLayer() != nullptr, c.Frames >= 16);
  }
}

TEST_F(FireImpTest, ArtIsScaledToItsHeightAndStandsOnTheRoot) {
  Set("fire_wide", 4, 8, 4);  // 1 wide, 0.5 high
  auto f = Make(FireKind::Wide);
  Node* body = FireImpAccess{*f}.Main()->Owner();
  // The picture is 0.5 high, so reaching 0.7 takes a scale of 1.4.
  EXPECT_FLOAT_EQ(body->LocalScale.y * 0.5f, 0.7f);
  EXPECT_FLOAT_EQ(body->LocalPosition.y, 0.7f / 2 - 0.35f);
}

TEST_F(FireImpTest, HitFlashDecaysAndCountsSeparateHits) {
  auto f = Make();
  FireImpAccess a{*f};
  f->OnHit();
  EXPECT_EQ(a.Punch(), 1);
  EXPECT_EQ(a.Hits(), 1);
  // A tick of no time updates what is shown without fading the flash.
  f->Tick(0);
  EXPECT_EQ(a.Main()->Tint, Color::White());  // the shape body flashes white
  // The flash loses 10 a second, so 0.05 s takes it from 1 to 0.5.
  f->Tick(0.05f);
  EXPECT_FLOAT_EQ(a.Punch(), 0.5f);
  f->OnHit();  // still bright: the same volley
  EXPECT_EQ(a.Hits(), 1);
  // The hit above was not counted but did refill the flash: 1 - 0.8 leaves 0.2, whereas 0.5 would
  // have run out.
  f->Tick(0.08f);
  EXPECT_NEAR(a.Punch(), 0.2f, 1e-6);
  f->OnHit();  // faded below 0.3: a new hit
  EXPECT_EQ(a.Hits(), 2);
  f->Tick(0.2f);
  EXPECT_EQ(a.Punch(), 0);  // never below zero
  EXPECT_NE(a.Main()->Tint, Color::White());
}

TEST_F(FireImpTest, BossIgnoresHitsWithinItsGap) {
  // The name matches no picture, which is enough to make a boss and its hit gap.
  auto f = Make(FireKind::Spark, true, {3, 4}, "boss_missing");
  FireImpAccess a{*f};
  Advance(1.0);
  f->OnHit();
  EXPECT_EQ(a.Hits(), 1);
  // With the flash cleared by hand, the next hit would count as a new one by the fading rule, so
  // only the gap can turn it away.
  a.Punch() = 0;
  Advance(0.3);
  f->OnHit();  // within 0.45 s of the last accepted hit: no flash at all
  EXPECT_EQ(a.Punch(), 0);
  EXPECT_EQ(a.Hits(), 1);
  // 0.5 s after the accepted hit. The refused one at 0.3 s did not restart the gap, or just 0.2 s
  // would have passed and this hit would be refused too.
  Advance(0.2);
  f->OnHit();
  EXPECT_EQ(a.Punch(), 1);
  EXPECT_EQ(a.Hits(), 2);
}

TEST_F(FireImpTest, SizeFollowsHealthDownToItsFloor) {
  const struct {
    const char* Name;
    std::optional<std::string_view> BossArt;
    double Fraction;
    // An ordinary fire keeps 0.45 of its size and loses the other 0.55 with its health: at half
    // health 0.45 + 0.55 * 0.5 = 0.725. Health below zero counts as zero, so the size stops at the
    // floor.
    float Want;  // share of full size
  } cases[] = {{"full", std::nullopt, 1, 1},       {"half", std::nullopt, 0.5, 0.725f},
               {"out", std::nullopt, 0, 0.45f},    {"below zero", std::nullopt, -3, 0.45f},
               {"boss out", "boss_missing", 0, 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto f = Make(FireKind::Spark, false, {3, 4}, c.BossArt);
    FireImpAccess a{*f};
    f->Hp = f->MaxHp * c.Fraction;
    f->Tick(0);
    EXPECT_NEAR(MeanScale(*f), c.Want * a.BaseSize() * a.Depth(), 1e-5);
  }
}

TEST_F(FireImpTest, HealthBarShowsOnlyBelowFullAndKeepsItsSize) {
  auto f = Make(FireKind::Spark, false, {3, 6});
  FireImpAccess a{*f};
  Node* bar = a.Bar()->Owner();
  EXPECT_FALSE(bar->ActiveSelf());
  f->Hp = 99.95;  // 99.95 % still counts as full
  // The bar needs both a recent hit and visible damage; here the hit alone is not enough.
  f->OnHit();
  f->Tick(0.016f);
  EXPECT_FALSE(bar->ActiveSelf());
  f->Hp = 99.8;
  // The hit above still counts as recent, because Tick does not move the global clock by which the
  // bar's time is measured.
  f->Tick(0.016f);
  EXPECT_TRUE(bar->ActiveSelf());
  // Left alone, a damaged fire's bar goes after a while and comes back with the next hit,
  // so the bars of a crowded floor do not pile up.
  Advance(FireImpAccess::BarShowSeconds() + 0.1);
  f->Tick(0.016f);
  EXPECT_FALSE(bar->ActiveSelf());
  f->OnHit();
  f->Tick(0.016f);
  EXPECT_TRUE(bar->ActiveSelf());
  // Counter-scaled: the bar's world size is its row's depth, however the root wobbles.
  EXPECT_NEAR(bar->LossyScale().x, a.Depth(), 1e-5);
  EXPECT_NEAR(bar->LossyScale().y, a.Depth(), 1e-5);
  EXPECT_FLOAT_EQ(bar->LocalPosition.y, a.BarTop());

  // A full fill is 0.65 wide and keeps its left end at -0.325 as it shrinks, so at half health it
  // is 0.325 wide with its centre at -0.1625. At 10 % the width would be 0.065 and is held at
  // 0.13. Green runs from 0.22 up by 0.56 times the health share, and blue from 0.12 up by 0.1
  // times it.
  const struct {
    double Hp;
    float Width, CentreX;
    Color Fill;
  } cases[] = {
      {50, 0.325f, 0.1625f - 0.325f, {1, 0.22f + 0.28f, 0.12f + 0.05f, 1}},
      {10, 0.13f, 0.065f - 0.325f, {1, 0.22f + 0.056f, 0.12f + 0.01f, 1}},  // never thinner than its ends
      {0, 0.13f, 0.065f - 0.325f, {1, 0.22f, 0.12f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Hp);
    f->Hp = c.Hp;
    f->Tick(0.016f);
    EXPECT_NEAR(a.BarFill()->Size.x, c.Width, 1e-5);
    EXPECT_NEAR(a.BarFill()->Size.y, 0.13f, 1e-6);
    EXPECT_NEAR(a.BarFill()->Owner()->LocalPosition.x, c.CentreX, 1e-5);
    EXPECT_NEAR(a.BarFill()->Tint.g, c.Fill.g, 1e-5);
    EXPECT_NEAR(a.BarFill()->Tint.b, c.Fill.b, 1e-5);
  }
}

// On a crowded floor the bars of fires hit together are thinned so none covers another:
// the most recently hit keeps its bar, a fire standing apart keeps its own, and a bar
// taken off comes back once the fire is hit again.
TEST_F(FireImpTest, CrowdedBarsAreThinnedToTheMostRecentlyHit) {
  // The table owns the fires; `column` and `apart` are plain pointers into it and must not be used
  // once it is gone.
  FireTable fires;
  std::vector<FireImp*> column;
  // Rows just 0.1 apart, so neighbouring bars cover each other.
  for (int i = 0; i < 8; ++i) column.push_back(fires.push_back(Make(FireKind::Spark, false, {3, 4 + 0.1f * float(i)})));
  FireImp* apart = fires.push_back(Make(FireKind::Spark, false, {8, 4}));
  // Hits the fires 0.05 s apart, so each has its own hit time and the last in `order` is the
  // newest. The ticks must come before the thinning: they switch the bars on, and the thinning
  // then takes off those that are covered.
  auto hitAll = [&](const std::vector<FireImp*>& order) {
    for (FireImp* f : order) {
      f->Hp = 50;
      f->OnHit();
      Advance(0.05);
    }
    for (const auto& f : fires) f->Tick(0.016f);
    ThinFireBars(fires);
  };
  std::vector<FireImp*> order = column;
  order.push_back(apart);
  hitAll(order);
  auto shown = [&] {
    std::vector<const FireImp*> out;
    // Also checks that BarShown agrees with the bar's node being active.
    for (const auto& f : fires)
      if (f->BarShown()) {
        EXPECT_TRUE(FireImpAccess{*f}.Bar()->Owner()->ActiveSelf());
        out.push_back(f.get());
      }
    return out;
  };
  // Two boxes overlap when their centres are closer than half their summed sizes on both axes.
  // Bars that merely touch do not count.
  auto overlap = [](const FireImp& a, const FireImp& b) {
    const Vec2 d = a.BarCentre() - b.BarCentre();
    return std::fabs(d.x) < (a.BarSize().x + b.BarSize().x) / 2 && std::fabs(d.y) < (a.BarSize().y + b.BarSize().y) / 2;
  };
  auto noneOverlap = [&](const std::vector<const FireImp*>& s) {
    for (size_t i = 0; i < s.size(); ++i)
      for (size_t j = i + 1; j < s.size(); ++j) EXPECT_FALSE(overlap(*s[i], *s[j])) << i << " " << j;
  };
  std::vector<const FireImp*> s = shown();
  noneOverlap(s);
  // At least one of the column must have lost its bar, otherwise there was no crowding to test.
  EXPECT_LT(s.size(), column.size());
  EXPECT_TRUE(column.back()->BarShown());  // hit last in the column
  EXPECT_TRUE(apart->BarShown());
  EXPECT_FALSE(column.front()->BarShown());
  // Hit again in the other order, the first of the column is now the newest and shows.
  std::reverse(column.begin(), column.end());
  hitAll(column);
  s = shown();
  noneOverlap(s);
  // The vector itself was reversed, so back() is now the fire at y 4, the one found without a bar
  // above.
  EXPECT_TRUE(column.back()->BarShown());
  EXPECT_TRUE(apart->BarShown());  // its bar still within its time
}

TEST_F(FireImpTest, NoHitPointsAtAllCountsAsEmptyNotADivisionByZero) {
  // The last argument sets both the hit points and their maximum to 0.
  auto f = Make(FireKind::Spark, false, {3, 4}, std::nullopt, 1, 0);
  FireImpAccess a{*f};
  EXPECT_EQ(f->HealthFraction(), 0);
  a.LastPunch() = Time::Now();  // worked on, so its bar shows
  f->Tick(0.016f);
  EXPECT_TRUE(std::isfinite(f->Root->LocalScale.x));
  // An empty fire takes the same floors as one put out: 0.45 of its size and the narrowest fill.
  EXPECT_NEAR(MeanScale(*f), 0.45f * a.BaseSize() * a.Depth(), 1e-5);
  EXPECT_NEAR(a.BarFill()->Size.x, 0.13f, 1e-6);
  // A record whose hit points were raised after a zero start counts as full.
  f->Hp = 5;
  EXPECT_EQ(f->HealthFraction(), 1);
}

TEST_F(FireImpTest, DyingLastsItsDurationThenTheNodeIsGone) {
  auto f = Make();
  FireImpAccess a{*f};
  f->Hp = 0;
  // Ticks once at zero health while still alive, so dying starts from the 0.45 size that `e` is
  // built on.
  f->Tick(0.016f);
  // Kept apart because the fire clears its own Root when it finishes, and the node is still asked
  // afterwards whether it was destroyed.
  Node* root = f->Root;
  f->Alive = false;
  f->StartDying(0.5f);
  EXPECT_TRUE(f->Dying);
  // The bar goes at once, without waiting for a tick.
  EXPECT_FALSE(a.Bar()->Owner()->ActiveSelf());
  const float e = a.BaseSize() * a.Depth() * 0.45f;
  // Swell until 35 %, then shrink; exact binary steps so the end falls on a tick.
  const struct {
    // Ticks of 0.125 s in a death of 0.5 s fall at 25, 50 and 75 %. While swelling the factor is 1
    // plus the share done, so 1.25 at the first. From 35 % on it falls from 1.35 towards 0 over
    // the remaining 65 %: about 1.04 at half and 0.52 at three quarters. The rows are successive
    // moments of one death, so their order matters.
    float Sx, Sy;
  } want[] = {{1.1f * e * 1.25f, 0.9f * e * 1.25f},
              {1.1f * e * 1.35f * (1 - 0.15f / 0.65f), e * 1.35f * (1 - 0.15f / 0.65f)},
              {1.1f * e * 1.35f * (1 - 0.4f / 0.65f), e * 1.35f * (1 - 0.4f / 0.65f)}};
  for (const auto& w : want) {
    ASSERT_TRUE(f->Tick(0.125f));
    EXPECT_NEAR(root->LocalScale.x, w.Sx, 1e-5);
    EXPECT_NEAR(root->LocalScale.y, w.Sy, 1e-5);
    EXPECT_FALSE(root->Destroyed());
    // A shape fire turns white as it goes out.
    if (!f->IsArt()) {
      const Color c = a.Main()->Tint;
      EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1);
    }
  }
  // The fourth tick reaches exactly 0.5 s. False tells the caller that the fire is finished, and
  // the node goes in the same call.
  EXPECT_FALSE(f->Tick(0.125f));
  EXPECT_TRUE(root->Destroyed());
  EXPECT_EQ(f->Root, nullptr);
  EXPECT_FALSE(f->Tick(0.125f));  // and stays finished
}

TEST_F(FireImpTest, BossFlattensWhileDying) {
  auto f = Make(FireKind::Spark, true, {6, 7}, "boss_missing");
  FireImpAccess a{*f};
  f->Hp = 0;
  f->StartDying(1);
  // Halfway through the second. The boss spreads to about 0.87 of its size in width and sinks to
  // 0.25 in height, where an ordinary fire would swell and shrink.
  ASSERT_TRUE(f->Tick(0.5f));
  // Health went to 0 with no tick before the death began, and the size still comes from the boss's
  // floor of 0.4.
  const float d = a.BaseSize() * a.Depth() * 0.4f;
  EXPECT_NEAR(f->Root->LocalScale.x, 0.7f * (1 + 0.35f * std::sin(Pi / 4)) * d, 1e-5);
  EXPECT_NEAR(f->Root->LocalScale.y, 0.25f * d, 1e-5);
}

TEST_F(FireImpTest, ZeroLengthDeathEndsOnTheNextTick) {
  auto f = Make();
  f->StartDying(0);
  // No time passes, yet a death of no length already counts as over.
  EXPECT_FALSE(f->Tick(0));
  EXPECT_EQ(f->Root, nullptr);
}

TEST_F(FireImpTest, BareRecordTicksWithoutVisuals) {
  // A default-built fire has no nodes, so the hit, the tick and the death must all manage without
  // a Root. Tick still reports true until the death has run its 0.25 s.
  FireImp f;
  f.OnHit();
  EXPECT_TRUE(f.Tick(0.016f));
  f.StartDying(0.25f);
  EXPECT_TRUE(f.Tick(0.125f));
  EXPECT_FALSE(f.Tick(0.125f));
}

TEST_F(FireImpTest, PopInOvershootsThenSettles) {
  auto f = Make();
  FireImpAccess a{*f};
  f->Appear = 0;
  f->Tick(0);
  // At Appear 0 the fire has no size at all, whatever its health.
  EXPECT_NEAR(MeanScale(*f), 0, 1e-6);
  float peak = 0;
  // One second of ticks, enough for the whole pop-in. The peak is taken from the mean scale, so
  // squash and stretch cannot pass for the overshoot.
  for (int i = 0; i < 60; ++i) {
    f->Tick(1.f / 60);
    peak = std::max(peak, MeanScale(*f));
  }
  // Ends at exactly 1, although the sum of the steps is rounded.
  EXPECT_EQ(f->Appear, 1);
  EXPECT_GT(peak, 1.05f * a.BaseSize() * a.Depth());  // it springs past its size
  EXPECT_NEAR(MeanScale(*f), a.BaseSize() * a.Depth(), 1e-5);
}

TEST_F(FireImpTest, FourFrameSetFlickersAndShowsHurtAndDyingFrames) {
  Set("fire_spark", 4);
  auto f = Make();
  FireImpAccess a{*f};
  auto shown = [&] { return a.Main()->Sprite->Name; };
  f->Tick(0);
  const std::string idle = shown();
  EXPECT_TRUE(idle == "fire_spark_0" || idle == "fire_spark_1");
  // The two idle frames alternate at the kind's pace: 0.6 * 7 steps a second.
  bool changed = false;
  // At 4.2 steps a second one idle frame lasts about 0.24 s, so these 30 frames, half a second,
  // must include a change. The clock and the fire are moved on together, as in play.
  for (int i = 0; i < 30 && !changed; ++i) {
    Advance(1.0 / 60);
    f->Tick(1.f / 60);
    changed = shown() != idle;
  }
  EXPECT_TRUE(changed);
  f->OnHit();
  f->Tick(0);
  EXPECT_EQ(shown(), "fire_spark_2");
  f->Tick(0.09f);  // the flash is down to 0.1: back to idle
  EXPECT_NE(shown(), "fire_spark_2");
  f->StartDying(0.25f);
  // The dying frame is set by StartDying itself, before any tick.
  EXPECT_EQ(shown(), "fire_spark_3");
}

TEST_F(FireImpTest, EightFrameSetPoses) {
  Set("boss_b", 8);
  auto f = Make(FireKind::Spark, true, {6, 7}, "boss_b");
  FireImpAccess a{*f};
  // Puts every field that can choose a pose back to calm, applies `setup`, and reads the frame
  // after a tick of no time. The reset is needed because a laugh or roar started by one call would
  // otherwise still run in the next. LaughNext at 10 keeps a laugh from starting by itself.
  auto frameAfter = [&](auto&& setup) {
    f->Hp = f->MaxHp;
    f->IntroHold = f->Angry = false;
    f->RoarT = 0;
    f->Appear = 1;
    a.Punch() = a.LaughT() = 0;
    a.LaughNext() = 10;
    setup();
    f->Tick(0);
    return a.Frame();
  };
  EXPECT_EQ(frameAfter([] {}), 0);
  EXPECT_EQ(frameAfter([&] { a.Punch() = 0.5f; }), 2);
  EXPECT_EQ(frameAfter([&] { f->IntroHold = true; }), 6);
  EXPECT_EQ(frameAfter([&] { f->RoarT = 0.3f; }), 4);
  EXPECT_EQ(frameAfter([&] { a.LaughT() = 0.5f; }), 5);
  // The laugh timer running out: a laugh when calm, a roar when angry.
  EXPECT_EQ(frameAfter([&] { a.LaughNext() = 0; }), 5);
  EXPECT_EQ(frameAfter([&] {
              a.LaughNext() = 0;
              f->Angry = true;
            }),
            4);
  // The call above was the angry one: when the timer ran out it also drew the next wait, between
  // 1.5 and 2.5 s.
  EXPECT_GE(a.LaughNext(), 1.5f);
  EXPECT_LE(a.LaughNext(), 2.5f);
}

TEST_F(FireImpTest, BossFramesFollowThePosePriority) {
  Set("boss_c", 16);
  auto f = Make(FireKind::Spark, true, {6, 7}, "boss_c");
  FireImpAccess a{*f};
  // Several rows switch on more than one cause to show which wins: hurt, then intro, eruption,
  // roar, laugh, low health and anger, with the blink left for a calm boss. Every row sets all the
  // fields, so none depends on the row before.
  const struct {
    const char* Name;
    double HpShare;
    float Punch;
    int Hits;
    bool Intro, Angry;
    float Erupt, Roar, Laugh, Blink;
    int Want;
  } cases[] = {
      {"idle at time 0", 1, 0, 0, false, false, 0, 0, 0, 0, 0},
      {"hurt, odd hit", 1, 0.5f, 1, false, false, 0, 0, 0, 0, 9},
      {"hurt, even hit", 1, 0.5f, 2, false, false, 0, 0, 0, 0, 8},
      {"hurt and low", 0.1, 0.5f, 1, false, false, 0, 0, 0, 0, 10},
      {"hurt beats the intro", 1, 0.3f, 3, true, false, 0, 0, 0, 0, 9},
      {"intro", 1, 0, 0, true, false, 1, 1, 1, 1, 14},
      {"eruption beats roar", 1, 0, 0, false, false, 1, 1, 1, 1, 15},
      {"roar beats laugh", 1, 0, 0, false, true, 0, 1, 1, 1, 13},
      {"laugh at time 0", 0.1, 0, 0, false, true, 0, 0, 1, 1, 6},
      {"low at time 0", 0.1, 0, 0, false, true, 0, 0, 0, 1, 9},
      {"angry at time 0", 1, 0, 0, false, true, 0, 0, 0, 1, 14},
      {"blink", 1, 0, 0, false, false, 0, 0, 0, 0.1f, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    f->Hp = f->MaxHp * c.HpShare;
    // Written directly and not through OnHit, so the boss's hit gap and the counting of hits play
    // no part.
    a.Punch() = c.Punch;
    a.Hits() = c.Hits;
    f->IntroHold = c.Intro;
    f->Angry = c.Angry;
    f->EruptT = c.Erupt;
    f->RoarT = c.Roar;
    a.LaughT() = c.Laugh;
    a.BlinkT() = c.Blink;
    a.LaughNext() = 10;
    // With no time passing, the moving poses stay on their first frame, which makes the expected
    // numbers exact.
    f->Tick(0);
    EXPECT_EQ(a.Frame(), c.Want);
  }
}

TEST_F(FireImpTest, BossPosesCrossFadeAndKeepTheFirstFramesHeight) {
  Set("boss_d", 16);
  // Replaces one frame after the set was made. At half the height it needs twice the scale to look
  // as tall, which is why its scale is halved below before it is compared with the first frame's.
  Picture("boss_d_13", 4, 2);  // half as tall as the others
  auto f = Make(FireKind::Spark, true, {6, 7}, "boss_d");
  FireImpAccess a{*f};
  a.LaughNext() = 10;
  f->Tick(0);
  ASSERT_EQ(a.Frame(), 0);
  const float scale0 = a.Main()->Owner()->LocalScale.y;
  EXPECT_FALSE(a.FadeLayer()->Enabled);

  f->RoarT = 1;
  // Switches the pose without using up any of the fade.
  f->Tick(0);
  ASSERT_EQ(a.Frame(), 13);
  // Frame 13 is drawn 8 % taller than the first, whatever its own picture's height.
  EXPECT_NEAR(a.Main()->Owner()->LocalScale.y * 0.5f, scale0 * 1.08f, 1e-5);
  // The old pose lies on top and fades out over 0.12 s.
  EXPECT_TRUE(a.FadeLayer()->Enabled);
  EXPECT_EQ(a.FadeLayer()->Sprite->Name, "boss_d_0");
  EXPECT_EQ(a.FadeLayer()->SortingOrder, a.Main()->SortingOrder + 1);
  // The old picture keeps the scale it was shown at, so it does not jump when the new pose has
  // another height.
  EXPECT_FLOAT_EQ(a.FadeLayer()->Owner()->LocalScale.y, scale0);
  f->Tick(0.06f);
  // Half of the 0.12 s is gone, so half the opacity is left. The next tick takes the total to 0.13
  // s and switches the layer off.
  EXPECT_NEAR(a.FadeLayer()->Tint.a, 0.5f, 1e-5);
  f->Tick(0.07f);
  EXPECT_FALSE(a.FadeLayer()->Enabled);

  // The dying pose replaces the old one at once, with no cross-fade.
  f->StartDying(0.25f);
  EXPECT_EQ(a.Frame(), 11);
  EXPECT_FALSE(a.FadeLayer()->Enabled);
}

TEST_F(FireImpTest, BossGlowBreathesAndReddensWhenAngry) {
  auto f = Make(FireKind::Spark, true, {6, 7}, "boss_missing");
  FireImpAccess a{*f};
  Node* heat = a.Heat()->Owner();
  // Four steps under the boss's own order, so the glow lies behind the body.
  EXPECT_EQ(a.Heat()->SortingOrder, 22000 - 4);
  EXPECT_FLOAT_EQ(heat->LocalPosition.y, 0.35f);
  f->Tick(0);  // time 0: both sines are 0
  EXPECT_NEAR(heat->LocalScale.x, 2.2f, 1e-5);
  EXPECT_NEAR(a.Heat()->Tint.g, 0.55f, 1e-6);
  f->Angry = true;
  f->Tick(0);
  // Anger widens the glow by 35 %, from 2.2 to 2.97.
  EXPECT_NEAR(heat->LocalScale.x, 2.2f * 1.35f, 1e-5);
  EXPECT_NEAR(a.Heat()->Tint.g, 0.25f, 1e-6);
  f->OnHit();
  f->Tick(0);
  // The hit flash wins over anger: green goes to 0.9 and not to the angry 0.25.
  EXPECT_NEAR(a.Heat()->Tint.g, 0.9f, 1e-6);
  // A glowing fire keeps its own tint when hit.
  EXPECT_NE(a.Main()->Tint, Color::White());
}

TEST_F(FireImpTest, ShapeFiguresWobbleTheirLooseParts) {
  // No pictures are loaded, so these fires are built from shapes, and only some kinds have parts
  // that move on their own.
  const struct {
    FireKind Kind;
    size_t Wobblers;
  } cases[] = {{FireKind::Spark, 0}, {FireKind::Smoke, 2}, {FireKind::Coal, 0},
               {FireKind::Fox, 1},   {FireKind::Twin, 2}};
  for (const auto& c : cases) {
    auto f = Make(c.Kind);
    FireImpAccess a{*f};
    EXPECT_EQ(a.Wobblers().size(), c.Wobblers) << int(c.Kind);
  }
  auto fox = Make(FireKind::Fox);
  Node* tail = FireImpAccess{*fox}.Wobblers()[0];
  const Vec3 before = tail->LocalPosition;
  Advance(0.2);
  fox->Tick(0.2f);
  EXPECT_NE(tail->LocalPosition, before);
  // The tail swings at most 0.05 to either side of x -0.55; the 1e-5 allows for rounding.
  EXPECT_NEAR(tail->LocalPosition.x, -0.55f, 0.05f + 1e-5);
}

TEST_F(FireImpTest, TickAllocatesNothingOnceWarm) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  Set("boss_e", 16);
  auto boss = Make(FireKind::Spark, true, {6, 7}, "boss_e");
  auto shape = Make(FireKind::Twin);
  // Damaged, so its health bar is drawn and updated within the counted ticks.
  shape->Hp = 40;
  boss->Angry = true;
  // Lets the first ticks do whatever they do once; the counter is made after them.
  for (int i = 0; i < 10; ++i) {
    Advance(1.0 / 60);
    boss->Tick(1.f / 60);
    shape->Tick(1.f / 60);
  }
  test_support::AllocCount count;
  // A counter that notices nothing would also report zero, so this is settled first.
  ASSERT_TRUE(count.Sees());
  for (int i = 0; i < 600; ++i) {
    Advance(1.0 / 60);
    // A hit every 7 frames is about 0.12 s apart. The shape's flash has faded by then, so each one
    // counts, while the boss, with its gap of 0.45 s, takes every fourth. The ten seconds
    // therefore cover flashes, changes of pose and the bar.
    if (i % 7 == 0) {
      boss->OnHit();
      shape->OnHit();
    }
    boss->Tick(1.f / 60);
    shape->Tick(1.f / 60);
  }
  EXPECT_EQ(count.Allocations(), 0);
}

}  // namespace
}  // namespace sb
