/*
 * Pins down how records declared with SB_RECORD become JSON text through ToJson and come back
 * through FromJson. The tests compare written text literally, read hand-written text into a fresh
 * record, or send a record through both functions and compare the ends. Reading is lenient about
 * single values but strict about the text as a whole: a misfit value leaves a default behind,
 * while malformed text makes FromJson return false. Each test builds its own records, so order
 * between tests does not matter.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/json_record.h"

namespace sb {
namespace {

using namespace std::string_literals;

struct ItemData {
  int tool = 0;
  int tier = 0;
  bool operator==(const ItemData&) const = default;
};
SB_RECORD(ItemData, tool, tier)

enum class Kind { Water, Foam };

// Mixes scalars, an enum, a nested record, vectors and optionals. Several defaults are
// deliberately non-zero (7, 0.5f, true), so a field reset to zero can be told from one left alone.
struct SaveLike {
  bool flag = true;
  int count = 7;
  int64_t big = 0;
  float ratio = 0.5f;
  double money = 0;
  std::string name = "오리";
  Kind kind = Kind::Water;
  ItemData item;
  std::vector<int> nums;
  std::vector<ItemData> items;
  std::optional<int> maybe;
  std::optional<std::vector<int>> list;
  std::vector<std::optional<ItemData>> slots;
};
SB_RECORD(SaveLike, flag, count, big, ratio, money, name, kind, item, nums, items, maybe, list, slots)

struct Numbers {
  double d = 1;
  float f = 2;
  int64_t i = 3;
  std::vector<double> ds;
};
SB_RECORD(Numbers, d, f, i, ds)

TEST(JsonRecord, WritesFieldsInDeclarationOrderWithoutSpaces) {
  EXPECT_EQ(ToJson(ItemData{3, 2}), R"({"tool":3,"tier":2})");

  // Fields not set here still appear in the expected text, so defaults are written out too. An
  // empty optional becomes null, but an optional holding an empty vector becomes [].
  SaveLike s;
  s.big = -5;
  s.money = 1234.5;
  s.kind = Kind::Foam;
  s.item = {1, 2};
  s.nums = {4, 5};
  s.items = {{6, 7}};
  s.list = std::vector<int>{};
  s.slots = {ItemData{8, 9}, std::nullopt};
  EXPECT_EQ(ToJson(s),
            R"({"flag":true,"count":7,"big":-5,"ratio":0.5,"money":1234.5,"name":"오리","kind":1,)"
            R"("item":{"tool":1,"tier":2},"nums":[4,5],"items":[{"tool":6,"tier":7}],"maybe":null,)"
            R"("list":[],"slots":[{"tool":8,"tier":9},null]})");
}

TEST(JsonRecord, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  SaveLike s;
  // The unknown key holds an object inside an array, so skipping it means skipping a whole nested
  // value. The item names tier alone, and its tool must stay 0.
  ASSERT_TRUE(FromJson(R"({"count":3,"later_feature":[1,{"x":2}],"item":{"tier":4,"extra":true}})", s));
  EXPECT_EQ(s.count, 3);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.name, "오리");
  EXPECT_EQ(s.item, (ItemData{0, 4}));
  EXPECT_FALSE(s.maybe.has_value());
}

TEST(JsonRecord, MisfitValuesKeepTheDefaultWithoutLosingTheRest) {
  // Each text carries one bad value next to a good one: the good one must still be
  // read and the bad field must keep its default.
  const char* cases[] = {
      R"({"flag":1})",     R"({"flag":null})",        R"({"count":"3"})",   R"({"count":3e9})",
      R"({"count":null})", R"({"count":3000000000})", R"({"count":-1e300})", R"({"big":9223372036854775808})",
      R"({"big":9.3e18})", R"({"ratio":"x"})",        R"({"ratio":1e300})", R"({"ratio":true})",
      R"({"money":"5"})",  R"({"name":5})",           R"({"name":null})",   R"({"item":[1]})",
      R"({"item":null})",  R"({"nums":{"a":1}})",     R"({"nums":null})",   R"({"maybe":"x"})",
      R"({"list":7})",     R"({"slots":{}})",         R"({"kind":"Foam"})",
  };
  SaveLike reference;
  reference.items = {{11, 0}};
  for (const char* bad : cases) {
    // Position 1 is just after the opening brace: {"flag":1} becomes
    // {"items":[{"tool":11}],"flag":1}. Comparing the full text with the reference then catches a
    // change in any field, not just the bad one.
    std::string text = std::string(bad).insert(1, R"("items":[{"tool":11}],)");
    SaveLike s;
    EXPECT_TRUE(FromJson(text, s)) << text;
    EXPECT_EQ(ToJson(s), ToJson(reference)) << text;
  }
}

// Other tools write whole numbers with a point ("stage": 5.0); they are whole numbers
// wherever an integer is expected. A fractional one is read toward zero and noted.
TEST(JsonRecord, WholeNumbersWithAPointReadAsIntegersAndFractionsAreNoted) {
  // Rows without a count expect 7, the default in SaveLike.
  const struct {
    const char* Text;
    int Count;
    int64_t Big;
    std::vector<int> Nums;
    const char* Note;  // empty: none
  } cases[] = {
      {R"({"count":5.0,"big":-3.0})", 5, -3, {}, ""},
      {R"({"count":1e3,"big":4.5e15})", 1000, 4'500'000'000'000'000, {}, ""},
      {R"({"count":-0.0,"nums":[1.0,2,3e0]})", 0, 0, {1, 2, 3}, ""},
      {R"({"count":2.5})", 2, 0, {}, "count 2.5 was not a whole number; read as 2"},
      {R"({"big":-1.75})", 7, -1, {}, "big -1.75 was not a whole number; read as -1"},
      {R"({"nums":[4,5.5]})", 7, 0, {4, 5}, "nums 5.5 was not a whole number; read as 5"},
  };
  for (const auto& c : cases) {
    SaveLike s;
    std::vector<std::string> notes;
    ASSERT_TRUE(FromJson(c.Text, s, &notes)) << c.Text;
    EXPECT_EQ(s.count, c.Count) << c.Text;
    EXPECT_EQ(s.big, c.Big) << c.Text;
    EXPECT_EQ(s.nums, c.Nums) << c.Text;
    // An empty Note demands an empty list, so a whole number such as 5.0 or 1e3 must not be noted.
    EXPECT_EQ(notes, *c.Note ? std::vector<std::string>{c.Note} : std::vector<std::string>{}) << c.Text;
  }
}

TEST(JsonRecord, FloatingFieldsAcceptIntegersAndNullEmptiesAnOptional) {
  SaveLike s;
  // Starts filled so that null has something to clear. For an optional null is a real value,
  // whereas a plain int keeps its default on null.
  s.maybe = 4;
  ASSERT_TRUE(FromJson(R"({"ratio":2,"money":-3,"maybe":null})", s));
  EXPECT_EQ(s.ratio, 2.f);
  EXPECT_EQ(s.money, -3.0);
  EXPECT_FALSE(s.maybe.has_value());
  // As a double this lies above FLT_MAX, so a range check made before rounding to float would
  // refuse it.
  ASSERT_TRUE(FromJson(R"({"ratio":3.4028235677973362e+38})", s));  // rounds to the largest float
  EXPECT_EQ(s.ratio, FLT_MAX);
}

TEST(JsonRecord, NonFiniteNumbersAreWrittenAsNullAndReadAsDefaults) {
  Numbers n;
  n.d = std::numeric_limits<double>::infinity();
  n.f = std::nanf("");
  n.ds = {-std::numeric_limits<double>::infinity(), 2.5, std::nan("")};
  std::string text = ToJson(n);
  EXPECT_EQ(text, R"({"d":null,"f":null,"i":3,"ds":[null,2.5,null]})");
  Numbers back;
  ASSERT_TRUE(FromJson(text, back));
  EXPECT_EQ(back.d, 1.0);
  EXPECT_EQ(back.f, 2.f);
  // A null element becomes 0, the default of a double, and holds its place; the fields d and f
  // above fall back to the 1 and 2 given in Numbers.
  EXPECT_EQ(back.ds, (std::vector<double>{0, 2.5, 0}));
}

TEST(JsonRecord, NumbersRoundTripBitExactly) {
  // Covers the smallest subnormal, the largest finite value and negative zero. The integer
  // 9007199254740993 below is 2^53 + 1, which no double can hold, so reading integers by way of a
  // double would turn it into 9007199254740992.
  const double doubles[] = {0.1,   1e300,   5e-324, -0.0, DBL_MAX, 1.0 / 3.0, 9007199254740993.0,
                            100.0, -2.5e-10};
  const float floats[] = {0.1f,      3.4e38f,    FLT_MAX,      -0.0f, FLT_TRUE_MIN,
                          1.f / 3.f, 16777217.f, 7.038531e-26f};  // the last reads back wrong through a
                                                                  // double if written shortest
  const int64_t ints[] = {9007199254740993, std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<int64_t>::max(), -1};
  for (double d : doubles)
    for (float f : floats)
      for (int64_t i : ints) {
        Numbers n;
        n.d = d;
        n.f = f;
        n.i = i;
        n.ds = {d};
        std::string text = ToJson(n);
        Numbers back;
        ASSERT_TRUE(FromJson(text, back)) << text;
        // Compares bits because -0.0 == 0.0 holds, and a lost sign would otherwise pass.
        EXPECT_EQ(std::bit_cast<uint64_t>(back.d), std::bit_cast<uint64_t>(d)) << text;
        EXPECT_EQ(std::bit_cast<uint32_t>(back.f), std::bit_cast<uint32_t>(f)) << text;
        EXPECT_EQ(back.i, i) << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(back.ds.at(0)), std::bit_cast<uint64_t>(d)) << text;
      }
  Numbers pretty;
  pretty.f = 0.1f;
  pretty.d = -0.0;
  // The float must be written with its own shortest digits; widened to double first, 0.1f would
  // show as 0.10000000149011612.
  EXPECT_EQ(ToJson(pretty), R"({"d":-0.0,"f":0.1,"i":3,"ds":[]})");
}

TEST(JsonRecord, NestedRecordsAndArraysKeepPositions) {
  SaveLike s;
  s.items = {{1, 2}, {3, 4}};
  s.slots = {ItemData{1, 2}, std::nullopt, ItemData{3, 4}};
  s.list = std::vector<int>{7, 8};
  SaveLike back;
  ASSERT_TRUE(FromJson(ToJson(s), back));
  EXPECT_EQ(back.items, s.items);
  EXPECT_EQ(back.slots, s.slots);
  EXPECT_EQ(back.list, s.list);

  // Elements that do not fit are read as the element's default, in place.
  SaveLike odd;
  // The bad elements sit between or before good ones, so dropping one instead of defaulting it
  // would shift the rest. In slots the misfit 5 gives an empty optional, not a default ItemData.
  ASSERT_TRUE(
      FromJson(R"({"nums":[1,"x",3,null],"items":[null,{"tier":2}],"slots":[5,{"tool":1},null]})", odd));
  EXPECT_EQ(odd.nums, (std::vector<int>{1, 0, 3, 0}));
  EXPECT_EQ(odd.items, (std::vector<ItemData>{{0, 0}, {0, 2}}));
  EXPECT_EQ(odd.slots, (std::vector<std::optional<ItemData>>{std::nullopt, ItemData{1, 0}, std::nullopt}));
}

TEST(JsonRecord, TextThatIsNotAnObjectLeavesTheRecordAlone) {
  // The last text holds a complete object followed by a stray character. Its count of 1 must not
  // reach the record, so a failure found at the very end still has to leave 42 in place.
  const char* cases[] = {"", "garbage", "[1,2]", "3", "null", "\"text\"", R"({"count":)", R"({"count":1} x)"};
  for (const char* text : cases) {
    SaveLike s;
    s.count = 42;
    EXPECT_FALSE(FromJson(text, s)) << text;
    EXPECT_EQ(s.count, 42) << text;
  }
}

TEST(JsonRecord, StringsEscapeAndBadUtf8CannotSpoilTheRecord) {
  SaveLike s;
  // The s suffix keeps the length of the literal; built from a plain char pointer, the string
  // would end at the embedded \0 and the final ! would be lost.
  s.name = "따옴표\"\\/\n\t\x01 끝\0!"s;
  s.count = 9;
  SaveLike back;
  ASSERT_TRUE(FromJson(ToJson(s), back));
  EXPECT_EQ(back.name, s.name);

  // A name cut in the middle of a character: the bad bytes become U+FFFD and the
  // fields after it still load.
  s.name = "오리\xED\x95";
  s.nums = {5};
  SaveLike cut;
  ASSERT_TRUE(FromJson(ToJson(s), cut));
  // Each of the two stray bytes gets its own replacement, so U+FFFD (EF BF BD) appears twice.
  EXPECT_EQ(cut.name, "오리\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(cut.nums, s.nums);
}

}  // namespace
}  // namespace sb
