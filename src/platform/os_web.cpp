// The browser's side of Os: the data folder kept in IndexedDB, the page's clipboard.
//
// The data folder is emscripten's IDBFS, mounted by host_web.cpp before the game starts
// and read from IndexedDB then. Files live in memory; PersistDataDir sends the folder
// back to IndexedDB in the background. Sends never overlap: one asked for while another
// runs follows it, so the last save always reaches the disk.
#include <emscripten.h>

#include <string>

#include "platform/os.h"

namespace sb {

namespace {

std::string& OwnClipboard() {
  static std::string text;
  return text;
}

// clang-format off
EM_JS(void, WebPersist, (), {
  var p = Module.soakbillPersist || (Module.soakbillPersist = {running: false, again: false});
  if (!Module.soakbillPersistent) return;  // a throw-away run keeps nothing
  if (p.running) { p.again = true; return; }
  p.running = true;
  var run = function() {
    FS.syncfs(false, function(err) {
      if (err) console.warn('soakbill: the save did not reach IndexedDB: ' + err);
      if (p.again) { p.again = false; run(); return; }
      p.running = false;
      if (Module.onSoakbillPersisted) Module.onSoakbillPersisted();
    });
  };
  run();
});

EM_JS(void, WebCopy, (const char* text), {
  var t = UTF8ToString(text);
  Module.soakbillClipboard = t;
  try {
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(t).catch(function() {});
  } catch (e) {}
});

// What the page last copied, had pasted into it or read from the system; a read of the
// system's clipboard starts now and serves the next call.
EM_JS(char*, WebPasted, (), {
  try {
    if (navigator.clipboard && navigator.clipboard.readText)
      navigator.clipboard.readText().then(function(t) { Module.soakbillClipboard = t; }).catch(function() {});
  } catch (e) {}
  var t = Module.soakbillClipboard;
  if (typeof t !== 'string') return 0;
  var n = lengthBytesUTF8(t) + 1;
  var p = _malloc(n);
  stringToUTF8(t, p, n);
  return p;
});
// clang-format on

}  // namespace

void Os::PersistDataDir() { WebPersist(); }

void Os::SetClipboard(std::string_view text) {
  OwnClipboard().assign(text);
  WebCopy(OwnClipboard().c_str());
}

std::string Os::Clipboard() {
  if (char* t = WebPasted()) {
    OwnClipboard() = t;
    free(t);
  }
  return OwnClipboard();
}

}  // namespace sb
