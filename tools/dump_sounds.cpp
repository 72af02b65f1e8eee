// A listening aid: writes every synthesised clip as a WAV file into a folder and
// prints a line of numbers per clip (length, peak, RMS, end samples, how many samples
// the soft shoulder touched, the peak before it, and the spectral centroid).
//   ./build/dump_sounds /tmp/sfx
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/wav.h"
#include "presentation/sfx.h"
#include "presentation/sfx_synth.h"

namespace sb {
namespace {

// Power-weighted mean frequency over Hann-windowed frames of 512 samples.
double Centroid(const std::vector<float>& s) {
  constexpr int N = 512;
  double num = 0, den = 0;
  std::vector<double> w(N);
  for (int i = 0; i < N; ++i) w[size_t(i)] = 0.5 - 0.5 * std::cos(6.283185307179586 * i / (N - 1));
  for (size_t start = 0; start < s.size(); start += N) {
    for (int k = 1; k < N / 2; ++k) {
      double re = 0, im = 0;
      for (int i = 0; i < N; ++i) {
        const size_t j = start + size_t(i);
        const double x = j < s.size() ? s[j] * w[size_t(i)] : 0;
        re += x * std::cos(6.283185307179586 * k * i / N);
        im -= x * std::sin(6.283185307179586 * k * i / N);
      }
      const double p = re * re + im * im;
      num += p * k * 44100.0 / N;
      den += p;
    }
  }
  return den > 0 ? num / den : 0;
}

// What a sample was before the shoulder above the knee rounded it off.
double Unclipped(float y) {
  const double a = std::fabs(y), k = synth::Knee;
  if (a <= k) return a;
  return k + (1 - k) * std::atanh(std::min(0.999999, (a - k) / (1 - k)));
}

int Dump(const std::string& dir) {
  Rand::Seed(1);
  std::printf("%-9s %6s %6s %6s %6s %8s %8s %6s %6s %7s\n", "clip", "n", "sec", "peak", "rms", "first",
              "last", ">0.9", "raw", "cent_hz");
  int failed = 0;
  for (int c = 0; c < Sfx::ClipCount; ++c) {
    const ClipPtr clip = SynthesiseClip(Sfx::Clip(c));
    if (!clip) return 1;
    const auto& s = clip->samples;
    double peak = 0, sum = 0, raw = 0;
    int hot = 0;
    for (float x : s) {
      peak = std::max(peak, double(std::fabs(x)));
      sum += double(x) * x;
      hot += std::fabs(x) > synth::Knee;
      raw = std::max(raw, Unclipped(x));
    }
    std::printf("%-9s %6zu %6.3f %6.4f %6.3f %8.5f %8.5f %6d %6.3f %7.0f\n", clip->name.c_str(), s.size(),
                clip->Length(), peak, std::sqrt(sum / double(s.size())), s.front(), s.back(), hot, raw,
                Centroid(s));
    if (!WriteWav(dir + "/" + clip->name + ".wav", *clip)) ++failed;
  }
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace sb

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: dump_sounds FOLDER\n");
    return 2;
  }
  return sb::Dump(argv[1]);
}
