// The host: owns the window (or the headless target), the frame loop and the clock.
//
// Contract:
// - Run() takes the host's own options already read (HostOptions: the game's option
//   table reads "-headless", "-seed N", "-size WxH", "-assets DIR" into it), opens a
//   portrait window of 540 x 960 pixels (resizable, the mouse acting as a finger) or a
//   headless target, calls the bootstrap hook once,
//   then loops: input events -> interface passes, Time::Advance, Begin/Step of every
//   Behaviour, background requests polled, layout + repaint interface passes, the
//   world and the interface drawn, screenshots written, and the frame limiter.
// - Headless (by option): no window and no audio device; a virtual clock advances
//   exactly 1/60 s per frame and no frame waits; the world is rendered with the
//   software renderer only on frames that take a screenshot. In every mode the first
//   frame is at time 0.
// - No display (none can be opened, or SDL offers only its invisible "offscreen" or
//   "dummy" video driver) without "-headless": a virtual clock would play the player's
//   run faster than real time, so Run() says so on stderr and returns NoDisplayExit
//   without calling the bootstrap hook, unless HostOptions::Automated is set (a timed
//   or scripted run): then it goes on headless with a one-line notice, and
//   FellBackHeadless() tells the game to make it a run that saves nothing.
// - SIGINT and SIGTERM, closing the window and Quit() all end the loop after the
//   current frame; OnQuit() of every behaviour runs before Run() returns the exit
//   status (0 unless SetExitCode set another).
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

// The host's own options, read by the game's option table.
struct HostOptions {
  bool Headless = false;  // -headless
  bool Seeded = false;    // -seed given
  uint64_t Seed = 0;
  int Width = 540, Height = 960;  // -size
  std::string Assets = {};        // -assets
  // A timed or scripted run (screenshots, a quit time, the automatic play, a replay):
  // without a display it goes on headless rather than stopping.
  bool Automated = false;
};

class Host {
 public:
  using BootstrapHook = void (*)();
  // The exit status of a run stopped because no display could be opened.
  static constexpr int NoDisplayExit = 3;
  static int Run(int argc, char** argv, BootstrapHook bootstrap, const HostOptions& options);
  // Whether this run went headless only because no display could be opened.
  static bool FellBackHeadless();
  // Wall seconds from the process's start to the end of its first frame presented in a
  // window; negative until then (and in headless runs, which present nothing).
  static double FirstFrameSeconds();
  // The status Run() returns; the last one set wins.
  static void SetExitCode(int code);

  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();
  static void Quit();
  static bool QuitRequested();
  static bool Headless();
  // Whether the game may start threads of its own: not in the browser's build, which
  // runs everything on the page's one thread.
  static constexpr bool HasThreads() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
  }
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
