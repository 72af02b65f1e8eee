// Daily content and unlocks: the announced content, the supply crate, the mission
// diary and the rewards a result panel holds until they are claimed.
//
// Game holds one as _daily; the fields keep the names they had in Game.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace sb {

struct DailyState {
  // Content unlocks, supply crate, missions, pending rewards
  int _seen = 0;  // bit i: content i has been announced
  // The save had the announcements; the first unlock check has run.
  bool _seenLoaded = false, _unlockInit = false;
  int64_t _supplyDay = 0;       // the day the supply crate was last claimed
  std::array<int, 5> _mis{};    // each daily mission's count
  int _misClaimed = 0;          // bit i: mission i's reward claimed (MissionBonusBit: the all-done bonus)
  int64_t _misDay = 0;          // the day the missions count
  std::string _misRewardTitle;  // the reward panel's title
  double _pendGems = 0, _pendAcorns = 0;  // rewards of a result panel, waiting for its claim
};

}  // namespace sb
