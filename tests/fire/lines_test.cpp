// Speech decks and banner lines: no quick repeats, the room's lines mixed with the
// general ones, and the banners filled in.
#include "fire/lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fire/line_tables.h"
#include "platform/random.h"
#include "test_context.h"

namespace sb {
namespace {

// Six different texts, because the deck test compares strings: a text given twice here would look
// like a repeat even if the deck had drawn two separate entries.
std::vector<std::string> Six() { return {"a", "b", "c", "d", "e", "f"}; }

TEST(LineDeckTest, GivesEveryLineOnceBeforeAnyRepeatAndNeverTwiceInARow) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Rand::Seed(seed);
    // One deck serves all thirty rounds, and the last line is carried from round to round, so the
    // first draw of a round is also compared with the final draw of the round before. That seam is
    // where a plain reshuffle could give the same line twice in a row.
    LineDeck deck(Six());
    std::string last;
    for (int round = 0; round < 30; ++round) {
      // Each round must draw exactly as many lines as the deck holds. Otherwise the set would
      // straddle two shuffles and report repeats that are allowed.
      std::set<std::string> seen;
      for (int i = 0; i < 6; ++i) {
        const std::string line = deck.Next();
        EXPECT_NE(line, last) << "seed " << seed << " round " << round;
        EXPECT_TRUE(seen.insert(line).second) << "repeat within a shuffle, seed " << seed;
        last = line;
      }
      EXPECT_EQ(seen.size(), 6u);
    }
  }
}

// With two lines the rule leaves no freedom: after x, y the next shuffle has to begin with x
// again, so the order never changes.
TEST(LineDeckTest, TwoLinesAlternateAcrossReshuffles) {
  Rand::Seed(3);
  LineDeck deck({"x", "y"});
  std::string prev = deck.Next();
  for (int i = 0; i < 200; ++i) {
    const std::string line = deck.Next();
    ASSERT_NE(line, prev) << "draw " << i;
    prev = line;
  }
}

TEST(LineDeckTest, OneLineRepeatsAndAnEmptyDeckAnswersNothing) {
  LineDeck one({"only"});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(one.Next(), "only");
  LineDeck none;
  EXPECT_EQ(none.Next(), "");
  EXPECT_EQ(none.Next(), "");
}

// The speech decks are the process's own: the context starts each test on fresh ones.
class LinesTest : public TestContext {};

TEST_F(LinesTest, HelpMixesTheRoomsLinesWithTheGeneralOnes) {
  Rand::Seed(11);
  const auto& room = LineTables::HelpBy[size_t(RoomType::Library)];
  int byRoom = 0, general = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string line = Lines::HelpFor(RoomType::Library);
    const bool inRoom = std::find(room.begin(), room.end(), line) != room.end();
    const bool inGeneral = std::find(LineTables::Help.begin(), LineTables::Help.end(), line) != LineTables::Help.end();
    // A line that stands in both tables passes here and is counted for the room.
    ASSERT_TRUE(inRoom || inGeneral) << line;
    (inRoom ? byRoom : general)++;
  }
  // Half and half, give or take chance.
  EXPECT_GT(byRoom, 140);
  // An even split of 400 draws gives about 200 each with a standard deviation of 10, so 140 leaves
  // six deviations for chance.
  EXPECT_GT(general, 140);
}

TEST_F(LinesTest, ThanksComeFromTheRoomOrTheGeneralDeck) {
  Rand::Seed(12);
  for (int t = 0; t < RoomTypeCount; ++t) {
    const auto& room = LineTables::ThanksBy[size_t(t)];
    for (int i = 0; i < 20; ++i) {
      const std::string line = Lines::ThanksFor(RoomType(t));
      const bool ok = std::find(room.begin(), room.end(), line) != room.end() ||
                      std::find(LineTables::Thanks.begin(), LineTables::Thanks.end(), line) != LineTables::Thanks.end();
      EXPECT_TRUE(ok) << line;
    }
  }
}

TEST_F(LinesTest, AnUnknownRoomTypeSpeaksGeneralLines) {
  Rand::Seed(13);
  for (int i = 0; i < 30; ++i) {
    // RoomTypeCount is one past the last room type, so it must not be used as an index into the
    // tables kept by room.
    const std::string line = Lines::HelpFor(RoomType(RoomTypeCount));
    EXPECT_NE(std::find(LineTables::Help.begin(), LineTables::Help.end(), line), LineTables::Help.end()) << line;
  }
}

// One pass matters when an argument holds a placeholder: replacing {0} and then {1} in "{0}+{1}"
// would give "{1}+{1}" and then "x+x".
TEST(QuipsTest, FillReplacesBothPlaceholdersInOnePass) {
  EXPECT_EQ(Quips::Fill("{0}층 끝", "3"), "3층 끝");
  EXPECT_EQ(Quips::Fill("({0}/{1})", "2", "3"), "(2/3)");
  // An argument that looks like a placeholder stays as it is.
  EXPECT_EQ(Quips::Fill("{0}+{1}", "{1}", "x"), "{1}+x");
  EXPECT_EQ(Quips::Fill("{2} {", "a"), "{2} {");
}

// The form depends on the word's last syllable. A final consonant takes 이, 을, 은 or 과, and a final
// vowel takes the other form. For (으)로 a final ㄹ counts as a vowel, hence 산으로 but 물로.
TEST(QuipsTest, AParticleAfterASlotFollowsTheWordInIt) {
  struct Case {
    const char* Template;
    const char* Word;
    const char* Want;
  } cases[] = {
      {"오, {0}(이)다!", "물총", "오, 물총이다!"},   {"오, {0}(이)다!", "소방호스", "오, 소방호스다!"},
      {"{0}(으)로 가요", "산", "산으로 가요"},       {"{0}(으)로 가요", "물", "물로 가요"},
      {"{0}을/를 얻었다", "컵", "컵을 얻었다"},     {"{0}이/가 왔다", "오리", "오리가 왔다"},
      {"{0}은/는 최고", "요정", "요정은 최고"},      {"{0}과/와 함께", "도토리", "도토리와 함께"},
      {"을/를 {0}", "컵", "을/를 컵"},               // a mark not after a slot stays
  };
  for (const Case& c : cases) EXPECT_EQ(Quips::Fill(c.Template, c.Word), c.Want) << c.Template << " " << c.Word;
}

TEST(QuipsTest, EveryBannerIsFilledAndEveryVariantComesUp) {
  Rand::Seed(5);
  struct Case {
    std::string (*Make)();
    size_t Variants;
    std::string MustHold;
  };
  const Case cases[] = {
      {[] { return Quips::FloorClear(3); }, LineTables::FloorClear.size(), "3층"},
      {[] { return Quips::BuildingClear("동네 카페"); }, LineTables::BuildingClear.size(), "동네 카페 "},
      {[] { return Quips::BossClear(7); }, LineTables::BossClear.size(), "Lv.7"},
      {[] { return Quips::NewItem("물총"); }, LineTables::NewItem.size(), "물총"},
      {[] { return Quips::Unlock("훈련장"); }, LineTables::Unlock.size(), "훈련장"},
      {[] { return Quips::Join(2, 3); }, LineTables::Join.size(), "(2/3)"},
      {[] { return Quips::BossAppear(); }, LineTables::BossAppear.size(), "!"},
  };
  for (const Case& c : cases) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
      const std::string s = c.Make();
      EXPECT_EQ(s.find('{'), std::string::npos) << s;
      EXPECT_NE(s.find(c.MustHold), std::string::npos) << s;
      seen.insert(s);
    }
    // Equality needs every table entry to be drawn and all the filled texts to differ, so a
    // duplicate entry in a table fails here.
    EXPECT_EQ(seen.size(), c.Variants) << c.MustHold;
  }
}

TEST(QuipsTest, BannerWordsAreExact) {
  // The building banner and the item line put the name first or in the middle.
  Rand::Seed(9);
  // The comparison works both ways: a missing variant fails, and so does a new one whose text is
  // not listed below.
  std::set<std::string> items;
  for (int i = 0; i < 200; ++i) items.insert(Quips::NewItem("호스"));
  const std::set<std::string> want = {"호스 득템!", "새 호스 왔어요", "호스, 반가워!", "호스 획득, 꽥!", "오, 호스다!"};
  EXPECT_EQ(items, want);
}

}  // namespace
}  // namespace sb
