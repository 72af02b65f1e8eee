// The screen (or window) the game draws into.
//
// Contract:
// - Width() and Height() are in pixels of the drawable area; the host updates them
//   before every frame and every interface event, so they are valid inside both.
// - SafeArea() is in pixels with its origin at the BOTTOM-left, as phone platforms
//   report it; on the desktop it is the whole screen.
// - Set() is for the host and for tests; nothing else calls it.
#pragma once
#include "platform/math.h"

namespace sb {

class Screen {
 public:
  static int Width() { return _w; }
  static int Height() { return _h; }
  static Rect SafeArea() { return _safe; }
  static void Set(int w, int h) { Set(w, h, Rect(0, 0, float(w), float(h))); }
  static void Set(int w, int h, Rect safe) {
    _w = w > 0 ? w : 1;
    _h = h > 0 ? h : 1;
    _safe = safe;
  }

 private:
  static inline int _w = 540, _h = 960;
  static inline Rect _safe{0, 0, 540, 960};
};

}  // namespace sb
