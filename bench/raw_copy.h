// The frame the scene shows, drawn by SDL alone: a baseline of what the renderer costs
// with nothing of ours in between.
//
// Capture() walks the main camera's render queue as the backend does and turns every
// sprite cell into one SDL_RenderCopyEx (size, rotation and flip from its corners, the
// tint as colour and alpha mod, additive or normal blending; SDL_RenderCopy when it is
// neither turned nor flipped), every line into one
// SDL_RenderGeometry of its own mesh, and every interface quad into one SDL_RenderCopy
// (or a filled rectangle when it has no texture). Draw() then replays exactly that on
// the renderer. The SDL textures are plain uploads of the texture pixels, made once on
// first sight during Capture; nothing is uploaded in Draw.
//
// Left out, as a baseline may: the ash and flash passes of burning sprites (drawn as
// their plain texture), the wrap of interface uvs beyond 0..1 (clamped) and the
// software renderer's work-arounds.
#pragma once
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "platform/gui_draw.h"
#include "platform/line_renderer.h"
#include "platform/render_queue.h"

namespace sb {

class RawCopyFrame {
 public:
  explicit RawCopyFrame(SDL_Renderer* r) : _r(r) {}
  ~RawCopyFrame();
  RawCopyFrame(const RawCopyFrame&) = delete;
  RawCopyFrame& operator=(const RawCopyFrame&) = delete;

  void Capture(const GuiDrawList& gui);
  void Draw() const;
  // SDL draw calls the last Capture lined up.
  int Calls() const { return int(_draws.size()); }

 private:
  enum class Kind { Copy, Fill, Geometry };
  struct Call {
    Kind K;
    SDL_Texture* Tex;
    SDL_Rect Src;
    SDL_FRect Dst;
    double Angle;
    SDL_RendererFlip Flip;
    SDL_Color Col;
    SDL_BlendMode Blend;
    int FirstVertex, VertexCount, FirstIndex, IndexCount;  // Geometry only
  };
  struct Upload {
    SDL_Texture* Tex = nullptr;
    int W = 0, H = 0;
    uint32_t Version = 0;
  };
  SDL_Texture* Sdl(const Texture& t);
  bool ClipToOutput(Call& d) const;
  // One cell of a sprite: its corners (u low, v low), (u high, v low), (u low, v high)
  // on the output, and its uv rectangle.
  void AddCell(const Texture& t, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, float u0, float u1, float v0,
               float v1, SDL_Color col, SDL_BlendMode blend);

  SDL_Renderer* _r;
  SDL_Color _clear{0, 0, 0, 255};
  std::unordered_map<const Texture*, Upload> _textures;
  std::vector<Call> _draws;
  std::vector<SDL_Vertex> _verts;
  std::vector<int> _idx;
  RenderQueue _queue;
  LineMesh _line;
};

}  // namespace sb
