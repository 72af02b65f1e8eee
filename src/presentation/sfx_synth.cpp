/*
 * Linear ramps, applied in place, bring a finished clip's ends to silence.
 */
#include "presentation/sfx_synth.h"

namespace sb::synth {

void FadeEnds(AudioClip& clip, float inSeconds, float outSeconds) {
  auto& s = clip.samples;
  const size_t n = s.size();
  // Clamped to the clip's length; a zero count skips its loop, division included.
  const size_t in = std::min(n, size_t(std::max(0, int(inSeconds * float(clip.rate)))));
  const size_t out = std::min(n, size_t(std::max(0, int(outSeconds * float(clip.rate)))));
  for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) s[n - 1 - i] *= float(i) / float(out);
}

}  // namespace sb::synth
