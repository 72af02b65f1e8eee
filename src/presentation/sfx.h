// Sfx: the game's sound service.
//
// One object, made at start-up and kept for the whole process. Its constructor runs
// Prepare(): every effect is synthesised into a short mono clip, sound files under
// "Sfx/" replace any of them, the loop voices are set up and the music "Bgm/bgm_main"
// starts when it exists. The synthesis runs on a thread of its own while the first
// frames are built and drawn; the first call that needs a synthesised clip waits for it
// (a few milliseconds at most, and only at the very start). Afterwards nothing
// allocates: one-shots take the next of 16 pooled voices round robin, and the hose and
// extinguisher loops have a voice each.
//
// Clips are named by the enumerators below (Sfx::Coin, sfx.Buy, ...), which also index
// the tables inside, so the anti-spam clocks and replacement lists cost no lookups.
//
// Clocks: PlayGap and the coin streak use scaled game time (Time::Now), so pauses and
// the hit-stop stretch them; the steam ducking window uses real time, because it is
// about what the ear hears.
//
// Settings: "bgm_off" (int), "bgm_vol" and "sfx_vol" (float 0..1) in the key-value
// store, read in Prepare and written (and flushed) on every change. The store and the
// mixer are injectable so tests run against their own.
#pragma once
#include <array>
#include <cstdint>
#include <future>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/behaviour.h"

namespace sb {

class KeyValueStore;
class Mixer;
class Voice;

class Sfx : public Behaviour {
 public:
  static constexpr int Rate = AudioClip::Rate;
  static constexpr int PoolSize = 16;

  // The effects, in the order they are synthesised (Clear is made last of all).
  enum Clip : int {
    Steam,
    Coin,
    Buy,
    Quack,
    Boom,
    CupPour,
    CupHit,
    GunPew,
    GunHit,
    BalloonThrow,
    BalloonPop,
    HoseLoop,
    HoseSizzle,
    CannonBoom,
    CannonHit,
    ExtSpray,
    ExtLoop,
    FoamShot,
    FoamFizz,
    SprinklerTick,
    Clear,
    ClipCount
  };

  // The stored settings.
  static constexpr const char* BgmOffKey = "bgm_off";
  static constexpr const char* BgmVolKey = "bgm_vol";
  static constexpr const char* SfxVolKey = "sfx_vol";
  static constexpr const char* MusicAsset = "Bgm/bgm_main";

  // Over the game's store and the process mixer.
  Sfx();
  Sfx(KeyValueStore& store, Mixer& mixer);
  ~Sfx() override;

  // Builds everything and starts the music; the constructor calls it, later calls do nothing.
  void Prepare();

  // One-shot at volume x SfxVol, pitch x (1 +- jitter).
  void Play(Clip clip, float volume = 1, float pitchJitter = 0, float pitch = 1);
  // A sound of the interface alone (a panel opening, a slider let go): at the pitch
  // given, its first replacement file if any. It draws nothing from the free random
  // source the rules share, so a tap that only opens a panel changes no later draw
  // and a replay, which has no such taps, draws the same.
  void PlayInterface(Clip clip, float volume, float pitch = 1);
  // Play, unless PlayGap played the same clip less than `gap` seconds of game time ago.
  void PlayGap(Clip clip, float volume, float gap, float pitchJitter = 0, float pitch = 1);
  // The coin sound; quick series climb in pitch, up to 1.48.
  void PlayCoin();

  // The hose loop, deeper for higher majors; starts it when silent.
  void HoseOn(int major);
  void HoseOff();
  void ExtOn();
  void ExtOff();

  // The mixer's master volume, over music and effects alike; not stored (the sleep
  // screen silences the game with it and gives it back on waking).
  float MasterVolume() const;
  void SetMasterVolume(float v);

  float BgmVol() const { return _bgmVol; }
  // Clamped to 0..1, applied to the music and stored.
  void SetBgmVol(float v);
  float SfxVol() const { return _sfxVol; }
  // Clamped to 0..1, applied to the loops (one-shots read it when they start) and stored.
  void SetSfxVol(float v);
  // True when there is music and it is not muted.
  bool BgmOn() const;
  // Mutes or unmutes the music and stores "bgm_off"; nothing at all without music.
  void SetBgmOn(bool on);

  // The clip played for c: one of its replacement files at random, else the synthesised one.
  ClipPtr Pick(Clip c) const;
  // The synthesised clip (null for an invalid id).
  const ClipPtr& Synthesised(Clip c) const;
  // How many replacement files were found for c.
  int ReplacementCount(Clip c) const;

  static std::string_view ClipName(Clip c);  // "coin", "bPop", ...
  static std::string_view AssetKey(Clip c);  // "coin", "balloon_pop", ...
  static float ClipSeconds(Clip c);

  // For diagnostics and tests: the voices and what was played.
  const Voice* PoolVoice(int i) const;
  const Voice* LastPlayed() const { return _lastVoice; }
  const Voice* HoseVoice() const {
    Synthesise();
    return _hose;
  }
  const Voice* ExtVoice() const {
    Synthesise();
    return _ext;
  }
  const Voice* BgmVoice() const { return _bgm; }
  int64_t Plays() const { return _plays; }

 private:
  static bool Valid(Clip c) { return c >= 0 && c < ClipCount; }

  KeyValueStore* _store;
  Mixer* _mixer;
  bool _prepared = false;

  // The synthesised clips, once the thread that makes them is done; every reader of
  // _clips (or of the loops' clips) calls Synthesise() first.
  void Synthesise() const;
  mutable std::future<std::array<ClipPtr, ClipCount>> _synth;
  mutable std::array<ClipPtr, ClipCount> _clips{};
  std::array<std::vector<ClipPtr>, ClipCount> _files{};
  std::array<std::optional<double>, ClipCount> _last{};

  std::array<Voice*, PoolSize> _pool{};
  int _next = 0;
  Voice* _hose = nullptr;
  Voice* _ext = nullptr;
  Voice* _bgm = nullptr;
  const Voice* _lastVoice = nullptr;
  int64_t _plays = 0;

  float _bgmVol = 1;
  float _sfxVol = 1;
  float _coinStreak = 0;
  std::optional<double> _lastCoin;
  double _duckUntil = -1;
};

// Makes one synthesised clip by its recipe (sfx_clips.cpp); draws from the free random source.
ClipPtr SynthesiseClip(Sfx::Clip c);

}  // namespace sb
