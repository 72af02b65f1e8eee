// Hidden sprites: a world sprite drawn straight onto the output is left out when
// everything it could paint is covered by opaque pixels drawn after it (solid
// interface panels, the opaque middles of sprites in front), so the frame looks the
// same without it.
//
// The output is cut into tiles of TileSize pixels. Walking the draws from the front
// (the interface, then the world back to front reversed), each opaque one marks the
// tiles that lie wholly inside its opaque part; a sprite whose box (grown by a pixel)
// touches only marked tiles is hidden. Only sprites that are drawn one by one onto the
// output take part: the static run is drawn into its cached picture whatever covers
// it, and soft runs are blurred across their neighbours when scaled up. The copy of the
// room's picture leaves out the tiles covered by what is drawn after it, and a soft
// run's picture is cut to the box of the tiles left open in front of it.
#include <algorithm>
#include <cmath>

#include "platform/material.h"
#include "platform/render_sdl_internal.h"
#include "platform/sprite_renderer.h"

namespace sb {

void OpaqueRowsOf(const std::vector<uint8_t>& px, int w, int h, std::vector<int16_t>& rows) {
  rows.assign(size_t(std::max(h, 0)) * 2, 0);
  const int mid = w / 2;
  for (int y = 0; y < h; ++y) {
    auto solid = [&](int x) { return px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] == 255; };
    int lo = mid, hi = mid - 1;  // empty
    if (w > 0 && solid(mid)) {
      lo = hi = mid;
      while (lo > 0 && solid(lo - 1)) --lo;
      while (hi + 1 < w && solid(hi + 1)) ++hi;
    }
    rows[size_t(y) * 2] = int16_t(lo);
    rows[size_t(y) * 2 + 1] = int16_t(hi);
  }
}

void OcclusionGrid::Reset(float w, float h) {
  Cols = std::max(1, int(std::ceil(w / float(TileSize))));
  Rows = std::max(1, int(std::ceil(h / float(TileSize))));
  Covered.assign(size_t(Cols) * size_t(Rows), 0);
  Marks = 0;
}

void OcclusionGrid::MarkInside(float x0, float y0, float x1, float y1) {
  const int tx0 = std::max(0, int(std::ceil(x0 / float(TileSize))));
  const int ty0 = std::max(0, int(std::ceil(y0 / float(TileSize))));
  const int tx1 = std::min(Cols, int(std::floor(x1 / float(TileSize))));
  const int ty1 = std::min(Rows, int(std::floor(y1 / float(TileSize))));
  if (tx1 <= tx0 || ty1 <= ty0) return;
  for (int ty = ty0; ty < ty1; ++ty)
    std::fill_n(&Covered[size_t(ty) * size_t(Cols) + size_t(tx0)], tx1 - tx0, uint8_t(1));
  Marks += size_t(tx1 - tx0) * size_t(ty1 - ty0);
}

bool OcclusionGrid::Visible(float x0, float y0, float x1, float y1, int& vx0, int& vy0, int& vx1, int& vy1) const {
  int tx0 = std::clamp(int(std::floor((x0 - 1) / float(TileSize))), 0, Cols - 1);
  int ty0 = std::clamp(int(std::floor((y0 - 1) / float(TileSize))), 0, Rows - 1);
  int tx1 = std::clamp(int(std::floor((x1 + 1) / float(TileSize))), 0, Cols - 1);
  int ty1 = std::clamp(int(std::floor((y1 + 1) / float(TileSize))), 0, Rows - 1);
  auto rowCovered = [&](int ty) {
    const uint8_t* row = &Covered[size_t(ty) * size_t(Cols)];
    for (int tx = tx0; tx <= tx1; ++tx)
      if (!row[tx]) return false;
    return true;
  };
  auto columnCovered = [&](int tx) {
    for (int ty = ty0; ty <= ty1; ++ty)
      if (!Covered[size_t(ty) * size_t(Cols) + size_t(tx)]) return false;
    return true;
  };
  // Covered rows and columns come off the box's sides, front rows first: the sprite in
  // front of another mostly hides its lower part.
  while (ty1 >= ty0 && rowCovered(ty1)) --ty1;
  if (ty1 < ty0) return true;
  while (rowCovered(ty0)) ++ty0;
  while (columnCovered(tx0)) ++tx0;
  while (columnCovered(tx1)) --tx1;
  vx0 = tx0 * TileSize;
  vy0 = ty0 * TileSize;
  vx1 = (tx1 + 1) * TileSize;
  vy1 = (ty1 + 1) * TileSize;
  return false;
}

namespace {
// Covered runs along a row shorter than this many tiles are copied over all the same:
// another copy call costs more than the pixels it saves.
constexpr int MinGap = 12;
}  // namespace

void OcclusionGrid::UnmarkedOf(const std::vector<uint8_t>& covered, int cols, int rows, int cell, int w, int h,
                               std::vector<SDL_Rect>& out) {
  out.clear();
  Active.clear();
  const int T = cell, Cols = cols, Rows = rows;
  for (int ty = 0; ty < Rows; ++ty) {
    const uint8_t* row = &covered[size_t(ty) * size_t(Cols)];
    const int y = ty * T, bottom = std::min(y + T, h);
    Next.clear();
    size_t k = 0;  // Active is in order along the row, like the runs
    for (int tx = 0; tx < Cols;) {
      if (row[tx]) {
        ++tx;
        continue;
      }
      // Covered runs shorter than MinGap tiles are copied over: a copy call costs more.
      int end = tx;
      for (;;) {
        while (end < Cols && !row[end]) ++end;
        int gap = end;
        while (gap < Cols && row[gap]) ++gap;
        if (end == Cols || gap == Cols || gap - end >= MinGap) break;
        end = gap;
      }
      const int x = tx * T, rw = std::min(end * T, w) - x;
      while (k < Active.size() && out[size_t(Active[k])].x < x) ++k;
      if (k < Active.size() && out[size_t(Active[k])].x == x && out[size_t(Active[k])].w == rw) {
        out[size_t(Active[k])].h = bottom - out[size_t(Active[k])].y;
        Next.push_back(Active[k]);
      } else {
        Next.push_back(int(out.size()));
        out.push_back({x, y, rw, bottom - y});
      }
      tx = end;
    }
    std::swap(Active, Next);
  }
}

bool RenderBackend::Impl::SpriteBox(const RenderItem& item, SpriteMesh& m, Affine& s, float (&box)[4]) const {
  if (!item.Sprite->BuildLocalMesh(m)) return false;
  s = View * item.World;
  box[0] = box[2] = 1e30f;
  box[1] = box[3] = -1e30f;
  for (int i : {0, m.Columns - 1})
    for (int j : {0, m.Rows - 1}) {
      const Vec2 p = s.X * m.Xs[size_t(i)] + s.Y * m.Ys[size_t(j)] + s.T.XY();
      box[0] = std::min(box[0], p.x);
      box[1] = std::max(box[1], p.x);
      box[2] = std::min(box[2], p.y);
      box[3] = std::max(box[3], p.y);
    }
  return true;
}

void RenderBackend::Impl::MarkOpaque(const RenderItem& item, const SpriteMesh& m, const Affine& s) {
  const SpriteRenderer& sr = *item.Sprite;
  if (m.Columns != 2 || m.Rows != 2 || s.X.y != 0 || s.Y.x != 0) return;
  if (BlendOf(sr.Mat) == BlendKind::Additive || ToSdlColor(sr.Tint).a != 255) return;
  const float texel = std::max(s.X.Magnitude(), s.Y.Magnitude()) / sr.Sprite->PixelsPerUnit;
  Texture& tex = Finer(*sr.Sprite->Tex, texel, 0);
  if (!Get(tex, TexVariant::Base, Software)) return;
  const auto* e = static_cast<const TexEntry*>(tex.BackendHandle);
  const float u0 = m.Us[0] * float(tex.Width()), u1 = m.Us[1] * float(tex.Width());
  const float v0 = m.Vs[0] * float(tex.Height()), v1 = m.Vs[1] * float(tex.Height());
  MarkOpaqueTexels(*e, tex.Width(), tex.Height(), u0, u1, v0, v1, s.X * m.Xs[0] + s.Y * m.Ys[0] + s.T.XY(),
                   s.X * m.Xs[1] + s.Y * m.Ys[1] + s.T.XY());
}

void RenderBackend::Impl::MarkOpaqueTexels(const TexEntry& e, int tw, int th, float u0, float u1, float v0, float v1,
                                           Vec2 c00, Vec2 c11) {
  if (e.OpaqueRows.size() != size_t(th) * 2 || tw <= 0 || th <= 0) return;
  if (u0 == u1 || v0 == v1) return;
  // Output x = ox + u * kx (u in texels), y = oy + v * ky (v in texel rows).
  const float kx = (c11.x - c00.x) / (u1 - u0), ky = (c11.y - c00.y) / (v1 - v0);
  const float ox = c00.x - u0 * kx, oy = c00.y - v0 * ky;
  // Copies and triangles may each show a texel's worth off the exact mapping.
  const float mx = std::abs(kx) + 1;
  const float uLo = std::min(u0, u1), uHi = std::max(u0, u1), vLo = std::min(v0, v1), vHi = std::max(v0, v1);
  const float y0 = std::min(c00.y, c11.y), y1 = std::max(c00.y, c11.y);
  const int T = OcclusionGrid::TileSize;
  const int ty0 = std::max(0, int(std::ceil(y0 / float(T)))), ty1 = std::min(Occlusion.Rows, int(std::floor(y1 / float(T))));
  for (int ty = ty0; ty < ty1; ++ty) {
    // The texel rows this tile row may show, a texel more each way.
    float va = (float(ty * T) - oy) / ky, vb = (float(ty * T + T) - oy) / ky;
    if (va > vb) std::swap(va, vb);
    const int r0 = int(std::floor(std::max(va, vLo))) - 1, r1 = int(std::floor(std::min(vb, vHi))) + 1;
    if (r0 < 0 || r1 >= th) continue;
    int lo = 0, hi = tw - 1;
    for (int r = r0; r <= r1 && lo <= hi; ++r) {
      lo = std::max(lo, int(e.OpaqueRows[size_t(r) * 2]));
      hi = std::min(hi, int(e.OpaqueRows[size_t(r) * 2 + 1]));
    }
    const float a = std::max(float(lo), uLo), b = std::min(float(hi + 1), uHi);
    if (b <= a) continue;
    float xa = ox + a * kx, xb = ox + b * kx;
    if (xa > xb) std::swap(xa, xb);
    Occlusion.MarkInside(xa + mx, float(ty * T), xb - mx, float(ty * T + T));
  }
}

void RenderBackend::Impl::MarkGuiQuad(const GuiQuad& q, float kx, float ky) {
  if (ToSdlColor(q.Tint).a != 255) return;
  const float x = q.Dst.x * kx, y = q.Dst.y * ky, w = q.Dst.w * kx, h = q.Dst.h * ky;
  if (!q.Tex) {
    Occlusion.MarkInside(x, y, x + w, y + h);
    return;
  }
  // A textured quad covers where its texels are opaque; a repeating texture's quad
  // that wraps is drawn in pieces and left out.
  Texture& tex = GuiDetail(const_cast<Texture&>(*q.Tex), q.Uv, w, h, *this);
  const auto outside = [](float a, float b) { return std::min(a, b) < 0 || std::max(a, b) > 1; };
  if (tex.Wrap == WrapMode::Repeat && (outside(q.Uv.x, q.Uv.XMax()) || outside(q.Uv.y, q.Uv.YMax()))) return;
  if (!Get(tex, TexVariant::Base, Software)) return;
  const auto* e = static_cast<const TexEntry*>(tex.BackendHandle);
  const float tw = float(tex.Width()), th = float(tex.Height());
  // The top edge shows the top of the uv rectangle (v grows upwards).
  MarkOpaqueTexels(*e, tex.Width(), tex.Height(), q.Uv.x * tw, q.Uv.XMax() * tw, q.Uv.YMax() * th, q.Uv.y * th,
                   {x, y}, {x + w, y + h});
}

void RenderBackend::Impl::FindHidden(const GuiDrawList& gui, float kx, float ky) {
  const int n = Queue.Size();
  Clips.assign(size_t(n), ItemClip{});
  Occlusion.Reset(OutW, OutH);
  for (const GuiQuad& q : gui.Quads()) MarkGuiQuad(q, kx, ky);
  bool any = Occlusion.Marks > 0;
  int first = 0;  // the static run at the front goes into its picture as it is
  while (first < n && Queue[first].Sprite && Queue[first].Sprite->Hint == DrawHint::Static) ++first;
  SpriteMesh m;
  Affine s;
  float box[4];
  SoftCover.clear();
  for (int i = n - 1; i >= first; --i) {
    const RenderItem& item = Queue[i];
    if (item.Sprite && item.Sprite->Hint == DrawHint::Soft && SoftCover.empty()) SoftCover = Occlusion.Covered;
    if (!item.Sprite || item.Sprite->Hint == DrawHint::Soft || !item.Sprite->Enabled) continue;
    if (!SpriteBox(item, m, s, box)) continue;
    if (any) {
      ItemClip& c = Clips[size_t(i)];
      if (Occlusion.Visible(box[0], box[2], box[1], box[3], c.X0, c.Y0, c.X1, c.Y1)) {
        c.Hidden = true;
        continue;  // what it would mark is marked already
      }
      c.Clipped = c.X0 > 0 || c.Y0 > 0 || c.X1 < int(OutW) || c.Y1 < int(OutH);
    }
    // Static pieces may go into the room's picture, which is shown before everything
    // else: they cover nothing drawn after it.
    if (item.Sprite->Hint != DrawHint::Static) MarkOpaque(item, m, s);
    any = Occlusion.Marks > 0;
  }
}

}  // namespace sb
