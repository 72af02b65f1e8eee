// Interface events: what one pass of the immediate-mode interface reacts to.
//
// Contract:
// - The host turns every pointer press, release and held-pointer move, every key
//   press, and each frame's layout and repaint into one Event and runs one interface
//   pass for it (Gui::BeginPass ... game draws ... Gui::EndPass).
// - Event::Current() is the event of the running pass and is mutable: the game may
//   set Type to Ignore to shield everything behind a popup from input, and set it
//   back afterwards. Outside a pass it is an Ignore event.
// - ScreenPosition is the raw pointer position in drawable pixels, origin top-left,
//   y down. MousePosition() is that point seen through the current interface matrix
//   (Gui::Matrix), computed on every read, so it follows SetMatrix within a pass.
// - Layout, Repaint and KeyDown passes carry the last known pointer position (the
//   toolkit fills it in), so a held button can still tell whether it is under the
//   pointer.
// - Use() marks a pointer or key event as consumed (Type becomes Used); later
//   controls in the same pass then ignore it. Layout and Repaint cannot be used up:
//   every control must still draw.
// - One pointer only: on phones the first finger down is the pointer until it lifts;
//   further fingers are not reported.
// - ScrollWheel carries the wheel's turn in ScreenDelta (y positive towards the user,
//   so content scrolls down) and the pointer's position; it is not a pointer event,
//   so nothing presses or releases on it.
// - What it leaves out: text input, right and middle buttons, multi-touch gestures,
//   key releases.
#pragma once
#include <cstdint>

#include "platform/math.h"

namespace sb {

enum class EventType : uint8_t { MouseDown, MouseUp, MouseDrag, KeyDown, Layout, Repaint, Used, Ignore, ScrollWheel };

enum class KeyCode : uint16_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Tab, Escape, Return, Space, Backspace, Delete,
  Equals, Minus, KeypadPlus, KeypadMinus,
  UpArrow, DownArrow, LeftArrow, RightArrow,
};

struct Event {
  EventType Type = EventType::Ignore;
  KeyCode Key = KeyCode::None;  // KeyDown only
  bool IsRepeat = false;        // KeyDown produced by holding the key
  bool Shift = false;           // modifier state at a KeyDown
  bool Control = false;
  Vec2 ScreenPosition;          // drawable pixels, top-left origin, y down
  Vec2 ScreenDelta;             // MouseDrag: movement since the previous pointer event, pixels;
                                // ScrollWheel: the wheel's turn in notches

  // The pointer in the coordinates of the current interface matrix.
  Vec2 MousePosition() const;
  // The drag movement in the coordinates of the current interface matrix.
  Vec2 Delta() const;
  // Consumes a pointer or key event; Layout and Repaint stay as they are.
  void Use();
  bool IsPointer() const {
    return Type == EventType::MouseDown || Type == EventType::MouseUp || Type == EventType::MouseDrag;
  }

  // The event of the running interface pass.
  static Event& Current();

  static Event Pointer(EventType type, Vec2 screenPos) {
    Event e;
    e.Type = type;
    e.ScreenPosition = screenPos;
    return e;
  }
  static Event KeyPress(KeyCode key) {
    Event e;
    e.Type = EventType::KeyDown;
    e.Key = key;
    return e;
  }
  static Event Wheel(Vec2 screenPos, float notches) {
    Event e;
    e.Type = EventType::ScrollWheel;
    e.ScreenPosition = screenPos;
    e.ScreenDelta = {0, notches};
    return e;
  }
  static Event Plain(EventType type) {
    Event e;
    e.Type = type;
    return e;
  }
};

}  // namespace sb
