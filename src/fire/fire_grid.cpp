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

bool FireGrid::BucketsWithin(Vec2 lo, Vec2 hi, BucketSet& out) {
  if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return false;
  // Wider than the box by more than any rounding of the callers' distance tests, so
  // every fire such a test can accept is in a bucket handed out.
  const float pad = 0.01f + 1e-3f * std::max(hi.x - lo.x, hi.y - lo.y) +
                    1e-5f * (std::fabs(lo.x) + std::fabs(lo.y) + std::fabs(hi.x) + std::fabs(hi.y));
  const int64_t x0 = CellCoord(lo.x - pad), x1 = CellCoord(hi.x + pad);
  const int64_t y0 = CellCoord(lo.y - pad), y1 = CellCoord(hi.y + pad);
  if (x1 < x0 || y1 < y0 || (x1 - x0 + 1) * (y1 - y0 + 1) > MaxCells) return false;
  // Two cells of one query may share a bucket: it is walked once.
  for (int64_t y = y0; y <= y1; ++y)
    for (int64_t x = x0; x <= x1; ++x) {
      const uint32_t b = BucketOfCell(x, y);
      out[b / 64] |= uint64_t(1) << (b % 64);
    }
  return true;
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
