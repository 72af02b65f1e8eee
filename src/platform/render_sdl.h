// The SDL render backend: draws the scene through Camera::Main, then the interface.
//
// Contract:
// - RenderBackend borrows an SDL_Renderer (never owns it) and must be destroyed
//   before that renderer. It installs Texture::ReleaseHook, so a Texture's SDL copy
//   dies with the Texture; destroying the backend frees every copy it made.
// - Textures upload lazily on their first draw and again whenever their Version
//   changed (Texture::MarkDirty). Filter picks nearest or linear scaling per texture.
//   A texture lives on one backend at a time; drawing it with another moves it.
//   After an upload the texture's CPU pixels are let go when it can remake them
//   (Texture::Remake); later uploads read them back through Pixels().
// - RenderFrame(gui) clears (Camera::Main's ClearMode and Background; black when
//   there is no main camera, and then no world is drawn), draws the world's visible
//   renderers in RenderQueue order, then the interface quads in list order with
//   normal blending (a null texture is a plain quad of its tint). It leaves
//   presenting, and clearing the interface list, to the host.
// - Draws go through SDL_RenderGeometry; consecutive draws with the same texture and
//   blend mode are merged into one call. On SDL's software renderer an upright,
//   unmirrored world sprite is a texture copy instead (SDL_RenderCopyF, about twice
//   as fast there as its triangles), cut to the output first where it reaches past an
//   edge, and showing the texels its triangles would (render_sdl_copy.cpp); copies
//   and interface quads use a copy of the texture with its top row first, so SDL
//   blits them unmirrored. SDL's other renderers turn copies into the same geometry,
//   so they get geometry throughout. Renderers entirely off screen
//   are skipped. Per-frame buffers keep their capacity: once warm, a frame of an
//   unchanged scene allocates nothing on our side (SDL's own software rasteriser
//   does allocate inside its geometry calls).
// - Two kinds of sprite are drawn through pictures of the backend's own
//   (render targets, SDL_TEXTUREACCESS_TARGET; SDL's software renderer has them too),
//   by the promise their SpriteRenderer::Hint makes; the picture looks the same either
//   way up to 8-bit rounding and the sub-pixel pan below:
//   * The static run: the Static sprites that come first in the draw order. Drawn once
//     over the clear colour into a picture a margin larger than the view (a twelfth of
//     the output's larger side), then shown as one opaque copy, shifted by the
//     camera's pan rounded to whole output pixels (so a pan by a fraction of a pixel
//     moves the run up to half a pixel less than the rest; once the camera rests for
//     SettleFrames the run is drawn again in its exact place). It is drawn again when the
//     pan passes the margin, the zoom or output size changes, or anything the run
//     draws changes: each frame the backend checks a signature of every sprite in it
//     (renderer, place, mesh, tint, texture and its version, blending), so nothing has
//     to report a change; a run that grew (a plain sprite among the static ones went
//     away) keeps the cache for the part it holds and draws the rest after the copy.
//     The backend's first frame with a static run draws it as it is and the next
//     makes the picture, so the first frame shown waits for no picture of the backend's.
//     A run that would paint under 1.25 times the picture's area is not worth a copy
//     and is drawn as it is.
//   * Soft runs: consecutive Soft sprites (the smoke), when at least 8 of them paint
//     1.5 times the area of their bounding box or more, are drawn at 1/f of the
//     output's resolution (f = 2..6, keeping the smallest at 32 pixels across) into a
//     transparent picture and shown as one copy scaled over that box with the blend
//     of premultiplied colour; where the renderer lacks that blend (the software one),
//     the picture is read back and un-premultiplied into a straight twin first, and
//     the twin is shown in pieces around the cells (of whole reduced pixels, at least
//     8 output pixels across) wholly covered by what is drawn in front of the run.
// - Hidden sprites (render_sdl_occlusion.cpp): a world sprite drawn one by one onto the
//   output (not in the static run nor a soft run) whose box lies under tiles of 8
//   pixels wholly covered by opaque pixels drawn after it (plain opaque interface
//   quads, the opaque middles of upright opaque sprites in front) is left out; on the
//   software renderer a texture copy is also cut to the tiles not so covered. The
//   copy of the cached picture leaves out runs of 12 or more tiles so covered by what
//   follows it (static pieces, which may be in the picture, count as covering nothing). The
//   static run takes in the static pieces after up to 8 plain draws among them (a
//   puddle) that overlap none of those draws, which are drawn after the copy in order.
// - World pixels: the camera maps the world onto Screen; Screen is then stretched over
//   the renderer's output size (normally the same, so the factor is 1).
// - Texture wrapping: SDL geometry refuses texture coordinates outside 0..1, so
//   nothing relies on the device wrapping. Tiled lines are cut into one-tile pieces
//   by the line mesh; an interface quad whose uv leaves 0..1 is cut at whole uv
//   numbers into cells, each mapped back into 0..1 (Repeat) or pinned to the edge
//   texel (Clamp), at most MaxWrapCells per axis (beyond that it stretches).
// - AshFlash without shaders, exact up to 8-bit rounding, in up to three passes over
//   the same quad: the texture itself blended normally with its colour scaled by
//   (1 - ash)(1 - flash); a cached grey twin of the texture (each texel replaced by
//   its ash colour, alpha kept) added with weight ash * (1 - flash); a cached white
//   twin (white, alpha kept) added with weight flash. The three sum to the material's
//   formula (material.h) over whatever was underneath. Twins are built on the CPU
//   the first time they are needed and rebuilt only when the texture's Version
//   changes. With ash and flash both 0 it is a single normal draw.
// - SDL's software renderer (headless runs) has two quirks the backend works around
//   there only: its triangle rasteriser samples only the first texel along an axis
//   shorter than 4 texels, so such textures are uploaded enlarged (each texel
//   repeated); and it blits exact rectangles from their corner uvs, drawing a quad
//   pinned to one texel column untextured, so such quads are moved a hundredth of a
//   pixel off square.
// - A texture with finer levels (Texture::Detail, texture_detail.h) is drawn, world
//   sprite or interface quad, from the level its on-screen size asks for, with the
//   same uvs. SDL's software rasteriser multiplies a triangle's area by a texel
//   coordinate in 32 bits, so there a quad is cut into pieces small enough for its
//   texture's size (at most SoftwareMaxArea), and a nine-slice or interface quad,
//   which is never cut, gets no level too big for its area.
// - RenderInterface(gui, background) draws only interface quads, taken as output
//   pixels, over a solid background; for pictures that are not the game's screen.
// - SavePng reads back the current render target (call it before presenting) and
//   writes a PNG; false, with a warning, on failure.
// - OffscreenTarget is an ARGB8888 surface (a window's layout) with SDL's software renderer: no window, no
//   SDL_Init needed; for headless runs, tests and benchmarks.
// - Leaves out: several cameras per frame, viewports, render-to-texture for the game
//   (the pictures above are the backend's own), custom shaders, and presenting (the
//   host's job).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui_draw.h"
#include "platform/math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace sb {

// What the last RenderFrame did.
struct RenderStats {
  int DrawCalls = 0;  // SDL draw calls (geometry, copies and picture copies), world and interface
  int Copies = 0;     // of them, SDL_RenderCopyF calls of sprites (software renderer only)
  int Vertices = 0;
  int Indices = 0;
  int Sprites = 0;  // sprite renderers drawn (an ash pass counts once)
  int Lines = 0;
  int Culled = 0;  // renderers skipped as entirely off screen
  int Hidden = 0;  // sprites skipped as covered by opaque pixels drawn after them
  int GuiQuads = 0;
  int Uploads = 0;  // SDL textures created or refreshed (twins included)
  int CachedSprites = 0;  // static sprites shown through the cached picture
  int CacheRedraws = 0;   // times the cached picture was drawn again (0 or 1)
  int SoftSprites = 0;    // soft sprites drawn at a reduced resolution
  // Output pixels the frame's triangles paint, counted once per triangle drawn (so a
  // pixel under three layers counts three times); the part of a triangle off the
  // output is left out in proportion to its bounding box. Divided by the output's
  // area it is the frame's overdraw in screens. Pixels painted into the backend's
  // pictures count as they are (a soft run at half resolution a quarter), and so does
  // each copy of a picture onto the output.
  double PixelsCovered = 0;
};

class RenderBackend {
 public:
  static constexpr int MaxWrapCells = 64;
  // On the software renderer a world sprite covering more than SoftwareMaxArea square
  // pixels is drawn as pieces at most SoftwarePiece pixels across.
  static constexpr float SoftwareMaxArea = 4e6f, SoftwarePiece = 1024;
  // Frames the camera must rest before the cached static run is put back exactly.
  static constexpr int SettleFrames = 10;

  explicit RenderBackend(SDL_Renderer* renderer);
  ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  void RenderFrame(const GuiDrawList& gui);
  // RenderFrame in its two halves, so the backend's own work can be measured and
  // checked apart from SDL's: BuildFrame walks, sorts, uploads and fills the vertex
  // buffers (Stats are complete after it); SubmitFrame clears and hands the batches
  // to SDL. SubmitFrame draws what the last BuildFrame built, once; a frame built
  // and never submitted is simply replaced by the next BuildFrame.
  void BuildFrame(const GuiDrawList& gui);
  void SubmitFrame();
  // Interface quads alone, in output pixels, over a plain background: no world, no
  // screen mapping (pictures written to files).
  void RenderInterface(const GuiDrawList& gui, Color background);
  bool SavePng(const std::string& path);

  const RenderStats& Stats() const;
  // Textures that currently have an SDL copy made by this backend.
  int CachedTextures() const;
  SDL_Renderer* Renderer() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
};

class OffscreenTarget {
 public:
  // Null (and a warning) when SDL cannot make the surface or the renderer.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* Renderer() const { return _renderer; }
  SDL_Surface* Surface() const { return _surface; }
  int Width() const { return _w; }
  int Height() const { return _h; }
  // The pixel at (x, y) counted from the TOP-left, as images are; finishes any
  // pending drawing first. Transparent black outside the surface.
  Color ReadPixel(int x, int y) const;

 private:
  OffscreenTarget() = default;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  int _w = 0, _h = 0;
};

}  // namespace sb
