// The pictures stay as they were: the scenes of reference_scenes.h, run headless and
// drawn by SDL's software renderer at five screen sizes, against the frames kept in
// tests/core/reference_frames/. A frame fails when more than 0.5 % of its pixels differ
// by more than 8 of 255 in any channel, outside the scene's excluded regions; it then
// names the scene, the size and the share, and leaves the new frame and a picture of
// the differences in the temp folder to look at. A pixel differs when no pixel of the
// other picture at or next to its place is within the tolerance (see Differs).
//
// Each scene is drawn twice. The plain drawing, every shape from its usual texture
// (TextureDetail off), is judged everywhere but the named regions: it must stay what it
// was. The game's own drawing, where shapes shown large are drawn from finer copies made
// for the screen, is judged outside the pixels those sharper shapes changed (the rims of
// big fires, the boss and its glow), which the plain drawing tells.
//
// The kept frames are small: each frame is averaged down by a whole factor so that its
// short side is 240 to 270 pixels (2 at 540 wide, 3 at 720, 4 at 1080), kept as RGB,
// with every channel rounded to a multiple of 4. Fifteen frames then take about 1.1 MB
// where the full ones would take 7. What a player sees survives the averaging (a
// missing or moved sprite, a layer drawn in the wrong order, a wrong colour, a text in
// another place); the differences of filtering below a pixel, which also part the
// Release build from the sanitizer one, melt away. The rounding moves a channel by at
// most 2 of the 8 allowed.
//
// When framing or drawing changes on purpose: tools/make_references.sh BUILD_DIR makes
// the frames again (SOAKBILL_WRITE_REFERENCES=1 has this test write them instead of
// comparing); look at every one before committing them.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/texture_detail.h"
#include "reference_scenes.h"
#include "scoped_data_dir.h"
#include "test_context.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

constexpr int ReducedShortSide = 240;
constexpr int Tolerance = 8;  // of 255, in any channel
constexpr double MaxShare = 0.005;
constexpr const char* RunSeed = "11";

// An RGB picture, top row first.
struct Rgb {
  int W = 0, H = 0;
  std::vector<uint8_t> Px;
  uint8_t* At(int x, int y) { return &Px[(size_t(y) * size_t(W) + size_t(x)) * 3]; }
  const uint8_t* At(int x, int y) const { return &Px[(size_t(y) * size_t(W) + size_t(x)) * 3]; }
};

Rgb Load(const fs::path& file) {
  Rgb out;
  SDL_Surface* raw = IMG_Load(file.c_str());
  if (!raw) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  if (!s) return out;
  out.W = s->w;
  out.H = s->h;
  out.Px.resize(size_t(out.W) * size_t(out.H) * 3);
  for (int y = 0; y < out.H; ++y)
    std::copy_n(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(out.W) * 3,
                out.At(0, y));
  SDL_FreeSurface(s);
  return out;
}

bool Save(const Rgb& pic, const fs::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pic.Px.data()), pic.W, pic.H, 24,
                                                      pic.W * 3, SDL_PIXELFORMAT_RGB24);
  const bool ok = s && IMG_SavePNG(s, file.c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  return ok;
}

// The frame as it is kept: averaged down over f x f blocks, channels rounded to 4s.
Rgb Reduce(const Rgb& full) {
  const int f = std::max(1, std::min(full.W, full.H) / ReducedShortSide);
  Rgb out;
  out.W = full.W / f;
  out.H = full.H / f;
  out.Px.resize(size_t(out.W) * size_t(out.H) * 3);
  for (int y = 0; y < out.H; ++y)
    for (int x = 0; x < out.W; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int j = 0; j < f; ++j)
          for (int i = 0; i < f; ++i) sum += full.At(x * f + i, y * f + j)[c];
        const int mean = (sum + f * f / 2) / (f * f);
        out.At(x, y)[c] = uint8_t(std::min(255, (mean + 2) / 4 * 4));
      }
  return out;
}

struct Comparison {
  int Judged = 0, Differing = 0;
  double Share() const { return Judged > 0 ? double(Differing) / Judged : 0; }
};

bool Excluded(const std::vector<const ExcludedRegion*>& regions, const Rgb& pic, int x, int y) {
  const float fx = (float(x) + 0.5f) / float(pic.W), fy = (float(y) + 0.5f) / float(pic.H);
  for (const ExcludedRegion* r : regions)
    if (fx >= r->X0 && fx < r->X1 && fy >= r->Y0 && fy < r->Y1) return true;
  return false;
}

bool Near(const uint8_t* a, const uint8_t* b) {
  for (int k = 0; k < 3; ++k)
    if (std::abs(int(a[k]) - int(b[k])) > Tolerance) return false;
  return true;
}

// A pixel of `a` has changed when no pixel of `b` at or next to its place is within the
// tolerance. So an edge that moved by less than a kept pixel (a rim drawn from a finer
// copy of its shape, a layer rounded another way) is no change, while a sprite, a
// layer or a line that is missing, added or recoloured is, whichever picture it is in.
bool Differs(const Rgb& a, const Rgb& b, int x, int y) {
  const uint8_t* p = a.At(x, y);
  for (int j = std::max(0, y - 1); j <= std::min(b.H - 1, y + 1); ++j)
    for (int i = std::max(0, x - 1); i <= std::min(b.W - 1, x + 1); ++i)
      if (Near(p, b.At(i, j))) return false;
  return true;
}

// Compares two pictures of the same size; `diff` shows the reference dimmed, the
// differing pixels magenta and the excluded ones tinted blue.
Comparison Compare(const Rgb& ref, const Rgb& now, const std::vector<const ExcludedRegion*>& regions, Rgb& diff) {
  Comparison c;
  diff = ref;
  for (int y = 0; y < ref.H; ++y)
    for (int x = 0; x < ref.W; ++x) {
      uint8_t* d = diff.At(x, y);
      if (Excluded(regions, ref, x, y)) {
        d[0] = uint8_t(d[0] / 3), d[1] = uint8_t(d[1] / 3), d[2] = uint8_t(128 + d[2] / 2);
        continue;
      }
      ++c.Judged;
      if (Differs(ref, now, x, y) || Differs(now, ref, x, y)) {
        ++c.Differing;
        d[0] = 255, d[1] = 0, d[2] = 255;
      } else {
        for (int k = 0; k < 3; ++k) d[k] = uint8_t(d[k] / 3);
      }
    }
  return c;
}

// The pixels where the shapes drawn from finer copies changed the plain drawing: the
// regions of the sharper shapes, as a mask (255 where changed).
Rgb ChangedBetween(const Rgb& plain, const Rgb& sharp) {
  Rgb mask{plain.W, plain.H, std::vector<uint8_t>(plain.Px.size(), 0)};
  for (int y = 0; y < plain.H; ++y)
    for (int x = 0; x < plain.W; ++x)
      if (!Near(plain.At(x, y), sharp.At(x, y)))
        for (int j = std::max(0, y - 1); j <= std::min(plain.H - 1, y + 1); ++j)
          for (int i = std::max(0, x - 1); i <= std::min(plain.W - 1, x + 1); ++i) mask.At(i, j)[0] = 255;
  return mask;
}

// Compare, leaving out the pixels the mask marks as well as the named regions.
Comparison CompareOutside(const Rgb& ref, const Rgb& now, const std::vector<const ExcludedRegion*>& regions,
                          const Rgb& mask, Rgb& diff) {
  Rgb masked = now;
  for (int y = 0; y < now.H; ++y)
    for (int x = 0; x < now.W; ++x)
      if (mask.At(x, y)[0]) std::copy_n(ref.At(x, y), 3, masked.At(x, y));
  Comparison c = Compare(ref, masked, regions, diff);
  for (int y = 0; y < now.H; ++y)
    for (int x = 0; x < now.W; ++x)
      if (mask.At(x, y)[0] && !Excluded(regions, ref, x, y)) {
        --c.Judged;
        uint8_t* d = diff.At(x, y);
        d[0] = uint8_t(d[0] / 3), d[1] = uint8_t(128 + d[1] / 2), d[2] = uint8_t(d[2] / 3);
      }
  return c;
}

std::vector<const ExcludedRegion*> RegionsOf(std::string_view scene, int w, int h) {
  std::vector<const ExcludedRegion*> out;
  for (const ExcludedRegion& r : ExcludedRegions())
    if (r.Scene == scene && ((r.W == 0 && r.H == 0) || (r.W == w && r.H == h))) out.push_back(&r);
  return out;
}

std::string RegionNames(const std::vector<const ExcludedRegion*>& regions) {
  std::string out;
  for (const ExcludedRegion* r : regions) out.append(out.empty() ? "" : ", ").append(r->Name);
  return out.empty() ? "none" : out;
}

// The judging itself, on made-up pictures: where the line between pass and fail lies.
TEST(PictureComparison, FailsOnlyBeyondTheToleranceAndTheShareOutsideExcludedRegions) {
  static const ExcludedRegion leftHalf{"t", "the left half", 0, 0, 0, 0, 0.5f, 1};
  struct Case {
    int Step;                // added to the red channel of the changed pixels
    int ChangedRows, Cols;  // the changed block, from the top-left, of 100 x 100
    bool ExcludeLeft;
    bool Fails;
  } cases[] = {
      {8, 50, 100, false, false},  // within the tolerance however many pixels
      {9, 2, 25, false, false},    // beyond it on 0.5 % of the pixels
      {9, 3, 25, false, true},     // beyond it on 0.75 %
      {60, 50, 50, true, false},   // a quarter of the picture, all inside the excluded half
      {60, 4, 100, true, true},    // 4 % of the judged half
  };
  for (const Case& k : cases) {
    Rgb ref{100, 100, std::vector<uint8_t>(100 * 100 * 3, 100)}, now = ref, diff;
    for (int y = 0; y < k.ChangedRows; ++y)
      for (int x = 0; x < k.Cols; ++x) now.At(x, y)[0] = uint8_t(100 + k.Step);
    std::vector<const ExcludedRegion*> regions;
    if (k.ExcludeLeft) regions.push_back(&leftHalf);
    const Comparison c = Compare(ref, now, regions, diff);
    EXPECT_EQ(c.Share() > MaxShare, k.Fails) << "step " << k.Step << ", rows " << k.ChangedRows;
    EXPECT_EQ(c.Judged, k.ExcludeLeft ? 5000 : 10000);
    const uint8_t* corner = diff.At(0, 0);
    EXPECT_EQ(corner[0] == 255 && corner[1] == 0, k.Step > Tolerance && !k.ExcludeLeft)
        << "the diff marks a changed pixel judged";
  }
}

// Edges that moved by a pixel are no change; a missing line or a missing block is.
TEST(PictureComparison, ToleratesEdgesMovedByAPixelButNotMissingLines) {
  auto picture = [](int edge, int lineRow) {
    Rgb p{100, 100, std::vector<uint8_t>(100 * 100 * 3, 40)};
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (x < edge || y == lineRow) p.At(x, y)[1] = 200;
    return p;
  };
  const Rgb ref = picture(50, 80);
  struct Case {
    const char* Name;
    Rgb Now;
    int AtLeast, AtMost;  // differing pixels
  } cases[] = {
      {"the same", picture(50, 80), 0, 0},
      {"the edge one pixel further", picture(51, 80), 0, 0},
      {"the edge three pixels further", picture(53, 80), 250, 300},  // the three columns it left
      {"the line missing", picture(50, -1), 49, 49},  // off the block, but for its pixel beside it
      {"the line one row lower", picture(50, 81), 0, 0},
  };
  for (Case& k : cases) {
    Rgb diff;
    const int n = Compare(ref, k.Now, {}, diff).Differing;
    EXPECT_GE(n, k.AtLeast) << k.Name;
    EXPECT_LE(n, k.AtMost) << k.Name;
  }
}

struct Frame {
  const ReferenceScene* Scene;
  ReferenceSize Size;
  std::string Name() const {
    return std::string(Scene->Name) + "_" + std::to_string(Size.W) + "x" + std::to_string(Size.H);
  }
};

std::vector<Frame> AllFrames() {
  std::vector<Frame> out;
  for (const ReferenceScene& s : ReferenceScenes())
    for (const ReferenceSize& z : ReferenceSizes()) out.push_back({&s, z});
  return out;
}

class PictureReference : public TestContext, public ::testing::WithParamInterface<Frame> {
 protected:
  void SetUp() override {
    _data.emplace("soakbill_reference");
    _dir = _data->Path();
  }
  void TearDown() override { _data.reset(); }

  // Runs the scene headless at its size and reads back its one screenshot, full size.
  Rgb Shoot(const Frame& f) {
    const std::string out = (_dir / "run").string();
    const std::string size = std::to_string(f.Size.W) + "x" + std::to_string(f.Size.H);
    std::vector<const char*> argv = {"soakbill", "-headless", "-fresh", "-seed", RunSeed, "-size", size.c_str()};
    argv.insert(argv.end(), f.Scene->Options.begin(), f.Scene->Options.end());
    argv.insert(argv.end(), {"-shots", f.Scene->ShotAt, "-quitafter", f.Scene->ShotAt, "-outdir", out.c_str()});
    char** args = const_cast<char**>(argv.data());
    EXPECT_EQ(Host::Run(int(argv.size()), args, Bootstrap::Ensure, Game::HostOptionsOf(int(argv.size()), args)), 0);
    for (const auto& e : fs::directory_iterator(out))
      if (e.path().filename().string().rfind("shot_", 0) == 0) return Load(e.path());
    return {};
  }

  fs::path _dir;
  std::optional<TempDataDir> _data;
};

TEST_P(PictureReference, MatchesTheKeptFrame) {
  const Frame& f = GetParam();
  const Rgb full = Shoot(f);
  ASSERT_EQ(full.W, f.Size.W) << f.Name() << ": no screenshot of the right size";
  ASSERT_EQ(full.H, f.Size.H);
  const Rgb now = Reduce(full);
  const fs::path kept = fs::path(SOAKBILL_SOURCE_DIR) / "tests/core/reference_frames" / (f.Name() + ".png");

  const char* write = std::getenv("SOAKBILL_WRITE_REFERENCES");
  if (write && *write) {
    // The kept frames are of the plain drawing, which the shapes' finer copies leave out.
    TextureDetail::Enabled = false;
    const Rgb plain = Reduce(Shoot(f));
    TextureDetail::Enabled = true;
    fs::create_directories(kept.parent_path());
    ASSERT_TRUE(Save(plain, kept)) << kept;
    std::printf("wrote %s\n", kept.c_str());
    return;
  }

  const Rgb ref = Load(kept);
  ASSERT_GT(ref.W, 0) << f.Name() << ": no reference frame " << kept
                      << " (tools/make_references.sh makes it)";
  ASSERT_EQ(ref.W, now.W) << f.Name() << ": the reference frame has another size";
  ASSERT_EQ(ref.H, now.H) << f.Name();

  // The plain drawing first: every shape from its usual texture, judged everywhere but
  // the named regions. Then the drawing as the game shows it, where shapes shown large
  // come from finer copies: judged outside the pixels those shapes changed.
  const auto regions = RegionsOf(f.Scene->Name, f.Size.W, f.Size.H);
  TextureDetail::Enabled = false;
  const Rgb plain = Reduce(Shoot(f));
  TextureDetail::Enabled = true;
  ASSERT_EQ(plain.W, now.W) << f.Name() << ": no plain screenshot";
  Rgb diff, diffPlain, sharpDiff;
  const Comparison p = Compare(ref, plain, regions, diffPlain);
  const Rgb sharpened = ChangedBetween(plain, now);
  const Comparison c = CompareOutside(ref, now, regions, sharpened, diff);
  RecordProperty("differing_percent", std::to_string(c.Share() * 100));
  RecordProperty("plain_differing_percent", std::to_string(p.Share() * 100));
  auto fail = [&](const char* which, const Comparison& k, const Rgb& pic, const Rgb& d) {
    const fs::path keep = fs::temp_directory_path() / "soakbill_reference_failures";
    fs::create_directories(keep);
    const std::string stem = f.Name() + "_" + which;
    Save(pic, keep / (stem + "_now.png"));
    Save(d, keep / (stem + "_diff.png"));
    ADD_FAILURE() << "scene " << f.Scene->Name << " at " << f.Size.W << "x" << f.Size.H << ", " << which
                  << " drawing: " << k.Share() * 100 << " % of the pixels differ by more than " << Tolerance
                  << "/255 (at most " << MaxShare * 100 << " % may), excluded regions: " << RegionNames(regions)
                  << "\n  the new frame: " << (keep / (stem + "_now.png")).string()
                  << "\n  the differences (magenta): " << (keep / (stem + "_diff.png")).string()
                  << "\n  the reference: " << kept.string();
  };
  if (p.Share() > MaxShare) fail("plain", p, plain, diffPlain);
  if (c.Share() > MaxShare) fail("sharp", c, now, diff);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PictureReference, ::testing::ValuesIn(AllFrames()),
                         [](const ::testing::TestParamInfo<Frame>& i) { return i.param.Name(); });

}  // namespace
}  // namespace sb
