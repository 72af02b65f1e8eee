// Panels and modes opened from the command line ("-panel NAME"), and the scripted
// test scenarios some of them run.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"

namespace sb {

const std::vector<Game::PanelArgEntry>& Game::PanelArgs() {
  // One line per name. A panel that belongs to a dock entry opens whatever the stage:
  // where the climb has not unlocked the entry yet, ReachDockEntry raises the best
  // stage to it, which makes the run a throw-away one. A null line is a feature still
  // on its way, whose change fills it in.
  static const std::vector<PanelArgEntry> table = {
      {"skin", [](Game& g) { g.OpenPanel("skin", g.ReachDockEntry(4)); }},
      {"pet", [](Game& g) { g.OpenPanel("pet"); }},  // no dock entry leads to it
      {"mission", [](Game& g) { g.OpenPanel("mission", g.ReachDockEntry(7)); }},
      {"train", [](Game& g) { g.OpenPanel("train", g.ReachDockEntry(6)); }},
      {"forest", [](Game& g) { g.OpenPanel("forest", g.ReachDockEntry(8)); }},
      {"load", [](Game& g) { g.ShowLoading(); }},
      {"bag", [](Game& g) { g.OpenPanel("bag"); }},
      {"rides", [](Game& g) { g.GearPanelArg("rides"); }},    // and the joystick demo, in Step
      {"gearon", [](Game& g) { g.GearPanelArg("gearon"); }},  // and the joystick demo, in Step
      {"gear", [](Game& g) { g.GearPanelArg("gear"); }},
      {"geardex", [](Game& g) { g.GearPanelArg("geardex"); }},
      {"sleep", [](Game& g) { g.EnterSleep(); }},
      {"goforest", [](Game& g) { g.Raise({CommandKind::StartMission, int(MissionKind::Forest)}); }},
      {"godefend", [](Game& g) { g.Raise({CommandKind::StartMission, int(MissionKind::Defend)}); }},
      // The defence's menu, and the training at once, beside the forest's pair.
      {"defend", [](Game& g) { g.OpenPanel("defend", g.ReachDockEntry(10)); }},
      {"gotrain", [](Game& g) { g.Raise({CommandKind::StartMission, int(MissionKind::Training)}); }},
      {"supply", [](Game& g) { g.OpenPanel("supply", g.ReachDockEntry(11)); }},
      {"dexd", [](Game& g) { g.OpenDexDetailArg(); }},
      {"prestige", [](Game&) {}},  // a scenario: TickPanelScenario
      {"joy", [](Game&) {}},       // a scenario: the joystick driven in a circle, TickPanelScenario
      // Beyond the list players never see: the screens of this game's own panels.
      {"siren",
       [](Game& g) {
         // The fire-power buff running and the other two ready.
         g.StartBuff(0);
         g.OpenPanel("siren");
       }},
      {"sirens",
       [](Game& g) {
         // All three buffs at once: the cut-in over the siren panel.
         for (int i = 0; i < 3; ++i) g.StartBuff(i);
         g.OpenPanel("siren");
       }},
      {"meta",
       [](Game& g) {
         // Seeds for a few levels; the scenario buys one.
         g.SetSeeds(20);
         g.OpenPanel("meta");
       }},
      // The fight starts through the same command and guard as the menu's button.
      {"boss", [](Game& g) { g.OpenPanel("boss"); }},
      {"goboss", [](Game& g) { g.Raise({CommandKind::StartMission, int(MissionKind::Boss)}); }},
      {"sound", [](Game& g) { g.OpenPanel("sound"); }},
      {"showcase", [](Game& g) { g.StartShowcase(); }},
  };
  return table;
}

bool Game::ReachDockEntry(int content) {
  if (!Unlocked(content)) {
    // This run now holds a stage the player never reached: it must not be saved.
    StartFresh();
    NoteBestStage(Contents[size_t(content)].Unlock);
    Log("panel", _automation._panelArg + " at best stage " + std::to_string(_cycle._bestStage) + ", saving nothing");
  }
  return DockOpens(content);
}

void Game::OpenPanelArg() {
  if (_automation._panelArg.empty()) return;
  for (const PanelArgEntry& e : PanelArgs()) {
    if (e.Name != _automation._panelArg) continue;
    if (e.Open)
      e.Open(*this);
    else
      Log("panel", _automation._panelArg + " is not in the game yet");
    return;
  }
  Log("panel", "unknown " + _automation._panelArg);
}

void Game::OpenDexDetailArg() {
  // Every pair found, and the detail of the balloon open.
  for (Tool t : Tools::DexOrder())
    for (int j = 0; j < Tiers::MajorCount; ++j) Discover(Item{t, 3 * j + 1, 0});
  OpenDexDetail(Tool::Balloon);
}

void Game::TickPanelScenario() {
  const double now = Clock();
  const auto levels = [this] {
    return std::to_string(_economy._lv[0]) + "/" + std::to_string(_economy._lv[1]) + "/" +
           std::to_string(_economy._lv[2]);
  };
  if (_automation._panelArg == "prestige") {
    if (!_automation._testPrest && now >= 25) {
      _automation._testPrest = true;
      SetCardLevels({12, 10, 8});
      Log("test", "before lv " + levels());
      Prestige(1);
    }
    if (!_automation._testPrest2 && now >= 28) {
      _automation._testPrest2 = true;
      Log("test", "after lv " + levels() + " stage " + std::to_string(_cycle._stage));
    }
  }
  // The joystick demo, also under the gear scenarios: the thumb circles the pad.
  if (_automation._panelArg == "joy" || _automation._panelArg == "gearon" || _automation._panelArg == "rides")
    DriveJoyDemo(float(now));
  if (_automation._panelArg == "meta" && !_automation._testPrest && now >= 6) {
    _automation._testPrest = true;
    BuyPerm(0);
  }
}

void Game::DriveJoyDemo(float t) {
  // A test hook of the command line, not a player: it steers the leader itself and
  // shows the pad where the thumb would be.
  const Vec2 c = Vec2{0.9f * std::cos(0.6f * t), -0.9f * std::sin(0.6f * t)} * JoyR;
  PlaceJoystick({400, 1000}, c);
  SetSteer(_ui._joyVec);
}

}  // namespace sb
