// Finer levels of a run-time picture: which one a draw gets, when they are made and
// when they are dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/screen.h"
#include "platform/texture_detail.h"
#include "test_context.h"

namespace sb {
namespace {

class TextureDetailTest : public TestContext {
 protected:
  // A 64 x 32 base whose maker records the factors it was asked for.
  void SetUp() override {
    _bytesBefore = TextureDetail::BytesHeld();
    _base = std::make_shared<Texture>(64, 32);
    _base->Detail = std::make_shared<TextureDetail>(
        [this](int f) {
          _asked.push_back(f);
          return std::make_shared<Texture>(64 * f, 32 * f);
        },
        1.5f, 8);
  }
  Texture& For(float p, int maxSide = 1 << 30) { return _base->Detail->For(*_base, p, maxSide); }

  TexturePtr _base;
  std::vector<int> _asked;
  size_t _bytesBefore = 0;
};

TEST_F(TextureDetailTest, PicksTheSmallestLevelThatKeepsATexelWithinTheLimit) {
  struct Case {
    float PixelsPerTexel;
    int Factor;
  };
  // Up to the limit the base itself; then each doubling of the limit one level more,
  // never past the largest factor; nonsense stays at the base.
  const Case cases[] = {{0, 1},    {1, 1},     {1.5f, 1}, {1.51f, 2}, {3, 2},   {3.01f, 4},
                        {6, 4},    {6.5f, 8},  {12, 8},   {400, 8},   {-5, 1},  {std::nanf(""), 1},
                        {1e30f, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.PixelsPerTexel);
    EXPECT_EQ(_base->Detail->FactorFor(c.PixelsPerTexel), c.Factor);
    Texture& t = For(c.PixelsPerTexel);
    EXPECT_EQ(t.Width(), 64 * c.Factor);
    EXPECT_EQ(t.Height(), 32 * c.Factor);
    if (c.Factor == 1) {
      EXPECT_EQ(&t, _base.get());
    }
  }
  // Each level was made once, however often it was asked for.
  EXPECT_EQ(_asked, (std::vector<int>{2, 4, 8}));
  EXPECT_EQ(_base->Detail->Levels(), 3);
  EXPECT_EQ(TextureDetail::BytesHeld() - _bytesBefore, size_t(4) * 64 * 32 * (4 + 16 + 64));
}

TEST_F(TextureDetailTest, LevelsAreDroppedAndMadeAgainWhenTheScreenChanges) {
  Screen::Set(1080, 2340);
  Texture* fine = &For(10);
  EXPECT_EQ(fine->Width(), 512);
  EXPECT_EQ(&For(10), fine);
  // A rotation: the old level goes at the first draw on the new screen, small or not.
  Screen::Set(2340, 1080);
  EXPECT_EQ(&For(1), _base.get());
  EXPECT_EQ(_base->Detail->Levels(), 0);
  EXPECT_EQ(TextureDetail::BytesHeld(), _bytesBefore);
  EXPECT_EQ(For(4).Width(), 256);
  EXPECT_EQ(_asked, (std::vector<int>{8, 4}));
}

TEST_F(TextureDetailTest, ASideCapAndAMakerThatGivesUpKeepCoarserTextures) {
  // The longer side may not pass 200 texels: 4 x 64 = 256 does, so 2 x 64 it is.
  EXPECT_EQ(For(10, 200).Width(), 128);
  EXPECT_EQ(&For(10, 64), _base.get());

  Texture plain(16, 16);
  EXPECT_EQ(&DetailFor(plain, 50), &plain);

  int tries = 0;
  plain.Detail = std::make_shared<TextureDetail>(
      [&tries](int) {
        ++tries;
        return TexturePtr();
      },
      1, 4);
  EXPECT_EQ(&DetailFor(plain, 50), &plain);
  EXPECT_EQ(&DetailFor(plain, 50), &plain);
  EXPECT_EQ(tries, 1);  // not asked again every frame
}

TEST(TextureRemakeTest, LetsPixelsGoOnlyWhenItCanPaintThemAgainTheSame) {
  int painted = 0;
  auto paint = [&painted](std::vector<uint8_t>& px) {
    ++painted;
    px.assign(size_t(8) * 4 * 4, 0);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 7 + 3);
  };
  Texture t(8, 4);
  EXPECT_FALSE(t.ReleasePixels());  // nothing could bring them back
  EXPECT_TRUE(t.PixelsHeld());
  t.Remake = paint;
  paint(t.Pixels());
  const std::vector<uint8_t> made = t.Pixels();
  const Color corner = t.GetPixel(7, 3);
  ASSERT_TRUE(t.ReleasePixels());
  EXPECT_FALSE(t.PixelsHeld());
  EXPECT_FALSE(t.ReleasePixels());
  // Any read brings the same pixels back, painted once for all the reads that follow.
  EXPECT_EQ(t.GetPixel(7, 3).a, corner.a);
  EXPECT_EQ(t.Pixels(), made);
  EXPECT_EQ(painted, 2);
  // A maker that gives up leaves a transparent picture of the right size.
  t.Remake = [](std::vector<uint8_t>&) {};
  ASSERT_TRUE(t.ReleasePixels());
  EXPECT_EQ(t.Pixels(), std::vector<uint8_t>(made.size(), 0));
}

TEST_F(TextureDetailTest, ALevelPaintsItselfAgainAfterLettingItsPixelsGo) {
  _base->Detail = std::make_shared<TextureDetail>(
      [this](int f) {
        _asked.push_back(f);
        auto t = std::make_shared<Texture>(64 * f, 32 * f);
        t->SetPixel(5, 9, {1, 0.5f, 0, 1});
        return t;
      },
      1.5f, 8);
  Texture& fine = For(5);
  ASSERT_EQ(fine.Width(), 256);
  const size_t held = TextureDetail::BytesHeld();
  ASSERT_TRUE(fine.ReleasePixels());  // as the backend does after uploading it
  EXPECT_EQ(TextureDetail::BytesHeld(), held);
  EXPECT_EQ(fine.GetPixel(5, 9).g, 128 / 255.f);
  EXPECT_EQ(fine.Pixels().size(), size_t(256) * 128 * 4);
  EXPECT_EQ(&For(5), &fine);  // the same level, not a new one
  EXPECT_EQ(_asked, (std::vector<int>{4, 4}));
}

}  // namespace
}  // namespace sb
