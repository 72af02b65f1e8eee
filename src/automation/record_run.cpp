// -record FILE: what a run took from outside, written as it is taken. The start writes
// the options, the seed, the wall clock and the screen; each frame what changed of the
// screen, the clock and, in a window, the frame's real time; each command as it is
// carried out; the end its last frame. Recording changes nothing the run does.
#include <array>
#include <string>

#include "base/run_clock.h"
#include "automation/run_record.h"
#include "base/comfort.h"
#include "core/game.h"
#include "platform/host.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/store.h"
#include "platform/time.h"
#include "presentation/sfx.h"

namespace sb {

namespace {

// Options a record leaves out, with whether they take a value: where the output goes,
// the host's seed and size (their own entries), the record itself, and the save code
// files (the saved record the run started from is written instead).
struct Left {
  std::string_view Name;
  bool Value;
};
constexpr std::array<Left, 10> LeftOut = {{{"-record", true},
                                           {"-replay", true},
                                           {"-outdir", true},
                                           {"-shots", true},
                                           {"-headless", false},
                                           {"-seed", true},
                                           {"-size", true},
                                           {"-export", true},
                                           {"-import", true},
                                           {"-fresh", false}}};

const Left* LeftOutOption(std::string_view a) {
  for (const Left& l : LeftOut)
    if (l.Name == a) return &l;
  return nullptr;
}

// The settings the start reads from the store (comfort options, volumes).
struct Setting {
  const char* Key;
  bool Float;
};
constexpr std::array<Setting, 6> Settings = {{{Comfort::MotionKey, false},
                                              {Comfort::NumbersKey, false},
                                              {Comfort::NotationKey, false},
                                              {Sfx::BgmOffKey, false},
                                              {Sfx::BgmVolKey, true},
                                              {Sfx::SfxVolKey, true}}};

}  // namespace

bool Game::ReplayOutputOption(std::string_view name) {
  return name == "-outdir" || name == "-shots" || name == "-headless";
}

void Game::RecordStart(const std::vector<std::string>& args) {
  RecordWriter& w = *_cmd._recorder;
  w.Header(AppVersion);
  w.Seed(Rand::LastSeed());
  for (size_t i = 1; i < args.size(); ++i) {
    if (const Left* l = LeftOutOption(args[i])) {
      if (l->Value) ++i;
      continue;
    }
    w.Arg(args[i]);
  }
  // A throw-away run says so: the replay is one whatever the options.
  if (_save._fresh) w.Arg("-fresh");
  w.Clock(Time::FrameCount(), RunClock::Utc(), RunClock::Offset());
  _cmd._recW = Screen::Width();
  _cmd._recH = Screen::Height();
  _cmd._recSafe = Screen::SafeArea();
  w.Screen(Time::FrameCount(), _cmd._recW, _cmd._recH, _cmd._recSafe.x, _cmd._recSafe.y, _cmd._recSafe.w,
           _cmd._recSafe.h);
}

void Game::RecordRunStart() {
  // A start after waiting for a held store begins later than the first frame.
  _cmd._recorder->Start(Time::FrameCount(), _save._storeWaitFrom != 0);
  KeyValueStore& store = Prefs();
  for (const Setting& s : Settings) {
    if (!store.HasKey(s.Key)) continue;
    if (s.Float)
      _cmd._recorder->PrefFloat(s.Key, store.GetFloat(s.Key, 0));
    else
      _cmd._recorder->PrefInt(s.Key, store.GetInt(s.Key, 0));
  }
}

void Game::RecordFrame() {
  RecordWriter& w = *_cmd._recorder;
  const int64_t frame = Time::FrameCount();
  if (frame > 1 && Time::RealDt() != 1.0 / 60.0) w.Dt(frame, Time::RealDt());
  const Rect safe = Screen::SafeArea();
  if (Screen::Width() != _cmd._recW || Screen::Height() != _cmd._recH || !(safe == _cmd._recSafe)) {
    _cmd._recW = Screen::Width();
    _cmd._recH = Screen::Height();
    _cmd._recSafe = safe;
    w.Screen(frame, _cmd._recW, _cmd._recH, safe.x, safe.y, safe.w, safe.h);
  }
}

void Game::NoteLoaded(const std::string& json) {
  if (_cmd._recorder) _cmd._recorder->Save(json);
}

void Game::NoteUpdate(const std::string& version) {
  if (_cmd._recorder) _cmd._recorder->Update(Time::FrameCount(), version);
}

std::string Game::TakeClipboard() {
  if (_cmd._replay) {
    // The paste of this frame reads what the recorded one read.
    const auto& clips = _cmd._replay->Clips;
    while (_cmd._replayClip < clips.size() && clips[_cmd._replayClip].Frame < Time::FrameCount())
      ++_cmd._replayClip;
    if (_cmd._replayClip < clips.size() && clips[_cmd._replayClip].Frame == Time::FrameCount())
      return clips[_cmd._replayClip++].Text;
    return {};
  }
  std::string text = Os::Clipboard();
  if (_cmd._recorder) _cmd._recorder->Clip(Time::FrameCount(), text);
  return text;
}

void Game::EndAutomation() {
  // A replay closed before its record's end (its window shut), or a run with -outdir
  // closed or ended by a signal before its quit time, still leaves its results.
  if ((_cmd._replay || !_automation._outDir.empty()) && !_cmd._resultsWritten) WriteRunResults();
  if (!_cmd._recorder) return;
  _cmd._recorder->End(Time::FrameCount());
  _cmd._recorder->Close();
  _cmd._recorder.reset();
}

}  // namespace sb
