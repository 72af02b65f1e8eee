// The depth rules, the scenery pieces and the life of a room's pictures.
#include "presentation/world.h"

#include <algorithm>
#include <cmath>

#include "base/seeded_random.h"
#include "model/room.h"
#include "model/scenery.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "presentation/art.h"

namespace sb {

int World::Order(float y) { return 10000 - int(std::nearbyint(100.f * y)); }

float World::Depth(float y) {
  // A room is never flat; a zero height would only divide by nothing, so it reads as the front.
  const float k = CurrentH > 0 ? Clamp01(y / CurrentH) : 0.f;
  return DepthFront - (DepthFront - DepthBack) * k;
}

SpriteRenderer* World::Shadow(Node* parent, Vec2 at, float w, int order) {
  return Art::Make("shadow", Art::Soft(), ShadowColor, parent, Vec3(at), {w, 0.32f * w}, order);
}

Color World::Jitter(Color c, SeededRandom& rng, float k) {
  const float u1 = float(rng.NextDouble());
  const float u2 = float(rng.NextDouble());
  const float b = std::min(1.f, u1 * k);
  const float v = 1 - k / 2 + u2 * k / 2;
  auto ch = [&](float x) { return (x + (1 - x) * b) * v; };
  return {ch(c.r), ch(c.g), ch(c.b), 1};
}

std::unique_ptr<Room> World::NewRoom() {
  auto room = std::make_unique<Room>();
  // A fresh room at an address an old one had means that old one is gone: forget it.
  DropRoom(room.get());
  std::erase_if(_roots, [&](const auto& e) { return e.first == room.get(); });
  _roots.emplace_back(room.get(), Scene::Create("Scenery"));
  return room;
}

Node* World::RootOf(const Room* room) const {
  for (const auto& [r, node] : _roots)
    if (r == room) return node;
  return nullptr;
}

SpriteRenderer* World::MakePiece(Room& r, SpritePtr sp, Color c, Vec2 pos, Vec2 scale, int order,
                                 bool fixed) {
  const bool art = sp && !Art::IsShape(sp);
  SpriteRenderer* sr = Art::Make("piece", std::move(sp), c, RootOf(&r), Vec3(pos), scale, order);
  sr->Hint = DrawHint::Static;  // a room's pieces stay as built
  sb::Piece p;
  p.Sr = sr;
  p.Target = c;
  p.Pos = pos;
  p.Fixed = fixed;
  p.IsArt = art;
  p.BaseScale = scale;
  r.Pieces.push_back(p);
  return sr;
}

SpriteRenderer* World::Fixed(Room& r, SpritePtr sp, Color c, Vec2 pos, Vec2 scale, int order) {
  return MakePiece(r, std::move(sp), c, pos, scale, order, true);
}

SpriteRenderer* World::Add(Room& r, SpritePtr sp, Color target, Vec2 pos, Vec2 scale, int order) {
  // A piece of furniture shrinks toward its foot with the depth of its row.
  if (_fd != 1) {
    pos = _ff + (pos - _ff) * _fd;
    scale = scale * _fd;
  }
  const bool art = sp && !Art::IsShape(sp);
  SpriteRenderer* sr = MakePiece(r, std::move(sp), art ? Color::White() : target, pos, scale, order, false);
  r.Pieces.back().Target = target;
  if (art) {
    // Pictures carry the ash material so a burning room can darken them later.
    Art::UseAsh(sr);
    Art::SetAsh(sr, 0, 0);
  }
  return sr;
}

SpriteRenderer* World::Slot(Room& r, std::string_view slot, const SpritePtr& fallback, Color c, Vec2 pos,
                            Vec2 size, int order) {
  if (SpritePtr pic = Art::Load(slot)) {
    const Vec2 natural = pic->Size();
    const Vec2 scale{natural.x > 0 ? size.x / natural.x : size.x,
                     natural.y > 0 ? size.y / natural.y : size.y};
    return Add(r, std::move(pic), c, pos, scale, order);
  }
  return Add(r, fallback, c, pos, size, order);
}

void World::DestroyRoom(Room* room) {
  if (!room) return;
  DropRoom(room);
  auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& e) { return e.first == room; });
  if (it != _roots.end()) {
    Scene::Destroy(it->second);  // every piece and puff hangs under it
    _roots.erase(it);
  } else {
    for (const auto& p : room->Pieces)
      if (p.Sr) Scene::Destroy(p.Sr->Owner());
    for (const auto& f : room->Fogs)
      if (f.Sr) Scene::Destroy(f.Sr->Owner());
  }
  room->Pieces.clear();
  room->Fogs.clear();
}

}  // namespace sb
