/*
 * Drives the roof boss fight through the game's accessor, one fixed frame at a time, and checks
 * its start, clock, attacks, endings and reward. Fight() brings a test to the point where the
 * intro is over and the clock has barely moved; AddMinions() then crowds the roof. The boss, its
 * small fires and the flying lava share one fire count, and the tests tune that count, the ember
 * timer and the boss's Hp before a single tick. An ending must leave no lava behind and bring the
 * squad back to a normal floor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "base/config.h"
#include "base/themes.h"
#include "core/game_access.h"
#include "missions/side_fixture.h"
#include "model/room.h"
#include "persistence/temp_prefs.h"
#include "presentation/world.h"

namespace sb {
namespace {

// The boss fight on the roof of the missions' game.
class BossTest : public MissionTest {
 protected:
  // A fight past its intro and its loading screen.
  FireImp& Fight() {
    // StartBoss raises the loading screen, so it is cleared by hand. The 80 frames are 1.33 s,
    // just enough for the intro: it still holds after 75. Fewer frames would leave the boss held
    // and the attack timers out of step with the tests.
    a.StartBoss();
    a.LoadT() = 0;
    for (int i = 0; i < 80; ++i) a.TickBoss(Frame);
    EXPECT_FLOAT_EQ(a.BossIntro(), 0);
    return *a.BossFire();
  }
  // n small fires on the roof besides the boss.
  void AddMinions(int n) {
    // These fires go straight into the list with 1 Hp and no position or node of their own; they
    // only have to count as burning on the roof, which is floor 5.
    for (int i = 0; i < n; ++i) {
      auto f = std::make_unique<FireImp>();
      f->Hp = f->MaxHp = 1;
      f->Floor = 5;
      a.FireList().push_back(std::move(f));
    }
  }
};

TEST_F(BossTest, TheBossOfEachLevelStandsOnItsOwnRoofWithItsStrength) {
  struct Case {
    int Lv;
    // Strength is taken at five times the boss level: 5 for level 1, 15 for level 3.
    double Hp;
  } cases[] = {{1, 261 * Game::FireHpAt(5)}, {3, 261 * Game::FireHpAt(15)}};
  for (const Case& c : cases) {
    a.BossLv() = c.Lv;
    a.StartBoss();
    ASSERT_TRUE(a.Boss());
    ASSERT_NE(a.BossFire(), nullptr);
    EXPECT_DOUBLE_EQ(a.BossFire()->MaxHp, c.Hp) << "level " << c.Lv;
    EXPECT_EQ(a.RoomPtr()->Chapter, c.Lv);
    EXPECT_EQ(a.FloorIndex(), 5);
    EXPECT_EQ(a.BossReturnFloor(), 3);
    // The label names the roof in view, not the building the squad came from.
    EXPECT_EQ(game.StageLabel(),
              "대형 화재 Lv." + std::to_string(c.Lv) + " · " + Themes::BuildingNameOf(c.Lv) + " 옥상");
    // Ending the fight here also puts the squad back on floor 3, so the next level starts from the
    // same place.
    a.BossFail(true);
    EXPECT_FALSE(a.Boss());
    EXPECT_EQ(a.FloorIndex(), 3);  // back on the floor it left, built afresh
    EXPECT_EQ(a.RoomPtr()->Floor, 3);
  }
}

TEST_F(BossTest, TheClockStandsStillDuringTheIntro) {
  a.StartBoss();
  for (int i = 0; i < 75; ++i) a.TickBoss(Frame);  // 1.25 s
  EXPECT_FLOAT_EQ(a.BossT(), Config::BossTime);
  EXPECT_TRUE(a.BossFire()->IntroHold);
  // Five frames finish the intro and the other 60 take one second off the clock. The tolerance of
  // 0.05 s allows three frames of drift in where the intro ends.
  for (int i = 0; i < 5 + 60; ++i) a.TickBoss(Frame);
  EXPECT_FALSE(a.BossFire()->IntroHold);
  EXPECT_NEAR(a.BossT(), Config::BossTime - 1, 0.05f);
}

TEST_F(BossTest, ACalmBossThrowsEmbersOnlyWhileFewerThanFiveBurn) {
  FireImp& boss = Fight();
  struct Case {
    int Burning, After;
  } cases[] = {{4, 5}, {5, 5}};
  // The list is cut from the back down to one entry, so the boss in front survives and each case
  // begins with it alone.
  for (const Case& c : cases) {
    while (a.FireList().size() > 1) a.RemoveFire(a.FireList().size() - 1);
    AddMinions(c.Burning);
    // Less than one frame is left, so the ember falls due in the very next tick.
    a.EmberT() = 0.001f;
    a.TickBoss(Frame);
    EXPECT_EQ(a.LiveMinions(), c.After) << c.Burning << " burning";
    // The timer starts over in both cases, even with five burning when nothing is thrown. A calm
    // ember becomes a fire at once and puts no ball in the air.
    EXPECT_FLOAT_EQ(a.EmberT(), Config::EmberEvery);
    EXPECT_TRUE(a.Lava().empty());
  }
  EXPECT_FALSE(boss.Angry);
}

TEST_F(BossTest, BelowHalfTheBossRagesAndFillsTheRoofUpToEight) {
  struct Case {
    const char* Name;
    // Balls is the smaller of 6 and 8 - Burning - InFlight: 3 fires give 5, and 5 fires with 2
    // balls give 1.
    int Burning, InFlight, Balls;
  } cases[] = {
      {"an empty roof takes the whole volley", 0, 0, 6},
      {"three fires leave room for five", 3, 0, 5},
      {"fires and balls count together", 5, 2, 1},
      {"a full roof takes none", 8, 0, 0},
  };
  for (const Case& c : cases) {
    // A new fight for each case, because the rage has to begin from a calm boss.
    FireImp& boss = Fight();
    AddMinions(c.Burning);
    // These balls must still be flying after the two ticks below, since their number is subtracted
    // from the lava count.
    for (int i = 0; i < c.InFlight; ++i) a.Lava().push_back({nullptr, boss.Pos, boss.Pos, -5, 1});
    // Ten seconds keep the ordinary ember from falling due and blurring the count.
    a.EmberT() = 10;
    boss.Hp = boss.MaxHp * Config::EnrageAt;  // exactly half: not yet
    a.TickBoss(Frame);
    EXPECT_FALSE(a.Enraged()) << c.Name;
    // The largest double below the threshold, so the comparison has to be strictly less than.
    boss.Hp = std::nextafter(boss.MaxHp * Config::EnrageAt, 0.0);
    a.TickBoss(Frame);
    EXPECT_TRUE(a.Enraged()) << c.Name;
    EXPECT_TRUE(boss.Angry);
    EXPECT_EQ(int(a.Lava().size()) - c.InFlight, c.Balls) << c.Name;
    EXPECT_NEAR(a.EmberT(), Config::EnrageEvery, Frame * 1.01f);  // the same frame counts down
    a.BossFail(false);
    EXPECT_TRUE(a.Lava().empty());
  }
}

TEST_F(BossTest, AVolleyLeavesOverPointFourSecondsAndLandsAsFires) {
  FireImp& boss = Fight();
  a.Erupt(6);
  ASSERT_EQ(a.Lava().size(), 6u);
  // The two steps fall on either side of 0.4 s: after 0.39 s the last ball is still hidden, after
  // 0.41 s it shows.
  a.TickLava(0.39f);
  EXPECT_TRUE(a.Lava().front().Sr->ActiveSelf());
  EXPECT_FALSE(a.Lava().back().Sr->ActiveSelf());  // the last one still waits
  a.TickLava(0.02f);
  EXPECT_TRUE(a.Lava().back().Sr->ActiveSelf());
  // The limit of 90 frames, 1.5 s, makes a ball that never lands fail the test instead of hanging
  // it.
  for (int i = 0; i < 90 && !a.Lava().empty(); ++i) a.TickLava(Frame);
  EXPECT_TRUE(a.Lava().empty());
  EXPECT_EQ(a.LiveMinions(), 6);
  for (const auto& f : a.FireList()) {
    // The boss shares the list with the fires it threw, so it is told apart by address.
    if (f.get() == &boss) continue;
    EXPECT_EQ(f->Floor, 5);
    EXPECT_DOUBLE_EQ(f->MaxHp, game.FloorFireHp() * 0.6);
    EXPECT_LE(Vec2::Distance(f->Pos, boss.Pos), 5.01f);
  }
}

TEST_F(BossTest, GivingUpShowsTheShareRemovedAndCostsNothing) {
  FireImp& boss = Fight();
  a.Gems() = 40;
  // With 0.3 of the Hp left, the share dealt is 1 - 0.3 = 0.7, logged as 70%.
  boss.Hp = boss.MaxHp * 0.3;
  a.BossFail(true);
  EXPECT_NEAR(a.BossDealt(), 0.7, 1e-9);
  EXPECT_EQ(a.BossResult(), 2);
  EXPECT_TRUE(a.BossQuit());
  EXPECT_EQ(a.BossLv(), 1);
  EXPECT_DOUBLE_EQ(a.Gems(), 40);
  EXPECT_TRUE(Logged("bossquit,"));
  EXPECT_TRUE(Logged("Lv1 dealt 70%"));
  EXPECT_EQ(a.FlowState(), Game::State::Playing);

  // The line shown after a lost fight stays within 0 and 99: even 1.0 reads 99%, and a negative
  // share reads 0%.
  struct Case {
    double Dealt;
    const char* Line;
  } shown[] = {
      {0.996, "큰불을 99%까지 껐어요"}, {1.0, "큰불을 99%까지 껐어요"}, {-0.2, "큰불을 0%까지 껐어요"}};
  for (const Case& c : shown) EXPECT_EQ(Game::BossDealtLine(c.Dealt), c.Line);
  EXPECT_EQ(Game::BossAdvice(0.85), "깃털 하나 차이! 조금만 더!");
  // 0.6 already belongs to the middle advice, while 0.59 falls to the lowest.
  EXPECT_EQ(Game::BossAdvice(0.6), "조금만 더 키우면 이겨요");
  EXPECT_EQ(Game::BossAdvice(0.59), "층을 더 올라가며 쑥쑥 키우고 와요");
}

TEST_F(BossTest, ABossPutOutInTheLastFrameIsAWin) {
  FireImp& boss = Fight();
  a.BossT() = Frame / 2;             // the clock runs out this frame
  a.Damage(&boss, boss.MaxHp * 10);  // the floor's tick puts the boss out first
  a.TickBoss(Frame);                 // then the fight's tick sees the clock at zero
  EXPECT_EQ(a.FlowState(), Game::State::ChapterClear);
  // A lost fight would leave 2 here, as giving up does; a win keeps this at 0 and is shown by its
  // own panel.
  EXPECT_EQ(a.BossResult(), 0);
  EXPECT_TRUE(Logged("bosswin,"));
  EXPECT_FALSE(Logged("bossfail"));
  a.BossFail(true);  // nor can a late retreat undo it
  EXPECT_FALSE(Logged("bossquit"));
}

TEST_F(BossTest, AWinCelebratesWaitsForTheClaimAndPaysOnce) {
  FireImp& boss = Fight();
  a.BigBanner() = "2층 클리어!";
  AddMinions(2);
  a.Erupt(2);
  a.Damage(&boss, boss.MaxHp * 10);
  EXPECT_EQ(a.LiveMinions(), 0);  // what it threw goes out with it
  EXPECT_TRUE(a.Lava().empty());
  // Five seconds pass, yet StateT reads exactly 2 below: the celebration holds there until the
  // reward is claimed.
  for (int i = 0; i < 60 * 5; ++i) a.RunStateMachine(Frame, Frame);
  EXPECT_TRUE(a.BossWinPanel());
  // The beaten level is kept apart, because BossLv has already moved on to the next one.
  EXPECT_EQ(a.BossWinLv(), 1);
  EXPECT_EQ(a.BossLv(), 2);
  EXPECT_EQ(a.FlowState(), Game::State::ChapterClear);
  EXPECT_FLOAT_EQ(a.StateT(), 2);
  EXPECT_NE(a.BigBanner().find("Lv.1"), std::string::npos) << a.BigBanner();  // not the stale one
  // The celebration still names the roof just beaten, though the level has risen.
  EXPECT_EQ(game.StageLabel(), "대형 화재 Lv.1 · " + Themes::BuildingNameOf(1) + " 옥상");

  a.Gems() = 0;
  a.ClaimBossReward(3);
  // If the second claim counted, the total would be 4 times BossGems instead of 3.
  a.ClaimBossReward(1);
  EXPECT_DOUBLE_EQ(a.Gems(), 3 * Config::BossGems);
  EXPECT_TRUE(Logged("bossreward,"));
  // The claim lets the held state run on, and 40 frames, 0.67 s, are enough to reach the floor
  // again.
  for (int i = 0; i < 40; ++i) a.RunStateMachine(Frame, Frame);
  EXPECT_EQ(a.FlowState(), Game::State::Playing);
  EXPECT_FALSE(a.Boss());
  EXPECT_EQ(a.FloorIndex(), 3);
}

TEST_F(BossTest, OneGuardRefusesEveryStartWhileAnotherModeIsBusy) {
  struct Case {
    const char* Name;
    std::function<void()> Busy;
  } cases[] = {
      {"forest running", [&] { a.Forest() = true; }},
      {"training running", [&] { a.Train() = true; }},
      {"defence running", [&] { a.Defend() = true; }},
      {"prestige under way", [&] { a.PrestT() = 0.2f; }},
      {"loading screen", [&] { a.LoadT() = 0.5f; }},
      {"boss reward waiting", [&] { a.BossWinPanel() = true; }},
      {"floor being cleared", [&] { a.FlowState() = Game::State::FloorClear; }},
  };
  for (const Case& c : cases) {
    // The state is only set by flag, with no real mission behind it, so a start that slipped past
    // the guard would show in the checks.
    c.Busy();
    for (MissionKind k : {MissionKind::Boss, MissionKind::Training, MissionKind::Forest, MissionKind::Defend})
      a.Request(k);
    a.RunCommands();
    EXPECT_FALSE(a.Boss()) << c.Name;
    EXPECT_TRUE(a.Queue().Empty()) << c.Name << ": a refused start is dropped";
    // Everything a case may have set is undone, so that the next one is refused for its own reason
    // alone; -1 is the idle value of PrestT.
    a.Forest() = a.Train() = a.Defend() = a.BossWinPanel() = false;
    a.PrestT() = -1;
    a.LoadT() = 0;
    a.FlowState() = Game::State::Playing;
  }
  // With nothing busy the same request goes through, which shows that the refusals came from the
  // busy states.
  a.Request(MissionKind::Boss);
  a.RunCommands();
  EXPECT_TRUE(a.Boss());
  EXPECT_FALSE(game.SideModeFree());  // the fight itself now holds the guard
}

TEST_F(BossTest, TheJumpEndsAFightAndItsLava) {
  Fight();
  a.Erupt(4);
  ASSERT_FALSE(a.Lava().empty());
  // Kept before the jump, because the list that leads to it is emptied.
  Node* ball = a.Lava().front().Sr;
  a.JumpToNextChapter();
  EXPECT_FALSE(a.Boss());
  EXPECT_TRUE(a.Lava().empty());
  EXPECT_TRUE(ball->Destroyed());
  EXPECT_EQ(a.BossFire(), nullptr);
  EXPECT_EQ(a.ChapterNo(), 3);
  EXPECT_EQ(a.FloorIndex(), 0);
  EXPECT_EQ(game.StageLabel().find("대형 화재"), std::string::npos);
}

}  // namespace
}  // namespace sb
