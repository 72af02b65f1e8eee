#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/mixer.h"
#include "platform/wav.h"

namespace sb {

namespace {

ClipPtr Tone(int frames, float hz, int rate = AudioClip::Rate) {
  auto c = std::make_shared<AudioClip>();
  c->rate = rate;
  c->samples.resize(size_t(frames));
  for (int i = 0; i < frames; ++i)
    c->samples[size_t(i)] = 0.2f * std::sin(6.2831853f * hz * float(i) / float(rate));
  return c;
}

}  // namespace

// One device buffer (1024 stereo frames) with range(0) voices sounding. range(1) = 0:
// every voice at pitch 1; 1: pitches spread over 0.5..2.5 with some clips at 22050 Hz,
// as the game's retuned one-shots are; 2: like 1 with half the voices muted.
static void BM_MixerMix(benchmark::State& state) {
  const int voices = int(state.range(0));
  const int mode = int(state.range(1));
  Mixer m;
  for (int i = 0; i < voices; ++i) {
    Voice* v = m.CreateVoice();
    const int rate = mode > 0 && i % 3 == 0 ? 22050 : AudioClip::Rate;
    v->SetClip(Tone(rate, 220.f + 40.f * float(i), rate));
    v->SetLoop(true);
    v->SetPitch(mode > 0 ? 0.5f + 0.13f * float(i) : 1.f);
    v->SetVolume(0.5f);
    v->SetMute(mode == 2 && i % 2 == 1);
    v->Play();
  }
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    m.Mix(out.data(), 1024, 2);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixerMix)
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Args({16, 2})
    ->Unit(benchmark::kMicrosecond);

// Decoding and resampling one second of a stereo 48 kHz file, the costliest asset kind.
static void BM_LoadWav48kStereo(benchmark::State& state) {
  AudioClip src;
  src.rate = 48000;
  src.samples = Tone(48000, 440.f, 48000)->samples;
  std::vector<uint8_t> bytes = EncodeWav(src);  // mono; widen it to stereo in place
  std::vector<uint8_t> stereo(bytes.begin(), bytes.begin() + 44);
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    stereo.insert(stereo.end(), {bytes[i], bytes[i + 1], bytes[i], bytes[i + 1]});
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) stereo[at + size_t(k)] = uint8_t(v >> (8 * k));
  };
  stereo[22] = 2;                           // channels
  put32(28, 48000 * 4);                     // bytes per second
  stereo[32] = 4;                           // bytes per frame
  put32(40, uint32_t(stereo.size() - 44));  // data size
  put32(4, uint32_t(stereo.size() - 8));    // RIFF size
  for (auto _ : state) benchmark::DoNotOptimize(LoadWav(stereo, "bench"));
}
BENCHMARK(BM_LoadWav48kStereo)->Unit(benchmark::kMillisecond);

}  // namespace sb
