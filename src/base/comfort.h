// The player's comfort settings: how much the screen shakes and flashes, how many
// numbers float up from the fires, and how large amounts are written.
//
// They are read from the key-value store once at start (Load) and written, and
// flushed, on every change, like the sound volumes. The current values are the
// process's own: the formatter, the camera, the fires and the cut-ins read them where
// they draw, so one switch in the settings panel reaches all of them at once.
#pragma once

namespace sb {

class KeyValueStore;

struct Comfort {
  // Shaking and flashing, and the floating numbers: as made, fewer or weaker, none.
  enum class Level { Full = 0, Reduced = 1, Off = 2 };
  // Large amounts in the game's letters ("1.23c") or in scientific form ("1.23e9").
  enum class Notation { Letters = 0, Scientific = 1 };

  static constexpr const char* MotionKey = "comfort_motion";
  static constexpr const char* NumbersKey = "comfort_numbers";
  static constexpr const char* NotationKey = "comfort_notation";
  // How strong a shake or a flash is at Reduced.
  static constexpr float ReducedMotion = 0.35f;

  static Level Motion();
  static Level Numbers();
  static Notation Notes();
  // The factor on every screen shake and white flash: 1, ReducedMotion or 0.
  static float MotionScale();

  // Takes the stored settings; a stored value out of range reads as the default.
  static void Load(const KeyValueStore& store);
  static void SetMotion(Level v, KeyValueStore& store);
  static void SetNumbers(Level v, KeyValueStore& store);
  static void SetNotation(Notation v, KeyValueStore& store);
  // Back to the defaults without touching any store (tests, a fresh start).
  static void Reset();
};

}  // namespace sb
