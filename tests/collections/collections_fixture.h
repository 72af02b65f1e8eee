// A bare game for the collection rules: no services, no floor; the bag, gear, pets and
// the wardrobe are set by hand, and ducks exist only when a test forms a squad.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "base/config.h"
#include "core/game_access.h"
#include "test_context.h"

namespace sb {

class CollectionsTest : public TestContext {
 protected:
  // Ducks holding these items, in squad order.
  void Squad(std::initializer_list<Item> items) {
    for (const Item& it : items) {
      game.AddMember(false);
      game.Equip(a.Squad().back(), it, false);
    }
  }
  void Fill(std::initializer_list<int> tiers) { a.FillBag(tiers); }
  std::vector<int> Tiers() const { return a.BagTiers(); }

  static Gear G(int kind, int tier, int stat = 0) {
    Gear g;
    g.Kind = kind;
    g.Tier = tier;
    g.Stat = stat;
    return g;
  }
  // The tiers of the bag pieces of a kind, in bag order.
  std::vector<int> BagTiers(int kind) {
    std::vector<int> t;
    for (const Gear& g : a.GearBag())
      if (g.Kind == kind) t.push_back(g.Tier);
    return t;
  }
  // The tiers in a kind's three slots, 0 for an empty slot.
  std::array<int, 3> SlotTiers(int kind) {
    std::array<int, 3> t{};
    for (int i = 0; i < 3; ++i) t[size_t(i)] = game.GearOn(kind)[size_t(i)] ? game.GearOn(kind)[size_t(i)]->Tier : 0;
    return t;
  }

  Game game;
  GameAccess a{game};
};

}  // namespace sb
