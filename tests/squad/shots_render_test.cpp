// Draws one of every projectile, a hose stream, a foam patch and a drone off-screen, so
// their looks can be checked, and writes the picture to /tmp/soakbill_shots.png.
#include "model/tiers.h"
#include "presentation/fx.h"
#include "render_stage.h"
#include "squad/squad_fixture.h"

namespace sb {
namespace {

class ShotsRenderTest : public SquadTest {
 protected:
  void TearDown() override {
    stage.Close();
    SquadTest::TearDown();
  }
  RenderStage stage;
};

TEST_F(ShotsRenderTest, EveryToolsWaterIsVisible) {
  constexpr Color Floor{0.3f, 0.24f, 0.2f, 1};
  if (!stage.Open(540, 960, {6, 9, -10}, 9, Floor)) GTEST_SKIP() << "no off-screen target";
  Fx* fx = Scene::Create("Fx")->AddBehaviour(std::make_unique<Fx>());
  a.FxPtr() = fx;
  a.Train() = true;
  // Three rows of ducks, each aiming right at a far fire, at three majors.
  const Tool rows[] = {Tool::WaterGun, Tool::Cannon, Tool::Balloon, Tool::Mortar, Tool::Foam, Tool::Hose,
                       Tool::Sprinkler, Tool::Drone, Tool::Cup};
  const int tiers[] = {1, 10, 16};
  std::vector<Member> drawn;  // at most three ducks join at once; the drawn ones wait here
  for (int col = 0; col < 3; ++col) {
    for (auto& m : a.Squad()) drawn.push_back(std::move(m));
    a.Squad().clear();
    for (int row = 0; row < 3; ++row) {
      const int k = col * 3 + row;
      Member& m = AddMember({1.f + 4 * float(col), 2.f + 5 * float(row)}, rows[k]);
      m.Tier = tiers[row];
      m.Duck.SetTier(m.Tier, Tiers::Color(m.Tier));
      m.DuckNode->SetPosition(Vec3(m.Pos));
      m.Duck.Animate(1.f / 60, false);
      FireImp* t = AddFire(m.Pos + Vec2(3.2f, 0.8f), 1e12);
      m.Duck.Aim((t->Pos - m.Pos).Normalized(), true);
      switch (m.Tool) {
        case Tool::Hose:
          for (int i = 0; i < 20; ++i) a.TickHose(m, t, 0.1f, 1.f / 60);
          break;
        case Tool::Sprinkler:
          for (int i = 0; i < 6; ++i) {
            a.TickSprinkler(m, 0.3f, 1.f / 60);
            a.TickShots(1.f / 60);
          }
          break;
        case Tool::Drone:
          a.TickDrone(m, t, 0.3f, 1.f / 60);
          for (int i = 0; i < 50; ++i) a.TickDrones(1.f / 60);
          break;
        case Tool::Foam:
          a.Emit(m, t);
          a.TickShots(0.46f);  // one patch down, one lob in the air
          a.Emit(m, t);
          a.TickShots(0.2f);
          break;
        default:
          a.Emit(m, t);
          a.TickShots(m.Tool == Tool::Balloon || m.Tool == Tool::Mortar ? 0.3f : 0.05f);
          break;
      }
    }
  }
  for (int i = 0; i < 4; ++i) fx->Step();
  stage.Draw();
  EXPECT_TRUE(stage.Backend->SavePng("/tmp/soakbill_shots.png"));
  // Something besides the floor shows where projectiles are in flight.
  int lit = 0;
  for (const auto& s : a.ShotPool())
    if (s.Active) lit += RenderStage::Distance(stage.At(s.Pos), Floor) > 0.05f;
  EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace sb
