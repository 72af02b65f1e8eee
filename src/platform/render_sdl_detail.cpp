// Which texture the backend draws a picture with: the base, or one of its finer
// levels (texture_detail.h) when it is shown large, kept within what SDL's software
// rasteriser can sample without overflowing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render_sdl_internal.h"
#include "platform/texture_detail.h"

namespace sb {

namespace {

// SDL's software rasteriser multiplies a triangle's doubled fixed-point area (four
// times its bounding box at most, in square pixels) by a texel coordinate (up to the
// texture's longer side) in a 32-bit int.
constexpr double OverflowLimit = 2147483647.0 * 0.98 / 4;

}  // namespace

float RenderBackend::Impl::SafeArea(const Texture& t) const {
  if (!Software) return std::numeric_limits<float>::infinity();
  const int side = std::max(t.Width(), t.Height());
  return std::min(SoftwareMaxArea, float(OverflowLimit / double(std::max(side, 1))));
}

Texture& RenderBackend::Impl::Finer(Texture& base, float pixelsPerTexel, float area) const {
  if (!base.Detail) return base;
  int maxSide = 1 << 30;
  if (Software && area > 0) maxSide = int(std::clamp(OverflowLimit / double(area), 1.0, double(maxSide)));
  return base.Detail->For(base, pixelsPerTexel, maxSide);
}

// The texture an interface quad of w x h output pixels showing uv of t draws from.
Texture& GuiDetail(Texture& t, Rect uv, float w, float h, const RenderBackend::Impl& m) {
  if (!t.Detail) return t;
  const float du = std::fabs(uv.w) * float(t.Width()), dv = std::fabs(uv.h) * float(t.Height());
  const float p = std::max(du > 0 ? std::fabs(w) / du : 0.f, dv > 0 ? std::fabs(h) / dv : 0.f);
  return m.Finer(t, p, std::fabs(w * h));
}

}  // namespace sb
