// A bare game for the bag tests: a squad of ducks without services or a floor, and a
// bag filled by hand with items of chosen tiers.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/game_access.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sb {

class BagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Logs::SetEcho(false);
    Rand::Seed(11);
  }
  void TearDown() override {
    Scene::Clear();
    Time::Reset();
    Logs::SetEcho(true);
  }
  // Ducks holding these items, in squad order.
  void Squad(std::initializer_list<Item> items) {
    for (const Item& it : items) {
      game.AddMember(false);
      game.Equip(a.Squad().back(), it, false);
    }
  }
  // The bag holds water guns of these tiers, in this order.
  void Fill(std::initializer_list<int> tiers) {
    a.BagItems().clear();
    for (int t : tiers) a.BagItems().push_back(Item{Tool::WaterGun, t, 0});
  }
  std::vector<int> Tiers() const {
    std::vector<int> out;
    for (const Item& it : game.Bag()) out.push_back(it.Tier);
    return out;
  }
  int Lines(std::string_view type) const {
    int n = 0;
    const std::string& log = game.EventLog();
    const std::string key = std::string("\n").append(type).append(",");
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) ++n;
    return n;
  }

  Game game;
  GameAccess a{game};
};

}  // namespace sb
