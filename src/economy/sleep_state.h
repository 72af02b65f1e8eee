// The battery-saving sleep screen: whether the game sleeps, the idle clock, what was earned asleep and the camera and volume to give back on waking.
//
// Game holds one as _sleepState; the fields keep the names they had in Game.
#pragma once
#include <cstdint>

#include "platform/camera.h"
#include "platform/math.h"

namespace sb {

struct SleepState {
  // Sleep screen
  bool _sleep = false;                     // the sleep screen is up
  float _idleT = 0, _sleepT = 0;           // idle seconds, and seconds asleep
  double _sleepGot = 0;                    // coins earned while asleep
  int _sleepKills = 0;                     // fires put out while asleep
  uint32_t _camMask = Camera::Everything;  // the camera's mask, clear and colour, given back on waking
  CameraClear _camClear = CameraClear::SolidColor;  // the camera's clear mode before the sleep
  Color _camBg;                                     // and its background colour
  float _volBefore = 1;                             // the volume before the sleep lowered it
};

}  // namespace sb
