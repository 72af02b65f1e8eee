/*
 * Turns asset paths into textures, text, clips and font file names by looking under one root
 * folder. Each file-based loader goes through Resolve, which picks the first existing file among
 * the extensions it is given. LoadImage and LoadAudio then skip files already in the failed set
 * and add those that do not decode. The root and the failed set are process-wide, and SetRoot
 * changes both together.
 */
#include "platform/assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>
#include <utility>

#include "platform/log.h"
#include "platform/material.h"
#include "platform/wav.h"

namespace sb {

namespace fs = std::filesystem;

namespace {
// Empty means no folder has been chosen yet; Root() then fills in the default.
std::string& RootDir() {
  static std::string root;
  return root;
}

// SDL's base path already ends in a separator, so "assets" is appended directly. The string is
// copied before SDL_free releases the original.
std::string DefaultRoot() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : "./";
  SDL_free(base);
  return dir + "assets";
}

// Only a whole ".." component is refused: "Art/../x" fails, while "Art/a..b" passes.
bool SafeRelative(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

// Files that failed to load under the current root.
std::unordered_set<std::string>& FailedFiles() {
  static std::unordered_set<std::string> files;
  return files;
}

// The width and height a PNG's header announces, read without decoding it; nullopt
// for anything that is not a PNG.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::string& file) {
  static constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::ifstream in(file, std::ios::binary);
  uint8_t h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || std::memcmp(h, Signature, 8) != 0 ||
      std::memcmp(h + 12, "IHDR", 4) != 0)
    return std::nullopt;
  // PNG stores numbers big-endian, with width at byte 16 and height at byte 20, after the
  // signature, chunk length and "IHDR". Bytes 00 00 10 00 give 4096.
  auto be = [](const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; };
  return std::pair{be(h + 16), be(h + 20)};
}

std::string TooLarge(const std::string& file, uint64_t w, uint64_t h) {
  return "image " + file + " is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
         std::to_string(Assets::MaxImageSide) + " on a side; not loaded";
}

// An empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

void Assets::SetRoot(const std::string& dir) {
  RootDir() = dir;
  FailedFiles().clear();
}

void Assets::Failed(const std::string& file, const std::string& warning) {
  FailedFiles().insert(file);
  if (!warning.empty()) Logs::Warning(warning);
}

const std::string& Assets::Root() {
  if (RootDir().empty()) RootDir() = DefaultRoot();
  return RootDir();
}

// The order of exts is the priority, and "" accepts a path that already carries its extension.
// Refused paths count as lookups too.
std::optional<std::string> Assets::Resolve(const std::string& path, std::initializer_list<const char*> exts) {
  ++_lookups;
  if (!SafeRelative(path)) return std::nullopt;
  // With an error code, is_regular_file returns false on failure instead of throwing.
  std::error_code ec;
  for (const char* ext : exts) {
    std::string file = Root() + "/" + path + ext;
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

TexturePtr Assets::LoadImage(const std::string& path) {
  auto file = Resolve(path, {".png", ""});
  if (!file || FailedFiles().count(*file)) return nullptr;
  // A side of exactly 4096 passes. A file without a PNG header gives no size here and is measured
  // after decoding.
  if (auto size = PngSize(*file); size && (size->first > MaxImageSide || size->second > MaxImageSide)) {
    Failed(*file, TooLarge(*file, size->first, size->second));
    return nullptr;
  }
  SDL_Surface* raw = IMG_Load(file->c_str());
  if (!raw) {
    Failed(*file, "image does not decode: " + *file);
    return nullptr;
  }
  if (raw->w > MaxImageSide || raw->h > MaxImageSide) {  // another format, found out by decoding
    Failed(*file, TooLarge(*file, uint64_t(raw->w), uint64_t(raw->h)));
    SDL_FreeSurface(raw);
    return nullptr;
  }
  // RGBA32 means the bytes lie in memory as R, G, B, A on any endianness, which the row copy below
  // relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    Failed(*file, "image cannot be converted: " + *file);
    return nullptr;
  }
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
  tex->Name = path;
  auto& px = tex->Pixels();
  const int rowBytes = rgba->w * 4;
  SDL_LockSurface(rgba);
  // Image files store the top row first; textures keep the bottom row first.
  for (int y = 0; y < rgba->h; ++y) {
    // Surface rows step by pitch, which may include padding, while texture rows are tightly
    // packed. With a height of 3, y = 0 copies surface row 2.
    const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(rgba->h - 1 - y) * rgba->pitch;
    std::memcpy(&px[size_t(y) * rowBytes], src, size_t(rowBytes));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return tex;
}

std::optional<std::string> Assets::LoadText(const std::string& path) {
  auto file = Resolve(path, {".txt", ".bytes", ""});
  if (!file) return std::nullopt;
  return ReadAll(*file);
}

ClipPtr Assets::LoadAudio(const std::string& path) {
  auto file = Resolve(path, {".wav", ""});
  if (!file || FailedFiles().count(*file)) return nullptr;
  auto bytes = ReadAll(*file);
  if (!bytes) return nullptr;
  std::vector<uint8_t> data(bytes->begin(), bytes->end());
  auto clip = LoadWav(data, path);
  if (!clip) Failed(*file, "sound does not decode: " + *file);
  return clip;
}

// There is no "" entry, so the path must come without its extension.
std::string Assets::FontPath(const std::string& path) {
  auto file = Resolve(path, {".ttf", ".otf", ".ttc"});
  return file ? *file : std::string();
}

const Material* Assets::LoadShader(const std::string& name) { return Material::FromShader(name); }

}  // namespace sb
