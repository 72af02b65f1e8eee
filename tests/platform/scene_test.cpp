/*
 * Checks the scene side of rendering without drawing a pixel: node transforms and lifetime, the
 * meshes that sprites and lines build, camera mapping, draw order, property blocks and materials.
 * Tests create nodes through the shared Scene, attach components to them and compare computed
 * numbers with values worked out by hand. Removal has two stages that several tests depend on:
 * Destroy hides a node at once, and Flush frees it. The sorting tests add a camera and read the
 * render queue back as a string of node names.
 */
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/host_internal.h"
#include "platform/material.h"
#include "platform/render_queue.h"
#include "platform/screen.h"
#include "test_context.h"

namespace sb {
namespace {

// Compares each axis on its own. Callers pass a looser eps for values in the hundreds, where float
// rounding is coarser.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class SceneTest : public TestContext {};

TEST_F(SceneTest, WorldTransformFollowsParentRotationAndScale) {
  Node* parent = Scene::Create("parent");
  parent->LocalPosition = {2, 1, 5};
  parent->LocalRotation = 90;
  parent->LocalScale = {2, 3, 1};
  Node* child = Scene::Create("child", parent);
  child->LocalPosition = {1, 1, 1};

  // (1, 1) scaled to (2, 3), turned a quarter to (-3, 2), moved by (2, 1).
  ExpectNear(child->Position(), {-1, 3, 6});
  // The parent doubles the child's x step and turns it a quarter, so (1, 0) becomes (0, 2) on top
  // of the child's position (-1, 3).
  ExpectNear(child->TransformPoint({1, 0, 0}), {-1, 5, 6});  // child x runs along world y

  // A child turned a quarter inside the parent: its x axis lies along the parent's
  // y, which the parent stretches by 3.
  child->LocalRotation = 90;
  // Angles are compared modulo a full turn, so 180 and -180 both pass.
  EXPECT_NEAR(std::remainder(child->Rotation() - 180, 360.f), 0, 1e-3f);
  ExpectNear(child->LossyScale(), {3, 2, 1});

  Vec3 q{0.3f, -2.f, 0.5f};
  // The parent's uneven scale and the child's turn are both in play, so the inverse must undo them
  // in the right order to return q.
  ExpectNear(child->InverseTransformPoint(child->TransformPoint(q)), q);
  child->SetPosition({5, -4, 2});
  ExpectNear(child->Position(), {5, -4, 2});
  // Setting a world position has to store a local one, converted through the parent's inverse
  // transform.
  ExpectNear(child->LocalPosition, parent->InverseTransformPoint({5, -4, 2}));
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
  Node* a = Scene::Create("a");
  a->LocalPosition = {3, 0, 0};
  a->LocalRotation = 30;
  Node* b = Scene::Create("b");
  b->LocalPosition = {-1, 2, 0};
  b->LocalRotation = -45;
  b->LocalScale = {2, 2, 1};
  Node* duck = Scene::Create("duck", a);
  duck->LocalPosition = {1, 2, 0};
  duck->LocalRotation = 10;
  duck->LocalScale = {-1, 1, 1};  // facing left

  Vec3 pos = duck->Position();
  float rot = duck->Rotation();
  Vec3 scale = duck->LossyScale();
  // Keeping the placement means new local values: the new parent is scaled by 2, so the duck's
  // local x scale has to become -0.5 for its world scale to stay at -1.
  ASSERT_TRUE(duck->SetParent(b, true));
  ExpectNear(duck->Position(), pos);
  EXPECT_NEAR(duck->Rotation(), rot, 1e-3f);
  ExpectNear(duck->LossyScale(), scale);
  EXPECT_LT(duck->LocalScale.x, 0) << "a mirrored duck stays mirrored, not upside down";
  EXPECT_EQ(b->Children(), std::vector<Node*>{duck});
  EXPECT_TRUE(a->Children().empty());

  Vec3 local = duck->LocalPosition;
  // Without keeping the placement the local values stay as they are and the duck jumps. With no
  // parent, local and world position are the same.
  ASSERT_TRUE(duck->SetParent(nullptr, false));
  ExpectNear(duck->LocalPosition, local);
  ExpectNear(duck->Position(), local);

  // No node may become its own ancestor.
  ASSERT_TRUE(duck->SetParent(b));
  // b is the duck's parent here, so accepting this would close a loop. The call reports failure
  // and leaves b a root.
  EXPECT_FALSE(b->SetParent(duck));
  EXPECT_EQ(b->Parent(), nullptr);
}

TEST_F(SceneTest, InactiveParentHidesItsSubtree) {
  Node* parent = Scene::Create("parent");
  Node* child = Scene::Create("child", parent);
  parent->SetActive(false);
  // The node's own flag and its effective state are separate, so a child regains its former state
  // when the parent comes back.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_TRUE(child->ActiveInHierarchy());
}

// A behaviour that removes its own node in the middle of its step, as a fire that
// burns out does.
struct SelfDestroying : Behaviour {
  Node* Self = nullptr;
  // Points to a flag outside the object, because the behaviour cannot be asked once it has been
  // freed.
  bool* Died = nullptr;
  void Step() override {
    Scene::Destroy(Self);
    Self->Name = "still here";  // the node's memory must survive until the flush
  }
  ~SelfDestroying() override { *Died = true; }
};

TEST_F(SceneTest, DestroyDuringAStepRemovesTheSubtreeAndFreesItAtFlush) {
  Node* root = Scene::Create("root");
  Node* fire = Scene::Create("fire", root);
  Node* spark = Scene::Create("spark", fire);
  spark->AddSprite();
  bool died = false;
  // The node takes ownership; the raw pointer returned stays usable until the flush frees the
  // behaviour along with its node.
  auto* b = fire->AddBehaviour(std::make_unique<SelfDestroying>());
  b->Self = fire;
  b->Died = &died;
  ASSERT_EQ(Scene::NodeCount(), 3);

  // Called directly, in place of the host, so the checks below see the state between the
  // destruction and the flush.
  b->Step();
  EXPECT_TRUE(fire->Destroyed());
  EXPECT_TRUE(spark->Destroyed());
  EXPECT_FALSE(spark->ActiveInHierarchy());
  EXPECT_TRUE(root->Children().empty());
  EXPECT_EQ(Scene::Find("spark"), nullptr);
  EXPECT_EQ(Scene::NodeCount(), 1);
  // Compacting drops dead entries from the list of driven behaviours; the search after it compares
  // pointers only.
  HostRegistry::Compact();
  auto& driven = HostRegistry::List();
  EXPECT_EQ(std::find(driven.begin(), driven.end(), b), driven.end())
      << "a destroyed node's behaviour is not stepped";
  // Still alive although out of the scene and the list: a step in progress may be using its
  // members.
  EXPECT_FALSE(died);

  Scene::Destroy(fire);  // twice is harmless
  Scene::Flush();
  EXPECT_TRUE(died);
  // The second Destroy must not queue the node again, or the flush would meet it twice.
  EXPECT_EQ(Scene::PendingCount(), 0);
  EXPECT_EQ(Scene::Find("root"), root);
}

TEST_F(SceneTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  auto tex = std::make_shared<Texture>(30, 30);
  // 10-pixel borders at 10 pixels per unit: one world unit each side.
  auto sprite = Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 10, {10, 10, 10, 10});
  // Xs and Ys hold the grid lines from left to right and bottom to top. A simple sprite has only
  // two of each; the remaining entries stay zero and are not compared.
  struct Case {
    const char* Name;
    DrawMode Mode;
    Vec2 Size;
    std::array<float, 4> Xs, Ys;
  };
  // At 5 wide the edges are at -2.5 and 2.5, and one unit borders put the inner lines at -1.5 and
  // 1.5. At 1 wide the two borders need 2 units, so each shrinks to 0.5 and the middle vanishes.
  // Simple mode uses the texture's own 30 / 10 = 3 units.
  const Case cases[] = {
      {"wide and tall", DrawMode::Sliced, {5, 4}, {-2.5f, -1.5f, 1.5f, 2.5f}, {-2, -1, 1, 2}},
      {"exactly the borders", DrawMode::Sliced, {2, 2}, {-1, 0, 0, 1}, {-1, 0, 0, 1}},
      {"smaller than the borders", DrawMode::Sliced, {1, 0.5f}, {-0.5f, 0, 0, 0.5f}, {-0.25f, 0, 0, 0.25f}},
      {"simple ignores Size", DrawMode::Simple, {5, 4}, {-1.5f, 1.5f}, {-1.5f, 1.5f}},
  };
  Node* n = Scene::Create("panel");
  SpriteRenderer* sr = n->AddSprite();
  sr->Sprite = sprite;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    sr->Mode = c.Mode;
    sr->Size = c.Size;
    SpriteMesh m;
    ASSERT_TRUE(sr->BuildLocalMesh(m));
    int lines = c.Mode == DrawMode::Sliced ? 4 : 2;
    ASSERT_EQ(m.Columns, lines);
    ASSERT_EQ(m.Rows, lines);
    for (int i = 0; i < lines; ++i) {
      EXPECT_NEAR(m.Xs[i], c.Xs[i], 1e-5f);
      EXPECT_NEAR(m.Ys[i], c.Ys[i], 1e-5f);
    }
    // Whatever the size, the texture is cut at its borders.
    if (lines == 4) {
      // The cuts follow the border in pixels, 10 of 30, so corners that were shrunk still show
      // their whole part of the texture.
      EXPECT_NEAR(m.Us[1], 1 / 3.f, 1e-5f);
      EXPECT_NEAR(m.Us[2], 2 / 3.f, 1e-5f);
      EXPECT_NEAR(m.Vs[1], 1 / 3.f, 1e-5f);
    }
  }

  sr->Mode = DrawMode::Sliced;
  sr->Size = {5, 4};
  n->LocalPosition = {10, 0, 0};
  EXPECT_EQ(sr->Bounds(), Rect(7.5f, -2, 5, 4));
  sr->FlipX = true;  // mirrored about the pivot: the left column now sits on the right
  SpriteMesh m;
  ASSERT_TRUE(sr->BuildLocalMesh(m));
  // Only the positions are mirrored. The first column keeps u = 0 and moves from -2.5 to 2.5, so
  // columns of a flipped mesh run from right to left.
  EXPECT_FLOAT_EQ(m.Xs[0], 2.5f);
  EXPECT_FLOAT_EQ(m.Us[0], 0.f);
}

TEST_F(SceneTest, CameraMapsWorldToScreenAndBack) {
  Screen::Set(540, 960);
  Node* n = Scene::Create("cam");
  n->Tag = Camera::MainTag;
  n->LocalPosition = {3, -2, -10};
  Camera* cam = n->AddCamera();
  ASSERT_EQ(Camera::Main(), cam);
  EXPECT_FLOAT_EQ(cam->Aspect(), 540.f / 960.f);
  // The camera's default view is 20 units high. At an aspect of 0.5625 that makes 11.25 wide, so
  // the left edge is 3 - 5.625 and the bottom -2 - 10.
  Rect view = cam->ViewRect();
  EXPECT_NEAR(view.x, 3 - 5.625f, 1e-4f);
  EXPECT_NEAR(view.y, -12, 1e-4f);
  EXPECT_NEAR(view.w, 11.25f, 1e-4f);
  EXPECT_NEAR(view.h, 20, 1e-4f);

  // The camera's own x and y map to the middle of the screen, and z becomes the distance in front
  // of it: 0 - (-10) = 10. Carrying that distance is what lets the way back restore z.
  ExpectNear(cam->WorldToScreenPoint({3, -2, 0}), {270, 480, 10});
  ExpectNear(cam->WorldToScreenPoint({view.XMax(), view.YMax(), 0}), {540, 960, 10}, 1e-3f);
  ExpectNear(cam->WorldToScreenPoint({view.x, view.y, 0}), {0, 0, 10}, 1e-3f);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-7.5f, 4.25f, 1}, Vec3{100, -30, 2}})
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 1e-3f);

  // A wider screen widens the view, never the height.
  Screen::Set(1000, 500);
  // 1000 by 500 is an aspect of 2, so 20 units of height give 40 of width.
  EXPECT_NEAR(cam->ViewRect().w, 40, 1e-4f);
  EXPECT_NEAR(cam->ViewRect().h, 20, 1e-4f);
}

TEST_F(SceneTest, MainCameraIsTheFirstLiveTaggedOne) {
  Node* plain = Scene::Create("plain");
  plain->AddCamera();
  EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";
  Node* first = Scene::Create("first");
  first->Tag = Camera::MainTag;
  first->AddCamera();
  Node* second = Scene::Create("second");
  second->Tag = Camera::MainTag;
  second->AddCamera();
  EXPECT_EQ(Camera::Main(), first->Camera());
  first->SetActive(false);
  EXPECT_EQ(Camera::Main(), second->Camera());
  // A destroyed camera stops counting before any flush. The first is still inactive and the plain
  // one untagged, so none is left.
  Scene::Destroy(second);
  EXPECT_EQ(Camera::Main(), nullptr);
}

// Sorting: names back to front as the render queue hands them to the backend.
class SortTest : public SceneTest {
 protected:
  void SetUp() override {
    Node* cam = Scene::Create("cam");
    cam->Tag = Camera::MainTag;
    _cam = cam->AddCamera();
    _tex = std::make_shared<Texture>(1, 1);
  }
  Node* MakeSprite(const char* name, int order, Node* parent = nullptr) {
    Node* n = Scene::Create(name, parent);
    // The sprite is required: a renderer without one is left out of the queue and its name would
    // be missing from Order.
    n->AddSprite()->Sprite = Sprite::Whole(_tex, 1);
    n->Sprite()->SortingOrder = order;
    return n;
  }
  // Builds a new queue on each call, so a test can change the scene and ask again.
  std::string Order() {
    RenderQueue q;
    q.Build(*_cam);
    std::string out;
    for (int i = 0; i < q.Size(); ++i) out += (out.empty() ? "" : " ") + q[i].Sprite->Owner()->Name;
    return out;
  }
  Camera* _cam = nullptr;
  TexturePtr _tex;
};

TEST_F(SortTest, WithoutGroupsByOrderThenCreation) {
  MakeSprite("b", 2);
  MakeSprite("a", 0);
  Node* parent = MakeSprite("c", 1);
  // Ties on 0 go by creation, so this one comes between "a" and "d", and ahead of its own parent,
  // whose order is 1.
  MakeSprite("child", 0, parent);  // hierarchy plays no part
  MakeSprite("d", 0);
  EXPECT_EQ(Order(), "a child d c b");
}

TEST_F(SortTest, AGroupSortsAsOneUnitAndByOwnOrderInside) {
  MakeSprite("front", 2);
  Node* house = Scene::Create("house");
  house->AddSortingGroup()->SortingOrder = 1;
  MakeSprite("roof", 10, house);  // high inside the group, still behind "front"
  Node* wall = MakeSprite("wall", -5, house);
  MakeSprite("window", 0, wall);
  MakeSprite("back", 0);
  MakeSprite("tie", 1);  // same order as the group, created later: drawn after it
  Node* door = Scene::Create("door", house);
  // In the house the door competes with its group order of -1, between the wall at -5 and the
  // window at 0. The 50 and -50 of its sprites matter only between those two.
  door->AddSortingGroup()->SortingOrder = -1;  // nested: one unit inside the house
  MakeSprite("handle", 50, door);
  MakeSprite("frame", -50, door);
  EXPECT_EQ(Order(), "back wall frame handle window roof tie front");

  // The house's members now sort one by one among the rest: the roof's 10 passes "front", and the
  // window ties with "back" at 0 but was created earlier. The door's own group still holds its two
  // sprites together.
  house->SortingGroup()->Enabled = false;
  EXPECT_EQ(Order(), "wall frame handle window back tie front roof");
}

TEST_F(SortTest, InactiveDisabledAndMaskedRenderersAreLeftOut) {
  // The only sprite with nothing against it; each of the others is excluded for a single reason,
  // so a broken check adds exactly its name.
  MakeSprite("shown", 0);
  MakeSprite("off", 0)->Sprite()->Enabled = false;
  Node* hidden = Scene::Create("hidden");
  hidden->SetActive(false);
  MakeSprite("under hidden", 0, hidden);
  MakeSprite("masked", 0)->Layer = 5;
  MakeSprite("empty", 0)->Sprite()->Sprite = nullptr;
  _cam->CullingMask = Camera::Everything & ~(1u << 5);
  EXPECT_EQ(Order(), "shown");
}

TEST(LineRendererTest, WidthCurveInterpolatesBetweenKeys) {
  LineRenderer line(nullptr, 0);
  line.Width = {{0, 1}, {0.5f, 3}, {1, 2}};
  // Outside the keys the nearest end value holds: -1 gives 1 and 2 gives 2. Between them it is
  // linear, so 0.25 lies halfway from 1 to 3.
  const std::pair<float, float> cases[] = {{-1, 1},       {0, 1}, {0.25f, 2}, {0.5f, 3},
                                           {0.75f, 2.5f}, {1, 2}, {2, 2}};
  for (auto [t, w] : cases) EXPECT_FLOAT_EQ(line.WidthAt(t), w) << "t=" << t;
  // Without keys the width falls back to 1, so a line with no curve still shows.
  line.Width.clear();
  EXPECT_FLOAT_EQ(line.WidthAt(0.3f), 1);
}

TEST(LineRendererTest, StripHasMitredJoinsAndColourAlongTheLength) {
  LineRenderer line(nullptr, 0);
  // Three distinct points remain, giving three vertex pairs and two segments of six indices.
  // Keeping the repeat would add a segment with no direction to build edges from.
  line.Points = {{0, 0}, {2, 0}, {2, 0}, {2, 2}};  // the repeated point is dropped
  line.WidthMultiplier = 1;
  line.StartColor = Color(1, 0, 0, 1);
  line.EndColor = Color(0, 0, 1, 1);
  LineMesh m;
  ASSERT_TRUE(line.BuildMesh({}, m));
  ASSERT_EQ(m.Vertices.size(), 6u);
  ASSERT_EQ(m.Indices.size(), 12u);
  // Pairs (left, right) per point; at the right-angle corner the edges meet on the bisector.
  const Vec2 expected[6] = {{0, 0.5f}, {0, -0.5f}, {1.5f, 0.5f}, {2.5f, -0.5f}, {1.5f, 2}, {2.5f, 2}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(m.Vertices[i].Pos.x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(m.Vertices[i].Pos.y, expected[i].y, 1e-5f) << i;
  }
  // The corner is 2 of 4 units along, so colour and u are both at one half.
  EXPECT_FLOAT_EQ(m.Vertices[2].Col.r, 0.5f);  // halfway along the length
  EXPECT_FLOAT_EQ(m.Vertices[2].Uv.x, 0.5f);
  EXPECT_FLOAT_EQ(m.Vertices[5].Col.b, 1.f);
}

TEST(LineRendererTest, TiledLineIsCutWhereverTheTextureRepeats) {
  LineRenderer line(nullptr, 0);
  line.Points = {{0, 0}, {2.5f, 0}};
  line.WidthMultiplier = 1;
  line.TileTexture = true;
  LineMesh m;
  ASSERT_TRUE(line.BuildMesh({}, m));
  ASSERT_EQ(m.Indices.size(), 3u * 6u) << "tiles of one width: 1 + 1 + 0.5";
  float covered = 0;
  // Each tile has four vertices of its own, so u can restart at 0 where the last tile ended at 1.
  // Vertex 0 lies at a tile's start and vertex 2 at its end; the last tile stops at u = 0.5.
  for (size_t q = 0; q < m.Vertices.size(); q += 4) {
    const LineVertex* v = &m.Vertices[q];
    EXPECT_FLOAT_EQ(v[0].Uv.x, 0.f);
    EXPECT_LE(v[2].Uv.x, 1.f);
    EXPECT_NEAR(v[2].Pos.x - v[0].Pos.x, v[2].Uv.x, 1e-5f) << "u grows one per width";
    covered += v[2].Pos.x - v[0].Pos.x;
  }
  EXPECT_NEAR(covered, 2.5f, 1e-5f);
}

TEST_F(SceneTest, LocalLinePointsFollowTheNodeButNotItsScale) {
  Node* n = Scene::Create("hose");
  n->LocalPosition = {10, 0, 0};
  n->LocalScale = {3, 3, 1};
  LineRenderer* line = n->AddLine();
  line->UseWorldSpace = false;
  line->Points = {{0, 0}, {1, 0}};
  line->WidthMultiplier = 0.5f;
  LineMesh m;
  ASSERT_TRUE(line->BuildMesh(n->WorldMatrix(), m));
  EXPECT_FLOAT_EQ(m.Vertices[0].Pos.x, 10.f);
  // The points pass through the node's whole matrix, scale included: 10 + 3 * 1 = 13. Only the
  // width escapes the scale, staying 0.5 instead of 1.5.
  EXPECT_FLOAT_EQ(m.Vertices[2].Pos.x, 13.f);
  EXPECT_FLOAT_EQ(m.Vertices[0].Pos.y - m.Vertices[1].Pos.y, 0.5f) << "width is in world units";
}

class PropertyBlockTest : public TestContext {};

TEST_F(PropertyBlockTest, HoldsAFewNamedFloats) {
  PropertyBlock block;
  EXPECT_EQ(block.Get("_Ash", -1), -1);
  EXPECT_TRUE(block.Set("_Ash", 0.25f));
  EXPECT_TRUE(block.Set("_Flash", 1));
  // Setting a known name overwrites its slot, so the count stays at 2.
  EXPECT_TRUE(block.Set("_Ash", 0.5f));
  EXPECT_EQ(block.Count(), 2);
  EXPECT_FLOAT_EQ(block.Get("_Ash"), 0.5f);
  // Names must match in full; the start of a stored name is not enough.
  EXPECT_FALSE(block.Has("_As"));
  // Too long a name is refused rather than cut short, and takes no slot, as filling the block to
  // its capacity below confirms.
  EXPECT_FALSE(block.Set("_ThisNameIsFarTooLong", 1));
  for (int i = block.Count(); i < PropertyBlock::Capacity; ++i)
    EXPECT_TRUE(block.Set("_P" + std::to_string(i), 1));
  EXPECT_FALSE(block.Set("_OneMore", 1));

  // Renderers copy blocks in and out.
  SpriteRenderer sr(nullptr, 0);
  sr.SetPropertyBlock(block);
  block.Clear();
  // The local block was cleared after being handed over, so the value can only come from the
  // renderer's own copy.
  sr.GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.Get("_Flash"), 1.f);
}

TEST(MaterialTest, ShaderNamesMapToTheBuiltIns) {
  EXPECT_EQ(Material::FromShader("GlowAdd"), Material::Additive());
  EXPECT_EQ(Material::FromShader("AshSprite"), Material::AshFlash());
  // The default look has no material object. Null stands for it, and BlendOf turns null into
  // normal blending, so callers need no special case.
  EXPECT_EQ(Material::FromShader("Sprites-Default"), nullptr);
  EXPECT_EQ(Material::FromShader(""), nullptr);
  EXPECT_EQ(BlendOf(nullptr), BlendKind::Normal);
  EXPECT_EQ(BlendOf(Material::Additive()), BlendKind::Additive);
}

}  // namespace
}  // namespace sb
