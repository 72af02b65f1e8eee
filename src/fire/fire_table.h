// The fires standing on the floor, in the order they were added, and the slots that
// let a fire be named across frames without ever following a freed record.
//
// Every fire added takes a slot, and its Handle names that slot and the slot's
// generation. Removing a fire frees its slot and moves the generation on, so every
// handle to it, whoever still holds one, resolves to null from then on; a later fire
// takes the slot with the new generation. The slots and the free list only grow: once
// a floor's fires have come and gone, adding and removing fires allocates nothing but
// the records themselves.
//
// Walking the table gives the fires in list order, the order in which targeting scans
// and breaks its ties; slots being reused never changes it. The list is read-only from
// outside (const unique_ptrs, standard container names so range-for and the
// algorithms work): fires come and go only through push_back, Erase and clear, which
// keep the slots in step.
//
// The table also files its fires in a grid of the floor (fire_grid.h), so the
// questions "which fires are near here" look at the fires around and answer exactly
// what a scan of the list in order answers, ties included. A fire in the table moves
// only through Move(), which files it again; checks confirm it wherever a fire is met.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "fire/fire_grid.h"
#include "fire/fire_handle.h"
#include "fire/fire_imp.h"
#include "platform/check.h"

namespace sb {

class FireTable {
 public:
  using List = std::vector<std::unique_ptr<FireImp>>;

  FireTable() = default;
  FireTable(const FireTable&) = delete;
  FireTable& operator=(const FireTable&) = delete;
  ~FireTable() { clear(); }

  // Adds a fire at the end of the list and gives it a slot; answers the fire.
  FireImp* push_back(std::unique_ptr<FireImp> fire);
  // Removes the fire at list index i (the others keep their order); its handles go stale.
  void Erase(size_t i);
  // Removes every fire, last first.
  void clear();
  void reserve(size_t n) { _list.reserve(n); }

  // The fire a handle names, or null once it has been removed (or for no handle).
  FireImp* Find(FireHandle h) const {
    if (h.Index >= _slots.size()) return nullptr;
    const Slot& s = _slots[h.Index];
    if (s.Generation != h.Generation) return nullptr;
    SB_ASSERT_MSG(!s.Fire || s.Fire->Handle == h, "a slot holds the fire that was given its handle");
    return s.Fire;
  }
  // The handle of a fire of this table; no handle for null.
  static FireHandle HandleOf(const FireImp* f) { return f ? f->Handle : FireHandle{}; }

  size_t size() const { return _list.size(); }
  bool empty() const { return _list.empty(); }
  const std::unique_ptr<FireImp>& operator[](size_t i) const { return _list[i]; }
  const std::unique_ptr<FireImp>& front() const { return _list.front(); }
  const std::unique_ptr<FireImp>& back() const { return _list.back(); }
  List::const_iterator begin() const { return _list.begin(); }
  List::const_iterator end() const { return _list.end(); }

  // Slots ever made: the most fires that stood at once (tests and memory figures).
  size_t Slots() const { return _slots.size(); }

  // Puts a fire of this table at `to`: the one way a listed fire changes place.
  void Move(FireImp& f, Vec2 to);

  // The questions below test distance as the scans always have, (Pos - p).SqrMagnitude()
  // against r * r, and call keep(fire) for what else a fire must be (alive, on the floor,
  // not hit yet); keep has no side effects.
  //
  // The first fire in list order within r of p that keep accepts, or null.
  template <class Keep>
  FireImp* FirstNear(Vec2 p, float r, Keep&& keep) const;
  // The nearest fire within r of p that keep accepts; of equally near ones, the earliest.
  template <class Keep>
  FireImp* NearestTo(Vec2 p, float r, Keep&& keep) const;
  // Into out (cleared first), in list order: every fire that may lie within r of p and
  // that keep accepts. keep makes the exact test of whatever shape r bounds (a circle,
  // a cone, a line), so this is every fire of the list that keep accepts and that lies
  // within r.
  template <class Keep>
  void Around(Vec2 p, float r, std::vector<FireImp*>& out, Keep&& keep) const;
  // The same for every fire that may lie in the box [lo, hi].
  template <class Keep>
  void Within(Vec2 lo, Vec2 hi, std::vector<FireImp*>& out, Keep&& keep) const;
  // How many fires keep accepts, among those that may lie within r of p (keep makes the
  // exact test, as for Around).
  template <class Keep>
  int CountAround(Vec2 p, float r, Keep&& keep) const;

 private:
  struct Slot {
    FireImp* Fire = nullptr;  // null while free
    uint32_t Generation = 1;  // moves on whenever the slot is freed; never 0
    uint64_t Seq = 0;         // order of its fire in the list: later fires, larger numbers
  };

  // The fire filed under a slot the grid handed out, checked to stand where it was filed.
  FireImp* Filed(uint32_t slot) const {
    FireImp* f = _slots[slot].Fire;
    SB_ASSERT_MSG(f && _grid.FiledAt(slot, f->Pos), "a listed fire moves only through FireTable::Move");
    return f;
  }
  // Every listed fire filed where it stands (checked builds, when fires come and go).
  void CheckFiled() const;

  FireGrid _grid;
  uint64_t _nextSeq = 0;
  List _list;
  std::vector<Slot> _slots;     // never shrinks
  std::vector<uint32_t> _free;  // free slot indices, the last freed on top
};

template <class Keep>
FireImp* FireTable::FirstNear(Vec2 p, float r, Keep&& keep) const {
  const float r2 = r * r;
  FireImp* best = nullptr;
  uint64_t bestSeq = std::numeric_limits<uint64_t>::max();
  const bool indexed = _grid.Around(p, r, [&](uint32_t slot) {
    FireImp* f = Filed(slot);
    if (_slots[slot].Seq < bestSeq && (f->Pos - p).SqrMagnitude() <= r2 && keep(*f)) {
      best = f;
      bestSeq = _slots[slot].Seq;
    }
  });
  if (indexed) return best;
  for (const auto& f : _list)
    if ((f->Pos - p).SqrMagnitude() <= r2 && keep(*f)) return f.get();
  return nullptr;
}

template <class Keep>
FireImp* FireTable::NearestTo(Vec2 p, float r, Keep&& keep) const {
  FireImp* best = nullptr;
  float bestD = r * r;
  uint64_t bestSeq = 0;
  const auto consider = [&](FireImp* f, uint64_t seq) {
    const float d = (f->Pos - p).SqrMagnitude();
    if (!(d <= bestD) || !keep(*f)) return;
    if (best && (d > bestD || (d == bestD && seq > bestSeq))) return;
    best = f;
    bestD = d;
    bestSeq = seq;
  };
  if (_grid.Around(p, r, [&](uint32_t slot) { consider(Filed(slot), _slots[slot].Seq); })) return best;
  for (const auto& f : _list) consider(f.get(), _slots[f->Handle.Index].Seq);
  return best;
}

template <class Keep>
void FireTable::Around(Vec2 p, float r, std::vector<FireImp*>& out, Keep&& keep) const {
  if (!(r >= 0)) r = std::numeric_limits<float>::infinity();  // no square: a scan
  Within(p - Vec2(r, r), p + Vec2(r, r), out, keep);
}

template <class Keep>
void FireTable::Within(Vec2 lo, Vec2 hi, std::vector<FireImp*>& out, Keep&& keep) const {
  out.clear();
  const bool indexed = _grid.Within(lo, hi, [&](uint32_t slot) {
    FireImp* f = Filed(slot);
    if (keep(*f)) out.push_back(f);
  });
  if (!indexed) {
    for (const auto& f : _list)
      if (keep(*f)) out.push_back(f.get());
    return;
  }
  std::sort(out.begin(), out.end(), [this](const FireImp* a, const FireImp* b) {
    return _slots[a->Handle.Index].Seq < _slots[b->Handle.Index].Seq;
  });
}

template <class Keep>
int FireTable::CountAround(Vec2 p, float r, Keep&& keep) const {
  int n = 0;
  if (_grid.Around(p, r, [&](uint32_t slot) { n += keep(*Filed(slot)) ? 1 : 0; })) return n;
  for (const auto& f : _list) n += keep(*f) ? 1 : 0;
  return n;
}

}  // namespace sb
