/*
 * Records one repaint pass of Gui calls into the shared draw list, moves the result to a private
 * list, then renders that offscreen and writes it as a PNG.
 */
#include "platform/picture.h"

#include <vector>

#include "platform/gui.h"
#include "platform/log.h"
#include "platform/render_sdl.h"

namespace sb {

bool Picture::SavePng(int w, int h, Color background, const std::function<void()>& paint,
                      const std::string& path) {
  // Both limits are inclusive: 16 and 8192 pass, 15 and 8193 return before the shared list is
  // touched.
  if (w < MinSize || h < MinSize || w > MaxSize || h > MaxSize) {
    Logs::Warning("Picture: bad size " + std::to_string(w) + "x" + std::to_string(h) + " for " + path);
    return false;
  }
  // The screen's own quads wait aside while the picture borrows the list.
  GuiDrawList& list = Gui::DrawList();
  const std::vector<GuiQuad> kept = list.Quads();
  list.Clear();
  Gui::BeginPass(Event::Plain(EventType::Repaint));
  if (paint) paint();
  Gui::EndPass();
  // Copied out so the screen's quads are back, in order, before the early return below.
  GuiDrawList quads;
  for (const GuiQuad& q : list.Quads()) quads.Add(q);
  list.Clear();
  for (const GuiQuad& q : kept) list.Add(q);

  std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(w, h);
  if (!target) return false;
  bool ok;
  {
    // The scope ends the backend while the target that supplied its renderer still exists.
    RenderBackend backend(target->Renderer());
    backend.RenderInterface(quads, background);
    ok = backend.SavePng(path);
  }
  return ok;
}

}  // namespace sb
