// SDL input to interface events, for the SDL host.
//
// Contract:
// - EventFromSdl turns one SDL event into at most one interface Event and returns
//   whether it did. Positions come out in drawable pixels, origin top-left:
//   window coordinates are multiplied by pixelScale (drawable size / window size,
//   which a HiDPI window makes larger than 1); finger positions, which SDL gives as
//   fractions of the window, are multiplied by Screen::Width() and Height().
// - Pointer: left button down and up; motion only while the left button is held
//   (MouseDrag); the first finger down acts as the pointer until it lifts, and other
//   fingers are ignored. Mouse events that SDL synthesises from touches, and touches
//   it synthesises from the mouse, are dropped so each press arrives once.
// - Keys: key down (repeats included, flagged) for the keys KeyCode names; the
//   Android back button arrives as Escape, the keypad's Enter as Return.
// - Everything else (wheel, window, text input, releases of keys) gives false.
#pragma once
#include "platform/gui_event.h"

union SDL_Event;

namespace sb {

bool EventFromSdl(const SDL_Event& e, Event& out, float pixelScale = 1.f);
// Forgets a finger that is down, e.g. when the app goes to the background mid-touch.
void ResetSdlPointer();

}  // namespace sb
