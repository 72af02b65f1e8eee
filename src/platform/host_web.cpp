// The host in the browser: the page's animation frames drive the frame loop, and the
// page's address carries the command line.
//
// - index.html?-autoplay&-seed=3&-timescale=4 runs as `soakbill -autoplay -seed 3
//   -timescale 4`: web/shell.html turns the query into main's arguments (each "&"
//   separates an option, "=" its value, both URL-decoded), so they are checked and read
//   as on the desktop. Anyone can send such a link, so a page opened with options is a
//   throw-away run: its data folder is a memory one that is never read from IndexedDB
//   nor written to it.
// - Without options the data folder /soakbill is IndexedDB's (emscripten's IDBFS),
//   read in before the game starts; Os::PersistDataDir sends it back after each save.
// - A page that is hidden (another tab, the phone's home screen) or closed pauses every
//   behaviour at once, so the game saves, and the folder is sent on; the browser sends
//   no frames to a hidden page.
// - Sound starts on the first tap, click or key: browsers keep it off until then.
// - The page learns how the run goes from Module hooks (web/shell.html): the first
//   frame drawn, the end of the run.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host_internal.h"
#include "platform/os.h"
#include "platform/store.h"

namespace sb {

namespace {

constexpr const char* SaveFolder = "/soakbill";
constexpr const char* ThrowAwayFolder = "/run";

struct WebHost {
  std::vector<std::string> args;
  std::vector<char*> argv;
  Host::BootstrapHook bootstrap = nullptr;
  HostOptions options;
  int frames = 0;
  bool throwAway = false;
};

WebHost& W() {
  static WebHost w;
  return w;
}

// clang-format off
// Mounts the save folder and reads it in from IndexedDB; the game starts once it is there.
EM_JS(void, WebMountSaves, (const char* folder, int persistent), {
  var dir = UTF8ToString(folder);
  FS.mkdir(dir);
  Module.soakbillPersistent = !!persistent;
  if (!persistent) { setTimeout(function() { _soakbill_saves_ready(); }, 0); return; }
  FS.mount(IDBFS, {}, dir);
  FS.syncfs(true, function(err) {
    if (err) console.warn('soakbill: the saved data could not be read from IndexedDB: ' + err);
    _soakbill_saves_ready();
  });
});

// Page events that reach the host between frames; and the sound's first tap.
EM_JS(void, WebListen, (), {
  var unlock = function() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  };
  ['pointerdown', 'pointerup', 'touchend', 'keydown', 'mousedown'].forEach(function(type) {
    document.addEventListener(type, unlock, true);
  });
  document.addEventListener('visibilitychange', function() {
    _soakbill_page_hidden(document.visibilityState === 'hidden' ? 1 : 0);
  });
  window.addEventListener('pagehide', function() { _soakbill_page_hidden(1); });
  window.addEventListener('pageshow', function() {
    if (document.visibilityState !== 'hidden') _soakbill_page_hidden(0);
  });
  document.addEventListener('paste', function(e) {
    var t = e.clipboardData && e.clipboardData.getData('text');
    if (t) Module.soakbillClipboard = t;
  });
});

// A throw-away run's results (metrics.csv: the event log, summary.txt) go to the console,
// since the page's memory folder goes with the page.
EM_JS(void, WebPrintResults, (const char* folder), {
  var walk = function(dir) {
    var names;
    try { names = FS.readdir(dir); } catch (e) { return; }
    names.forEach(function(name) {
      if (name === '.' || name === '..') return;
      var p = dir + '/' + name;
      var st = FS.stat(p);
      if (FS.isDir(st.mode)) { walk(p); return; }
      if (name === 'metrics.csv' || name === 'summary.txt')
        console.log('soakbill: ' + p + '\n' + FS.readFile(p, {encoding: 'utf8'}));
    });
  };
  walk(UTF8ToString(folder));
});

EM_JS(void, WebNotify, (const char* what), {
  var hook = Module['onSoakbill'];
  if (hook) hook(UTF8ToString(what));
});
// clang-format on

void Frame() {
  if (!HostFrame()) {
    emscripten_cancel_main_loop();
    HostClose();
    Os::PersistDataDir();
    if (W().throwAway) WebPrintResults(ThrowAwayFolder);
    WebNotify("quit");
    return;
  }
  if (++W().frames == 1) WebNotify("first-frame");
}

}  // namespace

extern "C" {

// web/library_soakbill.js: asks the linker for script helpers SDL calls.
void soakbill_keep_sdl_helpers();

// Called by the page's script.

EMSCRIPTEN_KEEPALIVE void soakbill_saves_ready() {
  WebHost& w = W();
  for (std::string& a : w.args) w.argv.push_back(a.data());
  if (int refused = HostOpen(int(w.argv.size()), w.argv.data(), w.bootstrap, w.options)) {
    std::fprintf(stderr, "[error] the game could not start (%d)\n", refused);
    return;
  }
  WebListen();
  // 0: the browser's animation frames set the pace (the display's rate, none while hidden).
  emscripten_set_main_loop(Frame, 0, 0);
}

EMSCRIPTEN_KEEPALIVE void soakbill_page_hidden(int hidden) {
  HostPause(hidden != 0);
  if (hidden) Os::PersistDataDir();
}

}  // extern "C"

int Host::Run(int argc, char** argv, BootstrapHook bootstrap, const HostOptions& opt) {
  soakbill_keep_sdl_helpers();
  WebHost& w = W();
  w.bootstrap = bootstrap;
  w.options = opt;
  w.args.assign(argv, argv + argc);
  if (w.args.empty()) w.args.emplace_back("soakbill");
  const bool throwAway = w.throwAway = w.args.size() > 1;
  const char* folder = throwAway ? ThrowAwayFolder : SaveFolder;
  setenv("SOAKBILL_DATA_DIR", folder, 1);
  if (throwAway) {
    KeepPrefsInMemory();
    std::fprintf(stderr, "soakbill: opened with options: a throw-away run, the saved game is neither read nor written\n");
  }
  WebMountSaves(folder, throwAway ? 0 : 1);
  return 0;  // the page goes on; the game starts once the saves are read
}

}  // namespace sb
