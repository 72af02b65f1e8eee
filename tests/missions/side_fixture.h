// A game on floor 3 of building 2 with three ducks and a world to build the arenas of
// the missions: the roof of the boss fight and the grounds of the side missions. The
// missions save as they start and end, into a store of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <string_view>

#include "core/game_access.h"
#include "model/room.h"
#include "persistence/temp_prefs.h"
#include "platform/os.h"
#include "presentation/world.h"
#include "test_context.h"

namespace sb {

class MissionTest : public TestContext {
 protected:
  static constexpr float Frame = 1 / 60.f;

  void SetUp() override {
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
