/*
 * Checks the WAV reader and writer from both ends. Clips encoded by EncodeWav are loaded back or
 * inspected byte by byte, while BuildWav assembles files in other sample formats, rates and
 * channel counts, so the loader is also tested on input its own encoder did not make. Whatever the
 * source, a loaded clip is expected to be mono at AudioClip::Rate. Bad input must give a null clip
 * and a failed write must return false, each with exactly one warning.
 */
#include "platform/wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/log.h"
#include "test_context.h"

namespace sb {

namespace {

using std::numbers::pi;

// Builds a WAV the way other tools write them: PCM (tag 1) or float (tag 3),
// interleaved channels; sample(c, i) gives channel c at frame i in -1..1.
template <class F>
std::vector<uint8_t> BuildWav(int channels, int rate, int bits, bool isFloat, int frames, F sample) {
  std::vector<uint8_t> data;
  // Emits the low bytes first, as RIFF requires, so one helper serves every sample width.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) data.push_back(uint8_t(v >> (8 * i)));
  };
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      const double s = sample(c, i);
      if (isFloat) {
        float f = float(s);
        uint32_t u;
        // Copies the bit pattern of the float; a cast would convert its value to an integer.
        std::memcpy(&u, &f, 4);
        put(u, 4);
      } else if (bits == 8) {
        put(uint32_t(std::lround(128 + s * 127)), 1);  // 8-bit WAV is unsigned
      } else {
        // Full scale is the largest positive value, 32767 for 16 bits, so -1 maps to -32767 and
        // the range stays symmetric.
        const double full = std::ldexp(1.0, bits - 1) - 1;
        // The signed step keeps negatives in two's complement, and put then drops the unused high
        // bytes: -1 at 24 bits becomes FF FF FF.
        put(uint32_t(int32_t(std::llround(s * full))), bits / 8);
      }
    }
  std::vector<uint8_t> b;
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  auto num = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  // Bytes per frame across all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
  const uint32_t block = uint32_t(channels * bits / 8);
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  num(uint32_t(36 + data.size()), 4);
  tag("WAVE");
  tag("fmt ");
  num(16, 4);
  num(isFloat ? 3 : 1, 2);
  num(uint32_t(channels), 2);
  num(uint32_t(rate), 4);
  num(uint32_t(rate) * block, 4);
  num(block, 2);
  num(uint32_t(bits), 2);
  tag("data");
  num(uint32_t(data.size()), 4);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Loads that warn: the context keeps the warnings that name a clip.
class WavLog : public TestContext {};

}  // namespace

TEST(Wav, EncodeThenLoadKeepsASineWithin16BitError) {
  AudioClip clip;
  clip.name = "sine";
  for (int i = 0; i < 4410; ++i) clip.samples.push_back(float(0.9 * std::sin(2 * pi * 440 * i / 44100.0)));
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  ASSERT_EQ(bytes.size(), 44u + 2u * 4410u);

  const ClipPtr back = LoadWav(bytes, "Sfx/sine");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Sfx/sine");
  EXPECT_EQ(back->rate, AudioClip::Rate);
  ASSERT_EQ(back->samples.size(), clip.samples.size());
  for (size_t i = 0; i < clip.samples.size(); ++i)
    ASSERT_NEAR(back->samples[i], clip.samples[i], 2.0 / 32768) << i;
}

TEST(Wav, EncodeClampsOutOfRangeSamples) {
  AudioClip clip;
  clip.samples = {2.f, -3.f, std::nanf(""), 0.5f};
  const std::vector<uint8_t> b = EncodeWav(clip);
  ASSERT_EQ(b.size(), 52u);
  // Joins two little-endian bytes after the 44-byte header; the int16_t cast restores the sign.
  auto at = [&](int i) { return int16_t(uint16_t(b[size_t(44 + 2 * i)] | (b[size_t(45 + 2 * i)] << 8))); };
  EXPECT_EQ(at(0), 32767);
  // The negative limit is -32767, not -32768, matching the positive one.
  EXPECT_EQ(at(1), -32767);
  EXPECT_EQ(at(2), 0);
  EXPECT_EQ(at(3), 16384);  // 0.5 * 32767 rounds up
}

struct FormatCase {
  const char* Name;
  int Channels, Rate, Bits;
  bool IsFloat;
  double Tolerance;  // the format's resolution; a slip of one sample would be ~0.03
};

class WavFormat : public TestContext, public testing::WithParamInterface<FormatCase> {};

// Left plays a 300 Hz sine, right the same at a third of its level, so the mono mix
// is two thirds of the left and any phase shift from resampling shows up.
TEST_P(WavFormat, LoadsAsMono44100OfTheSameDuration) {
  const FormatCase c = GetParam();
  const int frames = c.Rate / 10;  // 0.1 s
  auto sample = [&](int ch, int i) {
    const double s = 0.75 * std::sin(2 * pi * 300 * i / double(c.Rate));
    return ch == 0 ? s : s / 3;
  };
  const ClipPtr clip = LoadWav(BuildWav(c.Channels, c.Rate, c.Bits, c.IsFloat, frames, sample), c.Name);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->rate, AudioClip::Rate);
  // The length follows the duration: 2205 frames at 22050 Hz become 4410 samples.
  ASSERT_EQ(clip->samples.size(), size_t(std::llround(frames * 44100.0 / c.Rate)));
  const double mix = c.Channels == 1 ? 1.0 : 2.0 / 3.0;
  // The first and last milliseconds are left out: resamplers ring at the edges.
  for (size_t i = 50; i + 50 < clip->samples.size(); ++i) {
    // Output frame i lies at i / 44100 s whatever the source rate, so the expected sine is
    // computed from time, not from source frames.
    const double want = mix * 0.75 * std::sin(2 * pi * 300 * double(i) / 44100.0);
    ASSERT_NEAR(clip->samples[i], want, c.Tolerance) << c.Name << " frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, WavFormat,
                         testing::Values(FormatCase{"stereo16_22050", 2, 22050, 16, false, 1e-4},
                                         FormatCase{"mono8_11025", 1, 11025, 8, false, 0.02},
                                         FormatCase{"stereo32_48000", 2, 48000, 32, false, 1e-4},
                                         FormatCase{"float_stereo_44100", 2, 44100, 32, true, 1e-6},
                                         FormatCase{"mono24_96000", 1, 96000, 24, false, 1e-4}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WavLog, BytesThatAreNotAWavGiveNullAndOneWarning) {
  const std::string riffOnly = "RIFF\x04\x00\x00\x00WAVE";
  std::vector<uint8_t> truncated = EncodeWav(AudioClip{"x", std::vector<float>(100, 0.1f)});
  // Cuts inside the 44-byte header, before any sample data.
  truncated.resize(30);
  const std::vector<std::vector<uint8_t>> inputs = {
      {},
      {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
      std::vector<uint8_t>(riffOnly.begin(), riffOnly.end()),
      truncated,
      std::vector<uint8_t>(4096, 0xAB),
  };
  for (size_t i = 0; i < inputs.size(); ++i) {
    // Cleared for each input, so the count below belongs to this load alone.
    Warnings.clear();
    EXPECT_EQ(LoadWav(inputs[i], "Sfx/bad"), nullptr) << "input " << i;
    ASSERT_EQ(Warnings.size(), 1u) << "input " << i;
    EXPECT_NE(Warnings[0].find("Sfx/bad"), std::string::npos);
  }
}

TEST_F(WavLog, WriteWavWritesTheEncodingOrReportsFailure) {
  AudioClip clip;
  clip.samples = {0.f, 0.25f, -0.25f, 0.f};
  const std::string path = testing::TempDir() + "soakbill_wav_test.wav";
  ASSERT_TRUE(WriteWav(path, clip));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses stop this from being parsed as a function declaration.
  const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, EncodeWav(clip));
  std::remove(path.c_str());
  // A successful write stays silent, so the single warning counted below comes from the failed
  // one.
  EXPECT_TRUE(Warnings.empty());

  EXPECT_FALSE(WriteWav(testing::TempDir() + "no/such/dir/x.wav", clip));
  EXPECT_EQ(Warnings.size(), 1u);
}

}  // namespace sb
