// A trapped duck's looks: built from a picture or five circles, washed clean on rescue,
// shivering before and hopping after.
#include "fire/survivor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/comfort.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/palette.h"
#include "presentation/world.h"

namespace sb {

namespace {

// A trapped duck is a little sooty until it is rescued.
constexpr float Soot = 0.55f;

constexpr std::array<Color, 4> Bodies = {Palette::Duck, Color{1, 1, 1, 1}, Color{0.85f, 0.7f, 0.5f, 1},
                                         Color{0.75f, 0.85f, 0.95f, 1}};

// The five circles of the shape duck, relative to the root: position, size, order step.
struct Circle {
  const char* Name;
  Vec2 At, Size;
  int Step;
};
constexpr std::array<Circle, 5> Circles = {{
    {"body", {0, 0}, {0.75f, 0.55f}, 0},
    {"head", {-0.2f, 0.38f}, {0.5f, 0.5f}, 1},
    {"beak", {-0.43f, 0.33f}, {0.24f, 0.11f}, 2},
    {"eye", {-0.3f, 0.44f}, {0.07f, 0.09f}, 2},
    {"tear", {-0.38f, 0.36f}, {0.06f, 0.1f}, 3},
}};
constexpr size_t Tear = 4;

}  // namespace

Survivor::Survivor(Node* parent, Vec2 pos, int floor, int theme) : Pos(pos), Floor(floor) {
  _seed = Rand::Value() * 10;
  Root = Scene::Create("survivor", parent);
  Root->LocalPosition = Vec3(Pos);

  const Color body = Bodies[size_t(Rand::Range(0, int(Bodies.size())))];
  const int variant = Rand::Range(0, 4);
  const int order = World::Order(Pos.y);
  if (FindArt(theme, variant))
    BuildArt(order);
  else
    BuildShapes(body, order);

  World::Shadow(Root, {0, IsArt() ? -0.3f : -0.28f}, 0.8f, order - 5);
  const float d = World::Depth(Pos.y);
  Root->LocalScale = {d, d, 1};
}

bool Survivor::FindArt(int theme, int variant) {
  if (theme >= 0) {
    const int k = Rand::Range(0, 3) + 3 * theme;
    if (auto frames = Art::Frames("npc_" + std::to_string(k) + "_f", 4)) {
      _anim = std::move(*frames);
      _happy = _anim[3];
      return true;
    }
  }
  const std::string name = "survivor_" + std::to_string(variant);
  if (auto frames = Art::Frames(name + "_f", 4)) {
    _anim = std::move(*frames);
  } else if (SpritePtr single = Art::Load(name)) {
    _happy = Art::Load(name + "_happy");
    // A single picture: kept as the only frame until BuildArt shows it.
    _anim = {std::move(single)};
    return true;
  } else {
    return false;
  }
  _happy = Art::Load(name + "_happy");
  return true;
}

void Survivor::BuildArt(int order) {
  _art = Art::Make("art", nullptr, Color::White(), Root, Vec3(0, 0.15f), {1, 1}, order);
  Show(_anim.front());
  if (_anim.size() != 4) _anim.clear();  // a single picture never changes frames
  Art::UseAsh(_art);
  Art::SetAsh(_art, Soot, 0);
}

void Survivor::BuildShapes(Color body, int order) {
  const std::array<Color, 5> clean = {body, body, Palette::Beak, Color{0, 0, 0, 1}, Color{0.55f, 0.8f, 1, 1}};
  _parts.reserve(Circles.size());
  _colors.reserve(Circles.size());
  for (size_t i = 0; i < Circles.size(); ++i) {
    const Circle& c = Circles[i];
    _parts.push_back(Art::Make(c.Name, Art::Circle(), Palette::Ash(clean[i]), Root, Vec3(c.At), c.Size, order + c.Step));
    _colors.push_back(clean[i]);
  }
}

void Survivor::Show(const SpritePtr& sprite) {
  if (!_art || !sprite || sprite.get() == _shown) return;
  _shown = sprite.get();
  _art->Sprite = sprite;
  // One world unit high, whatever the picture's proportions.
  const float h = sprite->Size().y;
  const float s = h > 0 ? 1 / h : 1.f;
  _art->Owner()->LocalScale = {s, s, 1};
}

void Survivor::Rescue() {
  if (Rescued) return;
  Rescued = true;
  _t = 0;
  if (!Root || Root->Destroyed()) return;
  for (size_t i = 0; i < _parts.size(); ++i) _parts[i]->Tint = _colors[i];
  if (_parts.size() > Tear) _parts[Tear]->Enabled = false;
  if (!_anim.empty())
    Show(_anim[2]);
  else if (_happy)
    Show(_happy);
}

void Survivor::Tick(float dt) {
  if (!Root || Root->Destroyed()) return;
  const double now = Time::Now();
  if (!Rescued) {
    Root->LocalPosition = Vec3(Pos.x + 0.02f * float(std::sin(18 * now + _seed)), Pos.y, 0);
    if (!_anim.empty()) {
      const double phase = std::fmod(now + _seed, 3.4);
      Show(_anim[phase > 2.5 ? 2 : size_t(int(5 * now + _seed) % 2)]);  // waving now and then
    }
    return;
  }

  const float before = _t;
  _t += dt;
  // The white flash of the rescue fades over its first 0.3 s; one last call settles it.
  if (_art && before < 0.3f)
    Art::SetAsh(_art, Soot, 0.6f * Comfort::MotionScale() * std::max(0.f, 1 - _t / 0.3f));
  const float hop = std::fabs(std::sin(9 * _t)) * 0.35f * std::clamp(1.6f - _t, 0.f, 1.f);
  Root->LocalPosition = Vec3(Pos.x, Pos.y + hop, 0);
  if (!_anim.empty()) {
    if (_t > 1.6f)
      Show(_happy ? _happy : _anim[2]);
    else
      Show(hop > 0.08f ? _anim[3] : _anim[2]);
  }
}

}  // namespace sb
