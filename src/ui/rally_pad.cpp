// The rally joystick: a thumb pad anywhere in the middle of the screen drives the
// leader directly; letting go after a real throw sends the squad that way for a while.
// The pad is the interface's own; what it does to the squad goes by Steer and Rally
// commands. Its picture fades out after a release.
#include <algorithm>

#include "core/game.h"
#include "platform/gui.h"
#include "platform/time.h"
#include "presentation/art.h"

namespace sb {

void Game::DrawRally() const {
  if (!_ui._joyOn && _ui._joyFade <= 0) return;
  float a = 1;
  if (!_ui._joyOn) {
    // The fade runs once a frame, on the repaint, however many events the frame has.
    if (Event::Current().Type == EventType::Repaint) _ui._joyFade -= Time::Udt();
    a = std::clamp(_ui._joyFade * 4, 0.f, 1.f);
  }
  const Color before = Gui::GetColor();
  const Rect pad(_ui._joyBase.x - 140, _ui._joyBase.y - 140, 280, 280);
  Gui::SetColor({0.1f, 0.08f, 0.07f, 0.28f * a});
  Gui::DrawSprite(pad, *Art::Circle(), false);
  Gui::SetColor({1, 1, 1, 0.6f * a});
  Gui::DrawSprite(pad, *Art::Ring(), false);
  Gui::SetColor({1, 1, 1, 0.75f * a});
  Gui::DrawSprite(Rect(_ui._joyKnob.x - 52, _ui._joyKnob.y - 52, 104, 104), *Art::Circle(),
                  false);
  Gui::SetColor(before);
}


void Game::TickRallyInput(const Event& ev, float vw, float vh) const {
  const bool panel = _ui._bagOpen || _ui._skinOpen || _ui._gearOpen || _ui._misOpen || _ui._sirenOpen ||
                     _ui._bossMenu || _ui._metaOpen || _ui._trainMenu || _ui._forestMenu || _ui._defendMenu ||
                     _ui._supplyOpen || _ui._petOpen || _ui._debug || _ui._errorOpen;
  if (panel) {
    if (_ui._joyOn) JoyRelease();
    return;
  }
  const Vec2 p = ev.MousePosition();
  switch (ev.Type) {
    case EventType::MouseDown:
      // The top bar and the dock keep their own presses.
      if (p.y > 260 && p.y < vh - 480) {
        _ui._joyOn = true;
        _ui._joyBase = _ui._joyKnob = p;
        _ui._joyVec = {};
      }
      break;
    case EventType::MouseDrag:
      if (_ui._joyOn) {
        Vec2 c = p - _ui._joyBase;
        const float len = c.Magnitude();
        if (len > JoyR) c = c * (JoyR / len);
        _ui._joyKnob = _ui._joyBase + c;
        _ui._joyVec = {c.x / JoyR, -c.y / JoyR};  // screen y runs down, world y up
        // The leader follows the thumb: the frame's last position counts.
        RaiseLatest(
            {CommandKind::Steer, ToMillionths(_ui._joyVec.x), ToMillionths(_ui._joyVec.y)});
        _ui._joySteers = true;
      }
      break;
    case EventType::MouseUp:
      if (_ui._joyOn) JoyRelease();
      break;
    default: break;
  }
}

void Game::JoyRelease() const {
  // A real throw sends the squad that way (and lets go of the leader); else the
  // leader, if steered, is let go.
  if (_ui._joyOn && _ui._joyVec.SqrMagnitude() > 0.04f) {
    const Vec2 dir = _ui._joyVec.Normalized();
    Raise({CommandKind::Rally, ToMillionths(dir.x), ToMillionths(dir.y)});
  } else if (_ui._joySteers) {
    Raise({CommandKind::Steer, 0, 0});
  }
  _ui._joySteers = false;
  _ui._joyOn = false;
  _ui._joyFade = 0.25f;
  _ui._joyVec = {};
}

}  // namespace sb
