#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sb {

namespace {

bool Playable(const ClipPtr& c) { return c && !c->samples.empty() && c->rate > 0; }

// Starts a linear glide of `frames` frames from the head's current gain to target.
template <class HeadT>
void StartRamp(HeadT& h, float target, int frames) {
  h.RampTarget = target;
  h.RampLeft = frames;
  h.RampStep = (target - h.Gain) / float(frames);
}

}  // namespace

// ---- Voice (logic thread) ----

void Voice::FadeOutLocked(ClipPtr& dropped) {
  // A voice that has not produced a frame yet, or is silent, has nothing to fade.
  if (!_main.Active || _fresh || (_main.Gain <= 0.f && _main.RampLeft == 0)) return;
  dropped = std::move(_tail.Clip);
  _tail = _main;
  _tail.Step = double(_pitch) * double(_main.Clip->rate) / double(_mixer._rate);
  _tail.Loop = _loop;
  StartRamp(_tail, 0.f, _mixer._fadeFrames);
}

void Voice::SetClip(ClipPtr clip) {
  ClipPtr droppedTail, droppedMain;
  std::lock_guard lock(_mixer._mutex);
  if (clip == _main.Clip) return;
  FadeOutLocked(droppedTail);
  _main.Active = false;
  _main.Pos = 0;
  _fresh = false;
  droppedMain = std::exchange(_main.Clip, std::move(clip));
  // The lock is released before the dropped references (declared first) go away.
}

void Voice::SetLoop(bool loop) {
  std::lock_guard lock(_mixer._mutex);
  _loop = loop;
}

void Voice::SetVolume(float volume) {
  if (!(volume >= 0.f)) volume = 0.f;  // also catches NaN
  std::lock_guard lock(_mixer._mutex);
  _volume = volume;
}

void Voice::SetPitch(float pitch) {
  if (std::isnan(pitch)) return;
  std::lock_guard lock(_mixer._mutex);
  _pitch = std::clamp(pitch, MinPitch, MaxPitch);
}

void Voice::SetMute(bool mute) {
  std::lock_guard lock(_mixer._mutex);
  _mute = mute;
}

void Voice::Play() {
  ClipPtr dropped;
  std::lock_guard lock(_mixer._mutex);
  if (!Playable(_main.Clip)) return;
  FadeOutLocked(dropped);
  _main.Pos = 0;
  _main.Active = true;
  _fresh = true;
}

void Voice::Stop() {
  ClipPtr dropped;
  std::lock_guard lock(_mixer._mutex);
  FadeOutLocked(dropped);
  _main.Active = false;
  _main.Pos = 0;
  _fresh = false;
}

bool Voice::IsPlaying() const {
  std::lock_guard lock(_mixer._mutex);
  return _main.Active;
}

float Voice::Time() const {
  std::lock_guard lock(_mixer._mutex);
  return _main.Active ? float(_main.Pos / double(_main.Clip->rate)) : 0.f;
}

// ---- Voice (audio thread) ----

bool Voice::RenderHead(Head& h, double step, float* acc, int frames, bool endsWhenSilent) {
  const float* x = h.Clip->samples.data();
  const size_t n = h.Clip->samples.size();
  const double len = double(n);
  double pos = h.Pos;
  float gain = h.Gain;
  bool alive = true;

  if (gain == 0.f && h.RampLeft == 0) {
    // Silent (muted): only the playhead moves, so a muted track keeps its place.
    if (endsWhenSilent) return false;
    pos += step * double(frames);
    if (pos >= len) {
      if (h.Loop)
        pos = std::fmod(pos, len);
      else
        alive = false;
    }
    h.Pos = alive ? pos : 0;
    return alive;
  }

  for (int i = 0; i < frames; ++i) {
    if (h.RampLeft > 0) {
      gain += h.RampStep;
      if (--h.RampLeft == 0) gain = h.RampTarget;  // land exactly, no float drift
    } else if (endsWhenSilent && gain == 0.f) {
      alive = false;
      break;
    }
    const size_t k = size_t(pos);
    const float f = float(pos - double(k));
    const float a = x[k];
    // Past the last sample a loop continues at its start; a one-shot fades to silence.
    const float b = k + 1 < n ? x[k + 1] : (h.Loop ? x[0] : 0.f);
    acc[i] += gain * (a + f * (b - a));
    pos += step;
    if (pos >= len) {
      if (!h.Loop) {
        alive = false;
        break;
      }
      pos = std::fmod(pos, len);
    }
  }
  h.Gain = gain;
  h.Pos = alive ? pos : 0;
  return alive;
}

void Voice::Render(float* acc, int frames) {
  if (_main.Active) {
    const float target = TargetGain();
    if (_fresh) {
      // Settings made between Play() and the first mixed frame apply at once.
      _main.Gain = target;
      _main.RampTarget = target;
      _main.RampLeft = 0;
      _fresh = false;
    } else if (target != _main.RampTarget) {
      StartRamp(_main, target, _mixer._fadeFrames);
    }
    _main.Loop = _loop;
    const double step = double(_pitch) * double(_main.Clip->rate) / double(_mixer._rate);
    _main.Active = RenderHead(_main, step, acc, frames, false);
  }
  if (_tail.Active) _tail.Active = RenderHead(_tail, _tail.Step, acc, frames, true);
}

// ---- Mixer ----

Mixer::Mixer(int outputRate) {
  _voices.reserve(32);
  _acc.assign(ChunkFrames, 0.f);
  SetOutputRate(outputRate);
}

Mixer::~Mixer() = default;

Voice* Mixer::CreateVoice() {
  std::unique_ptr<Voice> v(new Voice(*this));
  Voice* p = v.get();
  std::lock_guard lock(_mutex);
  _voices.push_back(std::move(v));
  return p;
}

int Mixer::VoiceCount() const {
  std::lock_guard lock(_mutex);
  return int(_voices.size());
}

void Mixer::SetMasterVolume(float volume) {
  if (std::isnan(volume)) volume = 0.f;
  std::lock_guard lock(_mutex);
  _master = std::clamp(volume, 0.f, 1.f);
}

void Mixer::Silence() {
  std::vector<ClipPtr> dropped;  // released after the lock, like every dropped clip
  std::lock_guard lock(_mutex);
  dropped.reserve(_voices.size() * 2);
  for (auto& v : _voices) {
    dropped.push_back(std::move(v->_main.Clip));
    dropped.push_back(std::move(v->_tail.Clip));
    v->_main = {};
    v->_tail = {};
    v->_fresh = false;
  }
}

void Mixer::SetOutputRate(int rate) {
  if (rate <= 0) return;
  std::lock_guard lock(_mutex);
  _rate = rate;
  _fadeFrames = std::max(1, int(std::lround(double(rate) * double(FadeSeconds))));
}

float Mixer::Limit(float x) {
  const float a = std::fabs(x);
  if (a <= LimiterKnee) return x;
  if (std::isnan(x)) return 0.f;
  // Slope 1 at the knee, so the curve bends without a kink, approaching 1 from below.
  constexpr float Room = 1.f - LimiterKnee;
  const float y = std::min(1.f, LimiterKnee + Room * std::tanh((a - LimiterKnee) / Room));
  return std::copysign(y, x);
}

void Mixer::Mix(float* out, int frames, int channels) {
  if (!out || frames <= 0 || channels <= 0) return;
  std::lock_guard lock(_mutex);
  float* acc = _acc.data();
  while (frames > 0) {
    const int n = std::min(frames, ChunkFrames);
    std::fill(acc, acc + n, 0.f);
    for (auto& v : _voices) v->Render(acc, n);
    for (int i = 0; i < n; ++i) {
      const float s = Limit(_master * acc[i]);
      for (int c = 0; c < channels; ++c) *out++ = s;
    }
    frames -= n;
  }
}

}  // namespace sb
