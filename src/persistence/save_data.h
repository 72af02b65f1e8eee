// The stored form of a player's progress: one JSON record in the key-value store.
//
// The fields are the record's keys in the order they are written. Their initial values
// are a new record's, and also what a key absent from a stored record reads as; an
// empty optional array is an absent one (the live state then keeps its own defaults).
// Nothing here knows the live game: Game fills a record in Save and applies one in
// TryLoad. The checks below are the only gate between stored bytes and the live state.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_record.h"

namespace sb {

// A bag item or a duck's tool as stored: the tool's number and its tier.
struct ItemData {
  int tool = 0;
  int tier = 0;
};
SB_RECORD(ItemData, tool, tier)

struct SaveData {
  int version = 1;
  double coins = 0;
  double gems = 0;
  double rate = 0;
  std::vector<int> lv = {0, 0, 0};
  int stage = 0;
  int chapter = 0;
  int floor = 0;
  int boxes = 0;
  std::vector<std::optional<ItemData>> squad;
  std::vector<std::optional<ItemData>> bag;
  int64_t savedAt = 0;
  bool farm = false;
  double seeds = 0;
  std::vector<int> perm = {0, 0, 0};
  int best = 0;
  float siren = 0;
  std::optional<std::vector<float>> buffs;
  std::vector<int> dex;
  int bossLv = 1;
  int seen = 0;
  float autoUp = 0;
  int skins = 0;
  std::optional<std::vector<int>> skinOn;
  std::optional<std::vector<int>> neckOn;
  std::optional<std::vector<int>> petLv;
  std::optional<std::vector<int>> petOn;
  double snacks = 0;
  int trainTickets = 0;
  int64_t trainDay = 0;
  std::optional<std::vector<int>> mis;
  int misClaimed = 0;
  int64_t misDay = 0;
  int forestLv = 1;
  int forestTickets = 0;
  int64_t forestDay = 0;
  std::optional<std::vector<int>> gear;
  std::optional<std::vector<int>> gearOn;
  std::optional<std::vector<int64_t>> gearSeen;
  int defendLv = 1;
  int defendTickets = 0;
  int64_t defendDay = 0;
  int64_t supplyDay = 0;
  int prestAdUsed = 0;
  int64_t prestAdDay = 0;
};
SB_RECORD(SaveData, version, coins, gems, rate, lv, stage, chapter, floor, boxes, squad, bag, savedAt, farm,
          seeds, perm, best, siren, buffs, dex, bossLv, seen, autoUp, skins, skinOn, neckOn, petLv, petOn,
          snacks, trainTickets, trainDay, mis, misClaimed, misDay, forestLv, forestTickets, forestDay, gear,
          gearOn, gearSeen, defendLv, defendTickets, defendDay, supplyDay, prestAdUsed, prestAdDay)

// What the game may hold, and so what a stored record is trimmed to when it is read.
namespace SaveLimits {
constexpr int GearKinds = 2;       // 0 water fairy, 1 ride
constexpr int GearMinTier = 1;     // gear starts at tier 1 and merges up to 18
constexpr int GearStats = 3;       // 0, 1, 2
constexpr int PetCount = 8;
constexpr int PetMaxLv = 10;
constexpr int SkinCount = 24;      // wardrobe items 0 to 23
constexpr int64_t GearSeenMask = INT64_MAX;  // tiers 0 to 62
constexpr int MisClaimedMask = 0x3F;                      // five missions and the bonus
// Far above anything play reaches, low enough that a level or count plus one stays an int.
constexpr int MaxLevel = 1'000'000;
// How many entries each list of the live state holds. A longer stored list is cut to
// its first entries, which are all the game would take of it.
constexpr size_t CardLevels = 3;  // lv
constexpr size_t PermLevels = 3;  // perm
constexpr size_t BuffTimers = 3;  // buffs
constexpr size_t DuckSlots = 3;   // skinOn, neckOn and squad: one entry per duck
constexpr size_t PetSlots = 2;    // petOn
constexpr size_t Missions = 5;    // mis
constexpr size_t GearSlots = 6;   // gearOn: three fairies, then three rides
// Play never fills the bag or the gear bag past 20 (Game::BagSize, GearBagSize); these
// keep every item any version could have written, and stop a list of millions from
// weighing on each frame and save.
constexpr size_t MaxBagItems = 1000;
constexpr size_t MaxGearPieces = 1000;
// The highest card level whose price, strength and reward are finite numbers (with the
// tuning in force): no level above it can ever be bought.
int MaxCardLevel();
}  // namespace SaveLimits

// Why a stored text is no usable record; empty when it is one.
struct RecordProblem {
  std::string Why;
  explicit operator bool() const { return !Why.empty(); }
};

// Parses a stored text into `out` (a fresh record) and checks it: a text that is no
// JSON object, or whose stage is 0 or less, is unreadable. Otherwise every value is
// brought into range (see CheckRecord) and `repairs` lists what had to change.
RecordProblem ParseRecord(std::string_view text, SaveData& out, std::vector<std::string>* repairs = nullptr);

// Brings every value of a readable record into what the game can hold: lists longer
// than the live state are cut to their first entries, items and gear of an unknown
// tool, kind or tier are dropped (squad entries become empty so the others keep their
// ducks), bad or repeated pet slots and worn items become -1, levels, counts and
// currencies are clamped, numbers that are not finite take their defaults. Work and
// notes grow with the record, never faster: each kind of change to a list is one note
// in `repairs` (when given) that counts the entries, so the notes stay a few lines.
void CheckRecord(SaveData& d, std::vector<std::string>* repairs = nullptr);

// Applying a record: each subsystem copies its arrays with this.
// Copies the first min(stored, live) entries; the live array keeps its size and its
// values beyond them.
template <class Live, class Stored>
void CopyFirst(Live& live, const Stored& stored) {
  size_t n = std::min(live.size(), stored.size());
  for (size_t i = 0; i < n; ++i) live[i] = typename Live::value_type(stored[i]);
}

template <class Live, class Stored>
void CopyFirst(Live& live, const std::optional<Stored>& stored) {
  if (stored) CopyFirst(live, *stored);
}

}  // namespace sb
