// The rally joystick: a thumb pad anywhere in the middle of the screen drives the
// leader directly; letting go after a real throw sends the squad that way for a while.
// The pad is the interface's; what it does to the squad goes by Steer and Rally commands.
#include <algorithm>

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
        // The leader follows the thumb: the frame's last position counts.
        RaiseLatest({CommandKind::Steer, ToMillionths(_joyVec.x), ToMillionths(_joyVec.y)});
        _joySteers = true;
      }
      break;
    case EventType::MouseUp:
      if (_joyOn) JoyRelease();
      break;
    default: break;
  }
}

void Game::JoyRelease() {
  // A real throw sends the squad that way (and lets go of the leader); else the
  // leader, if steered, is let go.
  if (_joyOn && _joyVec.SqrMagnitude() > 0.04f) {
    const Vec2 dir = _joyVec.Normalized();
    Raise({CommandKind::Rally, ToMillionths(dir.x), ToMillionths(dir.y)});
  } else if (_joySteers) {
    Raise({CommandKind::Steer, 0, 0});
  }
  _joySteers = false;
  _joyOn = false;
  _joyFade = 0.25f;
  _joyVec = {};
}

}  // namespace sb
