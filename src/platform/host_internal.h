// Host bookkeeping shared by the host loop and Behaviour; not for the game.
#pragma once
#include <exception>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/gui_event.h"
#include "platform/host.h"
#include "platform/log.h"

namespace sb {

class HostRegistry {
 public:
  static void Add(Behaviour* b);
  static void Remove(Behaviour* b);
  // Drops the holes left by behaviours destroyed while the list was being walked.
  static void Compact();
  static std::vector<Behaviour*>& List();

 private:
  static inline bool _dirty = false;
};

// Runs one call into the game; an exception is reported as such and the frame goes on.
template <class F>
void GuardedCall(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Logs::Write(LogType::Exception, e.what(), Logs::StackTrace(2));
  } catch (...) {
    Logs::Write(LogType::Exception, "unknown exception", Logs::StackTrace(2));
  }
}

// SDL's video drivers that open windows no one can see ("offscreen", "dummy").
bool InvisibleDriver(const char* name);

// The frame steps shared by the windowed and the headless loops, exposed for tests.
void HostBeginAndStep();
void HostDispatchInterface(const Event& e);

// The frame loop in three parts, so that the browser's animation frames can drive it
// (host_web.cpp) as the desktop's own loop does (host.cpp's Host::Run).
// HostOpen returns 0, or the exit status of a run that cannot start (Host::Run's
// NoDisplayExit); HostClose returns the run's exit status.
int HostOpen(int argc, char** argv, Host::BootstrapHook bootstrap, const HostOptions& opt);
// One frame: input, step, interface, draw (and on the desktop the wait); false once
// the run is to end.
bool HostFrame();
int HostClose();
// Pauses or resumes every behaviour (OnPause) and the sound; repeats change nothing.
void HostPause(bool paused);

}  // namespace sb
