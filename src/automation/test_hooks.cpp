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

bool Game::KeepsWholeLog() const { return _autoplay || _showcaseArg || _quitAfter > 0 || !_outDir.empty(); }

void Game::Log(std::string_view type, std::string_view detail) {
  // Nothing is escaped: details may hold commas, readers split at the first two.
  _log.append(type);
  _log += ',';
  _log += Fmt::Fixed(Clock(), 2);
  _log += ',';
  _log.append(detail);
  _log += '\n';
  // A long normal session must not grow without end: the oldest lines go, a megabyte
  // at a time, and the header stays. Automated runs write all of it out at the end.
  if (_log.size() > LogCapBytes && !KeepsWholeLog()) {
    const size_t header = _log.find('\n') + 1;
    const size_t cut = _log.find('\n', header + (_log.size() - LogKeepBytes));
    if (cut != std::string::npos) _log.erase(header, cut + 1 - header);
  }
}

void Game::Snapshot() {
  std::string tiers;
  for (size_t i = 0; i < _squad.size(); ++i) {
    if (i) tiers += '/';
    const Member& m = _squad[i];
    tiers += Tools::IsValid(m.Tool) ? Tools::Get(m.Tool).Name + std::to_string(m.Tier) : std::string("-");
  }
  std::string d = "stage " + std::to_string(_stage) + " best " + std::to_string(_bestStage) + " lv " +
                  std::to_string(_lv[0]) + "/" + std::to_string(_lv[1]) + "/" + std::to_string(_lv[2]) +
                  " coins " + Fmt::Letters(_coins) + " gems " + Fmt::Fixed(_gems, 0) + " seeds " +
                  Fmt::Fixed(_seeds, 0) + " perm " + std::to_string(_perm[0]) + "/" + std::to_string(_perm[1]) +
                  "/" + std::to_string(_perm[2]) + " boss " + std::to_string(_bossLv) + " tiers " + tiers +
                  " bag " + std::to_string(_bag.size());
  Log("snap", d);
}

bool Game::FrameDrawn() const { return !Host::Headless() || (!_shots.empty() && Clock() >= _shots.front()); }

void Game::TickTestHooks() {
  const double now = Clock();
  if (_autoplay && now >= _snapT) {
    _snapT = now + 60;
    Snapshot();
  }
  while (!_shots.empty() && now >= _shots.front()) {
    _shots.pop_front();
    std::string name = "shot_" + Fmt::Padded(_shotIndex++, 2) + "_" + Fmt::Padded(now, 3) + "s.png";
    Host::CaptureScreenshot(RunDir() + "/" + name);
  }
  if (_quitAfter > 0 && now >= _quitAfter) {
    _quitAfter = -1;
    FinishTimedRun();
  }
}

void Game::FinishTimedRun() {
  _resultsWritten = true;
  const std::string& dir = RunDir();
  for (const auto& [file, text] : {std::pair{"/metrics.csv", _log}, std::pair{"/summary.txt", Summary()}})
    if (!Os::WriteFile(dir + file, text)) Logs::Warning("cannot write " + dir + file);
  // The chart a designer balancing the game looks at first.
  if (!ProgressChart::Save(ProgressPlot::Read(_log), dir + "/progress.png", _font))
    Logs::Warning("cannot write " + dir + "/progress.png");
  Host::Quit();
}

const std::string& Game::RunDir() {
  if (_outDir.empty()) {
    // Without -outdir a timed run still leaves its results, in a folder it names.
    _outDir = Os::DataDir() + "/" + DefaultRunDir;
    if (!Os::MakeDirs(_outDir)) _outDir = Os::DataDir();
    std::fprintf(stderr, "soakbill: screenshots, metrics.csv and summary.txt go to %s\n", _outDir.c_str());
  }
  return _outDir;
}

std::string Game::Summary() const {
  const double now = Clock();
  std::string out;
  static constexpr double Windows[][2] = {{0, 60}, {60, 120}, {120, 300}, {300, 600}, {600, 1800}};
  for (const auto& w : Windows) {
    if (now < w[0]) break;
    int buys = int(std::count_if(_buyTimes.begin(), _buyTimes.end(), [&](double t) { return t >= w[0] && t < w[1]; }));
    double avg = buys > 0 ? (std::min(w[1], now) - w[0]) / buys : 0;
    out += "buys " + Fmt::Fixed(w[0], 0) + "-" + Fmt::Fixed(w[1], 0) + "s: " + std::to_string(buys) + " (avg " +
           Fmt::Fixed(avg, 1) + "s)\n";
  }
  out += "first buy: " + Fmt::Fixed(_buyTimes.empty() ? -1 : _buyTimes.front(), 1) + "s\n";
  std::string clears;
  for (size_t i = 0; i < _clearTimes.size(); ++i) clears += (i ? ", " : "") + Fmt::Fixed(_clearTimes[i], 1);
  out += "floor clears: " + std::to_string(_clearTimes.size()) + " at [" + clears + "]\n";
  out += "squad: " + std::to_string(_squad.size()) + "  levels: " + std::to_string(_lv[0]) + "/" +
         std::to_string(_lv[1]) + "/" + std::to_string(_lv[2]) + "  coins " + Fmt::Letters(_coins) +
         "  stage " + StageLabel() + "\n";
  double fps = double(Time::FrameCount()) / std::max(0.01, Time::RealNow());
  out += "fps(avg over run): " + Fmt::Fixed(fps, 0) + "\n";
  return out;
}

}  // namespace sb
