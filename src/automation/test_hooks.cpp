// The event log, periodic snapshots, screenshots at given times, and the automatic
// quit that leaves metrics.csv and summary.txt behind.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "automation/progress_plot.h"
#include "base/fmt.h"
#include "core/game.h"
#include "model/tools.h"
#include "platform/host.h"
#include "platform/os.h"
#include "platform/time.h"
#include "presentation/progress_chart.h"

namespace sb {

double Game::Clock() const { return Time::Now(); }

// One condition is enough. `RunDir` fills an empty `_outDir`, so once it has been called the log
// is no longer cut.
bool Game::KeepsWholeLog() const {
  return _automation._autoplay || _automation._showcaseArg || _automation._quitAfter > 0 ||
         !_automation._outDir.empty();
}

void Game::Log(std::string_view type, std::string_view detail) {
  // Nothing is escaped: details may hold commas, readers split at the first two.
  _automation._log.append(type);
  _automation._log += ',';
  _automation._log += Fmt::Fixed(Clock(), 2);
  _automation._log += ',';
  _automation._log.append(detail);
  _automation._log += '\n';
  // A long normal session must not grow without end: the oldest lines go, a megabyte
  // at a time, and the header stays. Automated runs write all of it out at the end.
  if (_automation._log.size() > LogCapBytes && !KeepsWholeLog()) {
    const size_t header = _automation._log.find('\n') + 1;
    // Searching for a line end from here cuts between whole lines. With a header of 20 bytes, a
    // log of 1000 and 600 to keep, the search starts at 420; a line end at 430 removes bytes 20 to
    // 430 and leaves 589. The subtraction is unsigned, so LogKeepBytes must not be larger than
    // LogCapBytes.
    const size_t cut = _automation._log.find('\n', header + (_automation._log.size() - LogKeepBytes));
    if (cut != std::string::npos) _automation._log.erase(header, cut + 1 - header);
  }
}

void Game::Snapshot() {
  std::string tiers;
  for (size_t i = 0; i < _squadState._squad.size(); ++i) {
    if (i) tiers += '/';
    const Member& m = _squadState._squad[i];
    // A member without a valid tool still writes "-", so the position in the list keeps telling
    // which member is meant.
    tiers += Tools::IsValid(m.Tool) ? Tools::Get(m.Tool).Name + std::to_string(m.Tier) : std::string("-");
  }
  std::string d = "stage " + std::to_string(_cycle._stage) + " best " + std::to_string(_cycle._bestStage) +
                  " lv " + std::to_string(_economy._lv[0]) + "/" + std::to_string(_economy._lv[1]) + "/" +
                  std::to_string(_economy._lv[2]) + " coins " + Fmt::Letters(_economy._coins) + " gems " +
                  Fmt::Fixed(_economy._gems, 0) + " seeds " + Fmt::Fixed(_economy._seeds, 0) + " perm " +
                  std::to_string(_economy._perm[0]) + "/" + std::to_string(_economy._perm[1]) + "/" +
                  std::to_string(_economy._perm[2]) + " boss " + std::to_string(_bossState._bossLv) +
                  " tiers " + tiers + " bag " + std::to_string(_bagState._bag.size());
  Log("snap", d);
}

// With a window this is always true. Headless, it holds only while the next screenshot is due and
// `TickTestHooks` has not yet taken it off the list.
bool Game::FrameDrawn() const {
  return !Host::Headless() || (!_automation._shots.empty() && Clock() >= _automation._shots.front());
}

void Game::TickTestHooks() {
  const double now = Clock();
  if (_automation._autoplay && now >= _automation._snapT) {
    // Counted from now, not from the time missed: a tick that comes late, at 130 s, logs one
    // snapshot and sets the next for 190 s.
    _automation._snapT = now + 60;
    Snapshot();
  }
  // Only the front is looked at, so the times must be in ascending order. Shots that fall due in
  // the same tick are all requested in it, and the running index keeps their names apart.
  while (!_automation._shots.empty() && now >= _automation._shots.front()) {
    _automation._shots.pop_front();
    std::string name =
        "shot_" + Fmt::Padded(_automation._shotIndex++, 2) + "_" + Fmt::Padded(now, 3) + "s.png";
    Host::CaptureScreenshot(RunDir() + "/" + name);
  }
  if (_automation._quitAfter > 0 && now >= _automation._quitAfter) {
    // Cleared before finishing, so further ticks after the quit request do not write the results
    // again.
    _automation._quitAfter = -1;
    FinishTimedRun();
  }
}

void Game::FinishTimedRun() {
  WriteRunResults();
  Host::Quit();
}

void Game::WriteRunResults() {
  _cmd._resultsWritten = true;
  std::string dir = RunDir();
  // Log and summary are fixed here, so a retry in the fallback folder writes the same contents.
  const std::pair<const char*, std::string> files[] = {{"/metrics.csv", _automation._log}, {"/summary.txt", Summary()}};
  // The first write also tests the folder: if it fails, all the results move to the fallback.
  bool written = Os::WriteFile(dir + files[0].first, files[0].second);
  if (!written) {
    // A folder that cannot be written: the results go to the data folder's, as -outdir says.
    std::string fallback = Os::DataDir() + "/" + DefaultRunDir;
    if (!Os::MakeDirs(fallback)) fallback = Os::DataDir();
    std::fprintf(stderr, "soakbill: %s cannot be written; screenshots, metrics.csv and summary.txt go to %s\n",
                 dir.c_str(), fallback.c_str());
    // `_outDir` changes along with `dir`, so later `RunDir` calls, and the screenshots that use
    // them, follow to the new folder.
    dir = _automation._outDir = fallback;
    written = Os::WriteFile(dir + files[0].first, files[0].second);
  }
  if (!written) Logs::Warning("cannot write " + dir + files[0].first);
  if (!Os::WriteFile(dir + files[1].first, files[1].second)) Logs::Warning("cannot write " + dir + files[1].first);
  // The chart a designer balancing the game looks at first.
  if (!ProgressChart::Save(ProgressPlot::Read(_automation._log), dir + "/progress.png", _look._font))
    Logs::Warning("cannot write " + dir + "/progress.png");
}

// The first call settles the folder and stores it, so the message is printed once. The reference
// is to `_outDir` itself, which `WriteRunResults` may replace; that is why it works on a copy.
const std::string& Game::RunDir() {
  if (_automation._outDir.empty()) {
    // Without -outdir a timed run still leaves its results, in a folder it names.
    _automation._outDir = Os::DataDir() + "/" + DefaultRunDir;
    if (!Os::MakeDirs(_automation._outDir)) _automation._outDir = Os::DataDir();
    std::fprintf(stderr, "soakbill: screenshots, metrics.csv and summary.txt go to %s\n",
                 _automation._outDir.c_str());
  }
  return _automation._outDir;
}

std::string Game::Summary() const {
  const double now = Clock();
  std::string out;
  static constexpr double Windows[][2] = {{0, 60}, {60, 120}, {120, 300}, {300, 600}, {600, 1800}};
  for (const auto& w : Windows) {
    if (now < w[0]) break;
    // Each window includes its start but not its end, so a buy at exactly 60 s counts only in the
    // second.
    int buys = int(std::count_if(_economy._buyTimes.begin(), _economy._buyTimes.end(),
                                 [&](double t) { return t >= w[0] && t < w[1]; }));
    // A window still running is measured up to now: 3 buys since 60 s at a clock of 90 s give (90
    // - 60) / 3 = 10 s. No buys give 0 instead of a division by zero.
    double avg = buys > 0 ? (std::min(w[1], now) - w[0]) / buys : 0;
    out += "buys " + Fmt::Fixed(w[0], 0) + "-" + Fmt::Fixed(w[1], 0) + "s: " + std::to_string(buys) + " (avg " +
           Fmt::Fixed(avg, 1) + "s)\n";
  }
  // -1 stands for a run without a buy.
  out += "first buy: " + Fmt::Fixed(_economy._buyTimes.empty() ? -1 : _economy._buyTimes.front(), 1) + "s\n";
  std::string clears;
  for (size_t i = 0; i < _automation._clearTimes.size(); ++i)
    clears += (i ? ", " : "") + Fmt::Fixed(_automation._clearTimes[i], 1);
  out += "floor clears: " + std::to_string(_automation._clearTimes.size()) + " at [" + clears + "]\n";
  out += "squad: " + std::to_string(_squadState._squad.size()) +
         "  levels: " + std::to_string(_economy._lv[0]) + "/" + std::to_string(_economy._lv[1]) + "/" +
         std::to_string(_economy._lv[2]) + "  coins " + Fmt::Letters(_economy._coins) + "  stage " +
         StageLabel() + "\n";
  // Divides by real time, not by `Clock`; the lower bound prevents a division by zero right after
  // the start.
  double fps = double(Time::FrameCount()) / std::max(0.01, Time::RealNow());
  if (Host::FirstFrameSeconds() >= 0)
    out += "first frame: " + Fmt::Fixed(Host::FirstFrameSeconds() * 1000, 0) + " ms after start\n";
  out += "fps(avg over run): " + Fmt::Fixed(fps, 0) + "\n";
  return out;
}

}  // namespace sb
