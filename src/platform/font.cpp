#include "platform/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/font_system.h"
#include "platform/log.h"
#include "platform/utf8.h"

namespace sb {

namespace {

// Each size of a face costs a FreeType face and a glyph cache; a zoom animation
// would otherwise open one per frame. The interface uses about twenty sizes over a
// session, but the text cache asks the font only for text it has not seen.
constexpr size_t MaxOpenSizes = Font::MaxOpenFaces;

// A face opened only to see that its file loads waits here for the first font that
// opens that file, which resizes it: opening a face of a large Korean collection costs
// about a millisecond, resizing one almost nothing. One face per file and index.
struct SpareFace {
  std::string Path;
  int Index = 0;
  TTF_Font* Ttf = nullptr;
};
std::vector<SpareFace>& Spares() {
  static std::vector<SpareFace> spares;
  return spares;
}

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  // Faces left from before a TTF_Quit went with FreeType.
  Spares().clear();
  if (TTF_Init() == 0) return true;
  static bool reported = false;
  if (!reported) Logs::Error(std::string("text rendering unavailable: ") + TTF_GetError());
  reported = true;
  return false;
}

bool Loads(const std::string& path, int index) {
  if (!EnsureTtf()) return false;
  for (const SpareFace& s : Spares())
    if (s.Path == path && s.Index == index) return true;
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, index);
  if (!f) return false;
  Spares().push_back({path, index, f});
  return true;
}

// The face of path and index at px: the spare one resized when there is one, else opened.
TTF_Font* OpenFace(const std::string& path, int index, int px) {
  auto& spares = Spares();
  for (auto it = spares.begin(); it != spares.end(); ++it) {
    if (it->Path != path || it->Index != index) continue;
    TTF_Font* f = it->Ttf;
    spares.erase(it);
    if (TTF_SetFontSize(f, px) == 0) return f;
    TTF_CloseFont(f);
    break;
  }
  return TTF_OpenFontIndex(path.c_str(), px, index);
}

struct DefaultSlot {
  FontPtr Font;
  bool Resolved = false;
};
DefaultSlot& TheDefault() {
  static DefaultSlot slot;
  return slot;
}

uint32_t NextFontId() {
  static uint32_t next = 0;
  return ++next;
}

}  // namespace

struct Font::Impl {
  // Lives as long as the font: a rendered line paints itself again only while it does.
  std::shared_ptr<int> Alive = std::make_shared<int>(0);
  struct Face {
    int Px = 0;
    bool Bold = false;
    TTF_Font* Ttf = nullptr;
    uint64_t LastUse = 0;
  };
  // A stretch of a line drawn with one face: the font's own, or the fallback's.
  struct Run {
    size_t Begin, End;
    bool Fallback;
  };
  std::vector<Face> Faces;
  uint64_t Clock = 0;
  std::string Scratch;  // TTF wants NUL-terminated text; capacity is kept
  std::vector<Run> Runs;

  TTF_Font* Open(Font& font, int px, bool bold) {
    px = ClampPixelSize(px);
    ++Clock;
    for (Face& f : Faces)
      if (f.Px == px && f.Bold == bold) {
        f.LastUse = Clock;
        return f.Ttf;
      }
    if (!EnsureTtf()) return nullptr;
    // Once the sizes are all taken, the least recently used face of the same style
    // changes size: opening a font file again (a large collection for Korean) costs
    // far more than resizing a face already open.
    if (Faces.size() >= MaxOpenSizes) {
      Face* oldest = nullptr;
      for (Face& f : Faces)
        if (f.Bold == bold && (!oldest || f.LastUse < oldest->LastUse)) oldest = &f;
      if (oldest && TTF_SetFontSize(oldest->Ttf, px) == 0) {
        oldest->Px = px;
        oldest->LastUse = Clock;
        return oldest->Ttf;
      }
    }
    bool realBold = bold && font.HasBoldFace();
    const std::string& path = realBold ? font._boldPath : font._path;
    TTF_Font* ttf = OpenFace(path, realBold ? font._boldIndex : font._index, px);
    if (!ttf) {
      Logs::Warning("font " + path + " does not open at " + std::to_string(px) + " px: " + TTF_GetError());
      return nullptr;
    }
    if (bold && !realBold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    if (Faces.size() >= MaxOpenSizes) {
      auto oldest = std::min_element(Faces.begin(), Faces.end(),
                                     [](const Face& a, const Face& b) { return a.LastUse < b.LastUse; });
      TTF_CloseFont(oldest->Ttf);
      Faces.erase(oldest);
    }
    Faces.push_back({px, bold, ttf, Clock});
    return ttf;
  }

  const char* Terminated(std::string_view text) {
    Scratch.assign(text.data(), text.size());
    return Scratch.c_str();
  }

  // Splits text into runs by which face has the glyph; false when one face does it all.
  // The fallback face is opened at px only for text the own face cannot show alone, so
  // a size the fallback never serves costs it nothing.
  bool Split(TTF_Font* own, Font* fallback, int px, bool bold, std::string_view text, TTF_Font*& fallbackTtf) {
    Runs.clear();
    fallbackTtf = nullptr;
    if (!fallback) return false;
    size_t first = 0;
    while (first < text.size()) {
      size_t next = first;
      if (!TTF_GlyphIsProvided32(own, Utf8Next(text, next))) break;
      first = next;
    }
    if (first == text.size()) return false;
    fallbackTtf = fallback->_impl->Open(*fallback, px, bold);
    if (!fallbackTtf) return false;
    if (first > 0) Runs.push_back({0, first, false});
    for (size_t i = first; i < text.size();) {
      size_t at = i;
      char32_t c = Utf8Next(text, i);
      bool useFallback = !TTF_GlyphIsProvided32(own, c) && TTF_GlyphIsProvided32(fallbackTtf, c);
      if (!Runs.empty() && Runs.back().Fallback == useFallback)
        Runs.back().End = i;
      else
        Runs.push_back({at, i, useFallback});
    }
    return Runs.size() > 1 || (Runs.size() == 1 && Runs[0].Fallback);
  }

  ~Impl() {
    // After TTF_Quit the faces are gone with FreeType; closing them would touch freed memory.
    if (!TTF_WasInit()) return;
    for (Face& f : Faces) TTF_CloseFont(f.Ttf);
  }
};

namespace {

// The fallback font for glyphs a font lacks; null when it would be the font itself.
Font* FallbackFor(Font& font, const FontPtr& chosen) {
  Font* fb = chosen ? chosen.get() : nullptr;
  if (!fb) {
    FontPtr d = Font::Default();
    fb = d.get();  // the default slot keeps it alive
  }
  return fb == &font ? nullptr : fb;
}

// Blended text as an ARGB surface; the caller frees it.
SDL_Surface* RenderSurface(TTF_Font* ttf, const char* text) {
  SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, text, SDL_Color{255, 255, 255, 255});
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// Copies a surface's coverage into the texture with its top-left at (x, top), flipping rows.
void CopyCoverage(SDL_Surface* s, Texture& tex, int x, int top) {
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  auto& px = tex.Pixels();
  for (int row = 0; row < s->h; ++row) {
    int ty = tex.Height() - 1 - (top + row);
    if (ty < 0 || ty >= tex.Height()) continue;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
    for (int col = 0; col < s->w; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= tex.Width()) continue;
      uint8_t a = uint8_t(src[col] >> 24);
      uint8_t* p = &px[(size_t(ty) * tex.Width() + tx) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = std::max(p[3], a);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace

Font::Font(std::string path, int index, std::string boldPath, int boldIndex, std::string family)
    : _id(NextFontId()),
      _path(std::move(path)),
      _boldPath(std::move(boldPath)),
      _family(std::move(family)),
      _index(index),
      _boldIndex(boldIndex),
      _impl(std::make_unique<Impl>()) {}

Font::~Font() = default;

FontPtr Font::Make(std::string path, int index, std::string boldPath, int boldIndex, std::string family) {
  return FontPtr(new Font(std::move(path), index, std::move(boldPath), boldIndex, std::move(family)));
}

FontPtr Font::FromFile(const std::string& path, int faceIndex) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
  if (!EnsureTtf()) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, faceIndex);
  if (!f) {
    Logs::Warning("font " + path + " does not load: " + TTF_GetError());
    return nullptr;
  }
  const char* fam = TTF_FontFaceFamilyName(f);
  std::string family = fam ? fam : std::filesystem::path(path).stem().string();
  if (std::none_of(Spares().begin(), Spares().end(),
                   [&](const SpareFace& s) { return s.Path == path && s.Index == faceIndex; }))
    Spares().push_back({path, faceIndex, f});
  else
    TTF_CloseFont(f);
  return Make(path, faceIndex, {}, 0, std::move(family));
}

FontPtr Font::FromSystem(const std::vector<std::string>& families) {
  for (const std::string& name : families) {
    SystemFace regular, bold;
    if (name.empty() || !MatchSystemFamily(name, SystemFace::Regular, regular)) continue;
    if (!Loads(regular.File, regular.Index)) continue;
    bool hasBold = MatchSystemFamily(name, SystemFace::Bold, bold) && bold.Weight >= SystemFace::Demibold &&
                   (bold.File != regular.File || bold.Index != regular.Index) && Loads(bold.File, bold.Index);
    if (!hasBold) bold = {};
    return Make(regular.File, regular.Index, bold.File, bold.Index, regular.Family);
  }
  return nullptr;
}

FontPtr Font::Default() {
  DefaultSlot& slot = TheDefault();
  if (slot.Resolved) return slot.Font;
  slot.Resolved = true;
  slot.Font = FromSystem({"NanumSquareRound", "Noto Sans CJK KR", "NanumGothic"});
  if (!slot.Font) {
    std::string korean = SystemKoreanFamily();
    if (!korean.empty()) slot.Font = FromSystem({korean});
  }
  if (!slot.Font) slot.Font = FromSystem({"DejaVu Sans"});
  if (!slot.Font) {
    Logs::Error("no system font found: text will not be drawn");
    return nullptr;
  }
  // The default font borrows what it lacks from a wide face of another family.
  for (const char* wide : {"Noto Sans CJK KR", "DejaVu Sans"}) {
    if (SameFamily(wide, slot.Font->Family())) continue;
    if (FontPtr fb = FromSystem({wide})) {
      slot.Font->SetFallback(fb);
      break;
    }
  }
  Logs::Info("interface font: " + slot.Font->Family());
  return slot.Font;
}

void Font::SetDefault(FontPtr font) {
  DefaultSlot& slot = TheDefault();
  slot.Font = std::move(font);
  slot.Resolved = slot.Font != nullptr;  // clearing it goes back to the system choice
}

int Font::OpenFaces() const { return int(_impl->Faces.size()); }

int Font::LineHeight(int px, bool bold) {
  TTF_Font* f = _impl->Open(*this, px, bold);
  return f ? TTF_FontLineSkip(f) : 0;
}

int Font::TextWidth(std::string_view text, int px, bool bold) {
  if (text.empty()) return 0;
  TTF_Font* own = _impl->Open(*this, px, bold);
  if (!own) return 0;
  Font* fb = FallbackFor(*this, _fallback);
  TTF_Font* fbTtf = nullptr;
  int w = 0, h = 0;
  if (!_impl->Split(own, fb, px, bold, text, fbTtf)) {
    if (TTF_SizeUTF8(own, _impl->Terminated(text), &w, &h) != 0) return 0;
    return w;
  }
  int total = 0;
  for (const Impl::Run& r : _impl->Runs) {
    std::string_view part = text.substr(r.Begin, r.End - r.Begin);
    if (r.Fallback)
      total += fb->TextWidth(part, px, bold);
    else if (TTF_SizeUTF8(own, _impl->Terminated(part), &w, &h) == 0)
      total += w;
  }
  return total;
}

TexturePtr Font::Render(std::string_view text, int px, bool bold) {
  if (text.empty()) return nullptr;
  TTF_Font* own = _impl->Open(*this, px, bold);
  if (!own) return nullptr;
  Font* fb = FallbackFor(*this, _fallback);
  TTF_Font* fbTtf = nullptr;
  if (!_impl->Split(own, fb, px, bold, text, fbTtf)) _impl->Runs.assign(1, {0, text.size(), false});

  // Runs of different faces share one baseline: the tallest ascent.
  struct Piece {
    SDL_Surface* S;
    int Ascent;
  };
  std::vector<Piece> pieces;
  int width = 0, baseline = 0;
  for (const Impl::Run& r : _impl->Runs) {
    TTF_Font* face = r.Fallback ? fbTtf : own;
    SDL_Surface* s = RenderSurface(face, _impl->Terminated(text.substr(r.Begin, r.End - r.Begin)));
    if (!s) continue;
    pieces.push_back({s, TTF_FontAscent(face)});
    width += s->w;
    baseline = std::max(baseline, TTF_FontAscent(face));
  }
  int height = 0;
  for (const Piece& p : pieces) height = std::max(height, baseline - p.Ascent + p.S->h);
  TexturePtr tex;
  if (width > 0 && height > 0) {
    tex = std::make_shared<Texture>(width, height);
    int x = 0;
    for (const Piece& p : pieces) {
      CopyCoverage(p.S, *tex, x, baseline - p.Ascent);
      x += p.S->w;
    }
    tex->Name = "text";
    // The backend keeps its own copy of the line, so ours may go after upload and be
    // rendered again on need (the same font, size and text give the same pixels).
    tex->Remake = [alive = std::weak_ptr<int>(_impl->Alive), self = this, line = std::string(text), px,
                   bold](std::vector<uint8_t>& out) {
      if (alive.expired()) return;
      if (TexturePtr again = self->Render(line, px, bold)) out = std::move(again->Pixels());
    };
  } else {
    Logs::Warning(std::string("text does not render: ") + TTF_GetError());
  }
  for (const Piece& p : pieces) SDL_FreeSurface(p.S);
  return tex;
}

}  // namespace sb
