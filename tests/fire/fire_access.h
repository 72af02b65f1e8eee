// Test access to a fire's private state: one reference per field a test needs.
#pragma once
#include "fire/fire_imp.h"

namespace sb {

// Holds a reference, so the fire must outlive it. Writes go straight to the fields and skip what
// the fire's own methods do with them, such as counting a hit.
struct FireImpAccess {
  FireImp& f;
  float& Punch() { return f._punch; }
  double& LastPunch() { return f._lastPunch; }
  static double BarShowSeconds() { return FireImp::BarShowSeconds; }
  int& Hits() { return f._hits; }
  float& LaughT() { return f._laughT; }
  float& LaughNext() { return f._laughNext; }
  float& BlinkT() { return f._blinkT; }
  float& FadeT() { return f._fadeT; }
  float& Seed() { return f._seed; }
  float& BaseSize() { return f._baseSize; }
  float& Depth() { return f._depth; }
  float& DieDur() { return f._dieDur; }
  float& BarTop() { return f._barTop; }
  float& BarW() { return f._barW; }
  int& Frame() { return f._frame; }
  std::vector<SpritePtr>& Anim() { return f._anim; }
  // Null on a fire built without nodes. Of the pointers below, Heat is null on ordinary fires, Bar
  // on bosses, and FadeLayer without a sixteen-frame set.
  SpriteRenderer* Main() { return f._main; }
  SpriteRenderer* FadeLayer() { return f._fade; }
  SpriteRenderer* Heat() { return f._heat; }
  SpriteRenderer* Bar() { return f._bar; }
  SpriteRenderer* BarFill() { return f._barFill; }
  std::vector<Node*>& Wobblers() { return f._wobblers; }
};

}  // namespace sb
