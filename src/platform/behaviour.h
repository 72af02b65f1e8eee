// Objects the host drives: the game controller and its services derive from this.
//
// Contract (what the host guarantees):
// - A Behaviour registers itself with the host when constructed and unregisters when
//   destroyed; behaviours created during a frame join from the next frame.
// - Begin() runs once, before the first Step() of that behaviour.
// - Step() runs once per frame, in order of creation.
// - OnInterface() runs once per interface event (layout, repaint, pointer down, up and
//   drag, key down) with Event::Current() set; only during a repaint does drawing
//   reach the screen.
// - OnPause(true) when the app goes to the background or the window is minimised,
//   OnPause(false) when it comes back; OnQuit() once when the app is closing.
// - An exception escaping any of these is caught by the host, reported through the
//   log as LogType::Exception, and the game carries on with the next call.
#pragma once

namespace sb {

class Behaviour {
 public:
  Behaviour();
  virtual ~Behaviour();
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  virtual void Begin() {}
  virtual void Step() {}
  virtual void OnInterface() {}
  virtual void OnPause(bool paused) {}
  virtual void OnQuit() {}

  bool Begun = false;  // host bookkeeping
};

}  // namespace sb
