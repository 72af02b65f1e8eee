// Texture copies for the software renderer: quads that reach past the output's edge.
//
// SDL's software renderer already turns an upright unmirrored textured rectangle sent
// as geometry into a scaled blit. But a blit that reaches past the output is first
// scaled whole into a temporary surface of its full size, allocated for the call,
// and only then clipped: a backdrop or a big glow mostly off screen costs its whole
// area every frame. Here such a quad is cut to the output first, at whole texels and
// whole pixels, so SDL blits only what shows, straight onto the output.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/render_sdl_internal.h"

namespace sb {

namespace {

// One axis of a copy: texels [Src0, Src0 + SrcLen) onto output pixels [Dst0, Dst0 + DstLen).
struct CopySpan {
  int Src0, SrcLen;
  float Dst0, DstLen;
};

// Output [p0, p1) showing texture coordinates [t0, t1) (0..1) of a texture `size`
// texels long, cut to output pixels [0, limit). Texels are taken as SDL takes them
// from a geometry rectangle (first texel and count truncated, and so the pixel count). An axis inside the output is passed unchanged; one past an edge
// becomes the visible part of its first texel, its whole middle texels and the
// visible part of its last texel, each at whole pixels. Returns the span count (0..3).
int CropAxis(float p0, float p1, float t0, float t1, int size, float limit, CopySpan* out) {
  int s0 = int(t0 * float(size)), sl = int(t1 * float(size) - float(s0));
  if (sl <= 0) {  // pinned to one texel line: that line, stretched
    s0 = std::clamp(s0, 0, size - 1);
    sl = 1;
  }
  if (p0 >= 0 && p1 <= limit) {
    out[0] = {s0, sl, p0, p1 - p0};
    return 1;
  }
  // SDL truncates a position toward zero; one left of or above the output is taken
  // down instead, so the picture does not jump a pixel as the sprite crosses the edge.
  const int i0 = int(std::floor(p0)), n = int(p1 - p0);
  const int v0 = std::max(i0, 0), v1 = std::min(i0 + n, int(limit));
  if (n <= 0 || v1 <= v0) return 0;
  // Each pixel shows the texel under its centre, as SDL's scaled blit samples.
  const double perPixel = double(sl) / n;
  auto texel = [&](int i) { return s0 + std::min(sl - 1, int(std::floor((i - i0 + 0.5) * perPixel))); };
  // The first visible pixel whose centre falls on texel t or a later one.
  auto firstOf = [&](int t) {
    return std::clamp(i0 + int(std::ceil((t - s0) / perPixel - 0.5)), v0, v1);
  };
  const int a = texel(v0), b = texel(v1 - 1);
  if (a == b) {
    out[0] = {a, 1, float(v0), float(v1 - v0)};
    return 1;
  }
  const int e0 = firstOf(a + 1), e1 = firstOf(b);
  int m = 0;
  if (e0 > v0) out[m++] = {a, 1, float(v0), float(e0 - v0)};
  if (e1 > e0) out[m++] = {a + 1, b - a - 1, float(e0), float(e1 - e0)};
  if (v1 > e1) out[m++] = {b, 1, float(e1), float(v1 - e1)};
  return m;
}

}  // namespace

bool RenderBackend::Impl::CopyCropped(SDL_Texture* tex, SDL_BlendMode blend, SDL_Color c, const float (&out)[4],
                                      const float (&uv)[4]) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
  CopySpan xs[3], ys[3];
  const int nx = CropAxis(out[0], out[1], uv[0], uv[1], tw, OutW, xs);
  const int ny = CropAxis(out[2], out[3], uv[2], uv[3], th, OutH, ys);
  if (nx == 0 || ny == 0) return false;
  if (Batches.empty() || Batches.back().CopyCount == 0)
    Batches.push_back({tex, blend, int(Verts.size()), 0, int(Idx.size()), 0, int(Copies.size()), 0});
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      Copies.push_back({tex, blend, c, {xs[i].Src0, ys[j].Src0, xs[i].SrcLen, ys[j].SrcLen},
                        {xs[i].Dst0, ys[j].Dst0, xs[i].DstLen, ys[j].DstLen}});
      ++Batches.back().CopyCount;
    }
  return true;
}

void RenderBackend::Impl::SubmitCopies(const Batch& b) {
  for (int k = b.FirstCopy; k < b.FirstCopy + b.CopyCount; ++k) {
    const CopyItem& c = Copies[size_t(k)];
    SDL_SetTextureBlendMode(c.Tex, c.Blend);
    SDL_SetTextureColorMod(c.Tex, c.Tint.r, c.Tint.g, c.Tint.b);
    SDL_SetTextureAlphaMod(c.Tex, c.Tint.a);
    // Texels sampled nearest, as the triangle rasteriser draws every other world quad
    // there; the texture's own scaling stays for the interface.
    SDL_ScaleMode own = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(c.Tex, &own);
    if (own != SDL_ScaleModeNearest) SDL_SetTextureScaleMode(c.Tex, SDL_ScaleModeNearest);
    if (SDL_RenderCopyF(R, c.Tex, &c.Src, &c.Dst) != 0 && !ReportedSubmitError) {
      ReportedSubmitError = true;
      Logs::Warning(std::string("RenderBackend: SDL_RenderCopyF failed: ") + SDL_GetError());
    }
    if (own != SDL_ScaleModeNearest) SDL_SetTextureScaleMode(c.Tex, own);
    ++Stats.DrawCalls;
    ++Stats.Copies;
  }
}

}  // namespace sb
