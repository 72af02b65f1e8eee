/*
 * Drives the sound-effect service against a real mixer and settings store, then reads clip,
 * volume, pitch and play state back from the voices it used. Sound files and stored settings go in
 * first and the service is built afterwards, because the tests expect it to have taken up music,
 * replacement clips and volumes by the end of construction. Later calls pass through three things
 * the tests separate: which voice is reused, which clock a delay runs on, and how a call's volume
 * combines with the user's setting. Timing is stepped by hand, so no test sleeps.
 */
#include "presentation/sfx.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "alloc_count.h"
#include "platform/assets.h"
#include "platform/mixer.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/wav.h"
#include "scoped_data_dir.h"
#include "test_context.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// Each test gets its own asset folder, data folder, store and mixer, and a clock at 0.
class SfxTest : public TestContext {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sb_sfx_XXXXXX";
    // mkdtemp writes the unique name over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _dir = pattern;
    fs::create_directories(_dir / "assets");
    _dataDir.emplace((_dir / "data").string());
    Assets::SetRoot((_dir / "assets").string());
  }
  void TearDown() override {
    // The data folder override goes first, while the folder it points to still exists; the files
    // are removed after that.
    _dataDir.reset();
    fs::remove_all(_dir);
  }

  // A sound file of `frames` samples of `value` under the asset folder.
  void AddSound(const std::string& path, int frames = 441, float value = 0.25f) {
    // The path may hold a subfolder, as in "Sfx/coin", so the parent is created before the file is
    // written.
    fs::create_directories((_dir / "assets" / path).parent_path());
    AudioClip c;
    c.name = path;
    c.samples.assign(size_t(frames), value);
    ASSERT_TRUE(WriteWav((_dir / "assets" / (path + ".wav")).string(), c));
  }

  // Steps the clock in frames no longer than the longest game frame (Time::MaxDt).
  static void Wait(double seconds) {
    // Repeated subtraction can leave a tiny remainder instead of zero, so anything below a
    // nanosecond counts as done. Wait(0.25) advances by 0.1, 0.1 and about 0.05.
    while (seconds > 1e-9) {
      const double step = std::min(seconds, 0.1);
      Time::Advance(step);
      seconds -= step;
    }
  }

  fs::path _dir;
  std::optional<ScopedDataDir> _dataDir;
  Mixer _mixer;
  KeyValueStore _store;  // in memory unless a test opens it
};

TEST_F(SfxTest, ClipLengthsTakeTheSinglePrecisionProduct) {
  Sfx sfx(_store, _mixer);
  EXPECT_EQ(sfx.Synthesised(Sfx::Coin)->samples.size(), 3970u);  // 0.09f * 44100 is just above 3969
  EXPECT_EQ(sfx.Synthesised(Sfx::SprinklerTick)->samples.size(), 1544u);
  EXPECT_EQ(sfx.Synthesised(Sfx::HoseLoop)->samples.size(), 44100u);
  EXPECT_EQ(sfx.Synthesised(Sfx::Clear)->samples.size(), 33075u);
  for (int c = 0; c < Sfx::ClipCount; ++c) {
    const ClipPtr& clip = sfx.Synthesised(Sfx::Clip(c));
    ASSERT_NE(clip, nullptr) << c;
    EXPECT_EQ(clip->rate, 44100);
    EXPECT_EQ(clip->name, Sfx::ClipName(Sfx::Clip(c)));
    // A length rounded up to whole samples can exceed the nominal time by almost one sample, as
    // the 3970 samples of the coin do for 0.09 s. One and a half samples of tolerance covers that
    // and float error.
    EXPECT_NEAR(clip->Length(), Sfx::ClipSeconds(Sfx::Clip(c)), 1.5 / 44100) << clip->name;
  }
  EXPECT_EQ(Sfx::ClipName(Sfx::BalloonPop), "bPop");
  EXPECT_EQ(Sfx::AssetKey(Sfx::BalloonPop), "balloon_pop");
  EXPECT_EQ(Sfx::AssetKey(Sfx::ExtLoop), "extinguisher_loop");
  EXPECT_EQ(Sfx::ClipName(Sfx::Clip(99)), "");
}

// Every clip, whatever the noise: inside full scale, silent at its ends (the loops
// instead wrap without a step bigger than the clip's own sample-to-sample steps).
TEST_F(SfxTest, ClipsStayInsideFullScaleAndDoNotClick) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    Rand::Seed(seed);
    for (int c = 0; c < Sfx::ClipCount; ++c) {
      const ClipPtr clip = SynthesiseClip(Sfx::Clip(c));
      ASSERT_NE(clip, nullptr);
      const auto& s = clip->samples;
      SCOPED_TRACE(clip->name);
      // The largest jump between neighbouring samples is gathered in the same pass as the peak,
      // and then serves as the limit for the seam of the loops.
      float peak = 0, step = 0;
      for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::fabs(s[i]));
        if (i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
      }
      EXPECT_LT(peak, 1.f);
      EXPECT_GT(peak, 0.01f);  // and not silent
      if (c == Sfx::HoseLoop || c == Sfx::ExtLoop) {
        // In a loop the last sample is followed by the first, so that jump is judged like any
        // other step inside the clip.
        EXPECT_LE(std::fabs(s.front() - s.back()), step);
      } else {
        EXPECT_LT(std::fabs(s.front()), 0.01f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
      }
    }
  }
}

// Filling the pool uses each voice once in order, and the seventeenth play comes back to voice 0
// and takes it over even though nothing has stopped it.
TEST_F(SfxTest, OneShotsRoundRobinOverSixteenVoices) {
  Sfx sfx(_store, _mixer);
  EXPECT_EQ(_mixer.VoiceCount(), Sfx::PoolSize + 2);  // the pool, the hose, the extinguisher
  for (int i = 0; i < Sfx::PoolSize; ++i) {
    EXPECT_FALSE(sfx.PoolVoice(i)->IsPlaying());
    sfx.Play(Sfx::Buy, 0.8f, 0, 1.3f);
    EXPECT_EQ(sfx.LastPlayed(), sfx.PoolVoice(i));
  }
  sfx.Play(Sfx::Quack, 0.5f);
  EXPECT_EQ(sfx.LastPlayed(), sfx.PoolVoice(0));
  const Voice* v = sfx.LastPlayed();
  EXPECT_EQ(v->Clip(), sfx.Synthesised(Sfx::Quack));
  EXPECT_FALSE(v->Loop());
  EXPECT_TRUE(v->IsPlaying());
  EXPECT_FLOAT_EQ(v->Volume(), 0.5f);
  // Voice 1 still has the pitch of its own earlier play, so reusing voice 0 left its neighbour
  // alone.
  EXPECT_FLOAT_EQ(sfx.PoolVoice(1)->Pitch(), 1.3f);
  EXPECT_EQ(sfx.Plays(), 17);
  // Clip numbers just outside both ends of the range are ignored and do not count as plays.
  sfx.Play(Sfx::Clip(-1));
  sfx.Play(Sfx::ClipCount);
  EXPECT_EQ(sfx.Plays(), 17);
}

TEST_F(SfxTest, PitchJitterStaysInItsBand) {
  Sfx sfx(_store, _mixer);
  float lo = 9, hi = 0;
  for (int i = 0; i < 200; ++i) {
    sfx.Play(Sfx::GunHit, 0.35f, 0.15f, 2);
    lo = std::min(lo, sfx.LastPlayed()->Pitch());
    hi = std::max(hi, sfx.LastPlayed()->Pitch());
  }
  // With pitch 2 and a jitter of 0.15 the band runs from 1.7 to 2.3. It is 0.6 wide, so 200 plays
  // that cover less than 0.4 of it would mean the jitter hardly works.
  EXPECT_GE(lo, 2 * 0.85f - 1e-5f);
  EXPECT_LE(hi, 2 * 1.15f + 1e-5f);
  EXPECT_GT(hi - lo, 0.4f);  // it does vary
}

TEST_F(SfxTest, PlayGapKeepsRapidHitsFromStacking) {
  Sfx sfx(_store, _mixer);
  sfx.PlayGap(Sfx::CupHit, 0.55f, 0.1f, 0.1f, 1);
  Wait(0.05);
  sfx.PlayGap(Sfx::CupHit, 0.55f, 0.1f, 0.1f, 1);
  EXPECT_EQ(sfx.Plays(), 1);
  sfx.PlayGap(Sfx::GunHit, 0.35f, 0.1f, 0.1f, 1);  // another clip has its own clock
  EXPECT_EQ(sfx.Plays(), 2);
  // This brings the clock to 0.11 s after the first hit but only 0.06 s after the refused one. The
  // hit is heard, so a refused call does not start the gap again.
  Wait(0.06);
  sfx.PlayGap(Sfx::CupHit, 0.55f, 0.1f, 0.1f, 1);
  EXPECT_EQ(sfx.Plays(), 3);
  // Game time: while the clock is frozen (hit-stop), the gap does not run out.
  Time::SetScale(0);
  Wait(1);
  sfx.PlayGap(Sfx::CupHit, 0.55f, 0.1f, 0.1f, 1);
  EXPECT_EQ(sfx.Plays(), 3);
  // A plain Play is never held back.
  sfx.Play(Sfx::CupHit, 0.55f);
  EXPECT_EQ(sfx.Plays(), 4);
}

TEST_F(SfxTest, CoinSeriesClimbsAndRestartsAfterAPause) {
  Sfx sfx(_store, _mixer);
  auto coin = [&] {
    sfx.PlayCoin();
    EXPECT_EQ(sfx.LastPlayed()->Clip(), sfx.Synthesised(Sfx::Coin));
    EXPECT_FLOAT_EQ(sfx.LastPlayed()->Volume(), 0.55f);
    return sfx.LastPlayed()->Pitch();
  };
  // Coins half a second apart continue the series, with pitches of 1.04, 1.08 and so on up to
  // 1.24. The tolerance lets each pitch stray by one percent.
  for (int i = 1; i <= 6; ++i) {
    const float want = 1 + 0.04f * float(i);
    EXPECT_NEAR(coin(), want, want * 0.01f + 1e-5f) << i;
    Wait(0.5);
  }
  Wait(0.2);  // 0.7 s since the last coin
  EXPECT_NEAR(coin(), 1.04f, 0.0105f);
  // No time passes between these coins, so the streak runs well past its limit. The pitch then
  // stays at 1 + 0.04 * 12 = 1.48.
  for (int i = 0; i < 20; ++i) coin();
  EXPECT_NEAR(coin(), 1.48f, 1.48f * 0.01f + 1e-5f);  // the streak tops out at 12
}

TEST_F(SfxTest, SteamDucksOtherEffectsForAFifthOfASecondOfRealTime) {
  Sfx sfx(_store, _mixer);
  sfx.Play(Sfx::Steam, 1);
  EXPECT_FLOAT_EQ(sfx.LastPlayed()->Volume(), 1);
  Wait(0.1);
  sfx.Play(Sfx::Boom, 1, 0.05f, 0.8f);
  EXPECT_FLOAT_EQ(sfx.LastPlayed()->Volume(), 0.45f);
  sfx.Play(Sfx::Steam, 0.5f);  // steam itself is never ducked, and renews the window
  EXPECT_FLOAT_EQ(sfx.LastPlayed()->Volume(), 0.5f);
  // The clock is now 0.25 s past the first steam and 0.15 s past the second. The boom is still
  // ducked, to 0.7 * 0.45, only because the second steam renewed the window.
  Wait(0.15);
  sfx.Play(Sfx::Boom, 0.7f);
  EXPECT_FLOAT_EQ(sfx.LastPlayed()->Volume(), 0.7f * 0.45f);
  // The window is real time: a frozen game clock does not hold it open.
  Time::SetScale(0);
  Wait(0.25);
  sfx.Play(Sfx::Boom, 0.7f);
  EXPECT_FLOAT_EQ(sfx.LastPlayed()->Volume(), 0.7f);
}

TEST_F(SfxTest, Loops) {
  Sfx sfx(_store, _mixer);
  const Voice* hose = sfx.HoseVoice();
  const Voice* ext = sfx.ExtVoice();
  EXPECT_TRUE(hose->Loop());
  EXPECT_FALSE(hose->IsPlaying());
  EXPECT_EQ(hose->Clip(), sfx.Synthesised(Sfx::HoseLoop));
  EXPECT_FLOAT_EQ(hose->Volume(), 0.5f);
  EXPECT_TRUE(ext->Loop());
  EXPECT_FALSE(ext->IsPlaying());
  EXPECT_EQ(ext->Clip(), sfx.Synthesised(Sfx::ExtLoop));
  EXPECT_FLOAT_EQ(ext->Volume(), 0.45f);
  EXPECT_FLOAT_EQ(ext->Pitch(), 1.7f);

  struct Case {
    int Major;
    float Pitch;
  };
  // The pitch falls by 0.07 for each step: 1.1 - 3 * 0.07 = 0.89 and 1.1 - 5 * 0.07 = 0.75. A
  // negative value is treated as 0. The hose is not switched off between cases, so a call on a
  // running loop has to retune it.
  for (const Case& c : {Case{-1, 1.1f}, Case{0, 1.1f}, Case{3, 0.89f}, Case{5, 0.75f}}) {
    sfx.HoseOn(c.Major);
    EXPECT_TRUE(hose->IsPlaying());
    EXPECT_NEAR(hose->Pitch(), c.Pitch, 1e-5) << c.Major;
  }
  sfx.HoseOff();
  EXPECT_FALSE(hose->IsPlaying());
  sfx.ExtOn();
  // Starting is not counted: after two calls to ExtOn a single ExtOff silences the loop.
  sfx.ExtOn();
  EXPECT_TRUE(ext->IsPlaying());
  sfx.ExtOff();
  EXPECT_FALSE(ext->IsPlaying());
}

TEST_F(SfxTest, EffectVolumeIsClampedAppliedAndStored) {
  Sfx sfx(_store, _mixer);
  EXPECT_FALSE(_store.HasKey(Sfx::SfxVolKey));  // starting up writes nothing
  struct Case {
    float Set, Want;
  };
  for (const Case& c : {Case{1.5f, 1}, Case{-0.5f, 0}, Case{0.4f, 0.4f}}) {
    sfx.SetSfxVol(c.Set);
    EXPECT_FLOAT_EQ(sfx.SfxVol(), c.Want);
    EXPECT_FLOAT_EQ(_store.GetFloat(Sfx::SfxVolKey, -1), c.Want);
    // The loops keep their own base levels, 0.5 and 0.45, and are rescaled as soon as the setting
    // changes, even while stopped.
    EXPECT_FLOAT_EQ(sfx.HoseVoice()->Volume(), 0.5f * c.Want);
    EXPECT_FLOAT_EQ(sfx.ExtVoice()->Volume(), 0.45f * c.Want);
  }
  sfx.Play(Sfx::Buy, 0.5f);
  EXPECT_FLOAT_EQ(sfx.LastPlayed()->Volume(), 0.2f);
  // NaN compares false with both limits, so an ordinary clamp would let it through; it needs a
  // check of its own.
  sfx.SetSfxVol(std::nanf(""));  // no number: the setting stays
  EXPECT_FLOAT_EQ(sfx.SfxVol(), 0.4f);
}

TEST_F(SfxTest, NoMusicMeansNoMusicVoiceAndNoMuteSetting) {
  Sfx sfx(_store, _mixer);
  EXPECT_EQ(sfx.BgmVoice(), nullptr);
  EXPECT_FALSE(sfx.BgmOn());
  sfx.SetBgmOn(true);
  EXPECT_FALSE(sfx.BgmOn());
  sfx.SetBgmOn(false);
  // Without a music voice the switch does nothing at all, so no mute choice is left in the store
  // for a later run with music.
  EXPECT_FALSE(_store.HasKey(Sfx::BgmOffKey));
  // The music volume is still kept and stored.
  sfx.SetBgmVol(3);
  EXPECT_FLOAT_EQ(sfx.BgmVol(), 1);
  EXPECT_FLOAT_EQ(_store.GetFloat(Sfx::BgmVolKey, -1), 1);
}

TEST_F(SfxTest, MusicPlaysLoopedAndMutes) {
  AddSound(Sfx::MusicAsset, 4410);
  _store.SetFloat(Sfx::BgmVolKey, 0.5f);
  Sfx sfx(_store, _mixer);
  const Voice* bgm = sfx.BgmVoice();
  ASSERT_NE(bgm, nullptr);
  EXPECT_EQ(_mixer.VoiceCount(), Sfx::PoolSize + 3);
  EXPECT_TRUE(bgm->IsPlaying());
  EXPECT_TRUE(bgm->Loop());
  EXPECT_FALSE(bgm->Mute());
  EXPECT_TRUE(sfx.BgmOn());
  EXPECT_FLOAT_EQ(sfx.BgmVol(), 0.5f);
  // The music has a base level of 0.6, so the stored 0.5 gives 0.3.
  EXPECT_FLOAT_EQ(bgm->Volume(), 0.3f);

  sfx.SetBgmOn(false);
  EXPECT_TRUE(bgm->Mute());
  EXPECT_TRUE(bgm->IsPlaying());  // muted music keeps its place
  // The key records that music is off, so the stored number is the opposite of the BgmOn result.
  EXPECT_EQ(_store.GetInt(Sfx::BgmOffKey, -1), 1);
  sfx.SetBgmOn(true);
  EXPECT_FALSE(bgm->Mute());
  EXPECT_EQ(_store.GetInt(Sfx::BgmOffKey, -1), 0);
  sfx.SetBgmVol(-1);
  EXPECT_FLOAT_EQ(bgm->Volume(), 0);
}

TEST_F(SfxTest, SettingsRoundTripThroughTheStoreFile) {
  AddSound(Sfx::MusicAsset, 4410);
  const std::string path = (_dir / "data" / "prefs.db").string();
  {
    // The inner scope ends the first service and closes its store before the same file is opened
    // again, so the values below can only come from disk.
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path));
    Sfx sfx(store, _mixer);
    sfx.SetBgmVol(0.25f);
    sfx.SetSfxVol(0.75f);
    sfx.SetBgmOn(false);
    EXPECT_FALSE(store.HasPendingChanges());  // every change is flushed at once
  }
  KeyValueStore store;
  ASSERT_TRUE(store.Open(path));
  Sfx sfx(store, _mixer);
  EXPECT_FLOAT_EQ(sfx.BgmVol(), 0.25f);
  EXPECT_FLOAT_EQ(sfx.SfxVol(), 0.75f);
  EXPECT_FALSE(sfx.BgmOn());
  EXPECT_TRUE(sfx.BgmVoice()->Mute());
  EXPECT_FLOAT_EQ(sfx.BgmVoice()->Volume(), 0.6f * 0.25f);
  EXPECT_FLOAT_EQ(sfx.HoseVoice()->Volume(), 0.5f * 0.75f);
  EXPECT_FLOAT_EQ(sfx.ExtVoice()->Volume(), 0.45f * 0.75f);
}

TEST_F(SfxTest, DamagedStoredVolumesAreClamped) {
  AddSound(Sfx::MusicAsset, 4410);
  _store.SetFloat(Sfx::BgmVolKey, 7);
  _store.SetFloat(Sfx::SfxVolKey, std::nanf(""));
  Sfx sfx(_store, _mixer);
  EXPECT_FLOAT_EQ(sfx.BgmVol(), 1);
  EXPECT_FLOAT_EQ(sfx.BgmVoice()->Volume(), 0.6f);
  EXPECT_FLOAT_EQ(sfx.SfxVol(), 1);
}

TEST_F(SfxTest, MusicVolumeIsRememberedWithoutMusic) {
  _store.SetFloat(Sfx::BgmVolKey, 0.3f);
  Sfx sfx(_store, _mixer);
  EXPECT_FLOAT_EQ(sfx.BgmVol(), 0.3f);  // the slider shows the stored choice
}

TEST_F(SfxTest, SoundFilesReplaceSynthesisedClips) {
  // Each file has a different number of samples, which lets the checks tell from the length alone
  // which file was chosen.
  AddSound("Sfx/coin", 100, 0.1f);
  AddSound("Sfx/coin_3", 200, 0.2f);
  AddSound("Sfx/coin_7", 300, 0.3f);  // only _1 to _6 count
  AddSound("Sfx/hose_loop_1", 400, 0.4f);
  Sfx sfx(_store, _mixer);
  // The plain name and _3 both count although _1 and _2 do not exist, so a hole in the numbering
  // does not end the search.
  EXPECT_EQ(sfx.ReplacementCount(Sfx::Coin), 2);
  EXPECT_EQ(sfx.ReplacementCount(Sfx::HoseLoop), 1);
  EXPECT_EQ(sfx.ReplacementCount(Sfx::Buy), 0);
  std::set<size_t> lengths;
  // If both files are equally likely, the chance that 60 picks miss one of them is about 2 in
  // 2^60.
  for (int i = 0; i < 60; ++i) lengths.insert(sfx.Pick(Sfx::Coin)->samples.size());
  EXPECT_EQ(lengths, (std::set<size_t>{100, 200}));
  EXPECT_EQ(sfx.Pick(Sfx::Buy), sfx.Synthesised(Sfx::Buy));
  EXPECT_EQ(sfx.HoseVoice()->Clip()->samples.size(), 400u);
  EXPECT_EQ(sfx.ExtVoice()->Clip(), sfx.Synthesised(Sfx::ExtLoop));
  sfx.PlayCoin();
  EXPECT_NE(sfx.LastPlayed()->Clip(), sfx.Synthesised(Sfx::Coin));
}

TEST_F(SfxTest, PlayingDoesNotAllocate) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  AddSound("Sfx/coin_1");  // picking among replacements must not allocate either
  // The service is built before counting begins, because making and loading the clips has to
  // allocate.
  Sfx sfx(_store, _mixer);
  int allocations = 0;
  {
    test_support::AllocCount count;
    // Confirms that the counter notices allocations at all; otherwise a count of zero would prove
    // nothing.
    ASSERT_TRUE(count.Sees());
    for (int i = 0; i < 40; ++i) {
      sfx.Play(Sfx::Clip(i % Sfx::ClipCount), 0.5f, 0.1f, 1);
      sfx.PlayGap(Sfx::HoseSizzle, 0.3f, 0.22f, 0.1f, 1);
      sfx.PlayCoin();
      sfx.HoseOn(i % 6);
      sfx.ExtOn();
      // Stopping the loops every seventh frame makes the next calls start them from rest, so both
      // starting and retuning are covered.
      if (i % 7 == 0) {
        sfx.HoseOff();
        sfx.ExtOff();
      }
      Time::Advance(1.0 / 60);
    }
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace sb
