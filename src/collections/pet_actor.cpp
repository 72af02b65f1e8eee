// The visible pet: a frame sprite or a small shape animal that follows its duck.
#include "collections/pet_actor.h"

#include <cmath>

#include "model/room.h"
#include "platform/check.h"
#include "platform/scene.h"
#include "presentation/art.h"
#include "presentation/world.h"

namespace sb {

namespace {

// The shape pet's look, by pet id: body and belly colours and the head's features.
struct ShapeLook {
  // Belly colours more than the belly: the tank shell, the rain hat and the three triangles of
  // Ears 4 use it too, so a change here recolours those parts.
  Color Body, Belly;
  int Ears;  // 0 floppy, 1 round, 2 none (seal, frog, penguin), 3 trunk, 4 crest
};
// The row number is the pet id. The bound 8 is written out again in BodyColor, BellyColor and
// Shapes, so another row needs those checks widened too.
constexpr std::array<ShapeLook, 8> Looks = {{
    {{0.97f, 0.97f, 0.95f, 1}, {1, 1, 1, 1}, 0},  // dalmatian: white with dark spots
    {{0.62f, 0.66f, 0.72f, 1}, {0.85f, 0.87f, 0.9f, 1}, 2},   // seal pup
    {{0.45f, 0.78f, 0.35f, 1}, {1, 0.85f, 0.25f, 1}, 2},      // frog in a yellow raincoat
    {{0.4f, 0.62f, 0.35f, 1}, {0.55f, 0.75f, 0.95f, 1}, 1},   // turtle with a water tank
    {{0.95f, 0.75f, 0.5f, 1}, {0.98f, 0.92f, 0.85f, 1}, 1},   // hamster
    {{0.2f, 0.22f, 0.28f, 1}, {0.97f, 0.97f, 0.97f, 1}, 2},   // penguin
    {{0.66f, 0.7f, 0.8f, 1}, {0.8f, 0.83f, 0.9f, 1}, 3},      // elephant calf
    {{1, 0.45f, 0.2f, 1}, {1, 0.85f, 0.3f, 1}, 4},            // little firebird
}};

// Alpha is left alone, so a darkened part stays as opaque as its source: k = 0.8 turns (1, 0.45,
// 0.2, 1) into (0.8, 0.36, 0.16, 1).
Color Dim(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

// An id outside 0 to 7, such as the -1 of an empty slot, falls back to row 0 instead of reading
// past the table.
Color PetActor::BodyColor(int id) { return Looks[size_t(id >= 0 && id < 8 ? id : 0)].Body; }
Color PetActor::BellyColor(int id) { return Looks[size_t(id >= 0 && id < 8 ? id : 0)].Belly; }

PetActor::PetActor(int id, std::vector<SpritePtr> frames, Vec2 at) : Id(id), _f(std::move(frames)), _pos(at) {
  _tr = Scene::Create("pet");
  _tr->SetPosition(Vec3(at));
  SortingGroup* group = _tr->AddSortingGroup();
  group->SortingOrder = 23000;
  _look = Scene::Create("look", _tr);
  // This test settles the pet's kind for good: with no first picture _sr stays null, and Tick goes
  // by that to animate feet instead of frames.
  if (!_f.empty() && _f[0]) {
    // The first picture sets the scale for all frames, because Tick swaps the sprite without
    // rescaling. A picture 1.64 high gets k = 0.5 and stands 0.82 high; the floor of 0.01 keeps a
    // zero height from dividing by zero.
    const float h = std::max(0.01f, _f[0]->Size().y);
    const float k = 0.82f / h;
    _sr = Art::Make("petArt", _f[0], Color::White(), _look, Vec3(), {k, k}, 0);
    _h = 0.82f;
  } else {
    BuildShapes();
  }
  // This must follow both branches, since BuildShapes lowers _h to 0.7 and the shadow's height
  // depends on it. It hangs on _tr rather than _look, so it stays still while the pet bobs.
  World::Shadow(_tr, {0, -0.46f * _h}, 0.7f, -10);
}

PetActor::ShapeParts PetActor::Shapes(int id) {
  const ShapeLook& lk = Looks[size_t(id >= 0 && id < 8 ? id : 0)];
  const Color ink(0.12f, 0.1f, 0.08f, 1);
  ShapeParts out;
  // Pet 0 needs the most places: 4 for feet, body and belly, 2 spots, 1 head, 2 ears and 2 on the
  // face, 11 of the 20.
  auto part = [&](Vec2 p, Vec2 s, PartShape sh, Color c, int order, float rot = 0) {
    SB_ASSERT(out.Count < int(out.Part.size()));
    out.Part[size_t(out.Count++)] = ShapePart{p, s, sh, c, order, rot};
  };
  constexpr PartShape Circle = PartShape::Circle, Square = PartShape::Square, Triangle = PartShape::Triangle;
  // The feet must stay the first two parts, because BuildShapes picks them by index. Tick rewrites
  // their height from -0.3, so a new height here has to be changed there as well.
  part({-0.14f, -0.3f}, {0.14f, 0.12f}, Circle, Dim(lk.Body, 0.8f), 0);
  part({0.12f, -0.3f}, {0.14f, 0.12f}, Circle, Dim(lk.Body, 0.8f), 0);
  part({-0.02f, -0.1f}, {0.56f, 0.42f}, Circle, lk.Body, 1);
  part({0.02f, -0.14f}, {0.32f, 0.24f}, Circle, lk.Belly, 2);
  if (id == 0) {  // spots
    part({-0.15f, -0.02f}, {0.1f, 0.08f}, Circle, ink, 3);
    part({0.1f, 0.02f}, {0.07f, 0.06f}, Circle, ink, 3);
  }
  if (id == 3) part({-0.08f, -0.02f}, {0.5f, 0.3f}, Circle, lk.Belly, 3);  // the tank shell
  part({0.2f, 0.16f}, {0.38f, 0.36f}, Circle, lk.Body, 4);
  // The head has order 4, so parts of order 3 are tucked behind it and those of 5 or 6 lie over
  // it. Case 0 uses both to put one ear in front and one behind.
  switch (lk.Ears) {
    case 0:
      part({0.06f, 0.2f}, {0.12f, 0.24f}, Circle, ink, 5, -15);
      part({0.34f, 0.2f}, {0.12f, 0.24f}, Circle, ink, 3, 15);
      break;
    case 1:
      part({0.08f, 0.32f}, {0.13f, 0.13f}, Circle, Dim(lk.Body, 0.85f), 3);
      part({0.32f, 0.33f}, {0.13f, 0.13f}, Circle, Dim(lk.Body, 0.85f), 3);
      break;
    case 3:
      part({0.02f, 0.18f}, {0.24f, 0.3f}, Circle, Dim(lk.Body, 0.9f), 5);
      part({0.42f, 0.02f}, {0.09f, 0.26f}, Square, lk.Body, 5, 20);
      break;
    case 4:
      part({0.16f, 0.38f}, {0.14f, 0.2f}, Triangle, lk.Belly, 3);
      part({0.42f, 0.13f}, {0.12f, 0.08f}, Triangle, lk.Belly, 6, -90);
      part({-0.32f, -0.02f}, {0.22f, 0.2f}, Triangle, lk.Belly, 0, 100);
      break;
    default: break;
  }
  // These extras go by id because pets 1, 2 and 5 share the same Ears value.
  if (id == 2) part({0.2f, 0.33f}, {0.36f, 0.12f}, Circle, lk.Belly, 6);  // the rain hat
  if (id == 5) part({-0.2f, 0.1f}, {0.18f, 0.16f}, Square, Color(0.55f, 0.7f, 0.85f, 1), 5);  // bucket
  // Order 7 keeps the face above everything else, the rain hat at 6 included.
  part({0.27f, 0.2f}, {0.07f, 0.08f}, Circle, ink, 7);
  part({0.36f, 0.14f}, {0.06f, 0.04f}, Circle, Color(1, 0.55f, 0.55f, 0.8f), 7);
  return out;
}

void PetActor::BuildShapes() {
  _h = 0.7f;
  const ShapeParts parts = Shapes(Id);
  for (int i = 0; i < parts.Count; ++i) {
    const ShapePart& p = parts.Part[size_t(i)];
    const SpritePtr& sp = p.Shape == PartShape::Circle   ? Art::Circle()
                          : p.Shape == PartShape::Square ? Art::Square()
                                                         : Art::Triangle();
    SpriteRenderer* sr = Art::Make("petPart", sp, p.Tint, _look, Vec3(p.At), p.Size, p.Order);
    sr->Owner()->LocalRotation = p.Turn;
    if (i < 2) _legs[size_t(i)] = sr->Owner();
  }
}

void PetActor::Tick(float dt, Vec2 goal, const Room* room) {
  // After Destroy there is no node left to move, so the whole tick is skipped.
  if (!_tr) return;
  // The distance is taken before the step, so gait and facing below describe where the pet stood
  // at the start of the frame.
  const Vec2 d = goal - _pos;
  const float r = d.Magnitude();
  if (r > 6) {
    _pos = goal;
  } else if (r > 0.25f) {
    // The pace grows with the distance: at r = 2 it is 5.6 units a second, or 0.112 in a frame of
    // 0.02. Capping the step at r stops a long frame from overshooting the goal, and r is above
    // 0.25 here, so the division holds.
    _pos = _pos + d * (std::min(r, (1.6f * r + 2.4f) * dt) / r);
  }
  if (room) _pos = room->Clamp(_pos);
  // Within 0.05 the old facing is kept, so a goal almost straight above or below doesn't make the
  // pet flip back and forth.
  if (std::fabs(d.x) > 0.05f) _face = d.x > 0 ? 1.f : -1.f;
  _t += dt;
  const bool moving = r > 0.25f;
  // Walking hops only upwards, from 0 to 0.06, while standing sways gently by 0.015 both ways.
  const float bob = moving ? std::fabs(std::sin(12 * _t)) * 0.06f : std::sin(3 * _t) * 0.015f;
  // Frame 0 is standing; walking alternates 1 and 2 eight times a second, so _t = 0.1 gives 1 and
  // _t = 0.2 gives 2.
  const int frame = moving ? 1 + int(_t * 8) % 2 : 0;
  if (_sr && size_t(frame) < _f.size()) _sr->Sprite = _f[size_t(frame)];
  // Frame 1 raises foot 0 to -0.25 and frame 2 raises foot 1; standing puts both back at -0.3.
  if (!_sr) {
    // The shape pet steps by lifting one foot and then the other.
    for (int i = 0; i < 2; ++i)
      if (_legs[size_t(i)])
        _legs[size_t(i)]->LocalPosition.y = -0.3f + (moving && frame == 1 + i ? 0.05f : 0.f);
  }
  _tr->SetPosition(Vec3(_pos));
  _look->LocalPosition = {0, bob, 0};
  _look->LocalScale = {_face, 1, 1};
  if (SortingGroup* g = _tr->SortingGroup()) g->SortingOrder = (World::Order(_pos.y) - 5000) / 4 + 23000;
}

// Call this before dropping the object, as the destructor leaves the node in the scene. Clearing
// the pointers makes a second call, or a late Tick, do nothing.
void PetActor::Destroy() {
  if (_tr) Scene::Destroy(_tr);
  _tr = _look = nullptr;
  _sr = nullptr;
  _legs = {};
}

}  // namespace sb
