// Texture copies for the software renderer: upright, unmirrored world sprites.
//
// SDL's software renderer draws a quad as two triangles, pixel by pixel, at about
// twice the cost of a scaled blit of the same area; a quad it recognises as a
// rectangle it blits, but one reaching past the output it first scales whole into a
// temporary surface of its full size, allocated for the call. Here an upright sprite
// goes straight to SDL_RenderCopyF from a top-down copy of its texture, cut to the
// output first at whole texels and whole pixels, so SDL blits only what shows,
// straight onto the output, and shows the texels the triangles would have shown.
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

// Output [p0, p1) showing texels [s0, s0 + sl) of the SDL texture, cut to output
// pixels [lo, hi): the quad's corners are taken down to whole pixels [i0, i1) and
// each pixel shows the texel under its centre. An axis inside the output is one span;
// one past an edge becomes the visible part of its first texel, its whole middle
// texels and the visible part of its last texel. Returns the span count (0..3).
int CropAxis(float p0, float p1, int s0, int sl, int lo, int hi, CopySpan* out) {
  const int i0 = int(std::floor(p0)), i1 = int(std::floor(p1)), n = i1 - i0;
  const int v0 = std::max(i0, lo), v1 = std::min(i1, hi);
  if (n <= 0 || v1 <= v0) return 0;
  if (v0 == i0 && v1 == i1) {
    out[0] = {s0, sl, float(i0), float(n)};
    return 1;
  }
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

// The texels a copy shows along one axis, as SDL's triangle rasteriser shows them for
// the same quad (the way every other world quad is drawn there), so that a sprite
// looks the same whichever way it goes: the texture coordinates of the two ends
// truncated to whole texels, a and b, and the texels between drawn with the one at
// the far end (b - 1) left out. Measured on SDL 2.26 for both axes and both
// directions. A huge quad was drawn in pieces, each with its own far end, so it shows
// them all. With `flip` (rows of a top-down copy, v going down) the texel left out is
// the top one. Gives the first texel and the count.
static void AxisTexels(float t0, float t1, int size, bool flip, bool huge, int& first, int& count) {
  const int a = int(t0 * float(size)), b = int(t1 * float(size));
  count = b - a - (huge ? 0 : 1);
  first = flip ? size - b + (huge ? 0 : 1) : a;
  if (count < 1) {  // one texel, or pinned to one texel line: that texel, stretched
    first = std::clamp(flip ? size - b : a, 0, size - 1);
    count = 1;
  }
}

bool RenderBackend::Impl::CopyCropped(SDL_Texture* tex, SDL_BlendMode blend, SDL_Color c, const float (&out)[4],
                                      const float (&uv)[4], bool huge) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
  int sx = 0, nx = 0, sy = 0, ny = 0;
  AxisTexels(uv[0], uv[1], tw, false, huge, sx, nx);
  AxisTexels(uv[2], uv[3], th, true, huge, sy, ny);
  CopySpan xs[3], ys[3];
  // Cut to the output, or to the part of it the sprite may show in.
  int lim[4] = {0, int(OutW), 0, int(OutH)};
  if (Clipping)
    for (int k = 0; k < 4; ++k) lim[k] = k % 2 ? std::min(lim[k], Clip[k]) : std::max(lim[k], Clip[k]);
  const int cx = CropAxis(out[0], out[1], sx, nx, lim[0], lim[1], xs);
  const int cy = CropAxis(out[2], out[3], sy, ny, lim[2], lim[3], ys);
  if (cx == 0 || cy == 0) return false;
  if (NewBatch || Batches.empty() || Batches.back().CopyCount == 0)
    Batches.push_back({tex, blend, int(Verts.size()), 0, int(Idx.size()), 0, int(Copies.size()), 0});
  NewBatch = false;
  for (int j = 0; j < cy; ++j)
    for (int i = 0; i < cx; ++i) {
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
