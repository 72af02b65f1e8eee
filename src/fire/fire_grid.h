// Where the fires of the table stand, filed by square cells of the floor, so that a
// shot, a stream or a drone looks at the fires around it and not at every fire of the
// floor. The fire table keeps it in step with its list; nothing else holds one.
//
// Cells are CellSize world units a side. A cell is filed into one of Buckets buckets
// by a hash of its coordinates, so the grid needs no floor size and works the same on
// a small room, a forest or a boss roof; a bucket may hold fires of far-apart cells,
// which costs a distance test and changes no answer. Each bucket is a list threaded
// through per-slot links: filing, moving and removing a fire allocate nothing once
// the slots exist.
//
// A fire is filed under the cell of the position it had when it was added or last
// moved through FireTable::Move. Within() hands out every fire filed in a cell that
// a box touches (Around(): the square around a circle): a superset of the fires in the
// shape the box bounds, which the caller narrows with its exact test, so an answer
// through the grid is the answer a scan of the whole list gives. FiledAt() lets checks confirm that a fire
// still stands where it was filed.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace sb {

class FireGrid {
 public:
  static constexpr float CellSize = 1.f;
  static constexpr uint32_t Buckets = 256;
  // Queries whose box spans more cells than this are better served by a scan.
  static constexpr int MaxCells = 120;
  static constexpr uint32_t None = UINT32_MAX;

  FireGrid() { _head.fill(None); }

  // Files slot (a fire of the table) at pos; the slot must not be filed already.
  void Add(uint32_t slot, Vec2 pos);
  void Remove(uint32_t slot);
  // Files the slot again under the cell of pos.
  void Move(uint32_t slot, Vec2 pos);
  // Whether slot is filed, and under the cell pos falls in.
  bool FiledAt(uint32_t slot, Vec2 pos) const;
  bool Filed(uint32_t slot) const { return slot < _links.size() && _links[slot].Bucket != None; }

  // Calls visit(slot) once for every slot filed in a bucket of a cell that the box
  // [lo, hi] touches (widened by more than any rounding of the callers' tests); false
  // (and no calls) when the box spans more than MaxCells cells or is not a finite box,
  // and the caller should scan instead.
  template <class Visit>
  bool Within(Vec2 lo, Vec2 hi, Visit&& visit) const {
    BucketSet buckets{};
    if (!BucketsWithin(lo, hi, buckets)) return false;
    for (uint32_t w = 0; w < buckets.size(); ++w)
      for (uint64_t bits = buckets[w]; bits != 0; bits &= bits - 1) {
        const uint32_t b = 64 * w + uint32_t(std::countr_zero(bits));
        for (uint32_t s = _head[b]; s != None; s = _links[s].Next) visit(s);
      }
    return true;
  }
  // The same for the square around the circle of radius r about p.
  template <class Visit>
  bool Around(Vec2 p, float r, Visit&& visit) const {
    if (!(r >= 0)) return false;
    return Within(p - Vec2(r, r), p + Vec2(r, r), visit);
  }

 private:
  struct Entry {
    uint32_t Bucket = None;  // None while the slot is not filed
    uint32_t Prev = None, Next = None;
  };

  static uint32_t BucketOf(Vec2 pos);
  static uint32_t BucketOfCell(int64_t x, int64_t y);
  // The buckets of the cells the box touches; false when too many cells or no box.
  using BucketSet = std::array<uint64_t, Buckets / 64>;  // one bit a bucket
  static bool BucketsWithin(Vec2 lo, Vec2 hi, BucketSet& out);
  void Unlink(uint32_t slot);
  void Link(uint32_t slot, uint32_t bucket);

  std::array<uint32_t, Buckets> _head;
  std::vector<Entry> _links;  // by slot; grows only as the table makes slots
};

}  // namespace sb
