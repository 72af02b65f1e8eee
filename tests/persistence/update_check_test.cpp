#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "core/game_access.h"
#include "loopback_server.h"
#include "platform/assets.h"
#include "platform/behaviour.h"
#include "platform/host.h"
#include "platform/http.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scoped_data_dir.h"
#include "test_context.h"
#include "written_picture.h"

namespace sb {
namespace {

namespace fs = std::filesystem;
using Parts = Game::VersionParts;

TEST(VersionNum, ReadsOnlyDottedVersionTexts) {
  struct Case {
    const char* text;
    std::optional<Parts> parts;
  };
  const Case cases[] = {
      {"1.0.37", Parts{1, 0, 37, 0}},
      {"v1.2.40", Parts{1, 2, 40, 0}},
      {" 2.0.3\t", Parts{2, 0, 3, 0}},
      {"7", Parts{7, 0, 0, 0}},
      {"1.2.3.4", Parts{1, 2, 3, 4}},
      {"v0.1.0", Parts{0, 1, 0, 0}},
      {"99999999999999999999", std::nullopt},   // 20 characters, yet too large a number
      {"1.2.3.456789012345678", std::nullopt},  // 21 characters
      {"", std::nullopt},
      {"v", std::nullopt},
      {"vv1.2", std::nullopt},
      {"V1.2", std::nullopt},
      {"1..2", std::nullopt},
      {"1.2.", std::nullopt},
      {".1", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"1.2a", std::nullopt},
      {"1.2 beta", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1,2", std::nullopt},
      {"<script>", std::nullopt},
      {"\xEF\xBC\x91.2", std::nullopt},  // a full-width digit one
  };
  for (const Case& c : cases) EXPECT_EQ(Game::VersionNum(c.text), c.parts) << '"' << c.text << '"';
}

// Every dotted part counts, from the left. (Comparing only the last part, 2.0.0
// would be older than 1.9.9 and 1.2 older than 1.0.37.)
TEST(VersionNum, ComparesThePartsFromTheLeft) {
  struct Case {
    const char *site, *app;
    bool newer;
  };
  const Case cases[] = {
      {"v1.2.40", "1.2.39", true}, {"2.0.0", "1.9.9", true},    {"2.0.3", "1.0.37", true},
      {"1.10", "1.9", true},       {"1.0.37", "1.0.37", false}, {"1.2", "1.2.0", false},
      {"1.2.39", "1.2.40", false}, {"1.9.9", "2.0.0", false},   {"0.1.1", "0.1.0", true},
  };
  for (const Case& c : cases) {
    auto site = Game::VersionNum(c.site), app = Game::VersionNum(c.app);
    ASSERT_TRUE(site && app) << c.site << " " << c.app;
    EXPECT_EQ(*site > *app, c.newer) << c.site << " against " << c.app;
  }
}

TEST(ScanVersion, TakesOnlyAQuotedVersionValue) {
  struct Case {
    const char* answer;
    std::optional<std::string> version;
  };
  const Case cases[] = {
      {R"({"version":"v1.2.40"})", "v1.2.40"},
      {R"({ "name": "soakbill", "version" : "1.3.0", "notes": "x" })", "1.3.0"},
      {"{\n  \"version\":\n  \"2.0\"\n}", "2.0"},
      {R"({"version":1.2})", std::nullopt},               // a bare number
      {R"({"version": 3, "2.0.1": "x"})", std::nullopt},  // the next quote is another key's
      {R"({"version":"<script>alert(1)</script>"})", std::nullopt},
      {R"({"version":"1.2.3\" onload=\"x"})", std::nullopt},
      {R"({"version":"v1.2.40 beta"})", std::nullopt},
      {R"({"version":"1.2.3.4.5.6.7.8.9.10.11"})", std::nullopt},
      {R"({"version":""})", std::nullopt},
      {R"({"ver":"1.2"})", std::nullopt},
      {R"({"version":"1.2)", std::nullopt},
      {R"({"version")", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Game::ScanVersion(c.answer), c.version) << c.answer;
}

TEST(ReleaseSite, IsHttpsOrPlainHttpToThisMachineOnly) {
  struct Case {
    const char* setting;
    std::optional<std::string> base;
  };
  const Case cases[] = {
      {"https://releases.example.com/soakbill", "https://releases.example.com/soakbill"},
      {"https://releases.example.com/soakbill//", "https://releases.example.com/soakbill"},
      {"HTTPS://Example.com", "HTTPS://Example.com"},
      {"http://127.0.0.1:8000", "http://127.0.0.1:8000"},
      {"http://127.1.2.3/x/", "http://127.1.2.3/x"},
      {"http://localhost:9/site", "http://localhost:9/site"},
      {"http://[::1]:8080", "http://[::1]:8080"},
      {"http://example.com", std::nullopt},
      {"http://127.0.0.1.example.com", std::nullopt},
      {"http://localhost.example.com", std::nullopt},
      {"http://localhost@example.com", std::nullopt},
      {"http://127.0.0.1:80@example.com/", std::nullopt},
      {"https://user:secret@example.com", std::nullopt},
      {"http://128.0.0.1", std::nullopt},
      {"http://127.0.0.256", std::nullopt},
      {"http://127.0.0", std::nullopt},
      {"http://[::2]", std::nullopt},
      {"https://example.com/?channel=beta", std::nullopt},
      {"https://example.com/#top", std::nullopt},
      {"https://exa mple.com", std::nullopt},
      {"ftp://127.0.0.1", std::nullopt},
      {"file:///tmp/site", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Game::ReleaseSiteOf(c.setting), c.base) << c.setting;
}

// --- The check in a running game ------------------------------------------------------

// What each test site answers; the base of site NAME is the server's "/NAME".
void Answer(LoopbackServer& s, int conn, const std::string& path) {
  const std::string site = path.substr(0, path.find('/', 1));
  const auto ok = [&](const std::string& body) {
    LoopbackServer::Send(conn, LoopbackServer::Response("200 OK", body));
  };
  if (site == "/good") return ok(R"({"version":"v1.2.40"})");
  if (site == "/same") return ok(R"({"version":"1.2.39"})");
  if (site == "/major") return ok(R"({"version":"2.0.0"})");
  if (site == "/huge") return ok(R"({"version":"v1.2.40","notes":")" + std::string(1 << 20, 'x') + "\"}");
  // Release notes of a few kilobytes: well within the cap.
  if (site == "/notes") return ok(R"({"version":"v1.2.40","notes":")" + std::string(5 << 10, 'x') + "\"}");
  if (site == "/bare") return ok(R"({"version":1.2.40})");
  if (site == "/script") return ok(R"({"version":"<script>alert('1.2.40')</script>"})");
  if (site == "/silent") return s.Hold(conn);
  const auto redirect = [&](const std::string& to) {
    LoopbackServer::Send(conn, LoopbackServer::Redirect(to));
  };
  if (site == "/hop") return redirect(s.Url("/good/version.json"));
  // Plain http to another machine (192.0.2.0/24 is kept for documentation).
  if (site == "/away") return redirect("http://192.0.2.1/good/version.json");
  LoopbackServer::Send(conn, LoopbackServer::Response("404 Not Found", R"({"version":"v9.9.9"})"));
}

// What the probe saw of the game, kept past the run (the game goes with its scene).
struct Seen {
  bool started = false;  // a request was made in Begin
  bool settled = false;  // its answer was taken
  std::string newVersion, log;
  int pendingFrames = 0;  // frames stepped while the request was still running
  double clock = 0;
};
Seen g_seen;
std::string g_appVersion;
int g_holdFrames = 0;  // frames to run while the answer is out, for a site that never answers
std::string g_shot;

// Steps after the game each frame: waits for the answer, then for the loading screen
// to go, takes a screenshot and ends the run. A real-time limit keeps a broken check
// from hanging the test.
class Probe : public Behaviour {
 public:
  void Step() override {
    Game* g = Bootstrap::Instance();
    if (!g) return;
    GameAccess a{*g};
    if (_first) {  // the game began this very frame, just before us
      _first = false;
      g_seen.started = a.UpdateReq() != nullptr;
      _until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    }
    g_seen.clock = Time::Now();
    const bool pending = a.UpdateReq() != nullptr;
    if (pending) ++g_seen.pendingFrames;
    const bool late = std::chrono::steady_clock::now() > _until;
    if (!late) {
      if (g_holdFrames > 0 ? g_seen.pendingFrames < g_holdFrames : pending || a.LoadT() > 0) return;
    }
    g_seen.settled = !pending;
    g_seen.newVersion = a.NewVersion();
    g_seen.log = g->EventLog();
    if (_shotTaken || g_shot.empty()) {
      Host::Quit();
      return;
    }
    Host::CaptureScreenshot(g_shot);  // written at the end of this frame; the run ends on the next
    _shotTaken = true;
  }

 private:
  std::chrono::steady_clock::time_point _until;
  bool _first = true;
  bool _shotTaken = false;
};

std::unique_ptr<Probe> g_probe;
void Boot() {
  Bootstrap::Ensure();
  GameAccess{*Bootstrap::Instance()}.AppVersion() = g_appVersion;
  g_probe = std::make_unique<Probe>();
}

class UpdateCheck : public TestContext {
 protected:
  void SetUp() override {
    _dir = fs::temp_directory_path() / ("soakbill_update_" + std::to_string(::getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
    _dataDir.emplace(_dir.string());
    // A proxy from the environment would take requests for 127.0.0.1 elsewhere.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  }
  void TearDown() override {
    unsetenv("SOAKBILL_RELEASE_SITE");
    g_probe.reset();
    g_holdFrames = 0;
    _dataDir.reset();
    fs::remove_all(_dir);
  }

  // A whole headless run of the game at version `app` against site `site`.
  void Run(const std::string& site, const std::string& app) {
    if (site.empty())
      unsetenv("SOAKBILL_RELEASE_SITE");
    else
      setenv("SOAKBILL_RELEASE_SITE", site.c_str(), 1);
    g_seen = {};
    g_appVersion = app;
    g_shot = g_holdFrames > 0 ? std::string() : (_dir / "shot.png").string();
    fs::remove(_dir / "shot.png");
    const char* argv[] = {"soakbill", "-headless", "-fresh"};
    ASSERT_EQ(Host::Run(3, const_cast<char**>(argv), Boot, Game::HostOptionsOf(3, const_cast<char**>(argv))), 0);
    g_probe.reset();
  }

  // Whether the screenshot shows the banner's blue where the banner lies (on the
  // 540 x 960 screen, half a canvas unit per pixel: canvas (300, 196)).
  bool ShotShowsBanner() {
    const WrittenPicture shot(_dir / "shot.png");
    if (!shot) return false;
    const Color c = shot.At(150, 98);
    return std::fabs(c.r * 255 - 77) < 8 && std::fabs(c.g * 255 - 158) < 8 && std::fabs(c.b * 255 - 242) < 8;
  }

  LoopbackServer _server{Answer};
  fs::path _dir;
  std::optional<ScopedDataDir> _dataDir;
};

TEST_F(UpdateCheck, ANewerVersionShowsTheBannerAndIsLogged) {
  Run(_server.Url("/good"), "1.2.39");
  ASSERT_TRUE(g_seen.started);
  ASSERT_TRUE(g_seen.settled);
  EXPECT_EQ(g_seen.newVersion, "1.2.40");
  EXPECT_NE(g_seen.log.find("\nupdate,"), std::string::npos) << g_seen.log;
  EXPECT_NE(g_seen.log.find(",1.2.40\n"), std::string::npos) << g_seen.log;
  EXPECT_TRUE(ShotShowsBanner());
  // One request, for the version file, with a cache-defeating time stamp.
  const std::vector<std::string> paths = _server.Paths();
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].rfind("/good/version.json?t=", 0), 0u) << paths[0];
  EXPECT_GT(paths[0].size(), std::string("/good/version.json?t=").size());

  // Any dotted part counts: 2.0.0 is newer than 1.9.9.
  Run(_server.Url("/major"), "1.9.9");
  EXPECT_EQ(g_seen.newVersion, "2.0.0");

  // A redirect to another address on this machine is followed.
  Run(_server.Url("/hop"), "1.2.39");
  EXPECT_EQ(g_seen.newVersion, "1.2.40");
  // An answer of 5 KB with its notes is read.
  Run(_server.Url("/notes"), "1.2.39");
  EXPECT_EQ(g_seen.newVersion, "1.2.40");
}

TEST_F(UpdateCheck, AnswersThatAreNoNewerVersionShowNothing) {
  struct Case {
    const char* site;
    const char* app;
  };
  for (const Case& c :
       {Case{"/same", "1.2.39"}, Case{"/good", "1.2.40"}, Case{"/huge", "1.2.39"}, Case{"/bare", "1.2.39"},
        Case{"/script", "1.2.39"}, Case{"/gone", "1.2.39"}, Case{"/away", "1.2.39"}}) {
    Run(_server.Url(c.site), c.app);
    EXPECT_TRUE(g_seen.started) << c.site;
    EXPECT_TRUE(g_seen.settled) << c.site;
    EXPECT_EQ(g_seen.newVersion, "") << c.site;
    EXPECT_EQ(g_seen.log.find("\nupdate,"), std::string::npos) << c.site;
    EXPECT_FALSE(ShotShowsBanner()) << c.site;
  }
}

TEST_F(UpdateCheck, ASiteThatNeverAnswersHoldsNoFrameBack) {
  g_holdFrames = 120;
  Run(_server.Url("/silent"), "1.2.39");
  EXPECT_TRUE(g_seen.started);
  EXPECT_FALSE(g_seen.settled) << "the site has not answered, so the request is still out";
  EXPECT_EQ(g_seen.pendingFrames, 120);
  EXPECT_NEAR(g_seen.clock, 119 / 60.0, 1e-6) << "every frame went on meanwhile";
  EXPECT_EQ(g_seen.newVersion, "");
  EXPECT_EQ(Http::Active(), 0) << "the request went with the run";
}

TEST_F(UpdateCheck, NoSiteOrAnUnsafeOneMakesNoRequest) {
  for (const std::string& site : {std::string(), std::string("http://example.com"),
                                  "http://127.0.0.1.example.com:" + _server.Url("/good").substr(17)}) {
    Run(site, "1.2.39");
    EXPECT_FALSE(g_seen.started) << site;
    EXPECT_EQ(g_seen.newVersion, "") << site;
  }
  EXPECT_TRUE(_server.Paths().empty());
}

}  // namespace
}  // namespace sb
