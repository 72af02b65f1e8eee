// A picture the game wrote (a screenshot, the progress chart) read back with the game's
// own image loader, so a test checks what it shows and not only that a file appeared:
// a blank, one-coloured, flipped or cut-off picture fails.
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "platform/assets.h"
#include "platform/texture.h"

namespace sb {

class WrittenPicture {
 public:
  // Empty when the file is missing or does not decode.
  explicit WrittenPicture(const std::filesystem::path& file) {
    const std::string root = Assets::Root();
    Assets::SetRoot(file.parent_path().string());
    _tex = Assets::LoadImage(file.filename().string());
    Assets::SetRoot(root);
  }
  explicit operator bool() const { return _tex != nullptr; }
  int Width() const { return _tex->Width(); }
  int Height() const { return _tex->Height(); }

  // The colour at (x, y) from the top-left, as a viewer shows it (rows are stored bottom first).
  Color At(int x, int y) const { return _tex->GetPixel(x, _tex->Height() - 1 - y); }
  // Distinct colours among every step-th pixel both ways.
  int Colours(int step) const {
    std::set<uint32_t> seen;
    const auto& px = _tex->Pixels();
    for (int y = 0; y < Height(); y += step)
      for (int x = 0; x < Width(); x += step) {
        const uint8_t* p = &px[(size_t(y) * size_t(Width()) + size_t(x)) * 4];
        seen.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
      }
    return int(seen.size());
  }
  // The share of every step-th pixel of the rows top..bottom-1 (from the top) that pass.
  template <class Pass>
  float Share(int top, int bottom, Pass&& pass, int step = 4) const {
    int n = 0, hits = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, Height()); y += step)
      for (int x = 0; x < Width(); x += step, ++n) hits += pass(At(x, y)) ? 1 : 0;
    return n > 0 ? float(hits) / float(n) : 0.f;
  }

  static float MaxChannel(Color c) { return std::max({c.r, c.g, c.b}); }
  static float MinChannel(Color c) { return std::min({c.r, c.g, c.b}); }

 private:
  TexturePtr _tex;
};

}  // namespace sb
