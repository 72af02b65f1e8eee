#include "presentation/sfx.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/host.h"
#include "platform/mixer.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/time.h"

namespace sb {

namespace {

constexpr float HoseVolume = 0.5f;
constexpr float ExtVolume = 0.45f;
constexpr float ExtPitch = 1.7f;
constexpr float MusicVolume = 0.6f;
constexpr double DuckSeconds = 0.2;  // real time after a steam hiss
constexpr float DuckFactor = 0.45f;
constexpr double CoinStreakGap = 0.6;  // game seconds
constexpr float CoinStreakMax = 12;
constexpr int MaxReplacements = 6;  // "Sfx/<key>_1" .. "_6"
constexpr uint64_t SynthSeed = 0x50a6b111;  // the sequence the synthesis draws its noise from

// A volume inside 0..1; a value that is no number at all (a damaged setting) gives `fallback`.
float Volume01(float v, float fallback) { return std::isnan(v) ? fallback : std::clamp(v, 0.f, 1.f); }

}  // namespace

Sfx::Sfx() : Sfx(Prefs(), Audio::MainMixer()) {}

Sfx::Sfx(KeyValueStore& store, Mixer& mixer) : _store(&store), _mixer(&mixer) { Prepare(); }

Sfx::~Sfx() = default;

void Sfx::Prepare() {
  if (_prepared) return;
  _prepared = true;

  // Nothing here reads a synthesised clip: they are made on the side, from a random
  // sequence of their own (the same sounds every start), so the free source the rules
  // share is never drawn from there and when they arrive changes no draw.
  // Where there are no threads (the browser), the first call that needs a clip makes them.
  // The thread yields to the logic thread, so on a single core it hardly holds back
  // the first frame.
  const bool onSide = Host::HasThreads();
  _synth = std::async(onSide ? std::launch::async : std::launch::deferred, [onSide] {
    if (onSide) Os::LowerThisThread();
    const Rand::OwnSequence own(SynthSeed);
    std::array<ClipPtr, ClipCount> clips{};
    for (int c = 0; c < ClipCount; ++c) clips[size_t(c)] = SynthesiseClip(Clip(c));
    return clips;
  });

  for (auto& v : _pool) v = _mixer->CreateVoice();

  _hose = _mixer->CreateVoice();
  _hose->SetLoop(true);
  _hose->SetVolume(HoseVolume);

  // Read even without music, so the slider shows what the player last chose; and
  // clamped, so a damaged setting cannot make the music louder than the slider allows.
  _bgmVol = Volume01(_store->GetFloat(BgmVolKey, 1), 1);
  if (ClipPtr music = Assets::LoadAudio(MusicAsset)) {
    _bgm = _mixer->CreateVoice();
    _bgm->SetClip(std::move(music));
    _bgm->SetLoop(true);
    _bgm->SetMute(_store->GetInt(BgmOffKey, 0) == 1);
    _bgm->SetVolume(MusicVolume * _bgmVol);
    _bgm->Play();
  }

  for (int c = 0; c < ClipCount; ++c) {
    const std::string key = "Sfx/" + std::string(AssetKey(Clip(c)));
    auto& files = _files[size_t(c)];
    if (ClipPtr f = Assets::LoadAudio(key)) files.push_back(std::move(f));
    for (int k = 1; k <= MaxReplacements; ++k)
      if (ClipPtr f = Assets::LoadAudio(key + "_" + std::to_string(k))) files.push_back(std::move(f));
  }

  // A loop with files takes one now, as it always did (the pick draws from the random
  // source); one without takes its synthesised clip when that is ready.
  if (!_files[HoseLoop].empty()) _hose->SetClip(Pick(HoseLoop));
  _ext = _mixer->CreateVoice();
  if (!_files[ExtLoop].empty()) _ext->SetClip(Pick(ExtLoop));
  _ext->SetLoop(true);
  _ext->SetVolume(ExtVolume);
  _ext->SetPitch(ExtPitch);

  // Applied, not written back: the store changes only when the player moves a slider.
  _sfxVol = Volume01(_store->GetFloat(SfxVolKey, 1), 1);
  _hose->SetVolume(HoseVolume * _sfxVol);
  _ext->SetVolume(ExtVolume * _sfxVol);
}

void Sfx::Synthesise() const {
  if (!_synth.valid()) return;
  _clips = _synth.get();
  if (_files[HoseLoop].empty() && _hose) _hose->SetClip(_clips[HoseLoop]);
  if (_files[ExtLoop].empty() && _ext) _ext->SetClip(_clips[ExtLoop]);
}

ClipPtr Sfx::Pick(Clip c) const {
  if (!Valid(c)) return nullptr;
  const auto& files = _files[size_t(c)];
  if (!files.empty()) return files[size_t(Rand::Range(0, int(files.size())))];
  Synthesise();
  return _clips[size_t(c)];
}

const ClipPtr& Sfx::Synthesised(Clip c) const {
  static const ClipPtr none;
  Synthesise();
  return Valid(c) ? _clips[size_t(c)] : none;
}

int Sfx::ReplacementCount(Clip c) const { return Valid(c) ? int(_files[size_t(c)].size()) : 0; }

const Voice* Sfx::PoolVoice(int i) const { return i >= 0 && i < PoolSize ? _pool[size_t(i)] : nullptr; }

void Sfx::Play(Clip clip, float volume, float pitchJitter, float pitch) {
  if (!Valid(clip) || !_prepared) return;
  const double now = Time::RealNow();
  // Steam opens the window and is not lowered itself. After a hiss at 10.0 s, a one-shot of volume
  // 0.8 at 10.1 s drops to 0.36; the loops and the music are not ducked.
  if (clip == Steam)
    _duckUntil = now + DuckSeconds;
  else if (now < _duckUntil)
    volume *= DuckFactor;

  // Taken without asking whether it is still sounding, so the seventeenth one-shot in a row reuses
  // the first voice.
  Voice* v = _pool[size_t(_next)];
  _next = (_next + 1) % PoolSize;
  v->SetClip(Pick(clip));
  v->SetLoop(false);
  v->SetPitch((1 + Rand::Range(-pitchJitter, pitchJitter)) * pitch);
  v->SetVolume(volume * _sfxVol);
  v->Play();
  _lastVoice = v;
  ++_plays;
}

void Sfx::PlayInterface(Clip clip, float volume, float pitch) {
  if (!Valid(clip) || !_prepared) return;
  if (Time::RealNow() < _duckUntil) volume *= DuckFactor;
  const auto& files = _files[size_t(clip)];
  Voice* v = _pool[size_t(_next)];
  _next = (_next + 1) % PoolSize;
  if (files.empty()) Synthesise();
  v->SetClip(files.empty() ? _clips[size_t(clip)] : files.front());
  v->SetLoop(false);
  v->SetPitch(pitch);
  v->SetVolume(volume * _sfxVol);
  v->Play();
  _lastVoice = v;
  ++_plays;
}

void Sfx::PlayGap(Clip clip, float volume, float gap, float pitchJitter, float pitch) {
  if (!Valid(clip)) return;
  const double now = Time::Now();
  auto& last = _last[size_t(clip)];
  // A refused call leaves the clock alone. With a gap of 0.1, calls at 0, 0.06 and 0.12 s sound
  // the first and the third.
  if (last && now - *last < double(gap)) return;
  last = now;
  Play(clip, volume, pitchJitter, pitch);
}

void Sfx::PlayCoin() {
  const double now = Time::Now();
  if (!_lastCoin || now - *_lastCoin > CoinStreakGap) _coinStreak = 0;
  _lastCoin = now;
  // The first coin gives pitch 1.04, the third 1.12, the twelfth and later 1.48, before jitter.
  _coinStreak = std::min(_coinStreak + 1, CoinStreakMax);
  Play(Coin, 0.55f, 0.01f, 1 + 0.04f * _coinStreak);
}

void Sfx::HoseOn(int major) {
  if (!_hose) return;
  Synthesise();
  _hose->SetPitch(1.1f - 0.07f * float(std::max(0, major)));
  if (!_hose->IsPlaying()) _hose->Play();
}

void Sfx::HoseOff() {
  if (_hose) _hose->Stop();
}

void Sfx::ExtOn() {
  Synthesise();
  if (_ext && !_ext->IsPlaying()) _ext->Play();
}

void Sfx::ExtOff() {
  if (_ext) _ext->Stop();
}

float Sfx::MasterVolume() const { return _mixer->MasterVolume(); }
void Sfx::SetMasterVolume(float v) { _mixer->SetMasterVolume(v); }

void Sfx::SetBgmVol(float v) {
  _bgmVol = Volume01(v, _bgmVol);
  if (_bgm) _bgm->SetVolume(MusicVolume * _bgmVol);
  _store->SetFloat(BgmVolKey, _bgmVol);
  _store->Flush();
}

void Sfx::SetSfxVol(float v) {
  _sfxVol = Volume01(v, _sfxVol);
  if (_hose) _hose->SetVolume(HoseVolume * _sfxVol);
  if (_ext) _ext->SetVolume(ExtVolume * _sfxVol);
  _store->SetFloat(SfxVolKey, _sfxVol);
  _store->Flush();
}

bool Sfx::BgmOn() const { return _bgm && !_bgm->Mute(); }

void Sfx::SetBgmOn(bool on) {
  if (!_bgm) return;
  _bgm->SetMute(!on);
  // Stored inverted: 1 means muted.
  _store->SetInt(BgmOffKey, on ? 0 : 1);
  _store->Flush();
}

}  // namespace sb
