// "-panel NAME": every name the game knows opens what it names, a name whose feature
// has not joined yet opens nothing and says so, and the showcase it can start.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "model/tiers.h"
#include "model/tools.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

class PanelArgsTest : public UiTest {
 protected:
  // The tiers in three gear slots, and every piece of gear held, in the bag or a slot.
  static std::vector<int> SlotTiers(const std::array<std::optional<Gear>, 3>& on) {
    std::vector<int> t;
    for (const auto& g : on)
      if (g) t.push_back(g->Tier);
    return t;
  }
  static size_t Pieces(GameAccess& g) {
    size_t n = g.GearBag().size();
    for (const auto& s : g.FairyOn()) n += s.has_value();
    for (const auto& s : g.TubeOn()) n += s.has_value();
    return n;
  }
  void Open(std::string_view name) {
    a.PanelArg() = std::string(name);
    a.OpenPanelArg();
  }
};

TEST_F(PanelArgsTest, EachNameOpensItsPanel) {
  using Check = std::function<bool(GameAccess&)>;
  // A panel behind a dock entry opens exactly when that entry's feature is in.
  const auto dock = [](int content, bool& (GameAccess::*flag)()) {
    return [=](GameAccess& g) { return (g.*flag)() == g.DockOpens(content); };
  };
  const std::map<std::string_view, Check> checks = {
      {"skin", dock(4, &GameAccess::SkinOpen)},
      {"mission", dock(7, &GameAccess::MisOpen)},
      {"train", dock(6, &GameAccess::TrainMenu)},
      {"forest", dock(8, &GameAccess::ForestMenu)},
      {"supply", dock(11, &GameAccess::SupplyOpen)},
      {"load", [](GameAccess& g) { return g.LoadT() > 0; }},
      {"bag", [](GameAccess& g) { return g.BagOpen() && !g.DexOpen(); }},
      {"goforest", [](GameAccess& g) { return g.ForestRequested(); }},
      {"godefend", [](GameAccess& g) { return g.DefendRequested(); }},
      {"defend", dock(10, &GameAccess::DefendMenu)},
      {"gotrain", [](GameAccess& g) { return g.TrainRequested(); }},
      {"dexd",
       [](GameAccess& g) {
         return g.BagOpen() && g.DexOpen() && g.DexTool() == int(Tool::Balloon) &&
                g.g.Discovered(Tool::Sprinkler, Tiers::MajorCount - 1);
       }},
      {"siren", [](GameAccess& g) { return g.SirenOpen() && g.BuffT()[0] > 0 && g.BuffT()[1] == 0; }},
      {"sirens", [](GameAccess& g) { return g.SirenOpen() && g.BuffT()[0] > 0 && g.BuffT()[2] > 0; }},
      {"meta", [](GameAccess& g) { return g.MetaOpen() && g.Seeds() == 20; }},
      {"boss", [](GameAccess& g) { return g.BossMenu(); }},
      {"goboss", [](GameAccess& g) { return g.BossRequested(); }},
      {"sound", [](GameAccess& g) { return g.SoundOpen(); }},
      {"showcase", [](GameAccess& g) { return g.Showcase(); }},
      {"sleep", [](GameAccess& g) { return g.Sleeping(); }},
      {"pet", [](GameAccess& g) { return g.PetOpen(); }},
      {"rides", [](GameAccess& g) { return SlotTiers(g.TubeOn()) == std::vector<int>{2, 10, 16}; }},
      {"gearon", [](GameAccess& g) { return Pieces(g) == 18 && !g.GearOpen(); }},
      {"gear",
       [](GameAccess& g) { return Pieces(g) == 18 && g.GearOpen() == g.DockOpens(5) && g.GearKind() == 0; }},
      {"geardex", [](GameAccess& g) { return g.GearDex() == g.DockOpens(5) && g.GearOpen() == g.DockOpens(5); }},
  };
  // A name whose effect comes later than the call: a scenario in Step.
  const std::set<std::string_view> later = {"prestige", "joy"};
  for (const Game::PanelArgEntry& e : Game::PanelArgs()) {
    if (!e.Open || later.count(e.Name)) continue;
    SCOPED_TRACE(std::string(e.Name));
    const auto c = checks.find(e.Name);
    ASSERT_NE(c, checks.end()) << "no check for this name";
    Open(e.Name);
    EXPECT_TRUE(c->second(a));
    // Back to a plain floor for the next name.
    a.BagOpen() = a.DexOpen() = a.SirenOpen() = a.MetaOpen() = a.BossMenu() = a.SoundOpen() = false;
    a.ClearCommands();
    a.SkinOpen() = a.MisOpen() = a.SupplyOpen() = a.TrainMenu() = a.ForestMenu() = a.DefendMenu() = false;
    a.LoadT() = 0;
    a.Sleeping() = false;
    a.PetOpen() = a.GearOpen() = a.GearDex() = false;
    a.GearBag().clear();
    a.FairyOn() = a.TubeOn() = {};
    a.BuffT() = {0, 0, 0};
    if (a.Showcase()) game.EndShowcase();
  }
}

// At stage 1 of a new game every panel behind a dock entry still opens, and is drawn:
// the run reaches the entry's stage for it, and so becomes one that saves nothing.
TEST_F(PanelArgsTest, DockPanelsOpenAndAreDrawnAtStageOneInARunThatSavesNothing) {
  const std::pair<const char*, int> names[] = {{"skin", 4},    {"mission", 7}, {"train", 6}, {"forest", 8},
                                               {"defend", 10}, {"supply", 11}, {"gear", 5},  {"geardex", 5}};
  a.Fresh() = false;
  a.BestStage() = a.Stage() = 1;
  Repaint();
  const size_t plain = Gui::DrawList().Quads().size();
  for (const auto& [name, content] : names) {
    SCOPED_TRACE(name);
    a.Fresh() = false;
    a.BestStage() = a.Stage() = 1;
    ASSERT_FALSE(a.DockOpens(content));
    Open(name);
    EXPECT_TRUE(a.DockOpens(content));
    EXPECT_TRUE(a.Fresh());
    Repaint();
    EXPECT_GT(Gui::DrawList().Quads().size(), plain + 4) << "the panel was not drawn";
    a.SkinOpen() = a.MisOpen() = a.SupplyOpen() = a.TrainMenu() = a.ForestMenu() = a.DefendMenu() = false;
    a.GearOpen() = a.GearDex() = false;
  }
  // A panel the climb has unlocked keeps the run the player's.
  a.Fresh() = false;
  a.BestStage() = 40;
  Open("skin");
  EXPECT_TRUE(a.SkinOpen());
  EXPECT_FALSE(a.Fresh());
}

// "joy" holds the thumb on the pad and walks it round: a quarter turn of the clock's
// 0.6 rad/s moves the knob from the right of the base to above it, and the leader's
// drive points up the screen, which is up in the world.
TEST_F(PanelArgsTest, TheJoystickDemoCirclesThePad) {
  Open("joy");
  a.PanelArg() = "joy";
  a.TickPanelScenario();
  EXPECT_TRUE(a.JoyOn());
  EXPECT_EQ(a.JoyBase(), (Vec2{400, 1000}));
  EXPECT_NEAR(a.JoyVec().x, 0.9f, 1e-4f);
  EXPECT_NEAR(a.JoyVec().y, 0.f, 1e-4f);
  EXPECT_EQ(a.SteerVec(), a.JoyVec());  // the demo steers the leader itself
  const double quarter = 3.14159265 / 1.2;
  while (Time::Now() < quarter) Time::Advance(std::min(1.0 / 60, quarter - Time::Now()));
  a.TickPanelScenario();
  EXPECT_NEAR(a.JoyVec().x, 0.f, 1e-3f);
  EXPECT_NEAR(a.JoyVec().y, 0.9f, 1e-3f);
}

TEST_F(PanelArgsTest, NamesWithoutTheirFeatureOrUnknownOpenNothingAndSaySo) {
  for (const Game::PanelArgEntry& e : Game::PanelArgs()) {
    if (e.Open) continue;
    Open(e.Name);
    EXPECT_FALSE(a.PopupOpen()) << e.Name;
    EXPECT_NE(game.EventLog().find("panel," + std::string("0.00,") + std::string(e.Name) +
                                   " is not in the game yet"),
              std::string::npos)
        << e.Name;
  }
  Open("nosuchpanel");
  EXPECT_FALSE(a.PopupOpen());
  EXPECT_NE(game.EventLog().find("unknown nosuchpanel"), std::string::npos);
}

}  // namespace
}  // namespace sb
