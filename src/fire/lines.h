// The game's chatter: what trapped ducks shout and rescued ducks say, drawn from
// shuffled decks so the same line does not come round again too soon, and the short
// celebration banners (floor and building cleared, boss beaten, new item, unlock,
// new squad member, boss appears).
//
// All randomness here is the free source (Rand): speech never touches a seeded
// generator, so it cannot shift a floor's layout.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/room_type.h"

namespace sb {

// A shuffled deck of lines: every line once before any comes back, and never the
// same line twice in a row, even where one shuffle ends and the next begins.
class LineDeck {
 public:
  LineDeck() = default;
  explicit LineDeck(std::vector<std::string> lines);

  // The next line; an empty deck answers an empty string. The reference stays valid
  // as long as the deck.
  const std::string& Next();
  size_t Size() const { return _all.size(); }
  // Forgets what was given, as if the deck were new: the next line starts a shuffle.
  void Reset();

 private:
  std::vector<std::string> _all;
  std::vector<int> _left;  // indices into _all not yet given since the last shuffle
  int _last = -1;          // index of the line given last
};

// The speech decks, built on first use and kept for the whole run.
class Lines {
 public:
  // A call for help: half the time one for the room type, else a general one.
  static const std::string& HelpFor(RoomType t);
  // A thank-you, chosen the same way.
  static const std::string& ThanksFor(RoomType t);

  static LineDeck& Help();
  static LineDeck& Thanks();
  // The room type's deck; a value outside the ten types gets the general deck.
  static LineDeck& HelpBy(RoomType t);
  static LineDeck& ThanksBy(RoomType t);
  // Every deck as at start-up, so a new run with the same seed says the same lines.
  static void Reset();
};

// Banner lines: each call picks one of its lines uniformly at random.
class Quips {
 public:
  static std::string FloorClear(int floor);
  static std::string BuildingClear(std::string_view building);
  static std::string BossClear(int lv);
  static std::string NewItem(std::string_view tool);
  static std::string Unlock(std::string_view name);
  static std::string Join(int n, int max);
  static std::string BossAppear();

  // t with "{0}" replaced by a0 and "{1}" by a1, in one pass, so an argument that
  // itself contains "{1}" is left as it is. A particle written in both forms right
  // after a slot ("(으)로", "을/를", "이/가", "은/는", "과/와", "(이)다") takes the
  // form the word in the slot wants.
  static std::string Fill(std::string_view t, std::string_view a0, std::string_view a1 = {});
};

}  // namespace sb
