// Duck frames, head anchors and damage-number glyphs from a throw-away asset folder.
#include <gtest/gtest.h>

#include "presentation/art.h"
#include "presentation/art_assets.h"

namespace sb {
namespace {

class DuckArtTest : public ArtAssetsTest {
 protected:
  // Looks 0, 2 and 11 are complete; look 5 lacks "idle0"; "bad" and "short" are broken
  // lines whose pictures exist all the same.
  void StandardSet(bool withLook11 = true) {
    // The first line gives pixels per unit and the pivot x and y; each later line gives a frame
    // name, the hand point and the top point. Line endings are mixed on purpose, so a stray
    // carriage return must not spoil the last number.
    Text("duck/duck_meta",
         "100 0.5 0.1\r\n"
         "idle0 0.3 0.4 0.1 0.9\r\n"
         "run0 1 2 3 4\n"
         "bad 1 two 3 4\n"
         "short 1 2 3\n"
         "\n");
    // At 100 pixels per unit a 20 x 40 picture measures 0.2 x 0.4 units, which is where the
    // expected height of 0.4 comes from.
    for (const char* f : {"idle0", "run0", "bad", "short"}) Picture(std::string("duck/duck0_") + f, 20, 40);
    Picture("duck/duck2_idle0");
    Picture("duck/duck5_run0");
    if (withLook11) Picture("duck/duck11_idle0");
  }
  // Identifies a look by the texture of its idle0 frame. The find result is dereferenced
  // unchecked, so a look that is not null must contain idle0.
  static std::string TexName(const Art::DuckFrames* look) {
    return look ? look->Sprite.find(std::string_view("idle0"))->second->Tex->Name : "none";
  }
};

TEST_F(DuckArtTest, FramesCarryTheMetadataPivotAndPoints) {
  StandardSet();
  const Art::DuckFrames* d = Art::Duck(0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Sprite.size(), 2u);  // idle0 and run0: the broken lines are skipped
  EXPECT_FALSE(d->Sprite.contains(std::string_view("bad")));
  EXPECT_FALSE(d->Sprite.contains(std::string_view("short")));
  const SpritePtr& idle = d->Sprite.find(std::string_view("idle0"))->second;
  EXPECT_FLOAT_EQ(idle->PixelsPerUnit, 100);
  EXPECT_EQ(idle->Pivot, Vec2(0.5f, 0.1f));
  EXPECT_FLOAT_EQ(idle->Size().y, 0.4f);
  EXPECT_EQ(idle->Tex->Wrap, WrapMode::Clamp);
  EXPECT_EQ(d->Hand.find(std::string_view("idle0"))->second, Vec2(0.3f, 0.4f));
  EXPECT_EQ(d->Top.find(std::string_view("idle0"))->second, Vec2(0.1f, 0.9f));
  EXPECT_EQ(d->Top.find(std::string_view("run0"))->second, Vec2(3, 4));
}

TEST_F(DuckArtTest, LooksFallBackToTheSquadColours) {
  StandardSet();
  struct Case {
    int Helmet;
    const char* Look;
  };
  // A negative number is expected to give look 0 and one past the end look 11. Look 5 has a run0
  // picture but still gives way to look 2, so having some frames is not enough.
  const Case cases[] = {
      {0, "Art/duck/duck0_idle0"},
      {-3, "Art/duck/duck0_idle0"},
      {2, "Art/duck/duck2_idle0"},
      {20, "Art/duck/duck11_idle0"},
      {11, "Art/duck/duck11_idle0"},
      {5, "Art/duck/duck2_idle0"},  // look 5 has no idle0 and is dropped
      {1, "none"},                  // look 1 is missing and is its own fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Helmet);
    EXPECT_EQ(TexName(Art::Duck(c.Helmet)), c.Look);
  }
}

TEST_F(DuckArtTest, AMissingLookElevenFallsBackToLookTwo) {
  StandardSet(false);
  EXPECT_EQ(TexName(Art::Duck(20)), "Art/duck/duck2_idle0");
}

// Looks 3 and 11 are asked for here for the first time, yet the lookup count must not move: the
// first call for look 0 has to have read all looks, missing ones included.
TEST_F(DuckArtTest, FramesAreReadOnce) {
  StandardSet();
  ASSERT_NE(Art::Duck(0), nullptr);
  const auto before = Assets::Lookups();
  Art::Duck(3);
  Art::Duck(11);
  EXPECT_EQ(Assets::Lookups(), before);
}

TEST_F(DuckArtTest, NoMetadataOrABrokenFirstLineMeansAShapeDuck) {
  Picture("duck/duck0_idle0");
  EXPECT_EQ(Art::Duck(0), nullptr);
  // Without the reset the second check could be answered from what the first call remembered. The
  // idle0 picture is still there, so the broken first metadata line is what makes the result null.
  Art::Reset();
  Text("duck/duck_meta", "100 half 0.1\nidle0 1 2 3 4\n");
  EXPECT_EQ(Art::Duck(0), nullptr);
}

TEST_F(DuckArtTest, HeadAnchorsSkipShortAndBrokenLines) {
  // Each line is a name, the head point and the neck point, with no header line. The last one
  // shows that leading spaces, an extra field and a carriage return are tolerated, while a missing
  // or non-numeric value drops the line.
  Text("duck/head_anchor",
       "idle0 0.1 0.2 0.3 0.4\n"
       "run0 1 2 3\n"
       "hit0 1 x 3 4\n"
       "  walk0 5 6 7 8 extra\r\n");
  struct Case {
    const char* Frame;
    bool Known;
    Vec2 Head, Neck;
  };
  const Case cases[] = {
      {"idle0", true, {0.1f, 0.2f}, {0.3f, 0.4f}},
      {"walk0", true, {5, 6}, {7, 8}},
      {"run0", false, {}, {}},
      {"hit0", false, {}, {}},
      {"", false, {}, {}},
      {"nope", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Frame);
    // Starting from 9 shows that a failed lookup overwrites both outputs with the default Vec2
    // instead of leaving the caller's values in place.
    Vec2 head{9, 9}, neck{9, 9};
    EXPECT_EQ(Art::HeadAnchor(c.Frame, head, neck), c.Known);
    EXPECT_EQ(head, c.Head);
    EXPECT_EQ(neck, c.Neck);
  }
}

class GlyphTest : public ArtAssetsTest {
 protected:
  void Digits() {
    for (char d = '0'; d <= '9'; ++d) Picture(std::string("font/g_") + d);
  }
};

TEST_F(GlyphTest, GlyphKeysNameTheCharacter) {
  Digits();
  Picture("font/g_plus");
  Picture("font/g_dot");
  // Only the 5 gets a critical picture, so asking for a critical 6 exercises the fallback.
  // Comparing pointers works because a picture is loaded once and then shared.
  Picture("font/c_5");
  EXPECT_EQ(Art::Glyph('+'), Art::Load("font/g_plus"));
  EXPECT_EQ(Art::Glyph('.'), Art::Load("font/g_dot"));
  EXPECT_EQ(Art::Glyph('7'), Art::Load("font/g_7"));
  EXPECT_EQ(Art::Glyph('5', true), Art::Load("font/c_5"));
  EXPECT_EQ(Art::Glyph('6', true), Art::Glyph('6'));  // no critical 6: the normal one
  EXPECT_EQ(Art::Glyph('5', false), Art::Glyph('5'));
  EXPECT_EQ(Art::Glyph('x'), nullptr);
}

TEST_F(GlyphTest, GlyphTextNeedsEveryCharacter) {
  Digits();
  Picture("font/g_plus");
  Picture("font/g_dot");
  Picture("font/g_K");
  ASSERT_TRUE(Art::HasGlyphs());
  struct Case {
    const char* Text;
    bool Want;
  };
  // The text is refused as a whole when one character lacks a picture, as with the "a" in "12a".
  // Bytes outside ASCII, even a lone UTF-8 lead byte, must be refused without trouble, and empty
  // text counts as not drawable.
  const Case cases[] = {{"1.5K", true}, {"+120", true},  {"12a", false}, {"", false},
                        {"3만", false}, {"\xE0", false}, {"9", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(Art::GlyphText(c.Text), c.Want);
  }
}

TEST_F(GlyphTest, AMissingDigitTurnsGlyphTextOff) {
  for (char d = '0'; d <= '8'; ++d) Picture(std::string("font/g_") + d);
  EXPECT_FALSE(Art::HasGlyphs());
  // The picture for 1 exists, but the missing 9 turns picture text off for every string.
  EXPECT_FALSE(Art::GlyphText("1"));
  const auto before = Assets::Lookups();
  EXPECT_FALSE(Art::HasGlyphs());  // tested once
  EXPECT_EQ(Assets::Lookups(), before);
}

}  // namespace
}  // namespace sb
