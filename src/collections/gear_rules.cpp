// Gear: water fairies and rides. Pieces are drawn for acorns or gems into the gear
// bag, merge in pairs of one tier into the next, and sit in three slots per kind, one
// per squad position. Every change of the bag or the slots saves at once.
#include <algorithm>
#include <cmath>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "platform/random.h"
#include "presentation/art.h"
#include "presentation/sfx.h"

namespace sb {

namespace {

// NewT is left out on purpose of the comparison: TickGear counts it down, so a listed copy would
// stop matching its own piece within a frame.
bool SamePiece(const Gear& a, const Gear& b) { return a.Kind == b.Kind && a.Tier == b.Tier && a.Stat == b.Stat; }

int ClampedMajor(int tier) { return std::clamp(Tiers::Major(tier), 0, 5); }

}  // namespace

// Each tier multiplies the bonus by 1.45: tier 1 gives 20, tier 2 gives 29, tier 3 gives 42.05.
float Game::GearPct(const Gear& g) { return 20.f * std::pow(1.45f, float(g.Tier - 1)); }

// Bonuses add up rather than multiply, and empty slots count nothing: two tier-1 pieces and one
// tier-2 piece of the same stat give 20 + 20 + 29 = 69.
float Game::GearSum(const GearSlots& on, int stat) {
  float sum = 0;
  for (const auto& g : on)
    if (g && g->Stat == stat) sum += GearPct(*g);
  return sum;
}

// For display only: rides with stat 0 or 1 are scaled by RunK here, while GearSum adds the
// unscaled GearPct.
float Game::GearShown(const Gear& g) {
  const float pct = GearPct(g);
  return g.Kind == 1 && (g.Stat == 0 || g.Stat == 1) ? pct * RunK : pct;
}

std::string Game::GearName(const Gear& g) {
  const size_t m = size_t(ClampedMajor(g.Tier));
  return std::string(g.Kind == 1 ? TubeNames[m] : FairyNames[m]);
}

std::string Game::GearEffect(const Gear& g) {
  const size_t s = size_t(std::clamp(g.Stat, 0, 2));
  // Past four digits the bonus is written as the counters write big amounts.
  const double v = GearShown(g);
  return std::string(g.Kind == 1 ? TubeStat[s] : FairyStat[s]) + " +" + (v < 1e4 ? Fmt::Fixed(v, 0) : Fmt::Num(v)) + "%";
}

// Looks for the exact tier's picture first, then one for the whole star colour. A null result is
// normal, and RefreshGearVisuals then draws shapes. One probe picture decides which set all rides
// use.
SpritePtr Game::GearSprite(const Gear& g) {
  std::string base = "fairy/fairy";
  if (g.Kind == 1) base = Art::Load("ride/ride_0_1") ? "ride/ride" : "tube/tube";
  const std::string m = base + "_" + std::to_string(ClampedMajor(g.Tier));
  if (SpritePtr sp = Art::Load(m + "_" + std::to_string(Tiers::Minor(g.Tier)))) return sp;
  return Art::Load(m);
}

// Each kind has one 64-bit mask with a bit per tier, so tier 5 sets the value 32. The limit of 62
// keeps the shift clear of the sign bit.
void Game::SeeGear(const Gear& g) {
  if (g.Kind < 0 || g.Kind > 1 || g.Tier < 0 || g.Tier > 62) return;
  _gear._gearSeen[size_t(g.Kind)] |= int64_t(1) << g.Tier;
}

bool Game::SeenGear(int kind, int tier) const {
  if (kind < 0 || kind > 1 || tier < 0 || tier > 62) return false;
  return ((_gear._gearSeen[size_t(kind)] >> tier) & 1) != 0;
}

// Everything that can refuse the draw is checked before the price is taken, so a false return
// costs nothing. The new piece may leave the bag at once, since AutoEquipGear fills empty slots
// from it.
bool Game::DrawGear(int kind) {
  if (kind < 0 || kind > 1 || int(_gear._gearBag.size()) >= GearBagSize) return false;
  if (kind == 1) {
    if (_economy._gems < TubeCost) return false;
    SpendGems(TubeCost);
  } else {
    if (_pets._snacks < FairyCost) return false;
    _pets._snacks -= FairyCost;
  }
  Gear g;
  g.Kind = kind;
  g.Tier = 1;
  g.Stat = Rand::Range(0, 3);
  g.NewT = 1.5f;
  _gear._gearBag.push_back(g);
  SeeGear(g);
  AutoEquipGear(kind);
  CutIn(GearName(g) + " " + Tiers::Stars(1) + " 왔다!", Tiers::Color(1), 0.8f, false, std::nullopt);
  Log("gear", std::to_string(kind) + " 1 " + std::to_string(g.Stat));
  Save();
  return true;
}

// Fills empty slots only and never replaces a worn piece, however much better the bag's is. The
// highest tier goes first; among equals the earliest in the bag wins.
void Game::AutoEquipGear(int kind) {
  GearSlots& on = GearOn(kind);
  for (int i = 0; i < 3; ++i) {
    if (on[size_t(i)]) continue;
    int best = -1;
    for (int k = 0; k < int(_gear._gearBag.size()); ++k)
      if (_gear._gearBag[size_t(k)].Kind == kind &&
          (best < 0 || _gear._gearBag[size_t(k)].Tier > _gear._gearBag[size_t(best)].Tier))
        best = k;
    if (best < 0) break;
    on[size_t(i)] = _gear._gearBag[size_t(best)];
    _gear._gearBag.erase(_gear._gearBag.begin() + best);
  }
  RefreshGearVisuals();
}

void Game::GearMergeCutIn(const Gear& made, int oldTier) {
  if (Tiers::Major(made.Tier) > Tiers::Major(oldTier))
    CutIn(GearName(made) + " 등장!", Tiers::Color(made.Tier), 0.9f, true, std::nullopt);
}

// Merges within the bag first, then upgrades the slots from what is left; worn pieces take no part
// in the merging. The scan restarts after each merge because the result lands at the end and may
// pair again: four tier-1 pieces become two of tier 2, then one of tier 3.
void Game::MergeGear(int kind) {
  if (kind < 0 || kind > 1) return;
  for (bool found = true; found;) {
    found = false;
    for (size_t i = 0; i < _gear._gearBag.size() && !found; ++i) {
      const Gear& a = _gear._gearBag[i];
      if (a.Kind != kind || a.Tier > Tiers::Max - 1) continue;
      for (size_t j = i + 1; j < _gear._gearBag.size(); ++j) {
        const Gear& b = _gear._gearBag[j];
        if (b.Kind != kind || b.Tier != a.Tier) continue;
        Gear made;
        made.Kind = kind;
        made.Tier = a.Tier + 1;
        made.Stat = Rand::Value() < 0.5f ? a.Stat : b.Stat;
        made.NewT = 1.5f;
        // The later index goes first so that i still points at its piece. From here on a and b no
        // longer refer to the merged pieces, so made must be complete and the old tier is worked
        // out from it.
        _gear._gearBag.erase(_gear._gearBag.begin() + long(j));
        _gear._gearBag.erase(_gear._gearBag.begin() + long(i));
        _gear._gearBag.push_back(made);
        SeeGear(made);
        GearMergeCutIn(made, made.Tier - 1);
        // "gearmerge" is a merge made by hand in the panel; the merge-all button's are its own.
        Log("gearmergeall", std::to_string(kind).append(" ").append(std::to_string(made.Tier)));
        found = true;
        break;
      }
    }
  }
  GearSlots& on = GearOn(kind);
  // A replaced piece returns to the bag and can serve a later slot. With tiers 3, 2 and an empty
  // slot worn and a 5 in the bag, the 5 pushes out the 3, the 3 pushes out the 2, and the 2 fills
  // the empty slot.
  for (int s = 0; s < 3; ++s) {
    int best = -1;
    for (int k = 0; k < int(_gear._gearBag.size()); ++k)
      if (_gear._gearBag[size_t(k)].Kind == kind &&
          (best < 0 || _gear._gearBag[size_t(k)].Tier > _gear._gearBag[size_t(best)].Tier))
        best = k;
    if (best < 0) break;
    std::optional<Gear>& slot = on[size_t(s)];
    if (slot && slot->Tier >= _gear._gearBag[size_t(best)].Tier) continue;
    const Gear in = _gear._gearBag[size_t(best)];
    _gear._gearBag.erase(_gear._gearBag.begin() + best);
    if (slot) _gear._gearBag.push_back(*slot);
    slot = in;
  }
  RefreshGearVisuals();
  if (_sfx) _sfx->Play(Sfx::Boom, 0.45f, 0, 1.4f);
  Save();
}

// Keeps each piece's bag index beside a copy of it, which lets GearAct notice when the bag has
// changed since the list was made.
Game::GearList Game::ShownGear(int kind) const {
  GearList list;
  for (int k = 0; k < int(_gear._gearBag.size()); ++k)
    if (_gear._gearBag[size_t(k)].Kind == kind) list.push_back({k, _gear._gearBag[size_t(k)]});
  return list;
}

// Moves or merges a source onto a target. fb and tb are positions in list, not in the bag; fs and
// ts are slots; -1 means unused, and a list entry wins over a slot. The list and the slots must
// belong to one kind, as kinds are not compared here.
bool Game::GearAct(const GearList& list, GearSlots& on, int fb, int fs, int tb, int ts) {
  // An entry is good only while it still names the same piece of the bag.
  auto entryOk = [&](int e) {
    if (e < 0 || e >= int(list.size())) return false;
    const GearRef& r = list[size_t(e)];
    return r.Bag >= 0 && r.Bag < int(_gear._gearBag.size()) &&
           SamePiece(_gear._gearBag[size_t(r.Bag)], r.Piece);
  };
  if ((fb >= 0 && !entryOk(fb)) || (tb >= 0 && !entryOk(tb)) || fb < -1 || tb < -1 || fs < -1 || ts < -1 ||
      fs > 2 || ts > 2)
    return false;
  if (fb < 0 && fs < 0) return false;

  // Copies, not references: the bag and the slots are changed below while a and b are still being
  // read.
  const std::optional<Gear> a =
      fb >= 0 ? std::optional<Gear>(_gear._gearBag[size_t(list[size_t(fb)].Bag)]) : on[size_t(fs)];
  if (tb < 0 && ts < 0) {
    RefreshGearVisuals();
    Save();
    return true;
  }
  const std::optional<Gear> b =
      tb >= 0 ? std::optional<Gear>(_gear._gearBag[size_t(list[size_t(tb)].Bag)]) : on[size_t(ts)];
  // Only the source has to hold a piece; an empty target slot simply receives it.
  if (!a) return false;
  if ((fb >= 0 && fb == tb) || (fs >= 0 && fs == ts)) return false;

  // Takes the bag pieces out highest index first, so the lower index stays right.
  auto takeBag = [&](std::initializer_list<int> entries) {
    std::vector<int> idx;
    for (int e : entries)
      if (e >= 0) idx.push_back(list[size_t(e)].Bag);
    std::sort(idx.rbegin(), idx.rend());
    for (int k : idx) _gear._gearBag.erase(_gear._gearBag.begin() + k);
  };

  // Unlike MergeGear, which picks either stat at random, the target's stat is kept. The result
  // goes to the bag if both came from there, otherwise to the target slot, or to the source slot
  // when a worn piece was dropped on a bag piece.
  if (b && b->Tier == a->Tier && a->Tier <= Tiers::Max - 1) {
    Gear made;
    made.Kind = a->Kind;
    made.Tier = a->Tier + 1;
    made.Stat = b->Stat;
    made.NewT = 1.5f;
    if (fs >= 0) on[size_t(fs)].reset();
    if (ts >= 0) on[size_t(ts)].reset();
    takeBag({fb, tb});
    if (fb >= 0 && tb >= 0) _gear._gearBag.push_back(made);
    else if (ts >= 0) on[size_t(ts)] = made;
    else on[size_t(fs)] = made;
    SeeGear(made);
    GearMergeCutIn(made, a->Tier);
    if (_sfx) _sfx->Play(Sfx::Clear, 0.7f, 0, 1.3f);
    Log("gearmerge", std::to_string(made.Kind) + " " + std::to_string(made.Tier));
    RefreshGearVisuals();
    Save();
    return true;
  }

  if (fb >= 0 && tb >= 0) return true;  // bag piece on bag piece: nothing moves
  if (fs >= 0 && tb >= 0) {
    const Gear piece = *b;
    takeBag({tb});
    _gear._gearBag.push_back(*a);
    on[size_t(fs)] = piece;
  } else if (fs >= 0) {
    // Also covers an empty target: the swap then moves the piece and leaves the source slot empty.
    std::swap(on[size_t(fs)], on[size_t(ts)]);
  } else {
    // Leaving the bag before the worn piece enters it means the bag never grows, so no room check
    // is needed.
    takeBag({fb});
    if (on[size_t(ts)]) _gear._gearBag.push_back(*on[size_t(ts)]);
    on[size_t(ts)] = *a;
  }
  if (_sfx) _sfx->Play(Sfx::Buy, 0.6f, 0, 1.2f);
  RefreshGearVisuals();
  Save();
  return true;
}

// Needs a free place in the bag, since nothing comes out in exchange.
bool Game::UnequipGear(GearSlots& on, int slot) {
  if (slot < 0 || slot > 2 || !on[size_t(slot)] || int(_gear._gearBag.size()) > GearBagSize - 1) return false;
  _gear._gearBag.push_back(*on[size_t(slot)]);
  on[size_t(slot)].reset();
  RefreshGearVisuals();
  Save();
  return true;
}

bool Game::AutoGear(int r, bool rides, bool& rideRaised) {
  // A draw and the merge after it go together, fairies for acorns and rides for gems;
  // the wardrobe, which spends gems too, waits for a frame without a ride draw. A full
  // gear bag takes no draw, and then no merge either.
  bool raised = false;
  for (int kind = 0; kind < 2; ++kind) {
    const bool due = kind == 0 ? _pets._snacks >= FairyCost && r > 20 : rides && _economy._gems >= 200 && r > 22;
    // A fairy draw raised in this pass already counts as one piece, so with a single place left
    // the ride draw is held back.
    if (!due || int(_gear._gearBag.size()) + int(raised) >= GearBagSize) continue;
    Raise({CommandKind::GearDraw, kind});
    Raise({CommandKind::GearMergeAll, kind});
    raised = true;
    rideRaised |= kind == 1;
  }
  // The wardrobe is tried only when no draw was raised, so a fairy draw alone also holds it back
  // for this call.
  return raised || (r > 15 && AutoWardrobe());
}

}  // namespace sb
