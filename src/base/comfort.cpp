/*
 * Keeps the three settings in file-local variables that begin at their defaults, so the getters
 * can answer before `Load` has run. Each setter changes its variable first and then stores the
 * enum's number, which `Load` turns back into a level or notation; renumbering the enums would
 * change the meaning of settings already saved.
 */
#include "base/comfort.h"

#include "platform/store.h"

namespace sb {

namespace {

Comfort::Level motion = Comfort::Level::Full;
Comfort::Level numbers = Comfort::Level::Full;
Comfort::Notation notation = Comfort::Notation::Letters;

// The range is tested before the cast, so 3 or -1 gives Full; a further level needs the bound
// raised.
Comfort::Level LevelOf(int v) { return v >= 0 && v <= 2 ? Comfort::Level(v) : Comfort::Level::Full; }

void Store(KeyValueStore& store, const char* key, int v) {
  store.SetInt(key, v);
  store.Flush();
}

}  // namespace

Comfort::Level Comfort::Motion() { return motion; }
Comfort::Level Comfort::Numbers() { return numbers; }
Comfort::Notation Comfort::Notes() { return notation; }

float Comfort::MotionScale() {
  switch (motion) {
    case Level::Full:
      return 1;
    case Level::Reduced:
      return ReducedMotion;
    case Level::Off:
      return 0;
  }
  // Reached only if `motion` holds none of the named levels.
  return 1;
}

void Comfort::Load(const KeyValueStore& store) {
  motion = LevelOf(store.GetInt(MotionKey, 0));
  numbers = LevelOf(store.GetInt(NumbersKey, 0));
  notation = store.GetInt(NotationKey, 0) == 1 ? Notation::Scientific : Notation::Letters;
}

void Comfort::SetMotion(Level v, KeyValueStore& store) {
  motion = v;
  Store(store, MotionKey, int(v));
}

void Comfort::SetNumbers(Level v, KeyValueStore& store) {
  numbers = v;
  Store(store, NumbersKey, int(v));
}

void Comfort::SetNotation(Notation v, KeyValueStore& store) {
  notation = v;
  Store(store, NotationKey, int(v));
}

void Comfort::Reset() {
  motion = numbers = Level::Full;
  notation = Notation::Letters;
}

}  // namespace sb
