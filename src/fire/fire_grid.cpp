#include "fire/fire_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/check.h"

namespace sb {

namespace {

// Cell coordinates stay far inside int64 whatever the position: a position that is not
// a number files under cell 0, and its distance tests fail anyway.
int64_t CellCoord(float v) {
  const float c = std::floor(v / FireGrid::CellSize);
  if (!(c == c)) return 0;
  return int64_t(std::clamp(c, -1e9f, 1e9f));
}

}  // namespace

uint32_t FireGrid::BucketOfCell(int64_t x, int64_t y) {
  const uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
  return h % Buckets;
}

uint32_t FireGrid::BucketOf(Vec2 pos) { return BucketOfCell(CellCoord(pos.x), CellCoord(pos.y)); }

int FireGrid::BucketsAround(Vec2 p, float r, std::array<uint32_t, MaxCells>& out) const {
  if (!(r >= 0) || !std::isfinite(r)) return -1;
  // Wider than the circle by more than any rounding of the callers' distance tests, so
  // every fire such a test can accept is in a bucket handed out.
  const float pad = 0.01f + 1e-3f * r + 1e-5f * (std::fabs(p.x) + std::fabs(p.y));
  const int64_t x0 = CellCoord(p.x - r - pad), x1 = CellCoord(p.x + r + pad);
  const int64_t y0 = CellCoord(p.y - r - pad), y1 = CellCoord(p.y + r + pad);
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > MaxCells) return -1;
  int n = 0;
  for (int64_t y = y0; y <= y1; ++y)
    for (int64_t x = x0; x <= x1; ++x) {
      const uint32_t b = BucketOfCell(x, y);
      // Two cells of one query may share a bucket: it is walked once.
      if (std::find(out.begin(), out.begin() + n, b) == out.begin() + n) out[size_t(n++)] = b;
    }
  return n;
}

void FireGrid::Link(uint32_t slot, uint32_t bucket) {
  Entry& l = _links[slot];
  l.Bucket = bucket;
  l.Prev = None;
  l.Next = _head[bucket];
  if (l.Next != None) _links[l.Next].Prev = slot;
  _head[bucket] = slot;
}

void FireGrid::Unlink(uint32_t slot) {
  Entry& l = _links[slot];
  SB_ASSERT_MSG(l.Bucket != None, "only a filed fire leaves the grid");
  if (l.Prev != None)
    _links[l.Prev].Next = l.Next;
  else
    _head[l.Bucket] = l.Next;
  if (l.Next != None) _links[l.Next].Prev = l.Prev;
  l = {};
}

void FireGrid::Add(uint32_t slot, Vec2 pos) {
  if (slot >= _links.size()) _links.resize(size_t(slot) + 1);
  SB_ASSERT_MSG(_links[slot].Bucket == None, "a fire is filed once");
  Link(slot, BucketOf(pos));
}

void FireGrid::Remove(uint32_t slot) {
  SB_ASSERT(slot < _links.size());
  Unlink(slot);
}

void FireGrid::Move(uint32_t slot, Vec2 pos) {
  SB_ASSERT(slot < _links.size());
  const uint32_t b = BucketOf(pos);
  if (_links[slot].Bucket == b) return;
  Unlink(slot);
  Link(slot, b);
}

bool FireGrid::FiledAt(uint32_t slot, Vec2 pos) const { return Filed(slot) && _links[slot].Bucket == BucketOf(pos); }

}  // namespace sb
