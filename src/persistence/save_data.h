// The stored form of a player's progress: one JSON record in the key-value store.
#pragma once

namespace sb {

struct SaveData {
  int version = 1;
  int stage = 0;
};

}  // namespace sb
