/*
 * Packs a JSON text into one checksummed line of text and unpacks it again. Encode hashes the
 * finished prefix, version and base64, so Decode can recompute the check over everything before
 * the last dash. Decode strips blanks first, then compares the check, and only then reads the
 * version and the data. No state is kept between calls.
 */
#include "persistence/save_code.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace sb {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Entry i is the CRC of that one byte, shifted out low bit first: 128 shifts down to 1 in seven
// steps, and the eighth yields 0xEDB88320 itself.
constexpr std::array<uint32_t, 256> CrcTable = [] {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}();

// Leading zeros are kept (0x1f gives "0000001f"), because Decode insists on exactly eight
// characters and compares them as text.
std::string Hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

}  // namespace

uint32_t SaveCode::Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = CrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string SaveCode::Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n =
        uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    for (int k = 3; k >= 0; --k) out += Alphabet[(n >> (6 * k)) & 63];
  }
  const size_t rest = bytes.size() - i;
  // One byte left over gives two characters and "==", two give three and "=": "M" becomes "TQ==".
  if (rest > 0) {
    uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
    if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += Alphabet[(n >> 18) & 63];
    out += Alphabet[(n >> 12) & 63];
    out += rest == 2 ? Alphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> SaveCode::FromBase64(std::string_view text) {
  // Empty text passes and yields an empty string; Decode refuses that case itself.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int s[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + size_t(k)];
      // Padding only at the very end, and only in the last two places.
      if (c == '=' && last && k >= 2) {
        s[k] = 0;
        ++pad;
        continue;
      }
      // Once a '=' has been seen only another may follow, so "TQ=x" is refused.
      if (pad > 0 || (s[k] = SextetOf(c)) < 0) return std::nullopt;
    }
    const uint32_t n = uint32_t(s[0]) << 18 | uint32_t(s[1]) << 12 | uint32_t(s[2]) << 6 | uint32_t(s[3]);
    out += char((n >> 16) & 0xFF);
    if (pad < 2) out += char((n >> 8) & 0xFF);
    if (pad < 1) out += char(n & 0xFF);
  }
  return out;
}

std::string SaveCode::Encode(std::string_view json, int version) {
  std::string body(Prefix);
  body += std::to_string(version);
  body += '-';
  body += Base64(json);
  return body + "-" + Hex8(Crc32(body));
}

std::optional<SaveCode::Contents> SaveCode::Decode(std::string_view code) {
  if (code.size() > MaxChars) return std::nullopt;
  std::string s;
  s.reserve(code.size());
  for (char c : code)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') s += c;

  // The shortest code adds a version digit, two dashes, one data character and eight check digits,
  // 12 in all. This also puts the last dash beyond the prefix, so cutting the prefix off body
  // below cannot throw.
  if (s.size() < Prefix.size() + 12 || std::string_view(s).substr(0, Prefix.size()) != Prefix)
    return std::nullopt;
  const size_t checkDash = s.rfind('-');
  if (checkDash == std::string::npos || s.size() - checkDash - 1 != 8) return std::nullopt;
  const std::string_view body = std::string_view(s).substr(0, checkDash);
  if (Hex8(Crc32(body)) != std::string_view(s).substr(checkDash + 1)) return std::nullopt;

  const std::string_view rest = body.substr(Prefix.size());
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0) return std::nullopt;
  Contents out;
  const auto r = std::from_chars(rest.data(), rest.data() + dash, out.Version);
  // The number must fill the whole space up to the dash: "1x" stops early, and an overflow sets
  // ec.
  if (r.ec != std::errc() || r.ptr != rest.data() + dash || out.Version < 1) return std::nullopt;
  std::optional<std::string> json = FromBase64(rest.substr(dash + 1));
  if (!json || json->empty()) return std::nullopt;
  out.Json = std::move(*json);
  return out;
}

}  // namespace sb
