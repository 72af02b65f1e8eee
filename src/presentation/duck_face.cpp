// The duck's face and pose: cheers, emotes and aiming faces, the frame picked every
// frame for the frame look (with the hand, the sprinkler hat and the worn pieces
// following it), and the eyes, brows and marks of the shape duck.
#include <cmath>

#include "platform/random.h"
#include "platform/scene.h"
#include "presentation/duck.h"

namespace sb {

namespace {

bool Starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Frame changes inside one family (a run cycle, the idle sway, aiming faces, a blink,
// picking up or putting down the held tool) swap quietly; others get a squash pulse.
bool SameFamily(std::string_view a, std::string_view b) {
  if (a == "blink" || b == "blink") return true;
  for (std::string_view f : {"aim", "runaim", "run", "idle"})
    if (Starts(a, f) && Starts(b, f)) return true;
  return (Starts(a, "hold") && Starts(b, "run")) || (Starts(a, "run") && Starts(b, "hold"));
}

// The face a long burst of shooting wears: squint, then brave, then none, by turns.
std::string_view StreakFace(float streak) {
  if (streak <= 1.1f) return {};
  switch (int(streak / 1.5f) % 3) {
    case 0:
      return "squint";
    case 1:
      return "brave";
    default:
      return {};
  }
}

}  // namespace

void Duck::Cheer() {
  _cheer = 1.3f;
  _cheerAlt = Rand::Value() < 0.5f;
}

void Duck::Emote(std::string_view frame, float dur) {
  _emote.assign(frame);
  _emoteT = dur;
}

void Duck::Face(std::string_view face, float dur) {
  _face.assign(face);
  _faceT = dur;
}

void Duck::Face(float dx) {
  if (std::fabs(dx) > 0.35f) _facing = dx > 0 ? 1.f : -1.f;
}

bool Duck::Has(std::string_view frame) const {
  return _frames && !frame.empty() && _frames->Sprite.find(frame) != _frames->Sprite.end();
}

void Duck::PickFrame(float dt, bool walking) {
  const ToolLook& look = LookOf(_tool);
  // The run cycle shows four frames per turn of the walk phase.
  _run.Set(look.Run).Add('0');
  if (!Has(_run.View()))
    _run.Set("run");
  else
    _run.Set(look.Run);
  _run.Add(char('0' + (int(_bob / (Pi / 2)) & 3)));
  const std::string_view hold = Has(look.Hold) ? look.Hold : std::string_view();

  _emoteT -= dt;
  const bool shooting = Shooting();
  if (_cheer > 0) {
    _pick.Set(_cheerAlt && Has("cheer") ? "cheer" : "hop");
  } else if (_emoteT > 0 && !walking && !shooting && Has(_emote)) {
    _pick.Set(_emote);
  } else if (_tool == Tool::Mortar && !walking && _sinceShot < 12) {
    if (_recoil > 0.2f)
      _pick.Set("ears");
    else
      _pick.Set(int(2.6f * _idleT) % 2 ? "pump1" : "pump0");
  } else if (!walking && !shooting) {
    if (!hold.empty()) {
      _pick.Set(hold);
    } else {
      if (_blinkT < -0.12f) _blinkT = Rand::Range(2.f, 4.5f);
      if (_blinkT < 0)
        _pick.Set("blink");
      else
        _pick.Set(int(_idleT / 0.55f) % 2 ? "idle1" : "idle0");
    }
  } else if (shooting) {
    const std::string_view held = hold.empty() ? std::string_view("aim") : hold;
    switch (_tool) {
      case Tool::Cup:
        _pick.Set(_pose > 0.25f ? "pour" : "aim");
        break;
      case Tool::Balloon:
        _pick.Set(_pose > 0.7f ? "windup" : (_pose > 0.3f ? "throw" : "aim"));
        break;
      case Tool::Cannon:
        _pick.Set(_recoil > 0.3f ? std::string_view("recoil") : held);
        break;
      case Tool::Extinguisher:
      case Tool::Foam:
        _pick.Set(held);
        break;
      case Tool::Sprinkler:
        _pick.Set(int(3 * _idleT) % 2 ? "idle1" : "idle0");
        break;
      default:
        _pick.Set("aim");
        break;
    }
    if (walking && (_pick.View() == "aim" || (!hold.empty() && _pick.View() == hold))) _pick = _run;
  } else {
    _pick = _run;
  }

  _faceT -= dt;
  _fireStreak = shooting ? _fireStreak + dt : 0;

  // Aiming frames may wear a face: the one asked for, or one from a long burst.
  const bool aimFrame = _pick.View() == "aim";
  if (aimFrame || Starts(_pick.View(), "runaim")) {
    std::string_view face = _faceT > 0 ? std::string_view(_face) : StreakFace(_fireStreak);
    if (!face.empty()) {
      Name variant;
      if (aimFrame)
        variant.Set("aim_").Add(face);
      else
        variant.Set("runaim_").Add(face == "tired" ? std::string_view("worry") : face);
      if (Has(variant.View())) _pick = variant;
    }
  }
  if (!Has(_pick.View())) _pick.Set("idle0");
  ShowFrame(_pick.View());

  const float f = Clamp01(1 - std::exp(-25 * dt));
  const Vec2 target = HandTarget(_frame);
  _hand = _hand + (target - _hand) * f;
  auto top = _frames->Top.find(std::string_view(_frame));
  const Vec2 t = top != _frames->Top.end() ? top->second : Vec2();
  const Vec3 hatTo(t.x, t.y - 0.51f, 0);
  _hat->LocalPosition = _hat->LocalPosition + (hatTo - _hat->LocalPosition) * f;
  PlaceWorn(t);
}

void Duck::ShowFrame(std::string_view frame) {
  if (frame == _frame) return;
  auto it = _frames->Sprite.find(frame);
  if (it == _frames->Sprite.end()) return;
  _artSr->Sprite = it->second;
  if (!SameFamily(_frame, frame)) _pop = 1;
  _frame.assign(frame);
}

Vec2 Duck::HandTarget(std::string_view frame) const {
  if (frame == "windup") return {-0.3f, 0.95f};
  if (Starts(frame, "runup") || frame == "holdup") {
    auto top = _frames->Top.find(frame);
    return (top != _frames->Top.end() ? top->second : Vec2()) + Vec2(0.06f, -0.04f);
  }
  if (Starts(frame, "runsh") || frame == "holdsh") return {0.22f, 0.4f};
  if (Starts(frame, "runhug") || frame == "holdhug")
    return _tool == Tool::Extinguisher ? Vec2(0.36f, 0.36f) : Vec2(0.42f, 0.14f);
  if (frame == "holdhip") return {0.3f, 0.34f};
  if ((Starts(frame, "run") && !Starts(frame, "runaim")) || Starts(frame, "idle") || frame == "blink" ||
      frame == "hop")
    return {0.45f, 0.55f};
  auto hand = _frames->Hand.find(frame);
  return hand != _frames->Hand.end() ? hand->second : _hand;
}

void Duck::PlaceWorn(Vec2 top) {
  if ((!_wearHat && !_wearNeck) || !_artSr || !_artSr->Sprite) return;
  Vec2 head, neck;
  if (Art::HeadAnchor(_frame, head, neck)) {
    // Anchors are fractions of the frame picture; map them through the art node.
    const Sprite& sp = *_artSr->Sprite;
    const Node* art = _artSr->Owner();
    const float ppu = sp.PixelsPerUnit > 0 ? sp.PixelsPerUnit : 1;
    auto map = [&](Vec2 uv) {
      return Vec2(
          art->LocalPosition.x + (uv.x * sp.Region.w - sp.Pivot.x * sp.Region.w) / ppu * art->LocalScale.x,
          art->LocalPosition.y + (uv.y * sp.Region.h - sp.Pivot.y * sp.Region.h) / ppu * art->LocalScale.y);
    };
    if (_wearHat && _wearHat->Sprite) {
      const float half = 0.5f * _wearHat->Sprite->Size().y * _wearHat->Owner()->LocalScale.y;
      _wearHat->Owner()->LocalPosition = Vec3(map(head) + Vec2(0, -0.14f + half));
    }
    if (_wearNeck) _wearNeck->Owner()->LocalPosition = Vec3(map(neck));
    return;
  }
  if (_wearHat)
    _wearHat->Owner()->LocalPosition = {top.x + 0.02f, top.y - 0.47f - 0.1f - (_bald ? BaldDrop : 0), 0};
  if (_wearNeck) _wearNeck->Owner()->LocalPosition = {0.7f * top.x + 0.04f, top.y - 0.47f - 0.52f, 0};
}

void Duck::ShowEyes(Node* on) {
  for (Node* g : _eyeGroups) g->SetActive(g == on);
}

void Duck::ShapeFace(float dt, bool walking) {
  // The shape duck's expressions: its own eyes by default (squinting on the move or
  // under a cannon's kick, happy under the sprinkler), and in place of emote frames a
  // few drawn faces with a mark over the head. The timers run as the frame look's do.
  _emoteT -= dt;
  _faceT -= dt;
  const bool shooting = Shooting();
  _fireStreak = shooting ? _fireStreak + dt : 0;
  if (_blinkT < -0.12f) _blinkT = Rand::Range(2.f, 4.5f);

  const bool squint = walking || (_tool == Tool::Cannon && _recoil > 0.15f);
  Node* eyes = squint ? _eyeSquint : (_tool == Tool::Sprinkler ? _eyeHappy : _eyeOpen);
  Node *brow = nullptr, *mark = nullptr;
  bool mouth = false, blush = false;
  const std::string_view face =
      _faceT > 0 ? std::string_view(_face) : (shooting ? StreakFace(_fireStreak) : "");
  if (_cheer > 0) {
    eyes = _eyeHappy;
    mouth = blush = true;
  } else if (_emoteT > 0 && !walking && !shooting && !_emote.empty()) {
    if (_emote == "surprise") {
      eyes = _eyeWide;
      mark = _markSurprise;
      mouth = true;
    } else if (_emote == "brave") {
      eyes = _eyeOpen;
      brow = _browBrave;
    } else if (_emote == "cheer") {
      eyes = _eyeHappy;
      mouth = blush = true;
    } else if (_emote == "smile") {
      eyes = _eyeHappy;
      blush = true;
    } else if (_emote == "tired") {
      eyes = _eyeClosed;
      brow = _browWorry;
      mark = _markSweat;
    }
  } else if (!face.empty()) {
    if (face == "squint") {
      eyes = _eyeSquint;
    } else if (face == "brave") {
      eyes = squint ? _eyeSquint : _eyeOpen;
      brow = _browBrave;
    } else if (face == "tired" || face == "worry") {
      eyes = _eyeOpen;
      brow = _browWorry;
      mark = _markSweat;
    } else if (face == "surprise") {
      eyes = _eyeWide;
    } else if (face == "smile" || face == "happy") {
      eyes = _eyeHappy;
    }
  }
  // An idle open eye blinks now and then.
  if (eyes == _eyeOpen && !brow && !walking && _blinkT < 0) eyes = _eyeClosed;
  ShowEyes(eyes);
  _browBrave->SetActive(brow == _browBrave);
  _browWorry->SetActive(brow == _browWorry);
  _markSurprise->SetActive(mark == _markSurprise);
  _markSweat->SetActive(mark == _markSweat);
  _beakOpen->SetActive(mouth);
  _cheek->Tint.a = blush ? 0.95f : 0.6f;
}

}  // namespace sb
