// The sound panel's sliders through whole interface passes, over a sound service of
// the test's own (its store, its mixer, a short music file).
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "base/comfort.h"
#include "persistence/temp_prefs.h"
#include "platform/assets.h"
#include "platform/mixer.h"
#include "platform/store.h"
#include "platform/wav.h"
#include "presentation/sfx.h"
#include "ui/ui_fixture.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

class SoundPanelTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _dir = fs::temp_directory_path() / ("soakbill_sound_" + std::to_string(::getpid()));
    fs::create_directories(_dir / "Bgm");
    AudioClip c;
    c.samples.assign(4410, 0.1f);
    std::string music(Sfx::MusicAsset);
    music.append(".wav");  // appended: GCC 12 warns wrongly about a + here in Release
    ASSERT_TRUE(WriteWav((_dir / music).string(), c));
    Assets::SetRoot(_dir.string());
    sfx.emplace(store, mixer);
    a.SfxPtr() = &*sfx;
    a.SoundOpen() = true;
  }
  void TearDown() override {
    a.SfxPtr() = nullptr;
    sfx.reset();
    fs::remove_all(_dir);
    UiTest::TearDown();
  }
  // A press, a drag and a release along slider i (0 music, 1 effects), ending at v.
  void Slide(int i, float from, float to) {
    const float y = 0.2f * 1920 + 120 + 140 * float(i) + 66 + 11;
    const auto x = [](float v) { return 110 + 860 * v; };
    Down({x(from), y});
    Pass(Event::Pointer(EventType::MouseDrag, ToScreen({x(to), y})));
    Up({x(to), y});
  }
  fs::path _dir;
  KeyValueStore store;
  Mixer mixer;
  std::optional<Sfx> sfx;
};

TEST_F(SoundPanelTest, MusicAtZeroMutesAndRaisingItUnmutes) {
  ASSERT_TRUE(sfx->BgmOn());
  Slide(0, 0.6f, 0);
  EXPECT_FALSE(sfx->BgmOn());
  EXPECT_EQ(store.GetInt(Sfx::BgmOffKey), 1);
  Slide(0, 0, 0.4f);
  EXPECT_TRUE(sfx->BgmOn());
  EXPECT_NEAR(sfx->BgmVol(), 0.4f, 1e-4f);
  EXPECT_NEAR(store.GetFloat(Sfx::BgmVolKey), 0.4f, 1e-4f);
}

TEST_F(SoundPanelTest, TheEffectsSliderSetsItsVolumeAndPlaysASampleOnRelease) {
  const int64_t plays = sfx->Plays();
  Slide(1, 0.9f, 0.25f);
  EXPECT_NEAR(sfx->SfxVol(), 0.25f, 1e-4f);
  EXPECT_NEAR(store.GetFloat(Sfx::SfxVolKey), 0.25f, 1e-4f);
  EXPECT_EQ(sfx->Plays(), plays + 1);
  EXPECT_EQ(a.VolDrag(), -1);
  EXPECT_TRUE(sfx->BgmOn()) << "the music slider was not touched";
}

TEST_F(SoundPanelTest, TheImportQuestionTakesItsTapsBeforeThePanelBelow) {
  TempPrefs prefs;  // a comfort button that took the tap would store its choice
  a.ImportOpen() = true;
  a.ImportJson() = "{}";
  // "그대로 두기", over the floating numbers' "조금" of the panel below.
  Tap({765, 970});
  EXPECT_FALSE(a.ImportOpen());
  EXPECT_TRUE(a.ImportJson().empty());
  EXPECT_EQ(Comfort::Numbers(), Comfort::Level::Full);
  Tap({765, 970});  // the question gone, the same spot is the panel's own again
  EXPECT_EQ(Comfort::Numbers(), Comfort::Level::Reduced);
}

TEST_F(SoundPanelTest, TheSoundButtonOpensThePanelAndItsCloseButtonShutsIt) {
  a.SoundOpen() = false;
  Tap({1080 - 250 + 30, 338});
  EXPECT_TRUE(a.SoundOpen());
  Tap({1080 - 60 - 86 + 35, 0.2f * 1920 + 16 + 28});  // "X"
  EXPECT_FALSE(a.SoundOpen());
  EXPECT_EQ(a.VolDrag(), -1);
}

}  // namespace
}  // namespace sb
