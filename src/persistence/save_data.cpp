// Reading a stored record: parsing, and bringing every value into what the game holds.
#include "persistence/save_data.h"

#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "model/tiers.h"
#include "model/tools.h"

namespace sb {

namespace {

using Repairs = std::vector<std::string>*;

void Note(Repairs repairs, std::string_view what) {
  if (repairs) repairs->emplace_back(what);
}

// An integer outside lo..hi is moved to the nearest end.
template <class T>
void Clamp(T& v, T lo, T hi, const char* key, Repairs repairs) {
  if (v >= lo && v <= hi) return;
  Note(repairs, std::string(key) + " " + std::to_string(v) + " clamped");
  v = std::clamp(v, lo, hi);
}

// A currency or an amount: finite and not negative, else its default.
void Amount(double& v, const char* key, Repairs repairs) {
  if (std::isfinite(v) && v >= 0) return;
  Note(repairs, std::string(key) + " was not a finite amount; reset to 0");
  v = 0;
}

// A timer in seconds: not negative (a float field never reads an infinity).
void Seconds(float& v, const char* key, Repairs repairs) {
  if (std::isfinite(v) && v >= 0) return;
  Note(repairs, std::string(key) + " was no time left; reset to 0");
  v = 0;
}

void ClampAll(std::vector<int>& values, int lo, int hi, const char* key, Repairs repairs) {
  for (int& v : values) Clamp(v, lo, hi, key, repairs);
}

bool ItemFits(const ItemData& it) {
  return Tools::IsValid(Tool(it.tool)) && it.tier >= 0 && it.tier <= Tiers::Max;
}

// Ids of a table of `count` entries, each used at most once; others become -1.
void UniqueIds(std::vector<int>& ids, int count, const char* key, Repairs repairs) {
  for (size_t i = 0; i < ids.size(); ++i) {
    int id = ids[i];
    if (id == -1) continue;
    bool bad = id < 0 || id >= count;
    for (size_t j = 0; j < i && !bad; ++j) bad = ids[j] == id;
    if (!bad) continue;
    Note(repairs, std::string(key) + " entry " + std::to_string(i) + " (" + std::to_string(id) + ") emptied");
    ids[i] = -1;
  }
}

// Gear triples: a piece of an unknown kind, tier or stat is dropped (its slot, in the
// equipped list, stays empty), so it can never index the seen bits or the strengths.
void CheckGear(std::vector<int>& triples, const char* key, Repairs repairs) {
  for (size_t i = 0; i + 2 < triples.size(); i += 3) {
    int kind = triples[i], tier = triples[i + 1], stat = triples[i + 2];
    if (kind < 0) continue;  // an empty slot
    if (kind < SaveLimits::GearKinds && tier >= SaveLimits::GearMinTier && tier <= Tiers::Max && stat >= 0 &&
        stat < SaveLimits::GearStats)
      continue;
    Note(repairs, std::string(key) + " piece (" + std::to_string(kind) + ", " + std::to_string(tier) + ", " +
                      std::to_string(stat) + ") dropped");
    triples[i] = triples[i + 1] = triples[i + 2] = -1;
  }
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
  if (!FromJson(text, out)) return {"not a JSON object"};
  if (out.stage <= 0) return {"stage " + std::to_string(out.stage) + " is not a stage"};
  CheckRecord(out, repairs);
  return {};
}

void CheckRecord(SaveData& d, std::vector<std::string>* repairs) {
  using namespace SaveLimits;
  constexpr int Big = MaxLevel;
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
  if (d.buffs)
    for (float& t : *d.buffs) Seconds(t, "buffs", repairs);
  if (d.mis) ClampAll(*d.mis, 0, Big, "mis", repairs);
  if (int bits = d.misClaimed & MisClaimedMask; bits != d.misClaimed) {
    Note(repairs, "misClaimed bits beyond the six missions cleared");
    d.misClaimed = bits;
  }
  if (int bits = d.skins & ((1 << SkinCount) - 1); bits != d.skins) {
    Note(repairs, "skins bits beyond the wardrobe cleared");
    d.skins = bits;
  }
  if (d.gearSeen)
    for (int64_t& bits : *d.gearSeen)
      if (int64_t kept = bits & GearSeenMask; kept != bits) {
        Note(repairs, "gearSeen bits beyond tier 62 cleared");
        bits = kept;
      }

  for (auto& entry : d.squad)
    if (entry && !ItemFits(*entry)) {
      Note(repairs, "squad item (" + std::to_string(entry->tool) + ", " + std::to_string(entry->tier) + ") dropped");
      entry.reset();
    }
  size_t bagBefore = d.bag.size();
  std::erase_if(d.bag, [](const std::optional<ItemData>& e) { return e && !ItemFits(*e); });
  if (d.bag.size() != bagBefore) Note(repairs, std::to_string(bagBefore - d.bag.size()) + " bag items dropped");
  size_t dexBefore = d.dex.size();
  std::erase_if(d.dex, [](int code) {
    return code < 0 || code / 10 >= Tools::Count || code % 10 >= Tiers::MajorCount;
  });
  if (d.dex.size() != dexBefore) Note(repairs, std::to_string(dexBefore - d.dex.size()) + " collection codes dropped");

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
  if (d.gear) CheckGear(*d.gear, "gear", repairs);
  if (d.gearOn) CheckGear(*d.gearOn, "gearOn", repairs);
}

}  // namespace sb
