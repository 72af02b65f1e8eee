/*
 * Keeps the owning list, the slots, the free stack and the position grid in step as fires come,
 * move and go. Adding fills all of them, erasing undoes each, and clearing is repeated erasing.
 */
#include "fire/fire_table.h"

namespace sb {

FireImp* FireTable::push_back(std::unique_ptr<FireImp> fire) {
  SB_ASSERT(fire);
  SB_ASSERT_MSG(fire->Handle == FireHandle{}, "a fire stands in one table, once");
  uint32_t index;
  if (_free.empty()) {
    index = uint32_t(_slots.size());
    _slots.emplace_back();
  } else {
    index = _free.back();
    _free.pop_back();
  }
  // Bound only after the slots may have grown, since growth can move them.
  Slot& s = _slots[index];
  SB_ASSERT_MSG(!s.Fire, "a free slot holds no fire");
  s.Fire = fire.get();
  // Keeps list order when slots are reused: with fires in slots 0, 1, 2 (Seq 0, 1, 2), erasing the
  // middle one gives the next fire slot 1 but Seq 3, so it sorts last.
  s.Seq = _nextSeq++;
  fire->Handle = {index, s.Generation};
  _grid.Add(index, fire->Pos);
  _list.push_back(std::move(fire));
  CheckFiled();
  return s.Fire;
}

void FireTable::Erase(size_t i) {
  SB_ASSERT(i < _list.size());
  const FireHandle h = _list[i]->Handle;
  SB_ASSERT_MSG(Find(h) == _list[i].get(), "a listed fire holds its slot");
  Slot& s = _slots[h.Index];
  _grid.Remove(h.Index);
  s.Fire = nullptr;
  // Never 0, which no handle of a fire carries: a default handle stays unresolvable.
  if (++s.Generation == 0) s.Generation = 1;
  _free.push_back(h.Index);
  _list.erase(_list.begin() + long(i));
  // Each slot is either free or held by one listed fire.
  SB_ASSERT(_free.size() + _list.size() == _slots.size());
  CheckFiled();
}

void FireTable::Move(FireImp& f, Vec2 to) {
  SB_ASSERT_MSG(Find(f.Handle) == &f, "only a fire of this table is moved through it");
  f.Pos = to;
  _grid.Move(f.Handle.Index, to);
}

void FireTable::CheckFiled() const {
  if constexpr (ChecksOn)
    for (const auto& f : _list) SB_ASSERT_MSG(_grid.FiledAt(f->Handle.Index, f->Pos), "a listed fire moves only through FireTable::Move");
}

// Going from the back means no remaining fire shifts in the list.
void FireTable::clear() {
  while (!_list.empty()) Erase(_list.size() - 1);
}

}  // namespace sb
