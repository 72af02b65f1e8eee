#include "model/room.h"

namespace sb {

namespace {
constexpr int ResolvePasses = 3;
}

bool Room::Blocked(Vec2 p, float r) const {
  for (const Rect& b : Blocks)
    if (p.x > b.x - r && p.x < b.x + b.w + r && p.y > b.y - r && p.y < b.y + b.h + r) return true;
  return false;
}

Vec2 Room::Resolve(Vec2 p, float r) const {
  // Pushing out of one block can push into its neighbour; three passes settle every
  // arrangement the floor builder makes, and the clamp below bounds the rest.
  for (int pass = 0; pass < ResolvePasses; ++pass) {
    bool moved = false;
    for (const Rect& b : Blocks) {
      const float left = b.x - r, right = b.x + b.w + r, bottom = b.y - r, top = b.y + b.h + r;
      if (!(p.x > left && p.x < right && p.y > bottom && p.y < top)) continue;
      const float dl = p.x - left, dr = right - p.x, db = p.y - bottom, dt = top - p.y;
      // Ties go left, then right, then bottom, then top.
      if (dl <= dr && dl <= db && dl <= dt)
        p.x = left;
      else if (dr <= db && dr <= dt)
        p.x = right;
      else if (db <= dt)
        p.y = bottom;
      else
        p.y = top;
      moved = true;
    }
    if (!moved) break;
  }
  return Clamp(p);
}

Vec2 Room::Clamp(Vec2 p) const { return {sb::Clamp(p.x, 0.5f, W - 0.5f), sb::Clamp(p.y, 0.45f, H - 0.35f)}; }

}  // namespace sb
