// Speech decks and banner lines.
#include "fire/lines.h"

#include <array>
#include <span>
#include <utility>

#include "base/korean.h"
#include "fire/line_tables.h"
#include "platform/random.h"

namespace sb {

namespace {

// Tables hold views, but Next() hands out const std::string&, so each deck needs strings of its
// own to refer to.
std::vector<std::string> Copy(std::span<const std::string_view> lines) {
  return {lines.begin(), lines.end()};
}

// Range's upper bound is exclusive, so size() itself is never drawn. The table must have at least
// one line, as index 0 is read even then.
template <class Table>
std::string PickFill(const Table& table, std::string_view a0, std::string_view a1 = {}) {
  return Quips::Fill(table[size_t(Rand::Range(0, int(table.size())))], a0, a1);
}

bool ValidType(RoomType t) { return int(t) >= 0 && int(t) < RoomTypeCount; }

}  // namespace

LineDeck::LineDeck(std::vector<std::string> lines) : _all(std::move(lines)) { _left.reserve(_all.size()); }

// Deals from the front of _left and refills it with a new shuffle only once it is empty. Random
// numbers are drawn only on a refill, not on each call.
const std::string& LineDeck::Next() {
  static const std::string None;
  if (_all.empty()) return None;
  if (_left.empty()) {
    for (int i = 0; i < int(_all.size()); ++i) _left.push_back(i);
    // Fisher-Yates from the back: with three lines, slot 2 swaps with one of 0..2, then slot 1
    // with one of 0..1. The bound is i + 1 so that a line may also stay where it is.
    for (int i = int(_left.size()) - 1; i >= 1; --i) std::swap(_left[size_t(i)], _left[size_t(Rand::Range(0, i + 1))]);
    // The fresh shuffle must not open with the line that closed the last one.
    if (_left.size() > 1 && _last >= 0 && _all[size_t(_left[0])] == _all[size_t(_last)]) std::swap(_left[0], _left[1]);
  }
  // Kept as an index and left alone by a refill, which is how the next shuffle can be compared
  // with this line.
  _last = _left.front();
  _left.erase(_left.begin());
  return _all[size_t(_last)];
}

// _last must go too: left set, it could swap the first two lines of the next shuffle, and the same
// random draws would give another order.
void LineDeck::Reset() {
  _left.clear();
  _last = -1;
}

LineDeck& Lines::Help() {
  static LineDeck deck(Copy(LineTables::Help));
  return deck;
}

LineDeck& Lines::Thanks() {
  static LineDeck deck(Copy(LineTables::Thanks));
  return deck;
}

LineDeck& Lines::HelpBy(RoomType t) {
  static std::array<LineDeck, RoomTypeCount> decks = [] {
    std::array<LineDeck, RoomTypeCount> d;
    for (int i = 0; i < RoomTypeCount; ++i) d[size_t(i)] = LineDeck(Copy(LineTables::HelpBy[size_t(i)]));
    return d;
  }();
  // The check comes before the indexing, since a RoomType cast from a stray number would read
  // outside the array.
  return ValidType(t) ? decks[size_t(t)] : Help();
}

LineDeck& Lines::ThanksBy(RoomType t) {
  static std::array<LineDeck, RoomTypeCount> decks = [] {
    std::array<LineDeck, RoomTypeCount> d;
    for (int i = 0; i < RoomTypeCount; ++i) d[size_t(i)] = LineDeck(Copy(LineTables::ThanksBy[size_t(i)]));
    return d;
  }();
  return ValidType(t) ? decks[size_t(t)] : Thanks();
}

// A deck not used yet gets built here, which draws no random numbers.
void Lines::Reset() {
  Help().Reset();
  Thanks().Reset();
  for (int t = 0; t < RoomTypeCount; ++t) {
    HelpBy(RoomType(t)).Reset();
    ThanksBy(RoomType(t)).Reset();
  }
}

// Only the deck that is chosen moves on. For a type out of range both branches end in the general
// deck.
const std::string& Lines::HelpFor(RoomType t) { return Rand::Value() < 0.5f ? HelpBy(t).Next() : Help().Next(); }

const std::string& Lines::ThanksFor(RoomType t) {
  return Rand::Value() < 0.5f ? ThanksBy(t).Next() : Thanks().Next();
}

// Works on bytes. In "{0}이/가!" the slot takes bytes 0 to 2 and the seven-byte particle 3 to 9, so
// the loop goes on at "!".
std::string Quips::Fill(std::string_view t, std::string_view a0, std::string_view a1) {
  // A particle written after a slot in both its forms takes the one its word wants.
  struct Mark {
    std::string_view Text;
    Korean::Particle P;
  };
  static constexpr Mark Marks[] = {{"(으)로", Korean::Particle::Euro}, {"을/를", Korean::Particle::Eul},
                                   {"이/가", Korean::Particle::I},      {"은/는", Korean::Particle::Eun},
                                   {"과/와", Korean::Particle::Gwa},    {"(이)다", Korean::Particle::Ida}};
  std::string out;
  out.reserve(t.size() + a0.size() + a1.size());
  for (size_t i = 0; i < t.size(); ++i) {
    // The length test comes before t[i + 2] is read; an unfinished brace or "{2}" is copied as
    // plain text.
    if (t[i] == '{' && i + 2 < t.size() && t[i + 2] == '}' && (t[i + 1] == '0' || t[i + 1] == '1')) {
      const std::string_view word = t[i + 1] == '0' ? a0 : a1;
      out += word;
      i += 2;
      for (const Mark& m : Marks)
        if (t.substr(i + 1).starts_with(m.Text)) {
          out += Korean::Form(word, m.P);
          i += m.Text.size();
          break;
        }
    } else {
      out += t[i];
    }
  }
  return out;
}

// The temporary from to_string lives until the whole call ends, so the view of it stays valid
// inside Fill.
std::string Quips::FloorClear(int floor) { return PickFill(LineTables::FloorClear, std::to_string(floor)); }
std::string Quips::BuildingClear(std::string_view building) { return PickFill(LineTables::BuildingClear, building); }
std::string Quips::BossClear(int lv) { return PickFill(LineTables::BossClear, std::to_string(lv)); }
std::string Quips::NewItem(std::string_view tool) { return PickFill(LineTables::NewItem, tool); }
std::string Quips::Unlock(std::string_view name) { return PickFill(LineTables::Unlock, name); }
std::string Quips::Join(int n, int max) {
  return PickFill(LineTables::Join, std::to_string(n), std::to_string(max));
}
std::string Quips::BossAppear() { return PickFill(LineTables::BossAppear, {}); }

}  // namespace sb
