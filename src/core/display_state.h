// How the frame feels and shows: hit-stop, time scale, fade and shake, the camera's
// follow, the loading screen, the top-bar counters and the cut-in banner
// (core/display.cpp, core/camera_follow.cpp).
//
// Game holds one as _display; the fields keep the names they had in Game.
#pragma once
#include <deque>
#include <string>

#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

struct DisplayState {
  // Frame feel and camera
  // Hit-stop seconds left, the time scale outside it (-timescale), the fade, the shake.
  float _hitstop = 0, _baseTimeScale = 1, _fade = 0, _shake = 0;
  Vec3 _camVel, _lastShake;  // the camera follow's velocity, and the shake offset of this frame
  // The view of the camera size, shake included, and its follow velocity: coins fly in it.
  Vec3 _ruleCam, _ruleVel;
  int _camFollow = -1;       // the member the camera follows; -1 frames the whole squad
  float _camZoom = 0;        // the camera size the command line asked for; 0 keeps the default

  // Loading screen
  float _loadT = 0;       // seconds the loading screen still covers the game
  std::string _loadLine;  // the loading screen's line

  // Top-bar counters
  double _coinsShown = 0, _gemsShown = 0;  // the counters' shown amounts, which run towards the real ones
  float _coinPunch = 0, _gemPunch = 0;     // the counters' pulse after a credit, fading to 0

  // Cut-in banner
  std::string _cutText;              // the cut-in's text
  Color _cutColor;                   // its colour
  float _cutT = -1, _cutDur = 0.9f;  // seconds since it began (-1: none), and how long it shows
  bool _cutFlash = false;            // a white flash comes with it
  SpritePtr _cutIcon;                // the item picture it shows, if any
  // What the screen shows of the cut-ins: one at a time, in the order they came, each
  // for its own time. The game's clock above (_cutT) runs as the cut-ins are raised,
  // so what waits on it never depends on how they are shown.
  struct ShownCut {
    std::string Text;
    Color Col;
    float Dur = 0.9f;
    bool Flash = false;
    SpritePtr Icon;
  };
  std::deque<ShownCut> _cutsShown;  // the front one shows while _cutShowT >= 0
  float _cutShowT = -1;
  static constexpr size_t MaxWaitingCuts = 6;  // past this the oldest waiting one is dropped
};

}  // namespace sb
