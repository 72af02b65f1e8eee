/*
 * Pins down the static tool catalogue and what is derived from a tool and a tier: the pool random
 * tools are drawn from and the sprite names tried for a picture. Tool values outside the catalogue
 * answer as the cup, and out-of-range tiers are pulled to the nearest pool or sprite name, so
 * lookups stay inside their tables. Sprite lookup goes through a loader passed in by the caller,
 * which lets the tests record the names asked for without real assets.
 */
#include "model/tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/tiers.h"
#include "platform/random.h"

namespace sb {
namespace {

bool Contains(const std::vector<Tool>& v, Tool t) { return std::find(v.begin(), v.end(), t) != v.end(); }

TEST(Tools, CatalogueIsIndexedByTool) {
  const auto& all = Tools::All();
  for (int i = 0; i < Tools::Count; ++i) {
    EXPECT_EQ(int(all[size_t(i)].Kind), i);
    // Comparing addresses shows that Get hands out the catalogue entry itself, not a copy.
    EXPECT_EQ(&Tools::Get(Tool(i)), &all[size_t(i)]);
  }
  const ToolInfo& gun = Tools::Get(Tool::WaterGun);
  EXPECT_EQ(gun.Name, "물총");
  EXPECT_EQ(gun.Shape, "한 마리 빠르게");
  EXPECT_FLOAT_EQ(gun.Interval, 0.3f);
  EXPECT_FLOAT_EQ(gun.DamageMult, 1.1f);
  EXPECT_FLOAT_EQ(gun.Range, 4.2f);
  EXPECT_EQ(gun.Color, Color(0.4f, 0.85f, 0.95f, 1));
  const ToolInfo& drone = Tools::Get(Tool::Drone);
  EXPECT_EQ(drone.Name, "소방 드론");
  EXPECT_FLOAT_EQ(drone.Range, 6.5f);
  EXPECT_EQ(Tools::Get(Tool::Hose).Aim, Aim::Line);
  EXPECT_EQ(Tools::Get(Tool::Cannon).Aim, Aim::Biggest);
  EXPECT_EQ(Tools::Get(Tool::Sprinkler).Aim, Aim::Center);
  EXPECT_EQ(Tools::Get(Tool::Mortar).Aim, Aim::Cluster);
}

TEST(Tools, InvalidToolsAnswerAsTheCup) {
  // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
  // an int literal.
  for (int bad : {-1, 10, 11, 1000, -2147483647 - 1}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Tools::IsValid(Tool(bad)));
    EXPECT_EQ(&Tools::Get(Tool(bad)), &Tools::Get(Tool::Cup));
    EXPECT_EQ(Tools::Trait(Tool(bad)), "");
    EXPECT_EQ(Tools::KeyName(Tool(bad)), "cup");
    EXPECT_EQ(Tools::SpriteNames(Tool(bad), 4)[0], "tool_cup_1_1");
  }
  EXPECT_TRUE(Tools::IsValid(Tool::Cup));
  EXPECT_TRUE(Tools::IsValid(Tool::Drone));
}

TEST(Tools, Traits) {
  EXPECT_EQ(Tools::Trait(Tool::Cup), "");
  EXPECT_EQ(Tools::Trait(Tool::Foam), "거품 지속 피해");
  EXPECT_NE(Tools::Trait(Tool::Foam), Tools::Get(Tool::Foam).Shape);
  EXPECT_EQ(Tools::Trait(Tool::Drone), "무리 위 물비");
  // Starts at 1 because the cup, entry 0, is the one valid tool without a trait.
  for (int i = 1; i < Tools::Count; ++i) EXPECT_FALSE(Tools::Trait(Tool(i)).empty()) << i;
}

TEST(Tools, PoolsAndCollectionOrder) {
  const auto& pools = Tools::Pools();
  const size_t sizes[] = {4, 5, 7, 8, 7, 7};
  for (size_t m = 0; m < pools.size(); ++m) {
    EXPECT_EQ(pools[m].size(), sizes[m]) << m;
    EXPECT_FALSE(Contains(pools[m], Tool::Cup)) << m;
  }
  EXPECT_EQ(pools[4], pools[5]);
  EXPECT_EQ(pools[0], (std::vector<Tool>{Tool::WaterGun, Tool::Extinguisher, Tool::Balloon, Tool::Hose}));
  EXPECT_FALSE(Contains(pools[3], Tool::WaterGun));
  EXPECT_TRUE(Contains(pools[3], Tool::Drone));

  const auto& dex = Tools::DexOrder();
  ASSERT_EQ(dex.size(), 9u);
  EXPECT_EQ(dex.front(), Tool::WaterGun);
  EXPECT_EQ(dex.back(), Tool::Drone);
  // A set drops duplicates, so a size of 9 means no tool is listed twice.
  EXPECT_EQ(std::set<Tool>(dex.begin(), dex.end()).size(), 9u);
  EXPECT_FALSE(Contains(dex, Tool::Cup));
}

TEST(Tools, RandomToolDrawsFromTheTiersPool) {
  Rand::Seed(7);
  struct Case {
    int Tier, Pool;
  };
  // Pools go by major tier, three tiers each: 4 is the first tier of pool 1 and 9 the last of pool
  // 2. Tiers of 0 and below use pool 0, and those past 18 use pool 5.
  const Case cases[] = {{-5, 0}, {0, 0}, {1, 0}, {3, 0}, {4, 1}, {9, 2}, {10, 3}, {15, 4}, {18, 5}, {500, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Tier);
    const auto& pool = Tools::Pools()[size_t(c.Pool)];
    std::map<Tool, int> seen;
    for (int i = 0; i < 400; ++i) {
      const Tool t = Tools::RandomTool(c.Tier);
      ASSERT_TRUE(Contains(pool, t)) << int(t);
      ++seen[t];
    }
    // Uniform: every entry turns up, none dominates.
    EXPECT_EQ(seen.size(), pool.size());
    // The bound is a third of the even share, in integer steps: a pool of 4 needs more than 33
    // draws of each tool, a pool of 8 more than 16. The fixed seed keeps the counts repeatable.
    for (const auto& [t, n] : seen) EXPECT_GT(n, 400 / int(pool.size()) / 3) << int(t);
  }
}

TEST(Tools, SpriteNames) {
  using Names = std::array<std::string, 3>;
  // The names run from most to least specific: major and minor, major alone, then the bare tool.
  // Tier 0 gives 0_0 here, although its major is -1 elsewhere.
  EXPECT_EQ(Tools::SpriteNames(Tool::Cup, 0), (Names{"tool_cup_0_0", "tool_cup_0", "tool_cup"}));
  EXPECT_EQ(Tools::SpriteNames(Tool::WaterGun, 8),
            (Names{"tool_watergun_2_2", "tool_watergun_2", "tool_watergun"}));
  EXPECT_EQ(Tools::SpriteNames(Tool::Extinguisher, 1)[0], "tool_extinguisher_0_1");
  EXPECT_EQ(Tools::SpriteNames(Tool::Drone, 18)[0], "tool_drone_5_3");
  EXPECT_EQ(Tools::SpriteNames(Tool::Drone, 99)[0], "tool_drone_5_3");
}

TEST(Tools, SpriteTakesTheFirstNameFound) {
  auto sprite = [](const char* name) {
    auto s = std::make_shared<Sprite>();
    s->Name = name;
    return s;
  };
  struct Case {
    std::set<std::string> Present;
    const char* Want;  // nullptr: none
  };
  // Tier 5 is major 1, minor 2, so only 1_2, 1 and the bare name may be asked for. The third case
  // offers sprites of other majors, which must not be picked.
  const Case cases[] = {
      {{"tool_hose_1_2", "tool_hose_1", "tool_hose"}, "tool_hose_1_2"},
      {{"tool_hose_1", "tool_hose"}, "tool_hose_1"},
      {{"tool_hose", "tool_hose_0_2", "tool_hose_2"}, "tool_hose"},
      {{"tool_cup"}, nullptr},
      {{}, nullptr},
  };
  for (const auto& c : cases) {
    std::vector<std::string> asked;
    auto load = [&](const std::string& name) -> SpritePtr {
      asked.push_back(name);
      return c.Present.count(name) ? sprite(name.c_str()) : nullptr;
    };
    SpritePtr got = Tools::Sprite(Tool::Hose, 5, load);
    if (c.Want) {
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->Name, c.Want);
      EXPECT_EQ(asked.back(), c.Want);  // stops at the first hit
    } else {
      EXPECT_EQ(got, nullptr);
      EXPECT_EQ(asked.size(), 3u);
    }
  }
  // Without a loader the answer is null, as when no name is found.
  EXPECT_EQ(Tools::Sprite(Tool::Hose, 5, nullptr), nullptr);
}

}  // namespace
}  // namespace sb
