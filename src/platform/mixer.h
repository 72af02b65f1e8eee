// The software mixer: voices that play shared clips, summed into the output buffer.
//
// Contract:
// - Plain C++ with no device behind it: Mix() renders into any float buffer, so the
//   game's sound code and its tests run the same with or without an audio device.
// - A Voice plays one mono clip at a time. Pitch is a playback-rate factor (2 = an
//   octave up, done in half the time); clips whose rate differs from the output rate
//   are resampled as well. Resampling is linear interpolation between neighbouring
//   samples; a looping voice interpolates across the wrap, a one-shot interpolates
//   towards silence after its last sample and stops by itself at the end.
// - Mute silences a voice but its playhead keeps moving (a muted music track keeps
//   its place). Time() is the playhead in seconds of the clip.
// - Clicks are avoided by short linear ramps of FadeSeconds (1.5 ms): Stop() and a
//   Play() that restarts a sounding voice fade the old sound out while the new one
//   starts at once; volume and mute changes glide to their new gain over the same
//   time. Settings made before a voice's first mixed frame apply instantly, so a
//   freshly started voice reproduces its clip sample for sample.
// - Master volume (0..1) scales the sum, then a soft limiter keeps the output inside
//   -1..1: linear up to |0.9|, a tanh knee above it. Sums that stay below the knee
//   are untouched; loud pile-ups of one-shots round off instead of hard clipping.
//   Master volume changes apply at once (it is a settings slider, not per frame).
// - Threads: the mixer runs on the audio thread while the game calls Voice and Mixer
//   methods from its logic thread. Each call locks the mixer for a few microseconds,
//   and so does each Mix(); the game never locks anything itself. All voice calls
//   must come from the same (logic) thread.
// - Mix() never allocates or frees: clips are only referenced by the voices, so the
//   last reference to a clip is always dropped on the logic thread.
// - Voices are created once (CreateVoice allocates), owned by the mixer and live as
//   long as it; the pointers stay valid. What it leaves out: effects, panning,
//   streaming from files, per-voice pause.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_clip.h"

namespace sb {

class Mixer;

class Voice {
 public:
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Changing to another clip stops the voice (fading the old sound out).
  void SetClip(ClipPtr clip);
  ClipPtr Clip() const { return _main.Clip; }

  void SetLoop(bool loop);
  bool Loop() const { return _loop; }
  // Linear gain, clamped to >= 0 (1 = the clip as made).
  void SetVolume(float volume);
  float Volume() const { return _volume; }
  // Playback-rate factor, clamped to MinPitch..MaxPitch.
  void SetPitch(float pitch);
  float Pitch() const { return _pitch; }
  void SetMute(bool mute);
  bool Mute() const { return _mute; }

  // Starts the clip from its beginning; does nothing without a playable clip.
  void Play();
  void Stop();
  // True from Play() until Stop() or the end of a one-shot (also while muted).
  bool IsPlaying() const;
  // Seconds into the clip; 0 when not playing.
  float Time() const;

  static constexpr float MinPitch = 1.f / 64.f;
  static constexpr float MaxPitch = 64.f;

 private:
  friend class Mixer;
  explicit Voice(Mixer& mixer) : _mixer(mixer) {}

  // A position in a clip plus the gain it sounds at. The main head is what the game
  // controls (its Clip is the voice's clip); the tail is a fading copy left behind by
  // Stop() or a restart. The audio thread never assigns a Clip, it only reads them.
  struct Head {
    ClipPtr Clip;
    double Pos = 0;   // in clip samples
    double Step = 1;  // clip samples per output frame (tail only; main is recomputed)
    bool Loop = false;
    bool Active = false;
    float Gain = 0;
    float RampStep = 0;  // gain change per frame while RampLeft > 0
    float RampTarget = 0;
    int RampLeft = 0;
  };

  float TargetGain() const { return _mute ? 0.f : _volume; }
  // With the lock held: turns a sounding main head into a fading tail. The tail's old
  // clip reference is handed back so it is released after the lock.
  void FadeOutLocked(ClipPtr& dropped);
  // Audio thread, lock held: adds this voice's next frames into acc.
  void Render(float* acc, int frames);
  // Adds one head into acc; false once it has ended (a one-shot's end, a tail's fade).
  static bool RenderHead(Head& h, double step, float* acc, int frames, bool endsWhenSilent);

  Mixer& _mixer;
  bool _loop = false;
  float _volume = 1.f;
  float _pitch = 1.f;
  bool _mute = false;
  bool _fresh = false;  // started but not mixed yet: gain changes apply at once
  Head _main;
  Head _tail;
};

class Mixer {
 public:
  explicit Mixer(int outputRate = AudioClip::Rate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // A new silent voice owned by the mixer; the pointer stays valid for its lifetime.
  Voice* CreateVoice();
  int VoiceCount() const;

  void SetMasterVolume(float volume);  // clamped 0..1
  float MasterVolume() const { return _master; }

  // The device's rate; voices are resampled to it. Set before mixing starts.
  void SetOutputRate(int rate);
  int OutputRate() const { return _rate; }
  // Length of the anti-click ramps in output frames at the current rate.
  int FadeFrames() const { return _fadeFrames; }

  // Renders `frames` interleaved frames; every channel gets the same (mono) mix.
  void Mix(float* out, int frames, int channels);
  // Stops every voice at once, without the fade, and lets go of their clips (tests).
  void Silence();

  static constexpr float FadeSeconds = 0.0015f;
  static constexpr float LimiterKnee = 0.9f;
  // The limiter's curve, exposed for tests: identity below the knee, < 1 above.
  static float Limit(float x);

 private:
  friend class Voice;
  static constexpr int ChunkFrames = 1024;

  mutable std::mutex _mutex;
  std::vector<std::unique_ptr<Voice>> _voices;
  std::vector<float> _acc;  // ChunkFrames of mono sum, sized once
  float _master = 1.f;
  int _rate = AudioClip::Rate;
  int _fadeFrames = 1;
};

}  // namespace sb
