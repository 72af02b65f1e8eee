// The backend's layer pictures: the static run at the back of the world drawn once
// into a cached picture, and soft runs (smoke) drawn at the resolution they need.
// Both change how many pixels a frame paints, never what it shows (render_sdl.h).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log.h"
#include "platform/material.h"
#include "platform/check.h"
#include "platform/render_sdl_internal.h"
#include "platform/sprite_renderer.h"

namespace sb {

namespace {

// The static run is cached only when drawing it straight would paint more than this
// many screens: the copy itself paints one.
constexpr double MinCachedScreens = 1.25;
// The margin drawn around the view, as a share of the output's larger side: the camera
// may pan this far before the cache is drawn again.
constexpr float MarginShare = 1 / 12.f;
// A camera that has moved less than SettleStep (output pixels) a frame for
// RenderBackend::SettleFrames frames is at rest; a cache then shown off its true place
// by more than SettleError is drawn again, so a still picture is exact.
constexpr float SettleStep = 0.02f, SettleError = 0.05f;
// A soft run is drawn small only when it has this many sprites and paints this many
// times the area its scaled copy covers.
constexpr int MinSoftRun = 8;
constexpr double MinSoftGain = 1.5;
// A soft sprite keeps at least this many pixels across at the reduced resolution.
constexpr float SoftDetail = 32;
constexpr int MaxSoftFactor = 6;
// A soft picture is shown in at most this many pieces around what covers it; more cost
// more in calls than they save.
constexpr int MaxSoftPieces = 400;
// At most this many plain draws in a row among the static ones are drawn after the
// cached picture rather than ending the static run.
constexpr int MaxLooseDraws = 8;

constexpr uint64_t HashSeed = 1469598103934665603ull;

uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

template <class T>
uint64_t MixValue(uint64_t h, const T& v) {
  return Mix(h, &v, sizeof v);
}

// Everything about a sprite that reaches the pixels: which renderer, where, how big,
// which texels (and their version), tint and blending.
uint64_t MixSprite(uint64_t h, const RenderItem& item) {
  const SpriteRenderer& sr = *item.Sprite;
  SpriteMesh mesh;
  const bool drawn = sr.BuildLocalMesh(mesh);
  h = MixValue(h, &sr);
  h = MixValue(h, drawn);
  h = MixValue(h, item.World.X);
  h = MixValue(h, item.World.Y);
  h = MixValue(h, item.World.T.x);
  h = MixValue(h, item.World.T.y);
  h = MixValue(h, sr.Tint);
  h = MixValue(h, mesh);
  const Texture* tex = sr.Sprite->Tex.get();
  h = MixValue(h, tex);
  h = MixValue(h, tex->Version());
  h = MixValue(h, tex->Filter);
  const BlendKind kind = BlendOf(sr.Mat);
  h = MixValue(h, kind);
  if (kind == BlendKind::AshFlash) {
    h = MixValue(h, sr.Block().Get("_Ash"));
    h = MixValue(h, sr.Block().Get("_Flash"));
  }
  return h;
}

bool Is(const RenderItem& item, DrawHint hint) { return item.Sprite && item.Sprite->Hint == hint; }

// (Re)makes a picture of w x h, or only one at least that big when `grow`; false when
// the renderer cannot.
bool Ensure(SDL_Renderer* r, LayerPicture& pic, int w, int h, SDL_TextureAccess access, bool grow = false) {
  if (pic.Tex && (grow ? pic.W >= w && pic.H >= h : pic.W == w && pic.H == h)) return true;
  if (pic.Tex) SDL_DestroyTexture(pic.Tex);
  pic = {};
  pic.Tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (!pic.Tex) return false;
  pic.W = w;
  pic.H = h;
  return true;
}

void Free(LayerPicture& pic) {
  if (pic.Tex) SDL_DestroyTexture(pic.Tex);
  pic = {};
}

double Area(const SDL_Rect& r, float w, float h) {
  const double x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const double x1 = std::min(double(r.x + r.w), double(w)), y1 = std::min(double(r.y + r.h), double(h));
  return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0;
}

}  // namespace

void RenderBackend::Impl::ReleaseLayers() {
  Free(Cache.Pic);
  Free(Soft.Pic);
  Free(Soft.Straight);
  Cache = {};
}

void RenderBackend::Impl::PushTarget(int layer, bool clears, SDL_Color fill) {
  Batch b{nullptr, SDL_BLENDMODE_NONE, int(Verts.size()), 0, int(Idx.size()), 0};
  b.Op = BatchOp::Target;
  b.Layer = layer;
  b.Clears = clears;
  b.Fill = fill;
  Batches.push_back(b);
}

int RenderBackend::Impl::DrawFrom(int i) {
  const RenderItem& item = Queue[i];
  if (i == 0 && Is(item, DrawHint::Static)) return DrawStaticRun(PlanStatic());
  if (Is(item, DrawHint::Soft)) {
    int n = 0;
    while (i + n < Queue.Size() && Is(Queue[i + n], DrawHint::Soft)) ++n;
    return DrawSoftRun(i, n);
  }
  DrawAt(i);
  return i + 1;
}

void RenderBackend::Impl::DrawAt(int i) {
  const ItemClip* c = size_t(i) < Clips.size() ? &Clips[size_t(i)] : nullptr;
  if (c && c->Hidden) {
    ++Stats.Hidden;
    return;
  }
  Clipping = c && c->Clipped;
  if (Clipping) Clip[0] = c->X0, Clip[1] = c->X1, Clip[2] = c->Y0, Clip[3] = c->Y1;
  DrawItem(Queue[i]);
  Clipping = false;
}

int RenderBackend::Impl::PlanStatic() {
  StaticOrder.clear();
  Deferred.clear();
  Blocking.clear();
  const int size = Queue.Size();
  // A few plain draws among the static ones (a puddle on the floor under the
  // furniture) wait until after the picture, and so do the static pieces that overlap
  // them or a piece already waiting; the other pieces all go into the picture. Once
  // held back a piece stays so until the picture is drawn again anyway, so a puddle
  // drying up does not send the whole room through it once more.
  SpriteMesh m;
  Affine a;
  float box[4];
  auto boxOf = [&](int k) {
    if (Queue[k].Sprite && SpriteBox(Queue[k], m, a, box)) return true;
    box[0] = box[2] = -1e30f;  // a line, or nothing drawn: in everything's way
    box[1] = box[3] = 1e30f;
    return !Queue[k].Sprite;
  };
  auto block = [&] { Blocking.push_back({box[0] - 2, box[1] + 2, box[2] - 2, box[3] + 2}); };
  int end = 0;
  while (end < size) {
    if (!Is(Queue[end], DrawHint::Static)) {
      int loose = 0;
      while (end + loose < size && loose < MaxLooseDraws && !Is(Queue[end + loose], DrawHint::Static) &&
             !Is(Queue[end + loose], DrawHint::Soft))
        ++loose;
      if (end == 0 || loose == 0 || end + loose >= size || !Is(Queue[end + loose], DrawHint::Static)) break;
      for (int k = end; k < end + loose; ++k) {
        Deferred.push_back(k);
        if (boxOf(k)) block();
      }
      end += loose;
      continue;
    }
    if (!boxOf(end)) {
      StaticOrder.push_back(end++);  // draws nothing: the picture may as well hold it
      continue;
    }
    bool clear = std::find(HeldBack.begin(), HeldBack.end(), Queue[end].Sprite) == HeldBack.end();
    for (size_t k = 0; clear && k < Blocking.size(); ++k) {
      const auto& b = Blocking[k];
      clear = !(box[0] < b[1] && box[1] > b[0] && box[2] < b[3] && box[3] > b[2]);
    }
    if (clear) {
      StaticOrder.push_back(end);
    } else {
      Deferred.push_back(end);
      block();
    }
    ++end;
  }
  return end;
}

int RenderBackend::Impl::DrawStaticRun(int end) {
  const int n = int(StaticOrder.size());
  auto straight = [&] {
    for (int k = 0; k < end; ++k) DrawAt(k);
    return end;
  };
  auto rest = [&](int cached) {
    for (int k = cached; k < n; ++k) DrawItem(Queue[StaticOrder[size_t(k)]]);
    for (int k : Deferred) DrawAt(k);
    return end;
  };
  // The cache starts from the clear colour, so it stands for the clear too.
  if (!Clear) return straight();
  // The first frame shows the run as it is: making the picture and painting its margin
  // would only hold back the first picture, and the next frame makes it.
  if (!Cache.Shown) {
    Cache.Shown = true;
    return straight();
  }
  // The run grows and shrinks as plain sprites come and go among the static ones (a
  // puddle on the floor under the furniture): when it starts with the cached run, the
  // cache still stands for that much and the rest is drawn after it.
  uint64_t sig = MixValue(HashSeed, ClearColor);
  sig = MixValue(sig, OutW);
  sig = MixValue(sig, OutH);
  uint64_t cachedSig = 0;
  for (int k = 0; k < n; ++k) {
    sig = MixSprite(sig, Queue[StaticOrder[size_t(k)]]);
    if (k + 1 == Cache.Items) cachedSig = sig;
  }
  const bool sameZoom = Cache.AxisX == View.X && Cache.AxisY == View.Y;
  const bool same = sameZoom && Cache.Items <= n && cachedSig == Cache.Signature;
  if (same && Cache.Declined && Cache.Items == n) return straight();
  int cached = same ? Cache.Items : n;

  const Vec2 shift = View.T.XY() - Cache.Origin;
  int sx = int(std::lround(shift.x)), sy = int(std::lround(shift.y));
  const Vec2 step = View.T.XY() - Cache.LastView;
  Cache.LastView = View.T.XY();
  Cache.Still = std::abs(step.x) < SettleStep && std::abs(step.y) < SettleStep ? Cache.Still + 1 : 0;
  const bool off = std::abs(shift.x - float(sx)) > SettleError || std::abs(shift.y - float(sy)) > SettleError;
  const bool settled = Cache.Still >= RenderBackend::SettleFrames && off;
  if (!same || !Cache.Valid || settled || std::abs(sx) > Cache.MarginX || std::abs(sy) > Cache.MarginY) {
    const int margin = int(std::ceil(MarginShare * std::max(OutW, OutH)));
    const int w = int(OutW) + 2 * margin, h = int(OutH) + 2 * margin;
    Cache.Valid = Cache.Declined = false;
    if (!Ensure(R, Cache.Pic, w, h, SDL_TEXTUREACCESS_TARGET)) return straight();
    const size_t verts = Verts.size(), idx = Idx.size(), batches = Batches.size(), copies = Copies.size();
    PushTarget(1, true, ClearColor);
    const Affine view = View;
    const float ow = OutW, oh = OutH;
    View.T.x += float(margin);
    View.T.y += float(margin);
    OutW = float(w);
    OutH = float(h);
    cached = n;
    for (int k = 0; k < n; ++k) DrawItem(Queue[StaticOrder[size_t(k)]]);
    View = view;
    OutW = ow;
    OutH = oh;
    PushTarget(0, false, {});
    Cache.Signature = sig;
    Cache.Items = n;
    Cache.AxisX = View.X;
    Cache.AxisY = View.Y;
    // Worth it only when the run paints clearly more than the copy that replaces it.
    if (CoverageOf(batches, Batches.size()) < MinCachedScreens * double(w) * double(h)) {
      Cache.Declined = true;
      Verts.resize(verts);
      Idx.resize(idx);
      Batches.resize(batches);
      Copies.resize(copies);
      return straight();
    }
    Cache.Valid = true;
    HeldBack.clear();
    for (int k : Deferred)
      if (Is(Queue[k], DrawHint::Static)) HeldBack.push_back(Queue[k].Sprite);
    Cache.Origin = View.T.XY();
    Cache.MarginX = Cache.MarginY = margin;
    sx = sy = 0;
    ++Stats.CacheRedraws;
  }
  // The picture over the whole output but for the tiles covered by opaque pixels drawn
  // after it, which paint every pixel there anyway.
  Batch copy{Cache.Pic.Tex, SDL_BLENDMODE_NONE, int(Verts.size()), 0, int(Idx.size()), 0};
  copy.Op = BatchOp::Copy;
  Pieces.clear();
  if (Occlusion.Marks > 0 && Occlusion.Cols * OcclusionGrid::TileSize >= int(OutW) &&
      Occlusion.Rows * OcclusionGrid::TileSize >= int(OutH))
    Occlusion.Unmarked(int(OutW), int(OutH), Pieces);
  else
    Pieces.push_back({0, 0, int(OutW), int(OutH)});
  for (const SDL_Rect& r : Pieces) {
    copy.Src = {Cache.MarginX - sx + r.x, Cache.MarginY - sy + r.y, r.w, r.h};
    copy.Dst = r;
    Batches.push_back(copy);
  }
  Stats.CachedSprites += cached;
  Clear = false;  // the copy covers every pixel
  return rest(cached);
}

int RenderBackend::Impl::DrawSoftRun(int first, int n) {
  auto straight = [&] {
    for (int k = first; k < first + n; ++k) DrawItem(Queue[k]);
    return first + n;
  };
  if (n < MinSoftRun) return straight();
  // The reduction the smallest sprite of the run allows.
  float smallest = 1e30f;
  for (int k = first; k < first + n; ++k) {
    const RenderItem& item = Queue[k];
    SpriteMesh m;
    if (!item.Sprite->BuildLocalMesh(m)) continue;
    const Affine s = View * item.World;
    const float w = s.X.Magnitude() * std::abs(m.Xs[size_t(m.Columns - 1)] - m.Xs[0]);
    const float h = s.Y.Magnitude() * std::abs(m.Ys[size_t(m.Rows - 1)] - m.Ys[0]);
    smallest = std::min({smallest, w, h});
  }
  const int f = std::clamp(int(smallest / SoftDetail), 1, MaxSoftFactor);
  if (f < 2) return straight();

  // Drawn straight first: that tells what the run paints and where.
  const size_t verts = Verts.size(), idx = Idx.size(), batches = Batches.size(), copies = Copies.size();
  NewBatch = true;  // the run's draws in batches of their own, to be measured and taken back
  straight();
  float x0 = OutW, y0 = OutH, x1 = 0, y1 = 0;
  for (size_t v = verts; v < Verts.size(); ++v) {
    x0 = std::min(x0, Verts[v].position.x);
    y0 = std::min(y0, Verts[v].position.y);
    x1 = std::max(x1, Verts[v].position.x);
    y1 = std::max(y1, Verts[v].position.y);
  }
  for (size_t c = copies; c < Copies.size(); ++c) {  // sprites drawn as texture copies
    const SDL_FRect& d = Copies[c].Dst;
    x0 = std::min(x0, d.x);
    y0 = std::min(y0, d.y);
    x1 = std::max(x1, d.x + d.w);
    y1 = std::max(y1, d.y + d.h);
  }
  // The region, on whole multiples of f and inside the output.
  const int fw = (int(OutW) + f - 1) / f, fh = (int(OutH) + f - 1) / f;
  const int cx0 = std::clamp(int(std::floor(x0 / float(f))), 0, fw);
  const int cy0 = std::clamp(int(std::floor(y0 / float(f))), 0, fh);
  const int cx1 = std::clamp(int(std::ceil(x1 / float(f))), 0, fw);
  const int cy1 = std::clamp(int(std::ceil(y1 / float(f))), 0, fh);
  if (cx1 <= cx0 || cy1 <= cy0) return first + n;
  const SDL_Rect region{cx0 * f, cy0 * f, (cx1 - cx0) * f, (cy1 - cy0) * f};
  if (CoverageOf(batches, Batches.size()) < MinSoftGain * Area(region, OutW, OutH)) return first + n;
  // The whole output at this reduction, and only ever grown: smoke that drifts or
  // changes its reduction from frame to frame does not remake it.
  if (!Ensure(R, Soft.Pic, fw, fh, SDL_TEXTUREACCESS_TARGET, true)) return first + n;
  if (!Soft.Probed) {
    Soft.Probed = true;
    const SDL_BlendMode pre =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    Soft.Premultiplied = SDL_SetTextureBlendMode(Soft.Pic.Tex, pre) == 0 ? pre : SDL_BLENDMODE_INVALID;
  }
  const bool straightTwin = Soft.Premultiplied == SDL_BLENDMODE_INVALID;
  if (straightTwin && !Ensure(R, Soft.Straight, Soft.Pic.W, Soft.Pic.H, SDL_TEXTUREACCESS_STREAMING))
    return first + n;
  // Scaled up smoothly wherever the renderer can.
  SDL_SetTextureScaleMode(straightTwin ? Soft.Straight.Tex : Soft.Pic.Tex, SDL_ScaleModeLinear);

  // Again, small: the same vertices scaled by 1 / f about the region's corner.
  Verts.resize(verts);
  Idx.resize(idx);
  Batches.resize(batches);
  Copies.resize(copies);
  SB_ASSERT_MSG(Batches.empty() || (Batches.back().FirstVertex + Batches.back().VertexCount <= int(verts) &&
                                    Batches.back().FirstCopy + Batches.back().CopyCount <= int(copies)),
                "a run taken back leaves no batch reaching into it");
  const int lw = cx1 - cx0, lh = cy1 - cy0;
  PushTarget(2, true, {0, 0, 0, 0});
  const Affine view = View;
  const float ow = OutW, oh = OutH;
  const float k = 1 / float(f);
  View.X = View.X * k;
  View.Y = View.Y * k;
  View.T.x = (View.T.x - float(region.x)) * k;
  View.T.y = (View.T.y - float(region.y)) * k;
  OutW = float(lw);
  OutH = float(lh);
  straight();
  View = view;
  OutW = ow;
  OutH = oh;
  const SDL_Rect small{0, 0, lw, lh};
  if (straightTwin) {
    Batch resolve{nullptr, SDL_BLENDMODE_NONE, int(Verts.size()), 0, int(Idx.size()), 0};
    resolve.Op = BatchOp::Resolve;
    resolve.Src = small;
    Batches.push_back(resolve);
  }
  PushTarget(0, false, {});
  if (straightTwin && ShowPieces(region, small, f)) {
    Stats.SoftSprites += n;
    return first + n;
  }
  Batch copy{straightTwin ? Soft.Straight.Tex : Soft.Pic.Tex,
             straightTwin ? SDL_BLENDMODE_BLEND : Soft.Premultiplied,
             int(Verts.size()),
             0,
             int(Idx.size()),
             0};
  copy.Op = BatchOp::Copy;
  copy.Src = small;
  copy.Dst = region;
  Batches.push_back(copy);
  Stats.SoftSprites += n;
  return first + n;
}

bool RenderBackend::Impl::ShowPieces(const SDL_Rect& region, const SDL_Rect& small, int f) {
  if (SoftCover.size() != size_t(Occlusion.Cols) * size_t(Occlusion.Rows)) return false;
  // Cells of whole small texels, at least a tile across, each covered when every tile
  // it reaches is: pieces made of them never overlap, so no pixel is blended twice.
  const int T = OcclusionGrid::TileSize, c = (T + f - 1) / f * f;
  const int cols = (region.w + c - 1) / c, rows = (region.h + c - 1) / c;
  SoftCells.assign(size_t(cols) * size_t(rows), 0);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      const int x0 = region.x + i * c, y0 = region.y + j * c;
      const int tx1 = std::min(Occlusion.Cols, (x0 + c + T - 1) / T);
      const int ty1 = std::min(Occlusion.Rows, (y0 + c + T - 1) / T);
      bool covered = true;
      for (int ty = y0 / T; covered && ty < ty1; ++ty)
        for (int tx = x0 / T; covered && tx < tx1; ++tx)
          covered = SoftCover[size_t(ty) * size_t(Occlusion.Cols) + size_t(tx)];
      SoftCells[size_t(j) * size_t(cols) + size_t(i)] = covered;
    }
  Occlusion.UnmarkedOf(SoftCells, cols, rows, c, region.w, region.h, Pieces);
  if (Pieces.size() > size_t(MaxSoftPieces)) return false;
  for (const SDL_Rect& r : Pieces) {
    // The piece on whole small texels of the picture (r is on them, from the region).
    const int sx0 = r.x / f, sy0 = r.y / f;
    const int sx1 = std::min(small.w, (r.x + r.w + f - 1) / f), sy1 = std::min(small.h, (r.y + r.h + f - 1) / f);
    if (sx1 <= sx0 || sy1 <= sy0) continue;
    Batch show{Soft.Straight.Tex, SDL_BLENDMODE_BLEND, int(Verts.size()), 0, int(Idx.size()), 0};
    show.Op = BatchOp::Copy;
    show.Src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    show.Dst = {region.x + sx0 * f, region.y + sy0 * f, (sx1 - sx0) * f, (sy1 - sy0) * f};
    Batches.push_back(show);
  }
  return true;
}

void RenderBackend::Impl::SubmitOp(const Batch& b) {
  switch (b.Op) {
    case BatchOp::Geometry: return;
    case BatchOp::Target: {
      SDL_Texture* t = b.Layer == 1 ? Cache.Pic.Tex : b.Layer == 2 ? Soft.Pic.Tex : nullptr;
      SDL_SetRenderTarget(R, t);
      if (b.Clears) {
        SDL_SetRenderDrawColor(R, b.Fill.r, b.Fill.g, b.Fill.b, b.Fill.a);
        SDL_RenderClear(R);
      }
      return;
    }
    case BatchOp::Resolve: {
      // Drawing over transparency leaves colour premultiplied by coverage; the
      // renderer's blend wants it straight.
      const SDL_Rect& r = b.Src;
      const int pitch = r.w * 4;
      Soft.Pixels.resize(size_t(r.w) * size_t(r.h));
      if (SDL_RenderReadPixels(R, &r, SDL_PIXELFORMAT_ARGB8888, Soft.Pixels.data(), pitch) != 0) return;
      for (uint32_t& p : Soft.Pixels) {
        const uint32_t a = p >> 24;
        if (a == 0 || a == 255) continue;
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
      }
      SDL_UpdateTexture(Soft.Straight.Tex, &r, Soft.Pixels.data(), pitch);
      return;
    }
    case BatchOp::Copy: {
      SDL_SetTextureBlendMode(b.Tex, b.Blend);
      SDL_RenderCopy(R, b.Tex, &b.Src, &b.Dst);
      ++Stats.DrawCalls;
      return;
    }
  }
}

double RenderBackend::Impl::OpCoverage(const Batch& b, float& clipW, float& clipH) const {
  switch (b.Op) {
    case BatchOp::Target: {
      const LayerPicture* p = b.Layer == 1 ? &Cache.Pic : b.Layer == 2 ? &Soft.Pic : nullptr;
      clipW = p ? float(p->W) : OutW;
      clipH = p ? float(p->H) : OutH;
      return 0;
    }
    case BatchOp::Copy: return Area(b.Dst, clipW, clipH);
    default: return 0;
  }
}

}  // namespace sb
