// The duck rig: facing and aiming, muzzle points, tier looks, emotes and their timers,
// the frame look from a throw-away asset folder, allocation-free animation, and lineups
// of every tool drawn through the real render backend (written to
// /tmp/soakbill_duck_*.png to be looked at).
#include "presentation/duck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "model/tiers.h"
#include "platform/camera.h"
#include "platform/gui_draw.h"
#include "platform/render_sdl.h"
#include "platform/scene.h"
#include "presentation/art.h"
#include "presentation/art_assets.h"
#include "presentation/palette.h"
#include "presentation/world.h"
#include "model/tiers.h"
#include "render_stage.h"

namespace sb {

// The rig's private state, for checks that have no public window.
struct DuckAccess {
  static SpriteRenderer* Aura(const Duck& d) { return d._aura; }
  static const std::array<SpriteRenderer*, Duck::OrbitCount>& Orbit(const Duck& d) { return d._orbit; }
  static const std::vector<SpriteRenderer*>& Stickers(const Duck& d) { return d._stickers; }
  static const std::vector<SpriteRenderer*>& Tinted(const Duck& d) { return d._propTint; }
  static const std::vector<Color>& TintBase(const Duck& d) { return d._propBase; }
  static float PropScale(const Duck& d) { return d._propScale; }
  static Node* Prop(const Duck& d) { return d._prop; }
  static Node* Body(const Duck& d) { return d._body; }
  static Node* HatSpin(const Duck& d) { return d._hatSpin; }
  static Node* EyeOpen(const Duck& d) { return d._eyeOpen; }
  static Node* EyeSquint(const Duck& d) { return d._eyeSquint; }
  static Node* MarkSurprise(const Duck& d) { return d._markSurprise; }
  static SpriteRenderer* ArtSprite(const Duck& d) { return d._artSr; }
  static SpriteRenderer* WearHat(const Duck& d) { return d._wearHat; }
  static SpriteRenderer* WearNeck(const Duck& d) { return d._wearNeck; }
  static SortingGroup* Group(const Duck& d) { return d._group; }
  static const std::vector<Node*>& Rope(const Duck& d) { return d._rope; }
  static float Recoil(const Duck& d) { return d._recoil; }
  static float Bob(const Duck& d) { return d._bob; }
  static float PropLocal(const Duck& d) { return d._propLocal; }
  static Vec2 HandLocal(const Duck& d) { return d._hand; }
};

namespace {

constexpr float Dt = 1.f / 60;
// Depth 1 in a 15-unit room, so lengths read without the perspective.
constexpr float UnitDepthY = 7.142857f;
constexpr Tool AllTools[] = {Tool::Cup,    Tool::Extinguisher, Tool::WaterGun,  Tool::Balloon, Tool::Hose,
                             Tool::Cannon, Tool::Foam,         Tool::Sprinkler, Tool::Mortar,  Tool::Drone};

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Near(Vec2 a, Vec2 b, float eps = 1e-4f) {
  return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps;
}

// Ducks under fresh scene roots; the test context clears the scene and the art caches
// around each test.
class DuckTest : public TestContext {
 protected:
  Duck& Make(Vec2 at = {3, UnitDepthY}, int helmet = 0) {
    Node* root = Scene::Create("Duck" + std::to_string(_ducks.size() + 1));
    root->LocalPosition = Vec3(at);
    auto d = std::make_unique<Duck>();
    EXPECT_TRUE(d->Build(root, Palette::Helmets[size_t(helmet % 3)], helmet % 3));
    d->SortOffset = int(_ducks.size());
    _ducks.push_back(std::move(d));
    return *_ducks.back();
  }
  static void Run(Duck& d, float seconds, bool walking = false) {
    for (float t = 0; t < seconds; t += Dt) d.Animate(Dt, walking);
  }
  std::vector<std::unique_ptr<Duck>> _ducks;
};

TEST_F(DuckTest, BuildNeedsARootAndHappensOnce) {
  Duck loose;
  EXPECT_FALSE(loose.Build(nullptr, Palette::Helmets[0], 0));
  loose.Animate(Dt, true);  // an unbuilt rig ignores every call
  loose.SetTier(9, Tiers::Color(9));
  EXPECT_EQ(loose.Muzzle(), Vec2());
  Duck& d = Make();
  EXPECT_FALSE(d.Build(d.Root(), Palette::Helmets[1], 1));
  EXPECT_FALSE(d.UsesFrames());
  EXPECT_EQ(d.CurrentTool(), Tool::Cup);
  EXPECT_EQ(d.Facing(), 1);
}

TEST_F(DuckTest, FacingFollowsTheAimAndKeepsItForNoDirection) {
  Duck& d = Make();
  struct Case {
    Vec2 Dir;
    bool SetFacing;
    float Facing;  // after the call, from facing right
    Vec2 Aim;
  };
  const Case cases[] = {
      {{-2, 0}, true, -1, {-1, 0}},
      {{-2, 0}, false, 1, {-1, 0}},                  // aiming alone does not turn
      {{0.2f, 1}, true, 1, {0.196116f, 0.980581f}},  // near vertical: keeps the side
      {{0, 0}, true, 1, {1, 0}},                     // no direction: nothing changes
      {{0.005f, -0.005f}, true, 1, {1, 0}},          // shorter than 0.01 counts as none
      {{NAN, 1}, true, 1, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Dir.x << "," << c.Dir.y);
    d.Aim({1, 0}, true);
    d.Aim(c.Dir, c.SetFacing);
    EXPECT_EQ(d.Facing(), c.Facing);
    EXPECT_TRUE(Near(d.AimDir(), c.Aim));
  }
  d.Face(-0.3f);
  EXPECT_EQ(d.Facing(), 1);
  d.Face(-0.4f);
  EXPECT_EQ(d.Facing(), -1);
  d.Face(0.36f);
  EXPECT_EQ(d.Facing(), 1);
}

TEST_F(DuckTest, AZeroAimNeverTurnsIntoNaN) {
  for (Tool t : AllTools) {
    SCOPED_TRACE(int(t));
    Duck& d = Make();
    d.SetTool(t);
    d.SetTier(13, Tiers::Color(13));
    d.Aim({0, 0}, true);
    d.Recoil();
    Run(d, 0.3f);
    Run(d, 0.3f, true);
    // A frozen frame (the hit-stop) leaves the aimed prop's spring as it is.
    d.Recoil();
    for (int i = 0; i < 5; ++i) d.Animate(0, false);
    EXPECT_TRUE(Finite(d.Muzzle()));
    EXPECT_TRUE(Finite(d.Hand()));
    EXPECT_TRUE(std::isfinite(DuckAccess::PropLocal(d)));
    Node* prop = DuckAccess::Prop(d);
    EXPECT_TRUE(Finite(prop->Position().XY()));
    EXPECT_TRUE(std::isfinite(prop->LocalRotation));
    EXPECT_TRUE(std::isfinite(DuckAccess::Body(d)->LocalScale.x));
  }
}

TEST_F(DuckTest, TheMuzzleFollowsTheAim) {
  // Per tool: how far along the aim the muzzle sits from the prop anchor (times the prop
  // scale), and the fixed offset on top.
  struct Case {
    Tool T;
    float Along;
    Vec2 Extra;
  };
  const Case cases[] = {{Tool::Extinguisher, 0.32f, {0, 0.15f}},
                        {Tool::WaterGun, 0.45f, {}},
                        {Tool::Hose, 0.38f, {}},
                        {Tool::Cannon, 0.72f, {}},
                        {Tool::Foam, 0.45f, {}}};
  for (const Case& c : cases)
    for (Vec2 aim : {Vec2(1, 0), Vec2(0.6f, 0.8f), Vec2(-0.8f, -0.6f)}) {
      SCOPED_TRACE(testing::Message() << int(c.T) << " aim " << aim.x << "," << aim.y);
      Duck& d = Make();
      d.SetTool(c.T);
      d.SetTier(7, Tiers::Color(7));  // major 2: shape props grow by 20 %
      d.Aim(aim, true);
      Run(d, 0.1f);
      EXPECT_TRUE(Near(d.Muzzle(), d.PropAnchor() + aim * (c.Along * 1.2f) + c.Extra));
    }
  // The shape duck holds at a fixed point, the cannon on the shoulder above it.
  Duck& d = Make({2, UnitDepthY});
  d.Aim({-1, 0}, true);
  Run(d, 0.1f);
  EXPECT_TRUE(Near(d.Hand(), Vec2(2 - 0.3f, UnitDepthY - 0.05f)));
  EXPECT_TRUE(Near(d.Muzzle(), d.Hand() + Vec2(-0.15f, 0.2f)));  // the cup, facing left
  d.SetTool(Tool::Cannon);
  EXPECT_TRUE(Near(d.PropAnchor(), d.Hand() + Vec2(0.12f, 0.25f)));
  d.SetTool(Tool::Balloon);
  EXPECT_TRUE(Near(d.Muzzle(), d.Hand() + Vec2(0, 0.1f)));
  d.SetTool(Tool::Drone);
  d.Aim({0, 1}, false);
  EXPECT_TRUE(Near(d.Muzzle(), d.Hand() + Vec2(0, 0.45f)));
  d.SetTool(Tool::Sprinkler);
  Run(d, 0.1f);
  EXPECT_TRUE(Near(d.Muzzle(), DuckAccess::HatSpin(d)->Position().XY()));
  d.SetTool(Tool::Mortar);
  Run(d, 0.1f);
  // Standing, the mortar is set down beside the duck; the shell leaves its raised mouth.
  const Vec2 prop = DuckAccess::Prop(d)->Position().XY();
  EXPECT_TRUE(Near(prop, Vec2(2 - 0.98f, UnitDepthY + 0.05f), 1e-3f));
  EXPECT_TRUE(Near(d.Muzzle(), prop + Vec2(-0.42f, 0.38f)));
}

TEST_F(DuckTest, TheDepthScalesTheDuckAndItsPoints) {
  World::CurrentH = 10;
  Duck& front = Make({0, 0});
  Duck& back = Make({0, 10});
  Run(front, Dt);
  Run(back, Dt);
  EXPECT_FLOAT_EQ(front.Root()->LocalScale.x, World::DepthFront);
  EXPECT_FLOAT_EQ(back.Root()->LocalScale.y, World::DepthBack);
  EXPECT_TRUE(Near(front.Hand(), Vec2(0.3f * World::DepthFront, -0.05f * World::DepthFront)));
  EXPECT_TRUE(Near(back.Hand(), Vec2(0.3f * World::DepthBack, 10 - 0.05f * World::DepthBack)));
}

TEST_F(DuckTest, FacingLeftMirrorsTheBodyAndTheAimedPropsByScale) {
  Duck& d = Make();
  d.SetTool(Tool::WaterGun);
  d.Aim({-1, 0}, true);
  Run(d, 0.6f);
  EXPECT_LT(DuckAccess::Body(d)->LocalScale.x, 0);
  EXPECT_GT(DuckAccess::Body(d)->LocalScale.y, 0);
  Node* prop = DuckAccess::Prop(d);
  EXPECT_GT(prop->LocalScale.x, 0);
  EXPECT_LT(prop->LocalScale.y, 0);
  // Idle, the prop rests 16 degrees down (give or take its slow sway) on either side.
  EXPECT_NEAR(prop->LocalRotation, 180 - DuckAccess::PropLocal(d), 1e-4f);
  EXPECT_NEAR(DuckAccess::PropLocal(d), -16, 2.5f);
  d.Aim({1, 0}, true);
  Run(d, 0.6f);
  EXPECT_GT(DuckAccess::Body(d)->LocalScale.x, 0);
  EXPECT_GT(prop->LocalScale.y, 0);
  EXPECT_NEAR(prop->LocalRotation, DuckAccess::PropLocal(d), 1e-4f);
}

TEST_F(DuckTest, AShotTurnsTheAimedPropTowardsTheTarget) {
  Duck& d = Make();
  d.SetTool(Tool::Hose);
  d.Aim({-0.5f, 0.866f}, true);  // 120 degrees: up and to the left
  for (int i = 0; i < 30; ++i) {
    d.Recoil();
    d.Animate(Dt, false);
  }
  // Mirrored, 120 degrees is 60 in the prop's own angle, plus the hose's small kick.
  EXPECT_NEAR(DuckAccess::PropLocal(d), 60 + 2, 1.5f);
  EXPECT_NEAR(DuckAccess::Prop(d)->LocalRotation, 180 - DuckAccess::PropLocal(d), 1e-4f);
  // Straight up is beyond the comfortable arc: it stops at 70.
  d.Aim({0, 1}, false);
  for (int i = 0; i < 30; ++i) {
    d.Recoil();
    d.Animate(Dt, false);
  }
  EXPECT_NEAR(DuckAccess::PropLocal(d), 70 + 2, 1.5f);
}

TEST_F(DuckTest, ACannonShotKicksLongerAndSquints) {
  Duck& cannon = Make();
  cannon.SetTool(Tool::Cannon);
  Duck& gun = Make();
  gun.SetTool(Tool::WaterGun);
  cannon.Recoil();
  gun.Recoil();
  Run(cannon, 0.1f);
  Run(gun, 0.1f);
  EXPECT_NEAR(DuckAccess::Recoil(cannon), 1 - 4 * 0.1f, 0.02f);
  EXPECT_EQ(DuckAccess::Recoil(gun), 0);
  EXPECT_TRUE(DuckAccess::EyeSquint(cannon)->ActiveSelf());
  EXPECT_FALSE(DuckAccess::EyeSquint(gun)->ActiveSelf());
  EXPECT_GT(DuckAccess::Body(cannon)->LocalScale.x, 1.05f);  // still squashed
  Run(cannon, 0.1f);                                         // recoil 0.2: still squinting
  EXPECT_TRUE(DuckAccess::EyeSquint(cannon)->ActiveSelf());
  Run(cannon, 0.05f);
  EXPECT_FALSE(DuckAccess::EyeSquint(cannon)->ActiveSelf());
}

TEST_F(DuckTest, TierLooksSwitchAtTheirTiers) {
  struct Case {
    int Tier;
    bool Aura;
    int Orbits;
    int Stickers;  // star stickers, each an edge under a star
    float Scale;   // shape prop scale
    float Tint;    // share of the tier colour in a tinted part
  };
  const Case cases[] = {
      {0, false, 0, 0, 1, 0},        {1, false, 0, 0, 1, 0.25f},    {3, false, 0, 2, 1, 0.25f},
      {4, true, 0, 0, 1.1f, 0.37f},  {9, true, 0, 2, 1.2f, 0.49f},  {10, true, 1, 0, 1.3f, 0.61f},
      {12, true, 1, 2, 1.3f, 0.61f}, {13, true, 3, 0, 1.4f, 0.73f}, {18, true, 3, 2, 1.5f, 0.85f},
      {40, true, 3, 2, 1.5f, 0.85f},
  };
  Duck& d = Make();
  d.SetTool(Tool::WaterGun);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tier);
    const Color tc = Tiers::MajorColors[1];  // a fixed colour, whatever the tier
    d.SetTier(c.Tier, tc);
    EXPECT_EQ(DuckAccess::Aura(d)->Enabled, c.Aura);
    int orbits = 0;
    for (SpriteRenderer* o : DuckAccess::Orbit(d)) orbits += o->Enabled ? 1 : 0;
    EXPECT_EQ(orbits, c.Orbits);
    EXPECT_EQ(int(DuckAccess::Stickers(d).size()), 2 * c.Stickers);
    EXPECT_FLOAT_EQ(DuckAccess::PropScale(d), c.Scale);
    const Color want = Color::Lerp(DuckAccess::TintBase(d)[0], tc, c.Tint);
    const Color got = DuckAccess::Tinted(d)[0]->Tint;
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
  }
}

TEST_F(DuckTest, ThePropIsRebuiltOnlyWhenTheTierChanges) {
  Duck& d = Make();
  d.SetTool(Tool::Foam);
  Node* first = DuckAccess::Prop(d);
  d.SetTier(1, Tiers::Color(1));  // the tier the rig was built for
  EXPECT_EQ(DuckAccess::Prop(d), first);
  d.SetTier(2, Tiers::Color(2));
  Node* second = DuckAccess::Prop(d);
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->Destroyed());
  d.SetTier(2, Tiers::Color(2));
  EXPECT_EQ(DuckAccess::Prop(d), second);
  // A tool switch rebuilds the prop and keeps the tier's stickers.
  d.SetTier(3, Tiers::Color(3));
  d.SetTool(Tool::Cannon);
  EXPECT_EQ(DuckAccess::Stickers(d).size(), 4u);
  d.SetTool(Tool::Drone);  // the remote wears no stickers
  EXPECT_TRUE(DuckAccess::Stickers(d).empty());
  d.SetTool(Tool(42));  // not a tool: the cup
  EXPECT_EQ(d.CurrentTool(), Tool::Cup);
  Run(d, 0.1f);
  EXPECT_TRUE(Finite(d.Muzzle()));
}

TEST_F(DuckTest, DucksSortByHeightAndNeverTie) {
  Duck& a = Make({1, 4});
  Duck& b = Make({2, 4});
  Duck& front = Make({3, 1});
  for (Duck* d : {&a, &b, &front}) d->Animate(Dt, false);
  const int oa = DuckAccess::Group(a)->SortingOrder, ob = DuckAccess::Group(b)->SortingOrder;
  EXPECT_EQ(oa, 23000 + (World::Order(4) - 5000) / 4);
  EXPECT_EQ(ob, oa + 1);
  EXPECT_GT(DuckAccess::Group(front)->SortingOrder, ob);
}

TEST_F(DuckTest, TheShapeDucksEmotesAndFacesTimeOut) {
  Duck& d = Make();
  d.Emote("surprise", 0.5f);
  Run(d, 0.2f);
  EXPECT_TRUE(DuckAccess::MarkSurprise(d)->ActiveSelf());
  EXPECT_FALSE(DuckAccess::EyeOpen(d)->ActiveSelf());
  Run(d, 0.35f);
  EXPECT_FALSE(DuckAccess::MarkSurprise(d)->ActiveSelf());
  EXPECT_TRUE(DuckAccess::EyeOpen(d)->ActiveSelf());
  // An emote is not shown on the move, and its time runs on meanwhile.
  d.Emote("surprise", 0.3f);
  Run(d, 0.1f, true);
  EXPECT_FALSE(DuckAccess::MarkSurprise(d)->ActiveSelf());
  Run(d, 0.25f, true);
  Run(d, Dt);
  EXPECT_FALSE(DuckAccess::MarkSurprise(d)->ActiveSelf());
  d.Face("squint", 0.2f);
  Run(d, 0.1f);
  EXPECT_TRUE(DuckAccess::EyeSquint(d)->ActiveSelf());
  Run(d, 0.15f);
  EXPECT_FALSE(DuckAccess::EyeSquint(d)->ActiveSelf());
  EXPECT_FALSE(DuckAccess::MarkSurprise(d)->ActiveSelf());
}

TEST_F(DuckTest, ACheerHopsForItsTime) {
  Duck& d = Make();
  d.Cheer();
  Run(d, 0.1f);
  EXPECT_GT(DuckAccess::Body(d)->LocalPosition.y, 0.05f);
  Run(d, 1.3f);
  EXPECT_NEAR(DuckAccess::Body(d)->LocalPosition.y, 0, 1e-5f);
}

TEST_F(DuckTest, TheWalkKeepsItsPhaseInOneTurn) {
  Duck& d = Make();
  for (int i = 0; i < 60 * 600; ++i) d.Animate(Dt, true);  // ten minutes of walking
  EXPECT_GE(DuckAccess::Bob(d), 0);
  EXPECT_LT(DuckAccess::Bob(d), 2 * Pi);
  // The feet still swing: one step apart differs.
  const float before = DuckAccess::Body(d)->LocalPosition.y;
  for (int i = 0; i < 3; ++i) d.Animate(Dt, true);
  EXPECT_NE(DuckAccess::Body(d)->LocalPosition.y, before);
}

TEST_F(DuckTest, TheHoseTrailsAFixedLengthLineThatGoesWithTheTool) {
  Duck& d = Make();
  d.SetTool(Tool::Hose);
  const auto rope = DuckAccess::Rope(d);
  ASSERT_EQ(rope.size(), size_t(Duck::RopePoints));
  Run(d, 0.5f, true);
  for (size_t i = 1; i < rope.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rope[i]->Parent(), nullptr);  // at the scene root, sorted on its own
    EXPECT_NEAR(rope[i]->LocalScale.x, 0.28f + 0.03f, 1e-3f);
    // Segment i ends at point i, whose height sorts it.
    const float y = rope[i]->Position().y + 0.5f * 0.28f * std::sin(rope[i]->LocalRotation * Deg2Rad);
    EXPECT_NEAR(float(rope[i]->Sprite()->SortingOrder), 10000 - 100 * y - 2, 1.01f);
  }
  d.SetTool(Tool::Cup);
  EXPECT_TRUE(DuckAccess::Rope(d).empty());
  for (Node* n : rope) EXPECT_TRUE(n->Destroyed());
}

TEST_F(DuckTest, WornPiecesScaleToTheirWidthAndSitOnTheShapeDuck) {
  Duck& d = Make();
  auto tex = std::make_shared<Texture>(40, 20);
  SpritePtr hat = Sprite::Whole(tex, 20);  // 2 x 1 units
  hat->Name = "hat/hat_frog";
  SpritePtr cape = Sprite::Whole(tex, 40);  // 1 x 0.5
  cape->Name = "hat/neck_cape";
  d.SetHat(hat);
  SpriteRenderer* h = DuckAccess::WearHat(d);
  ASSERT_NE(h, nullptr);
  EXPECT_FLOAT_EQ(h->Owner()->LocalScale.x, 0.33f);
  EXPECT_GT(h->Owner()->LocalPosition.y, 0.86f);  // on the helmet's crown
  EXPECT_GT(h->SortingOrder, 8);                  // and in front of it
  d.SetNeck(cape);
  SpriteRenderer* n = DuckAccess::WearNeck(d);
  ASSERT_NE(n, nullptr);
  EXPECT_FLOAT_EQ(n->Owner()->LocalScale.x, 0.62f);
  EXPECT_LT(n->SortingOrder, 2);  // behind the body
  d.SetHat(nullptr);
  EXPECT_EQ(DuckAccess::WearHat(d), nullptr);
  EXPECT_TRUE(h->Owner()->Destroyed());
}

TEST_F(DuckTest, DestroyTakesTheRigAndTheHoseAway) {
  Duck& d = Make();
  d.SetTool(Tool::Hose);
  Node* root = d.Root();
  Node* keep = Scene::Create("caller's own", root);
  const int before = Scene::NodeCount();
  d.Destroy();
  EXPECT_FALSE(d.Built());
  ASSERT_EQ(root->Children().size(), 1u);  // only what the caller hung there stays
  EXPECT_EQ(root->Children()[0], keep);
  EXPECT_EQ(Scene::NodeCount(), 2);
  EXPECT_GT(before, 40);
  d.Animate(Dt, true);  // harmless once destroyed
  // The same node takes a new rig, sorted as one unit again.
  EXPECT_TRUE(d.Build(root, Palette::Helmets[2], 2));
  EXPECT_TRUE(DuckAccess::Group(d)->Enabled);
}

TEST_F(DuckTest, AMovedRigLeavesTheOldOneInert) {
  Duck& d = Make();
  d.SetTool(Tool::Hose);
  Duck moved(std::move(d));
  EXPECT_FALSE(d.Built());
  d.Destroy();  // the old one owns nothing any more
  d.SetTier(9, Tiers::Color(9));
  d.SetHat(Art::Circle());
  EXPECT_TRUE(moved.Built());
  EXPECT_FALSE(DuckAccess::Rope(moved).front()->Destroyed());
  moved.Animate(Dt, true);
  EXPECT_EQ(DuckAccess::WearHat(moved), nullptr);
}

TEST_F(DuckTest, AnimateAllocatesNothingOnceWarm) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  std::vector<Duck*> ducks;
  for (Tool t : AllTools) {
    Duck& d = Make();
    d.SetTool(t);
    d.SetTier(17, Tiers::Color(17));
    ducks.push_back(&d);
  }
  auto frames = [&](int n) {
    for (int f = 0; f < n; ++f)
      for (size_t i = 0; i < ducks.size(); ++i) {
        Duck& d = *ducks[i];
        if (f % 20 == 0) d.Recoil();
        if (f == 30) d.Emote("surprise", 0.2f);
        if (f == 50) d.Face("brave", 0.3f);
        if (f == 70) d.Cheer();
        d.Aim({std::cos(float(f) * 0.1f), std::sin(float(f) * 0.1f)}, true);
        d.Animate(Dt, (f / 40) % 2 == 1);
        (void)d.Muzzle();
      }
  };
  frames(200);
  int allocations = 0;
  {
    test_support::AllocCount count;
    ASSERT_TRUE(count.Sees());
    frames(200);
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0);
}

// The frame look, from pictures in a throw-away asset folder.
class DuckFramesTest : public ArtAssetsTest {
 protected:
  void SetUp() override {
    ArtAssetsTest::SetUp();
    // Hand and top points differ per frame, so the test can tell which one is used.
    std::string meta = "100 0.5 0.05\n";
    const char* frames[] = {"idle0",   "idle1",    "blink",   "hop",     "cheer",   "aim",     "aim_brave",
                            "pour",    "surprise", "runaim0", "runaim1", "runaim2", "runaim3", "runaim_worry",
                            "run0",    "run1",     "run2",    "run3",    "holdhug", "runhug0", "runhug1",
                            "runhug2", "runhug3",  "windup",  "throw"};
    for (const char* f : frames) {
      meta += std::string(f) + " 0.5 0.6 0.1 1.0\n";
      Picture(std::string("duck/duck0_") + f, 80, 100);
    }
    Text("duck/duck_meta", meta);
    Text("duck/head_anchor", "idle0 0.5 0.8 0.5 0.4\n");
    Picture("duck/duck11_idle0", 80, 100);
    Picture("duck/duck11_surprise", 80, 100);
    Picture("hat/test_hat", 10, 10);
  }
  Duck& Make() {
    Node* root = Scene::Create("Duck1");
    root->LocalPosition = {3, UnitDepthY, 0};
    _duck = std::make_unique<Duck>();
    EXPECT_TRUE(_duck->Build(root, Palette::Helmets[0], 0));
    return *_duck;
  }
  static void Run(Duck& d, float seconds, bool walking = false) {
    for (float t = 0; t < seconds; t += Dt) d.Animate(Dt, walking);
  }
  std::unique_ptr<Duck> _duck;
};

TEST_F(DuckFramesTest, TheFrameLookHidesTheShapesAndShowsTheFrames) {
  Duck& d = Make();
  ASSERT_TRUE(d.UsesFrames());
  SpriteRenderer* art = DuckAccess::ArtSprite(d);
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->Sprite->Tex->Name, "Art/duck/duck0_idle0");
  EXPECT_EQ(art->Owner()->LocalPosition, Vec3(0, Duck::FootY, 0));
  // Every shape of the body is off but the sprinkler hat's.
  int shown = 0;
  auto count = [&](auto&& self, Node* n) -> void {
    if (n->Sprite() && n->Sprite()->Enabled && n->Sprite() != art) ++shown;
    for (Node* c : n->Children()) self(self, c);
  };
  count(count, DuckAccess::Body(d));
  EXPECT_EQ(shown, 3);  // pole, arm and hub

  Run(d, 0.3f);
  EXPECT_EQ(d.Frame(), "idle0");
  // The hand eases to the frame-family point (0.45, 0.55) of the idle frames.
  EXPECT_TRUE(Near(DuckAccess::HandLocal(d), Vec2(0.45f, 0.55f), 1e-3f));
  EXPECT_TRUE(Near(d.Hand(), Vec2(3 + 0.4f, UnitDepthY + 0.55f - 0.47f), 1e-3f));
}

TEST_F(DuckFramesTest, WalkingRunsTheToolsCycleAndShootingAims) {
  Duck& d = Make();
  std::vector<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    d.Animate(Dt, true);
    if (seen.empty() || seen.back() != d.Frame()) seen.push_back(d.Frame());
  }
  // The cup runs with its aiming run, four frames per stride turn.
  ASSERT_GE(seen.size(), 4u);
  for (const auto& f : seen) EXPECT_EQ(f.substr(0, 6), "runaim");
  EXPECT_EQ(seen[0], "runaim0");
  EXPECT_EQ(seen[1], "runaim1");

  d.Recoil();
  d.Animate(Dt, false);
  EXPECT_EQ(d.Frame(), "pour");
  Run(d, 0.3f);
  EXPECT_EQ(d.Frame(), "aim");
  Run(d, 0.6f);  // the shot is 0.8 s old: back to idling
  EXPECT_TRUE(d.Frame() == "idle0" || d.Frame() == "idle1") << d.Frame();

  // A tool without its own run frames in this look falls back to the plain run.
  d.SetTool(Tool::Drone);
  Run(d, 0.1f, true);
  EXPECT_EQ(d.Frame().substr(0, 3), "run");
  EXPECT_NE(d.Frame().substr(0, 4), "runa");
  // The extinguisher holds its hug frame when idle.
  d.SetTool(Tool::Extinguisher);
  Run(d, 0.1f);
  EXPECT_EQ(d.Frame(), "holdhug");
  Run(d, 0.4f);
  EXPECT_TRUE(Near(DuckAccess::HandLocal(d), Vec2(0.36f, 0.36f), 1e-3f));
}

TEST_F(DuckFramesTest, FacesAndEmotesShowWhileTheyLastAndFallBack) {
  Duck& d = Make();
  d.Emote("surprise", 0.5f);
  Run(d, 0.2f);
  EXPECT_EQ(d.Frame(), "surprise");
  Run(d, 0.4f);
  EXPECT_EQ(d.Frame().substr(0, 4), "idle");
  d.Emote("tired", 1);  // not in this look: the ordinary idle
  Run(d, 0.2f);
  EXPECT_EQ(d.Frame().substr(0, 4), "idle");

  d.Face("brave", 0.5f);
  d.Recoil();
  Run(d, 0.3f);
  EXPECT_EQ(d.Frame(), "aim_brave");
  d.Face("squint", 0.5f);  // no "aim_squint": the plain aim
  d.Recoil();
  Run(d, 0.3f);
  EXPECT_EQ(d.Frame(), "aim");
  d.Face("tired", 0.5f);  // runs show a tired face as worry
  d.Recoil();
  Run(d, 0.3f, true);
  EXPECT_EQ(d.Frame(), "runaim_worry");

  d.Cheer();
  Run(d, 0.1f);
  EXPECT_TRUE(d.Frame() == "cheer" || d.Frame() == "hop") << d.Frame();
}

TEST_F(DuckFramesTest, WornPiecesSitOnTheHeadAnchors) {
  Duck& d = Make();
  d.SetHat(Art::Load("hat/test_hat"));  // 1 x 1 unit, scaled to 0.66
  d.SetNeck(Art::Load("hat/test_hat"));
  Run(d, 0.1f);
  ASSERT_EQ(d.Frame(), "idle0");
  // idle0's head anchor (0.5, 0.8) of an 80 x 100 picture with its pivot at (40, 5) texels
  // and 100 texels a unit: (0, 0.75) from the pivot, which sits at the foot offset.
  const Vec3 hat = DuckAccess::WearHat(d)->Owner()->LocalPosition;
  EXPECT_NEAR(hat.x, 0, 1e-4f);
  EXPECT_NEAR(hat.y, 0.75f + Duck::FootY - 0.14f + 0.33f, 1e-4f);
  const Vec3 neck = DuckAccess::WearNeck(d)->Owner()->LocalPosition;
  EXPECT_NEAR(neck.y, 0.35f + Duck::FootY, 1e-4f);
  // Frames without an anchor seat the hat from the frame's top point; the bald look
  // drops it onto the bare head.
  d.Emote("surprise", 1);
  Run(d, 0.1f);
  ASSERT_EQ(d.Frame(), "surprise");
  EXPECT_NEAR(DuckAccess::WearHat(d)->Owner()->LocalPosition.y, 1.0f - 0.47f - 0.1f, 1e-4f);
  d.SetSkin(11);
  Run(d, 0.1f);
  EXPECT_EQ(DuckAccess::ArtSprite(d)->Sprite->Tex->Name, "Art/duck/duck11_surprise");
  EXPECT_NEAR(DuckAccess::WearHat(d)->Owner()->LocalPosition.y, 1.0f - 0.47f - 0.1f - Duck::BaldDrop, 1e-4f);
  d.SetSkin(-1);
  Run(d, 0.1f);
  EXPECT_EQ(DuckAccess::ArtSprite(d)->Sprite->Tex->Name, "Art/duck/duck0_surprise");
}

TEST_F(DuckFramesTest, FrameAnimationAllocatesNothingOnceWarm) {
  if (!test_support::AllocCount::Available()) GTEST_SKIP() << "allocation counting needs the sanitizer build";
  Duck& d = Make();
  d.SetHat(Art::Load("hat/test_hat"));
  auto frames = [&](int n) {
    for (int f = 0; f < n; ++f) {
      if (f % 25 == 0) d.Recoil();
      if (f % 90 == 10) d.Face("tired", 0.4f);
      if (f % 90 == 60) d.Cheer();
      d.Animate(Dt, (f / 30) % 2 == 1);
    }
  };
  frames(300);
  int allocations = 0;
  {
    test_support::AllocCount count;
    ASSERT_TRUE(count.Sees());
    frames(300);
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0);
}

// ---------------------------------------------------------------------------------
// Lineups drawn through the render backend.

constexpr Color Backdrop{0.93f, 0.89f, 0.82f, 1};

class DuckRenderTest : public DuckTest {
 protected:
  // A camera of half-height `half` centred at (cx, cy) over a w x h picture.
  void Open(int w, int h, float half, Vec2 centre) {
    ASSERT_TRUE(_stage.Open(w, h, {centre.x, centre.y, -10}, half, Backdrop));
    // A floor line, so feet and shadows have something to stand on.
    Art::Make("floor", Art::Square(), Color(0.82f, 0.74f, 0.62f, 1), nullptr,
              Vec3(centre.x, UnitDepthY - 0.45f - 1), {4 * half * float(w) / float(h), 2}, -30000);
  }
  void Save(const std::string& name) {
    _stage.Draw();
    EXPECT_TRUE(_stage.Backend->SavePng("/tmp/soakbill_duck_" + name + ".png"));
  }
  Color At(Vec2 world) const { return _stage.At(world); }
  static float Distance(Color a, Color b) { return RenderStage::Distance(a, b); }
  // Whether the drawn picture shows `want` anywhere in the square of half-side `radius`
  // around a world point (a grid of 13 x 13 pixels read back).
  bool ShowsNear(Vec2 at, Color want, float radius, float tolerance = 0.06f) const {
    for (int i = 0; i <= 12; ++i)
      for (int j = 0; j <= 12; ++j) {
        const Vec2 p = at + Vec2(float(i) / 6 - 1, float(j) / 6 - 1) * radius;
        if (Distance(At(p), want) < tolerance) return true;
      }
    return false;
  }
  // Every duck of the picture shows its yellow body about where its rig stands.
  void ExpectEveryDuckDrawn() const {
    for (size_t i = 0; i < _ducks.size(); ++i)
      EXPECT_TRUE(ShowsNear(_ducks[i]->Root()->Position().XY(), Palette::Duck, 0.4f))
          << "no body of duck " << i;
  }

  RenderStage _stage;
};

// Pictures of five ducks 2.1 units apart at depth 1, half-height 1.8 (about 140 pixels
// per unit), written as /tmp/soakbill_duck_<name>.png.
class DuckLineupTest : public DuckRenderTest {
 protected:
  void Row(const std::string& name, int n, const std::function<void(Duck&, int)>& setup,
           const std::function<void(Duck&, int)>& step, float seconds) {
    Scene::Clear();
    _ducks.clear();
    _stage.Close();
    Open(1500, 500, 1.8f, {0.5f + 2.1f * 2, UnitDepthY + 0.35f});
    for (int i = 0; i < n; ++i) {
      Duck& d = Make({0.5f + 2.1f * float(i), UnitDepthY}, i % 3);
      setup(d, i);
    }
    for (float t = 0; t < seconds; t += Dt)
      for (int i = 0; i < n; ++i) step(*_ducks[size_t(i)], i);
    Save(name);
    SCOPED_TRACE(name);
    ExpectEveryDuckDrawn();
  }
};

TEST_F(DuckLineupTest, TenToolsAtThreeTiersBothWays) {
  for (int tier : {1, 7, 16})
    for (float side : {1.f, -1.f})
      for (int half : {0, 1}) {
        Row(
            "tools_t" + std::to_string(tier) + (side > 0 ? "_right" : "_left") + std::to_string(half), 5,
            [&](Duck& d, int i) {
              d.SetTool(AllTools[5 * half + i]);
              d.SetTier(tier, Tiers::Color(tier));
              d.Aim({side, 0.2f}, true);
            },
            [](Duck& d, int) { d.Animate(Dt, false); }, 0.5f);
        if (tier != 1) continue;
        // Recognisably a duck in a helmet, whichever way it faces: the helmet's crown,
        // the eye, the beak and the belly show where they should, and the cup's water
        // is drawn in front of the body that holds it.
        for (int i = 0; i < 5; ++i) {
          const Tool t = AllTools[5 * half + i];
          if (t == Tool::Hose || t == Tool::Cannon || t == Tool::Balloon)
            continue;  // tilted or in front of the face
          SCOPED_TRACE(testing::Message() << "tool " << int(t) << " side " << side);
          const Duck& d = *_ducks[size_t(i)];
          const Vec2 at = d.Root()->Position().XY();
          auto part = [&](float x, float y) { return At(at + Vec2(x * side, y)); };
          EXPECT_LT(Distance(part(0.2f, 0.82f), Palette::Helmets[size_t(i % 3)]), 0.06f);
          if (t != Tool::Sprinkler) {  // its eyes are happy arcs
            EXPECT_LT(Distance(part(0.42f, 0.52f), Color::Black()), 0.1f);
          }
          EXPECT_LT(Distance(part(0.72f, 0.42f), Palette::Beak), 0.06f);
          EXPECT_LT(Distance(part(-0.35f, -0.25f), Palette::Duck), 0.06f);
          if (t == Tool::Cup) {
            EXPECT_LT(Distance(At(d.PropAnchor() + Vec2(0, 0.08f)), Color(0.45f, 0.75f, 1)), 0.06f);
          }
        }
      }
}

TEST_F(DuckLineupTest, StickersWalkingShootingAndFaces) {
  auto idle = [](Duck& d, int) { d.Animate(Dt, false); };
  for (int half : {0, 1})
    Row(
        "tools_t12_" + std::to_string(half), 5,
        [&](Duck& d, int i) {
          d.SetTool(AllTools[5 * half + i]);
          d.SetTier(12, Tiers::Color(12));
        },
        idle, 0.4f);
  for (int half : {0, 1})
    Row(
        "walk" + std::to_string(half), 5,
        [&](Duck& d, int i) {
          d.SetTool(AllTools[5 * half + i]);
          d.SetTier(5, Tiers::Color(5));
          d.Aim({1, 0.1f}, true);
        },
        [](Duck& d, int) { d.Animate(Dt, true); }, 0.3f);
  for (int half : {0, 1})
    Row(
        "shoot" + std::to_string(half), 5,
        [&](Duck& d, int i) {
          d.SetTool(AllTools[5 * half + i]);
          d.SetTier(8, Tiers::Color(8));
          d.Aim({1, 0.45f}, true);
          d.Recoil();
        },
        idle, 0.12f);
  const char* emotes[] = {"surprise", "brave", "cheer", "smile", "tired"};
  Row(
      "emotes", 5, [&](Duck& d, int i) { d.Emote(emotes[i], 2); }, idle, 0.3f);
  Row(
      "faces", 5,
      [&](Duck& d, int i) {
        if (i == 0) d.Cheer();
        if (i == 1) d.Face("squint", 2);
        if (i == 2) d.Face("tired", 2);
        if (i == 3) d.SetTool(Tool::Cannon);
        if (i == 4) d.Aim({-1, 0}, true);
      },
      [](Duck& d, int i) {
        if (i == 3) d.Recoil();
        d.Animate(Dt, false);
      },
      0.25f);
}

TEST_F(DuckLineupTest, CloseUp) {
  Open(1400, 700, 0.9f, {1.8f, UnitDepthY + 0.25f});
  const Tool tools[] = {Tool::Cup, Tool::WaterGun, Tool::Foam};
  for (int i = 0; i < 3; ++i) {
    Duck& d = Make({1.8f * float(i), UnitDepthY}, i);
    d.SetTool(tools[i]);
    d.SetTier(12, Tiers::Color(12));
  }
  for (float t = 0; t < 0.4f; t += Dt)
    for (auto& d : _ducks) d->Animate(Dt, false);
  Save("closeup");
  ExpectEveryDuckDrawn();
  for (int i = 0; i < 2; ++i) {  // the third duck's head is past the right edge
    const Vec2 at = _ducks[size_t(i)]->Root()->Position().XY();
    EXPECT_TRUE(ShowsNear(at + Vec2(0.2f, 0.82f), Palette::Helmets[size_t(i)], 0.1f))
        << "helmet of duck " << i;
    EXPECT_TRUE(ShowsNear(at + Vec2(0.72f, 0.42f), Palette::Beak, 0.1f)) << "beak of duck " << i;
  }
}

// A little picture of one colour with a shape's alpha, standing in for a wardrobe piece.
SpritePtr Piece(const char* name, Color c, int w, int h, float (*alpha)(float, float)) {
  auto tex = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = 2 * (float(x) + 0.5f) / float(w) - 1, v = 2 * (float(y) + 0.5f) / float(h) - 1;
      tex->SetPixel(x, y, c.WithAlpha(alpha(u, v)));
    }
  SpritePtr s = Sprite::Whole(tex, float(std::max(w, h)));
  s->Name = name;
  return s;
}

TEST_F(DuckLineupTest, WardrobeOnTheShapeDuck) {
  const Color purple(0.6f, 0.3f, 0.9f, 1), red(0.9f, 0.2f, 0.3f, 1), cape(0.85f, 0.15f, 0.2f, 1);
  const SpritePtr hat = Piece("hat/hat_party", purple, 32, 40,
                              [](float u, float v) { return std::fabs(u) <= 1 - (v + 1) / 2 ? 1.f : 0.f; });
  const SpritePtr bow = Piece("hat/neck_bowtie", red, 40, 20, [](float u, float v) {
    return std::fabs(v) <= std::fabs(u) + 0.15f ? 1.f : 0.f;
  });
  const SpritePtr capePiece = Piece("hat/neck_cape", cape, 40, 40, [](float u, float v) {
    return std::fabs(u) <= 0.4f + 0.5f * (1 - v) / 2 ? 1.f : 0.f;
  });
  Row(
      "wardrobe", 5,
      [&](Duck& d, int i) {
        if (i == 0 || i == 3) d.SetHat(hat);
        if (i == 1 || i == 3) d.SetNeck(bow);
        if (i == 2 || i == 4) d.SetNeck(capePiece);
        if (i == 4) d.Aim({-1, 0}, true);
        d.SetTool(i == 3 ? Tool::Sprinkler : Tool::WaterGun);
      },
      [](Duck& d, int) { d.Animate(Dt, false); }, 0.3f);
  // Each piece shows on the ducks wearing it and on no other.
  struct Worn {
    const char* Name;
    Color Colour;
    bool On[5];
  } worn[] = {{"hat", purple, {true, false, false, true, false}},
              {"bow tie", red, {false, true, false, true, false}},
              {"cape", cape, {false, false, true, false, true}}};
  for (const Worn& w : worn)
    for (int i = 0; i < 5; ++i) {
      const Vec2 at = _ducks[size_t(i)]->Root()->Position().XY() + Vec2(0, 0.4f);
      EXPECT_EQ(ShowsNear(at, w.Colour, 0.9f, 0.03f), w.On[i]) << w.Name << " on duck " << i;
    }
}

}  // namespace
}  // namespace sb
