// The wild animals of the forest: placed among the fires, trembling until a duck is
// near and no fire burns close by, then saved with a hop, a thank-you and acorns.
// Where an animal's pictures are missing it is drawn from shapes instead, so every
// forest has its animals.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "model/nav.h"
#include "model/room.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/sfx.h"
#include "presentation/world.h"

namespace sb {

namespace {

constexpr float WildH = 0.8f, WildLift = 0.35f;
// Both distances are measured from the animal: a duck must be within the first and every live fire
// at least the second away.
constexpr float DuckReach = 4.5f, FireKeepOff = 1.8f;
constexpr Color Ink{0.22f, 0.15f, 0.12f, 1};

Color Lighter(Color c, float t) { return Color::Lerp(c, Color::White(), t); }

}  // namespace

// Gives 4 animals at levels 0 and 1, 5 from level 2, 6 from level 4 and 7 from level 6 on. A
// negative level counts as 0.
int Game::WildTries(int level) { return std::min(std::max(level, 0) / 2, 3) + 4; }

void Game::SpawnWilds() {
  // Animals of an earlier visit go first, so their nodes are not left behind when the list is
  // filled anew.
  ClearWilds();
  if (!_fire._room || _fire._room->FireSpots.empty()) return;
  const int tries = WildTries(_forestState._forestLv);
  _forestState._wilds.reserve(size_t(tries));
  unsigned used = 0;
  // One bit for each kind: five kinds would give 31.
  constexpr unsigned all = (1u << WildKinds.size()) - 1;
  for (int t = 0; t < tries; ++t) {
    // Each kind once per forest, while there are kinds left.
    int k = Rand::Range(0, int(WildKinds.size()));
    // A kind already taken moves on to the next free one, wrapping at the end. Once every bit is
    // set the search would never stop, so it is skipped and kinds may repeat.
    if (used != all)
      while ((used >> k) & 1u) k = (k + 1) % int(WildKinds.size());
    used |= 1u << k;
    const WildKind& kind = WildKinds[size_t(k)];

    const Vec2 spot = _fire._room->FireSpots[size_t(Rand::Range(0, int(_fire._room->FireSpots.size())))];
    // The animal sits within 0.4 of a fire spot, so it usually starts too close to a fire to be
    // saved. Unstick then adjusts the point where the room has a Nav.
    Vec2 p = _fire._room->Clamp(spot + Rand::InsideUnitCircle() * 0.4f);
    if (_fire._room->Nav) p = _fire._room->Nav->Unstick(p);

    Wild w;
    w.Pos = p;
    // A random start keeps the animals from trembling in step.
    w.T = Rand::Range(0.f, 5.f);
    w.Line = kind.Line;
    w.Scared = Art::Load(kind.Scared);
    w.Happy = Art::Load(kind.Happy);
    // Without a happy picture the scared one stays after the rescue. Only a missing scared picture
    // leads to the drawn figure.
    if (!w.Happy) w.Happy = w.Scared;
    w.Sr = Scene::Create("wild", _fireRoot);
    w.Sr->LocalPosition = Vec3(p.x, p.y + WildLift);
    // Depth comes from the ground point, not the lifted node, so the animal sorts by where it
    // stands.
    const int order = World::Order(p.y);
    if (w.Scared) {
      const float h = std::max(w.Scared->Size().y, 0.01f);
      w.Pic = Art::Make("pic", w.Scared, Color::White(), w.Sr, {}, {WildH / h, WildH / h}, order);
    } else {
      DrawnWild(w, kind);
    }
    _forestState._wilds.push_back(w);
  }
}

// Every part hangs under the animal's node, so moving that node makes the whole figure tremble or
// hop. The two values of s mirror ears, eyes and cheeks.
void Game::DrawnWild(Wild& w, const WildKind& k) {
  const int o = World::Order(w.Pos.y);
  Node* n = w.Sr;
  const SpritePtr& c = Art::Circle();
  World::Shadow(n, {0, -WildLift}, 0.6f, o - 1);
  // Ears behind the head: round, pointed or long.
  for (float s : {-1.f, 1.f}) {
    if (k.Ears == 1) {
      Art::Make("ear", Art::Triangle(), k.Fur, n, {0.14f * s, 0.37f}, {0.17f, 0.2f}, o);
    } else if (k.Ears == 2) {
      Art::Make("ear", c, k.Fur, n, {0.09f * s, 0.45f}, {0.1f, 0.3f}, o);
      Art::Make("ear", c, Lighter(k.Fur, 0.5f), n, {0.09f * s, 0.45f}, {0.05f, 0.2f}, o + 1);
    } else {
      Art::Make("ear", c, k.Fur, n, {0.16f * s, 0.33f}, {0.16f, 0.16f}, o);
    }
  }
  Art::Make("body", c, k.Fur, n, {0, -0.12f}, {0.62f, 0.5f}, o + 1);
  Art::Make("belly", c, Lighter(k.Fur, 0.45f), n, {0, -0.16f}, {0.36f, 0.3f}, o + 2);
  Art::Make("head", c, k.Fur, n, {0, 0.15f}, {0.46f, 0.42f}, o + 3);
  Art::Make("muzzle", c, Lighter(k.Fur, 0.45f), n, {0, 0.09f}, {0.2f, 0.14f}, o + 4);
  Art::Make("nose", c, Ink, n, {0, 0.12f}, {0.06f, 0.045f}, o + 5);

  // Frightened: round eyes and a drop of sweat. Saved: smiling eyes and pink cheeks.
  w.Fear = Scene::Create("fear", n);
  w.Calm = Scene::Create("calm", n);
  for (float s : {-1.f, 1.f}) {
    Art::Make("eye", c, Color::White(), w.Fear, {0.1f * s, 0.2f}, {0.12f, 0.13f}, o + 5);
    Art::Make("pupil", c, Ink, w.Fear, {0.1f * s, 0.19f}, {0.06f, 0.07f}, o + 6);
    Art::Make("eye", c, Ink, w.Calm, {0.1f * s, 0.21f}, {0.1f, 0.035f}, o + 5);
    Art::Make("cheek", c, Color(1, 0.6f, 0.62f, 0.8f), w.Calm, {0.16f * s, 0.1f}, {0.09f, 0.06f}, o + 5);
  }
  Art::Make("sweat", c, Color(0.6f, 0.85f, 1, 0.9f), w.Fear, {0.25f, 0.3f}, {0.07f, 0.1f}, o + 6);
  // Both looks are built now and only the frightened one shows; SaveWild swaps them.
  w.Calm->SetActive(false);
}

// Safe to call with no animals, as SpawnWilds does on a first visit.
void Game::ClearWilds() {
  for (Wild& w : _forestState._wilds)
    if (w.Sr) Scene::Destroy(w.Sr);
  _forestState._wilds.clear();
}

void Game::TickWilds(float dt) {
  for (Wild& w : _forestState._wilds) {
    if (!w.Sr) continue;
    // Before the rescue T drives the trembling; SaveWild sets it to 0, and from then on it
    // measures the time since.
    w.T += dt;
    if (w.Saved) {
      // Hops that die away 1.6 seconds after the rescue.
      const float hop = std::fabs(std::sin(9 * w.T)) * 0.35f * std::clamp(1.6f - w.T, 0.f, 1.f);
      w.Sr->LocalPosition = Vec3(w.Pos.x, w.Pos.y + WildLift + hop);
      continue;
    }
    // The shake is added to the fixed position each time, so the animal never drifts from its
    // place.
    w.Sr->LocalPosition = Vec3(w.Pos.x + 0.02f * std::sin(18 * w.T), w.Pos.y + WildLift);
    bool duck = false;
    // Squared distances are compared, which saves a square root for each duck and fire.
    for (const Member& m : _squadState._squad)
      duck = duck || (m.Pos - w.Pos).SqrMagnitude() < DuckReach * DuckReach;
    // The fires are searched only once a duck is near, as that list can be long.
    if (!duck) continue;
    bool burning = false;
    for (const auto& f : _fire._fires)
      if (f->Alive && (f->Pos - w.Pos).SqrMagnitude() < FireKeepOff * FireKeepOff) {
        burning = true;
        break;
      }
    if (!burning) SaveWild(w);
  }
}

void Game::SaveWild(Wild& w) {
  // The acorns are added once for each animal, however often this is called.
  if (w.Saved) return;
  w.T = 0;
  w.Saved = true;
  // An animal has either a picture or the two drawn looks, so the null checks pick the right
  // change.
  if (w.Pic) w.Pic->Sprite = w.Happy;
  if (w.Fear) w.Fear->SetActive(false);
  if (w.Calm) w.Calm->SetActive(true);
  // The acorns are only gathered here; EndForest pays them with a win and drops them with a loss.
  _forestState._forestWildAcorns += WildAcorns;
  if (_fx) {
    _fx->Bubble(w.Line, Vec3(w.Pos + Vec2(0, 1.3f)), 0, 2.2f);
    _fx->Text("[acorn] +" + std::to_string(WildAcorns), Vec3(w.Pos + Vec2(0, 2)), Color(0.85f, 0.6f, 0.3f, 1),
              40, 1.2f, false);
  }
  if (_sfx) _sfx->Play(Sfx::Quack, 0.7f, 0.2f, 1.4f);
  Log("wild", w.Line);
}

}  // namespace sb
