// The scenes the picture reference test draws, and the parts of them it does not judge.
//
// Each scene is a headless run of the game with fixed options and seed, shot at one
// moment of the game clock, at every size of ReferenceSizes. Its frames are kept in
// tests/core/reference_frames/ (tools/make_references.sh makes them again).
#pragma once
#include <string_view>
#include <vector>

namespace sb {

struct ReferenceScene {
  const char* Name;  // the file name's first part: <name>_<w>x<h>.png
  std::vector<const char*> Options;
  const char* ShotAt;  // game-clock seconds, as -shots takes them
};

struct ReferenceSize {
  int W, H;
};

// A rectangle of the frame left out of the comparison, where a change is meant: a shape
// drawn sharper, a glow drawn at another resolution. Fractions of the frame's width and
// height from its top-left corner, so one line serves every size of the same layout;
// W and H of 0 mean every size, otherwise only that one.
struct ExcludedRegion {
  std::string_view Scene;
  const char* Name;  // what the region holds, for the failure message
  int W, H;
  float X0, Y0, X1, Y1;
};

inline const std::vector<ReferenceSize>& ReferenceSizes() {
  static const std::vector<ReferenceSize> sizes = {
      {540, 960}, {720, 1280}, {1080, 1920}, {1080, 2340}, {1280, 720}};
  return sizes;
}

inline const std::vector<ReferenceScene>& ReferenceScenes() {
  static const std::vector<ReferenceScene> scenes = {
      // Stage 20 with about 470 fires, the squad of three at work.
      {"busy", {"-startstage", "20", "-squad", "3", "-autoplay", "-noboss"}, "4"},
      // The boss fight, its body filling the middle of the room.
      {"boss", {"-squad", "3", "-panel", "goboss"}, "4"},
      // The forest: its scenery and its crowd of fires.
      {"forest", {"-squad", "3", "-forest"}, "4"},
  };
  return scenes;
}

// Empty while the pictures are meant to stay as they are; a change that redraws a shape
// on purpose adds its region here, e.g.
//   {"boss", "the boss body", 0, 0, 0.30f, 0.05f, 0.85f, 0.50f},
inline const std::vector<ExcludedRegion>& ExcludedRegions() {
  static const std::vector<ExcludedRegion> regions = {};
  return regions;
}

}  // namespace sb
