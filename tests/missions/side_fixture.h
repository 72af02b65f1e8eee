// A game on floor 3 of building 2 with three ducks and a world to build the arenas
// of the side missions, the way the boss tests set up theirs. The missions save as
// they start and end, into a store of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <string_view>

#include "core/game_access.h"
#include "model/room.h"
#include "persistence/temp_prefs.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/world.h"

namespace sb {

class SideTest : public ::testing::Test {
 protected:
  static constexpr float Frame = 1 / 60.f;

  void SetUp() override {
    Time::Reset();
    Logs::SetEcho(false);
    a.WorldPtr() = &_world;
    a.Stage() = 9;
    a.ChapterNo() = 2;
    a.StartSquad() = 3;
    a.FormSquad();
    a.StartFloor(3);
    // Today's counters: the tickets a test sets are the ones the day holds.
    a.TrainDay() = a.ForestDay() = a.DefendDay() = Os::LocalDayStamp();
  }
  void TearDown() override {
    a.ClearFloorContents();
    a.Wilds().clear();
    if (a.RoomPtr()) _world.DestroyRoom(a.RoomPtr().get());
    a.RoomPtr().reset();
    a.WorldPtr() = nullptr;
    Scene::Clear();
    Time::Reset();
    Logs::SetEcho(true);
  }
  int Alive() {
    int n = 0;
    for (const auto& f : a.FireList()) n += f->Alive ? 1 : 0;
    return n;
  }
  void PutOutAll() {
    for (size_t i = 0; i < a.FireList().size(); ++i) {
      FireImp* f = a.FireList()[i].get();
      if (f->Alive) a.Damage(f, f->MaxHp * 10);
    }
  }
  bool Logged(std::string_view line) const { return game.EventLog().find(line) != std::string::npos; }

  TempPrefs _prefs;
  World _world;
  Game game;
  GameAccess a{game};
};

}  // namespace sb
