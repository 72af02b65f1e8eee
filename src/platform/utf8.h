// UTF-8 stepping for the text code: decode one code point at a time.
//
// Contract:
// - Utf8Next reads the code point starting at byte i and advances i past it. Bytes
//   that are not valid UTF-8 come back as U+FFFD one byte at a time, so a broken
//   string still advances and never reads past its end.
// - Nothing allocates; nothing here knows about fonts.
#pragma once
#include <cstddef>
#include <string_view>

namespace sb {

inline char32_t Utf8Next(std::string_view s, size_t& i) {
  constexpr char32_t Bad = 0xFFFD;
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return Bad;
  }
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + k);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return Bad;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

// Hangul syllables and jamo: Korean words keep together and break only when too long.
inline bool IsHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Ideographs and kana: a line may break between any two of them.
inline bool IsCjkBreakable(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3040 && c <= 0x30FF) ||
         (c >= 0xF900 && c <= 0xFAFF);
}

}  // namespace sb
