#include "platform/behaviour.h"

#include "platform/host_internal.h"

namespace sb {

Behaviour::Behaviour() { HostRegistry::Add(this); }
Behaviour::~Behaviour() { HostRegistry::Remove(this); }

void HostRegistry::Add(Behaviour* b) { List().push_back(b); }

void HostRegistry::Remove(Behaviour* b) {
  // Leave a hole rather than shifting: the host may be walking the list right now.
  for (auto& p : List())
    if (p == b) p = nullptr;
  _dirty = true;
}

void HostRegistry::Compact() {
  if (!_dirty) return;
  auto& l = List();
  size_t n = 0;
  for (auto* p : l)
    if (p) l[n++] = p;
  l.resize(n);
  _dirty = false;
}

std::vector<Behaviour*>& HostRegistry::List() {
  static std::vector<Behaviour*> list;
  return list;
}

}  // namespace sb
