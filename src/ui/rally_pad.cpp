// The rally joystick's pad under the thumb while it is held, fading out after a release
// (the joystick itself, its presses and its rally orders, lives in squad/rally.cpp).
#include <algorithm>

#include "core/game.h"
#include "platform/gui.h"
#include "platform/time.h"
#include "presentation/art.h"

namespace sb {

void Game::DrawRally() const {
  if (!_squadState._joyOn && _ui._joyFade <= 0) return;
  float a = 1;
  if (!_squadState._joyOn) {
    // The fade runs once a frame, on the repaint, however many events the frame has.
    if (Event::Current().Type == EventType::Repaint) _ui._joyFade -= Time::Udt();
    a = std::clamp(_ui._joyFade * 4, 0.f, 1.f);
  }
  const Color before = Gui::GetColor();
  const Rect pad(_squadState._joyBase.x - 140, _squadState._joyBase.y - 140, 280, 280);
  Gui::SetColor({0.1f, 0.08f, 0.07f, 0.28f * a});
  Gui::DrawSprite(pad, *Art::Circle(), false);
  Gui::SetColor({1, 1, 1, 0.6f * a});
  Gui::DrawSprite(pad, *Art::Ring(), false);
  Gui::SetColor({1, 1, 1, 0.75f * a});
  Gui::DrawSprite(Rect(_squadState._joyKnob.x - 52, _squadState._joyKnob.y - 52, 104, 104), *Art::Circle(),
                  false);
  Gui::SetColor(before);
}

}  // namespace sb
