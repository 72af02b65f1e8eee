// The save code's form: what goes in comes out, up to the length limit, and a code
// damaged in any of the ways a copy, a messenger or a hand can damage it is refused whole.
#include "persistence/save_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/save_data.h"

namespace sb {
namespace {

TEST(SaveCode, Base64RoundTripsEveryLengthAndRefusesWhatIsNotBase64) {
  std::string bytes;
  for (int i = 0; i < 70; ++i) {
    EXPECT_EQ(SaveCode::FromBase64(SaveCode::Base64(bytes)), bytes) << i;
    bytes += char(i * 37);
  }
  EXPECT_EQ(SaveCode::Base64("soak"), "c29haw==");
  for (const char* bad : {"c29haw=", "c29h=aw=", "c2=haw==", "c29h*w==", "===="})
    EXPECT_FALSE(SaveCode::FromBase64(bad)) << bad;
}

TEST(SaveCode, ACodeGivesBackItsRecordAndVersionDespiteLineBreaks) {
  const std::string json = R"({"version":1,"stage":42,"name":"꽥꽥"})";
  const std::string code = SaveCode::Encode(json, 1);
  EXPECT_EQ(code.rfind("SOAKBILL-v1-", 0), 0u);
  EXPECT_EQ(SaveCode::Crc32("123456789"), 0xCBF43926u);  // the standard check value

  std::string wrapped = code;
  for (size_t i = 20; i < wrapped.size(); i += 21) wrapped.insert(i, i % 2 ? "\r\n" : " ");
  for (const std::string& c : {code, wrapped, "  " + code + "\n"}) {
    const auto back = SaveCode::Decode(c);
    ASSERT_TRUE(back) << c;
    EXPECT_EQ(back->Json, json);
    EXPECT_EQ(back->Version, 1);
  }
}

// A code may be as long as the limit, blanks included, and no longer; the record of a
// code that long, its pet slots 300,000 entries long, reads as the game holds it.
TEST(SaveCode, ACodeUpToTheLengthLimitIsReadAndItsRecordCut) {
  std::string json = R"({"version":1,"stage":3,"petOn":[3)";
  for (int i = 0; i < 150'000; ++i) json += ",-1";
  for (int i = 0; i < 150'000; ++i) json += ",3";
  json += "]}";
  const std::string code = SaveCode::Encode(json, 1);
  ASSERT_LT(code.size(), SaveCode::MaxChars);
  const size_t room = SaveCode::MaxChars - code.size();
  const struct {
    std::string Code;
    bool Read;
  } cases[] = {
      {code, true}, {code + std::string(room, ' '), true}, {std::string(room + 1, '\n') + code, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code.size());
    const auto back = SaveCode::Decode(c.Code);
    ASSERT_EQ(back.has_value(), c.Read);
    if (!back) continue;
    EXPECT_EQ(back->Json, json);
    SaveData d;
    std::vector<std::string> repairs;
    ASSERT_FALSE(ParseRecord(back->Json, d, &repairs));
    EXPECT_EQ(d.petOn, (std::vector<int>{3, -1}));
    EXPECT_EQ(repairs, (std::vector<std::string>{"petOn held 300001 entries; cut to 2"}));
  }
}

TEST(SaveCode, DamagedCodesAreRefused) {
  const std::string code = SaveCode::Encode(R"({"version":1,"stage":42})", 1);
  std::string flipped = code;
  flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
  std::string otherVersion = code;
  otherVersion[10] = '2';  // the check covers the version too
  const std::string cases[] = {
      "",
      code.substr(0, code.size() - 1),       // cut short
      code.substr(0, 30) + code.substr(31),  // a character lost inside
      flipped,                               // a character changed
      otherVersion,
      std::string("SOAKBILL-v1--").append(code.substr(code.size() - 8)),  // no record at all
      std::string("soakbill").append(code.substr(8)),                     // not the prefix
      SaveCode::Encode("", 1),                                            // an empty record
      SaveCode::Encode("{}", 0),                                          // no such version
      code + std::string(SaveCode::MaxChars, ' '),                        // far too long to be a record
  };
  for (const std::string& c : cases) EXPECT_FALSE(SaveCode::Decode(c)) << c.substr(0, 60);
}

}  // namespace
}  // namespace sb
