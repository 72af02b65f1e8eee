// Cached text for the interface: line layouts (measurements) and rendered lines.
//
// Contract:
// - Layout(font, px, bold, wrapWidth, text) breaks text into lines at px: "\n" always
//   breaks; with wrapWidth > 0 lines also break at spaces, between ideographs, and
//   inside a word (Hangul included) only when the word alone is wider than a line.
//   Spaces where a wrapped line breaks are dropped. Empty text is one empty line.
// - Line(font, px, bold, text) is one line rasterised at px (see Font::Render).
// - Both are cached by (font, pixel size, bold, [wrap width,] text) in bounded
//   least-recently-used stores: a repeated request renders nothing, measures
//   nothing and allocates nothing.
// - Lines used since the last BeginRepaint() are never evicted (the draw list still
//   points at their textures), so the line store may briefly exceed its bounds
//   when a single repaint draws more distinct text than they allow.
// - References returned stay valid until the next call to the same store; texture
//   pointers in a returned line stay valid until that line is evicted.
// - Single-threaded. Stats() counts work done, for tests and benchmarks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/font.h"
#include "platform/texture.h"

namespace sb {

struct TextLine {
  TexturePtr Tex;  // null for an empty line
  int Width = 0, Height = 0;
};

struct LineSpan {
  uint32_t Begin = 0, Length = 0;  // bytes into the laid-out text
  float Width = 0;                 // pixels at the layout's size
};

struct TextLayout {
  std::vector<LineSpan> Lines;
  float Width = 0;     // widest line, pixels
  int LineHeight = 0;  // baseline to baseline, pixels
};

struct TextCacheStats {
  int64_t Renders = 0, LineHits = 0;    // lines rasterised / served from the store
  int64_t Layouts = 0, LayoutHits = 0;  // layouts measured / served from the store
  int64_t Evictions = 0;
};

class TextCache {
 public:
  static constexpr size_t DefaultLines = 1024;
  // RGBA bytes of rendered lines, by size. The renderer holds a copy of each; the
  // line's own pixels go once uploaded (Texture::Remake) and are rendered again only
  // when read. A 1080x1920 interface draws about 1 MiB of text a frame.
  static constexpr size_t DefaultBytes = size_t(8) << 20;
  static constexpr size_t DefaultLayouts = 2048;

  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The store the interface toolkit draws from.
  static TextCache& Shared();

  const TextLayout& Layout(Font& font, int px, bool bold, float wrapWidth, std::string_view text);
  const TextLine& Line(Font& font, int px, bool bold, std::string_view text);
  // Starts a new repaint: lines from the previous one may be evicted again.
  void BeginRepaint();
  void SetLimits(size_t lines, size_t bytes, size_t layouts);
  // Drops everything (the render backend's copies go with the textures).
  void Clear();

  size_t LineCount() const;
  size_t LineBytes() const;
  const TextCacheStats& Stats() const { return _stats; }

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  TextCacheStats _stats;
};

// Line breaking on its own, uncached (the layout store calls it on a miss).
void BreakLines(Font& font, int px, bool bold, float wrapWidth, std::string_view text, TextLayout& out);

}  // namespace sb
