// A sound: mono float samples at a fixed rate (the game always uses 44100 Hz).
// Clips are immutable once made and shared between voices by pointer.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace sb {

struct AudioClip {
  static constexpr int Rate = 44100;
  std::string name;
  std::vector<float> samples;  // mono, nominally -1..1
  int rate = Rate;
  float Length() const { return rate > 0 ? float(samples.size()) / float(rate) : 0.f; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sb
