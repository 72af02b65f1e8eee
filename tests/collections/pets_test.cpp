/*
 * Calls pets, swaps them in and out of the two slots, and checks their bonuses, effect texts and
 * movement. PetLv holds a level per pet, 0 for one not met, and PetOn the pet number in each slot,
 * -1 for none. The tests set these by hand; where pets must appear, a squad is formed first and
 * TickGear then creates and moves them.
 */
#include "collections/collections_fixture.h"

namespace sb {
namespace {

using PetsTest = CollectionsTest;

// Either call gives 15 acorns back at the top level: 30 - 30 + 15 = 15, then the gem call lifts
// that to 30.
TEST_F(PetsTest, APetAtTheTopLevelGivesHalfAnAcornCallBack) {
  a.PetLv().fill(Game::PetMaxLv);
  a.Snacks() = 30;
  EXPECT_TRUE(game.CallPet(false));
  EXPECT_EQ(a.Snacks(), 15);
  a.Gems() = 100;
  EXPECT_TRUE(game.CallPet(true));
  EXPECT_EQ(a.Gems(), 0);
  EXPECT_EQ(a.Snacks(), 30);
  for (int lv : a.PetLv()) EXPECT_EQ(lv, Game::PetMaxLv);
  // Not enough to pay: nothing happens.
  a.Snacks() = 29;
  a.Gems() = 99;
  EXPECT_FALSE(game.CallPet(false));
  EXPECT_FALSE(game.CallPet(true));
  EXPECT_EQ(a.Snacks(), 29);
  EXPECT_EQ(a.Gems(), 99);
}

TEST_F(PetsTest, NewPetsFillSlotZeroThenOneThenStayHome) {
  std::vector<int> met;
  a.Gems() = 1e6;
  // Which pet comes is not fixed, so calls repeat until three are met; 200 only bounds the loop,
  // and a million gems outlast it at 100 a call.
  for (int i = 0; i < 200 && met.size() < 3; ++i) {
    const auto before = a.PetLv();
    ASSERT_TRUE(game.CallPet(true));
    for (int p = 0; p < 8; ++p)
      if (before[size_t(p)] == 0 && a.PetLv()[size_t(p)] == 1) met.push_back(p);
  }
  ASSERT_EQ(met.size(), 3u);
  EXPECT_EQ(a.PetOn(), (std::array<int, 2>{met[0], met[1]}));
  EXPECT_EQ(a.PetLv()[size_t(met[2])], 1);  // owned, but not brought along
}

TEST_F(PetsTest, ToggleTakesOffPutsOnAndReplacesSlotOne) {
  a.PetLv() = {1, 1, 1, 0, 0, 0, 0, 0};
  a.PetOn() = {0, 1};
  game.TogglePet(2);  // a third pet replaces the one in slot 1
  EXPECT_EQ(a.PetOn(), (std::array<int, 2>{0, 2}));
  game.TogglePet(0);
  EXPECT_EQ(a.PetOn(), (std::array<int, 2>{-1, 2}));
  game.TogglePet(1);
  EXPECT_EQ(a.PetOn(), (std::array<int, 2>{1, 2}));
  for (int never : {3, -1, 8}) game.TogglePet(never);  // never met, or no such pet
  EXPECT_EQ(a.PetOn(), (std::array<int, 2>{1, 2}));
}

// The figures are percent per level and add up: power 4 * 2 + 6 * 3 = 26 gives 1.26, and the
// firebird's spray 3 * 5 = 15 gives 1.15.
TEST_F(PetsTest, BonusesOfThePetsBroughtAlong) {
  a.PetLv() = {2, 0, 0, 0, 0, 0, 3, 5};
  a.PetOn() = {0, 6};  // dalmatian Lv2 (4 / 0 / 4), elephant Lv3 (6 / 0 / 0); the firebird stays home
  EXPECT_NEAR(game.PetPower(), 1 + 0.01 * (8 + 18), 1e-9);
  EXPECT_FLOAT_EQ(game.PetSpeed(), 1);
  EXPECT_NEAR(game.PetCoin(), 1.08, 1e-9);
  EXPECT_NEAR(game.Power(), 100 * 1.26, 1e-6);
  a.PetOn() = {7, -1};
  EXPECT_FLOAT_EQ(game.PetSpeed(), 1.15f);
}

// Level 0 reads as level 1, a part worth 0 is left out, and an unknown pet gives an empty text.
TEST_F(PetsTest, EffectTextsShowAtLeastLevelOne) {
  EXPECT_EQ(Game::PetEffect(7, 0), "화력 +8% · 분사 +3% · 코인 +5%");
  EXPECT_EQ(Game::PetEffect(0, 3), "화력 +12% · 코인 +12%");
  EXPECT_EQ(Game::PetEffect(1, 10), "분사 +30%");
  EXPECT_EQ(Game::PetEffect(9, 1), "");
}

TEST_F(PetsTest, PetsAppearWithTheSquadAndFollowIt) {
  a.PetLv() = {1, 0, 0, 0, 0, 0, 2, 0};
  a.PetOn() = {0, 6};
  game.RefreshPets();
  EXPECT_FALSE(a.PetActorAt(0).has_value());  // no squad to follow yet
  a.StartSquad() = 1;
  a.FormSquad();
  a.TickGear(1 / 60.f);
  ASSERT_TRUE(a.PetActorAt(0).has_value());
  ASSERT_TRUE(a.PetActorAt(1).has_value());
  EXPECT_EQ(a.PetActorAt(1)->Id, 6);
  a.Squad()[0].Pos = a.Squad()[0].Pos + Vec2(3, 0);
  for (int i = 0; i < 240; ++i) a.TickGear(1 / 60.f);
  EXPECT_LT(Vec2::Distance(a.PetActorAt(0)->Pos(), a.Squad()[0].Pos), 1.6f);
  // Taking a pet off removes its actor at once, without another tick.
  game.TogglePet(0);
  EXPECT_FALSE(a.PetActorAt(0).has_value());
}

}  // namespace
}  // namespace sb
