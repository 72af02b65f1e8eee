// The automatic play's move to a new district: made for seeds that at least double the
// permanent upgrades' strength, on a floor that holds the squad.
#include "missions/side_fixture.h"

namespace sb {
namespace {

using AutoPrestigeTest = MissionTest;

TEST_F(AutoPrestigeTest, TheSquadMovesOnlyWhenTheSeedsDoubleItsUpgrades) {
  struct Case {
    const char* Name;
    int Stage;
    double FloorAge;
    std::array<int, 3> Perm;
    double Seeds;
    bool Moves;
  } cases[] = {
      {"no seeds to pay yet", 10, 100, {}, 0, false},
      {"the first move buys ten levels of each", 30, 60, {}, 0, true},
      {"a floor that goes quickly is climbed", 30, 20, {}, 0, false},
      {"four more levels of each are not worth the climb back", 40, 60, {10, 10, 10}, 0, false},
      {"seeds in hand count with the move's", 40, 60, {10, 10, 10}, 20000, true},
      {"a higher floor pays for nine of each", 120, 60, {10, 10, 10}, 0, true},
      {"late in a run the best floor is held", 190, 600, {20, 20, 20}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    a.Stage() = a.BestStage() = c.Stage;
    a.StageStartT() = Time::Now() - c.FloorAge;
    a.Perm() = c.Perm;
    a.Seeds() = c.Seeds;
    a.ClearCommands();
    a.AutoPrestige();
    EXPECT_EQ(a.Queued(CommandKind::Prestige), c.Moves);
  }
}

}  // namespace
}  // namespace sb
