// -replay FILE: a throw-away run that plays a record again. It takes the record's
// options, seed, settings, saved record, screen and wall clock, feeds the host the
// recorded frame times, and carries out the recorded commands on their frames; nothing
// else raises any (the interface and the automatic play still run, their commands
// dropped). It saves nothing: its store lives in memory.
#include <algorithm>
#include <cstdio>
#include <string>

#include "base/run_clock.h"
#include "automation/run_record.h"
#include "core/game.h"
#include "platform/assets.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/store.h"
#include "platform/time.h"

namespace sb {

namespace {

// The value after option `name`, or empty.
std::string OptionValue(const std::vector<std::string>& args, std::string_view name) {
  for (size_t i = 1; i + 1 < args.size(); ++i)
    if (args[i] == name) return args[i + 1];
  return {};
}

bool ReadRecord(const std::string& path, RunRecord& out, std::string& why) {
  const std::optional<std::string> text = Os::ReadFile(path);
  if (!text) {
    why = "cannot be read";
    return false;
  }
  return ParseRunRecord(*text, Game::AppVersion, out, why);
}

// The last frame the record names: the end of a file that was cut off.
int64_t LastFrame(const RunRecord& r) {
  int64_t last = r.StartFrame;
  const auto later = [&](int64_t f) { last = std::max(last, f); };
  for (const auto& c : r.Commands) later(c.Frame);
  for (const auto& d : r.Dts) later(d.Frame);
  for (const auto& s : r.Screens) later(s.Frame);
  for (const auto& c : r.Clocks) later(c.Frame);
  for (const auto& t : r.Updates) later(t.Frame);
  for (const auto& t : r.Clips) later(t.Frame);
  return last;
}

}  // namespace

std::string Game::CheckReplayFile(const std::string& path) {
  RunRecord r;
  std::string why;
  return ReadRecord(path, r, why) ? std::string() : why;
}

bool Game::BeginAutomation(const std::vector<std::string>& args) {
  const std::string replay = OptionValue(args, "-replay"), record = OptionValue(args, "-record");
  if (!replay.empty()) {
    auto r = std::make_unique<RunRecord>();
    std::string why;
    if (!ReadRecord(replay, *r, why)) {
      // The command line's check refuses the same file before anything opens; a run
      // started another way still starts nothing.
      std::fprintf(stderr, "soakbill: -replay \"%s\" %s\n", replay.c_str(), why.c_str());
      Logs::Warning("replay refused: " + replay + ": " + why);
      return false;
    }
    if (r->End < 0) {
      r->End = LastFrame(*r);
      std::fprintf(stderr, "soakbill: the record %s stops without its end; the replay ends at frame %lld\n",
                   replay.c_str(), static_cast<long long>(r->End));
    }
    _cmd._replay = std::move(r);
    Rand::Seed(_cmd._replay->Seed);
    const std::string assets = [&] {
      for (size_t i = 0; i + 1 < _cmd._replay->Args.size(); ++i)
        if (_cmd._replay->Args[i] == "-assets") return _cmd._replay->Args[i + 1];
      return std::string();
    }();
    if (!assets.empty()) Assets::SetRoot(assets);
    ReplayFrame();  // the screen and the clock of the first frame
    // Frame times from the file: exactly 1/60 s where it has none.
    Host::SetFrameTimes([this](int64_t frame, double) {
      const auto& dts = _cmd._replay->Dts;
      const auto it = std::lower_bound(dts.begin(), dts.end(), frame,
                                       [](const RunRecord::DtAt& d, int64_t f) { return d.Frame < f; });
      return it != dts.end() && it->Frame == frame ? it->Dt : 1.0 / 60.0;
    });
    return true;
  }
  if (!record.empty()) {
    _cmd._recorder = std::make_unique<RecordWriter>();
    if (!_cmd._recorder->Open(record)) _cmd._recorder.reset();
  }
  return true;
}

void Game::ReplayStore() {
  KeyValueStore& store = Prefs();
  for (const RunRecord::Pref& p : _cmd._replay->Prefs) {
    if (p.Float)
      store.SetFloat(p.Key, p.Value);
    else
      store.SetInt(p.Key, p.Int);
  }
  if (_cmd._replay->Save) store.SetString(SaveKey, *_cmd._replay->Save);
}

bool Game::ReplayLoads() const { return _cmd._replay && _cmd._replay->Save; }

void Game::ReplayFrame() {
  const int64_t frame = Time::FrameCount();
  const auto& screens = _cmd._replay->Screens;
  for (; _cmd._replayScreen < screens.size() && screens[_cmd._replayScreen].Frame <= frame;
       ++_cmd._replayScreen) {
    const RunRecord::ScreenAt& s = screens[_cmd._replayScreen];
    Host::FixScreen(s.W, s.H, Rect(s.SafeX, s.SafeY, s.SafeW, s.SafeH));
  }
  const auto& clocks = _cmd._replay->Clocks;
  for (; _cmd._replayClock < clocks.size() && clocks[_cmd._replayClock].Frame <= frame; ++_cmd._replayClock)
    RunClock::Set(clocks[_cmd._replayClock].Utc, clocks[_cmd._replayClock].Offset);
}

void Game::ReplayCommands() {
  const int64_t frame = Time::FrameCount();
  const auto& cmds = _cmd._replay->Commands;
  for (; _cmd._replayCmd < cmds.size() && cmds[_cmd._replayCmd].Frame <= frame; ++_cmd._replayCmd)
    if (cmds[_cmd._replayCmd].Frame == frame && !_cmd._commands.Push(cmds[_cmd._replayCmd].Cmd) &&
        _cmd._commandsDropped++ == 0)
      Logs::Warning(
          "replay: more commands in one frame than the queue holds; the replay parts from the record");
}

void Game::ReplayUpdate() {
  const auto& list = _cmd._replay->Updates;
  for (; _cmd._replayUpdate < list.size() && list[_cmd._replayUpdate].Frame <= Time::FrameCount();
       ++_cmd._replayUpdate) {
    NoteNewVersion(list[_cmd._replayUpdate].Text);
    Log("update", _update._newVersion);
  }
}

void Game::StartReplayWait() {
  // As the recorded start waited for a store another program held, so does this one,
  // to the same frame, behind the same loading screen.
  _cmd._replayWait = true;
  SetStoreWait(true);
  ShowStoreWait();
}

void Game::TickReplayWait() {
  HoldLoading();
  if (Time::FrameCount() < _cmd._replay->StartFrame) return;
  _cmd._replayWait = false;
  SetStoreWait(false);
  FadeOutLoading();
  StartRun();
}

void Game::StepAutomation() {
  // A window follows the system clock (a pause, a changed clock); the record notes it.
  if (!_cmd._replay && !Host::Headless() && RunClock::Follow() && _cmd._recorder)
    _cmd._recorder->Clock(Time::FrameCount(), RunClock::Utc(), RunClock::Offset());
  if (_cmd._recorder) RecordFrame();
  if (_cmd._replay) ReplayFrame();
}

}  // namespace sb
