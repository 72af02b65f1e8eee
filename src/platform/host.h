// The host: owns the window (or the headless target), the frame loop and the clock.
//
// Contract:
// - Run() parses the host's own options ("-headless", "-seed N", "-size WxH",
//   "-assets DIR"), opens a portrait window of 540 x 960 pixels (resizable, the
//   mouse acting as a finger) or a headless target, calls the bootstrap hook once,
//   then loops: input events -> interface passes, Time::Advance, Begin/Step of every
//   Behaviour, background requests polled, layout + repaint interface passes, the
//   world and the interface drawn, screenshots written, and the frame limiter.
// - Headless (by option, or automatically with a one-line notice when no display
//   can be opened or SDL offers only its invisible "offscreen" or "dummy" video
//   driver): no window and no audio device; a virtual clock advances exactly
//   1/60 s per frame and no frame waits; the world is rendered with the software
//   renderer only on frames that take a screenshot. In every mode the first frame
//   is at time 0.
// - SIGINT and SIGTERM, closing the window and Quit() all end the loop after the
//   current frame; OnQuit() of every behaviour runs before Run() returns 0.
// - Run() starts from a fresh state; Reset() gives the same outside a run (tests).
// - SetFrameTimes(f) hands the clock to f: every frame after the first advances by
//   f(frame, measured) seconds instead of the measured real time (1/60 s headless); a
//   replay feeds the frame times it recorded. Cleared by the next Run().
// - FixScreen(w, h, safe) makes the screen the game sees w x h with that safe area,
//   whatever the window's size, until the next Run(); a headless target is rebuilt at
//   that size before its next drawn frame, a window's picture is stretched to it.
// - What it leaves out: multiple windows, vsync control, display selection.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace sb {

class Host {
 public:
  using BootstrapHook = void (*)();
  static int Run(int argc, char** argv, BootstrapHook bootstrap);

  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();
  static void Quit();
  static bool QuitRequested();
  static bool Headless();
  // The full command line, program name first.
  static const std::vector<std::string>& Args();
  // Written as PNG at the end of the current frame, after the interface is drawn.
  static void CaptureScreenshot(const std::string& path);
  using FrameTimes = std::function<double(int64_t frame, double measured)>;
  static void SetFrameTimes(FrameTimes f);
  static void FixScreen(int w, int h, Rect safe);
  // "android" on a phone, "linux" on the desktop.
  static const char* PlatformName();
  static void Reset();
};

}  // namespace sb
