// Fires drawn through the real render backend with no art at all: every floor kind,
// the big fire and the dummy at full health, hurt (bar and flash) and dying, written
// to /tmp/soakbill_fires.png to be looked at, with a few pixels checked.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "fire/fire_access.h"
#include "fire/fire_imp.h"
#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/gui_draw.h"
#include "platform/render_sdl.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "render_stage.h"
#include "test_context.h"

namespace sb {
namespace {

constexpr int W = 1800, H = 800;  // 18 x 8 world units at 100 pixels per unit
constexpr Color Backdrop{0.55f, 0.47f, 0.4f, 1};
constexpr float Step = 1.75f, Left = 0.9f;
constexpr float RowFull = 6.2f, RowHurt = 3.5f, RowDying = 1.0f;

class FireRenderTest : public TestContext {
 protected:
  void SetUp() override {
    Assets::SetRoot("/nonexistent_soakbill_assets");
    ASSERT_TRUE(_stage.Open(W, H, {9, 4, -10}, 4, Backdrop));
  }
  FireImp& Add(int column, float row, FireKind kind, bool big = false, bool boss = false) {
    std::optional<std::string_view> bossArt;
    if (boss) bossArt = "boss_missing";
    _fires.push_back(std::make_unique<FireImp>(nullptr, Vec2(Left + Step * float(column), row), 100.0, 1.0, big,
                                               kind, 1.f, bossArt));
    return *_fires.back();
  }
  Color At(Vec2 world) const { return _stage.At(world); }
  static float Distance(Color a, Color b) { return RenderStage::Distance(a, b); }

  RenderStage _stage;
  std::vector<std::unique_ptr<FireImp>> _fires;
};

constexpr FireKind Kinds[] = {FireKind::Spark, FireKind::Smoke, FireKind::Coal, FireKind::Fox,
                              FireKind::Twin,  FireKind::Wide,  FireKind::Trio, FireKind::Target};

TEST_F(FireRenderTest, EveryKindFullHurtAndDying) {
  for (int i = 0; i < 8; ++i) Add(i, RowFull, Kinds[i]);
  Add(8, RowFull, FireKind::Spark, true);
  Add(9, RowFull, FireKind::Coal, true, true);

  // Hurt: health falling from left to right, every other one caught mid-flash.
  std::vector<FireImp*> hurt;
  for (int i = 0; i < 8; ++i) {
    FireImp& f = Add(i, RowHurt, Kinds[i]);
    f.Hp = f.MaxHp * (0.9 - 0.11 * i);
    FireImpAccess{f}.LastPunch() = Time::Now();  // worked on a moment ago, so its bar shows
    if (i % 2) f.OnHit();
    hurt.push_back(&f);
  }
  FireImp& bigHurt = Add(8, RowHurt, FireKind::Spark, true);
  bigHurt.Hp = 35;
  FireImpAccess{bigHurt}.LastPunch() = Time::Now();
  FireImp& bossHurt = Add(9, RowHurt, FireKind::Coal, true, true);
  bossHurt.Hp = 50;
  bossHurt.Angry = true;

  // Dying: each a little further into its 0.5 s animation.
  std::vector<FireImp*> dying;
  for (int i = 0; i < 8; ++i) {
    FireImp& f = Add(i, RowDying, Kinds[i]);
    f.Hp = 0;
    f.Alive = false;
    dying.push_back(&f);
  }
  FireImp& bigDying = Add(8, RowDying, FireKind::Spark, true);
  bigDying.Hp = 0;
  dying.push_back(&bigDying);
  FireImp& bossDying = Add(9, RowDying, FireKind::Coal, true, true);
  bossDying.Hp = 0;
  dying.push_back(&bossDying);

  Time::Advance(1.0 / 60);
  for (auto& f : _fires) f->Tick(Time::Dt());
  for (size_t i = 0; i < dying.size(); ++i) {
    dying[i]->StartDying(0.5f);
    dying[i]->Tick(0.5f * (0.1f + 0.085f * float(i)));
  }
  // The flashing ones were hit after the tick, so they show the flash at its peak.
  for (int i = 1; i < 8; i += 2) {
    hurt[size_t(i)]->OnHit();
    hurt[size_t(i)]->Tick(0);
  }

  GuiDrawList gui;
  _stage.Backend->RenderFrame(gui);
  EXPECT_TRUE(_stage.Backend->SavePng("/tmp/soakbill_fires.png"));

  // The hurt spark's bar: amber fill on the left, the dark empty track on the right.
  FireImpAccess spark{*hurt[0]};
  const Vec2 bar = spark.Bar()->Owner()->Position().XY();
  const float d = spark.Depth();
  EXPECT_LT(Distance(At(bar + Vec2(-0.25f * d, 0)), Color(1, 0.22f + 0.56f * 0.9f, 0.12f + 0.09f, 1)), 0.08f);
  EXPECT_LT(Distance(At(bar + Vec2(0.33f * d, 0)), Color(0.2f, 0.13f, 0.1f, 1)), 0.1f);
  // The flashing smoke's body is white; the calm coal beside it keeps its soot.
  EXPECT_LT(Distance(At(hurt[1]->Root->TransformPoint(Vec3(0.3f, -0.1f)).XY()), Color::White()), 0.05f);
  EXPECT_LT(Distance(At(hurt[2]->Root->TransformPoint(Vec3(0.3f, 0.2f)).XY()), Color(0.22f, 0.18f, 0.18f, 1)), 0.05f);
}

}  // namespace
}  // namespace sb
