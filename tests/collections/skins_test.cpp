#include "collections/collections_fixture.h"

namespace sb {
namespace {

using SkinsTest = CollectionsTest;

TEST_F(SkinsTest, TablePricesAndBonusesFollowTheDeclaredOrder) {
  struct Row {
    int type, main, price, atk, spd, coin;
  } rows[24] = {
      {0, 0, 100, 100, 0, 0},    {0, 1, 200, 200, 20, 0},   {0, 2, 500, 500, 0, 125},  {0, 0, 800, 800, 0, 0},
      {0, 0, 1200, 1200, 0, 0},  {0, 2, 1300, 1300, 0, 325}, {0, 0, 1700, 1700, 0, 0}, {0, 0, 1900, 1900, 0, 0},
      {1, 0, 300, 300, 0, 0},    {1, 2, 400, 400, 0, 100},  {1, 1, 600, 600, 60, 0},   {1, 0, 700, 700, 0, 0},
      {1, 2, 900, 900, 0, 225},  {1, 0, 1000, 1000, 0, 0},  {1, 1, 1100, 1100, 110, 0}, {1, 0, 1400, 1400, 0, 0},
      {1, 2, 1500, 1500, 0, 375}, {1, 0, 1600, 1600, 0, 0}, {1, 0, 1800, 1800, 0, 0},  {1, 0, 2000, 2000, 0, 0},
      {2, 0, 100, 0, 0, 0},      {2, 1, 150, 0, 0, 0},      {2, 2, 200, 0, 0, 0},      {2, 0, 500, 0, 0, 0},
  };
  for (int k = 0; k < 24; ++k) {
    SCOPED_TRACE(k);
    const Game::Skin& s = Game::Skins()[size_t(k)];
    const Row& r = rows[k];
    EXPECT_EQ(s.Type, r.type);
    EXPECT_EQ(s.Main, r.main);
    EXPECT_EQ(s.Price, r.price);
    EXPECT_EQ(s.Atk, r.atk);
    EXPECT_EQ(s.Spd, r.spd);
    EXPECT_EQ(s.Coin, r.coin);
  }
  EXPECT_EQ(Game::Skins()[8].Name, "개구리 모자");
  EXPECT_EQ(Game::Skins()[8].Art, "hat/hat_frog");
}

TEST_F(SkinsTest, OwnedItemsRaiseTheSquadWithTheSpeedCap) {
  struct Case {
    std::vector<int> owned;
    double power;
    float speed;
    double coin;
  } cases[] = {
      {{0}, 2.0, 1, 1},
      {{0, 1}, 4.0, 1.2f, 1},
      {{1, 10, 14}, 1 + 0.01 * 1900, 2.9f, 1},
      {{1, 10, 14, 21}, 1 + 0.01 * 1900, 2.9f, 1},  // a neck piece gives nothing
      {{1, 10, 14, 2}, 1 + 0.01 * 2400, 2.9f, 2.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owned.size());
    a.SkinOwned() = 0;
    for (int k : c.owned) a.SkinOwned() |= 1 << k;
    EXPECT_NEAR(game.SkinPower(), c.power, 1e-9);
    EXPECT_FLOAT_EQ(game.SkinSpeed(), c.speed);
    EXPECT_NEAR(game.SkinCoin(), c.coin, 1e-9);
  }
  // The whole wardrobe: the three speed items make 190, just under the cap.
  a.SkinOwned() = (1 << 24) - 1;
  EXPECT_EQ(game.SkinSum(&Game::Skin::Spd), 190);
  EXPECT_FLOAT_EQ(game.SkinSpeed(), 2.9f);
}

TEST_F(SkinsTest, OwnSkinIsFalseOutsideTheTable) {
  a.SkinOwned() = -1;  // every bit set
  for (int k : {-1, -31, 24, 31, 32, 1000}) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(game.OwnSkin(k));
  }
  EXPECT_TRUE(game.OwnSkin(0));
  EXPECT_TRUE(game.OwnSkin(23));
}

TEST_F(SkinsTest, BuyingPaysWearsAndRefuses) {
  a.StartSquad() = 2;
  a.FormSquad();
  a.Gems() = 299;
  EXPECT_FALSE(game.BuySkin(8, 1));
  a.Gems() = 300;
  EXPECT_FALSE(game.BuySkin(8, 3));  // no such duck
  EXPECT_TRUE(game.BuySkin(8, 1));
  EXPECT_EQ(a.Gems(), 0);
  EXPECT_TRUE(game.OwnSkin(8));
  EXPECT_EQ(a.SkinOn(), (std::array<int, 3>{-1, 8, -1}));
  EXPECT_EQ(a.CutText(), "개구리 모자 착! 멋지다");
  a.Gems() = 1e6;
  EXPECT_FALSE(game.BuySkin(8, 1));  // owned already
  EXPECT_FALSE(game.BuySkin(24, 1));
  EXPECT_EQ(a.Gems(), 1e6);
  // Wearing again takes it off; a neck piece goes to the neck slots.
  game.Wear(8, 1);
  EXPECT_EQ(a.SkinOn()[1], -1);
  game.Wear(20, 1);
  EXPECT_EQ(a.NeckOn()[1], 20);
  EXPECT_EQ(a.SkinOn()[1], -1);
}

TEST_F(SkinsTest, DressingTheShapeDuck) {
  a.StartSquad() = 1;
  a.FormSquad();
  const sb::Duck& d = a.Squad()[0].Duck;
  ASSERT_FALSE(d.UsesFrames());
  const Color own = d.HelmetColor();
  a.SkinOwned() = (1 << 3) | (1 << 8);
  a.NeckOn()[0] = 20;
  struct Case {
    int worn;
    bool helmet, hat, recoloured;
  } cases[] = {
      {8, false, true, false},   // a hat sits on the bald duck
      {3, true, false, true},    // a helmet skin
      {5, true, false, false},   // not owned: the duck's own look
      {20, true, false, false},  // a neck piece is never worn as a hat
      {-1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worn);
    a.SkinOn()[0] = c.worn;
    a.ApplySkin(0);
    EXPECT_EQ(d.HelmetShown(), c.helmet);
    EXPECT_EQ(d.HasShapeHat(), c.hat);
    EXPECT_EQ(!(d.HelmetColor() == own), c.recoloured);
  }
  a.ApplySkin(5);  // no such duck: nothing happens
}

TEST_F(SkinsTest, AutomaticWardrobeBuysInOrderAndSkipsNeckPieces) {
  a.StartSquad() = 3;
  a.FormSquad();
  a.SkinOwned() = (1 << 20) - 1;  // every helmet and hat: only neck pieces are left
  a.Gems() = 1e6;
  a.AutoGear(16);
  a.RunCommands();  // the next frame's Step
  EXPECT_EQ(a.SkinOwned(), (1 << 20) - 1);
  EXPECT_EQ(a.Gems(), 1e6);

  // The first item not owned, for its price plus 100, on the duck of its index.
  a.SkinOwned() = (1 << 0) | (1 << 1);
  a.Gems() = 599;
  a.AutoGear(16);
  a.RunCommands();  // the next frame's Step
  EXPECT_FALSE(game.OwnSkin(2));
  EXPECT_FALSE(game.OwnSkin(8));  // cheaper, but not the first: no look further
  a.Gems() = 600;
  a.AutoGear(15);
  a.RunCommands();                // the next frame's Step
  EXPECT_FALSE(game.OwnSkin(2));  // not past stage 15
  a.AutoGear(16);
  a.RunCommands();  // the next frame's Step
  EXPECT_TRUE(game.OwnSkin(2));
  EXPECT_EQ(a.SkinOn()[2], 2);
}

}  // namespace
}  // namespace sb
