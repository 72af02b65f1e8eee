// Finer versions of a picture made at run time, so a shape shown large keeps a sharp,
// smooth edge instead of showing its texels as steps (nearest sampling) or blur
// (linear sampling).
//
// Contract:
// - A TextureDetail hangs on a base Texture (Texture::Detail). Level k is the same
//   picture at 2^k times the base's texels across and up, so any uv rectangle of the
//   base shows the same part of the picture on every level.
// - For(base, p) answers the texture to draw base with when one of base's texels
//   covers p output pixels: base itself while p is at most Limit, else the smallest
//   level that brings a texel back to Limit pixels or fewer, at most MaxFactor times
//   the base (and at most maxSide texels along its longer side). A draw that small
//   never changes: it keeps the base texture.
// - Levels are made by the maker on first need and kept for the screen they were made
//   for; when Screen's size changes they are dropped, and made again as draws need
//   them on the new screen. The maker runs inside the frame's drawing, so it must be
//   quick and must not touch game state.
// - Each level can remake its pixels with the maker (Texture::Remake), so its CPU copy
//   is let go once the backend has uploaded it and painted again only when read.
// - BytesHeld() counts the pixels of all levels alive, by their size (held on the CPU
//   or not; the backend keeps one copy of its own per level drawn).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/texture.h"

namespace sb {

class TextureDetail {
 public:
  // The picture at `factor` (2, 4, 8, ...) times the base's texels; null to give up
  // (the base is drawn instead).
  using Maker = std::function<TexturePtr(int factor)>;

  TextureDetail(Maker make, float limit, int maxFactor);
  ~TextureDetail();
  TextureDetail(const TextureDetail&) = delete;
  TextureDetail& operator=(const TextureDetail&) = delete;

  // maxSide caps the level's longer side (the base is always allowed).
  Texture& For(Texture& base, float pixelsPerTexel, int maxSide = 1 << 30);
  // The factor For would pick for a draw at pixelsPerTexel (1 for the base).
  int FactorFor(float pixelsPerTexel) const;
  // Levels currently alive on this detail.
  int Levels() const;
  void Drop();

  // Off, every picture is drawn from its base as if it had no finer levels: the plain
  // drawing, for pictures that compare the two.
  static inline bool Enabled = true;

  static size_t BytesHeld() { return _bytes; }
  // Levels made since the start (for tests and benchmarks).
  static int Made() { return _made; }

  const float Limit;
  const int MaxFactor;

 private:
  Maker _make;
  std::vector<TexturePtr> _levels;  // [k - 1] at 2^k times the base
  std::vector<bool> _failed;        // the maker gave up on this level for this screen
  int _screenW = 0, _screenH = 0;
  static inline size_t _bytes = 0;
  static inline int _made = 0;
};

// The texture to draw t with at pixelsPerTexel: t itself unless it has finer levels.
inline Texture& DetailFor(Texture& t, float pixelsPerTexel, int maxSide = 1 << 30) {
  return t.Detail ? t.Detail->For(t, pixelsPerTexel, maxSide) : t;
}

}  // namespace sb
