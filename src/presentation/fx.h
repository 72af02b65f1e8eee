// Fx: the effect service. It owns a pool of small self-animating sprites ("bits": they
// move, scale, fade and flip by themselves), one recipe per kind of visual effect
// (droplets, mist, steam, bursts, sparkles, confetti, ...), the floating texts and
// speech bubbles the interface draws, the pop-in animation, and the coins that fly to
// the coin counter and credit their share when they get there.
//
// Callers name a recipe with a position and a few numbers and never touch a sprite.
// Everything lives in world units on the floor plane; orders are sprite sort orders
// (the room's floor and walls sit far below, from -30000 up).
//
// Pool: bits are never destroyed. The pool grows to Cap and from then on a new effect
// takes over a live bit in turn (oldest first), so a crowded screen ends effects early
// instead of slowing down. Flying coins are never taken over, so no income is lost; in
// the rare moment when every bit is a flying coin, a new effect is skipped and a new
// coin credits its share at once. Released bits wait on a stack for O(1) reuse, and
// once the pool, the text slots and the caches are warm nothing allocates.
//
// Coins: the shares of a reward are cut so that they add up to the reward exactly, in
// whatever order the coins arrive.
//
// Time: everything runs on scaled game time (Time::Dt), so the hit-stop freezes effects
// along with the fires. Cosmetic randomness comes from Rand, never from a seeded
// generator, so effects cannot disturb a reproducible layout; where a floating text
// starts comes from a sequence of the texts' own, so how many of them join never
// moves a draw of the rules.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

class Material;
class Node;
class SpriteRenderer;

class Fx : public Behaviour {
 public:
  static constexpr int Cap = 2600;  // most bits the pool ever holds

  // Sort orders of the recipes, back to front. Puddles and ripples lie on the floor; the
  // rest stand over the room, the fires and the ducks. Whatever sorts in the fade band
  // (sparkles and bright bursts) dims where it covers a duck's body.
  static constexpr int OrderGround = -28500;       // puddles; ripples one above
  static constexpr int OrderTrail = 20450;         // shot trails and embers
  static constexpr int OrderPowderLinger = 20455;  // foam hanging where it was sprayed
  static constexpr int OrderPowder = 20460;
  static constexpr int OrderDroplets = 20600;  // droplets and splashes
  static constexpr int OrderRing = 20650;
  static constexpr int OrderMist = 20700;   // mist, puffs and the puffs of steam
  static constexpr int OrderPlume = 20701;  // the plumes rising over the steam
  static constexpr int OrderCoin = 20800;   // coins flying to the counter
  static constexpr int OrderFadeLo = 20900, OrderFadeHi = 21199;
  static constexpr int OrderSparkle = 20900;
  static constexpr int OrderMistTrail = 20970;
  static constexpr int OrderWash = 20980;        // the light of a big impact
  static constexpr int OrderBurstDrop = 20990;   // the drops thrown by a burst
  static constexpr int OrderSteamCloud = 20992;  // a strong burst's steam
  static constexpr int OrderBurstGlow = 20995;   // a built burst's glow ...
  static constexpr int OrderGlow = 21000;
  static constexpr int OrderHitGlow = 21004;  // a pictured hit's glow, under it
  static constexpr int OrderHit = 21005;      // a pictured hit or pop flip-book
  static constexpr int OrderSplat = 21008;
  static constexpr int OrderStreaks = 21010;
  static constexpr int OrderStars = 21020;
  static constexpr int OrderBurstRing = 21025;   // ... and its ring
  static constexpr int OrderMuzzleGlow = 21039;  // under the flash
  static constexpr int OrderMuzzle = 21040;
  static constexpr int OrderSoot = 21060;     // a top burst's soot
  static constexpr int OrderReticle = 21070;  // its star one above
  static constexpr int OrderStreamBlob = 22452;
  static constexpr int OrderRain = 22550;
  static constexpr int OrderConfetti = 30000;  // over everything in the world

  static constexpr int MaxTexts = 51;         // floating texts alive at once
  static constexpr float WashGap = 0.06f;     // seconds between two screen washes
  static constexpr float PopTime = 0.22f;     // seconds a pop-in takes to grow back
  static constexpr float CoinArrive = 0.2f;   // a coin this close to the counter is in
  static constexpr Color WaterGlow{0.45f, 0.85f, 1, 1};
  static constexpr Color Soot{0.17f, 0.18f, 0.27f, 1};
  // Confetti bit i takes colour i mod 5.
  static constexpr std::array<Color, 5> ConfettiColors = {
      Color{1, 0.45f, 0.45f, 1}, Color{0.45f, 0.75f, 1, 1}, Color{1, 0.85f, 0.3f, 1},
      Color{0.5f, 0.9f, 0.5f, 1}, Color{0.9f, 0.6f, 1, 1}};

  // One pooled effect sprite.
  struct Bit {
    SpriteRenderer* Sr = nullptr;  // its sprite, on a child "bit" of the effect node
    Node* Tr = nullptr;            // that child
    Vec2 Vel;                      // units per second
    float Life = 0;                // seconds since spawn
    float Max = 0;                 // lifetime
    float Drag = 0;                // velocity damping per second
    float Gravity = 0;             // vertical acceleration, negative pulls down
    float S0 = 1, S1 = 1;          // start and end size; S0 < 0 leaves the scale alone
    float Spin = 0;                // degrees per second; for coins the flip phase
    float Squash = 1;              // y scale factor
    float Stretch = 1;             // x scale factor, -1 mirrors
    sb::Color C0, C1;              // start and end colour
    bool Active = false;
    bool Add = false;                                // drawn additively
    bool AlignVel = false;                           // turns to face its velocity
    const Material* DefMat = nullptr;                // its normal material
    std::array<sb::Color, 4> Ramp{};                 // multi-step colour over life ...
    int RampCount = 0;                               // ... used when this is above 0
    const std::vector<SpritePtr>* Frames = nullptr;  // flip-book over life, or none
    bool Keep = false;                               // never set by a recipe
    bool IsCoin = false;                             // flying to the coin counter
    double CoinValue = 0;                            // coins it credits on arrival
    float HomeDelay = 0;                             // seconds before a coin starts homing
    double Born = 0;                                 // the service's clock at spawn
    int64_t SteppedFrame = 0;                        // the last frame its flight was stepped ...
    double SteppedClock = 0;                         // ... and the service's clock then
    Vec2 Flight;                                     // a homing coin's place in the view coins fly in
    float FlightFrom = -1;                           // its distance to the counter when homing began
  };

  // A world text rising from where something happened; the interface draws it.
  struct FloatText {
    std::string Text;
    Vec3 Pos;
    Vec3 Origin;     // the spot it rose from, before the scatter
    float Life = 0;  // age in seconds
    float Max = 0;   // lifetime
    sb::Color Color;
    int Size = 0;  // font size
    bool Crit = false;
    // A running figure (Amount): its value and what stands before it ("+" for coins).
    bool Sum = false;
    double Value = 0;
    std::string Prefix;
  };

  // A speech bubble; visible once Life passes 0, gone at Max. The interface draws it.
  struct BubbleInfo {
    std::string Text;
    Vec3 Pos;
    float Life = 0;  // starts at minus the delay
    float Max = 0;
    float Delay = 0;  // Bubble leaves it 0: the delay is in Life
  };

  using CoinArrived = std::function<void(double amount)>;
  using CoinGoal = std::function<Vec3()>;
  using CoinShown = std::function<Vec2(Vec2)>;

  // The pool, the free stack and the text slots are reserved up front; the effect node
  // "FxBits" is made with the first bit.
  Fx();
  ~Fx() override;

  // Coins fly to coinUi() when given, else to coinTarget's position + (0, 0.3), and
  // credit their share through onCoin.
  void Init(Node* coinTarget, CoinArrived onCoin, CoinGoal coinUi = nullptr);
  // Moves every bit, pop-in, bubble and text on by Time::Dt().
  void Step() override;
  // Whether the picture of this frame will be drawn (the game sets it before the
  // service steps). In a frame that is not, a bit does only what the rules read: it
  // ages and ends on time, and a coin flies and lands (and credits) exactly as when
  // drawn; a bit's flight, turn, size, colour and frame catch up, step by step, in the
  // next frame that is drawn.
  bool Seen = true;

  // Where coins fly: the coin counter's world position, set by the interface. Empty
  // makes them fly to the coin target node instead.
  CoinGoal CoinUi;
  // Where the screen shows a point of the view coins fly in, when the camera frames the
  // room differently from it; empty for the same view. A homing coin is drawn bent
  // from its flight towards that point as it nears the counter, so it lands on the
  // counter drawn while its flight (and the moment it credits) stays the same.
  CoinShown CoinView;
  // Characters near which sparkles and bright bursts dim (each duck joins it).
  std::vector<Node*> Avoid;
  // Drops a node that is about to be destroyed from Avoid, the pop-ins and the coin
  // target, so nothing here points at it afterwards.
  void Forget(Node* node);

  // --- Shared lookups
  // The sprite "vfx/" + name, or null: every special effect sprite may be missing.
  static SpritePtr V(std::string_view name);
  // The four frames "vfx/pop_M_0..3" for major M (0..5), or null; cached per major.
  static const std::vector<SpritePtr>* Pops(int major);
  // The glow colour of a water impact: WaterGlow moved towards c (40 % for major 0 and
  // below, 85 % above), or a rainbow for the top major.
  static sb::Color Shine(sb::Color c, int major);
  // Forgets the cached flip-books (tests that swap asset folders; no live bits).
  static void ResetArt();

  // --- Recipes (fx_recipes.cpp); dir is a direction, sizes are world units
  void Droplets(Vec2 pos, Vec2 dir, int n, float size, float speed, float spread);
  void Splash(Vec2 pos, Vec2 dir);
  void Puddle(Vec2 pos, float size);
  void Ripple(Vec2 pos, float size, float alpha);
  void Mist(Vec2 pos, float size);
  void Puff(Vec2 pos, float size);
  void Ember(Vec2 pos);
  void Powder(Vec2 pos, Vec2 dir, float spread, float size, sb::Color c);
  void PowderLinger(Vec2 pos, Vec2 dir, float range, float spread, float size, sb::Color c);
  void StreamBlob(Vec2 pos, Vec2 vel, float life, float size, sb::Color c);
  void Trail(Vec2 pos);
  void MistTrail(Vec2 pos, float size);
  void Sparkle(Vec2 pos, sb::Color c, int n, float size);
  void Glow(Vec2 pos, float size, sb::Color c, float life, float a);
  void Streaks(Vec2 pos, int n, float len, float speed, sb::Color c, Vec2 dir, float spread);
  void Stars(Vec2 pos, int n, float size, sb::Color c, float radius);
  void Ring(Vec2 pos, float radius, sb::Color c);
  void Rain(Vec2 from, Vec2 to, sb::Color c, float size);
  void Reticle(Vec2 pos, float radius, float life);
  void Muzzle(Vec2 pos, Vec2 dir, float size, sb::Color c);
  void Splat(Vec2 pos, const SpritePtr& sprite, float size);
  void Wash(Vec2 pos, float size, sb::Color c, int major);
  void Confetti(Vec2 center, float width);

  // --- Water impacts and steam (fx_bursts.cpp)
  void Steam(Vec2 pos, float size);
  // A water impact of a tool of major M; drops < 0 picks 2M + 4 droplets.
  void Burst(Vec2 pos, float size, sb::Color tint, int major, int drops);
  // The drawn impact, from the "vfx/" pop flip-books or hit sprites.
  void ArtBurst(Vec2 pos, float size, sb::Color tint, int major);
  void SteamCloud(Vec2 pos, float size, sb::Color tint, int major);

  // --- Texts, bubbles, pop-ins (fx_texts.cpp)
  // A rising text; beyond MaxTexts the oldest goes first.
  void Text(std::string_view text, Vec3 pos, sb::Color color, int size, float life, bool crit);
  // A rising number, prefix then Fmt::Num(value). One that would rise within MergeReach
  // of a young number of the same look (MergeAge seconds or less) joins it instead: a
  // pile of ten "+1.38a" reads as one "+13.8a", so the numbers stay readable however
  // many fires burn. Past that age, a number of the same look still shown that rose
  // from within MergeReach of the new one's spot takes the sum, goes back to the spot
  // and lives again: one spot never shows a column of numbers.
  void Amount(std::string_view prefix, double value, Vec3 pos, sb::Color color, int size, float life, bool crit);
  static constexpr float MergeReach = 0.9f, MergeAge = 0.45f;
  void Bubble(std::string_view text, Vec3 pos, float delay, float max);
  // Shrinks the node to nothing and grows it back over PopTime, fast at first, settling gently.
  void PopIn(Node* node);
  std::span<const FloatText> Texts() const { return {_texts.data(), size_t(_textCount)}; }
  std::span<const BubbleInfo> Bubbles() const { return {_bubbles.data(), size_t(_bubbleCount)}; }

  // --- Coins (fx_coins.cpp)
  // Sends count coins (at least one) from pos to the counter, sharing total among them.
  void Coins(Vec2 pos, double total, int count);
  // Takes every coin still in flight away without crediting it: what a reset of the
  // run clears must not land afterwards.
  void DropCoins();
  // The share of each of count coins but the last, which takes the rest; every partial
  // sum of the shares is exact, so they add up to total in any order.
  static double CoinShare(double total, int count);

  // --- Inspection (tests, benchmarks)
  const std::vector<Bit>& Bits() const { return _bits; }
  int LiveCount() const;
  int FreeCount() const { return int(_free.size()); }
  int PopCount() const { return int(_pops.size()); }

 private:
  struct Pop {
    Node* Tr;
    float T;
    Vec3 Scale;  // the node's own scale, restored at the end
  };

  Bit* Get();
  void Release(Bit& b);
  // The common step of every recipe; null when no bit could be had.
  Bit* Spawn(const SpritePtr& s, Vec2 pos, Vec2 vel, float life, float s0, float s1, sb::Color c0,
             sb::Color c1, float drag, float gravity, int order, bool add);
  // Applies a spawned bit's extras (squash, stretch, facing) before its first step, so
  // a bit spawned after the service stepped is not drawn plain for one frame.
  static void Pose(Bit& b);
  // 1 away from every character, down to 0.3 right over one.
  float NearFade(Vec2 p) const;
  // A bit's flight and spin over dt, what a frame not drawn leaves to catch up.
  static void Fly(Bit& b, float dt);
  void StepLive(Bit& b, float dt);
  void StepCoin(Bit& b, float dt);
  // Where coins go now; false when there is nowhere to fly.
  bool CoinGoalNow(Vec2& goal) const;
  void StepPops(float dt);
  void StepTexts(float dt);
  // Where a new text starts, off its spot: uniform over a small disc.
  Vec2 Scatter();
  // A text in a free slot (or the oldest one's), off away from pos.
  FloatText& Place(std::string_view text, Vec3 pos, Vec2 off, sb::Color color, int size, float life, bool crit);
  void StepBubbles(float dt);
  Node* Root();
  // v turned counter-clockwise by deg degrees.
  static Vec2 Turn(Vec2 v, float deg);
  // A uniformly random unit vector.
  static Vec2 AnyDir();
  // c with alpha 0: what "fades to nothing" ends in.
  static sb::Color Gone(sb::Color c) { return c.WithAlpha(0); }
  // a moved t of the way to b, alpha included.
  static sb::Color Toward(sb::Color a, sb::Color b, float t) { return sb::Color::Lerp(a, b, t); }
  int BitIndex(const Bit& b) const { return int(&b - _bits.data()); }
  // What each bit is, and when a live one ends, beside the pool: a frame that is not
  // drawn reads these few bytes a bit and touches the bits of the coins alone.
  enum Kind : uint8_t { KindFree, KindLive, KindCoin };
  void SetKind(const Bit& b, Kind k) { _kinds[size_t(BitIndex(b))] = k; }

  Node* _root = nullptr;
  std::vector<Bit> _bits;         // every bit ever made, never more than Cap
  std::vector<uint8_t> _kinds;    // by bit: a Kind
  std::vector<double> _endsAt;    // by bit: the clock at which a live bit ends; +inf for the rest
  std::vector<int> _coins;        // the flying coins' bits, in pool order (the order they land in)
  double _clock = 0;              // game seconds stepped so far
  int64_t _frame = 0;             // steps so far
  std::vector<int> _free;         // released bits, by index
  int _steal = 0;                 // where the next take-over looks first
  std::vector<FloatText> _texts;  // slots; the first _textCount are alive, oldest first
  int _textCount = 0;
  uint32_t _scatter = 0x2545F491u;  // the texts' own random sequence (Scatter)
  std::vector<BubbleInfo> _bubbles;
  int _bubbleCount = 0;
  std::vector<Pop> _pops;
  Node* _coinTarget = nullptr;
  CoinArrived _onCoin;
  double _washT = -1e9;  // game time of the last wash

  static inline std::array<std::optional<std::vector<SpritePtr>>, 6> _popArt;
  static inline std::array<bool, 6> _popTried{};
};

}  // namespace sb
