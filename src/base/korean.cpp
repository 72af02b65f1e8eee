/*
 * Picks the spelling of a Korean particle from the sound that ends the word before it. With calls
 * Form, Form calls FinalOf, and FinalOf reads only the last code point, so the test for a closed
 * syllable sits in one place.
 */
#include "base/korean.h"

#include <array>
#include <cstdint>

namespace sb::Korean {

namespace {

constexpr int Rieul = 8;
// How the digits 0 to 9 end when read: 영 일 이 삼 사 오 육 칠 팔 구.
constexpr std::array<int, 10> DigitFinal = {21, 8, 0, 16, 0, 0, 1, 8, 8, 0};

// The last code point of UTF-8 text, or 0.
uint32_t LastCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  size_t i = s.size() - 1;
  while (i > 0 && (uint8_t(s[i]) & 0xC0) == 0x80) --i;
  const auto b = [&](size_t k) { return uint32_t(uint8_t(s[k])); };
  const uint32_t lead = b(i);
  const size_t n = s.size() - i;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0 && n == 2) return (lead & 0x1F) << 6 | (b(i + 1) & 0x3F);
  if ((lead & 0xF0) == 0xE0 && n == 3) return (lead & 0x0F) << 12 | (b(i + 1) & 0x3F) << 6 | (b(i + 2) & 0x3F);
  if ((lead & 0xF8) == 0xF0 && n == 4)
    return (lead & 0x07) << 18 | (b(i + 1) & 0x3F) << 12 | (b(i + 2) & 0x3F) << 6 | (b(i + 3) & 0x3F);
  // A cut-off or stray sequence gives 0, which FinalOf then reads as an open ending.
  return 0;
}

}  // namespace

int FinalOf(std::string_view word) {
  const uint32_t c = LastCodePoint(word);
  // Syllables are laid out in runs of 28, one per final, so the remainder is the final's index: 산
  // is 0xC0B0, 5296 past 0xAC00, and 5296 % 28 = 4, ㄴ.
  if (c >= 0xAC00 && c <= 0xD7A3) return int((c - 0xAC00) % 28);
  if (c >= '0' && c <= '9') return DigitFinal[c - '0'];
  return 0;
}

std::string_view Form(std::string_view word, Particle p) {
  const int f = FinalOf(word);
  const bool closed = f != 0;
  switch (p) {
    // ㄹ counts as closed everywhere but here: "1" (일, 8) takes 로, while "3" (삼, 16) takes 으로.
    case Particle::Euro: return closed && f != Rieul ? "으로" : "로";
    case Particle::Eul: return closed ? "을" : "를";
    case Particle::I: return closed ? "이" : "가";
    case Particle::Eun: return closed ? "은" : "는";
    case Particle::Gwa: return closed ? "과" : "와";
    case Particle::Ida: return closed ? "이다" : "다";
  }
  return {};
}

std::string With(std::string_view word, Particle p) {
  std::string out(word);
  out.append(Form(word, p));
  return out;
}

}  // namespace sb::Korean
