// Reading a stored record: parsing, and bringing every value into what the game holds.
#include "persistence/save_data.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"
#include "model/tiers.h"
#include "model/tools.h"

namespace sb {

namespace {

using Repairs = std::vector<std::string>*;

void Append(std::string& out, std::string_view text) { out.append(text); }
template <std::integral T>
void Append(std::string& out, T n) {
  out.append(std::to_string(n));
}

// One note of text and whole numbers, appended part by part (GCC 12 warns of a huge
// memcpy in Release for a literal added to a string temporary); nothing is built when
// no one asked for the notes.
template <class... Parts>
void Note(Repairs repairs, const Parts&... parts) {
  if (!repairs) return;
  std::string& out = repairs->emplace_back();
  (Append(out, parts), ...);
}

// "1 entry", "2 entries".
std::string_view Plural(size_t n, std::string_view one, std::string_view many) { return n == 1 ? one : many; }

// An integer outside lo..hi is moved to the nearest end.
template <class T>
void Clamp(T& v, T lo, T hi, const char* key, Repairs repairs) {
  if (v >= lo && v <= hi) return;
  Note(repairs, key, " ", v, " clamped");
  v = std::clamp(v, lo, hi);
}

// A currency or an amount: finite and not negative, else its default.
void Amount(double& v, const char* key, Repairs repairs) {
  if (std::isfinite(v) && v >= 0) return;
  Note(repairs, key, " was not a finite amount; reset to 0");
  v = 0;
}

// A timer in seconds: not negative (a float field never reads an infinity).
void Seconds(float& v, const char* key, Repairs repairs) {
  if (std::isfinite(v) && v >= 0) return;
  Note(repairs, key, " was no time left; reset to 0");
  v = 0;
}

// A list longer than the live state holds keeps the entries the game would take.
template <class T>
void Cut(std::vector<T>& list, size_t keep, const char* key, Repairs repairs) {
  if (list.size() <= keep) return;
  Note(repairs, key, " held ", list.size(), " entries; cut to ", keep);
  list.erase(list.begin() + std::ptrdiff_t(keep), list.end());
  list.shrink_to_fit();  // the accepted record stays in memory for the whole run
}

template <class T>
void Cut(std::optional<std::vector<T>>& list, size_t keep, const char* key, Repairs repairs) {
  if (list) Cut(*list, keep, key, repairs);
}

void ClampAll(std::vector<int>& values, int lo, int hi, const char* key, Repairs repairs) {
  size_t moved = 0;
  for (int& v : values)
    if (v < lo || v > hi) {
      v = std::clamp(v, lo, hi);
      ++moved;
    }
  if (moved)
    Note(repairs, key, ": ", moved, Plural(moved, " entry", " entries"), " clamped to ", lo, "..", hi);
}

bool ItemFits(const ItemData& it) {
  return Tools::IsValid(Tool(it.tool)) && it.tier >= 0 && it.tier <= Tiers::Max;
}

// Ids of a table of `count` entries, each used at most once; unknown ones and repeats
// of an earlier entry become -1 (empty).
void UniqueIds(std::vector<int>& ids, int count, const char* key, Repairs repairs) {
  std::vector<bool> used(size_t(std::max(count, 0)));
  size_t unknown = 0, repeated = 0;
  for (int& id : ids) {
    if (id == -1) continue;
    if (id < 0 || id >= count) {
      ++unknown;
    } else if (used[size_t(id)]) {
      ++repeated;
    } else {
      used[size_t(id)] = true;
      continue;
    }
    id = -1;
  }
  const std::string_view entries = Plural(unknown + repeated, " entry", " entries");
  if (unknown && repeated)
    Note(repairs, key, ": ", unknown, " unknown and ", repeated, " repeated", entries, " emptied");
  else if (unknown)
    Note(repairs, key, ": ", unknown, " unknown", entries, " emptied");
  else if (repeated)
    Note(repairs, key, ": ", repeated, " repeated", entries, " emptied");
}

// Gear triples: a piece of an unknown kind, tier or stat is dropped (its slot, in the
// equipped list, stays empty), so it can never index the seen bits or the strengths.
void CheckGear(std::vector<int>& triples, const char* key, Repairs repairs) {
  size_t dropped = 0;
  int first[3] = {};
  for (size_t i = 0; i + 2 < triples.size(); i += 3) {
    int kind = triples[i], tier = triples[i + 1], stat = triples[i + 2];
    if (kind < 0) continue;  // an empty slot
    if (kind < SaveLimits::GearKinds && tier >= SaveLimits::GearMinTier && tier <= Tiers::Max && stat >= 0 &&
        stat < SaveLimits::GearStats)
      continue;
    if (dropped++ == 0)
      std::copy(triples.begin() + std::ptrdiff_t(i), triples.begin() + std::ptrdiff_t(i + 3), first);
    triples[i] = triples[i + 1] = triples[i + 2] = -1;
  }
  if (dropped)
    Note(repairs, key, ": ", dropped, Plural(dropped, " piece", " pieces"), " dropped, the first (", first[0],
         ", ", first[1], ", ", first[2], ")");
}

// The gear bag holds pieces only: empty triples and a last one cut short are nothing
// the bag could take, and a piece beyond the bag's bound is none a player owns.
void KeepGearBag(std::vector<int>& triples, Repairs repairs) {
  size_t pieces = 0, out = 0;
  for (size_t i = 0; i + 2 < triples.size(); i += 3) {
    if (triples[i] < 0) continue;
    ++pieces;
    if (pieces > SaveLimits::MaxGearPieces) continue;
    for (size_t k = 0; k < 3; ++k) triples[out + k] = triples[i + k];
    out += 3;
  }
  triples.erase(triples.begin() + std::ptrdiff_t(out), triples.end());
  triples.shrink_to_fit();
  if (pieces > SaveLimits::MaxGearPieces)
    Note(repairs, "gear held ", pieces, " pieces; cut to ", SaveLimits::MaxGearPieces);
}

// The highest n in 0..MaxLevel for which finite(n) holds, finite being true up to some
// point and false beyond it.
template <class F>
int HighestFinite(F finite) {
  int lo = 0, hi = SaveLimits::MaxLevel;
  if (finite(hi)) return hi;
  while (hi - lo > 1) {
    int mid = lo + (hi - lo) / 2;
    (finite(mid) ? lo : hi) = mid;
  }
  return lo;
}

}  // namespace

int SaveLimits::MaxCardLevel() {
  // A level whose price is no finite number can never be bought.
  return HighestFinite([](int lv) {
    return std::isfinite(Config::CardCost(lv)) && std::isfinite(Config::Pressure(lv)) &&
           std::isfinite(Config::Thanks(lv));
  });
}

RecordProblem ParseRecord(std::string_view text, SaveData& out, std::vector<std::string>* repairs) {
  if (!FromJson(text, out, repairs)) return {"not a JSON object"};
  if (out.stage <= 0) return {"stage " + std::to_string(out.stage) + " is not a stage"};
  CheckRecord(out, repairs);
  return {};
}

void CheckRecord(SaveData& d, std::vector<std::string>* repairs) {
  using namespace SaveLimits;
  constexpr int Big = MaxLevel;
  // First the cuts, by position: every check after them looks at what the game takes.
  Cut(d.lv, CardLevels, "lv", repairs);
  Cut(d.perm, PermLevels, "perm", repairs);
  Cut(d.buffs, BuffTimers, "buffs", repairs);
  Cut(d.skinOn, DuckSlots, "skinOn", repairs);
  Cut(d.neckOn, DuckSlots, "neckOn", repairs);
  Cut(d.petLv, size_t(PetCount), "petLv", repairs);
  Cut(d.petOn, PetSlots, "petOn", repairs);
  Cut(d.mis, Missions, "mis", repairs);
  Cut(d.gearSeen, size_t(GearKinds), "gearSeen", repairs);
  Cut(d.squad, size_t(Config::MaxSquad), "squad", repairs);
  Cut(d.gearOn, GearSlots * 3, "gearOn", repairs);

  Amount(d.coins, "coins", repairs);
  Amount(d.gems, "gems", repairs);
  Amount(d.rate, "rate", repairs);
  Amount(d.seeds, "seeds", repairs);
  Amount(d.snacks, "snacks", repairs);
  ClampAll(d.lv, 0, MaxCardLevel(), "lv", repairs);
  ClampAll(d.perm, 0, Big, "perm", repairs);
  // Stages are not capped lower: play itself can climb past where the numbers stay finite.
  Clamp(d.stage, 1, Big, "stage", repairs);
  Clamp(d.best, 0, Big, "best", repairs);
  Clamp(d.boxes, 0, Big, "boxes", repairs);
  Clamp(d.bossLv, -Big, Big, "bossLv", repairs);  // 1 or less reads as 1 in any case
  Clamp(d.forestLv, -Big, Big, "forestLv", repairs);
  Clamp(d.defendLv, -Big, Big, "defendLv", repairs);
  Clamp(d.trainTickets, 0, Big, "trainTickets", repairs);
  Clamp(d.forestTickets, 0, Big, "forestTickets", repairs);
  Clamp(d.defendTickets, 0, Big, "defendTickets", repairs);
  Clamp(d.prestAdUsed, 0, Big, "prestAdUsed", repairs);
  Seconds(d.siren, "siren", repairs);
  Seconds(d.autoUp, "autoUp", repairs);
  if (d.buffs) {
    size_t reset = 0;
    for (float& t : *d.buffs)
      if (!(std::isfinite(t) && t >= 0)) {
        t = 0;
        ++reset;
      }
    if (reset)
      Note(repairs, "buffs: ", reset, Plural(reset, " timer", " timers"), " with no time left reset to 0");
  }
  if (d.mis) ClampAll(*d.mis, 0, Big, "mis", repairs);
  if (int bits = d.misClaimed & MisClaimedMask; bits != d.misClaimed) {
    Note(repairs, "misClaimed bits beyond the six missions cleared");
    d.misClaimed = bits;
  }
  if (int bits = d.skins & ((1 << SkinCount) - 1); bits != d.skins) {
    Note(repairs, "skins bits beyond the wardrobe cleared");
    d.skins = bits;
  }
  if (d.gearSeen) {
    size_t cleared = 0;
    for (int64_t& bits : *d.gearSeen)
      if (int64_t kept = bits & GearSeenMask; kept != bits) {
        bits = kept;
        ++cleared;
      }
    if (cleared)
      Note(repairs, "gearSeen: bits beyond tier 62 cleared in ", cleared,
           Plural(cleared, " entry", " entries"));
  }

  // A bad squad entry becomes empty, so the others keep their places.
  size_t squadDropped = 0;
  ItemData firstItem;
  for (auto& entry : d.squad)
    if (entry && !ItemFits(*entry)) {
      if (squadDropped++ == 0) firstItem = *entry;
      entry.reset();
    }
  if (squadDropped)
    Note(repairs, "squad: ", squadDropped, Plural(squadDropped, " item", " items"), " dropped, the first (",
         firstItem.tool, ", ", firstItem.tier, ")");
  size_t bagBefore = d.bag.size();
  std::erase_if(d.bag, [](const std::optional<ItemData>& e) { return e && !ItemFits(*e); });
  if (d.bag.size() != bagBefore) Note(repairs, bagBefore - d.bag.size(), " bag items dropped");
  Cut(d.bag, MaxBagItems, "bag", repairs);
  // The collection is a set of codes: a repeat adds nothing, and bounds the list to the
  // codes that exist.
  std::vector<bool> known(size_t(Tools::Count) * 10);
  size_t dexBefore = d.dex.size(), repeats = 0;
  std::erase_if(d.dex, [&](int code) {
    if (code < 0 || code / 10 >= Tools::Count || code % 10 >= Tiers::MajorCount) return true;
    if (!known[size_t(code)]) {
      known[size_t(code)] = true;
      return false;
    }
    ++repeats;
    return true;
  });
  if (d.dex.size() + repeats != dexBefore)
    Note(repairs, dexBefore - d.dex.size() - repeats, " collection codes dropped");
  if (repeats)
    Note(repairs, "dex: ", repeats, Plural(repeats, " repeated code", " repeated codes"), " dropped");

  if (d.petLv) ClampAll(*d.petLv, 0, PetMaxLv, "petLv", repairs);
  if (d.petOn) UniqueIds(*d.petOn, PetCount, "petOn", repairs);
  // A wardrobe item is worn by one duck at a time, as a hat or as a neck piece.
  if (d.skinOn || d.neckOn) {
    std::vector<int> worn = d.skinOn.value_or(std::vector<int>{});
    size_t hats = worn.size();
    if (d.neckOn) worn.insert(worn.end(), d.neckOn->begin(), d.neckOn->end());
    UniqueIds(worn, SkinCount, "skinOn/neckOn", repairs);
    if (d.skinOn) std::copy(worn.begin(), worn.begin() + long(hats), d.skinOn->begin());
    if (d.neckOn) std::copy(worn.begin() + long(hats), worn.end(), d.neckOn->begin());
  }
  if (d.gear) {
    CheckGear(*d.gear, "gear", repairs);
    KeepGearBag(*d.gear, repairs);
  }
  if (d.gearOn) CheckGear(*d.gearOn, "gearOn", repairs);
}

}  // namespace sb
