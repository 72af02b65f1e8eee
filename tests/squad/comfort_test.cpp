// The comfort settings where they act: the floating numbers over the fires and the
// shaking camera, for each level; and their place in the store.
#include "base/comfort.h"

#include <cmath>

#include "platform/store.h"
#include "presentation/fx.h"
#include "squad/squad_fixture.h"

namespace sb {
namespace {

class ComfortTest : public SquadTest {
 protected:
  // Floating texts from four seconds of steady hits on one fire, crits among them
  // (fewer than the effects keep at once: nothing steps them away here).
  int NumbersOverFourSeconds() {
    fx = Scene::Create("Fx")->AddBehaviour(std::make_unique<Fx>());
    a.FxPtr() = fx;
    FireImp* f = AddFire({2, 2}, 1e15);
    for (int i = 0; i < 40; ++i) {
      Time::Advance(0.1);
      game.Damage(f, 10, false, 1);
    }
    return int(fx->Texts().size());
  }
  // The largest sideways offset of 200 shakes at full strength.
  float LargestShake() {
    float most = 0;
    for (int i = 0; i < 200; ++i) {
      a.Shake() = 48;
      most = std::max(most, std::fabs(game.ShakeOffset().x));
    }
    return most;
  }
  KeyValueStore store;
  Fx* fx = nullptr;
};

TEST_F(ComfortTest, EachLevelShowsFewerNumbersAndShakesLess) {
  struct Case {
    Comfort::Level Level;
    bool NoNumbers, NoShake;
    float ShakeUpTo;
  };
  const Case cases[] = {
      {Comfort::Level::Full, false, false, 1},
      {Comfort::Level::Reduced, false, false, Comfort::ReducedMotion},
      {Comfort::Level::Off, true, true, 0},
  };
  int last = 1 << 30;
  for (const Case& c : cases) {
    Comfort::SetNumbers(c.Level, store);
    Comfort::SetMotion(c.Level, store);
    const int numbers = NumbersOverFourSeconds();
    EXPECT_EQ(numbers == 0, c.NoNumbers) << int(c.Level);
    EXPECT_LT(numbers, last) << int(c.Level);
    last = numbers;
    const float shake = LargestShake();
    EXPECT_LE(shake, c.ShakeUpTo + 1e-6f) << int(c.Level);
    EXPECT_EQ(shake == 0, c.NoShake) << int(c.Level);
  }
}

TEST_F(ComfortTest, TheBigFireCoinNumberGoesWithTheNumbers) {
  Comfort::SetNumbers(Comfort::Level::Off, store);
  NumbersOverFourSeconds();
  FireImp* f = AddFire({2, 2}, 5, true, 10);
  game.Damage(f, 100, false, 1);
  EXPECT_FALSE(f->Alive);
  for (const auto& t : fx->Texts()) EXPECT_NE(t.Text.front(), '+') << t.Text;
}

TEST_F(ComfortTest, SettingsAreStoredAtOnceAndReadBack) {
  Comfort::SetMotion(Comfort::Level::Reduced, store);
  Comfort::SetNumbers(Comfort::Level::Off, store);
  Comfort::SetNotation(Comfort::Notation::Scientific, store);
  Comfort::Reset();
  Comfort::Load(store);
  EXPECT_EQ(Comfort::Motion(), Comfort::Level::Reduced);
  EXPECT_EQ(Comfort::Numbers(), Comfort::Level::Off);
  EXPECT_EQ(Comfort::Notes(), Comfort::Notation::Scientific);
  // A value no version wrote reads as the default.
  store.SetInt(Comfort::MotionKey, 7);
  store.SetInt(Comfort::NotationKey, -1);
  Comfort::Load(store);
  EXPECT_EQ(Comfort::Motion(), Comfort::Level::Full);
  EXPECT_EQ(Comfort::Notes(), Comfort::Notation::Letters);
}

}  // namespace
}  // namespace sb
