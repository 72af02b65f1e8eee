// Assets by path: pictures, text files, sounds, the font and the two built-in shaders.
//
// Contract:
// - Paths are relative to the assets folder and name an asset without its extension
//   ("Art/duck/duck0_idle0", "Sfx/coin", "Fonts/Gaegu-Bold"); the loader tries the
//   extensions the kind allows (.png; .txt; .wav; .ttf/.otf/.ttc).
// - The assets folder is "assets" beside the executable unless SetRoot() (the host's
//   "-assets DIR" option) names another.
// - A missing asset is a normal answer (null, nullopt, empty), never an error and
//   never logged. A file that exists but does not decode is reported as a warning.
// - Paths that are absolute or climb out of the folder ("..") name no asset.
// - Pictures larger than MaxImageSide on a side are refused with a warning, PNGs before
//   they are decoded: the game never draws one that big, and decoding one costs
//   hundreds of megabytes.
// - Nothing that loads is cached here: callers keep what they load (the game's art
//   cache does). A file that fails (does not decode, is too large) is remembered by
//   its path until SetRoot: it is reported once and never read again.
// - Lookups() counts how often the folder was asked, so callers' caches can be tested.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/audio_clip.h"
#include "platform/texture.h"

namespace sb {

class Material;

class Assets {
 public:
  static constexpr int MaxImageSide = 4096;

  static void SetRoot(const std::string& dir);
  static const std::string& Root();

  // Bottom-row-first RGBA texture, or null.
  static TexturePtr LoadImage(const std::string& path);
  static std::optional<std::string> LoadText(const std::string& path);
  // Mono float clip at 44100 Hz, or null.
  static ClipPtr LoadAudio(const std::string& path);
  // Full file path of a font asset, or empty.
  static std::string FontPath(const std::string& path);
  // "GlowAdd" (additive) and "AshSprite" (ash and flash) are built in; others are null.
  static const Material* LoadShader(const std::string& name);

  static int64_t Lookups() { return _lookups; }

 private:
  static std::optional<std::string> Resolve(const std::string& path, std::initializer_list<const char*> exts);
  // Remembers a file that failed, so it is neither reported nor read again.
  static void Failed(const std::string& file, const std::string& warning);
  static inline int64_t _lookups = 0;
};

}  // namespace sb
