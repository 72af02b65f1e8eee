// The roof boss fight: its level, clocks and attacks, the lava in flight, the result
// and the win reward that waits for its claim.
//
// Game holds one as _bossState; the fields keep the names they had in Game.
#pragma once
#include <string>
#include <vector>

#include "fire/fire_handle.h"
#include "platform/math.h"

namespace sb {

class Node;

struct BossState {
  // One lava ball in flight: thrown from the angry boss, it lands as a new fire.
  struct LavaBall {
    Node* Sr = nullptr;  // its sprite node under the fire root
    Vec2 From, To;       // launch and landing points
    float T = 0;         // seconds since launch; negative staggers a volley
    float Dur = 0.7f;    // flight time
  };

  // Boss fight
  bool _boss = false;          // a boss fight runs
  int _bossLv = 1;             // the building whose roof boss is next
  int _bossReturnFloor = 0;    // the floor to return to
  int _bossResult = 0;         // 2: the failed fight's panel shows; 0 none
  double _lastBossTry = -999;  // clock time of the last fight started
  // Seconds of intro left, of the fight left, to the next ember and spark.
  float _bossIntro = 0, _bossT = 0, _emberT = 0, _sparkT = 0;
  bool _enraged = false, _bossQuit = false;             // the boss is angry; the player retreated
  std::string _bossAppearLine = "옥상에 왕큰불 등장!";  // the intro's line
  std::vector<LavaBall> _lava;                          // lava balls in flight
  FireHandle _bossFire;                                 // the roof boss (BossFire resolves it)
  double _bossDealt = 0;                                // the share of the boss put out, at the end
  bool _bossWinPanel = false;                           // the win panel shows and its reward waits
  int _bossWinLv = 0;                                   // the level of the boss beaten, for the chapter clear
  bool _victoryDone = false, _noBoss = false;  // the roof win ran; the command line turned the boss off
};

}  // namespace sb
