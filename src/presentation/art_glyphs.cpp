// The bitmap font of the damage numbers: one picture per character, looked up once.
#include <string>

#include "presentation/art.h"
#include "platform/utf8.h"

namespace sb {

namespace {

// Appends c as UTF-8: glyph keys are the character itself.
void AppendUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    // Two bytes carry 11 bits, the top five in the lead byte: U+00E9 becomes C3 A9.
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | ((c >> 18) & 0x07));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}


}  // namespace

SpritePtr Art::FindGlyph(const char* prefix, char32_t c) {
  std::string key = prefix;
  if (c == U'+')
    key += "plus";
  else if (c == U'.')
    key += "dot";
  else
    AppendUtf8(key, c);
  return Load(key);
}

SpritePtr Art::Glyph(char32_t c) {
  // A stored null is a hit too, so a character without a picture is not searched for again until
  // Reset.
  if (auto it = _glyphs.find(c); it != _glyphs.end()) return it->second;
  SpritePtr s = FindGlyph("font/g_", c);
  _glyphs.emplace(c, s);
  return s;
}

SpritePtr Art::Glyph(char32_t c, bool crit) {
  if (!crit) return Glyph(c);
  if (auto it = _critGlyphs.find(c); it != _critGlyphs.end()) return it->second;
  SpritePtr s = FindGlyph("font/c_", c);
  // The fallback is kept under the critical map as well, even when null, so the c_ picture is
  // tried once per character.
  if (!s) s = Glyph(c);
  _critGlyphs.emplace(c, s);
  return s;
}

bool Art::HasGlyphs() {
  if (_hasGlyphs < 0) {
    // Starts from yes; the first digit without a glyph sets 0, which also ends the loop.
    _hasGlyphs = 1;
    for (char32_t d = U'0'; d <= U'9' && _hasGlyphs == 1; ++d)
      if (!Glyph(d)) _hasGlyphs = 0;
  }
  return _hasGlyphs == 1;
}

bool Art::GlyphText(std::string_view t) {
  if (t.empty() || !HasGlyphs()) return false;
  // Utf8Next advances i by at least one byte, so the loop ends. A malformed byte arrives as U+FFFD
  // and fails the text unless that character has a glyph.
  for (size_t i = 0; i < t.size();)
    if (!Glyph(Utf8Next(t, i))) return false;
  return true;
}

}  // namespace sb
