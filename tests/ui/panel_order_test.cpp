// The popups' stacking: a panel waiting for the player's answer lies over whatever
// panel the player opened meanwhile, and a covered panel never takes a tap.
#include <string>

#include "ui/ui_fixture.h"

namespace sb {
namespace {

class PanelOrderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a.BestStage() = 40;  // every dock entry, and so every panel, is open to the player
    a.Stage() = 30;
    Carry = false;  // what a tap raises is compared, never carried out
  }

  // A tap at p, as Down and Up: the kinds (and first numbers) of what it raised.
  std::string TapRaises(Vec2 p) {
    Raised.clear();
    a.ClearCommands();
    Down(p);
    Up(p);
    std::string out;
    for (const Command& c : Raised)
      if (c.Kind != CommandKind::Touch) out += std::to_string(int(c.Kind)) + "/" + std::to_string(c.A) + " ";
    return out;
  }
};

struct Answer {
  const char* Name;
  void (*Show)(GameAccess&);
  bool (*Shown)(GameAccess&);
};
// Every panel that waits for the player's answer.
const Answer Answers[] = {
    {"training result", [](GameAccess& g) { g.TrainResultKills() = 29; },
     [](GameAccess& g) { return g.TrainResultKills() >= 0; }},
    {"forest result", [](GameAccess& g) { g.ForestResult() = 1; }, [](GameAccess& g) { return g.ForestResult() != 0; }},
    {"defence result", [](GameAccess& g) { g.DefendResult() = 2; },
     [](GameAccess& g) { return g.DefendResult() != 0; }},
    {"boss failure", [](GameAccess& g) { g.BossResult() = 2; }, [](GameAccess& g) { return g.BossResult() == 2; }},
    {"boss win",
     [](GameAccess& g) {
       g.BossWinPanel() = true;
       g.StateT() = 1;
     },
     [](GameAccess& g) { return g.BossWinPanel(); }},
    {"time away",
     [](GameAccess& g) {
       g.OfflineReward() = 200;
       g.OfflineFrom() = g.OfflineTo() = 0;
     },
     [](GameAccess& g) { return g.OfflineReward() > 0; }},
};

struct Other {
  const char* Name;
  bool& (GameAccess::*Open)();
};
// The panels the player opens, which an answer can arrive over.
const Other Others[] = {
    {"wardrobe", &GameAccess::SkinOpen},   {"gear", &GameAccess::GearOpen},
    {"pets", &GameAccess::PetOpen},        {"sound", &GameAccess::SoundOpen},
    {"prestige", &GameAccess::MetaOpen},   {"supply crate", &GameAccess::SupplyOpen},
    {"mission diary", &GameAccess::MisOpen}, {"siren", &GameAccess::SirenOpen},
};

TEST_F(PanelOrderTest, AnAnswerPanelTakesEveryTapOverAnyOtherPanel) {
  // Taps across the whole canvas: with another panel open below, each does exactly what
  // it does with the answer panel alone, and the panel below stays as it was.
  std::vector<Vec2> grid;
  for (float y = 180; y < 1900; y += 115)
    for (float x = 70; x < 1080; x += 135) grid.emplace_back(x, y);
  for (const Answer& ans : Answers) {
    std::vector<std::string> alone;
    for (const Vec2 p : grid) {
      ans.Show(a);
      alone.push_back(TapRaises(p));
      ans.Show(a);
    }
    bool claimedSomewhere = false;
    for (const std::string& s : alone) claimedSomewhere |= !s.empty();
    EXPECT_TRUE(claimedSomewhere) << ans.Name << ": the grid meets the panel's buttons";

    for (const Other& o : Others) {
      bool& open = (a.*o.Open)();
      for (size_t i = 0; i < grid.size(); ++i) {
        ans.Show(a);
        open = true;
        a.SkinPick() = a.GearPick() = -1;
        const std::string got = TapRaises(grid[i]);
        EXPECT_EQ(got, alone[i]) << ans.Name << " over the " << o.Name << " at " << grid[i].x << ", "
                                 << grid[i].y;
        EXPECT_TRUE(open) << ans.Name << " over the " << o.Name << ": the panel below kept its place";
        EXPECT_EQ(a.SkinPick(), -1) << ans.Name << " over the " << o.Name;
        EXPECT_EQ(a.GearPick(), -1) << ans.Name << " over the " << o.Name;
      }
      open = false;
    }
    // Closed again, so the next case starts from a bare floor.
    a.TrainResultKills() = -1;
    a.ForestResult() = a.DefendResult() = a.BossResult() = 0;
    a.BossWinPanel() = false;
    a.OfflineReward() = 0;
    EXPECT_FALSE(ans.Shown(a));
  }
}

}  // namespace
}  // namespace sb
