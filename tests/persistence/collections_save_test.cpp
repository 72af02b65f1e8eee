// Every change of gear, pets and the wardrobe is in the stored record as soon as the
// operation returns, with no periodic save in between.
#include <functional>

#include "persistence/save_fixture.h"

namespace sb {
namespace {

// The tier in slot i of a kind in a stored record, 0 for an empty slot.
int SlotTier(const SaveData& d, int kind, int i) {
  const size_t at = size_t(3 * (3 * kind + i));
  if (!d.gearOn || d.gearOn->size() < at + 3 || (*d.gearOn)[at] < 0) return 0;
  return (*d.gearOn)[at + 1];
}

TEST_F(SaveTest, GearPetAndWardrobeChangesAreStoredAtOnce) {
  Started s(true);
  Game& g = *s.game;
  GameAccess& a = s.a;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::function<bool(const SaveData&)> stored;
  } steps[] = {
      {"a fairy drawn goes into slot 0",
       [&] {
         a.Snacks() = 30;
         g.DrawGear(0);
       },
       [](const SaveData& d) { return SlotTier(d, 0, 0) == 1 && d.snacks == 0; }},
      {"merging makes a tier 3 that takes its slot, pushing it to the next",
       [&] {
         a.GearBag() = {Gear{0, 2}, Gear{0, 2}};
         g.MergeGear(0);
       },
       [](const SaveData& d) {
         return SlotTier(d, 0, 0) == 3 && SlotTier(d, 0, 1) == 1 && d.gear && d.gear->empty();
       }},
      {"a slot moved to another", [&] { g.GearAct(g.ShownGear(0), g.GearOn(0), -1, 0, -1, 2); },
       [](const SaveData& d) { return SlotTier(d, 0, 0) == 0 && SlotTier(d, 0, 2) == 3; }},
      {"an equipped piece dropped on the bag", [&] { g.UnequipGear(g.GearOn(0), 2); },
       [](const SaveData& d) { return SlotTier(d, 0, 2) == 0 && d.gear->size() == 3; }},
      {"a pet called",
       [&] {
         a.Gems() = 100;
         g.CallPet(true);
       },
       [](const SaveData& d) { return d.petOn && (*d.petOn)[0] >= 0 && d.gems == 0; }},
      {"the pet left at home", [&] { g.TogglePet(a.PetOn()[0]); },
       [](const SaveData& d) { return (*d.petOn)[0] == -1; }},
      {"a wardrobe item bought and worn",
       [&] {
         a.Gems() = 300;
         g.BuySkin(8, 1);
       },
       [](const SaveData& d) { return d.skins == 1 << 8 && d.skinOn && (*d.skinOn)[1] == 8; }},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    st.act();
    SaveData d;
    ASSERT_FALSE(ParseRecord(Stored(), d));
    EXPECT_TRUE(st.stored(d));
  }
}

// After a restart the pets brought along, the equipped gear and the clothes show from
// the first frame, not only after the next call or change.
TEST_F(SaveTest, LoadedPetsGearAndClothesShowFromTheFirstFrame) {
  Store(Record("\"stage\":12,\"petLv\":[0,0,0,0,0,0,2,0],\"petOn\":[6,-1],"
               "\"gearOn\":[0,4,1,-1,-1,-1,-1,-1,-1,1,2,0,-1,-1,-1,-1,-1,-1],"
               "\"skins\":256,\"skinOn\":[8,-1,-1]"));
  Started s(true);
  ASSERT_TRUE(s.loaded);
  EXPECT_TRUE(s.a.Squad()[0].Duck.HasShapeHat());
  s.a.TickGear(1 / 60.f);
  ASSERT_TRUE(s.a.PetActorAt(0).has_value());
  EXPECT_EQ(s.a.PetActorAt(0)->Id, 6);
  EXPECT_NE(s.a.FairySr()[0], nullptr);
  EXPECT_NE(s.a.TubeSr()[0], nullptr);
  EXPECT_TRUE(s.game->SeenGear(0, 4));
  EXPECT_TRUE(s.game->SeenGear(1, 2));
}

}  // namespace
}  // namespace sb
