#include "platform/host.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <stdexcept>

#include "platform/behaviour.h"
#include "platform/host_internal.h"
#include "platform/time.h"
#include "test_context.h"

namespace sb {
namespace {

class HostTest : public TestContext {};

struct Counts {
  int begins = 0, steps = 0, quits = 0, lateSteps = 0;
  float firstDt = -1;
};
Counts g;

class Late : public Behaviour {
 public:
  void Step() override { ++g.lateSteps; }
};

class Probe : public Behaviour {
 public:
  void Begin() override { ++g.begins; }
  void Step() override {
    ++g.steps;
    if (g.steps == 2) g.firstDt = Time::Dt();
    if (g.steps == 2) _late = std::make_unique<Late>();  // joins from the next frame
    if (g.steps == 3) throw std::runtime_error("boom");  // reported, the loop goes on
    if (g.steps == 10) Host::Quit();
  }
  void OnQuit() override { ++g.quits; }

 private:
  std::unique_ptr<Late> _late;
};

std::unique_ptr<Probe> g_probe;
void Boot() { g_probe = std::make_unique<Probe>(); }

TEST_F(HostTest, HeadlessLoopDrivesBehavioursOnAVirtualClock) {
  g = {};
  const char* argv[] = {"soakbill", "-headless", "-seed", "3"};
  EXPECT_EQ(Host::Run(4, const_cast<char**>(argv), Boot, HostOptions{.Headless = true, .Seeded = true, .Seed = 3}), 0);
  g_probe.reset();

  EXPECT_EQ(g.begins, 1);
  EXPECT_EQ(g.steps, 10);
  EXPECT_EQ(g.lateSteps, 8);  // created in frame 2, steps in frames 3..10
  EXPECT_EQ(g.quits, 1);
  EXPECT_EQ(Exceptions, std::vector<std::string>{"boom"});
  EXPECT_FLOAT_EQ(g.firstDt, 1.f / 60.f);  // the first frame is at time 0, then 1/60 each
  EXPECT_NEAR(Time::Now(), 9.0 / 60.0, 1e-6);
  EXPECT_TRUE(Host::Headless());
}

// SIGTERM and SIGINT (a system shutdown, Ctrl+C) end the loop like a quit: every
// behaviour's OnQuit runs, so the game gets to save.
class Signalled : public Behaviour {
 public:
  explicit Signalled(int sig) : _sig(sig) {}
  void Step() override {
    if (++steps == 3) std::raise(_sig);
    if (steps > 50) Host::Quit();  // the signal was missed; end the test anyway
  }
  void OnQuit() override { ++quits; }
  int steps = 0, quits = 0;

 private:
  int _sig;
};

TEST_F(HostTest, TerminationSignalsRunTheQuitHooks) {
  for (int sig : {SIGTERM, SIGINT}) {
    static std::unique_ptr<Signalled> probe;
    static int which;
    which = sig;
    const char* argv[] = {"soakbill", "-headless"};
    EXPECT_EQ(Host::Run(2, const_cast<char**>(argv), [] { probe = std::make_unique<Signalled>(which); },
                        HostOptions{.Headless = true}),
              0);
    EXPECT_EQ(probe->steps, 3) << sig;
    EXPECT_EQ(probe->quits, 1) << sig;
    probe.reset();
  }
}

}  // namespace
}  // namespace sb

// The whole pipeline headless: scene and interface drawn by the software renderer
// on a frame that takes a screenshot, and the PNG read back at a few pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/camera.h"
#include "platform/gui.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

namespace sb {
namespace {

std::string g_shot;

class Painter : public Behaviour {
 public:
  void Begin() override {
    Node* cam = Scene::Create("Main Camera");
    cam->Tag = Camera::MainTag;
    cam->LocalPosition = {0, 0, -10};
    Camera* c = cam->AddCamera();
    c->Background = Color(0, 0, 1, 1);
    auto tex = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color::White());
    Node* sq = Scene::Create("Square");
    sq->LocalScale = {4, 4, 1};  // 4 world units around the centre
    SpriteRenderer* sr = sq->AddSprite();
    sr->Sprite = Sprite::Whole(tex, 4);
    sr->Tint = Color(1, 0, 0, 1);
  }
  void Step() override {
    if (Time::FrameCount() == 2) Host::CaptureScreenshot(g_shot);
    if (Time::FrameCount() == 3) Host::Quit();
  }
  void OnInterface() override {
    // A green interface box in the top-left corner, above the world.
    Gui::SetColor(Color(0, 1, 0, 1));
    Gui::DrawTexture(Rect(0, 0, 40, 40), nullptr);
    Gui::SetColor(Color::White());
  }
};

std::unique_ptr<Painter> g_painter;

TEST_F(HostTest, HeadlessScreenshotShowsWorldAndInterface) {
  g_shot = (std::filesystem::temp_directory_path() / ("soakbill_shot_" + std::to_string(::getpid()) + ".png")).string();
  const char* argv[] = {"soakbill", "-headless", "-size", "200x400"};
  EXPECT_EQ(Host::Run(4, const_cast<char**>(argv), [] { g_painter = std::make_unique<Painter>(); },
                      HostOptions{.Headless = true, .Width = 200, .Height = 400}),
            0);
  g_painter.reset();

  SDL_Surface* raw = IMG_Load(g_shot.c_str());
  ASSERT_NE(raw, nullptr) << "no screenshot written";
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_EQ(img->w, 200);
  ASSERT_EQ(img->h, 400);
  auto px = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(img->pixels) + y * img->pitch + x * 4;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // The view is 20 units tall over 400 pixels: the 4-unit square spans 80 pixels.
  EXPECT_EQ(px(100, 200), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(px(100, 150), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(px(150, 200), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(px(10, 10), (std::array<int, 3>{0, 255, 0}));
  SDL_FreeSurface(img);
  std::filesystem::remove(g_shot);
}

}  // namespace
}  // namespace sb

namespace sb {
namespace {

class Quitter : public Behaviour {
 public:
  void Step() override {
    if (++_steps == 3) Host::Quit();
  }

 private:
  int _steps = 0;
};
std::unique_ptr<Quitter> g_quitter;

// With only SDL's invisible drivers a windowed start would run in real time where no
// one can see it, and headless on the virtual clock it would fast-forward the player's
// save: it stops with a word on how to run headless. A timed or scripted run goes on
// headless, and the game is told so that it saves nothing.
TEST_F(HostTest, NoDisplayStopsAPlayersRunAndLetsAnAutomatedOneGoOnHeadless) {
  for (const char* driver : {"offscreen", "dummy"}) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    const char* argv[] = {"soakbill"};
    testing::internal::CaptureStderr();
    static bool booted;
    booted = false;
    EXPECT_EQ(Host::Run(1, const_cast<char**>(argv), [] { booted = true; }, HostOptions{}), Host::NoDisplayExit);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(booted) << driver;
    EXPECT_NE(err.find("give -headless"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    EXPECT_EQ(Host::Run(1, const_cast<char**>(argv), [] { g_quitter = std::make_unique<Quitter>(); },
                        HostOptions{.Automated = true}),
              0);
    err = testing::internal::GetCapturedStderr();
    g_quitter.reset();
    EXPECT_TRUE(Host::Headless()) << driver;
    EXPECT_TRUE(Host::FellBackHeadless()) << driver;
    EXPECT_NEAR(Time::Now(), 2.0 / 60.0, 1e-6) << driver;  // the virtual clock
    EXPECT_NE(err.find("running headless, and this run saves nothing"), std::string::npos) << err;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_TRUE(InvisibleDriver("offscreen"));
  EXPECT_FALSE(InvisibleDriver("x11"));
  EXPECT_FALSE(InvisibleDriver(nullptr));
}

}  // namespace
}  // namespace sb
