#include "platform/wav.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "platform/log.h"

namespace sb {

namespace {

constexpr double Pi = std::numbers::pi;

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

// SDL's decoded buffer as float frames at the file's own rate (channels interleaved).
bool ToFloat(const SDL_AudioSpec& spec, const Uint8* buf, Uint32 len, std::vector<float>& out) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) <
      0)
    return false;
  std::vector<Uint8> work(size_t(len) * size_t(std::max(1, cvt.len_mult)));
  std::copy(buf, buf + len, work.begin());
  cvt.buf = work.data();
  cvt.len = int(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(len);
  out.resize(bytes / sizeof(float));
  std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
  return true;
}

// Windowed-sinc resampling of a mono signal to `frames` frames at AudioClip::Rate.
// SDL 2.26's own stream resampler slips a sample now and then on long inputs and
// holds back its last frames, so the game does its own: silence is assumed outside
// the clip, and the cut-off follows the lower of the two rates so nothing aliases.
std::vector<float> Resample(const std::vector<float>& x, int rateIn, size_t frames) {
  if (rateIn == AudioClip::Rate) {
    std::vector<float> y(frames, 0.f);
    std::copy_n(x.begin(), std::min(frames, x.size()), y.begin());
    return y;
  }
  const double ratio = double(rateIn) / double(AudioClip::Rate);  // input samples per output frame
  const double cutoff = 0.97 * std::min(1.0, 1.0 / ratio);        // of the input's Nyquist band
  constexpr int Zeros = 12;                                       // sinc lobes on each side
  constexpr int Steps = 256;                                      // table points per input sample
  const double half = Zeros / cutoff;                             // kernel half-width in input samples
  // The kernel is tabulated once and read with linear interpolation.
  std::vector<float> table(size_t(std::ceil(half * Steps)) + 2, 0.f);
  for (size_t i = 0; i < table.size(); ++i) {
    const double d = double(i) / Steps;
    if (d >= half) break;
    const double px = Pi * cutoff * d;
    const double sinc = d == 0 ? 1.0 : std::sin(px) / px;
    const double w = 0.42 + 0.5 * std::cos(Pi * d / half) + 0.08 * std::cos(2 * Pi * d / half);  // Blackman
    table[i] = float(cutoff * sinc * w);
  }
  const long n = long(x.size());
  std::vector<float> y(frames, 0.f);
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i) * ratio;
    const long first = std::max(0L, long(std::ceil(t - half)));
    const long last = std::min(n - 1, long(std::floor(t + half)));
    double sum = 0;
    for (long k = first; k <= last; ++k) {
      const double p = std::fabs(t - double(k)) * Steps;
      const size_t j = size_t(p);
      const double f = p - double(j);
      sum += x[size_t(k)] * (table[j] + f * (table[j + 1] - table[j]));
    }
    y[i] = float(sum);
  }
  return y;
}

}  // namespace

ClipPtr LoadWav(const std::vector<uint8_t>& bytes, const std::string& name) {
  if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
    Logs::Warning("wav " + name + ": not a WAV file");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    Logs::Warning("wav " + name + ": " + SDL_GetError());
    return nullptr;
  }
  // Far outside the rates sound is made at, a few bytes would resample into gigabytes.
  if (spec.freq < MinWavRate || spec.freq > MaxWavRate) {
    SDL_FreeWAV(buf);
    Logs::Warning("wav " + name + ": sample rate " + std::to_string(spec.freq) + " Hz is outside " +
                  std::to_string(MinWavRate) + " to " + std::to_string(MaxWavRate) + " Hz; not loaded");
    return nullptr;
  }
  const int channels = std::max<int>(1, spec.channels);
  std::vector<float> interleaved;
  const bool converted = spec.freq > 0 && ToFloat(spec, buf, len, interleaved);
  SDL_FreeWAV(buf);
  if (!converted) {
    Logs::Warning("wav " + name + ": cannot convert: " + SDL_GetError());
    return nullptr;
  }
  // Channels are averaged at the file's rate, then the mono signal is resampled.
  const size_t framesIn = interleaved.size() / size_t(channels);
  std::vector<float> mono(framesIn, 0.f);
  const float inv = 1.f / float(channels);
  for (size_t i = 0; i < framesIn; ++i) {
    float sum = 0.f;
    for (int c = 0; c < channels; ++c) sum += interleaved[i * size_t(channels) + size_t(c)];
    mono[i] = sum * inv;
  }
  // The clip gets exactly the input's duration (to the nearest frame), so sounds line
  // up with the timings they were made for.
  const size_t frames = size_t(std::llround(double(framesIn) * double(AudioClip::Rate) / double(spec.freq)));
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->rate = AudioClip::Rate;
  clip->samples = Resample(mono, spec.freq, frames);
  return clip;
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const uint32_t rate = clip.rate > 0 ? uint32_t(clip.rate) : uint32_t(AudioClip::Rate);
  // A RIFF size is 32 bits; longer clips (over 6 hours) are cut, not wrapped.
  const size_t count = std::min(clip.samples.size(), size_t((UINT32_MAX - 36u) / 2u));
  const uint32_t dataBytes = uint32_t(count * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);  // PCM format chunk size
  Put16(b, 1);   // PCM
  Put16(b, 1);   // mono
  Put32(b, rate);
  Put32(b, rate * 2);  // bytes per second
  Put16(b, 2);         // bytes per frame
  Put16(b, 16);        // bits per sample
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (size_t i = 0; i < count; ++i) {
    float s = clip.samples[i];
    s = std::isnan(s) ? 0.f : std::clamp(s, -1.f, 1.f);
    const auto v = int16_t(std::lround(s * 32767.f));
    Put16(b, uint16_t(v));
  }
  return b;
}

bool WriteWav(const std::string& path, const AudioClip& clip) {
  const std::vector<uint8_t> bytes = EncodeWav(clip);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    Logs::Warning("wav: cannot open " + path + " for writing");
    return false;
  }
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !closed) {
    Logs::Warning("wav: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace sb
