#include "platform/render_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/render_sdl_internal.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace sb {

namespace {

// Two triangles per grid cell, for the 2 x 2 (simple) and 4 x 4 (nine-slice) grids.
template <int N>
struct GridIndices {
  int Idx[(N - 1) * (N - 1) * 6];
  constexpr GridIndices() : Idx() {
    int k = 0;
    for (int j = 0; j < N - 1; ++j)
      for (int i = 0; i < N - 1; ++i) {
        int a = j * N + i;
        const int q[6] = {a, a + 1, a + N + 1, a, a + N + 1, a + N};
        for (int t : q) Idx[k++] = t;
      }
  }
};
constexpr GridIndices<2> Grid2;
constexpr GridIndices<4> Grid4;
constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

SDL_BlendMode SdlBlend(BlendKind k) {
  return k == BlendKind::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool OffScreen(float x0, float y0, float x1, float y1, float w, float h) {
  return x1 < 0 || y1 < 0 || x0 > w || y0 > h;
}

// One cell of an interface quad cut at whole uv numbers: [F0, F1] of the quad's
// extent shows texture coordinates [T0, T1].
struct AxisCell {
  float F0, F1, T0, T1;
};

// Cuts the coordinate range a0 -> a1 into cells that each stay within 0..1.
int SplitAxis(float a0, float a1, WrapMode wrap, AxisCell* out) {
  auto inside = [](float a) { return a >= 0 && a <= 1; };
  auto pin = [wrap](float a, float k) { return wrap == WrapMode::Repeat ? a - k : Clamp01(a); };
  if (inside(a0) && inside(a1)) {
    out[0] = {0, 1, a0, a1};
    return 1;
  }
  if (a0 == a1) {
    float k = std::floor(a0);
    out[0] = {0, 1, pin(a0, k), pin(a0, k)};
    return 1;
  }
  float lo = std::min(a0, a1), hi = std::max(a0, a1);
  float kLo = std::floor(lo), kHi = std::ceil(hi);
  if (kHi - kLo > RenderBackend::MaxWrapCells) {
    out[0] = {0, 1, Clamp01(a0), Clamp01(a1)};  // too many repeats: stretch instead
    return 1;
  }
  int n = 0;
  for (float k = kLo; k < kHi; k += 1) {
    float c0 = std::max(lo, k), c1 = std::min(hi, k + 1);
    if (c1 <= c0) continue;
    // Walk in the quad's direction so cells stay in screen order.
    float s0 = a1 > a0 ? c0 : c1, s1 = a1 > a0 ? c1 : c0;
    out[n++] = {(s0 - a0) / (a1 - a0), (s1 - a0) / (a1 - a0), Clamp01(pin(s0, k)), Clamp01(pin(s1, k))};
  }
  return n;
}

}  // namespace

// SDL's software renderer draws an exactly axis-aligned quad as a blit from the uvs
// of its corners, and a quad whose uv is pinned to one texel column or row comes out
// untextured that way. Moving one corner a hundredth of a pixel sends it through the
// triangle rasteriser instead. Other renderers have no such shortcut.
void RenderBackend::Impl::NudgeOffBlit(SDL_Vertex& v) {
  if (Software) v.position.x += 0.01f;
}

SDL_Vertex* RenderBackend::Impl::Reserve(SDL_Texture* tex, SDL_BlendMode blend, int nv, const int* indices,
                                         int ni) {
  if (NewBatch || Batches.empty() || Batches.back().Op != BatchOp::Geometry || Batches.back().CopyCount > 0 ||
      Batches.back().Tex != tex || Batches.back().Blend != blend)
    Batches.push_back({tex, blend, int(Verts.size()), 0, int(Idx.size()), 0});
  NewBatch = false;
  Batch& b = Batches.back();
  const int base = b.VertexCount;
  for (int i = 0; i < ni; ++i) Idx.push_back(base + indices[i]);
  b.VertexCount += nv;
  b.IndexCount += ni;
  Verts.resize(Verts.size() + nv);
  return &Verts[Verts.size() - nv];
}

void RenderBackend::Impl::DrawItem(const RenderItem& item) {
  if (item.Sprite)
    DrawSprite(item);
  else
    DrawLine(item);
}

void RenderBackend::Impl::DrawSprite(const RenderItem& item) {
  const SpriteRenderer& sr = *item.Sprite;
  SpriteMesh m;
  if (!sr.BuildLocalMesh(m)) return;
  const Affine s = View * item.World;
  const int cols = m.Columns, rows = m.Rows;

  // Grid vertex (i, j) = T + X * xs[i] + Y * ys[j]: the axes are computed once each.
  Vec2 ax[SpriteMesh::MaxLines], ay[SpriteMesh::MaxLines];
  for (int i = 0; i < cols; ++i) ax[i] = s.X * m.Xs[i];
  for (int j = 0; j < rows; ++j) ay[j] = s.Y * m.Ys[j] + s.T.XY();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i : {0, cols - 1})
    for (int j : {0, rows - 1}) {
      Vec2 p = ax[i] + ay[j];
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  if (OffScreen(x0, y0, x1, y1, OutW, OutH)) {
    ++Stats.Culled;
    return;
  }

  // A shape shown large draws from a finer copy of itself (same uvs, more texels).
  const float area = (x1 - x0) * (y1 - y0);
  const bool cuttable = cols == 2 && rows == 2;
  const float texel = std::max(s.X.Magnitude(), s.Y.Magnitude()) / sr.Sprite->PixelsPerUnit;
  Texture& tex = Finer(*sr.Sprite->Tex, texel, cuttable ? 0.f : area);
  const int* grid = cols == 4 ? Grid4.Idx : Grid2.Idx;
  const int ni = (cols - 1) * (rows - 1) * 6;
  // SDL's software rasteriser works out a triangle's area times a texel coordinate in
  // 32-bit fixed point: a triangle much larger than the screen (a backdrop past the
  // view's edges), or a large one over a big texture, overflows and paints garbage.
  // Such a quad is drawn as pieces, those off the screen left out.
  const float safeArea = SafeArea(tex);
  const bool split = Software && cuttable && area > safeArea;
  // On the software renderer an upright, unmirrored quad is a texture copy instead.
  const bool copy =
      Software && cuttable && s.X.y == 0 && s.Y.x == 0 && ax[1].x > ax[0].x && ay[1].y < ay[0].y;
  auto pass = [&](TexVariant variant, SDL_BlendMode blend, SDL_Color c) {
    SDL_Texture* t = Get(tex, variant, copy);
    if (!t) return;
    if (copy) {
      const float out[4] = {x0, x1, y0, y1};
      const float uv[4] = {Clamp01(m.Us[0]), Clamp01(m.Us[1]), Clamp01(m.Vs[0]), Clamp01(m.Vs[1])};
      CopyCropped(t, blend, c, out, uv, split);
      return;
    }
    if (split) {
      const Vec2 o = ax[0] + ay[0], dx = ax[1] - ax[0], dy = ay[1] - ay[0];
      const float piece = std::min(SoftwarePiece, std::sqrt(safeArea));
      const int n = std::clamp(int(std::ceil(std::max(x1 - x0, y1 - y0) / piece)), 1, MaxWrapCells);
      const float u0 = Clamp01(m.Us[0]), u1 = Clamp01(m.Us[1]), v0 = Clamp01(m.Vs[0]), v1 = Clamp01(m.Vs[1]);
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const float fx[2] = {float(i) / float(n), float(i + 1) / float(n)};
          const float fy[2] = {float(j) / float(n), float(j + 1) / float(n)};
          Vec2 q[4];
          float px0 = 1e30f, py0 = 1e30f, px1 = -1e30f, py1 = -1e30f;
          for (int k = 0; k < 4; ++k) {
            q[k] = o + dx * fx[k & 1] + dy * fy[k >> 1];
            px0 = std::min(px0, q[k].x), py0 = std::min(py0, q[k].y);
            px1 = std::max(px1, q[k].x), py1 = std::max(py1, q[k].y);
          }
          if (OffScreen(px0, py0, px1, py1, OutW, OutH)) continue;
          SDL_Vertex* v = Reserve(t, blend, 4, Grid2.Idx, 6);
          for (int k = 0; k < 4; ++k) {
            const float fu = fx[k & 1], fv = fy[k >> 1];
            v[k] = {{q[k].x, q[k].y}, c, {u0 + (u1 - u0) * fu, v0 + (v1 - v0) * fv}};
          }
        }
      return;
    }
    SDL_Vertex* first = Reserve(t, blend, cols * rows, grid, ni);
    SDL_Vertex* v = first;
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i, ++v) {
        Vec2 p = ax[i] + ay[j];
        v->position = {p.x, p.y};
        v->color = c;
        v->tex_coord = {Clamp01(m.Us[i]), Clamp01(m.Vs[j])};
      }
    // A nine-slice whose borders meet leaves a middle column (or row) one texel line wide.
    for (int j = 0; j + 1 < rows; ++j)
      for (int i = 0; i + 1 < cols; ++i)
        if (m.Us[i] == m.Us[i + 1] || m.Vs[j] == m.Vs[j + 1]) NudgeOffBlit(first[j * cols + i]);
  };

  const BlendKind kind = BlendOf(sr.Mat);
  ++Stats.Sprites;
  if (kind != BlendKind::AshFlash) {
    pass(TexVariant::Base, SdlBlend(kind), ToSdlColor(sr.Tint));
    return;
  }
  const float ash = Clamp01(sr.Block().Get("_Ash")), flash = Clamp01(sr.Block().Get("_Flash"));
  const Color& tint = sr.Tint;
  const float keep = (1 - ash) * (1 - flash);
  pass(TexVariant::Base, SDL_BLENDMODE_BLEND,
       ToSdlColor({tint.r * keep, tint.g * keep, tint.b * keep, tint.a}));
  const float grey = ash * (1 - flash);
  if (grey > 0) pass(TexVariant::Ash, SDL_BLENDMODE_ADD, ToSdlColor({grey, grey, grey, tint.a}));
  if (flash > 0)
    pass(TexVariant::Mask, SDL_BLENDMODE_ADD, ToSdlColor({flash, flash, flash, tint.a}));
}

void RenderBackend::Impl::DrawLine(const RenderItem& item) {
  const LineRenderer& lr = *item.Line;
  if (!lr.BuildMesh(item.World, Line)) return;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (LineVertex& lv : Line.Vertices) {
    lv.Pos = View.Apply(lv.Pos);
    x0 = std::min(x0, lv.Pos.x);
    y0 = std::min(y0, lv.Pos.y);
    x1 = std::max(x1, lv.Pos.x);
    y1 = std::max(y1, lv.Pos.y);
  }
  if (OffScreen(x0, y0, x1, y1, OutW, OutH)) {
    ++Stats.Culled;
    return;
  }
  SDL_Texture* t = nullptr;
  if (lr.Tex) {
    t = Get(*lr.Tex, TexVariant::Base);
    if (!t) return;
  }
  const BlendKind kind = BlendOf(lr.Mat) == BlendKind::Additive ? BlendKind::Additive : BlendKind::Normal;
  SDL_Vertex* v =
      Reserve(t, SdlBlend(kind), int(Line.Vertices.size()), Line.Indices.data(), int(Line.Indices.size()));
  for (const LineVertex& lv : Line.Vertices) {
    *v++ = {{lv.Pos.x, lv.Pos.y}, ToSdlColor(lv.Col), {Clamp01(lv.Uv.x), Clamp01(lv.Uv.y)}};
  }
  ++Stats.Lines;
}

void RenderBackend::Impl::DrawGui(const GuiDrawList& gui, float kx, float ky) {
  for (const GuiQuad& q : gui.Quads()) {
    ++Stats.GuiQuads;
    const float x = q.Dst.x * kx, y = q.Dst.y * ky, w = q.Dst.w * kx, h = q.Dst.h * ky;
    const SDL_Color c = ToSdlColor(q.Tint);
    SDL_Texture* t = nullptr;
    const Texture* tex = q.Tex;
    if (tex) {
      // The backend's handle lives in the texture; the interface only lends it as const.
      tex = &GuiDetail(const_cast<Texture&>(*tex), q.Uv, w, h, *this);
      t = Get(const_cast<Texture&>(*tex), TexVariant::Base, Software);
      if (!t) continue;
    }
    // The top edge of the quad shows the top of the uv rectangle (v grows upwards).
    AxisCell us[MaxWrapCells], vs[MaxWrapCells];
    int nu = 1, nv = 1;
    us[0] = {0, 1, q.Uv.x, q.Uv.XMax()};
    vs[0] = {0, 1, q.Uv.YMax(), q.Uv.y};
    if (t) {
      nu = SplitAxis(q.Uv.x, q.Uv.XMax(), tex->Wrap, us);
      nv = SplitAxis(q.Uv.YMax(), q.Uv.y, tex->Wrap, vs);
    }
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        const AxisCell& cu = us[i];
        const AxisCell& cv = vs[j];
        float l = x + w * cu.F0, r = x + w * cu.F1, top = y + h * cv.F0, bottom = y + h * cv.F1;
        SDL_Vertex* v = Reserve(t, SDL_BLENDMODE_BLEND, 4, QuadIndices, 6);
        // On the software renderer the texture's top-down copy: an unmirrored blit.
        const float t0 = Software ? 1 - cv.T0 : cv.T0, t1 = Software ? 1 - cv.T1 : cv.T1;
        v[0] = {{l, top}, c, {cu.T0, t0}};
        v[1] = {{r, top}, c, {cu.T1, t0}};
        v[2] = {{r, bottom}, c, {cu.T1, t1}};
        v[3] = {{l, bottom}, c, {cu.T0, t1}};
        if (t && (cu.T0 == cu.T1 || cv.T0 == cv.T1)) NudgeOffBlit(v[0]);
      }
  }
}

void RenderBackend::Impl::Submit() {
  for (const Batch& b : Batches) {
    if (b.Op != BatchOp::Geometry) {
      SubmitOp(b);
      continue;
    }
    if (b.CopyCount > 0) {
      SubmitCopies(b);
      continue;
    }
    if (b.Tex)
      SDL_SetTextureBlendMode(b.Tex, b.Blend);
    else
      SDL_SetRenderDrawBlendMode(R, b.Blend);
    if (SDL_RenderGeometry(R, b.Tex, &Verts[b.FirstVertex], b.VertexCount, &Idx[b.FirstIndex],
                           b.IndexCount) != 0 &&
        !ReportedSubmitError) {
      ReportedSubmitError = true;  // once: a broken renderer would otherwise flood the log
      Logs::Warning(std::string("RenderBackend: SDL_RenderGeometry failed: ") + SDL_GetError());
    }
    ++Stats.DrawCalls;
  }
  Stats.Vertices = int(Verts.size());
  Stats.Indices = int(Idx.size());
}

void RenderBackend::Impl::CountCoverage() { Stats.PixelsCovered = CoverageOf(0, Batches.size()); }

double RenderBackend::Impl::CoverageOf(size_t first, size_t last) const {
  double total = 0;
  float clipW = OutW, clipH = OutH;  // the picture being drawn into
  for (size_t k = first; k < last; ++k) {
    const Batch& b = Batches[k];
    if (b.Op != BatchOp::Geometry) {
      total += OpCoverage(b, clipW, clipH);
      continue;
    }
    if (b.CopyCount > 0) {  // cut to the picture they are drawn into already
      for (int c = b.FirstCopy; c < b.FirstCopy + b.CopyCount; ++c)
        total += double(Copies[size_t(c)].Dst.w) * Copies[size_t(c)].Dst.h;
      continue;
    }
    const SDL_Vertex* v = &Verts[b.FirstVertex];
    const int* idx = &Idx[b.FirstIndex];
    for (int i = 0; i + 2 < b.IndexCount; i += 3) {
      const SDL_FPoint a = v[idx[i]].position, p = v[idx[i + 1]].position, q = v[idx[i + 2]].position;
      const double area = std::abs(double(p.x - a.x) * (q.y - a.y) - double(q.x - a.x) * (p.y - a.y)) * 0.5;
      if (area <= 0) continue;
      const float x0 = std::min({a.x, p.x, q.x}), x1 = std::max({a.x, p.x, q.x});
      const float y0 = std::min({a.y, p.y, q.y}), y1 = std::max({a.y, p.y, q.y});
      const double box = double(x1 - x0) * (y1 - y0);
      const double seen = double(std::max(0.f, std::min(x1, clipW) - std::max(x0, 0.f))) *
                          std::max(0.f, std::min(y1, clipH) - std::max(y0, 0.f));
      total += box > 0 ? area * seen / box : 0;
    }
  }
  return total;
}

void RenderBackend::BuildFrame(const GuiDrawList& gui) {
  Impl& m = *_impl;
  m.Stats = {};
  m.Verts.clear();
  m.Idx.clear();
  m.Batches.clear();
  m.Copies.clear();
  m.Ready = false;
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(m.R, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
  m.OutW = float(ow);
  m.OutH = float(oh);
  m.Ready = true;

  const Camera* cam = Camera::Main();
  m.Clear = !cam || cam->ClearMode == CameraClear::SolidColor;
  m.ClearColor = ToSdlColor(cam ? cam->Background.WithAlpha(1) : Color::Black());
  if (cam) {
    // World -> Screen pixels (bottom-left origin) -> output pixels (top-left origin).
    const float kx = m.OutW / float(Screen::Width()), ky = m.OutH / float(Screen::Height());
    const float ppu = cam->PixelsPerUnit();
    const Vec3 c = cam->Owner()->Position();
    m.View = Affine{};
    m.View.X = {ppu * kx, 0};
    m.View.Y = {0, -ppu * ky};
    m.View.T = {(Screen::Width() * 0.5f - c.x * ppu) * kx,
                m.OutH - (Screen::Height() * 0.5f - c.y * ppu) * ky, 0};
    m.Queue.Build(*cam);
    m.FindHidden(gui, m.OutW / float(Screen::Width()), m.OutH / float(Screen::Height()));
    for (int i = 0; i < m.Queue.Size();) i = m.DrawFrom(i);
  } else {
    m.Queue.Clear();
  }
  m.DrawGui(gui, m.OutW / float(Screen::Width()), m.OutH / float(Screen::Height()));
  m.CountCoverage();
}

void RenderBackend::RenderInterface(const GuiDrawList& gui, Color background) {
  Impl& m = *_impl;
  m.Stats = {};
  m.Verts.clear();
  m.Idx.clear();
  m.Batches.clear();
  m.Copies.clear();
  m.Queue.Clear();
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(m.R, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
  m.OutW = float(ow);
  m.OutH = float(oh);
  m.Ready = true;
  m.Clear = true;
  m.ClearColor = ToSdlColor(background.WithAlpha(1));
  m.DrawGui(gui, 1, 1);
  m.CountCoverage();
  SubmitFrame();
}

void RenderBackend::SubmitFrame() {
  Impl& m = *_impl;
  if (!m.Ready) return;
  m.Ready = false;
  if (m.Clear) {
    SDL_SetRenderDrawColor(m.R, m.ClearColor.r, m.ClearColor.g, m.ClearColor.b, 255);
    SDL_RenderClear(m.R);
  }
  m.Submit();
}

void RenderBackend::RenderFrame(const GuiDrawList& gui) {
  BuildFrame(gui);
  SubmitFrame();
}

bool RenderBackend::SavePng(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_impl->R, &w, &h) != 0 || w <= 0 || h <= 0) {
    Logs::Warning(std::string("RenderBackend::SavePng: no output size: ") + SDL_GetError());
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = s && SDL_RenderReadPixels(_impl->R, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Logs::Warning("RenderBackend::SavePng: cannot write '" + path + "': " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace sb
