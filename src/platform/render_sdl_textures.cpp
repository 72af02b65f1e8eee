// The backend's texture cache (uploads, the ash and white twins) and the offscreen target.
#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/material.h"
#include "platform/render_sdl_internal.h"

namespace sb {

namespace {

void ReleaseHook(Texture& t) {
  auto* e = static_cast<TexEntry*>(t.BackendHandle);
  if (e && e->Owner) e->Owner->Release(e);
}

// The pixels of one variant (the texture itself, its ash twin or its white twin),
// each texel repeated kx times across and ky times up. Rows go up as stored (SDL's v
// then equals the texture's v), or with topDown the top row first, so that an upright
// sprite is an unmirrored rectangle for SDL's texture copy (its v is 1 - the
// texture's v). The base as stored at its own size is used in place; everything else
// is built in `out`.
const uint8_t* VariantPixels(const Texture& t, TexVariant v, int kx, int ky, bool topDown,
                             std::vector<uint8_t>& out) {
  const std::vector<uint8_t>& px = t.Pixels();
  const int w = t.Width(), h = t.Height(), ow = w * kx;
  if (v == TexVariant::Base && kx == 1 && ky == 1 && !topDown) return px.data();
  out.resize(size_t(ow) * h * ky * 4);
  if (v == TexVariant::Base && kx == 1 && ky == 1) {
    for (int y = 0; y < h; ++y)
      std::memcpy(&out[size_t(h - 1 - y) * w * 4], &px[size_t(y) * w * 4], size_t(w) * 4);
    return out.data();
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* src = &px[(size_t(y) * w + x) * 4];
      uint8_t texel[4] = {src[0], src[1], src[2], src[3]};
      if (v == TexVariant::Ash) {
        SDL_Color c = ToSdlColor(Material::AshOf({src[0] / 255.f, src[1] / 255.f, src[2] / 255.f}));
        texel[0] = c.r;
        texel[1] = c.g;
        texel[2] = c.b;
      } else if (v == TexVariant::Mask) {
        texel[0] = texel[1] = texel[2] = 255;
      }
      const size_t row = size_t(topDown ? h - 1 - y : y) * ky;
      for (int j = 0; j < ky; ++j)
        for (int i = 0; i < kx; ++i)
          std::memcpy(&out[((row + j) * ow + size_t(x) * kx + i) * 4], texel, 4);
    }
  return out.data();
}

// SDL's software triangle rasteriser only ever samples the first texel along an axis
// shorter than this, so on that renderer small textures are uploaded enlarged.
constexpr int SoftwareMinTexels = 4;

int Enlargement(int size, bool software) {
  return software && size < SoftwareMinTexels ? (SoftwareMinTexels + size - 1) / size : 1;
}

}  // namespace

RenderBackend::Impl::~Impl() {
  ReleaseLayers();
  for (TexEntry* e : Entries) {
    for (SDL_Texture* s : e->Sdl)
      if (s) SDL_DestroyTexture(s);
    e->Src->BackendHandle = nullptr;
    e->Src->BackendVersion = 0;
    delete e;
  }
  Entries.clear();
}

void RenderBackend::Impl::Release(TexEntry* e) {
  for (SDL_Texture* s : e->Sdl)
    if (s) SDL_DestroyTexture(s);
  e->Src->BackendHandle = nullptr;
  e->Src->BackendVersion = 0;
  // Swap-remove keeps the list dense; the moved entry learns its new slot.
  TexEntry* last = Entries.back();
  Entries[e->Slot] = last;
  last->Slot = e->Slot;
  Entries.pop_back();
  delete e;
}

SDL_Texture* RenderBackend::Impl::Get(Texture& t, TexVariant v, bool topDown) {
  auto* e = static_cast<TexEntry*>(t.BackendHandle);
  if (e && e->Owner != this) {
    e->Owner->Release(e);  // it moves to this backend
    e = nullptr;
  }
  if (!e) {
    e = new TexEntry;
    e->Src = &t;
    e->Owner = this;
    e->Slot = Entries.size();
    Entries.push_back(e);
    t.BackendHandle = e;
  }
  const int k = int(v) + (topDown ? 3 : 0);
  if (e->Sdl[k] && e->Version[k] == t.Version()) {
    if (e->Filter[k] != t.Filter) {
      SDL_SetTextureScaleMode(e->Sdl[k],
                              t.Filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      e->Filter[k] = t.Filter;
    }
    return e->Sdl[k];
  }
  if (e->FailedVersion == t.Version()) return nullptr;

  const int kx = Enlargement(t.Width(), Software), ky = Enlargement(t.Height(), Software);
  if (!e->Sdl[k]) {
    e->Sdl[k] = SDL_CreateTexture(R, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.Width() * kx,
                                  t.Height() * ky);
    if (!e->Sdl[k]) {
      e->FailedVersion = t.Version();
      Logs::Warning("RenderBackend: cannot create texture '" + t.Name + "': " + SDL_GetError());
      return nullptr;
    }
  }
  const uint8_t* px = VariantPixels(t, v, kx, ky, topDown, Scratch);
  if (v == TexVariant::Base) OpaqueRowsOf(t.Pixels(), t.Width(), t.Height(), e->OpaqueRows);
  if (SDL_UpdateTexture(e->Sdl[k], nullptr, px, t.Width() * kx * 4) != 0) {
    e->FailedVersion = t.Version();
    Logs::Warning("RenderBackend: cannot upload texture '" + t.Name + "': " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(e->Sdl[k],
                          t.Filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  e->Filter[k] = t.Filter;
  e->Version[k] = t.Version();
  if (v == TexVariant::Base) t.BackendVersion = t.Version();
  ++Stats.Uploads;
  // A picture that can paint itself again need not keep a CPU copy beside ours.
  t.ReleasePixels();
  return e->Sdl[k];
}

RenderBackend::RenderBackend(SDL_Renderer* renderer) : _impl(std::make_unique<Impl>()) {
  _impl->R = renderer;
  SDL_RendererInfo info;
  _impl->Software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  Texture::ReleaseHook = &ReleaseHook;
}

RenderBackend::~RenderBackend() = default;

const RenderStats& RenderBackend::Stats() const { return _impl->Stats; }
int RenderBackend::CachedTextures() const { return int(_impl->Entries.size()); }
SDL_Renderer* RenderBackend::Renderer() const { return _impl->R; }

// ---- OffscreenTarget -----------------------------------------------------

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int w, int h) {
  if (w <= 0 || h <= 0) {
    Logs::Warning("OffscreenTarget: bad size " + std::to_string(w) + "x" + std::to_string(h));
    return nullptr;
  }
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (t->_surface) t->_renderer = SDL_CreateSoftwareRenderer(t->_surface);
  if (!t->_renderer) {
    Logs::Warning(std::string("OffscreenTarget: ") + SDL_GetError());
    return nullptr;
  }
  t->_w = w;
  t->_h = h;
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

Color OffscreenTarget::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return Color::Clear();
  SDL_RenderFlush(_renderer);
  const auto* p = static_cast<const uint8_t*>(_surface->pixels) + size_t(y) * _surface->pitch + size_t(x) * 4;
  Uint32 px = 0;
  std::memcpy(&px, p, 4);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(px, _surface->format, &r, &g, &b, &a);
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

}  // namespace sb
