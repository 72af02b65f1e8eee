#include "platform/texture_detail.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace sb {

namespace {
// By size, not by the CPU copy: that may have been let go after upload (and is made again on need).
size_t BytesOf(const TexturePtr& t) { return t ? size_t(t->Width()) * size_t(t->Height()) * 4 : 0; }
}  // namespace

TextureDetail::TextureDetail(Maker make, float limit, int maxFactor)
    : Limit(limit > 0 ? limit : 1), MaxFactor(maxFactor > 1 ? maxFactor : 1), _make(std::move(make)) {}

TextureDetail::~TextureDetail() { Drop(); }

int TextureDetail::FactorFor(float p) const {
  int f = 1;
  // NaN and infinities (a degenerate transform) stay at the base.
  if (!std::isfinite(p)) return f;
  while (f < MaxFactor && p > Limit * float(f)) f *= 2;
  return f;
}

int TextureDetail::Levels() const {
  int n = 0;
  for (const TexturePtr& t : _levels) n += t ? 1 : 0;
  return n;
}

void TextureDetail::Drop() {
  for (TexturePtr& t : _levels) {
    _bytes -= BytesOf(t);
    t.reset();
  }
  _levels.clear();
  _failed.clear();
}

Texture& TextureDetail::For(Texture& base, float p, int maxSide) {
  if (!Enabled) return base;
  if (_screenW != Screen::Width() || _screenH != Screen::Height()) {
    Drop();
    _screenW = Screen::Width();
    _screenH = Screen::Height();
  }
  int f = FactorFor(p);
  const int side = std::max(base.Width(), base.Height());
  while (f > 1 && side * f > maxSide) f /= 2;
  if (f == 1) return base;
  size_t k = 0;
  for (int g = f; g > 1; g /= 2) ++k;
  if (_levels.size() < k) {
    _levels.resize(k);
    _failed.resize(k, false);
  }
  TexturePtr& level = _levels[k - 1];
  if (!level && !_failed[k - 1] && _make) {
    level = _make(f);
    if (level) {
      // The backend keeps its own copy: ours can go after upload and be painted again.
      if (!level->Remake)
        level->Remake = [make = _make, f](std::vector<uint8_t>& px) {
          if (TexturePtr again = make(f)) px = std::move(again->Pixels());
        };
      _bytes += BytesOf(level);
      ++_made;
    } else {
      _failed[k - 1] = true;
    }
  }
  return level ? *level : base;
}

}  // namespace sb
