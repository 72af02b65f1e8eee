/*
 * Keeps a texture's pixels in an array that can be freed and rebuilt on demand, and wraps textures
 * in sprites. Pixel reads and writes go through Held(), which runs Remake first if ReleasePixels()
 * emptied the array.
 */
#include "platform/texture.h"

namespace sb {

void (*Texture::ReleaseHook)(Texture&) = nullptr;

// Sizes below 1 become 1, so GetPixel's clamp to _w - 1 and _h - 1 always has a valid pixel.
Texture::Texture(int width, int height)
    : _w(width > 0 ? width : 1), _h(height > 0 ? height : 1), _px(size_t(_w) * size_t(_h) * 4, 0) {}

Texture::~Texture() {
  if (BackendHandle && ReleaseHook) ReleaseHook(*this);
}

std::vector<uint8_t>& Texture::Held() const {
  if (_released) {
    // Cleared before Remake runs, so a maker that reads this texture's pixels does not re-enter
    // it.
    _released = false;
    const size_t bytes = size_t(_w) * size_t(_h) * 4;
    if (Remake) Remake(_px);
    _px.resize(bytes, 0);  // a maker that came back short leaves the rest transparent
  }
  return _px;
}

bool Texture::ReleasePixels() {
  if (!Remake || _released) return false;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(_px);
  _released = true;
  return true;
}

// Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5 + 0.5 = 128.
static uint8_t ToByte(float v) { return uint8_t(Clamp01(v) * 255.f + 0.5f); }

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return;
  uint8_t* p = &Held()[(size_t(y) * _w + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  x = Clamp(x, 0, _w - 1);
  y = Clamp(y, 0, _h - 1);
  const uint8_t* p = &Held()[(size_t(y) * _w + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

SpritePtr Sprite::Create(TexturePtr tex, Rect rect, Vec2 pivot, float ppu, SpriteBorder border) {
  auto s = std::make_shared<Sprite>();
  s->Tex = std::move(tex);
  s->Region = rect;
  s->Pivot = pivot;
  s->PixelsPerUnit = ppu > 0 ? ppu : 100;
  s->Border = border;
  return s;
}

SpritePtr Sprite::Whole(TexturePtr tex, float ppu) {
  // The size is read before tex is moved from.
  Rect r{0, 0, float(tex->Width()), float(tex->Height())};
  return Create(std::move(tex), r, {0.5f, 0.5f}, ppu);
}

}  // namespace sb
