// Building blocks of the synthesised sound effects.
//
// Every effect is a short mono buffer at 44100 Hz made once at start-up from a
// function of time. The noise is the free random source (the sound design is fixed,
// the exact noise is not). Filters keep their own state, so one filter object runs
// through a clip's samples in order and is never shared between clips.
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/audio_clip.h"
#include "platform/math.h"
#include "platform/random.h"

namespace sb::synth {

constexpr int Rate = AudioClip::Rate;
constexpr double Tau64 = 6.283185307179586;
constexpr double Pi64 = 3.141592653589793;

// Uniform noise in -1..1, drawn anew for every call.
inline float Noise() { return 2.f * Rand::Value() - 1.f; }

// sin(2*pi*f*t). A frequency that depends on t goes into the phase as is, which is what
// gives the effects their falling and rising chirps.
inline float Sine(double f, double t) { return float(std::sin(Tau64 * f * t)); }
inline float Square(double f, double t) { return std::sin(Tau64 * f * t) >= 0 ? 1.f : -1.f; }

// Linear attack, then a squared fall that reaches zero at len.
inline float Env(double t, double len, double attack) {
  if (t < attack) return float(t / attack);
  const float k = Clamp01(float(1.0 - (t - attack) / std::max(0.0001, len - attack)));
  return k * k;
}

// Number of samples of a clip: the product in single precision, rounded up (so 0.09 s
// gives 3970 samples, not 3969).
inline int SampleCount(float seconds) { return int(std::ceil(seconds * float(Rate))); }

// Keeps a sample inside full scale. Up to Knee it is untouched; above, a tanh shoulder
// rounds peaks off short of 1, so a loud recipe never flattens into a hard clip.
constexpr float Knee = 0.9f;
inline float SoftClip(float x) {
  if (!(x == x)) return 0.f;  // NaN
  const float a = std::fabs(x);
  if (a <= Knee) return x;
  const float y = Knee + (1.f - Knee) * std::tanh((a - Knee) / (1.f - Knee));
  return x < 0 ? -y : y;
}

// A clip named `name` of `seconds`, sample i = f(i / 44100) kept inside full scale.
template <class F>
std::shared_ptr<AudioClip> Synth(std::string name, float seconds, F&& f) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->rate = Rate;
  const int n = std::max(0, SampleCount(seconds));
  clip->samples.resize(size_t(n));
  for (int i = 0; i < n; ++i) clip->samples[size_t(i)] = SoftClip(f(double(i) / double(Rate)));
  return clip;
}

// Ramps the first `inSeconds` of a clip up from silence and the last `outSeconds` down
// to it: for recipes whose own envelope starts or ends on a loud sample.
void FadeEnds(AudioClip& clip, float inSeconds, float outSeconds);

// One-pole low-pass of noise: y += a (noise - y); output 2.2 y amp.
struct LowNoise {
  float A;
  float Y = 0;
  explicit LowNoise(float a) : A(a) {}
  float operator()(float amp) {
    Y += A * (Noise() - Y);
    return 2.2f * Y * amp;
  }
};

// The same filter, but what passes is the part the filter takes out: (noise - y) amp.
struct HighNoise {
  float A;
  float Y = 0;
  explicit HighNoise(float a) : A(a) {}
  float operator()(float amp) {
    const float n = Noise();
    Y += A * (n - Y);
    return (n - Y) * amp;
  }
};

// A noise burst that grows darker: the filter coefficient slides from a0 to a1 over len.
struct Sweep {
  float A0, A1, Len, Vol;
  float Y = 0;
  Sweep(float a0, float a1, float len, float vol) : A0(a0), A1(a1), Len(len), Vol(vol) {}
  float operator()(double t) {
    Y += (Noise() - Y) * (A0 + (A1 - A0) * Clamp01(float(t / Len)));
    return 2.f * Y * Env(t, Len, 0.002) * Vol;
  }
};

// Random drips over a faint noise bed, faded in and out over the clip.
struct Patter {
  float Len, PerSec;
  double Next = 0;
  double T0 = -1;
  float Freq = 2000;
  float Y = 0;
  Patter(float len, float perSec) : Len(len), PerSec(perSec) {}
  float operator()(double t) {
    if (t >= Next) {
      T0 = t;
      Freq = Rand::Range(1400.f, 3400.f);
      Next = t + double(Rand::Range(0.3f, 1.7f)) / double(PerSec);
    }
    float drip = 0;
    if (T0 >= 0) {
      const double u = t - T0;
      drip = 0.4f * float(std::exp(-260.0 * u)) * Sine(Freq, u);
    }
    Y += 0.1f * (Noise() - Y);
    return (drip + 0.25f * Y) * Clamp01(float(6 * t)) * Clamp01(float(4 * (Len - t)));
  }
};

// A 50 ms chirp from a to b Hz starting at `at`, with a 3 ms attack.
inline float Bloop(double t, double at, double a, double b) {
  const double u = t - at;
  if (u < 0 || u > 0.05) return 0;
  float e;
  if (u < 0.003) {
    e = float(u / 0.003);
  } else {
    const float k = Clamp01(float(1 - (u - 0.003) / 0.047));
    e = k * k;
  }
  return float(std::sin(Tau64 * u * (a + (b - a) * u / 0.05))) * e * 0.35f;
}

}  // namespace sb::synth
