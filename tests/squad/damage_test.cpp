/*
 * Drives damage, extinguishing, splash and knockback directly on a game built by the squad
 * fixture, then reads the outcome from the fire's fields, the game state and the effects. The
 * fixture hangs a fresh Fx on the game, so the texts and coin bits it collects serve as evidence
 * of what a player would be shown. Tests that depend on timing step the clock by hand before each
 * hit, since a number appears or is held back according to the time since the last one. The
 * closing tests run whole squad frames and check that a fire missing from the floor's table stops
 * the program.
 */
#include <cmath>
#include <functional>

#include "base/fmt.h"
#include "model/tiers.h"
#include "platform/check.h"
#include "presentation/fx.h"
#include "squad/squad_fixture.h"

namespace sb {
namespace {

class DamageTest : public SquadTest {
 protected:
  // The base set-up runs first because the effects are attached to the game it prepares. The scene
  // node takes ownership of the Fx; `fx` and the game only borrow it.
  void SetUp() override {
    SquadTest::SetUp();
    fx = Scene::Create("Fx")->AddBehaviour(std::make_unique<Fx>());
    a.FxPtr() = fx;
  }
  int CoinBits() const {
    int n = 0;
    // The list can hold bits that are not in use, so its size alone would not give the coin count.
    for (const auto& b : fx->Bits())
      if (b.Active && b.IsCoin) ++n;
    return n;
  }
  int CritTexts() const {
    int n = 0;
    for (const auto& t : fx->Texts()) n += t.Crit;
    return n;
  }
  Fx* fx = nullptr;
};

TEST_F(DamageTest, TrainingHitsTakeExactlyOneAndAreNeverCritical) {
  a.Train() = true;
  FireImp* f = AddFire({2, 2}, 500);
  for (int i = 0; i < 300; ++i) {
    Time::Advance(0.05);
    game.Damage(f, 1e6, i % 2 == 0, 9);
  }
  // 500 less 300 hits of one leaves 200, though each hit asks for 1e6; the third argument
  // alternates so both of its values are covered.
  EXPECT_DOUBLE_EQ(f->Hp, 200);
  EXPECT_EQ(CritTexts(), 0);
  EXPECT_TRUE(f->Alive);
}

TEST_F(DamageTest, CriticalsStandAloneAndLeaveThePendingSumAlone) {
  FireImp* f = AddFire({2, 2}, 1e12);
  int crits = 0, shown = 0;
  for (int i = 0; i < 400; ++i) {
    Time::Advance(0.01);
    // Taken before the hit, so the checks below compare the effect of this one hit.
    const double hp = f->Hp, pending = f->PendingDmg;
    const float last = f->LastText;
    const int critTexts = CritTexts();
    game.Damage(f, 10, false, 1);
    // A critical takes 2.5 times the 10 asked for. Whole numbers near 1e12 are exact in a double,
    // so comparing with == is sound.
    if (hp - f->Hp == 25) {
      ++crits;
      EXPECT_EQ(f->PendingDmg, pending);
      EXPECT_EQ(f->LastText, last);
      shown += CritTexts() - critTexts;
    } else {
      ASSERT_EQ(hp - f->Hp, 10);
    }
  }
  EXPECT_GT(crits, 20);  // about 12 % of 400
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, crits);  // only 40 % of them show a number
  bool sawCritValue = false;
  // Only critical texts count, as a summed number could also read 25.
  for (const auto& t : fx->Texts())
    if (t.Crit) sawCritValue |= t.Text == "25";
  EXPECT_TRUE(sawCritValue);
}

TEST_F(DamageTest, SmallHitsAreSummedIntoOneNumber) {
  // A fixed seed makes the same hits critical on every run.
  Rand::Seed(3);
  FireImp* f = AddFire({2, 2}, 1e12);
  Time::Advance(0.2);
  game.Damage(f, 5, true, 1);  // first hit shows at once (LastText starts at -1)
  const int texts = int(fx->Texts().size());
  double sum = 0;
  for (int i = 0; i < 10; ++i) {
    Time::Advance(0.02);
    const double hp = f->Hp;
    game.Damage(f, 5, true, 1);
    // A critical takes more than 5 and never joins the pending sum, so it is left out here too.
    if (hp - f->Hp == 5) sum += 5;
  }
  // CritTexts counts from the start of the test, so this also relies on the first hit not having
  // shown a critical.
  EXPECT_EQ(int(fx->Texts().size()) - texts, CritTexts());  // only criticals in 0.2 s
  EXPECT_DOUBLE_EQ(f->PendingDmg, sum);
}

TEST_F(DamageTest, CoinSpritesFollowTheFireSize) {
  struct Case {
    double coinMult;
    bool big;
    int sprites;
  } cases[] = {{0.5, false, 3}, {1, false, 4}, {1.5, false, 4}, {2, false, 6}, {6, true, 14}, {0.5, true, 14}};
  for (const auto& c : cases) {
    FireImp f;
    f.CoinMult = c.coinMult;
    f.Big = c.big;
    EXPECT_EQ(Game::KillCoinCount(f), c.sprites) << c.coinMult;
  }
  a.Defend() = true;  // no floor clear, so the checks stay on coins
  FireImp* small = AddFire({2, 2}, 1, false, 0.5);
  game.Extinguish(small);
  EXPECT_EQ(CoinBits(), 3);
  FireImp* big = AddFire({5, 5}, 1, true, 6);
  const size_t textsBefore = fx->Texts().size();
  game.Extinguish(big);
  // The small fire's 3 coins are still active, and the big one adds 14.
  EXPECT_EQ(CoinBits(), 17);
  ASSERT_EQ(fx->Texts().size(), textsBefore + 1);
  EXPECT_EQ(fx->Texts().back().Text, std::string("+").append(Fmt::Num(game.KillCoins(6))));
  EXPECT_FLOAT_EQ(a.Hitstop(), 0.05f);
  EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(DamageTest, AFireGoesOutOnceAndTheLastOneClearsTheFloor) {
  FireImp* f1 = AddFire({2, 2}, 10);
  // The second fire keeps the floor in play while the first is put out twice.
  FireImp* f2 = AddFire({4, 2}, 10);
  game.Damage(f1, 100, false, 1);
  EXPECT_FALSE(f1->Alive);
  EXPECT_EQ(CoinBits(), 4);
  game.Damage(f1, 100, false, 1);  // already out: nothing more
  game.Extinguish(f1);
  EXPECT_EQ(CoinBits(), 4);
  EXPECT_EQ(game.CurrentState(), Game::State::Playing);
  const int stage = game.Stage();
  game.Damage(f2, 100, false, 1);
  EXPECT_EQ(game.CurrentState(), Game::State::FloorClear);
  EXPECT_EQ(game.Stage(), stage + 1);
}

TEST_F(DamageTest, TheBossFireNeverClearsTheFloor) {
  a.Boss() = true;
  FireImp* boss = AddFire({6, 8}, 10, true, 6);
  a.SetBossFire(boss);
  game.Damage(boss, 100, false, 1);
  EXPECT_FALSE(boss->Alive);
  // Its own win celebration, never the floor clear with its gems and climb.
  EXPECT_EQ(game.CurrentState(), Game::State::ChapterClear);
  EXPECT_FLOAT_EQ(a.Hitstop(), 0.15f);
}

TEST_F(DamageTest, KillsReArmTheWatchdog) {
  a.Defend() = true;
  a.StuckStep() = 1;
  // Stale values that the kill has to overwrite for the checks to pass.
  a.LastKillT() = -50;
  Time::Advance(0.2);
  game.Extinguish(AddFire({1, 1}));
  EXPECT_EQ(a.StuckStep(), 0);
  EXPECT_EQ(a.LastKillT(), Time::Now());
}

TEST_F(DamageTest, SplashHitsEveryFireInReachOnThisFloorButTheExcepted) {
  // Training makes every hit take one, so a fire that was reached reads 9 instead of going out.
  a.Train() = true;
  FireImp* centre = AddFire({5, 5}, 10);
  FireImp* inReach = AddFire({6, 5}, 10);
  // Exactly 2 from the centre, which shows that the radius is inclusive.
  FireImp* edge = AddFire({5, 7}, 10);
  FireImp* far = AddFire({9, 9}, 10);
  // Only half a unit away, so nothing but its floor can spare it.
  FireImp* otherFloor = AddFire({5, 5.5f}, 10);
  otherFloor->Floor = 4;
  game.SplashAround({5, 5}, 2, 100, 3, centre);
  EXPECT_DOUBLE_EQ(centre->Hp, 10);
  EXPECT_DOUBLE_EQ(inReach->Hp, 9);
  EXPECT_DOUBLE_EQ(edge->Hp, 9);
  EXPECT_DOUBLE_EQ(far->Hp, 10);
  EXPECT_DOUBLE_EQ(otherFloor->Hp, 10);
}

TEST_F(DamageTest, KnockbackPushesAlongTheDirectionAndAZeroDirectionDoesNothing) {
  MakeRoom();
  FireImp* f = AddFire({5, 5});
  FireImp* big = AddFire({8, 8}, 10, true);
  game.Knockback(f, {0, 3});
  // The direction's length does not matter: a push of {0, 3} moves the fire 0.8, and a big fire
  // moves only 0.25.
  EXPECT_NEAR(f->Pos.y, 5.8f, 1e-5f);
  game.Knockback(big, {-2, 0});
  EXPECT_NEAR(big->Pos.x, 7.75f, 1e-5f);
  const Vec2 before = f->Pos;
  // Shorter than the game's threshold, so it counts as no direction; normalising a zero vector
  // would give positions that are not finite.
  game.Knockback(f, {0.0005f, 0});
  EXPECT_EQ(f->Pos, before);
  EXPECT_TRUE(std::isfinite(f->Pos.x) && std::isfinite(f->Pos.y));
}

TEST_F(DamageTest, MembersWorkAndFiresGoOutUnderTheSquadStep) {
  MakeRoom();
  AddMember({2, 2}, Tool::WaterGun);
  AddMember({3, 2}, Tool::Hose);
  for (int i = 0; i < 6; ++i) AddFire({2.f + float(i), 5}, 3);
  // At most ten seconds of game time, so a squad that stops working fails the test instead of
  // hanging it.
  for (int frame = 0; frame < 600 && game.AnyAlive(); ++frame) {
    Time::Advance(1.0 / 60);
    a.TickSquad(1.f / 60);
  }
  EXPECT_FALSE(game.AnyAlive());
  EXPECT_EQ(game.CurrentState(), Game::State::FloorClear);
  for (const auto& m : a.Squad()) EXPECT_TRUE(std::isfinite(m.Pos.x) && std::isfinite(m.Pos.y));
}

using DamageDeathTest = DamageTest;

// Where the checks are on, a fire that is not in the floor's table (a record nobody
// owns, as a kept pointer to a removed fire would be) stops the game wherever it would
// be hit, put out or sprayed, instead of being played on.
TEST_F(DamageDeathTest, AFireOffTheFloorIsNeverHitPutOutOrSprayed) {
  if (!ChecksOn) GTEST_SKIP() << "this build compiles the checks out";
  // In this style the child process runs the test again from its start, so the set-up above
  // happens there as well.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Member& m = AddMember({1, 1}, Tool::WaterGun);
  AddFire({3, 1}, 10);  // the floor has a fire; the stray is not it
  FireImp stray;
  stray.Pos = {2, 1};
  stray.Hp = stray.MaxHp = 10;
  const struct {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"hit", [&] { game.Damage(&stray, 1, false, 1); }},
      {"put out", [&] { game.Extinguish(&stray); }},
      {"sprayed", [&] { game.FireTool(m, &stray, 0.5f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each single dot before the arrow and at the end stands for a one-letter variable name in the
    // assertion's text; a longer name there would no longer match.
    EXPECT_DEATH(c.act(), "SB_ASSERT failed: .*FireAt\\(.->Handle\\) == .");
  }
  EXPECT_TRUE(stray.Alive);  // the checks stopped each child, not this test
}

}  // namespace
}  // namespace sb
