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
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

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

 private:
  struct Slot {
    FireImp* Fire = nullptr;  // null while free
    uint32_t Generation = 1;  // moves on whenever the slot is freed; never 0
  };

  List _list;
  std::vector<Slot> _slots;     // never shrinks
  std::vector<uint32_t> _free;  // free slot indices, the last freed on top
};

}  // namespace sb
