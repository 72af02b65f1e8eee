// Textures and sprites: the pictures the scene and the interface draw.
//
// Contract:
// - A Texture is an RGBA8 pixel array owned by the CPU. Row 0 is the BOTTOM row
//   (y grows upwards), so shape makers can write pixel (j, i) at x = j, y = i.
// - Pixels may be changed at any time; call MarkDirty() afterwards and the render
//   backend re-uploads the texture before its next draw. Nothing else is needed:
//   the backend creates its GPU copy lazily and frees it when the Texture dies.
// - A Sprite is a rectangle of a texture with a pivot, a pixels-per-unit scale and
//   an optional nine-slice border. Its world size is rect size / pixelsPerUnit.
// - Detail, when set, holds finer versions of the picture the backend draws instead
//   when the texture is shown large (texture_detail.h).
// - A texture with Remake set can let its CPU pixels go (ReleasePixels) once the
//   backend holds its own copy; any later read of the pixels (a re-upload, another
//   variant, another backend, a test) makes them again with Remake first. Remake must
//   give the same pixels every time. The backend lets them go after each upload.
// - Works with no window and no renderer at all (tests build textures freely).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace sb {

class TextureDetail;

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  Texture(int width, int height);  // transparent black
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return _w; }
  int Height() const { return _h; }
  // RGBA8, Width*Height*4 bytes, bottom row first.
  std::vector<uint8_t>& Pixels() { return Held(); }
  const std::vector<uint8_t>& Pixels() const { return Held(); }
  // Frees the CPU pixels of a texture that can remake them; false (nothing freed) without Remake.
  bool ReleasePixels();
  bool PixelsHeld() const { return !_released; }
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void MarkDirty() { ++_version; }
  uint32_t Version() const { return _version; }

  FilterMode Filter = FilterMode::Bilinear;
  WrapMode Wrap = WrapMode::Clamp;
  std::string Name;
  std::shared_ptr<TextureDetail> Detail;
  // Fills the vector with the texture's Width*Height*4 bytes, as they were made.
  std::function<void(std::vector<uint8_t>&)> Remake;

  // Opaque slot for the render backend's copy. The backend sets ReleaseHook once;
  // the destructor calls it so GPU memory never outlives the texture.
  void* BackendHandle = nullptr;
  uint32_t BackendVersion = 0;
  static void (*ReleaseHook)(Texture&);

 private:
  int _w, _h;
  std::vector<uint8_t>& Held() const;
  mutable std::vector<uint8_t> _px;
  mutable bool _released = false;
  uint32_t _version = 1;
};

// Border in pixels: left, bottom, right, top (nine-slice insets).
struct SpriteBorder {
  float Left = 0, Bottom = 0, Right = 0, Top = 0;
  bool Any() const { return Left > 0 || Bottom > 0 || Right > 0 || Top > 0; }
};

struct Sprite {
  std::shared_ptr<Texture> Tex;
  Rect Region;               // in texture pixels, origin bottom-left
  Vec2 Pivot{0.5f, 0.5f};    // fraction of rect
  float PixelsPerUnit = 100;
  SpriteBorder Border;
  std::string Name;

  Vec2 Size() const { return {Region.w / PixelsPerUnit, Region.h / PixelsPerUnit}; }

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> tex, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit, SpriteBorder border = {});
  // The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> tex, float pixelsPerUnit);
};

using TexturePtr = std::shared_ptr<Texture>;
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace sb
