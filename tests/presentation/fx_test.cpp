/*
 * Exercises the pooled effects service on a simulated clock: a test spawns effects, advances time,
 * steps the service, then reads back its bits, texts, bubbles and pop-ins. Nearly all timing goes
 * through a fixed step of a sixtieth of a second, so lifetimes are checked by counting frames.
 * Coins matter beyond looks, since they pay a reward through a callback, and several tests pin
 * that the sum, the moment and the number of credits stay right even when the pool is full or
 * frames are not drawn. The last test runs the recipes together and requires that a warmed-up
 * service allocates nothing.
 */
#include "presentation/fx.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/art_assets.h"
#include "presentation/palette.h"

namespace sb {
namespace {

constexpr float Frame = 1 / 60.f;

// A fresh scene, clock, asset folder and effect service per test.
class FxTest : public ArtAssetsTest {
 protected:
  // The base goes first, so the service is built on the scene, clock and asset folder that belong
  // to this test.
  void SetUp() override {
    ArtAssetsTest::SetUp();
    _fx = std::make_unique<Fx>();
  }
  // The clock moves before each step, so Step works with the time of the frame it is finishing.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Time::Advance(Frame);
      _fx->Step();
    }
  }
  // Released bits stay in the pool, so the Active test is what keeps ended effects out of the
  // count.
  int LiveAt(int order) const {
    int n = 0;
    for (const Fx::Bit& b : _fx->Bits()) n += b.Active && b.Sr->SortingOrder == order ? 1 : 0;
    return n;
  }
  // A glow that outlives any test: a bit that stays live until taken over.
  void LongGlow(Vec2 at) { _fx->Glow(at, 1, Color::White(), 1000, 1); }

  // Held by pointer so that a test can swap in a fresh service midway, as the test of undrawn
  // frames does for each of its two runs.
  std::unique_ptr<Fx> _fx;
};

TEST_F(FxTest, AFullPoolTakesOverTheOldestBitAndNeverShrinks) {
  // Fills the pool exactly to its cap. Bit 0 is the oldest and nothing has been taken over yet.
  for (int i = 0; i < Fx::Cap; ++i) LongGlow({float(i), 0});
  ASSERT_EQ(int(_fx->Bits().size()), Fx::Cap);
  EXPECT_EQ(_fx->LiveCount(), Fx::Cap);

  // With no free bit left, this spawn has to reuse a live one, and bit 0 is first in turn.
  _fx->Ring({-5, -5}, 1, Palette::Coin);
  EXPECT_EQ(int(_fx->Bits().size()), Fx::Cap) << "the pool does not grow past its cap";
  const Fx::Bit& oldest = _fx->Bits()[0];
  EXPECT_EQ(oldest.Sr->SortingOrder, Fx::OrderRing) << "the first bit ever spawned now shows the ring";
  EXPECT_EQ(oldest.Tr->LocalPosition, Vec3(-5, -5, 0));
  EXPECT_EQ(oldest.Sr->Sprite, Art::Ring());
  EXPECT_FALSE(oldest.Add) << "the stolen glow's additive blend was switched back";
  // The material has to go back together with the flag, or the ring would still be drawn with the
  // glow's look.
  EXPECT_EQ(oldest.Sr->Mat, oldest.DefMat);
  _fx->Ring({-6, -6}, 1, Palette::Coin);
  EXPECT_EQ(_fx->Bits()[1].Sr->SortingOrder, Fx::OrderRing) << "take-overs go on in turn";

  // Past every lifetime (the two rings end first, the glows never): after the rings go,
  // their bits are on the free stack and the pool keeps all its bits.
  Frames(30);
  // Thirty frames are 0.5 s, longer than the 0.4 s a ring lives, so just the two rings have ended.
  EXPECT_EQ(int(_fx->Bits().size()), Fx::Cap);
  EXPECT_EQ(_fx->FreeCount(), 2);
  EXPECT_FALSE(_fx->Bits()[0].Sr->Enabled);
  _fx->Trail({0, 0});
  EXPECT_EQ(_fx->FreeCount(), 1) << "a released bit is reused before any live one";
  // Cap - 2 glows are left after the rings, and the trail in a freed bit makes Cap - 1.
  EXPECT_EQ(_fx->LiveCount(), Fx::Cap - 1);
}

TEST_F(FxTest, FlyingCoinsAreNeverTakenOver) {
  // The counter is far away, so the coins stay in the air for the whole test.
  _fx->CoinUi = [] { return Vec3(1000, 1000, 0); };
  std::vector<double> credited;
  _fx->Init(nullptr, [&](double v) { credited.push_back(v); });
  // One coin worth 10 takes bit 0, the very bit a plain oldest-first take-over would pick next.
  _fx->Coins({0, 0}, 10, 1);
  // Starts at 1 because the coin already holds a bit, so the pool ends up exactly full.
  for (int i = 1; i < Fx::Cap; ++i) LongGlow({0, 0});
  _fx->Trail({1, 1});
  EXPECT_TRUE(_fx->Bits()[0].IsCoin);
  EXPECT_EQ(_fx->Bits()[1].Sr->SortingOrder, Fx::OrderTrail) << "the first non-coin bit was taken instead";

  // A pool of nothing but coins: effects are skipped, and a new coin lands at once
  // instead of losing its share.
  _fx->Coins({0, 0}, 1, Fx::Cap - 1);
  // Asking for Cap - 1 more coins took over every glow and the trail, while the first coin kept
  // its bit.
  for (const Fx::Bit& b : _fx->Bits()) ASSERT_TRUE(b.IsCoin);
  _fx->Puff({0, 0}, 1);
  EXPECT_EQ(int(_fx->Bits().size()), Fx::Cap);
  EXPECT_TRUE(credited.empty());
  // No frame passes between this call and the checks, so both shares must be credited inside Coins
  // itself.
  _fx->Coins({0, 0}, 7, 2);
  ASSERT_EQ(credited.size(), 2u);
  EXPECT_EQ(credited[0] + credited[1], 7);
}

// Count may be 0, in which case the whole Total is still paid, by a single coin.
struct Reward {
  double Total;
  int Count;
};

TEST_F(FxTest, CoinSharesAddUpExactlyToTheReward) {
  // Totals that are awkward to split: 0.1 has no exact binary form, 9e15 + 1 is close to the end
  // of the exactly held integers, DBL_MAX turns infinite if a running sum overshoots, and 5e-324
  // is the smallest positive double, so it cannot be divided into three equal parts.
  const Reward rewards[] = {
      {5, 0},        {5, 1},
      {10, 3},       {1, 3},
      {0.1, 3},      {0.7, 14},
      {2, 7},        {1e-3, 6},
      {9e15 + 1, 7}, {123456789.123, 6},
      {1e300, 14},   {DBL_MAX, 14},
      {6.02e23, 3},  {0, 4},
      {3, 4},        {1.0 / 3, 9},
      {5e-324, 3},   {std::nextafter(1.0, 2.0), 14},
  };
  Node* counter = Scene::Create("counter");
  counter->LocalPosition = {6, 8, 0};
  for (const Reward& r : rewards) {
    std::vector<double> got;
    // The callback refers to this round's vector, which dies with the round. That holds up because
    // every coin has landed before the next Init, as the live count at the end of the loop
    // confirms.
    _fx->Init(counter, [&](double v) { got.push_back(v); });
    _fx->Coins({0, 0}, r.Total, r.Count);
    Frames(240);
    // A count of 0 is raised to 1, matching the {5, 0} row, where one coin carries all 5.
    const size_t coins = size_t(std::max(r.Count, 1));
    ASSERT_EQ(got.size(), coins) << r.Total << " over " << r.Count;
    // Summed in the order they landed, the shares are the reward to the last bit.
    double sum = 0;
    for (double v : got) sum += v;
    EXPECT_EQ(sum, r.Total) << r.Total << " over " << r.Count;
    // Shares need only be nearly equal, since making the sum exact can shift one slightly. The
    // relative part vanishes for tiny totals (5e-324 * 1e-14 is 0), so the 1e-320 keeps some room
    // there.
    for (double v : got) EXPECT_NEAR(v, r.Total / double(coins), std::fabs(r.Total) * 1e-14 + 1e-320);
    EXPECT_EQ(_fx->LiveCount(), 0);
  }
}

TEST_F(FxTest, ACoinCreditsOnceWhenItReachesAMovingCounter) {
  Vec3 goal{5, 5, 0};
  // Captured by reference, so a service that asks again sees the counter where it is now and not
  // where it was at launch.
  _fx->CoinUi = [&] { return goal; };
  int calls = 0;
  double sum = 0;
  _fx->Init(nullptr, [&](double v) { ++calls, sum += v; });
  _fx->Coins({0, 0}, 42, 1);
  float closest = 1e9f;
  // Stops at the first credit, or after 4 s, so a coin that never arrives fails the check below
  // and does not hang the test.
  for (int i = 0; i < 240 && calls == 0; ++i) {
    goal.x += 0.05f;  // the camera drifts, and the counter with it
    Frames(1);
    const Fx::Bit& b = _fx->Bits()[0];
    // On the crediting frame the bit is already released and skipped, so closest holds distances
    // from frames before the credit. All of them must be beyond the arrival radius, otherwise the
    // coin paid late.
    if (b.Active) closest = std::min(closest, Vec2::Distance(b.Tr->LocalPosition.XY(), goal.XY()));
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sum, 42);
  EXPECT_GT(closest, Fx::CoinArrive) << "it was credited only once within reach";
  // One more second shows that the landed coin does not pay again.
  Frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(FxTest, ACoinWithNowhereToFlyLandsWhenItStartsHoming) {
  int calls = 0;
  // Neither a counter node nor CoinUi is given, so there is no goal to home in on, yet the reward
  // must still be paid.
  _fx->Init(nullptr, [&](double) { ++calls; });
  _fx->Coins({0, 0}, 3, 3);
  Frames(20);  // 0.33 s: still hopping
  EXPECT_EQ(calls, 0);
  Frames(20);  // past the longest home delay
  EXPECT_EQ(calls, 3);
}

TEST_F(FxTest, DroppedCoinsNeverLandAndFreeTheirBits) {
  int calls = 0;
  _fx->Init(nullptr, [&](double) { ++calls; });
  LongGlow({1, 1});
  _fx->Coins({0, 0}, 30, 3);
  // Well before the coins could land, so all three are still in the air when they are dropped.
  Frames(5);
  // Taken as a baseline so the next check measures just the bits that DropCoins gives back.
  const int free = _fx->FreeCount();
  _fx->DropCoins();
  EXPECT_EQ(_fx->FreeCount(), free + 3);
  EXPECT_EQ(_fx->LiveCount(), 1);  // the glow stays
  Frames(60);
  EXPECT_EQ(calls, 0);
  _fx->Coins({0, 0}, 5, 1);  // later coins fly and land as before
  Frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(FxTest, AFloatingTextRisesForItsLifetimeThenGoes) {
  _fx->Text("1.5a", {2, 3, 0}, Palette::DamageText, 40, 0.8f, false);
  _fx->Text("99", {2, 3, 0}, Palette::DamageText, 40, 0.8f, true);
  ASSERT_EQ(_fx->Texts().size(), 2u);
  // Copied now, because the positions change with every step and the rise is measured from here.
  const Vec3 start = _fx->Texts()[0].Pos, critStart = _fx->Texts()[1].Pos;
  // A text starts with a small random offset, at most 0.15 from the requested spot, which is why
  // the rise is not measured from y = 3.
  EXPECT_LE(Vec2::Distance(start.XY(), {2, 3}), 0.15f + 1e-6f);
  Frames(45);  // 0.75 s
  ASSERT_EQ(_fx->Texts().size(), 2u);
  EXPECT_EQ(_fx->Texts()[0].Text, "1.5a");
  // A plain text climbs 1.1 units a second, 0.825 by now; the critical one climbs 1.6 a second and
  // is 1.2 up.
  EXPECT_NEAR(_fx->Texts()[0].Pos.y - start.y, 1.1f * 0.75f, 1e-3f);
  EXPECT_NEAR(_fx->Texts()[1].Pos.y - critStart.y, 1.6f * 0.75f, 1e-3f);
  EXPECT_NEAR(_fx->Texts()[0].Life, 0.75f, 1e-4f);
  // 51 frames in total make 0.85 s, just past the 0.8 s lifetime.
  Frames(6);  // 0.85 s
  EXPECT_TRUE(_fx->Texts().empty());
}

TEST_F(FxTest, TheFiftySecondTextPushesOutTheOldest) {
  for (int i = 0; i < Fx::MaxTexts; ++i)
    _fx->Text(std::to_string(i), {0, 0, 0}, Color::White(), 30, 5, false);
  ASSERT_EQ(int(_fx->Texts().size()), Fx::MaxTexts);
  _fx->Text("new", {0, 0, 0}, Color::White(), 30, 5, false);
  const auto texts = _fx->Texts();
  ASSERT_EQ(int(texts.size()), Fx::MaxTexts);
  // Texts keep their spawn order and the oldest leaves from the front, so once "0" is gone every
  // index is one behind its label: 49 holds "50".
  EXPECT_EQ(texts.front().Text, "1");
  EXPECT_EQ(texts[49].Text, "50");
  EXPECT_EQ(texts.back().Text, "new");
}

TEST_F(FxTest, NumbersRisingTogetherJoinIntoOneRunningFigure) {
  // A pile of ten coin texts from one spot reads as one sum.
  for (int i = 0; i < 10; ++i) _fx->Amount("+", 1380, {2, 3, 0}, Palette::CoinText, 64, 1, false);
  ASSERT_EQ(_fx->Texts().size(), 1u);
  // Ten times 1380 is 13800, which the formatter writes as 13.8a, with the prefix kept once.
  EXPECT_EQ(_fx->Texts()[0].Text, "+13.8a");

  // Each case shows 32, waits, then adds 10. Want is 1 when the second number joins the first and
  // 2 when it stands alone. The longest wait, 0.6 s, is under the 0.8 s lifetime, so the first
  // text is still up in every case.
  struct Case {
    const char* Name;
    Vec3 Pos;
    Color Col;
    bool Crit;
    float Wait;  // seconds after the first number
    size_t Want;
  } cases[] = {
      {"same look, same spot", {2, 3, 0}, Palette::DamageText, false, 0.1f, 1},
      {"another fire across the room", {6, 3, 0}, Palette::DamageText, false, 0.1f, 2},
      {"a critical hit keeps its own number", {2, 3, 0}, Palette::DamageText, true, 0.1f, 2},
      {"another tier's colour", {2, 3, 0}, Color(1, 0.5f, 0.5f, 1), false, 0.1f, 2},
      {"the first has risen, from the same spot", {2, 3, 0}, Palette::DamageText, false, 0.6f, 1},
      {"the first has risen, from a spot beside", {3.2f, 3, 0}, Palette::DamageText, false, 0.6f, 2},
  };
  for (const Case& c : cases) {
    Frames(70);  // the texts before are gone
    _fx->Amount("", 32, {2, 3, 0}, Palette::DamageText, 36, 0.8f, false);
    Frames(int(c.Wait * 60));
    _fx->Amount("", 10, c.Pos, c.Col, 36, 0.8f, c.Crit);
    EXPECT_EQ(_fx->Texts().size(), c.Want) << c.Name;
    if (c.Want == 1) {
      // 32 + 10 proves the amounts were added, where a replaced text would read 10.
      EXPECT_EQ(_fx->Texts()[0].Text, "42") << c.Name;
    }
  }
  // A fire hit on and on shows one figure, the sum of every hit, which never rises
  // far from the fire, and which goes its lifetime after the last hit.
  Frames(70);
  // Hits come every 0.1 s for 4 s, five times the lifetime, so a single figure can last only if
  // each hit renews it. At 1.1 units a second an unchecked climb would reach 4.4, hence the height
  // limit.
  for (int i = 0; i < 40; ++i) {
    _fx->Amount("", 3, {2, 3, 0}, Palette::DamageText, 36, 0.8f, false);
    Frames(6);
    ASSERT_EQ(_fx->Texts().size(), 1u) << "after hit " << i;
    EXPECT_LT(_fx->Texts()[0].Pos.y - 3, 0.8f) << "after hit " << i;
  }
  EXPECT_EQ(_fx->Texts()[0].Text, "120");
  // The loop already ran 6 frames after the last hit, so this makes 42, or 0.7 s, still inside the
  // 0.8 s lifetime. The next 10 frames bring it to 0.87 s.
  Frames(36);
  EXPECT_EQ(_fx->Texts().size(), 1u);
  Frames(10);
  EXPECT_TRUE(_fx->Texts().empty());
  // Words never join.
  Frames(70);
  _fx->Text("고마워요!", {2, 3, 0}, Color::White(), 40, 1, false);
  _fx->Text("고마워요!", {2, 3, 0}, Color::White(), 40, 1, false);
  EXPECT_EQ(_fx->Texts().size(), 2u);
}

TEST_F(FxTest, ABubbleShowsAfterItsDelayForItsLifetime) {
  _fx->Bubble("살려주세요!", {1, 2, 0}, 0.5f, 2.2f);
  ASSERT_EQ(_fx->Bubbles().size(), 1u);
  // Life counts up from minus the delay, so a waiting bubble is already listed but has a negative
  // Life. After 60 frames it is -0.5 + 1 = 0.5.
  EXPECT_FLOAT_EQ(_fx->Bubbles()[0].Life, -0.5f);
  Frames(60);
  ASSERT_EQ(_fx->Bubbles().size(), 1u);
  EXPECT_NEAR(_fx->Bubbles()[0].Life, 0.5f, 1e-4f);
  Frames(110);  // Life 2.33
  EXPECT_TRUE(_fx->Bubbles().empty());
}

TEST_F(FxTest, PopInGrowsBackToItsOwnScaleEvenWhenPoppedTwice) {
  Node* duck = Scene::Create("duck");
  duck->LocalScale = {-1.2f, 1.2f, 1};  // a duck facing left keeps facing left
  _fx->PopIn(duck);
  EXPECT_EQ(duck->LocalScale, Vec3(0, 0, 0));
  Frames(6);  // t = 0.1 / 0.22
  const float t = 6 * Frame / Fx::PopTime, u = 1 - t;
  // At t = 0.45 the curve gives 1 - 0.30 + 0.13 = 0.84 of full size, so y is about 1.0. The sine
  // term adds a bulge that is zero at both ends.
  EXPECT_NEAR(duck->LocalScale.y, 1.2f * (1 - u * u + 0.25f * u * std::sin(Pi * t)), 1e-4f);
  EXPECT_NEAR(duck->LocalScale.x, -duck->LocalScale.y, 1e-6f);
  // The service has to remember the scale from before the first pop, because what the node holds
  // now is a passing value.
  _fx->PopIn(duck);  // again, half grown
  EXPECT_EQ(duck->LocalScale, Vec3(0, 0, 0));
  // 14 frames are 0.233 s, past the pop time of 0.22 s. The comparison is exact, so the end must
  // restore the stored scale and not a rounded result of the curve.
  Frames(14);
  EXPECT_EQ(duck->LocalScale, Vec3(-1.2f, 1.2f, 1)) << "its own scale, not the half-grown one";
  EXPECT_EQ(_fx->PopCount(), 0);

  Node* gone = Scene::Create("patch");
  _fx->PopIn(gone);
  Scene::Destroy(gone);
  Frames(1);
  EXPECT_EQ(_fx->PopCount(), 0) << "a destroyed node is dropped";
}

TEST_F(FxTest, SparklesDimOverADuckAndNotAwayFromIt) {
  Node* duck = Scene::Create("duck");
  duck->LocalPosition = {3, 2, 0};  // its body is 0.4 above its feet
  _fx->Avoid.push_back(duck);
  // Alpha rises evenly with the distance from the body's centre at (3, 2.4): 0.3 on it, 0.65 at
  // 0.8 away, and the full 1 from 1.6 on.
  struct Case {
    Vec2 At;
    float Alpha;
  } cases[] = {{{3, 2.4f}, 0.3f}, {{3, 2.4f + 0.8f}, 0.65f}, {{3 + 1.6f, 2.4f}, 1}, {{10, 10}, 1}};
  for (const Case& c : cases) {
    _fx->Sparkle(c.At, Palette::Coin, 1, 0.1f);
    // No frame is stepped here, so nothing is released and the newest bit is the last in the pool.
    const Fx::Bit& b = _fx->Bits().back();
    EXPECT_NEAR(b.Sr->Tint.a, c.Alpha, 1e-5f) << c.At.x << "," << c.At.y;
    EXPECT_EQ(b.C1.a, 0);
  }
  // Floor marks are outside the dimmed band.
  _fx->Puddle({3, 2.7f}, 1);
  // The puddle lies just 0.3 from the body's centre, where a sparkle would be dimmed, yet it keeps
  // its usual 0.55.
  EXPECT_NEAR(_fx->Bits().back().Sr->Tint.a, 0.55f, 1e-6f);
  _fx->Forget(duck);
  EXPECT_TRUE(_fx->Avoid.empty());
}

// Only the listed orders are checked. A count of 0 states that the recipe must spawn nothing
// there.
struct RecipeCount {
  const char* Name;
  std::function<void(Fx&)> Run;
  std::vector<std::pair<int, int>> Orders;  // sort order, bits expected there
};

TEST_F(FxTest, EachRecipeSpawnsItsBits) {
  const Color tint = Palette::Helmets[1];
  const RecipeCount recipes[] = {
      {"steam 0.1: no puffs, one plume",
       [](Fx& f) {
         f.Steam({0, 0}, 0.1f);
       },
       {{Fx::OrderMist, 0}, {Fx::OrderPlume, 1}}},
      {"steam 0.3",
       [](Fx& f) {
         // The three steam rows fit five times the last argument, rounded with halves going to
         // even, for the mist: 0.5 gives 0, 1.5 gives 2 and 8 gives 8. The plume has one more each
         // time.
         f.Steam({0, 0}, 0.3f);
       },
       {{Fx::OrderMist, 2}, {Fx::OrderPlume, 3}}},
      {"steam 1.6",
       [](Fx& f) {
         f.Steam({0, 0}, 1.6f);
       },
       {{Fx::OrderMist, 8}, {Fx::OrderPlume, 9}}},
      {"puff 1",
       [](Fx& f) {
         f.Puff({0, 0}, 1);
       },
       {{Fx::OrderMist, 4}}},
      {"puff 2.2",
       [](Fx& f) {
         f.Puff({0, 0}, 2.2f);
       },
       {{Fx::OrderMist, 8}}},
      {"puff 0.5 rounds 1.5 to 2",
       [](Fx& f) {
         // The puff rows fit 1 plus three times the size, rounded: 1 gives 4, 2.2 gives 1 + 7 = 8,
         // and 0.5 gives 1 + 2 = 3.
         f.Puff({0, 0}, 0.5f);
       },
       {{Fx::OrderMist, 3}}},
      {"burst major 2",
       [&](Fx& f) {
         f.Burst({0, 0}, 1, tint, 2, -1);
       },
       {{Fx::OrderBurstDrop, 8},
        {Fx::OrderBurstGlow, 1},
        {Fx::OrderBurstRing, 1},
        {Fx::OrderGlow, 1},
        {Fx::OrderWash, 1},
        {Fx::OrderSteamCloud, 6},
        {Fx::OrderHit, 0}}},
      {"burst of a negative major",
       [&](Fx& f) {
         // A negative major acts as none: the drops stop at 4, and there is no wash or steam
         // cloud.
         f.Burst({0, 0}, 1, tint, -3, -1);
       },
       {{Fx::OrderBurstDrop, 4}, {Fx::OrderWash, 0}, {Fx::OrderSteamCloud, 0}}},
      {"big burst of major 5",
       [&](Fx& f) {
         // The final 3 sets the number of drops outright, while the -1 in the other bursts leaves
         // it to the recipe.
         f.Burst({0, 0}, 2, tint, 5, 3);
       },
       {{Fx::OrderBurstDrop, 3}, {Fx::OrderSteamCloud, 16}, {Fx::OrderSoot, 2}, {Fx::OrderStars, 3}}},
      {"confetti",
       [](Fx& f) {
         f.Confetti({0, 0}, 4);
       },
       {{Fx::OrderConfetti, 70}}},
      {"lingering powder",
       [&](Fx& f) {
         f.PowderLinger({0, 0}, {1, 0}, 3, 20, 1, tint);
       },
       {{Fx::OrderPowderLinger, 9}}},
      {"reticle",
       [](Fx& f) {
         f.Reticle({0, 0}, 1, 1);
       },
       {{Fx::OrderReticle, 1}, {Fx::OrderReticle + 1, 1}}},
      {"muzzle without pictures",
       [&](Fx& f) {
         f.Muzzle({0, 0}, {1, 0}, 1, tint);
       },
       {{Fx::OrderMuzzle, 1}, {Fx::OrderMuzzleGlow, 0}}},
      {"splat without a sprite",
       [](Fx& f) {
         f.Splat({0, 0}, nullptr, 1);
       },
       {{Fx::OrderSplat, 0}}},
      {"splat",
       [](Fx& f) {
         f.Splat({0, 0}, Art::Circle(), 1);
       },
       {{Fx::OrderSplat, 1}}},
      {"splash",
       [](Fx& f) {
         f.Splash({0, 0}, {1, 0});
       },
       {{Fx::OrderDroplets, 4}}},
      {"sparkle",
       [&](Fx& f) {
         f.Sparkle({0, 0}, tint, 5, 0.1f);
       },
       {{Fx::OrderSparkle, 5}}},
      {"streaks",
       [&](Fx& f) {
         f.Streaks({0, 0}, 6, 0.5f, 4, tint, {}, 0);
       },
       {{Fx::OrderStreaks, 6}}},
  };
  for (const RecipeCount& r : recipes) {
    Time::Advance(1);  // apart from the last wash
    r.Run(*_fx);
    // Counted before any step, so no short-lived bit has ended yet.
    for (auto [order, n] : r.Orders) EXPECT_EQ(LiveAt(order), n) << r.Name << ", order " << order;
    Frames(200);  // everything ends
    // A leftover bit would be counted towards the next recipe, so the test stops here if one
    // remains.
    ASSERT_EQ(_fx->LiveCount(), 0) << r.Name;
  }
}

TEST_F(FxTest, ABitFadesAndGrowsOverItsLifeAndIsReleasedAtTheEnd) {
  _fx->Ring({1, 1}, 1, {1, 0.5f, 0, 1});
  const Fx::Bit& b = _fx->Bits()[0];
  Frames(12);  // half of 0.4 s
  // Halfway through, the alpha has dropped from 1 to 0.5 while green stays at 0.5, since the fade
  // touches alpha alone. The scale runs evenly from 0.3 to 2, so it is 1.15 here.
  EXPECT_NEAR(b.Sr->Tint.a, 0.5f, 0.01f);
  EXPECT_NEAR(b.Sr->Tint.g, 0.5f, 1e-5f);
  EXPECT_NEAR(b.Tr->LocalScale.x, 0.3f + 0.5f * 1.7f, 0.01f);
  // 25 frames are 0.417 s, just beyond the ring's 0.4 s.
  Frames(13);
  EXPECT_FALSE(b.Active);
  EXPECT_FALSE(b.Sr->Enabled);

  // Fixed-scale bits keep their shape while they spin and fall.
  _fx->Confetti({0, 0}, 1);
  Frames(30);
  for (const Fx::Bit& c : _fx->Bits()) {
    if (!c.Active) continue;
    EXPECT_EQ(c.Tr->LocalScale, Vec3(0.22f, 0.1f, 1));
  }
}

// A frame that will not be drawn does only what the rules read: coins fly and credit
// on the same frames, and bits end on the same frames; the next drawn frame shows every
// bit where, and as, it would have been had every frame been drawn.
TEST_F(FxTest, FramesNotDrawnKeepTheCoinsAndCatchUpTheLooks) {
  // What one run leaves behind: the frame of every credit, and the final state of each bit in pool
  // order.
  struct Seen {
    std::vector<int> creditFrames;
    std::vector<Vec3> where, scale;
    std::vector<Color> tint;
    std::vector<bool> live;
  };
  const auto play = [&](bool drawEveryFrame) {
    Seen out;
    // Same seed and a new service for both runs, so bit i means the same effect in each. This also
    // requires that undrawn frames use up random numbers exactly as drawn ones do.
    Rand::Seed(5);
    _fx = std::make_unique<Fx>();
    // Declared outside the loop because the credit callback reads it to record when a coin landed.
    int frame = 0;
    _fx->CoinUi = [] { return Vec3(4, 6, 0); };
    _fx->Init(nullptr, [&](double) { out.creditFrames.push_back(frame); });
    for (frame = 0; frame < 150; ++frame) {
      if (frame % 10 == 0) {
        _fx->Coins({0, 0}, 100, 4);
        _fx->Burst({1, 0}, 1, Color::White(), 3, -1);
        _fx->Confetti({0, 1}, 2);
      }
      // Drawn now and then, as a headless run draws its screenshots.
      _fx->Seen = drawEveryFrame || frame % 37 == 36 || frame == 149;
      Time::Advance(Frame);
      _fx->Step();
    }
    for (const Fx::Bit& b : _fx->Bits()) {
      out.live.push_back(b.Active);
      out.where.push_back(b.Tr->LocalPosition);
      out.scale.push_back(b.Tr->LocalScale);
      out.tint.push_back(b.Sr->Tint);
    }
    return out;
  };
  // The second run draws frames 36, 73, 110, 147 and 149. The last must be drawn, since the looks
  // are compared right after it.
  const Seen drawn = play(true), skipped = play(false);
  EXPECT_EQ(skipped.creditFrames, drawn.creditFrames);
  // Coins start on 15 frames, four at a time, 60 in all. Requiring 40 credits keeps the comparison
  // above from passing on two empty lists.
  EXPECT_GE(drawn.creditFrames.size(), 40u);
  // Must hold before the loop, which uses one index for the lists of both runs.
  ASSERT_EQ(skipped.live, drawn.live);
  for (size_t i = 0; i < drawn.live.size(); ++i) {
    // A released bit is hidden, so where it was left does not matter.
    if (!drawn.live[i]) continue;
    EXPECT_NEAR(skipped.where[i].x, drawn.where[i].x, 1e-3f) << i;
    EXPECT_NEAR(skipped.where[i].y, drawn.where[i].y, 1e-3f) << i;
    EXPECT_NEAR(skipped.scale[i].x, drawn.scale[i].x, 1e-4f) << i;
    EXPECT_NEAR(skipped.scale[i].y, drawn.scale[i].y, 1e-4f) << i;
    EXPECT_NEAR(skipped.tint[i].a, drawn.tint[i].a, 1e-4f) << i;
  }
}

TEST_F(FxTest, WashesComeAtMostOnceEverySixHundredths) {
  _fx->Wash({0, 0}, 1, Fx::WaterGlow, 2);
  _fx->Wash({0, 0}, 1, Fx::WaterGlow, 2);
  EXPECT_EQ(LiveAt(Fx::OrderWash), 1);
  // Two washes at the same instant gave one. Four frames are 0.067 s, past the 0.06 s gap, so the
  // next is accepted while the first still shows.
  Frames(4);  // 0.067 s
  _fx->Wash({0, 0}, 1, Fx::WaterGlow, 2);
  EXPECT_EQ(LiveAt(Fx::OrderWash), 2);
}

TEST_F(FxTest, WithASplashPictureTheBurstIsDrawnInstead) {
  Picture("vfx/splash", 16, 16);
  _fx->Burst({0, 0}, 1, Palette::Water, 2, -1);
  EXPECT_EQ(LiveAt(Fx::OrderBurstDrop), 8);
  EXPECT_EQ(LiveAt(Fx::OrderBurstGlow), 0) << "no built glow";
  EXPECT_EQ(LiveAt(Fx::OrderBurstRing), 0) << "no built ring";
  // Asserted so that the loop below is sure to find the bit whose sprite it checks.
  ASSERT_EQ(LiveAt(Fx::OrderHit), 1);
  for (const Fx::Bit& b : _fx->Bits()) {
    if (!b.Active || b.Sr->SortingOrder != Fx::OrderHit) continue;
    EXPECT_EQ(b.Sr->Sprite, Fx::V("splash"));
  }
}

TEST_F(FxTest, APopFlipBookPlaysOverTheBurstsLife) {
  Picture("vfx/splash", 16, 16);
  for (int i = 0; i < 4; ++i) Picture("vfx/pop_1_" + std::to_string(i), 8, 8);
  const std::vector<SpritePtr>* pops = Fx::Pops(1);
  ASSERT_NE(pops, nullptr);
  // Pictures exist only for set 1, and a set without any gives null, not an empty list.
  EXPECT_EQ(Fx::Pops(2), nullptr);
  _fx->ArtBurst({0, 0}, 1, Palette::Water, 1);
  const Fx::Bit& b = _fx->Bits()[0];
  EXPECT_EQ(b.Sr->Sprite, (*pops)[0]);
  // 0.2 / 0.36 * 4 is 2.2, so index 2 shows. Seven frames later 0.317 / 0.36 * 4 is 3.5, index 3.
  Frames(12);  // 0.2 of 0.36 s: the third frame
  EXPECT_EQ(b.Sr->Sprite, (*pops)[2]);
  Frames(7);
  EXPECT_EQ(b.Sr->Sprite, (*pops)[3]);
}

TEST_F(FxTest, NothingAllocatesOnceWarm) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  Node* duck = Scene::Create("duck");
  Node* patch = Scene::Create("patch");
  _fx->Avoid.push_back(duck);
  Vec3 goal{4, 9, 0};
  double coins = 0;
  _fx->CoinUi = [&] { return goal; };
  _fx->Init(duck, [&](double v) { coins += v; });
  // Built up front, so that no string made by the test itself is counted as an allocation of the
  // service.
  const std::string words[] = {"12.3a", "+45", "물대포 Lv.3 교체!", "고마워요!!"};
  const Color tint = Palette::Helmets[2];
  // Runs on across both calls of play, so the counted part continues the pattern where the warm-up
  // stopped.
  int frame = 0;
  // A busy second of play: every recipe, coins, texts, bubbles and a pop-in, enough to
  // fill the pool so take-overs happen too.
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      // 13 and 7 share no factor, so the spots repeat only after 91 frames and the effects spread
      // over the field.
      const Vec2 p{float(frame % 13), float(frame % 7)};
      _fx->Burst(p, 1.8f, tint, frame % 7, -1);
      _fx->ArtBurst(p, 1, tint, frame % 6);
      _fx->Steam(p, 1.6f);
      _fx->Puff(p, 2.2f);
      _fx->Droplets(p, {1, 0}, 3, 0.1f, 3, 40);
      _fx->Puddle(p, 1);
      _fx->Ripple(p, 1, 0.5f);
      _fx->Mist(p, 1);
      _fx->Ember(p);
      _fx->Powder(p, {1, 0}, 20, 1, tint);
      _fx->PowderLinger(p, {1, 0}, 3, 20, 1, tint);
      _fx->StreamBlob(p, {3, 0}, 0.28f, 0.3f, tint);
      _fx->Trail(p);
      _fx->MistTrail(p, 0.5f);
      _fx->Sparkle(p, tint, 3, 0.1f);
      _fx->Streaks(p, 3, 0.5f, 5, tint, {0, 1}, 30);
      _fx->Stars(p, 2, 0.3f, tint, 0.5f);
      _fx->Ring(p, 1, tint);
      _fx->Rain(p, p + Vec2(1, -3), tint, 0.25f);
      _fx->Reticle(p, 1, 0.7f);
      _fx->Muzzle(p, {0, 1}, 1, tint);
      _fx->Splat(p, Fx::V("mortar_duck_splat"), 1.4f);
      _fx->Coins(p, 123.25, 14);
      if (frame % 20 == 0) _fx->Confetti(p, 5);
      _fx->Text(words[size_t(frame) % 4], Vec3(p), tint, 40, 0.8f, frame % 3 == 0);
      if (frame % 15 == 0) _fx->Bubble(words[3], Vec3(p), 0.3f, 2.2f);
      if (frame % 30 == 0) _fx->PopIn(patch);
      goal.x = 4 + 0.01f * float(frame % 100);
      Time::Advance(Frame);
      _fx->Step();
    }
  };
  // Four seconds let the pool and the other containers reach their working size, which may
  // allocate freely.
  play(240);
  ASSERT_EQ(int(_fx->Bits().size()), Fx::Cap);
  // Created after the warm-up, so only the second run of play is measured.
  test_support::AllocCount count;
  ASSERT_TRUE(count.Sees());
  play(240);
  EXPECT_EQ(count.Allocations(), 0);
}

}  // namespace
}  // namespace sb
