/*
 * Translates one SDL event at a time into the interface's own event. Mouse and touch end up as the
 * same pointer types, while keys are mapped by ranges and single cases. The state kept between
 * calls is the finger acting as the pointer: a press claims it, its lift or a reset frees it, and
 * finger moves are checked against it.
 */
#include "platform/gui_sdl.h"

#include <SDL.h>

#include "platform/screen.h"

namespace sb {

namespace {

// The finger that is the pointer, if one is down.
struct Finger {
  bool Down = false;
  SDL_TouchID Touch = 0;
  SDL_FingerID Id = 0;
};
Finger& Primary() {
  static Finger f;
  return f;
}

// Letters, digits and function keys are mapped by offset, so KeyCode must keep these runs
// consecutive and in SDL's order: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2, which is C.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

// Takes no pixelScale because the screen size is already in drawable pixels: 0.5 on a 1080 wide
// screen gives 540.
Vec2 FingerPixels(float fx, float fy) { return {fx * float(Screen::Width()), fy * float(Screen::Height())}; }

}  // namespace

// Clears out first, so a false result leaves an Ignore event there, not the caller's earlier one.
bool EventFromSdl(const SDL_Event& e, Event& out, float pixelScale) {
  out = Event{};
  Finger& finger = Primary();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches reach us as finger events; their mouse echo would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      out.Type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
      out.ScreenPosition = Vec2(float(e.button.x), float(e.button.y)) * pixelScale;
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return false;
      out.Type = EventType::MouseDrag;
      out.ScreenPosition = Vec2(float(e.motion.x), float(e.motion.y)) * pixelScale;
      out.ScreenDelta = Vec2(float(e.motion.xrel), float(e.motion.yrel)) * pixelScale;
      return true;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || finger.Down) return false;
      finger = {true, e.tfinger.touchId, e.tfinger.fingerId};
      out.Type = EventType::MouseDown;
      out.ScreenPosition = FingerPixels(e.tfinger.x, e.tfinger.y);
      return true;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Finger ids are compared together with their touch device, so another finger's move or lift
      // cannot drag or release the pointer.
      if (!finger.Down || e.tfinger.touchId != finger.Touch || e.tfinger.fingerId != finger.Id) return false;
      out.ScreenPosition = FingerPixels(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERUP) {
        // A second finger still resting on the screen does not take over; the next pointer needs a
        // new finger press.
        finger.Down = false;
        out.Type = EventType::MouseUp;
      } else {
        out.Type = EventType::MouseDrag;
        out.ScreenDelta = FingerPixels(e.tfinger.dx, e.tfinger.dy);
      }
      return true;
    case SDL_MOUSEWHEEL: {
      // A purely sideways turn has y of 0 and is dropped.
      if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) return false;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      // SDL counts a turn away from the user as positive; content then scrolls up.
      const float turn = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? float(e.wheel.y) : -float(e.wheel.y);
      // One notch away from the user is y = 1 and comes out as -1, or as 1 when the direction is
      // flipped.
      out = Event::Wheel(Vec2(float(mx), float(my)) * pixelScale, turn);
      return true;
    }
    case SDL_KEYDOWN: {
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k == KeyCode::None) return false;
      out.Type = EventType::KeyDown;
      out.Key = k;
      out.IsRepeat = e.key.repeat != 0;
      out.Shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      out.Control = (e.key.keysym.mod & KMOD_CTRL) != 0;
      return true;
    }
    default:
      return false;
  }
}

// Later moves or the lift of the forgotten finger are then dropped, since Down is false.
void ResetSdlPointer() { Primary() = Finger{}; }

}  // namespace sb
