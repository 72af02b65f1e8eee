// Duck: the look of one squad member. A small rig of sprite nodes under the member's
// character node shows a duck firefighter in a helmet holding the prop of its water
// tool, with tier decorations (a soft aura, orbiting sparks, star stickers on the
// prop), worn hats and neck pieces, and a face and pose picked every frame from what
// the member is doing (idle, walking, shooting, cheering, emoting).
//
// The squad code moves the character node, tells the rig where it aims (Aim, Face)
// and when it fires (Recoil), and reads back the hand and muzzle points shots leave
// from. The rig has two looks: the duck frame pictures of the art folder when they
// exist (one sprite per frame, the shapes hidden), otherwise a duck built from the
// procedural shapes. Lengths are world units of the duck's local space before the
// depth scale; angles are degrees, counter-clockwise.
//
// Drawing never touches a seeded generator: the odd cosmetic wobble uses Rand. Once
// built and warm, Animate allocates nothing: frame names are composed in fixed
// buffers and every node is made at build time or on a tool or tier change.
//
// The rig's nodes live under the character node, except the hose segments, which
// sit at the scene root so they can sort by their own height on the floor; Destroy
// removes those (and the rig) when a member goes away.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/tool.h"
#include "platform/math.h"
#include "platform/texture.h"
#include "presentation/art.h"

namespace sb {

class Node;
class SortingGroup;
class SpriteRenderer;

class Duck {
 public:
  // The frame sprite's offset below the root: frames have their pivot at the feet.
  static constexpr float FootY = -0.47f;
  // How much lower a worn hat sits on the bald look, which has no helmet to sit on.
  static constexpr float BaldDrop = 0.26f;
  static constexpr int RopePoints = 9;
  // The wardrobe's frame sets: 3..10 the helmet skins, 11 the bald look under hats.
  static constexpr int FirstHelmetSkin = 3, HelmetSkins = 8, BaldLook = 11, HatShapes = 12;
  static constexpr Color BadgeColor{1, 0.85f, 0.3f, 1};
  static constexpr int OrbitCount = 3;

  // How each tool is carried: frame families, walk tempo, picture height and the
  // strength of its kick. Indexed by Tool (duck_tables.cpp).
  struct ToolLook {
    std::string_view Run;   // run frame family ("runaim"); "run" is the fallback
    std::string_view Hold;  // hold frame, empty when the tool has none
    float Tempo;            // walk cycle speed factor
    float ArtH;             // drawn height of a prop picture (0: the sprinkler uses its hat)
    float RecoilDecay;      // how fast the shot kick fades, per second
    float BodyKick;         // body push against the aim per unit of recoil
    float Squash;           // body squash per unit of recoil
    float PropKick;         // degrees an aimed prop tips up per unit of recoil
    float PropPull;         // how far an aimed prop slides back per unit of recoil
  };
  static const std::array<ToolLook, 10>& Looks();
  // The look row of a tool (the Cup's for an invalid value).
  static const ToolLook& LookOf(Tool t);

  // The member's index: added to the sort order so that ducks never tie.
  int SortOffset = 0;

  Duck() = default;
  Duck(const Duck&) = delete;
  Duck& operator=(const Duck&) = delete;
  Duck(Duck&&) = default;
  Duck& operator=(Duck&&) = default;

  // Builds the rig once under root: helmet is the helmet colour, helmetIdx the look
  // index (0..2 for the squad slots). False, doing nothing, without a root or when
  // already built.
  bool Build(Node* root, Color helmet, int helmetIdx);
  // Removes the rig and the hose segments; the character node stays the caller's.
  void Destroy();
  bool Built() const { return _root.Ptr != nullptr; }

  // Switches the prop to tool t (an invalid value counts as the Cup).
  void SetTool(Tool t);
  // The tier look: aura, orbit sparks, stickers, prop tint and size; c is the tier colour.
  void SetTier(int tier, Color c);
  // A wardrobe frame set (3..10 helmet skins, 11 the bald look); below 0 the duck's own.
  // The shape duck recolours its helmet for a skin and takes it off for the bald look.
  void SetSkin(int set);
  // A hat drawn from shapes, for when the hat's picture is missing (look 0..11, in the
  // wardrobe's hat order; anything else takes it off). The frame look keeps its socket
  // empty instead.
  void SetHatShape(int look);
  // Whether the helmet is shown (false on the bald look) and its colour.
  bool HelmetShown() const;
  Color HelmetColor() const;
  bool HasShapeHat() const { return _shapeHat != nullptr; }
  // The helmet colour of a skin set (3..10), for portraits drawn without pictures; white
  // outside the table.
  static Color SkinHelmetColor(int set);
  // One shape of a hat drawn from shapes: around the crown of the bald head, in head
  // widths with y up, rotated by Rot degrees. The wardrobe's pictures use the same parts.
  struct HatPart {
    enum class Shape { Circle, Square, Triangle } Kind;
    Color C;
    Vec2 Pos, Scale;
    float Rot;
  };
  // The parts of shape hat look (0..11), in drawing order; empty outside the table.
  static std::span<const HatPart> HatParts(int look);
  static const SpritePtr& HatPartSprite(HatPart::Shape s);
  // Hat and neck sockets; null takes the piece off.
  void SetHat(const SpritePtr& s);
  void SetNeck(const SpritePtr& s);

  // A cheer of 1.3 s: hops, and the cheer or hop frame.
  void Cheer();
  // Shows the emote frame ("surprise", "brave", "cheer", "smile", "tired") for dur seconds
  // while standing and not shooting.
  void Emote(std::string_view frame, float dur);
  // Shows the aiming face ("squint", "brave", "tired", ...) for dur seconds.
  void Face(std::string_view face, float dur);
  // Turns towards dx when it is clearly to one side (beyond 0.35).
  void Face(float dx);
  // Aims along dir (a near-zero dir is ignored); turns to it when asked and it is not vertical.
  void Aim(Vec2 dir, bool setFacing);
  // A shot has left: kick, pose and, for the cup, a hop.
  void Recoil();

  // One frame of animation, dt seconds, walking or standing.
  void Animate(float dt, bool walking);

  // +1 facing right, -1 left.
  float Facing() const { return _facing; }
  // World points: the holding hand, where the prop is held, and where shots leave.
  Vec2 Hand() const;
  Vec2 PropAnchor() const;
  Vec2 Muzzle() const;

  Node* Root() const { return _root.Ptr; }
  Tool CurrentTool() const { return _tool; }
  int Tier() const { return _tier; }
  Vec2 AimDir() const { return _aim; }
  // Whether the frame pictures are shown (else the shape duck).
  bool UsesFrames() const { return _frames != nullptr; }
  // The frame shown (frame look only; "idle0" until the first frame is picked).
  const std::string& Frame() const { return _frame; }

 private:
  friend struct DuckAccess;

  // A frame name composed without touching the heap.
  struct Name {
    std::array<char, 32> Buf{};
    size_t Len = 0;
    std::string_view View() const { return {Buf.data(), Len}; }
    Name& Set(std::string_view s);
    Name& Add(std::string_view s);
    Name& Add(char c);
  };

  // Build pieces (duck_build.cpp).
  void BuildShapes(Color helmet);
  void BuildExtraFaces();
  SpriteRenderer* Part(std::string_view name, const SpritePtr& sp, Color c, Node* parent, Vec2 pos,
                       Vec2 scale, int order, float rot = 0);
  void PlaceWornForShapes();
  // The wardrobe on the shape duck (duck_worn.cpp).
  void ShapeSkin(int set);

  // Props (duck_props.cpp).
  void BuildProp(Tool t);
  void BuildShapeProp(Tool t);
  SpriteRenderer* PropPart(const SpritePtr& sp, Color c, Vec2 pos, Vec2 size, int order, bool tinted,
                           float rot = 0, Node* parent = nullptr);
  void BuildRope();
  void BuildHatArt(const SpritePtr& art);
  void ClearProp();

  // Tier looks (duck_tier.cpp).
  void TintProp(Color c, int major);
  void StarStickers(int tier, Color c);
  void AnimateTier(float dt);

  // Faces (duck_face.cpp).
  bool Has(std::string_view frame) const;
  void PickFrame(float dt, bool walking);
  void ShowFrame(std::string_view frame);
  Vec2 HandTarget(std::string_view frame) const;
  void PlaceWorn(Vec2 top);
  void ShapeFace(float dt, bool walking);
  void ShowEyes(Node* on);

  // Motion (duck_animate.cpp).
  void PoseProp(float dt, Vec2 back);
  void PoseAimed(float dt, Vec2 base, float s);
  void PoseRope(Vec2 base);
  Vec2 RootPos() const;
  bool Shooting() const { return _sinceShot < 0.8f; }

  // The character node. A moved-from rig lets go of it, so only one rig ever drives
  // (or destroys) a duck; every operation of a rig without it does nothing.
  struct RootRef {
    Node* Ptr = nullptr;
    RootRef() = default;
    RootRef(RootRef&& o) noexcept : Ptr(std::exchange(o.Ptr, nullptr)) {}
    RootRef& operator=(RootRef&& o) noexcept {
      Ptr = std::exchange(o.Ptr, nullptr);
      return *this;
    }
  };

  // Rig nodes.
  RootRef _root;
  Node* _body = nullptr;
  Node* _footL = nullptr;
  Node* _footR = nullptr;
  Node* _wing = nullptr;
  Node* _hat = nullptr;
  Node* _hatSpin = nullptr;
  Node* _eyeOpen = nullptr;
  Node* _eyeSquint = nullptr;
  Node* _eyeHappy = nullptr;
  // Extra faces of the shape duck, so its emotes read without frame pictures.
  Node* _eyeWide = nullptr;
  Node* _eyeClosed = nullptr;
  Node* _browBrave = nullptr;
  Node* _browWorry = nullptr;
  Node* _markSurprise = nullptr;
  Node* _markSweat = nullptr;
  Node* _beakOpen = nullptr;
  SpriteRenderer* _cheek = nullptr;
  std::vector<Node*> _eyeGroups;
  SortingGroup* _group = nullptr;
  SpriteRenderer* _shadow = nullptr;
  SpriteRenderer* _aura = nullptr;
  std::array<SpriteRenderer*, OrbitCount> _orbit{};
  SpriteRenderer* _artSr = nullptr;
  SpriteRenderer* _wearHat = nullptr;
  SpriteRenderer* _wearNeck = nullptr;
  SpriteRenderer* _hatArt = nullptr;
  std::array<SpriteRenderer*, 3> _hatShapes{};
  std::array<SpriteRenderer*, 3> _helmetParts{};  // the shape duck's helmet, brim and badge
  Node* _shapeHat = nullptr;
  Color _helmetColor = Color::White();
  Node* _prop = nullptr;
  SpriteRenderer* _propWater = nullptr;
  SpriteRenderer* _propBalloon = nullptr;
  SpriteRenderer* _propLight = nullptr;  // the drone remote's blinking light
  std::vector<SpriteRenderer*> _propTint;
  std::vector<Color> _propBase;
  std::vector<Node*> _rope;
  std::vector<Vec2> _ropePts;
  std::vector<SpriteRenderer*> _stickers;

  // Motion.
  float _recoil = 0, _bob = 0, _facing = 1, _hop = 0, _pose = 0, _spin = 0;
  Vec2 _aim{1, 0};
  bool _walking = false;
  float _depth = 1, _lift = 0, _carryLean = 0, _aimLean = 0, _pop = 0, _t = 0, _orbitT = 0;

  // Timers.
  float _sinceShot = 9, _idleT = 0, _blinkT = 2, _cheer = 0, _emoteT = 0, _faceT = 0, _fireStreak = 0;

  // Look.
  Tool _tool = Tool::Cup;
  int _tier = 1;
  Color _tierColor = Color::White();
  const Art::DuckFrames* _frames = nullptr;
  std::string _frame = "idle0";
  int _baseHelmet = 0;
  bool _bald = false, _cheerAlt = false;
  std::string _emote, _face;
  Vec2 _hand{0.45f, 0.55f};
  float _propScale = 1, _propLocal = -16, _propVel = 0;
  Vec2 _carryOff;
  bool _propArt = false, _propTierArt = false;
  int _propMajor = -9, _propTierBuilt = -9;
  float _hatBase = 1;
  Name _pick, _run;  // scratch names for the frame choice
};

}  // namespace sb
