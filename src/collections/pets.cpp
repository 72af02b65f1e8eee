// Pets: eight animal friends called at random for acorns or gems. A pet met again
// gains a level up to 10; two can be brought along, and those two raise the squad's
// power, spray speed and coins and trot after the ducks.
#include <algorithm>

#include "base/fmt.h"
#include "core/game.h"
#include "model/room.h"
#include "platform/random.h"
#include "presentation/art.h"
#include "presentation/sfx.h"

namespace sb {

// Draws in two steps: the rarity from running sums of RarityChance, then one of the pets of that
// rarity. Adding a pet to a rarity therefore thins out its neighbours' chances, not those of other
// rarities.
int Game::RollPet() const {
  const float u = Rand::Value();
  // Stays 3 when u lies past the last sum, which rounding of the floats can cause.
  int rarity = 3;
  float sum = 0;
  for (int r = 0; r < 4; ++r) {
    sum += RarityChance[size_t(r)];
    if (u < sum) {
      rarity = r;
      break;
    }
  }
  // The top 2 percent of rolls give rarity 3 whatever the sums above chose.
  if (u >= 0.98f) rarity = 3;
  // Room for eight pets, as in _petLv; a longer Pets table needs both to grow.
  int ids[8], n = 0;
  for (int i = 0; i < int(Pets.size()); ++i)
    if (Pets[size_t(i)].Rarity == rarity) ids[n++] = i;
  return n > 0 ? ids[Rand::Range(0, n)] : 0;
}

// The price is checked and taken before the roll, and a false return means nothing was changed or
// saved. At the top level the refund is in acorns even if gems paid for the call.
bool Game::CallPet(bool gems) {
  if (gems) {
    if (_economy._gems < PetGemCost) return false;
    SpendGems(PetGemCost);
  } else {
    if (_pets._snacks < PetSnackCost) return false;
    _pets._snacks -= PetSnackCost;
  }
  const int a = RollPet();
  SB_ASSERT(a >= 0 && a < int(Pets.size()));
  int& lv = _pets._petLv[size_t(a)];
  // Must be read before the level goes up: lv refers into _petLv, so afterwards a new friend would
  // look like an old one.
  const bool fresh = lv <= 0;
  // A friend already at the top level sends back half an acorn call instead.
  if (lv >= PetMaxLv) _pets._snacks += 15;
  else lv = std::max(lv, 0) + 1;
  const PetDef& p = Pets[size_t(a)];
  SB_ASSERT(p.Rarity >= 0 && p.Rarity < int(RarityCol.size()));
  std::string text;
  // A new friend takes the first empty slot by itself; with both taken it is only owned, until
  // TogglePet brings it along.
  if (fresh) {
    if (_pets._petOn[0] < 0) _pets._petOn[0] = a;
    else if (_pets._petOn[1] < 0) _pets._petOn[1] = a;
    text = "새 친구! " + std::string(p.Name);
  } else {
    text = std::string(p.Name) + " Lv." + std::to_string(lv) + "!";
  }
  RefreshPets();
  CutIn(text, RarityCol[size_t(p.Rarity)], 1.2f, true, std::nullopt);
  if (_sfx) _sfx->Play(Sfx::Buy, 0.9f, 0, 1 + 0.12f * float(p.Rarity));
  Log("pet", std::string(p.Name) + " " + std::to_string(lv));
  Save();
  return true;
}

void Game::TogglePet(int i) {
  if (i < 0 || i >= int(Pets.size()) || _pets._petLv[size_t(i)] <= 0) return;
  // Looking for the pet in both slots first keeps it from filling two. With both taken by others
  // the second gives way: toggling 7 on {2, 5} leaves {2, 7}.
  if (_pets._petOn[0] == i) _pets._petOn[0] = -1;
  else if (_pets._petOn[1] == i) _pets._petOn[1] = -1;
  else if (_pets._petOn[0] < 0) _pets._petOn[0] = i;
  else _pets._petOn[1] = i;
  RefreshPets();
  if (_sfx) _sfx->Play(Sfx::Buy, 0.5f, 0, 1.3f);
  Save();
}

// The member pointer lets one loop serve every bonus field. Each pet brought along adds its value
// times its level: a value of 2 at levels 3 and 5 gives 6 + 10 = 16, and empty slots add nothing.
float Game::PetSum(float PetDef::*f) const {
  float sum = 0;
  for (int id : _pets._petOn)
    if (id >= 0 && id < int(Pets.size()) && _pets._petLv[size_t(id)] > 0)
      sum += Pets[size_t(id)].*f * float(_pets._petLv[size_t(id)]);
  return sum;
}

std::string Game::PetEffect(int p, int lv) {
  if (p < 0 || p >= int(Pets.size())) return {};
  const PetDef& d = Pets[size_t(p)];
  // A pet not met yet is described as if at level 1.
  const float k = float(std::max(lv, 1));
  std::string out;
  auto add = [&](const char* name, float v) {
    if (v <= 0) return;
    if (!out.empty()) out += " · ";
    out += std::string(name) + " +" + Fmt::Fixed(v * k, 0) + "%";
  };
  add("화력", d.Atk);
  add("분사", d.Spd);
  add("코인", d.Coin);
  return out;
}

// Brings the figures in line with _petOn. A figure whose id still matches is left alone, so
// calling this again doesn't throw a walking pet back to its start.
void Game::RefreshPets() {
  for (int s = 0; s < 2; ++s) {
    std::optional<PetActor>& actor = _pets._petActors[size_t(s)];
    const int id = _pets._petOn[size_t(s)];
    if (actor && actor->Id != id) {
      actor->Destroy();
      actor.reset();
    }
    if (actor || _squadState._squad.empty() || id < 0 || id >= int(Pets.size()) ||
        _pets._petLv[size_t(id)] <= 0)
      continue;
    // The three frame pictures, all or nothing; without them the pet is drawn from shapes.
    std::vector<SpritePtr> frames;
    if (auto f = Art::Frames("pet/pet_" + std::to_string(id) + "_f", 3)) frames = std::move(*f);
    // Both start beside the first duck, 0.8 and 1.4 to its left, so they don't appear on top of
    // each other.
    const Vec2 at = _squadState._squad[0].Pos + Vec2(-0.8f - 0.6f * float(s), -0.3f);
    actor.emplace(id, std::move(frames), _fire._room ? _fire._room->Clamp(at) : at);
  }
}

void Game::TickPets(float dt) {
  if (_squadState._squad.empty()) return;
  for (int s = 0; s < 2; ++s) {
    std::optional<PetActor>& actor = _pets._petActors[size_t(s)];
    if (!actor) continue;
    // The second pet follows the second duck, or the only one when the squad has a single member.
    const Member& m = _squadState._squad[size_t(std::min(s, int(_squadState._squad.size()) - 1))];
    const float face = m.Duck.Facing();
    // The goal lies behind the duck's back. With face = 1 the first pet aims for (-1.05, -0.55)
    // from the duck and the second for (-1.4, -0.8), which keeps them apart even behind the same
    // duck.
    const Vec2 goal = m.Pos + Vec2(-(1.05f + 0.35f * float(s)) * face, -0.55f - 0.25f * float(s));
    actor->Tick(dt, goal, _fire._room.get());
  }
}

}  // namespace sb
