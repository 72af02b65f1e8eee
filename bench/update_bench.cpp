// Frames while the update check waits on a release site that never answers: a
// listening socket on this machine that takes the request and says nothing, or a host
// name that does not resolve. The game runs paced at 60 frames a second for longer
// than the check's time-out, and every frame (the first one, which starts the
// request, included) is timed: none may come near 50 ms. The same run without a site
// shows what the game's own first frame costs.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench_folder.h"
#include "core/game.h"
#include "platform/host_internal.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "service_reset.h"

namespace sb {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A port that accepts connections (the kernel does) and never reads or answers.
struct MuteSite {
  int Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int Port = 0;
  MuteSite() {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(Fd, reinterpret_cast<sockaddr*>(&addr), len);
    listen(Fd, 4);
    getsockname(Fd, reinterpret_cast<sockaddr*>(&addr), &len);
    Port = ntohs(addr.sin_port);
  }
  ~MuteSite() { close(Fd); }
};

void BM_FramesWhileTheReleaseSiteIsSilent(benchmark::State& state) {
  MuteSite mute;
  // 0: a silent port here, 1: a name that does not resolve, 2: no site (the same frames
  // without any check, for comparison).
  const int64_t kind = state.range(0);
  const std::string site = kind == 0 ? "http://127.0.0.1:" + std::to_string(mute.Port)
                                     : std::string(kind == 1 ? "https://soakbill-release.invalid" : "");
  ResetAllServices();
  bench::Folder dir("soakbill_update_bench", bench::Folder::Where::Memory);
  setenv("SOAKBILL_DATA_DIR", dir.Path().c_str(), 1);
  if (site.empty())
    unsetenv("SOAKBILL_RELEASE_SITE");
  else
    setenv("SOAKBILL_RELEASE_SITE", site.c_str(), 1);
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  Os::ResetDataDirForTests();
  Logs::SetEcho(false);

  std::vector<double> ms;
  double first = 0;
  int stillOut = 0;
  for (auto _ : state) {
    Time::Reset();
    Scene::Clear();
    Bootstrap::Ensure();
    Bootstrap::Instance()->ParseArgs({"soakbill", "-fresh"});
    ms.clear();
    const auto end = Clock::now() + std::chrono::duration<double>(Game::UpdateTimeoutSeconds + 1.0);
    for (int frame = 0; Clock::now() < end; ++frame) {
      const auto t0 = Clock::now();
      Time::Advance(frame == 0 ? 0 : 1 / 60.0);
      HostBeginAndStep();
      Scene::Flush();
      Http::Poll();
      const double t = Ms(Clock::now() - t0);
      if (frame == 0)
        first = t;
      else
        ms.push_back(t);
      std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    }
    stillOut = Http::Active();
    Scene::Clear();
    Http::Shutdown();
  }
  std::sort(ms.begin(), ms.end());
  state.counters["begin_ms"] = first;  // the frame that starts the request
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
  state.counters["frames"] = double(ms.size() + 1);
  state.counters["still_out"] = stillOut;  // 0: the time-out ended the request during the run
  unsetenv("SOAKBILL_RELEASE_SITE");
  ResetAllServices();
  Logs::SetEcho(true);
}
BENCHMARK(BM_FramesWhileTheReleaseSiteIsSilent)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sb
