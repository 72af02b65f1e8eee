// The rally joystick: a thumb pad anywhere in the middle of the screen drives the
// leader directly; letting go after a real throw sends the squad that way for a while.
// The pad is the interface's; what it does to the squad goes by Steer and Rally commands.
#include <algorithm>

#include "core/game.h"

namespace sb {

void Game::TickRallyInput(const Event& ev, float vw, float vh) {
  const bool panel = _ui._bagOpen || _ui._skinOpen || _ui._gearOpen || _ui._misOpen || _ui._sirenOpen ||
                     _ui._bossMenu || _ui._metaOpen || _ui._trainMenu || _ui._forestMenu || _ui._defendMenu ||
                     _ui._supplyOpen || _ui._petOpen || _ui._debug || _ui._errorOpen;
  if (panel) {
    if (_squadState._joyOn) JoyRelease();
    return;
  }
  const Vec2 p = ev.MousePosition();
  switch (ev.Type) {
    case EventType::MouseDown:
      // The top bar and the dock keep their own presses.
      if (p.y > 260 && p.y < vh - 480) {
        _squadState._joyOn = true;
        _squadState._joyBase = _squadState._joyKnob = p;
        _squadState._joyVec = {};
      }
      break;
    case EventType::MouseDrag:
      if (_squadState._joyOn) {
        Vec2 c = p - _squadState._joyBase;
        const float len = c.Magnitude();
        if (len > JoyR) c = c * (JoyR / len);
        _squadState._joyKnob = _squadState._joyBase + c;
        _squadState._joyVec = {c.x / JoyR, -c.y / JoyR};  // screen y runs down, world y up
        // The leader follows the thumb: the frame's last position counts.
        RaiseLatest(
            {CommandKind::Steer, ToMillionths(_squadState._joyVec.x), ToMillionths(_squadState._joyVec.y)});
        _squadState._joySteers = true;
      }
      break;
    case EventType::MouseUp:
      if (_squadState._joyOn) JoyRelease();
      break;
    default: break;
  }
}

void Game::JoyRelease() {
  // A real throw sends the squad that way (and lets go of the leader); else the
  // leader, if steered, is let go.
  if (_squadState._joyOn && _squadState._joyVec.SqrMagnitude() > 0.04f) {
    const Vec2 dir = _squadState._joyVec.Normalized();
    Raise({CommandKind::Rally, ToMillionths(dir.x), ToMillionths(dir.y)});
  } else if (_squadState._joySteers) {
    Raise({CommandKind::Steer, 0, 0});
  }
  _squadState._joySteers = false;
  _squadState._joyOn = false;
  _ui._joyFade = 0.25f;
  _squadState._joyVec = {};
}

}  // namespace sb
