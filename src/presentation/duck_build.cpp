// Building the duck rig: the shape duck (or the frame sprite), its shadow, aura and
// orbit sparks, and the wardrobe sockets.
#include <algorithm>

#include "platform/scene.h"
#include "presentation/duck.h"
#include "presentation/palette.h"
#include "presentation/world.h"

namespace sb {

Duck::Name& Duck::Name::Set(std::string_view s) {
  Len = 0;
  return Add(s);
}

Duck::Name& Duck::Name::Add(std::string_view s) {
  // Frame names are short; anything past the buffer is cut rather than overrun.
  const size_t n = std::min(s.size(), Buf.size() - Len);
  std::copy_n(s.data(), n, Buf.data() + Len);
  Len += n;
  return *this;
}

Duck::Name& Duck::Name::Add(char c) { return Add(std::string_view(&c, 1)); }

SpriteRenderer* Duck::Part(std::string_view name, const SpritePtr& sp, Color c, Node* parent, Vec2 pos,
                           Vec2 scale, int order, float rot) {
  SpriteRenderer* sr = Art::Make(name, sp, c, parent, Vec3(pos), scale, order);
  sr->Owner()->LocalRotation = rot;
  return sr;
}

bool Duck::Build(Node* root, Color helmet, int helmetIdx) {
  if (!root || root->Destroyed() || _root.Ptr) return false;
  _root.Ptr = root;
  // The whole duck sorts as one unit, so its parts never interleave with another duck's.
  _group = root->AddSortingGroup();
  _group->Enabled = true;
  _body = Scene::Create("body", root);
  BuildShapes(helmet);
  BuildExtraFaces();
  _emote.reserve(16);
  _face.reserve(16);
  _frame.reserve(32);

  _baseHelmet = helmetIdx;
  _frames = Art::Duck(helmetIdx);
  if (_frames) {
    // The frame pictures carry the whole body and face; only the sprinkler hat stays a shape.
    auto hide = [&](auto&& self, Node* n) -> void {
      if (n == _hat) return;
      if (SpriteRenderer* sr = n->Sprite()) sr->Enabled = false;
      for (Node* c : n->Children()) self(self, c);
    };
    hide(hide, _body);
    auto it = _frames->Sprite.find(std::string_view("idle0"));
    _artSr = Art::Make("art", it->second, Color::White(), _body, Vec3(0, FootY), {1, 1}, 5);
  }

  _shadow = World::Shadow(root, {0, -0.45f}, 0.95f, -10);
  _aura = Art::Make("aura", Art::Soft(), Color::White(), root, Vec3(0, -0.4f), {1.6f, 0.6f}, -5);
  _aura->Enabled = false;
  for (auto& o : _orbit) {
    o = Art::Make("orbit", Art::Circle(), Color::White(), root, Vec3(), {0.14f, 0.14f}, 20);
    o->Enabled = false;
  }
  SetTool(Tool::Cup);
  return true;
}

void Duck::BuildShapes(Color helmet) {
  const Color black = Color::Black(), white = Color::White();
  _footL = Part("footL", Art::Circle(), Palette::Beak, _body, {-0.12f, -0.42f}, {0.24f, 0.1f}, 0)->Owner();
  _footR = Part("footR", Art::Circle(), Palette::Beak, _body, {0.12f, -0.42f}, {0.24f, 0.1f}, 0)->Owner();
  Part("tail", Art::Triangle(), Palette::Duck, _body, {-0.5f, 0.06f}, {0.28f, 0.32f}, 1, 100);
  Part("bodyShape", Art::Circle(), Palette::Duck, _body, {0, -0.05f}, {1, 0.72f}, 2);
  _wing = Scene::Create("wingPivot", _body);
  _wing->LocalPosition = {0.05f, 0.05f, 0};
  Part("wing", Art::Circle(), Color(1, 0.95f, 0.62f, 1), _wing, {-0.13f, -0.1f}, {0.5f, 0.32f}, 3);
  Part("head", Art::Circle(), Palette::Duck, _body, {0.28f, 0.48f}, {0.62f, 0.62f}, 4);
  _cheek = Part("cheek", Art::Circle(), Color(1, 0.6f, 0.6f, 0.6f), _body, {0.38f, 0.38f}, {0.14f, 0.1f}, 5);

  _eyeOpen = Scene::Create("eyeOpen", _body);
  Part("eye", Art::Circle(), black, _eyeOpen, {0.42f, 0.53f}, {0.09f, 0.11f}, 6);
  Part("eyeHi", Art::Circle(), white, _eyeOpen, {0.435f, 0.56f}, {0.03f, 0.03f}, 7);
  _eyeSquint = Scene::Create("eyeSquint", _body);
  Part("s1", Art::Square(), black, _eyeSquint, {0.42f, 0.56f}, {0.15f, 0.035f}, 6, -28);
  Part("s2", Art::Square(), black, _eyeSquint, {0.42f, 0.5f}, {0.15f, 0.035f}, 6, 28);
  _eyeHappy = Scene::Create("eyeHappy", _body);
  Part("h1", Art::Square(), black, _eyeHappy, {0.39f, 0.54f}, {0.09f, 0.035f}, 6, 35);
  Part("h2", Art::Square(), black, _eyeHappy, {0.46f, 0.54f}, {0.09f, 0.035f}, 6, -35);

  Part("beak", Art::Circle(), Palette::Beak, _body, {0.62f, 0.42f}, {0.34f, 0.15f}, 6);
  _helmetColor = helmet;
  _helmetParts[0] = Part("helmet", Art::Circle(), helmet, _body, {0.24f, 0.76f}, {0.64f, 0.36f}, 8);
  _helmetParts[1] = Part("brim", Art::Square(), helmet, _body, {0.42f, 0.64f}, {0.48f, 0.07f}, 8);
  _helmetParts[2] = Part("badge", Art::Circle(), BadgeColor, _body, {0.3f, 0.78f}, {0.12f, 0.12f}, 9);

  _hat = Scene::Create("sprinklerHat", _body);
  _hat->LocalPosition = {0.24f, 1.02f, 0};
  _hatShapes[0] =
      Part("pole", Art::Square(), Color(0.6f, 0.62f, 0.66f, 1), _hat, {0, 0.08f}, {0.06f, 0.22f}, 10);
  _hatSpin = Scene::Create("spin", _hat);
  _hatSpin->LocalPosition = {0, 0.2f, 0};
  _hatShapes[1] =
      Part("arm", Art::Square(), Color(0.35f, 0.75f, 0.95f, 1), _hatSpin, {0, 0}, {0.55f, 0.06f}, 11);
  _hatShapes[2] =
      Part("hub", Art::Circle(), Color(0.9f, 0.9f, 0.95f, 1), _hatSpin, {0, 0}, {0.12f, 0.12f}, 12);
}

void Duck::BuildExtraFaces() {
  // The shape duck has no emote frames, so its emotes are drawn with a few more faces:
  // wide eyes, closed eyes, brows, an open beak and a mark over the head.
  const Color black = Color::Black(), white = Color::White();
  _eyeWide = Scene::Create("eyeWide", _body);
  Part("eye", Art::Circle(), black, _eyeWide, {0.42f, 0.54f}, {0.13f, 0.16f}, 6);
  Part("eyeHi", Art::Circle(), white, _eyeWide, {0.44f, 0.58f}, {0.05f, 0.05f}, 7);
  _eyeClosed = Scene::Create("eyeClosed", _body);
  Part("lid", Art::Square(), black, _eyeClosed, {0.42f, 0.52f}, {0.11f, 0.032f}, 6, -6);
  _eyeGroups = {_eyeOpen, _eyeSquint, _eyeHappy, _eyeWide, _eyeClosed};

  _browBrave = Scene::Create("browBrave", _body);
  Part("brow", Art::Square(), black, _browBrave, {0.42f, 0.61f}, {0.14f, 0.04f}, 9, -24);
  _browWorry = Scene::Create("browWorry", _body);
  Part("brow", Art::Square(), black, _browWorry, {0.42f, 0.61f}, {0.13f, 0.035f}, 9, 24);

  _beakOpen = Scene::Create("beakOpen", _body);
  Part("mouth", Art::Circle(), Color(0.55f, 0.18f, 0.12f, 1), _beakOpen, {0.6f, 0.37f}, {0.2f, 0.1f}, 5);
  Part("jaw", Art::Circle(), Color(0.95f, 0.47f, 0.12f, 1), _beakOpen, {0.59f, 0.33f}, {0.26f, 0.09f}, 5);

  const Color mark(1, 0.36f, 0.26f, 1);
  _markSurprise = Scene::Create("markSurprise", _body);
  Part("bar", Art::Square(), mark, _markSurprise, {0.78f, 1.08f}, {0.08f, 0.22f}, 12, -10);
  Part("dot", Art::Circle(), mark, _markSurprise, {0.755f, 0.9f}, {0.09f, 0.09f}, 12);
  const Color sweat(0.55f, 0.82f, 1, 0.95f);
  _markSweat = Scene::Create("markSweat", _body);
  Part("drop", Art::Circle(), sweat, _markSweat, {0.02f, 0.62f}, {0.1f, 0.12f}, 12);
  Part("tip", Art::Triangle(), sweat, _markSweat, {0.02f, 0.68f}, {0.088f, 0.09f}, 12);

  for (Node* n : {_eyeWide, _eyeClosed, _browBrave, _browWorry, _beakOpen, _markSurprise, _markSweat})
    n->SetActive(false);
}

void Duck::Destroy() {
  if (!_root.Ptr) return;
  for (Node* n : _rope) Scene::Destroy(n);
  _rope.clear();
  _ropePts.clear();
  // Only what the rig made goes: the caller may hang its own things on the character node.
  Scene::Destroy(_body);
  Scene::Destroy(_prop);
  for (SpriteRenderer* sr : {_shadow, _aura, _orbit[0], _orbit[1], _orbit[2]})
    if (sr) Scene::Destroy(sr->Owner());
  *this = Duck();
}

void Duck::SetSkin(int set) {
  if (!_root.Ptr) return;
  if (!_frames) {
    ShapeSkin(set);
    return;
  }
  const Art::DuckFrames* look = Art::Duck(set < 0 ? _baseHelmet : set);
  if (!look) return;
  _frames = look;
  _frame.clear();  // the next frame is applied even when its name is unchanged
  _bald = set == 11;
}

void Duck::SetHat(const SpritePtr& s) {
  if (!_root.Ptr) return;
  if (!s) {
    if (_wearHat) Scene::Destroy(_wearHat->Owner());
    _wearHat = nullptr;
    return;
  }
  if (!_wearHat) _wearHat = Art::Make("wearHat", nullptr, Color::White(), _body, Vec3(), {1, 1}, 7);
  _wearHat->Sprite = s;
  const float k = 0.66f / std::max(0.01f, s->Size().x);
  _wearHat->Owner()->LocalScale = {k, k, 1};
  PlaceWornForShapes();
}

void Duck::SetNeck(const SpritePtr& s) {
  if (!_root.Ptr) return;
  if (!s) {
    if (_wearNeck) Scene::Destroy(_wearNeck->Owner());
    _wearNeck = nullptr;
    return;
  }
  if (!_wearNeck) _wearNeck = Art::Make("wearNeck", nullptr, Color::White(), _body, Vec3(), {1, 1}, 6);
  _wearNeck->Sprite = s;
  // A cape hangs behind the body; a bow or a scarf sits in front of it.
  const bool cape = s->Name.find("cape") != std::string::npos;
  _wearNeck->SortingOrder = cape ? 4 : 6;
  const float k = (cape ? 0.62f : 0.42f) / std::max(0.01f, s->Size().x);
  _wearNeck->Owner()->LocalScale = {k, k, 1};
  PlaceWornForShapes();
}

void Duck::PlaceWornForShapes() {
  // The frame look seats worn pieces on every frame from its anchors. The shape duck
  // has no anchors, so its pieces are seated once on its fixed head: the hat on the
  // helmet's crown and in front of it, the neck piece between head and body, a cape
  // behind the body.
  if (_frames) return;
  if (_wearHat && _wearHat->Sprite) {
    const float h = _wearHat->Sprite->Size().y * _wearHat->Owner()->LocalScale.y;
    _wearHat->Owner()->LocalPosition = {0.24f, 0.86f + 0.5f * h, 0};
    _wearHat->SortingOrder = 10;
  }
  if (_wearNeck && _wearNeck->Sprite) {
    const bool cape = _wearNeck->Sprite->Name.find("cape") != std::string::npos;
    _wearNeck->Owner()->LocalPosition = cape ? Vec3(-0.2f, 0.1f, 0) : Vec3(0.3f, 0.2f, 0);
    _wearNeck->SortingOrder = cape ? -1 : 6;
  }
}

}  // namespace sb
