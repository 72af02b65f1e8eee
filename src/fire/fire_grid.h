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
// moved through FireTable::Move. Around() hands out every fire filed in a cell that
// the square around a circle touches: a superset of the fires within the circle,
// which the caller narrows with its exact test, so an answer through the grid is the
// answer a scan of the whole list gives. FiledAt() lets checks confirm that a fire
// still stands where it was filed.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace sb {

class FireGrid {
 public:
  static constexpr float CellSize = 1.f;
  static constexpr uint32_t Buckets = 256;
  // Queries whose square spans more cells than this are better served by a scan.
  static constexpr int MaxCells = 36;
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

  // Calls visit(slot) once for every slot filed in a bucket of a cell that the square
  // [p - r, p + r] touches; false (and no calls) when the square spans more than
  // MaxCells cells or r is not a finite size, and the caller should scan instead.
  template <class Visit>
  bool Around(Vec2 p, float r, Visit&& visit) const {
    std::array<uint32_t, MaxCells> buckets;
    const int n = BucketsAround(p, r, buckets);
    if (n < 0) return false;
    for (int i = 0; i < n; ++i)
      for (uint32_t s = _head[buckets[size_t(i)]]; s != None; s = _links[s].Next) visit(s);
    return true;
  }

 private:
  struct Entry {
    uint32_t Bucket = None;  // None while the slot is not filed
    uint32_t Prev = None, Next = None;
  };

  static uint32_t BucketOf(Vec2 pos);
  static uint32_t BucketOfCell(int64_t x, int64_t y);
  // The distinct buckets of the cells the square touches, in out; -1 when too many cells.
  int BucketsAround(Vec2 p, float r, std::array<uint32_t, MaxCells>& out) const;
  void Unlink(uint32_t slot);
  void Link(uint32_t slot, uint32_t bucket);

  std::array<uint32_t, Buckets> _head;
  std::vector<Entry> _links;  // by slot; grows only as the table makes slots
};

}  // namespace sb
