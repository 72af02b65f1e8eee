#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/font.h"
#include "platform/gui.h"
#include "platform/text_cache.h"
#include "test_context.h"

namespace sb {
namespace {

class Text : public TestContext {
 protected:
  void SetUp() override {
    ASSERT_NE(Font::Default(), nullptr) << "the system needs a Korean font for these tests";
  }

  static GuiStyle Plain() {
    GuiStyle s;
    s.Padding = {0, 0, 0, 0};
    return s;
  }
  static float LineHeight(const GuiStyle& s) { return Gui::CalcSize(s, "가").y; }

  // One repaint pass drawing labels through a matrix; returns the quads it made.
  template <class F>
  std::vector<GuiQuad> Repaint(Xform2 m, F&& draw) {
    Gui::DrawList().Clear();
    Gui::BeginPass(Event::Plain(EventType::Repaint));
    Gui::SetMatrix(m);
    draw();
    Gui::EndPass();
    return Gui::DrawList().Quads();
  }
};

TEST_F(Text, OneLineWidthGrowsWithTextAndIsZeroWhenEmpty) {
  GuiStyle s = Plain();
  EXPECT_EQ(Gui::CalcSize(s, "").x, 0.f);
  float w1 = Gui::CalcSize(s, "물").x, w2 = Gui::CalcSize(s, "물대포").x, w3 = Gui::CalcSize(s, "물대포 ▶ 12").x;
  EXPECT_GT(w1, 0.f);
  EXPECT_LT(w1, w2);
  EXPECT_LT(w2, w3);
  s.FontSize = 56;
  EXPECT_NEAR(Gui::CalcSize(s, "물대포").x, 2 * w2, 3.f);  // measured at the style's size
}

TEST_F(Text, WrappedHeightIsWholeLines) {
  GuiStyle s = Plain();
  float line = LineHeight(s);
  ASSERT_GT(line, 0.f);
  const std::string longText = "불타는 건물 안에 갇힌 주민을 모두 구하면 다음 층으로 올라갈 수 있습니다";
  float h = Gui::CalcHeight(s, longText, 200);
  EXPECT_GT(h, line * 2);
  EXPECT_FLOAT_EQ(std::fmod(h, line), 0.f);
  EXPECT_EQ(Gui::CalcHeight(s, longText, 100000), line);
  EXPECT_EQ(Gui::CalcSize(s, "첫 줄\n둘째 줄").y, 2 * line);
  EXPECT_EQ(Gui::CalcSize(s, "끝에 줄바꿈\n").y, 2 * line);
}

// Breaks prefer spaces; a word wider than the line is cut inside, Hangul included.
TEST_F(Text, LinesBreakAtSpacesAndInsideOverlongWords) {
  Font& f = *Font::Default();
  const int px = 28;
  struct Case {
    std::string Text;
    std::string WidestWord;  // the wrap width is this word's width
    std::vector<std::string> Lines;
  };
  const std::vector<Case> cases = {
      {"소방 오리 출동", "출동", {"소방", "오리", "출동"}},
      {"소방   오리", "오리", {"소방", "오리"}},
      {"가나다라마바사", "가나다", {"가나다", "라마바", "사"}},
      {"Duck 소방대원", "Duck", {"Duck", "소방", "대원"}},
      {"x\n\ny", "x", {"x", "", "y"}},
  };
  for (const Case& c : cases) {
    float wrap = float(f.TextWidth(c.WidestWord, px, false)) + 0.5f;
    TextLayout lay;
    BreakLines(f, px, false, wrap, c.Text, lay);
    std::vector<std::string> got;
    for (const LineSpan& l : lay.Lines) {
      got.push_back(c.Text.substr(l.Begin, l.Length));
      EXPECT_LE(l.Width, wrap) << c.Text;
    }
    EXPECT_EQ(got, c.Lines) << c.Text;
  }
}

TEST_F(Text, MeasuresIgnoreTheMatrixWhileRenderingFollowsIt) {
  GuiStyle s = Plain();
  const char* text = "코인 1,250";
  auto measureUnder = [&](float scale) {
    Vec2 size;
    Repaint({{0, 0}, scale}, [&] { size = Gui::CalcSize(s, text); });
    return size;
  };
  EXPECT_EQ(measureUnder(1), measureUnder(2.5f));
  auto q1 = Repaint({{0, 0}, 1}, [&] { Gui::Label({0, 0, 400, 60}, text, s); });
  auto q2 = Repaint({{0, 0}, 2}, [&] { Gui::Label({0, 0, 400, 60}, text, s); });
  ASSERT_EQ(q1.size(), 1u);
  ASSERT_EQ(q2.size(), 1u);
  EXPECT_NEAR(q2[0].Tex->Height(), 2 * q1[0].Tex->Height(), 2);
  EXPECT_NEAR(q2[0].Tex->Width(), 2 * q1[0].Tex->Width(), 4);
  // Drawn texel for texel.
  EXPECT_EQ(q2[0].Dst.w, float(q2[0].Tex->Width()));
  EXPECT_EQ(q2[0].Dst.h, float(q2[0].Tex->Height()));
}

TEST_F(Text, SecondRepaintOfTheSameLabelsRendersNothing) {
  GuiStyle big = Plain();
  big.FontSize = 40;
  big.Bold = true;
  auto draw = [&] {
    Gui::Label({0, 0, 500, 50}, "1층 화재 진압 완료!", Plain());
    Gui::Label({0, 60, 500, 50}, "보상: 골드 ×3 · 보석 5", big);
    Gui::Label({0, 120, 300, 200}, "아주 긴 안내 문장은 여러 줄로 나뉘어 그려집니다", [] {
      GuiStyle w = Plain();
      w.WordWrap = true;
      return w;
    }());
  };
  Xform2 m{{10, 10}, 0.75f};
  auto first = Repaint(m, draw);
  const TextCacheStats before = TextCache::Shared().Stats();
  auto second = Repaint(m, draw);
  const TextCacheStats& after = TextCache::Shared().Stats();
  EXPECT_EQ(after.Renders, before.Renders);
  EXPECT_EQ(after.Layouts, before.Layouts);
  EXPECT_GT(first.size(), 3u);  // the wrapped label drew several lines
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].Tex, second[i].Tex);
    EXPECT_EQ(first[i].Dst, second[i].Dst);
  }
}

TEST_F(Text, AFixedRasterSizeStretchesOneRasterisationOverAPulse) {
  GuiStyle s = Plain();
  s.FontSize = 40;
  s.RasterPx = 40;
  const char* text = "코인 12,345";
  auto at = [&](float scale) { return Repaint({{0, 0}, scale}, [&] { Gui::Label({0, 0, 600, 80}, text, s); }); };
  const auto rest = at(1);
  const TextCacheStats before = TextCache::Shared().Stats();
  for (float k : {1.02f, 1.05f, 1.08f, 1.03f}) {
    const auto q = at(k);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].Tex, rest[0].Tex);  // the same texture, stretched
    EXPECT_NEAR(q[0].Dst.h, rest[0].Dst.h * k, 0.01f);
  }
  EXPECT_EQ(TextCache::Shared().Stats().Renders, before.Renders);
}

TEST_F(Text, MoreSizesThanOpenFacesStillMeasureTheSame) {
  // Past the number of faces kept open, faces are resized instead of reopened; every
  // size must still measure exactly as it did the first time, bold or not.
  FontPtr f = Font::Default();
  const char* text = "물대포 Lv.12 · 화력";
  std::vector<int> first;
  for (int px = 10; px < 90; px += 2)
    for (bool bold : {false, true}) first.push_back(f->TextWidth(text, px, bold));
  size_t k = first.size();
  for (int px = 88; px >= 10; px -= 2)
    for (bool bold : {true, false}) {
      --k;
      EXPECT_EQ(f->TextWidth(text, px, bold), first[k]) << px << (bold ? " bold" : "");
    }
  EXPECT_LE(f->OpenFaces(), Font::MaxOpenFaces);
}

// Textures keep the bottom row first and carry the glyphs in alpha over white.
TEST_F(Text, RenderedLinesAreWhiteCoverageBottomRowFirst) {
  TexturePtr t = Font::Default()->Render("_", 40, false);
  ASSERT_NE(t, nullptr);
  float lower = 0, upper = 0;
  int tinted = 0;
  for (int y = 0; y < t->Height(); ++y)
    for (int x = 0; x < t->Width(); ++x) {
      Color c = t->GetPixel(x, y);
      (y < t->Height() / 2 ? lower : upper) += c.a;
      tinted += c.a > 0 && c.WithAlpha(1) != Color::White();
    }
  EXPECT_GT(lower, 0.f);
  EXPECT_EQ(upper, 0.f);  // an underscore sits at the bottom
  EXPECT_EQ(tinted, 0);
}

// The draw list points at cached textures until it is presented, so a repaint that
// draws more text than the store holds must not free any of it.
TEST_F(Text, LinesOfTheCurrentRepaintSurviveEviction) {
  TextCache cache;
  cache.SetLimits(2, TextCache::DefaultBytes, 16);
  Font& f = *Font::Default();
  cache.BeginRepaint();
  const Texture* a = cache.Line(f, 20, false, "하나").Tex.get();
  cache.Line(f, 20, false, "둘");
  cache.Line(f, 20, false, "셋");
  EXPECT_EQ(cache.LineCount(), 3u);
  EXPECT_EQ(cache.Line(f, 20, false, "하나").Tex.get(), a);
  cache.BeginRepaint();
  cache.Line(f, 20, false, "넷");
  EXPECT_EQ(cache.LineCount(), 2u);
  EXPECT_EQ(cache.Stats().Evictions, 2);
}

TEST_F(Text, FromSystemFindsRealFamiliesAndRejectsSubstitutes) {
  struct Case {
    std::vector<std::string> Ask;
    const char* Family;  // null: none
  };
  const std::vector<Case> cases = {
      {{"Soakbill No Such Family"}, nullptr},
      {{"Noto Sans CJK KR"}, "Noto Sans CJK KR"},
      {{"NanumSquareRound"}, "NanumSquareRound"},
      {{"nanumsquareround"}, "NanumSquareRound"},
      {{"나눔스퀘어라운드"}, "NanumSquareRound"},
      {{"Soakbill No Such Family", "NanumGothic"}, "NanumGothic"},
  };
  for (const Case& c : cases) {
    FontPtr f = Font::FromSystem(c.Ask);
    if (!c.Family) {
      EXPECT_EQ(f, nullptr) << c.Ask[0];
      continue;
    }
    ASSERT_NE(f, nullptr) << c.Ask[0];
    EXPECT_EQ(f->Family(), c.Family);
    EXPECT_GT(f->TextWidth("소방", 24, false), 0);
  }
  FontPtr round = Font::FromSystem({"NanumSquareRound"});
  EXPECT_TRUE(round->HasBoldFace());
  EXPECT_NE(round->Render("불", 32, true)->Pixels(), round->Render("불", 32, false)->Pixels());
}

TEST_F(Text, FromFileRejectsMissingAndBrokenFiles) {
  EXPECT_EQ(Font::FromFile("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(Font::FromFile(std::string(SOAKBILL_SOURCE_DIR) + "/CMakeLists.txt"), nullptr);
  FontPtr f = Font::FromSystem({"Noto Sans CJK KR"});
  ASSERT_NE(f, nullptr);
  FontPtr again = Font::FromFile(f->Path(), 1);  // a face inside a collection
  ASSERT_NE(again, nullptr);
  EXPECT_GT(again->TextWidth("가", 24, false), 0);
}

// A face without Hangul still shows Korean, with the default font's glyphs.
TEST_F(Text, MissingGlyphsComeFromTheFallback) {
  FontPtr latin = Font::FromSystem({"DejaVu Sans"});
  ASSERT_NE(latin, nullptr);
  Font& korean = *Font::Default();
  EXPECT_EQ(latin->TextWidth("소방대", 30, false), korean.TextWidth("소방대", 30, false));
  EXPECT_EQ(latin->TextWidth("abc", 30, false) + korean.TextWidth("가", 30, false),
            latin->TextWidth("abc가", 30, false));
  TexturePtr mixed = latin->Render("Lv.3 오리", 30, false);
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->Width(), latin->TextWidth("Lv.3 오리", 30, false));

  // The fallback opens a size only for text that needs it: each face of a Korean
  // collection is a few hundred KiB.
  FontPtr fallback = Font::FromSystem({korean.Family()});
  ASSERT_NE(fallback, nullptr);
  latin->SetFallback(fallback);
  latin->TextWidth("Lv.12 abc", 77, false);
  latin->Render("Lv.12 abc", 77, true);
  EXPECT_EQ(fallback->OpenFaces(), 0);
  latin->TextWidth("Lv.12 가", 77, false);
  EXPECT_EQ(fallback->OpenFaces(), 1);
}

}  // namespace
}  // namespace sb
