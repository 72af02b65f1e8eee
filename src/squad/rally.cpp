// The rally joystick: a thumb pad anywhere in the middle of the screen drives the
// leader directly; letting go after a real throw sends the squad that way for a while.
#include "core/game.h"

namespace sb {

void Game::TickRallyInput(const Event& ev, float vw, float vh) {
  const bool panel = _bagOpen || _skinOpen || _gearOpen || _misOpen || _sirenOpen || _bossMenu || _metaOpen ||
                     _trainMenu || _forestMenu || _defendMenu || _supplyOpen || _petOpen || _debug || _errorOpen;
  if (panel) {
    if (_joyOn) JoyRelease();
    return;
  }
  const Vec2 p = ev.MousePosition();
  switch (ev.Type) {
    case EventType::MouseDown:
      // The top bar and the dock keep their own presses.
      if (p.y > 260 && p.y < vh - 480) {
        _joyOn = true;
        _joyBase = _joyKnob = p;
        _joyVec = {};
      }
      break;
    case EventType::MouseDrag:
      if (_joyOn) {
        Vec2 c = p - _joyBase;
        const float len = c.Magnitude();
        if (len > JoyR) c = c * (JoyR / len);
        _joyKnob = _joyBase + c;
        _joyVec = {c.x / JoyR, -c.y / JoyR};  // screen y runs down, world y up
      }
      break;
    case EventType::MouseUp:
      if (_joyOn) JoyRelease();
      break;
    default: break;
  }
}

void Game::JoyRelease() {
  if (_joyOn && _joyVec.SqrMagnitude() > 0.04f) {
    _rallyDir = _joyVec.Normalized();
    _rallyT = RallyTime;
    // Everyone re-picks at once, with the rally pulling the choice that way.
    for (auto& m : _squad) {
      m.Target = {};
      m.Retarget = 0;
    }
  }
  _joyOn = false;
  _joyFade = 0.25f;
  _joyVec = {};
}

}  // namespace sb
