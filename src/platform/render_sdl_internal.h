// Internals of the SDL render backend shared by its source files; not for the game.
#pragma once
#include <SDL.h>

#include <array>
#include <vector>

#include "platform/line_renderer.h"
#include "platform/render_queue.h"
#include "platform/render_sdl.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"

namespace sb {

enum class TexVariant { Base, Ash, Mask };

// The SDL copies of one Texture, reached through Texture::BackendHandle: each variant
// with its rows as stored (bottom row first), and on the software renderer, where
// needed, top row first (SDL_Texture slot variant + 3) for texture copies.
struct TexEntry {
  static constexpr int Slots = 6;
  Texture* Src = nullptr;
  RenderBackend::Impl* Owner = nullptr;
  size_t Slot = 0;  // index in the owner's list
  SDL_Texture* Sdl[Slots] = {};
  uint32_t Version[Slots] = {};
  FilterMode Filter[Slots] = {FilterMode::Bilinear, FilterMode::Bilinear, FilterMode::Bilinear,
                              FilterMode::Bilinear, FilterMode::Bilinear, FilterMode::Bilinear};
  uint32_t FailedVersion = 0;  // reported once, not retried until the pixels change
  // Per texel row of the base (bottom first), as of its last upload: the first and
  // last column of the opaque run through the middle column (first > last: none).
  std::vector<int16_t> OpaqueRows;
};

// Fills rows with the opaque runs through the middle column of RGBA pixels (w x h).
void OpaqueRowsOf(const std::vector<uint8_t>& px, int w, int h, std::vector<int16_t>& rows);

// Tiles of the output known to be covered by opaque pixels drawn later in the frame
// (render_sdl_occlusion.cpp).
struct OcclusionGrid {
  static constexpr int TileSize = 8;  // output pixels
  int Cols = 0, Rows = 0;
  std::vector<uint8_t> Covered;  // capacity kept
  size_t Marks = 0;              // tiles marked since Reset
  void Reset(float w, float h);
  // Marks the tiles lying wholly inside the box (output pixels).
  void MarkInside(float x0, float y0, float x1, float y1);
  // True when every tile the box, grown by a pixel, touches on the output is marked;
  // otherwise v* is the box of tiles left once marked rows and columns are taken off
  // its sides (output pixels, may reach past the output).
  bool Visible(float x0, float y0, float x1, float y1, int& vx0, int& vy0, int& vx1, int& vy1) const;
  // The unmarked part of the output (w x h pixels) as rectangles: runs of tiles along a
  // row (short covered gaps taken in) merged with the same run in the rows below; `out`
  // keeps its capacity.
  void Unmarked(int w, int h, std::vector<SDL_Rect>& out) { UnmarkedOf(Covered, Cols, Rows, TileSize, w, h, out); }
  // The same for any grid of cols x rows cells of `cell` pixels.
  void UnmarkedOf(const std::vector<uint8_t>& covered, int cols, int rows, int cell, int w, int h,
                  std::vector<SDL_Rect>& out);
  std::vector<int> Active, Next;  // scratch of Unmarked, capacity kept
};

// What a batch asks of SDL. Geometry is one SDL_RenderGeometry call; the others move
// drawing between the output and the layer pictures (render_sdl_layers.cpp).
enum class BatchOp : uint8_t {
  Geometry,
  Target,   // draw into Layer from here on (0 = the output), cleared to Fill if Clears
  Resolve,  // un-premultiply Src of the soft picture into its straight twin
  Copy,     // show Src of Tex over Dst of the output with Blend
};

// One SDL call, or (a Geometry batch with CopyCount > 0) a run of texture copies in order.
struct Batch {
  SDL_Texture* Tex;
  SDL_BlendMode Blend;
  int FirstVertex, VertexCount, FirstIndex, IndexCount;
  int FirstCopy = 0, CopyCount = 0;  // a run of sprite copies, items of Copies
  BatchOp Op = BatchOp::Geometry;
  int Layer = 0;
  bool Clears = false;
  SDL_Color Fill{0, 0, 0, 0};
  SDL_Rect Src{}, Dst{};
};

// One SDL_RenderCopyF: texels Src of Tex, tinted, onto output pixels Dst.
struct CopyItem {
  SDL_Texture* Tex;
  SDL_BlendMode Blend;
  SDL_Color Tint;
  SDL_Rect Src;
  SDL_FRect Dst;
};

// An off-screen picture the backend draws part of a frame into.
struct LayerPicture {
  SDL_Texture* Tex = nullptr;
  int W = 0, H = 0;
};

// The static run at the back of the world, drawn once at screen resolution with a
// margin around the view, and shown shifted by whole pixels while the camera pans.
struct StaticCache {
  LayerPicture Pic;
  uint64_t Signature = 0;  // of the first Items sprites of the run, as drawn
  int Items = 0;
  Vec2 AxisX, AxisY;  // the zoom it was drawn at
  Vec2 Origin;        // the view's translation it was drawn at
  Vec2 LastView;      // the view's translation last frame
  int Still = 0;      // frames the camera has stayed (nearly) put
  int MarginX = 0, MarginY = 0;
  bool Valid = false;     // Pic holds the run for Signature at that zoom
  bool Declined = false;  // the run covers too little to be worth a cached copy
  bool Shown = false;     // a frame has drawn the run (the first draws it as it is)
};

// Soft runs (smoke) drawn at a fraction of the output's resolution, then scaled up.
struct SoftLayer {
  LayerPicture Pic;         // premultiplied colour, as drawing over transparency leaves it
  LayerPicture Straight;    // the same un-premultiplied, where the renderer lacks that blend
  std::vector<uint32_t> Pixels;  // read-back buffer, capacity kept
  SDL_BlendMode Premultiplied = SDL_BLENDMODE_INVALID;  // or INVALID when unsupported
  bool Probed = false;
};

struct RenderBackend::Impl {
  SDL_Renderer* R = nullptr;
  bool Software = false;  // SDL's software renderer, with its quirks
  std::vector<TexEntry*> Entries;
  std::vector<uint8_t> Scratch;  // twin pixels, capacity kept

  RenderQueue Queue;
  LineMesh Line;
  std::vector<SDL_Vertex> Verts;
  std::vector<int> Idx;
  std::vector<Batch> Batches;
  std::vector<CopyItem> Copies;
  RenderStats Stats;
  Affine View;  // world -> output pixels (y down)
  float OutW = 1, OutH = 1;
  bool Ready = false;  // a frame is built and not yet submitted
  bool Clear = true;
  SDL_Color ClearColor{0, 0, 0, 255};
  bool ReportedSubmitError = false;
  // The next draw starts a batch of its own rather than joining the last one, so a run
  // of draws can be measured, or taken back, batch by batch.
  bool NewBatch = false;

  StaticCache Cache;
  SoftLayer Soft;
  std::vector<int> StaticOrder;  // queue items of the static run in the cached picture, in order
  std::vector<int> Deferred;     // the others of the run, drawn after it in order
  std::vector<const SpriteRenderer*> HeldBack;  // static pieces deferred when the picture was drawn
  std::vector<std::array<float, 4>> Blocking;  // boxes (x0, x1, y0, y1) the picture's items keep clear of
  OcclusionGrid Occlusion;  // once FindHidden is done: what the world and interface in front of the room cover
  // What the world and interface in front of the foremost soft sprite cover, as tiles
  // of Occlusion (empty: nothing known).
  std::vector<uint8_t> SoftCover;
  std::vector<uint8_t> SoftCells;  // SoftCover on cells of whole small texels, capacity kept
  std::vector<SDL_Rect> Pieces;  // scratch for copies cut around covered tiles
  // Per queue item: wholly covered by what is drawn after it, or where it may show.
  struct ItemClip {
    bool Hidden = false, Clipped = false;
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  };
  std::vector<ItemClip> Clips;
  // The part of the output the sprite being drawn may show in; all of it when not Clipping.
  bool Clipping = false;
  int Clip[4] = {0, 0, 0, 0};  // x0, x1, y0, y1

  ~Impl();
  // The SDL texture for a variant of t, uploading as needed; null on failure. topDown
  // gives the copy with the top row first.
  SDL_Texture* Get(Texture& t, TexVariant v, bool topDown = false);
  void Release(TexEntry* e);

  // Room for nv vertices of one draw, appended to the current batch when texture and
  // blend match; the draw's indices (relative to its first vertex) are copied in.
  SDL_Vertex* Reserve(SDL_Texture* tex, SDL_BlendMode blend, int nv, const int* indices, int ni);
  void NudgeOffBlit(SDL_Vertex& v);
  // The largest box (square output pixels) SDL's software rasteriser can fill from a
  // texture of t's size in one triangle; unbounded on other renderers.
  float SafeArea(const Texture& t) const;
  // The texture (base or a finer level, render_sdl_detail.cpp) to draw base with when
  // a texel covers pixelsPerTexel output pixels; geometry that is never cut into
  // pieces passes the box it spans (square pixels), 0 for a quad that may be cut.
  Texture& Finer(Texture& base, float pixelsPerTexel, float area) const;
  // On the software renderer, an upright unmirrored quad as texture copies of a
  // top-down texture, cut to the output (render_sdl_copy.cpp): output box {x0, x1, y0,
  // y1} with y0 the top edge, texture box {u0, u1, v0, v1} in the texture's own 0..1
  // coordinates (v up). `huge` for a quad the triangle rasteriser would have drawn in
  // pieces. False when nothing of it is on the output.
  bool CopyCropped(SDL_Texture* tex, SDL_BlendMode blend, SDL_Color c, const float (&out)[4], const float (&uv)[4],
                   bool huge);
  void SubmitCopies(const Batch& b);
  void DrawItem(const RenderItem& item);
  // Draws queue item i, or the whole static or soft run starting there; returns the
  // index of the next item to draw (render_sdl_layers.cpp).
  int DrawFrom(int i);
  // The static run: fills StaticOrder and Deferred, returns the index after it.
  int PlanStatic();
  int DrawStaticRun(int end);
  // Draws queue item i onto the output, unless hidden, cut to where it may show.
  void DrawAt(int i);
  int DrawSoftRun(int first, int n);
  void PushTarget(int layer, bool clears, SDL_Color fill);
  // On the software renderer: shows the soft picture's straight twin (small, the soft
  // run's region at 1 / f) only around the cells covered in front of it, in pieces
  // each scaled up on its own; false to show it whole instead.
  bool ShowPieces(const SDL_Rect& region, const SDL_Rect& small, int f);
  // Carries out a batch that is not geometry.
  void SubmitOp(const Batch& b);
  // Output pixels covered by a batch that is not geometry; updates the clip size.
  double OpCoverage(const Batch& b, float& clipW, float& clipH) const;
  void ReleaseLayers();
  // Fills Clips for the built queue, the interface quads taken at kx, ky.
  void FindHidden(const GuiDrawList& gui, float kx, float ky);
  // The sprite's grid, output mapping and output box {x0, x1, y0, y1}; false when
  // it draws nothing.
  bool SpriteBox(const RenderItem& item, SpriteMesh& m, Affine& s, float (&box)[4]) const;
  // Marks the tiles under the sprite's opaque middle, when it has one.
  void MarkOpaque(const RenderItem& item, const SpriteMesh& m, const Affine& s);
  // Marks the tiles where an upright quad shows opaque texels of e (tw x th): output
  // corners c00 and c11 show texel coordinates (u0, v0) and (u1, v1), v in rows as stored.
  void MarkOpaqueTexels(const TexEntry& e, int tw, int th, float u0, float u1, float v0, float v1, Vec2 c00,
                        Vec2 c11);
  // Marks what an interface quad, its pixels scaled by kx, ky, covers: all of it when
  // untextured, its opaque texels otherwise; nothing unless drawn at full alpha.
  void MarkGuiQuad(const GuiQuad& q, float kx, float ky);
  void DrawSprite(const RenderItem& item);
  void DrawLine(const RenderItem& item);
  // The interface quads, their pixels scaled by kx, ky onto the output.
  void DrawGui(const GuiDrawList& gui, float kx, float ky);
  void Submit();
  // Fills Stats.PixelsCovered from the built vertex buffers.
  void CountCoverage();
  // Pixels painted by batches [first, last), the first drawing into the output.
  double CoverageOf(size_t first, size_t last) const;
};

// The texture an interface quad of w x h output pixels showing uv of t draws from.
Texture& GuiDetail(Texture& t, Rect uv, float w, float h, const RenderBackend::Impl& m);

inline SDL_Color ToSdlColor(Color c) {
  auto b = [](float v) { return Uint8(Clamp01(v) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace sb
