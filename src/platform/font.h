// Fonts: a typeface that measures and rasterises UTF-8 text at any pixel size.
//
// Contract:
// - A Font is a family with a regular face and, when one exists, a real bold face;
//   without one, bold is synthesised. Text is UTF-8 throughout (Hangul, Latin,
//   digits, symbols such as ◀ ▶ ▲ ▼ · ~).
// - FromFile opens a .ttf, .otf or .ttc (faceIndex picks the face of a collection).
//   A missing file gives null silently; a file that exists but does not load gives
//   null and a warning.
// - FromSystem asks the system font list for each family in turn and returns the
//   first one it really has. Substitutes offered for an unknown name are rejected:
//   the match must carry the requested name among its family names (localised
//   names such as "나눔스퀘어라운드" count), compared ignoring case and blanks.
// - Default() is a Korean-capable system face, resolved once: NanumSquareRound,
//   Noto Sans CJK KR, NanumGothic, any face for Korean, DejaVu Sans. SetDefault
//   replaces it (the game installs its own font this way). Null when there is none.
// - Glyphs the face lacks are taken from the fallback font (the default font unless
//   SetFallback names another), so symbols still show with a decorative face. The
//   default font itself falls back to a wide face of another family when there is one.
// - Per pixel size the face is opened on first use and kept (a bounded number of
//   sizes per font). Text rendering initialises itself on first use and needs no
//   window. Sizes are clamped to 1..MaxPixelSize.
// - Render gives white pixels with the glyph coverage in alpha, bottom row first
//   (as Texture requires), so a tint colours it. Empty text renders nothing.
// - Single-threaded; what it leaves out: shaping of complex scripts, colour glyphs,
//   right-to-left text, outlines and shadows.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/texture.h"

namespace sb {

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
 public:
  static constexpr int MaxPixelSize = 256;
  // Faces kept open per font, over every size and style; past it the least recently
  // used face of the style changes size. A face of a Korean collection with its glyph
  // cache is one to two MiB, but a resize empties the cache and costs some 25 new
  // lines, so the interface's usual sizes all stay open.
  static constexpr int MaxOpenFaces = 16;

  static FontPtr FromFile(const std::string& path, int faceIndex = 0);
  static FontPtr FromSystem(const std::vector<std::string>& families);
  static FontPtr Default();
  static void SetDefault(FontPtr font);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Unique for the process and never reused, so caches may key on it.
  uint32_t Id() const { return _id; }
  const std::string& Family() const { return _family; }
  const std::string& Path() const { return _path; }
  bool HasBoldFace() const { return !_boldPath.empty(); }
  // Null means "the default font".
  void SetFallback(FontPtr fallback) { _fallback = std::move(fallback); }

  // Distance between baselines of consecutive lines, in pixels at px.
  int LineHeight(int px, bool bold);
  // Advance width of one line of text in pixels at px; 0 for empty text.
  int TextWidth(std::string_view text, int px, bool bold);
  // The line rasterised at px; null for empty text or when rendering fails.
  TexturePtr Render(std::string_view text, int px, bool bold);

  // Faces open now, at most MaxOpenFaces (tests and memory figures).
  int OpenFaces() const;

  static int ClampPixelSize(int px) { return px < 1 ? 1 : (px > MaxPixelSize ? MaxPixelSize : px); }

 private:
  struct Impl;
  Font(std::string path, int index, std::string boldPath, int boldIndex, std::string family);
  static FontPtr Make(std::string path, int index, std::string boldPath, int boldIndex, std::string family);

  uint32_t _id;
  std::string _path, _boldPath, _family;
  int _index = 0, _boldIndex = 0;
  FontPtr _fallback;
  std::unique_ptr<Impl> _impl;
};

}  // namespace sb
