// The battery-saving sleep screen: after three idle minutes, or from the "절전" button,
// the world plays on at 20 frames a second with nothing of it drawn and the sound off.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/config.h"
#include "base/fmt.h"
#include "core/game.h"
#include "platform/host.h"
#include "presentation/sfx.h"
#include "presentation/world.h"

namespace sb {

bool Game::CanSleep() const {
  return !_sleepState._sleep && !InSideMode() && _economy._prestT < 0 && _display._loadT <= 0;
}

void Game::TickSleep(float udt) {
  if (_sleepState._sleep) {
    _sleepState._sleepT += udt;
    return;
  }
  // The interface tells of the player's presence (a touch, a key, a panel being read)
  // by Touch commands; the offer of time away waits for the player as a panel does.
  _sleepState._idleT += udt;
  if (!_automation._autoplay && _sleepState._idleT > Config::SleepAfter && CanSleep() && !HasOffline()) EnterSleep();
}

void Game::EnterSleep() {
  if (!CanSleep()) return;
  _sleepState._sleep = true;
  _sleepState._sleepT = 0;
  _sleepState._sleepGot = 0;
  _sleepState._sleepKills = 0;
  if (_cam) {
    _sleepState._camMask = _cam->CullingMask;
    _sleepState._camClear = _cam->ClearMode;
    _sleepState._camBg = _cam->Background;
    _cam->CullingMask = 0;
    _cam->ClearMode = CameraClear::SolidColor;
    _cam->Background = Color(0, 0, 0, 1);
  }
  if (_world) _world->Seen = false;
  Host::SetTargetFrameRate(20);
  if (_sfx) {
    _sleepState._volBefore = _sfx->MasterVolume();
    _sfx->SetMasterVolume(0);
  }
  Log("sleep", "on");
}

void Game::ExitSleep() {
  if (!_sleepState._sleep) return;
  _sleepState._sleep = false;
  _sleepState._idleT = 0;
  if (_cam) {
    _cam->CullingMask = _sleepState._camMask;
    _cam->ClearMode = _sleepState._camClear;
    _cam->Background = _sleepState._camBg;
  }
  if (_world) _world->Seen = true;
  Host::SetTargetFrameRate(60);
  if (_sfx) {
    _sfx->SetMasterVolume(_sleepState._volBefore);
    _sfx->Play(Sfx::Buy, 0.5f, 0, 1.2f);
  }
  Log("sleep", "off " + Fmt::Fixed(_sleepState._sleepT, 0) + "s coins " +
                   Fmt::Fixed(_sleepState._sleepGot, 0) + " kills " +
                   std::to_string(_sleepState._sleepKills));
}

// 65.9 s reads "01:05" and 3725 s reads "1:02:05". The cap at 1e9 keeps the conversion to long in
// range.
std::string Game::SleepClock(float t) {
  // Whole seconds; a time that is no number or below zero reads as none.
  const long s = std::isfinite(t) && t > 0 ? long(std::min(t, 1e9f)) : 0;
  char text[32];
  if (s < 3600)
    std::snprintf(text, sizeof text, "%02ld:%02ld", s / 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

// The wake slider's track (its input is the interface's: its release or a full drag raises Wake).
float Game::WakeTrack(float vw) { return std::min(vw - 120, 620.f); }

}  // namespace sb
