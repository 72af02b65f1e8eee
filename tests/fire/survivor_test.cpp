// Trapped ducks: when a rescue happens, what it pays (once), the calls for help and
// their timing, and both looks (five circles, or pictures from the asset folder).
#include "fire/survivor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "base/config.h"
#include "core/game_access.h"
#include "fire/survivor.h"
#include "model/room.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/art_assets.h"
#include "presentation/fx.h"
#include "presentation/palette.h"
#include "render_stage.h"

namespace sb {

// Hands out the duck's own fields by reference, so a test sees their state at that moment,
// including changes made by later calls. It must not outlive the Survivor it refers to.
struct SurvivorAccess {
  Survivor& s;
  std::vector<SpriteRenderer*>& Parts() { return s._parts; }
  std::vector<Color>& Colors() { return s._colors; }
  SpriteRenderer* ArtPart() { return s._art; }
  std::vector<SpritePtr>& Anim() { return s._anim; }
  SpritePtr& Happy() { return s._happy; }
  float& T() { return s._t; }
};

namespace {

// The search moves on by one character after a match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + 1)) ++n;
  return n;
}

class RescueTest : public TestContext {
 protected:
  void SetUp() override {
    // The folder is meant not to exist, so these tests do not depend on which pictures are
    // installed.
    Assets::SetRoot("/nonexistent_soakbill_assets");
    fx = std::make_unique<Fx>();
    // The game gets a plain pointer, while the fixture keeps ownership of the effects and reads
    // the bubbles and texts from them.
    a.FxPtr() = fx.get();
  }
  // Runs while both objects still exist. Members are destroyed in reverse order, so the game goes
  // before fx, and by then it no longer points at it.
  void TearDown() override { a.FxPtr() = nullptr; }

  // The list owns each duck through a unique_ptr, so the returned reference stays good when more
  // are added, but not after the list is cleared.
  Survivor& AddSurvivor(Vec2 pos, int floor = 0) {
    auto s = std::make_unique<Survivor>();
    s->Pos = pos;
    s->Floor = floor;
    a.SurvivorList().push_back(std::move(s));
    return *a.SurvivorList().back();
  }
  FireImp& AddFire(Vec2 pos) {
    auto f = std::make_unique<FireImp>();
    f->Pos = pos;
    f->Hp = f->MaxHp = 100;
    a.FireList().push_back(std::move(f));
    return *a.FireList().back();
  }
  Member& AddMember(Vec2 pos) {
    game.AddMember(false);
    a.Squad().back().Pos = pos;
    return a.Squad().back();
  }
  // The leading newline ties the match to the start of a log row, so the word inside another row
  // is not counted.
  int Rescues() { return Count(game.EventLog(), "\nrescue,"); }

  std::unique_ptr<Fx> fx;
  Game game;
  GameAccess a{game};
};

TEST_F(RescueTest, ASquadMemberNearAndNoFireBesideItRescues) {
  struct Case {
    float Duck;  // distance of the squad member
    float Fire;  // distance of a burning fire; 0 for none
    bool Rescued;
  };
  // Each limit is tried from both sides, 4.4 and 4.6 around the reach and 1.8 and 2.0 around the
  // fire's hold. The exact limits are not tested.
  const Case cases[] = {
      {4.4f, 0, true},  {4.6f, 0, false},   // reach 4.5
      {1, 1.8f, false}, {1, 2.0f, true},    // a fire within 1.9 holds it back
      {1, 0.1f, false},
  };
  for (const Case& c : cases) {
    a.SurvivorList().clear();
    a.FireList().clear();
    a.Squad().clear();
    Survivor& s = AddSurvivor({5, 5});
    AddMember({5 + c.Duck, 5});
    // Zero means no fire, so the case of a fire almost on top of the duck uses 0.1. The fire lies
    // along y and the squad member along x, which keeps the two distances independent.
    if (c.Fire > 0) AddFire({5, 5 + c.Fire});
    a.CheckRescues();
    EXPECT_EQ(s.Rescued, c.Rescued) << "duck " << c.Duck << " fire " << c.Fire;
  }
}

TEST_F(RescueTest, PuttingTheFireOutRescuesOnTheNextCheck) {
  Survivor& s = AddSurvivor({5, 5});
  AddMember({6, 5});
  FireImp& f = AddFire({5.5f, 5});
  a.CheckRescues();
  EXPECT_FALSE(s.Rescued);
  // The fire stays in the list, so the check has to look at Alive and not merely at whether a fire
  // object is near.
  f.Alive = false;  // out, though still dying on screen
  a.CheckRescues();
  EXPECT_TRUE(s.Rescued);
  EXPECT_EQ(Rescues(), 1);
}

TEST_F(RescueTest, ARescuePaysAndThanksOnce) {
  // A chance of 1 makes the payment certain, so the amount can be checked without repeated tries.
  Config::RescueGemChance = 1;
  Survivor& s = AddSurvivor({5, 5});
  AddMember({5, 6});
  a.RescueOne(s);
  const double paid = a.Gems();
  EXPECT_GE(paid, 2);
  EXPECT_LE(paid, 5);
  // Gems are held as a double, so the range alone would let a fraction through.
  EXPECT_EQ(paid, std::floor(paid));
  EXPECT_EQ(a.GemPunch(), 1);
  ASSERT_EQ(fx->Bubbles().size(), 1u);
  // The bubble stands 1.2 above the duck, which is at y 5.
  EXPECT_FLOAT_EQ(fx->Bubbles()[0].Pos.y, 6.2f);
  EXPECT_FLOAT_EQ(fx->Bubbles()[0].Max, 2.2f);
  ASSERT_EQ(fx->Texts().size(), 1u);
  EXPECT_EQ(fx->Texts()[0].Text, "[gem] +" + std::to_string(int(paid)) + " 고마워요!");

  // Again, directly and through the check, with the duck still beside it: nothing more.
  a.RescueOne(s);
  // The squad member is 1 away and there is no fire, so only the duck's rescued state keeps this
  // check from paying again.
  a.CheckRescues();
  EXPECT_EQ(a.Gems(), paid);
  EXPECT_EQ(fx->Bubbles().size(), 1u);
  EXPECT_EQ(Rescues(), 1);
}

TEST_F(RescueTest, GemsFollowTheChanceAndAreTwoToFive) {
  Config::RescueGemChance = 0.2f;
  int paid = 0;
  std::set<int> amounts;
  for (int i = 0; i < 500; ++i) {
    Survivor& s = AddSurvivor({1, 1});
    const double before = a.Gems();
    a.RescueOne(s);
    if (a.Gems() > before) {
      ++paid;
      amounts.insert(int(a.Gems() - before));
    }
  }
  // A chance of 0.2 over 500 rescues gives about 100 payments with a standard deviation near 9.
  // The limits of 60 and 140 lie more than four deviations away.
  EXPECT_GT(paid, 60);
  EXPECT_LT(paid, 140);
  EXPECT_EQ(amounts, (std::set<int>{2, 3, 4, 5}));
}

TEST_F(RescueTest, ReplaysAndTheForestPayNoRescueGems) {
  Config::RescueGemChance = 1;
  struct Case {
    int Stage, Best;
    bool Forest;
  };
  // The first case is a replay, since stage 2 is below the best stage 7. In the second the stage
  // equals the best, so the forest flag alone must stop the payment. With the chance at 1, a zero
  // cannot be luck.
  for (const Case& c : {Case{2, 7, false}, Case{1, 1, true}}) {
    a.Stage() = c.Stage;
    a.BestStage() = c.Best;
    a.Forest() = c.Forest;
    a.Gems() = 0;
    // A paid rescue sets this to 1, so it is cleared to show that an unpaid one leaves it alone.
    a.GemPunch() = 0;
    Survivor& s = AddSurvivor({3, 3});
    a.RescueOne(s);
    EXPECT_TRUE(s.Rescued);
    EXPECT_EQ(a.Gems(), 0) << "stage " << c.Stage << " forest " << c.Forest;
    EXPECT_EQ(a.GemPunch(), 0);
  }
}

TEST_F(RescueTest, ClearingAFloorRescuesEveryoneLeftAndSaysSo) {
  Config::RescueGemChance = 1;
  a.BestStage() = a.Stage() = 3;  // not a first floor: the floor pays FloorGems
  Survivor& early = AddSurvivor({2, 2});
  a.RescueOne(early);
  // Taken after the early rescue, so that duck's gems drop out of the difference below.
  const double afterFirst = a.Gems();
  for (float x : {4.f, 6.f, 8.f}) AddSurvivor({x, 2});
  a.StartFloorClear();
  for (const auto& s : a.SurvivorList()) EXPECT_TRUE(s->Rescued);
  EXPECT_EQ(Rescues(), 4);  // the early one is not rescued twice
  EXPECT_EQ(fx->Bubbles().size(), 4u);
  // What remains once the floor's own pay is taken off belongs to the three ducks rescued by the
  // clear, at 2 to 5 gems each: 6 to 15 in all.
  const double rescueGems = a.Gems() - afterFirst - Config::FloorGems;
  EXPECT_GE(rescueGems, 3 * 2);
  EXPECT_LE(rescueGems, 3 * 5);
  // Floor 1 of a building: the floor banner with its number.
  EXPECT_NE(a.BigBanner().find("1층"), std::string::npos) << a.BigBanner();
}

TEST_F(RescueTest, TheLastFloorOfABuildingGetsTheBuildingBanner) {
  // The index counts from zero, so this is the fifth floor.
  a.FloorIndex() = 4;
  a.StartFloorClear();
  EXPECT_EQ(a.BigBanner().find("1층"), std::string::npos);
  EXPECT_FALSE(a.BigBanner().empty());
  // A brace left in the text would mean that a placeholder was not filled in.
  EXPECT_EQ(a.BigBanner().find('{'), std::string::npos);
}

TEST_F(RescueTest, ANewSquadMemberIsAnnouncedWithTheSquadCount) {
  // The argument decides whether the newcomer is announced. The count in the banner includes the
  // newcomer, so the second member gives (2/3).
  game.AddMember(false);
  EXPECT_TRUE(a.BigBanner().empty());  // the starting squad is not announced
  game.AddMember(true);
  // One announcement at a time: the banner shows once a cut-in in view has had its time.
  for (int i = 0; i < 60 * 3 && a.BigBanner().empty(); ++i) game.TickDisplay(1 / 60.f);
  // The loop stops at the first frame with a banner, so this looks at the moment it appears. A
  // negative value means that no cut-in is showing.
  EXPECT_LT(a.CutShowT(), 0) << "no cut-in shows with the banner";
  EXPECT_NE(a.BigBanner().find("(2/3)"), std::string::npos) << a.BigBanner();
}

TEST_F(RescueTest, CallsForHelpStartStaggeredAndComeEverySevenToTwelveSeconds) {
  auto room = std::make_unique<Room>();
  room->SurvivorSpots = {{2, 2}, {4, 4}, {6, 2}};
  a.RoomPtr() = std::move(room);
  a.PlaceSurvivors(0);
  ASSERT_EQ(a.SurvivorList().size(), 3u);
  // The first waits are 0.6 s plus 1.1 s for each earlier duck, so the third has 0.6 + 2 × 1.1 =
  // 2.8.
  EXPECT_FLOAT_EQ(a.SurvivorList()[2]->TalkT, 2.8f);

  const float dt = 0.05f;
  float t = 0;
  auto runTo = [&](float until) {
    // The half step absorbs rounding in the summed time. For 0.55 the loop makes 11 ticks of 0.05
    // and stops, even if the sum comes out slightly under. Time carries over between calls, so
    // each target is counted from the start of the test.
    while (t + dt / 2 < until) {
      a.TickSurvivors(dt);
      t += dt;
    }
  };
  // First calls at 0.6, 1.7 and 2.8 s.
  for (auto [until, want] : {std::pair{0.55f, 0u}, {0.65f, 1u}, {1.65f, 1u}, {1.75f, 2u}, {2.75f, 2u}, {2.85f, 3u}}) {
    runTo(until);
    EXPECT_EQ(fx->Bubbles().size(), want) << "at " << until;
  }
  EXPECT_FLOAT_EQ(fx->Bubbles()[0].Pos.y, 3.2f);  // 1.2 above the first duck
  // The next one from each comes 7 to 12 s after its last.
  for (const auto& s : a.SurvivorList()) {
    // The first duck called at about 0.6 s and it is now about 2.85 s, so up to 2.3 s of its new
    // wait, at least 7 s long, may already be gone.
    EXPECT_GE(s->TalkT, 7 - 2.3f);
    EXPECT_LE(s->TalkT, 12.f);
  }
  // This stops at 7.5 s, just before 7.6 s, the earliest moment the first duck can call again.
  runTo(0.6f + 6.9f);
  EXPECT_EQ(fx->Bubbles().size(), 3u);
  // By 14.9 s each has called a second time (the first may already be on its third).
  runTo(2.8f + 12.1f);
  for (const auto& s : a.SurvivorList()) {
    int calls = 0;
    // The spots differ in x, so a bubble's x tells which duck called. The test never ticks the
    // effects, so old bubbles stay in the list and can be counted.
    for (const auto& bubble : fx->Bubbles()) calls += bubble.Pos.x == s->Pos.x;
    EXPECT_GE(calls, 2) << s->Pos.x;
  }
  // By 14.9 s only the first duck can have called three times, as 0.6 + 2 × 7 = 14.6. The second
  // would need 15.7 s. That makes at most 3 + 2 + 2 calls.
  EXPECT_LE(fx->Bubbles().size(), 7u);
}

TEST_F(RescueTest, OnlyWaitingDucksOfThisFloorCallAndOnlyWhilePlaying) {
  Survivor& other = AddSurvivor({2, 2}, 1);  // left from another floor
  Survivor& saved = AddSurvivor({4, 2});
  Survivor& waiting = AddSurvivor({6, 2});
  // The same short wait for all three, so a duck that stays silent does so because of its floor or
  // its rescue, not because its time has not come.
  for (Survivor* s : {&other, &saved, &waiting}) s->TalkT = 0.1f;
  // Set directly and not through RescueOne, whose thanks bubble would be counted below.
  saved.Rescued = true;

  a.FlowState() = Game::State::FloorClear;
  for (int i = 0; i < 100; ++i) a.TickSurvivors(0.05f);
  EXPECT_EQ(fx->Bubbles().size(), 0u);
  EXPECT_FLOAT_EQ(waiting.TalkT, 0.1f);  // the clock waits too

  a.FlowState() = Game::State::Playing;
  // Five seconds are enough for the first call after 0.1 s but too short for a second, which needs
  // at least 7 s more. So exactly one bubble is expected.
  for (int i = 0; i < 100; ++i) a.TickSurvivors(0.05f);
  ASSERT_EQ(fx->Bubbles().size(), 1u);
  EXPECT_FLOAT_EQ(fx->Bubbles()[0].Pos.x, 6);
  EXPECT_FLOAT_EQ(other.TalkT, 0.1f);
}

TEST_F(RescueTest, ANewFloorPlacesItsDucksOnTheSpots) {
  auto room = std::make_unique<Room>();
  room->SurvivorSpots = {{2, 2}, {4, 4}};
  a.RoomPtr() = std::move(room);
  a.ChapterNo() = 12;  // theme index wraps to 1
  a.PlaceSurvivors(3);
  ASSERT_EQ(a.SurvivorList().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Survivor& s = *a.SurvivorList()[i];
    EXPECT_EQ(s.Pos, a.RoomPtr()->SurvivorSpots[i]);
    EXPECT_EQ(s.Floor, 3);
    EXPECT_FALSE(s.Rescued);
    ASSERT_NE(s.Root, nullptr);
    EXPECT_EQ(s.Root->Name, "survivor");
  }
  EXPECT_FLOAT_EQ(a.SurvivorList()[1]->TalkT, 1.7f);
}

// --- Looks -----------------------------------------------------------------------------

class SurvivorLookTest : public ArtAssetsTest {
 protected:
  // A four-frame set, frame i in its own shade of red so tests can tell them apart.
  void FrameSet(const std::string& prefix) {
    // The pictures must exist before the Survivor is built, as the tests read its look straight
    // after construction. The reds are 10, 70, 130 and 190; from a sixth frame on, the value would
    // no longer fit in eight bits.
    for (int i = 0; i < 4; ++i) Picture(prefix + "_" + std::to_string(i), 4, 8, {Uint8(60 * i + 10), 0, 0, 255});
  }
};

TEST_F(SurvivorLookTest, TheShapeDuckIsSootyUntilRescuedThenCleanWithoutItsTear) {
  Survivor s(nullptr, {3, 2}, 0, 0);
  SurvivorAccess x{s};
  ASSERT_FALSE(s.IsArt());
  ASSERT_EQ(x.Parts().size(), 5u);
  // Parts and colours run in parallel: the same index gives a part and its clean colour. The tint
  // is derived from that colour, so a rescue can restore it exactly.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(x.Parts()[i]->Tint, Palette::Ash(x.Colors()[i]));
  EXPECT_EQ(x.Colors()[2], Palette::Beak);
  EXPECT_TRUE(x.Parts()[4]->Enabled);

  s.Rescue();
  EXPECT_TRUE(s.Rescued);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(x.Parts()[i]->Tint, x.Colors()[i]);
  // Index 4 is the tear and index 2 above is the beak, so these checks depend on the order in
  // which the parts are built.
  EXPECT_FALSE(x.Parts()[4]->Enabled);
}

TEST_F(SurvivorLookTest, ShiversInPlaceThenHopsAndSettles) {
  Survivor s(nullptr, {3, 2}, 0, -1);
  for (int i = 0; i < 30; ++i) {
    // The global clock and the step given to Tick move together, as they would in a real frame.
    Time::Advance(1 / 60.0);
    s.Tick(1 / 60.f);
    // The shiver reaches 0.02 to either side; the extra 0.0001 allows for float rounding.
    EXPECT_LE(std::fabs(s.Root->LocalPosition.x - 3), 0.0201f);
    EXPECT_FLOAT_EQ(s.Root->LocalPosition.y, 2);
  }
  s.Rescue();
  float highest = 0;
  for (int i = 0; i < 120; ++i) {  // two seconds
    Time::Advance(1 / 60.0);
    s.Tick(1 / 60.f);
    // Once rescued, the duck no longer shivers, so x must be exactly at its place during the hop.
    EXPECT_FLOAT_EQ(s.Root->LocalPosition.x, 3);
    highest = std::max(highest, s.Root->LocalPosition.y - 2);
  }
  // Without a lower limit, a duck that never left the ground would pass too.
  EXPECT_GT(highest, 0.2f);
  EXPECT_LE(highest, 0.35f);
  EXPECT_FLOAT_EQ(s.Root->LocalPosition.y, 2);  // the hop is over after 1.6 s
}

TEST_F(SurvivorLookTest, ATickAfterTheNodeIsGoneDoesNothing) {
  Survivor s(nullptr, {3, 2}, 0, -1);
  // The test keeps the Survivor after its node is destroyed, so both Rescue and Tick have to cope
  // with a missing node. The rescue must still be recorded.
  Scene::Destroy(s.Root);
  s.Rescue();
  s.Tick(0.1f);
  EXPECT_TRUE(s.Rescued);
  // A default-built duck never had a node, which is a different path to the same condition.
  Survivor bare;
  bare.Tick(0.1f);
  bare.Rescue();
  EXPECT_TRUE(bare.Rescued);
}

TEST_F(SurvivorLookTest, TheThemesFramesWaveAndTheFourthIsTheHappyOne) {
  // Theme 1 picks one of its three sets, 3, 4 or 5.
  for (int k = 3; k < 6; ++k) FrameSet("npc_" + std::to_string(k) + "_f");
  Survivor s(nullptr, {3, 2}, 0, 1);
  SurvivorAccess x{s};
  ASSERT_TRUE(s.IsArt());
  ASSERT_EQ(x.Anim().size(), 4u);
  // The happy picture is the very same sprite as the fourth frame, not a second load of it.
  EXPECT_EQ(x.Happy(), x.Anim()[3]);
  // The node's scale cancels the sprite's own height, so a picture of any size stands equally tall
  // in the world.
  EXPECT_FLOAT_EQ(x.ArtPart()->Owner()->LocalScale.y * x.Anim()[0]->Size().y, 1);  // one unit high
  EXPECT_FLOAT_EQ(x.ArtPart()->Owner()->LocalPosition.y, 0.15f);

  std::set<const Sprite*> waiting;
  for (int i = 0; i < 240; ++i) {
    Time::Advance(1 / 60.0);
    s.Tick(1 / 60.f);
    waiting.insert(x.ArtPart()->Sprite.get());
  }
  // Four seconds of waiting must show all of the first three frames and never the happy one, which
  // is kept for after the rescue.
  EXPECT_EQ(waiting, (std::set<const Sprite*>{x.Anim()[0].get(), x.Anim()[1].get(), x.Anim()[2].get()}));

  s.Rescue();
  // The picture changes within Rescue itself, before any tick: the third frame is held during the
  // hop.
  EXPECT_EQ(x.ArtPart()->Sprite, x.Anim()[2]);
  for (int i = 0; i < 100; ++i) {
    Time::Advance(1 / 60.0);
    s.Tick(1 / 60.f);
  }
  // 100 ticks of 1/60 s are about 1.67 s, just past the end of the hop.
  EXPECT_EQ(x.ArtPart()->Sprite, x.Anim()[3]);  // after 1.6 s, the happy picture
}

TEST_F(SurvivorLookTest, WithoutThemeArtAPlainPictureAndItsHappyPicture) {
  // The duck picks one of the four pictures, so all of them are made and the result does not
  // depend on the pick.
  for (int v = 0; v < 4; ++v) {
    Picture("survivor_" + std::to_string(v), 4, 4, {200, 200, 200, 255});
    Picture("survivor_" + std::to_string(v) + "_happy", 4, 4, {250, 250, 0, 255});
  }
  Survivor s(nullptr, {3, 2}, 0, 1);  // theme 1 has no sets here
  SurvivorAccess x{s};
  ASSERT_TRUE(s.IsArt());
  EXPECT_TRUE(x.Anim().empty());
  ASSERT_NE(x.Happy(), nullptr);
  s.Rescue();
  // With no frames to hop through, the happy picture comes at once and not after 1.6 s.
  EXPECT_EQ(x.ArtPart()->Sprite, x.Happy());
}

// Both looks side by side, waiting and rescued, written to /tmp/soakbill_survivors.png.
TEST_F(SurvivorLookTest, DrawsBothLooks) {
  RenderStage stage;
  ASSERT_TRUE(stage.Open(800, 400, {4, 2, -10}, 2, Color(0.55f, 0.47f, 0.4f, 1)));
  Survivor trapped(nullptr, {1.5f, 1.5f}, 0, -1);
  Survivor saved(nullptr, {3.5f, 1.5f}, 0, -1);
  saved.Rescue();
  // The order matters: the two ducks above are built while there are no pictures and so get the
  // shape look. The two built after the reset find these frames.
  for (int v = 0; v < 4; ++v) FrameSet("survivor_" + std::to_string(v) + "_f");
  Art::Reset();
  Survivor artTrapped(nullptr, {5.5f, 1.5f}, 0, -1);
  Survivor artSaved(nullptr, {7, 1.5f}, 0, -1);
  artSaved.Rescue();
  // A step of zero puts each duck in its pose without letting any time pass.
  for (Survivor* s : {&trapped, &saved, &artTrapped, &artSaved}) s->Tick(0);
  stage.Draw();
  EXPECT_TRUE(stage.Backend->SavePng("/tmp/soakbill_survivors.png"));

  // The body of the waiting duck is a grey; the rescued one has its colour back.
  const Color grey = stage.At({1.6f, 1.5f});
  // In a grey the red and blue parts are nearly equal, so a small difference shows that the soot
  // has taken the colour out.
  EXPECT_LT(std::fabs(grey.r - grey.b), 0.15f);
  SurvivorAccess x{saved};
  // Colour 0 is the body's. The sample lies 0.1 to the right of the duck's position, the same
  // offset as for the grey one, so both read the same part of the figure.
  EXPECT_LT(RenderStage::Distance(stage.At({3.6f, 1.5f}), x.Colors()[0]), 0.1f);
}

}  // namespace
}  // namespace sb
