/*
 * Turns the main camera's queue and the interface quads into a flat list of SDL calls, then
 * replays that list on the renderer. Capture must run before Draw and again whenever the scene
 * changes, since Draw reads only what the last Capture stored. Sprite cells and textured quads go
 * through AddCell, which fetches the SDL texture, works out size, turn and flip from three corners
 * and cuts unturned copies to the output. Lines go into shared vertex and index arrays instead,
 * and the calls remember their ranges there. The list's order is the painting order.
 */
#include "raw_copy.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/material.h"
#include "platform/render_queue.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sprite_renderer.h"

namespace sb {

namespace {

// Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 128, and 1 gives 255.5, cut to
// 255, so the clamped range cannot overflow a byte.
SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return Uint8(Clamp01(v) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_BlendMode BlendFor(const Material* m) {
  return BlendOf(m) == BlendKind::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

// An unturned copy keeps only its part on the output, its source cut alike: the
// software renderer scales the whole rectangle before blending, so a layer reaching
// far past the screen would otherwise cost its whole size.
bool RawCopyFrame::ClipToOutput(Call& d) const {
  const float ow = float(Screen::Width()), oh = float(Screen::Height());
  const float x0 = std::max(d.Dst.x, 0.f), y0 = std::max(d.Dst.y, 0.f);
  const float x1 = std::min(d.Dst.x + d.Dst.w, ow), y1 = std::min(d.Dst.y + d.Dst.h, oh);
  // Merely touching an edge counts as outside. Past this line the destination's width and height
  // are above zero, so the divisions below cannot be by zero.
  if (x1 <= x0 || y1 <= y0) return false;
  if (x0 == d.Dst.x && y0 == d.Dst.y && x1 == d.Dst.x + d.Dst.w && y1 == d.Dst.y + d.Dst.h) return true;
  // Fractions of the destination kept, read in the source's direction.
  float f0 = (x0 - d.Dst.x) / d.Dst.w, f1 = (x1 - d.Dst.x) / d.Dst.w;
  float g0 = (y0 - d.Dst.y) / d.Dst.h, g1 = (y1 - d.Dst.y) / d.Dst.h;
  // A flipped copy loses the opposite end of its source. With x -100, width 400 and a 540 wide
  // output, 0.25..1 is kept; flipped horizontally that becomes 0..0.75, so a 32 texel source keeps
  // 0..24 instead of 8..32.
  if (d.Flip & SDL_FLIP_HORIZONTAL) std::swap(f0, f1), f0 = 1 - f0, f1 = 1 - f1;
  if (d.Flip & SDL_FLIP_VERTICAL) std::swap(g0, g1), g0 = 1 - g0, g1 = 1 - g1;
  const SDL_Rect s = d.Src;
  // Rounded outwards to whole texels, so one that is partly visible stays in; the minimum of 1
  // below keeps the source from becoming empty.
  d.Src.x = s.x + int(std::floor(f0 * float(s.w)));
  d.Src.y = s.y + int(std::floor(g0 * float(s.h)));
  d.Src.w = std::max(1, s.x + int(std::ceil(f1 * float(s.w))) - d.Src.x);
  d.Src.h = std::max(1, s.y + int(std::ceil(g1 * float(s.h))) - d.Src.y);
  d.Dst = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// The renderer must still exist here, because destroying an SDL renderer destroys its textures
// too.
RawCopyFrame::~RawCopyFrame() {
  for (auto& [tex, sdl] : _textures) SDL_DestroyTexture(sdl.Tex);
}

SDL_Texture* RawCopyFrame::Sdl(const Texture& t) {
  // First sight of a texture adds an empty entry. If creation fails below, Tex stays null and the
  // next call tries again.
  Upload& u = _textures[&t];
  // A texture freed and another made at the same address, or pixels changed: upload again.
  if (u.Tex && (u.W != t.Width() || u.H != t.Height())) {
    SDL_DestroyTexture(u.Tex);
    u.Tex = nullptr;
  }
  if (!u.Tex) {
    u.Tex = SDL_CreateTexture(_r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.Width(), t.Height());
    if (!u.Tex) return nullptr;
    u.W = t.Width();
    u.H = t.Height();
    u.Version = 0;
    SDL_SetTextureScaleMode(u.Tex, t.Filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  if (u.Version != t.Version()) {
    SDL_UpdateTexture(u.Tex, nullptr, t.Pixels().data(), t.Width() * 4);
    u.Version = t.Version();
  }
  return u.Tex;
}

void RawCopyFrame::AddCell(const Texture& t, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, float u0, float u1,
                           float v0, float v1, SDL_Color col, SDL_BlendMode blend) {
  SDL_Texture* tex = Sdl(t);
  if (!tex) return;
  // The edge a to b runs along u and a to c along v. Their lengths give the size and the u edge
  // alone gives the angle, so the cell is taken to be a rectangle.
  const float ex = b.x - a.x, ey = b.y - a.y, fx = c.x - a.x, fy = c.y - a.y;
  const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
  if (w <= 0 || h <= 0) return;
  // The texture's rows are stored bottom first, so low v is the SDL texture's top.
  const SDL_Rect src{int(std::lround(u0 * float(t.Width()))), int(std::lround(v0 * float(t.Height()))),
                     std::max(1, int(std::lround((u1 - u0) * float(t.Width())))),
                     std::max(1, int(std::lround((v1 - v0) * float(t.Height()))))};
  // Low v sits on the rotated rectangle's top unless the corners turn the other way.
  const bool mirrored = ex * fy - ey * fx < 0;
  // SDL turns a copy about the centre of its destination when given no other point, so the
  // unturned rectangle is laid around the cell's centre. Output y points down, which makes the
  // atan2 angle clockwise, as SDL counts it.
  const float cx = a.x + (ex + fx) * 0.5f, cy = a.y + (ey + fy) * 0.5f;
  Call d{};
  d.K = Kind::Copy;
  d.Tex = tex;
  d.Src = src;
  d.Dst = {cx - w * 0.5f, cy - h * 0.5f, w, h};
  d.Angle = std::atan2(ey, ex) * 180.0 / 3.14159265358979;
  d.Flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  // Upside down and mirrored is mirrored the other way round, unturned.
  if (mirrored && std::fabs(std::fabs(d.Angle) - 180) < 0.01) d.Angle = 0, d.Flip = SDL_FLIP_HORIZONTAL;
  if (std::fabs(d.Angle) < 0.01) d.Angle = 0;
  // Needs the final angle and flip: the cut is only right for an upright rectangle and reads the
  // flip to choose the source's end. Turned cells are kept whole.
  if (d.Angle == 0 && !ClipToOutput(d)) return;
  d.Col = col;
  d.Blend = blend;
  _draws.push_back(d);
}

void RawCopyFrame::Capture(const GuiDrawList& gui) {
  _draws.clear();
  _verts.clear();
  _idx.clear();
  const Camera* cam = Camera::Main();
  // With no camera the list stays empty, interface quads included, and the clear colour keeps its
  // former value.
  if (!cam) return;
  _clear = ToSdl(cam->Background.WithAlpha(1));
  // World -> output pixels, y down, as the backend maps it (output the size of Screen).
  const float ppu = cam->PixelsPerUnit(), w = float(Screen::Width()), h = float(Screen::Height());
  const Vec3 c = cam->Owner()->Position();
  Affine view;
  view.X = {ppu, 0};
  view.Y = {0, -ppu};
  // With the camera at the origin, 48 pixels a unit and a 540 x 960 output, world (1, 2) lands on
  // (318, 384).
  view.T = {w * 0.5f - c.x * ppu, h - (h * 0.5f - c.y * ppu), 0};
  auto onScreen = [&](float x0, float y0, float x1, float y1) { return x1 >= 0 && y1 >= 0 && x0 <= w && y0 <= h; };

  _queue.Build(*cam);
  for (int i = 0; i < _queue.Size(); ++i) {
    const RenderItem& item = _queue[i];
    if (item.Sprite) {
      const SpriteRenderer& sr = *item.Sprite;
      SpriteMesh m;
      if (!sr.BuildLocalMesh(m)) continue;
      const Affine s = view * item.World;
      auto at = [&](int gi, int gj) {
        const Vec2 p = s.Apply(Vec2(m.Xs[gi], m.Ys[gj]));
        return SDL_FPoint{p.x, p.y};
      };
      // All four corners are needed, as a turned sprite can have any of them outermost.
      const SDL_FPoint p00 = at(0, 0), p11 = at(m.Columns - 1, m.Rows - 1);
      const SDL_FPoint p10 = at(m.Columns - 1, 0), p01 = at(0, m.Rows - 1);
      if (!onScreen(std::min({p00.x, p11.x, p10.x, p01.x}), std::min({p00.y, p11.y, p10.y, p01.y}),
                    std::max({p00.x, p11.x, p10.x, p01.x}), std::max({p00.y, p11.y, p10.y, p01.y})))
        continue;
      const SDL_Color col = ToSdl(sr.Tint);
      const SDL_BlendMode blend = BlendFor(sr.Mat);
      // Columns and Rows count grid lines, not cells: 4 by 4 lines make 9 cells.
      for (int gj = 0; gj + 1 < m.Rows; ++gj)
        for (int gi = 0; gi + 1 < m.Columns; ++gi) {
          // Corner (low u, low v) first, whichever way the grid runs.
          const int iu0 = m.Us[gi] <= m.Us[gi + 1] ? gi : gi + 1, iu1 = iu0 == gi ? gi + 1 : gi;
          // Where Vs falls from 1 to 0, jv0 is the later line, so the source height stays positive
          // and the flip shows in the order of the corners instead.
          const int jv0 = m.Vs[gj] <= m.Vs[gj + 1] ? gj : gj + 1, jv1 = jv0 == gj ? gj + 1 : gj;
          AddCell(*sr.Sprite->Tex, at(iu0, jv0), at(iu1, jv0), at(iu0, jv1), Clamp01(m.Us[iu0]),
                  Clamp01(m.Us[iu1]), Clamp01(m.Vs[jv0]), Clamp01(m.Vs[jv1]), col, blend);
        }
    } else {
      const LineRenderer& lr = *item.Line;
      if (!lr.BuildMesh(item.World, _line)) continue;
      SDL_Texture* tex = lr.Tex ? Sdl(*lr.Tex) : nullptr;
      Call d{};
      d.K = Kind::Geometry;
      d.Tex = tex;
      d.Blend = BlendFor(lr.Mat);
      // Taken before the vertices are appended. Offsets, unlike pointers, survive the arrays
      // growing.
      d.FirstVertex = int(_verts.size());
      d.VertexCount = int(_line.Vertices.size());
      d.FirstIndex = int(_idx.size());
      d.IndexCount = int(_line.Indices.size());
      for (const LineVertex& lv : _line.Vertices) {
        const Vec2 p = view.Apply(lv.Pos);
        _verts.push_back({{p.x, p.y}, ToSdl(lv.Col), {Clamp01(lv.Uv.x), Clamp01(lv.Uv.y)}});
      }
      // The indices go in unshifted, counting from the line's own first vertex, because Draw hands
      // SDL a pointer to that vertex.
      _idx.insert(_idx.end(), _line.Indices.begin(), _line.Indices.end());
      _draws.push_back(d);
    }
  }

  // Added after the whole queue, so the interface covers the scene.
  for (const GuiQuad& q : gui.Quads()) {
    const SDL_Color col = ToSdl(q.Tint);
    if (!q.Tex) {
      Call d{};
      d.K = Kind::Fill;
      d.Dst = {q.Dst.x, q.Dst.y, q.Dst.w, q.Dst.h};
      d.Col = col;
      d.Blend = SDL_BLENDMODE_BLEND;
      _draws.push_back(d);
      continue;
    }
    // The quad's top shows the uv rectangle's top (high v).
    const SDL_FPoint a{q.Dst.x, q.Dst.y + q.Dst.h}, b{q.Dst.x + q.Dst.w, q.Dst.y + q.Dst.h}, c2{q.Dst.x, q.Dst.y};
    AddCell(*q.Tex, a, b, c2, Clamp01(q.Uv.x), Clamp01(q.Uv.XMax()), Clamp01(q.Uv.y), Clamp01(q.Uv.YMax()), col,
            SDL_BLENDMODE_BLEND);
  }
}

void RawCopyFrame::Draw() const {
  SDL_SetRenderDrawColor(_r, _clear.r, _clear.g, _clear.b, 255);
  SDL_RenderClear(_r);
  for (const Call& d : _draws) {
    switch (d.K) {
      case Kind::Copy:
        // Blend, colour and alpha belong to the SDL texture, which several calls may share, so
        // each copy sets them anew.
        SDL_SetTextureBlendMode(d.Tex, d.Blend);
        SDL_SetTextureColorMod(d.Tex, d.Col.r, d.Col.g, d.Col.b);
        SDL_SetTextureAlphaMod(d.Tex, d.Col.a);
        // Unturned and unflipped is a plain copy, the renderer's cheapest way.
        if (d.Angle == 0 && d.Flip == SDL_FLIP_NONE)
          SDL_RenderCopyF(_r, d.Tex, &d.Src, &d.Dst);
        else
          SDL_RenderCopyExF(_r, d.Tex, &d.Src, &d.Dst, d.Angle, nullptr, d.Flip);
        break;
      case Kind::Fill:
        SDL_SetRenderDrawBlendMode(_r, d.Blend);
        SDL_SetRenderDrawColor(_r, d.Col.r, d.Col.g, d.Col.b, d.Col.a);
        SDL_RenderFillRectF(_r, &d.Dst);
        break;
      case Kind::Geometry:
        // Untextured geometry takes its blend mode from the renderer, textured geometry from its
        // texture.
        if (d.Tex)
          SDL_SetTextureBlendMode(d.Tex, d.Blend);
        else
          SDL_SetRenderDrawBlendMode(_r, d.Blend);
        SDL_RenderGeometry(_r, d.Tex, &_verts[size_t(d.FirstVertex)], d.VertexCount, &_idx[size_t(d.FirstIndex)],
                           d.IndexCount);
        break;
    }
  }
  // SDL may hold draw calls back in a batch; without the flush, a timing of Draw could end before
  // the drawing is done.
  SDL_RenderFlush(_r);
}

}  // namespace sb
