// The save code: a player's whole record as one line of text to copy to another
// device or keep aside, "SOAKBILL-v<version>-<record>-<check>".
//
// <record> is the record's JSON in base64 (standard alphabet, padded), <check> the
// CRC-32 of everything before it as eight lower-case hex digits, so a code cut short,
// mistyped or edited by hand is refused before any of it is read. Blanks and line
// breaks that a messenger or a mail adds are ignored when reading. Whether the JSON
// inside is a valid record is the save's own question, asked after this one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

struct SaveCode {
  static constexpr std::string_view Prefix = "SOAKBILL-v";
  // Longer pastes are refused unread: a real record is a few kilobytes.
  static constexpr size_t MaxChars = size_t(1) << 20;

  struct Contents {
    int Version = 0;
    std::string Json;
  };

  static std::string Encode(std::string_view json, int version);
  // The version and the JSON of a code whose form and check agree; nothing otherwise.
  static std::optional<Contents> Decode(std::string_view code);

  static std::string Base64(std::string_view bytes);
  // Nothing for a text that is not padded base64.
  static std::optional<std::string> FromBase64(std::string_view text);
  static uint32_t Crc32(std::string_view bytes);
};

}  // namespace sb
