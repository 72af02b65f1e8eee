#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/audio.h"
#include "test_context.h"

namespace sb {

namespace {

ClipPtr MakeClip(std::vector<float> samples, int rate = AudioClip::Rate) {
  auto c = std::make_shared<AudioClip>();
  c->name = "test";
  c->samples = std::move(samples);
  c->rate = rate;
  return c;
}

// A curved test signal (not a ramp), so linear interpolation is really exercised.
std::vector<float> Wiggle(int n) {
  std::vector<float> x(size_t(n), 0.f);
  for (int i = 0; i < n; ++i) x[size_t(i)] = 0.5f * std::sin(0.37f * float(i) + 0.2f);
  return x;
}

std::vector<float> Constant(int n, float v) { return std::vector<float>(size_t(n), v); }

std::vector<float> MixFrames(Mixer& m, int frames, int channels = 1) {
  std::vector<float> out(size_t(frames * channels), -7.f);
  m.Mix(out.data(), frames, channels);
  return out;
}

// What the mixer should produce: the clip read at k * step, interpolated linearly,
// with silence after the last sample of a one-shot.
float ReadAt(const std::vector<float>& x, double pos, bool loop) {
  const size_t n = x.size();
  const size_t k = size_t(pos);
  const double f = pos - double(k);
  const double b = k + 1 < n ? x[k + 1] : (loop ? x[0] : 0.0);
  return float(x[k] + f * (b - x[k]));
}

}  // namespace

struct RateCase {
  float Pitch;
  int ClipRate;
  int Frames;  // how long a 40-sample one-shot lasts at the output rate
};

class MixerRate : public TestContext, public testing::WithParamInterface<RateCase> {};

TEST_P(MixerRate, OneShotIsResampledAndStopsAtItsEnd) {
  const RateCase c = GetParam();
  const std::vector<float> x = Wiggle(40);
  Mixer m;
  Voice* v = m.CreateVoice();
  v->SetClip(MakeClip(x, c.ClipRate));
  v->SetPitch(c.Pitch);
  v->Play();

  std::vector<float> out = MixFrames(m, c.Frames - 1);
  EXPECT_TRUE(v->IsPlaying());
  std::vector<float> rest = MixFrames(m, 20);
  EXPECT_FALSE(v->IsPlaying());
  out.insert(out.end(), rest.begin(), rest.end());

  const double step = double(c.Pitch) * c.ClipRate / AudioClip::Rate;
  for (int k = 0; k < int(out.size()); ++k) {
    const double pos = k * step;
    const float want = pos < 40.0 ? ReadAt(x, pos, false) : 0.f;
    ASSERT_NEAR(out[size_t(k)], want, 1e-6f) << "frame " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Pitches, MixerRate,
                         testing::Values(RateCase{1.f, 44100, 40},   // sample for sample
                                         RateCase{2.f, 44100, 20},   // half the frames
                                         RateCase{0.5f, 44100, 80},  // midpoints, twice as long
                                         RateCase{1.5f, 44100, 27},
                                         RateCase{1.f, 22050, 80},  // clip rate differs
                                         RateCase{2.f, 22050, 40}));

TEST(Mixer, LoopWrapsAcrossTheSeamAndKeepsPlaying) {
  const std::vector<float> x = Wiggle(10);
  Mixer m;
  Voice* v = m.CreateVoice();
  v->SetClip(MakeClip(x));
  v->SetLoop(true);
  v->SetPitch(0.5f);
  v->Play();
  const std::vector<float> out = MixFrames(m, 65);  // three and a quarter passes
  for (int k = 0; k < 65; ++k)
    ASSERT_NEAR(out[size_t(k)], ReadAt(x, std::fmod(k * 0.5, 10.0), true), 1e-6f) << k;
  EXPECT_NEAR(out[19], 0.5f * (x[9] + x[0]), 1e-6f);  // interpolated across the wrap
  EXPECT_TRUE(v->IsPlaying());
  EXPECT_NEAR(v->Time(), 2.5f / AudioClip::Rate, 1e-9f);

  v->SetLoop(false);  // a loop let go finishes its current pass
  MixFrames(m, 16);
  EXPECT_FALSE(v->IsPlaying());
  EXPECT_EQ(v->Time(), 0.f);
}

TEST(Mixer, VolumeMasterAndVoicesCombineLinearlyBelowTheKnee) {
  struct Case {
    float VolA, VolB, Master, Want;  // voice A plays 0.4, voice B plays 0.2
  };
  const Case cases[] = {
      {1, 1, 1, 0.6f}, {0.5f, 1, 1, 0.4f}, {1, 0, 0.5f, 0.2f},
      {2, 0, 1, 0.8f}, {1, 1, 0, 0.f},     {1, 1, 3.f, 0.6f},  // master clamps to 1
  };
  for (const Case& c : cases) {
    Mixer m;
    Voice* a = m.CreateVoice();
    Voice* b = m.CreateVoice();
    a->SetClip(MakeClip(Constant(64, 0.4f)));
    b->SetClip(MakeClip(Constant(64, 0.2f)));
    a->Play();
    b->Play();
    a->SetVolume(c.VolA);  // set after Play, before the first mix: applies at once
    b->SetVolume(c.VolB);
    m.SetMasterVolume(c.Master);
    for (float s : MixFrames(m, 32))
      ASSERT_NEAR(s, c.Want, 1e-6f) << c.VolA << " " << c.VolB << " " << c.Master;
  }
}

TEST(Mixer, MuteIsSilentButKeepsThePlaceAndGlidesBackIn) {
  const std::vector<float> x = Wiggle(1000);
  Mixer m;
  Voice* v = m.CreateVoice();
  v->SetClip(MakeClip(x));
  v->SetMute(true);
  v->Play();
  for (float s : MixFrames(m, 300)) ASSERT_EQ(s, 0.f);
  EXPECT_TRUE(v->IsPlaying());
  EXPECT_NEAR(v->Time(), 300.f / AudioClip::Rate, 1e-7f);

  v->SetMute(false);
  const std::vector<float> out = MixFrames(m, 200);
  const int fade = m.FadeFrames();
  for (int k = 0; k < 200; ++k) {
    const float want = x[size_t(300 + k)];
    if (k >= fade - 1) {
      ASSERT_NEAR(out[size_t(k)], want, 1e-6f) << k;
    } else {
      ASSERT_LE(std::fabs(out[size_t(k)]), std::fabs(want) + 1e-6f) << k;  // still gliding in
    }
  }
}

TEST(Mixer, StereoCarriesTheMonoMixOnBothChannels) {
  const std::vector<float> x = Wiggle(50);
  Mixer m;
  Voice* v = m.CreateVoice();
  v->SetClip(MakeClip(x));
  v->Play();
  const std::vector<float> out = MixFrames(m, 60, 2);
  for (int k = 0; k < 60; ++k) {
    const float want = k < 50 ? x[size_t(k)] : 0.f;
    ASSERT_NEAR(out[size_t(2 * k)], want, 1e-6f);
    ASSERT_EQ(out[size_t(2 * k)], out[size_t(2 * k + 1)]);
  }
}

TEST(Mixer, LimiterIsIdentityBelowTheKneeAndNeverReachesBeyondOne) {
  for (float s : {0.f, 0.3f, -0.6f, 0.9f, -0.9f}) EXPECT_EQ(Mixer::Limit(s), s);
  float prev = Mixer::Limit(0.9f);
  for (float s = 0.9f; s < 40.f; s += 0.01f) {  // smooth, rising, bounded
    const float y = Mixer::Limit(s);
    ASSERT_GE(y, prev);
    ASSERT_LE(y - prev, 0.0101f);
    ASSERT_LE(y, 1.f);
    ASSERT_EQ(Mixer::Limit(-s), -y);
    prev = y;
  }
  EXPECT_EQ(Mixer::Limit(std::nanf("")), 0.f);

  Mixer m;
  for (int i = 0; i < 16; ++i) {
    Voice* v = m.CreateVoice();
    v->SetClip(MakeClip(Constant(256, i % 2 ? 0.9f : 0.7f)));
    v->Play();
  }
  for (float s : MixFrames(m, 128, 2)) {
    ASSERT_LE(s, 1.f);
    ASSERT_GT(s, 0.99f);  // a pile-up sits just under full scale, not folded over
  }
}

TEST(Mixer, StopFadesOutWithinTheFadeInsteadOfCutting) {
  Mixer m;
  Voice* v = m.CreateVoice();
  v->SetClip(MakeClip(Constant(100, 0.5f)));
  v->SetLoop(true);
  v->Play();
  MixFrames(m, 77);
  v->Stop();
  EXPECT_FALSE(v->IsPlaying());
  const int fade = m.FadeFrames();
  EXPECT_GE(fade, 44);  // 1..2 ms at 44.1 kHz
  EXPECT_LE(fade, 88);
  const std::vector<float> out = MixFrames(m, 3 * fade);
  EXPECT_GT(out[0], 0.4f);  // no cut to zero
  for (int k = 1; k < 3 * fade; ++k) {
    ASSERT_LE(out[size_t(k)], out[size_t(k - 1)]);
    if (k >= fade - 1) {
      ASSERT_EQ(out[size_t(k)], 0.f) << k;
    }
  }
}

// Silence is for a fresh start between tests: every voice, looping, fading or not yet
// mixed, is quiet from the very next frame, and lets go of its clip.
TEST(Mixer, SilenceStopsEveryVoiceAtOnce) {
  Mixer m;
  Voice* looping = m.CreateVoice();
  looping->SetClip(MakeClip(Constant(100, 0.5f)));
  looping->SetLoop(true);
  looping->Play();
  Voice* fading = m.CreateVoice();
  fading->SetClip(MakeClip(Constant(100, 0.2f)));
  fading->Play();
  MixFrames(m, 10);
  fading->Stop();  // its tail would sound for the length of the fade
  Voice* fresh = m.CreateVoice();
  ClipPtr clip = MakeClip(Constant(100, 0.1f));
  fresh->SetClip(clip);
  fresh->Play();
  m.Silence();
  for (Voice* v : {looping, fading, fresh}) {
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_EQ(v->Clip(), nullptr);
  }
  EXPECT_EQ(clip.use_count(), 1);
  for (float s : MixFrames(m, 3 * m.FadeFrames())) ASSERT_EQ(s, 0.f);
  looping->SetClip(MakeClip(Constant(100, 0.5f)));  // the voices still work afterwards
  looping->Play();
  EXPECT_NEAR(MixFrames(m, 1)[0], 0.5f, 1e-6f);
}

TEST(Mixer, RestartBeginsAtTheStartWhileTheOldSoundFadesUnder) {
  std::vector<float> x(1000);
  for (size_t i = 0; i < x.size(); ++i) x[i] = float(i) * 0.0005f;
  Mixer m;
  Voice* v = m.CreateVoice();
  v->SetClip(MakeClip(x));
  v->Play();
  MixFrames(m, 600);  // the voice now sounds at 0.3
  v->Play();
  EXPECT_EQ(v->Time(), 0.f);
  const int fade = m.FadeFrames();
  const std::vector<float> out = MixFrames(m, fade + 20);
  EXPECT_GT(out[0] - x[0], 0.25f);  // the old sound is still there at first
  for (int k = fade - 1; k < fade + 20; ++k) ASSERT_NEAR(out[size_t(k)], x[size_t(k)], 1e-6f) << k;
}

TEST(Mixer, VoiceWithoutAPlayableClipStaysSilentAndSwitchingClipsStops) {
  Mixer m;
  Voice* v = m.CreateVoice();
  v->Play();
  EXPECT_FALSE(v->IsPlaying());
  v->SetClip(MakeClip({}));
  v->Play();
  EXPECT_FALSE(v->IsPlaying());

  const ClipPtr a = MakeClip(Constant(500, 0.3f));
  v->SetClip(a);
  v->Play();
  MixFrames(m, 10);
  v->SetClip(a);  // same clip: nothing changes
  EXPECT_TRUE(v->IsPlaying());
  v->SetClip(MakeClip(Constant(500, 0.1f)));
  EXPECT_FALSE(v->IsPlaying());
  const std::vector<float> out = MixFrames(m, 3 * m.FadeFrames());
  EXPECT_EQ(out.back(), 0.f);
}

// The audio thread must never allocate. Under AddressSanitizer every allocation passes
// through its allocator, which can report them to a hook without replacing operator new.
#if defined(__SANITIZE_ADDRESS__)
#define SB_CAN_COUNT_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SB_CAN_COUNT_ALLOCATIONS 1
#endif
#endif

#ifdef SB_CAN_COUNT_ALLOCATIONS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
namespace {
thread_local bool t_counting = false;
std::atomic<int> g_allocations{0};
void OnMalloc(const volatile void*, size_t) {
  if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {
  if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace
#endif

TEST(Mixer, SixteenVoicesMixASecondWithoutAllocating) {
#ifndef SB_CAN_COUNT_ALLOCATIONS
  GTEST_SKIP() << "allocation counting needs the sanitizer build";
#else
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
  ASSERT_TRUE(installed);
  Mixer m;
  std::vector<Voice*> voices;
  for (int i = 0; i < 16; ++i) {
    Voice* v = m.CreateVoice();
    v->SetClip(MakeClip(Wiggle(3000 + 500 * i), i % 3 ? 44100 : 22050));
    v->SetLoop(i < 3);
    v->SetPitch(0.5f + 0.13f * float(i));
    v->Play();
    voices.push_back(v);
  }
  std::vector<float> out(2 * 735);
  g_allocations = 0;
  t_counting = true;
  // One second of 60 fps frames: the game retunes, restarts and mutes voices each one.
  for (int frame = 0; frame < 60; ++frame) {
    for (int i = 0; i < 16; ++i) {
      Voice* v = voices[size_t(i)];
      v->SetVolume(0.3f + 0.01f * float(frame % 7));
      v->SetPitch(0.5f + 0.01f * float((frame + i) % 50));
      v->SetMute(frame % 10 == i % 10);
      if ((frame + i) % 15 == 0) v->Play();
      if ((frame + i) % 23 == 0) v->Stop();
    }
    m.Mix(out.data(), 735, 2);
  }
  t_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
#endif
}

// Sets SDL's audio driver for one test and puts the previous choice back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    _had = old != nullptr;
    if (old) _old = old;
    Use(name);
  }
  ~AudioDriver() {
    if (_had)
      setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  void Use(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

 private:
  bool _had = false;
  std::string _old;
};

// The device facade and the process's main mixer.
class AudioDevice : public TestContext {};

// SDL's dummy driver is a device with no sound card behind it.
TEST_F(AudioDevice, DummyDevicePullsFromTheMainMixer) {
  AudioDriver driver("dummy");
  ASSERT_TRUE(Audio::Init(true));
  EXPECT_TRUE(Audio::HasDevice());
  EXPECT_GT(Audio::DeviceRate(), 0);
  EXPECT_EQ(Audio::MainMixer().OutputRate(), Audio::DeviceRate());
  Voice* v = Audio::MainMixer().CreateVoice();
  v->SetClip(MakeClip(Wiggle(2000)));
  v->Play();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (v->IsPlaying() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(v->IsPlaying());
  Audio::Shutdown();
  EXPECT_FALSE(Audio::HasDevice());
}

TEST_F(AudioDevice, NoDeviceIsSilentAndTheMixerStillWorks) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Audio::Init(false));
  {
    // A real backend on a machine that may have no sound card: whether it opens or
    // not, nothing may be printed.
    AudioDriver driver("alsa");
    const bool opened = Audio::Init(true);
    EXPECT_EQ(opened, Audio::HasDevice());
    Audio::Shutdown();
    driver.Use("no-such-driver");
    EXPECT_FALSE(Audio::Init(true));
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  EXPECT_FALSE(Audio::HasDevice());
  Voice* v = Audio::MainMixer().CreateVoice();
  v->SetClip(MakeClip(Constant(10, 0.25f)));
  v->Play();
  const std::vector<float> out = MixFrames(Audio::MainMixer(), 4, 2);
  EXPECT_NEAR(out[0], 0.25f, 1e-6f);
}

}  // namespace sb
