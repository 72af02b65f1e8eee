// The training ground: a visit's clock and kills, the tickets of the day.
//
// Game holds one as _training; the fields keep the names they had in Game.
#pragma once
#include <cstdint>

namespace sb {

struct TrainingState {
  static constexpr int TicketsPerDay = 2;  // visits a day

  bool _train = false;  // a visit runs
  float _trainT = 0;    // seconds of the visit left
  // Targets down, the floor to return to, the result shown (-1: none), tickets left.
  int _trainKills = 0, _trainReturnFloor = 0, _trainResultKills = -1, _trainTickets = TicketsPerDay;
  int64_t _trainDay = 0;  // the day the tickets count
  int _trainRespawn = 0;  // targets to put back at the next frame
};

}  // namespace sb
