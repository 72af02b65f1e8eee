// One fire creature: a small living flame with hit points that the squad sprays until
// it goes out. The same record serves the floor's little fires, the big fire that
// closes each floor, the roof boss, the side-mode fires and the training dummies.
//
// The game creates it, damages it (lowering Hp and calling OnHit), marks it out
// (Alive = false, StartDying) and ticks it every frame; once Tick answers false the
// dying animation is over, the visuals are gone and the game drops the record.
//
// Looks come from art when the asset folder has it ("fire_<kind>_0..3", the
// "fire_boss" set, boss sets of 16 frames) and otherwise from tinted shapes, so every
// floor kind is drawn even with no pictures at all. Drawing reads the free random
// source and the clock only; no seeded generator is ever touched here.
#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "base/fire_kind.h"
#include "fire/fire_handle.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

class Node;
class SpriteRenderer;

class FireImp {
 public:
  Vec2 Pos;                // on the floor, world units; y grows toward the back wall
  double Hp = 0;           // current hit points
  double MaxHp = 0;        // hit points at creation
  double CoinMult = 1;     // coin factor: its size class, or 6 for a big fire
  bool Big = false;        // the floor's big fire, or a large side-mode fire
  bool Alive = true;       // false once put out: nothing aims at it any more
  bool Dying = false;      // the dying animation is running
  FireKind Kind = FireKind::Spark;
  int Floor = 0;           // floor it burns on
  double PendingDmg = 0;   // damage not yet shown as a floating number
  float LastText = -1;     // time the last damage number was shown
  Node* Root = nullptr;    // its scene node, parent of all its visuals
  float RoarT = 0;         // seconds of roar pose left (boss)
  bool Angry = false;      // the boss is enraged
  bool IntroHold = false;  // the boss holds its entrance pose
  float EruptT = 0;        // seconds of eruption pose left (boss)
  float Appear = 1;        // 0..1 pop-in; side modes may start it lower
  FireHandle Handle;       // its slot in the game's fire table (FireTable sets it); none before

  // A bare record with no visuals, for rules that need a fire and nothing on screen.
  FireImp() = default;
  // A fire under parent at pos. bossArt names the sprite prefix of boss art; any
  // value, even one whose art is missing, makes the fire a boss.
  FireImp(Node* parent, Vec2 pos, double hp, double coinMult, bool big, FireKind kind, float sizeMult,
          std::optional<std::string_view> bossArt = std::nullopt);
  FireImp(const FireImp&) = delete;
  FireImp& operator=(const FireImp&) = delete;

  // Called on every hit: the white flash and swell, and the count of separate hits.
  void OnHit();
  // Starts the dying animation of dur seconds: a swell and a shrink to nothing.
  void StartDying(float dur);
  // Advances animation and dying; false once the fire has finished dying and its
  // node is destroyed. With drawn false no frame will show this step (headless with
  // no screenshot due, or the world hidden while asleep): the pose is left as it was
  // and catches up on the next drawn tick, while the pose timers (and their draws from
  // the free source) go on, so the rules advance all the same.
  bool Tick(float dt, bool drawn = true);

  // Remaining health 0..1; a fire made with no hit points counts as empty.
  float HealthFraction() const;
  bool IsBoss() const { return _isBoss; }
  // Whether it is drawn from sprite art rather than shapes.
  bool IsArt() const { return _isArt; }

  // The health bar as the last drawn tick left it: shown or not, where it lies in the
  // world (centre and size) and when the fire was last hit. A bar that a more recently
  // hit neighbour's bar would cover is marked, then taken off with HideBar.
  bool BarShown() const { return _barShown; }
  Vec2 BarCentre() const;
  Vec2 BarSize() const { return {_barW * _depth, 0.2f * _depth}; }
  double LastHitTime() const { return _lastPunch; }
  void MarkBarCovered(bool covered) { _barCovered = covered; }
  bool BarCovered() const { return _barCovered; }
  void HideBar();

 private:
  friend struct FireImpAccess;

  // Picks the frame set (or single sprite) for this fire; false when there is none.
  bool FindArt(std::optional<std::string_view> bossArt);
  void BuildArt(int order);
  // The shape figure of a floor kind, for when no art exists.
  void BuildShapes(int order);
  void BuildTarget(int order);
  void BuildBar();
  SpriteRenderer* Part(const SpritePtr& sprite, Color c, Vec2 at, Vec2 size, int order, float degrees = 0);
  // Registers a swaying part; parts sharing a phase sway as one.
  void Wobbler(SpriteRenderer* sr, float phase);

  void VisualUpdate(float dt, bool drawn = true);
  // The wobble, the swell, the bar and the tints: what only the picture needs.
  void Pose(double now);
  // The seed's phases at the body's paces; called once the seed is drawn.
  void PreparePhases();
  // A swaying part's phase for the seed and the part's offset.
  static std::array<float, 4> SwayPhase(float seed, float offset);
  void UpdateBar(float f);
  void UpdateFrames(float dt, double now, double phase);
  int BossFrame(float dt, double now);
  // Shows frame i; a boss set passes the old frame to the cross-fade layer.
  void ShowFrame(int i, bool crossFade);
  void TickDying(float dt);

  SpriteRenderer* _main = nullptr;
  Color _mainColor = Color::White();
  bool _isArt = false;
  std::vector<SpritePtr> _anim;  // the frame set; empty when there is none
  bool _isBoss = false;
  float _laughT = 0, _laughNext = 4, _blinkNext = 2.5f, _blinkT = 0, _fadeT = 0;
  SpriteRenderer* _fade = nullptr;  // cross-fade layer of 16-frame sets
  int _frame = -1;
  int _hits = 0;  // separate hits, for the alternating hurt frames
  SpriteRenderer* _heat = nullptr;  // the boss glow
  std::vector<Node*> _wobblers;
  std::vector<Vec2> _wobbleBase;
  // Each part's sway phase (its offset plus the fire's seed) as sines and cosines, so the
  // sway needs no trigonometry per part: {sin, cos} at the x pace, then at the y pace.
  std::vector<std::array<float, 4>> _wobblePhase;
  float _punch = 0;  // 0..1 hit flash
  float _dieT = 0, _dieDur = 0.25f;
  float _seed = 0;  // random phase 0..10, so neighbours do not move in step
  std::array<float, 3> _seedSin{}, _seedCos{};  // the seed's phase at the body's three paces
  SpriteRenderer* _bar = nullptr;
  SpriteRenderer* _barFill = nullptr;
  bool _barShown = false;
  bool _barCovered = false;  // marked by the thinning of crowded bars
  float _barTop = 0, _barW = 0.72f;
  static constexpr double BarShowSeconds = 2.5;  // how long after a hit the bar shows
  float _mainScale0 = 1, _artH0 = 1, _artY0 = 0;
  float _baseSize = 1.08f;
  float _depth = 1;  // perspective scale of its row
  double _lastPunch = -9;
};

}  // namespace sb
