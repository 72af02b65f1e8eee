// The frame loop on the logic thread: input, step, interface, draw, wait.
#include "platform/host.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/frame_pacer.h"
#include "platform/gui.h"
#include "platform/gui_sdl.h"
#include "platform/host_internal.h"
#include "platform/http.h"
#include "platform/random.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace sb {

namespace {

std::atomic<bool> g_signalQuit{false};

struct HostState {
  std::vector<std::string> args;
  std::vector<std::string> shots;  // screenshots due at the end of this frame
  int targetFps = 60;
  bool quit = false;
  bool headless = false;
  bool fellBack = false;  // headless only because no display could be opened
  int exitCode = 0;
  bool paused = false;
  Host::FrameTimes frameTimes;  // a replay's frame times, when set
  bool screenFixed = false;     // the game's screen size no longer follows the window
  int fixedW = 0, fixedH = 0;
  double firstFrame = -1;  // seconds from the process's start to the first presented frame
};

// Taken while the program's statics are made, before main: the start the first frame is timed from.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

HostState& S() {
  static HostState s;
  return s;
}

void OnSignal(int) { g_signalQuit = true; }

}  // namespace

bool InvisibleDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

namespace {

template <class F>
void ForEachBehaviour(F&& fn) {
  auto& list = HostRegistry::List();
  size_t n = list.size();  // behaviours created during the walk join next time
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = list[i]) fn(b);
  HostRegistry::Compact();
}

}  // namespace

void HostPause(bool paused) {
  if (S().paused == paused) return;
  S().paused = paused;
  Audio::SetPaused(paused);
  ForEachBehaviour([paused](Behaviour* b) { GuardedCall([b, paused] { b->OnPause(paused); }); });
}

namespace {

#ifndef __EMSCRIPTEN__
// Sleeps until the next frame is due on the pacer's grid. No spinning: the thread
// wakes a fraction of a millisecond late at worst, and the grid takes that back from
// the following wait, so the pace stays even.
void Limit(FramePacer& pacer) {
  const int fps = S().targetFps;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  pacer.SetPeriod(fps > 0 ? freq / uint64_t(fps) : 0);
  const uint64_t wait = pacer.Wait(SDL_GetPerformanceCounter());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(int64_t(double(wait) * 1e9 / double(freq))));
}
#endif

}  // namespace

void HostBeginAndStep() {
  // Every behaviour new this frame begins before any of this frame's steps.
  ForEachBehaviour([](Behaviour* b) {
    if (!b->Begun) {
      b->Begun = true;
      GuardedCall([b] { b->Begin(); });
    }
  });
  ForEachBehaviour([](Behaviour* b) {
    if (b->Begun) GuardedCall([b] { b->Step(); });
  });
}

void HostDispatchInterface(const Event& e) {
  // One pass per event shared by every behaviour, so an event used by one is used for all.
  Gui::BeginPass(e);
  ForEachBehaviour([](Behaviour* b) {
    if (b->Begun) GuardedCall([b] { b->OnInterface(); });
  });
  Gui::EndPass();
}

void Host::SetTargetFrameRate(int fps) { S().targetFps = fps; }
int Host::TargetFrameRate() { return S().targetFps; }
double Host::FirstFrameSeconds() { return S().firstFrame; }

void Host::Quit() { S().quit = true; }

void Host::Reset() { S() = HostState{}; }
bool Host::QuitRequested() { return S().quit || g_signalQuit; }
bool Host::Headless() { return S().headless; }
bool Host::FellBackHeadless() { return S().fellBack; }
void Host::SetExitCode(int code) { S().exitCode = code; }
const std::vector<std::string>& Host::Args() { return S().args; }
void Host::CaptureScreenshot(const std::string& path) { S().shots.push_back(path); }
void Host::SetFrameTimes(FrameTimes f) { S().frameTimes = std::move(f); }
void Host::FixScreen(int w, int h, Rect safe) {
  HostState& st = S();
  st.screenFixed = true;
  st.fixedW = w;
  st.fixedH = h;
  Screen::Set(w, h, safe);
}
const char* Host::PlatformName() {
#if defined(__ANDROID__)
  return "android";
#elif defined(__EMSCRIPTEN__)
  return "web";
#else
  return "linux";
#endif
}

namespace {

// What the frame loop holds between frames.
struct LoopState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<OffscreenTarget> offscreen;
  std::unique_ptr<RenderBackend> backend;
  int w = 0, h = 0;
  uint64_t freq = 1, last = 0;
  bool audioDue = false;  // the sound device is still to be opened
#ifndef __EMSCRIPTEN__
  FramePacer pacer;
#endif
};

LoopState& L() {
  static LoopState l;
  return l;
}

}  // namespace

int HostOpen(int argc, char** argv, Host::BootstrapHook bootstrap, const HostOptions& opt) {
  HostState& st = S();
  st = HostState{};
  g_signalQuit = false;
  for (int i = 0; i < argc; ++i) st.args.emplace_back(argv[i]);
  if (!opt.Assets.empty()) Assets::SetRoot(opt.Assets);
  Rand::Seed(opt.Seeded ? opt.Seed : uint64_t(SDL_GetPerformanceCounter()));
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  LoopState& l = L();
  l = LoopState{};
  SDL_Window*& window = l.window;
  SDL_Renderer*& renderer = l.renderer;
  st.headless = opt.Headless;
  if (!st.headless) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // SDL's software renderer would otherwise present through an OpenGL texture, which
    // on a machine without a GPU loads a software GL (LLVM and all, about 100 MiB) only
    // to copy one picture a frame. Where the video driver can show a window surface
    // itself (X11) it now does; elsewhere SDL still takes the texture path.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // SDL falls back to drivers that show nothing; a window there would be a real-time
    // run nobody sees, so they count as no display.
    const char* why = "no display could be opened";
    if (video && InvisibleDriver(SDL_GetCurrentVideoDriver())) {
      why = "the only video driver is SDL's invisible one";
    } else if (video) {
      window = SDL_CreateWindow("Soakbill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt.Width,
                                opt.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (window) {
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
      if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer) why = "no renderer could draw in the window";
    }
    if (!renderer) {
      if (window) SDL_DestroyWindow(window);
      window = nullptr;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      // Headless, the clock runs as fast as the machine: a run of the player's own
      // would fast-forward the save. Only a timed or scripted run goes on, saving nothing.
      if (!opt.Automated) {
        std::fprintf(stderr,
                     "soakbill: %s, so the game cannot be shown. To run without a window, give -headless "
                     "(it plays on a virtual clock, as fast as the machine allows); with -fresh it saves nothing.\n",
                     why);
        SDL_Quit();
        return Host::NoDisplayExit;
      }
      std::fprintf(stderr, "soakbill: %s; running headless, and this run saves nothing\n", why);
      st.headless = true;
      st.fellBack = true;
    }
  }
  // The sound device opens after the first frame is shown: the picture need not wait
  // for it, and sounds asked for meanwhile wait in the mixer.
  Audio::Init(false);
  l.audioDue = !st.headless;

  l.w = opt.Width;
  l.h = opt.Height;
  if (window) SDL_GetRendererOutputSize(renderer, &l.w, &l.h);
  if (st.headless) {
    l.offscreen = OffscreenTarget::Create(l.w, l.h);
    renderer = l.offscreen ? l.offscreen->Renderer() : nullptr;
  }
  Screen::Set(l.w, l.h);
  if (renderer) l.backend = std::make_unique<RenderBackend>(renderer);

  Time::Reset();
  if (bootstrap) GuardedCall(bootstrap);

  l.freq = SDL_GetPerformanceFrequency();
  l.last = SDL_GetPerformanceCounter();
  ResetSdlPointer();
  return 0;
}

bool HostFrame() {
  HostState& st = S();
  LoopState& l = L();
  SDL_Window* window = l.window;
  SDL_Renderer*& renderer = l.renderer;
  int& w = l.w;
  int& h = l.h;
  if (Host::QuitRequested()) return false;
  // Input: every pointer and key event is one interface pass.
  SDL_Event ev;
  while (window && SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: st.quit = true; break;
      case SDL_APP_WILLENTERBACKGROUND: HostPause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: HostPause(false); break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: HostPause(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: HostPause(false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            SDL_GetRendererOutputSize(renderer, &w, &h);
            if (!st.screenFixed) Screen::Set(w, h);
            break;
          default: break;
        }
        break;
      default: {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        Event ge;
        if (EventFromSdl(ev, ge, float(w) / float(ww > 0 ? ww : 1))) HostDispatchInterface(ge);
      }
    }
  }
  if (st.quit) return false;
  if (st.paused) {
#ifndef __EMSCRIPTEN__
    SDL_WaitEventTimeout(nullptr, 100);
#endif  // (a page's frames stop by themselves while it is hidden)
    l.last = SDL_GetPerformanceCounter();
    return true;
  }

  uint64_t now = SDL_GetPerformanceCounter();
  // The first frame starts the clock at zero; every later one advances it.
  double realDt = st.headless ? 1.0 / 60.0 : double(now - l.last) / double(l.freq);
  if (st.frameTimes && Time::FrameCount() > 0) realDt = st.frameTimes(Time::FrameCount() + 1, realDt);
  Time::Advance(Time::FrameCount() == 0 ? 0.0 : realDt);
  l.last = now;
  HostBeginAndStep();
  Scene::Flush();  // nodes destroyed during the step are freed here, outside any walk
  Http::Poll();

  // Headless frames draw nothing unless a screenshot is due: automated runs go as
  // fast as the machine allows.
  bool draw = !st.headless || !st.shots.empty();
  if (draw && st.headless && st.screenFixed && l.offscreen &&
      (l.offscreen->Width() != st.fixedW || l.offscreen->Height() != st.fixedH)) {
    // The picture takes the size the game was given; textures upload again to the new target.
    l.backend.reset();
    l.offscreen = OffscreenTarget::Create(st.fixedW, st.fixedH);
    renderer = l.offscreen ? l.offscreen->Renderer() : nullptr;
    if (renderer) l.backend = std::make_unique<RenderBackend>(renderer);
  }
  if (draw) {
    HostDispatchInterface(Event::Plain(EventType::Layout));
    HostDispatchInterface(Event::Plain(EventType::Repaint));
    if (l.backend) {
      l.backend->RenderFrame(Gui::DrawList());
      for (const auto& path : st.shots)
        if (!l.backend->SavePng(path)) Logs::Warning("screenshot failed: " + path);
      if (window) {
        SDL_RenderPresent(renderer);
        if (st.firstFrame < 0)
          st.firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
      }
    }
    st.shots.clear();
  }
  Gui::DrawList().Clear();
  if (l.audioDue) {
    l.audioDue = false;
    Audio::Init(true);
  }
#ifndef __EMSCRIPTEN__
  if (!st.headless) Limit(l.pacer);  // the browser paces its own frames
#endif
  return !Host::QuitRequested();
}

int HostClose() {
  LoopState& l = L();
  ForEachBehaviour([](Behaviour* b) { GuardedCall([b] { b->OnQuit(); }); });
  Scene::Clear();
  Http::Shutdown();
  Audio::Shutdown();
  // Cached text textures release their SDL copies through the backend, so they go first.
  Gui::ReleaseCaches();
  l.backend.reset();
  l.offscreen.reset();
  if (l.window) {
    SDL_DestroyRenderer(l.renderer);
    SDL_DestroyWindow(l.window);
  }
  l = LoopState{};
  SDL_Quit();
  return S().exitCode;
}

#ifndef __EMSCRIPTEN__
// The browser's Run is in host_web.cpp: there the page's animation frames drive HostFrame.
int Host::Run(int argc, char** argv, BootstrapHook bootstrap, const HostOptions& opt) {
  if (int refused = HostOpen(argc, argv, bootstrap, opt)) return refused;
  while (HostFrame()) {
  }
  return HostClose();
}
#endif

}  // namespace sb
