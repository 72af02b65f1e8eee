// The command line: options that start a throw-away run in a chosen situation, play
// automatically, take screenshots and quit. Here a value that does not parse or lies
// outside its range is ignored, so no option can crash the game; the command line a
// player types is checked first by CheckArgs, which refuses such values.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "automation/arg_parse.h"
#include "base/config.h"
#include "core/game.h"
#include "model/tools.h"
#include "platform/os.h"
#include "platform/time.h"

namespace sb {

namespace {

using args::ParseFloat;
using args::ParseInt;

struct OptionHelp {
  const char* Name;
  const char* Value;
  const char* Text;
};

constexpr OptionHelp Options[] = {
    {"-headless", "", "no window, no sound device; a virtual clock of exactly 1/60 s per frame"},
    {"-seed", "N", "seeds the free random source, so a headless run repeats itself"},
    {"-size", "WxH", "window (or headless screen) size in pixels, default 540x960"},
    {"-assets", "DIR", "assets folder (default: assets beside the executable)"},
    {"-fresh", "", "a throw-away run: nothing is loaded or saved"},
    {"-startstage", "N", "start on stage N (throw-away run)"},
    {"-squad", "N", "start with N ducks, 1 to 3 (throw-away run)"},
    {"-tool", "N", "every duck gets tool N, 0 to 9 (throw-away run)"},
    {"-tools", "A,B,C", "duck i gets tool number i of the list (throw-away run)"},
    {"-tier", "N", "every duck's tier and look become N, 1 to 18 (throw-away run)"},
    {"-bag", "", "opens the bag with 300 gems and 6 boxes (throw-away run)"},
    {"-dex", "", "opens the bag on the collection (throw-away run)"},
    {"-autoplay", "", "the game plays itself: buys cards, fights, claims rewards (throw-away run)"},
    {"-showcase", "[SECONDS]", "the effects showcase, changing tool or tier every SECONDS, default 3 (throw-away run)"},
    {"-noboss", "", "automatic play claims rewards but starts no fights"},
    {"-debug", "", "shows the debug panel"},
    {"-forest", "", "starts the forest fires at once"},
    {"-defend", "", "starts the supply defence at once"},
    {"-panel", "NAME", "opens a panel or mode (those that hand out gear, rides, the collection, seeds, buffs or "
                       "a prestige, and the showcase: throw-away run), one of:"},
    {"-pets", "", "owns pets of levels 1-4 and brings two along, with 200 acorns (throw-away run)"},
    {"-skins", "", "owns the whole wardrobe and dresses the ducks (throw-away run)"},
    {"-timescale", "X", "game time runs X times as fast"},
    {"-camsize", "X", "camera half-height X; the camera then follows the first duck"},
    {"-tune", "NAME=V,...", "overrides tuning values"},
    {"-quitafter", "SECONDS", "quits at that game-clock time, writing metrics.csv and summary.txt"},
    {"-shots", "T1,T2,...", "screenshots at these game-clock times"},
    {"-outdir", "PATH", "folder for screenshots, metrics.csv and summary.txt"},
    {"-export", "FILE", "writes the save code to FILE and quits"},
    {"-import", "FILE", "takes the save code in FILE as the save, if it checks out, and plays on from it"},
    {"-record", "FILE", "records the run in FILE: options, seed, clock, screen, every command by frame"},
    {"-replay", "FILE", "plays a recorded run again, saving nothing; beside it -outdir, -shots, -headless"},
    {"--help", "", "prints this list"},
    {"--version", "", "prints the game's version"},
};

}  // namespace

std::string Game::HelpText() {
  std::string out = "soakbill [options]\n";
  for (const auto& o : Options) {
    std::string head = std::string("  ") + o.Name + (o.Value[0] ? std::string(" ") + o.Value : "");
    if (head.size() < 26) head.resize(26, ' ');
    out += head + " " + o.Text + "\n";
    if (std::string_view(o.Name) == "-panel") {
      std::string names(27, ' ');
      for (const PanelArgEntry& e : PanelArgs()) names += std::string(e.Name) + (e.Open ? " " : "(later) ");
      names.back() = '\n';
      out += names;
    }
  }
  return out;
}

void Game::ParseArgs(const std::vector<std::string>& args) {
  bool throwAway = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasNext = i + 1 < args.size();
    // Options that take a value consume the next argument even when it does not parse.
    auto next = [&]() -> std::string_view { return hasNext ? std::string_view(args[++i]) : std::string_view(); };
    int n = 0;
    float f = 0;
    if (a == "-fresh") {
      StartFresh();
    } else if (a == "-startstage") {
      if (ParseInt(next(), n)) SetStartStage(std::max(1, n));
      StartFresh();
    } else if (a == "-squad") {
      if (ParseInt(next(), n)) SetStartSquad(std::clamp(n, 1, Config::MaxSquad));
      throwAway = true;
    } else if (a == "-tool") {
      if (ParseInt(next(), n)) _automation._forceTool = std::clamp(n, 0, Tools::Count - 1);
      throwAway = true;
    } else if (a == "-tools") {
      if (hasNext) _automation._mixTools = std::string(next());
      throwAway = true;
    } else if (a == "-tier") {
      if (ParseInt(next(), n)) _automation._forceTier = std::clamp(n, 1, 18);
      throwAway = true;
    } else if (a == "-bag") {
      OpenPanel("bag");
      SetGems(300);
      SetBoxes(6);
      throwAway = true;
    } else if (a == "-dex") {
      OpenPanel("bag");
      OpenPanel("dex");
      StartFresh();
    } else if (a == "-autoplay") {
      _automation._autoplay = true;
      StartFresh();
    } else if (a == "-showcase") {
      _automation._showcaseArg = _showcaseState._showAuto = true;
      HoldOffBoss();
      throwAway = true;  // it swaps the squad's tools
      // The interval is optional: the next argument is taken only when it is a number.
      if (hasNext && ParseFloat(args[i + 1], f)) {
        if (f > 0 && f <= args::ShowEveryMax) _showcaseState._showEvery = f;
        ++i;
      }
    } else if (a == "-noboss") {
      HoldOffBoss();
    } else if (a == "-debug") {
      OpenPanel("debug");
    } else if (a == "-forest") {
      _automation._panelArg = "goforest";
    } else if (a == "-defend") {
      _automation._panelArg = "godefend";
    } else if (a == "-panel") {
      if (hasNext) _automation._panelArg = std::string(next());
    } else if (a == "-pets") {
      SetUpTestPets();
      throwAway = true;
    } else if (a == "-skins") {
      SetUpTestSkins();
      throwAway = true;
    } else if (a == "-timescale") {
      if (ParseFloat(next(), f) && f >= args::TimeScaleMin && f <= args::TimeScaleMax) {
        SetBaseTimeScale(f);
      }
    } else if (a == "-camsize") {
      if (ParseFloat(next(), f) && f >= args::CamSizeMin && f <= args::CamSizeMax) SetCamZoom(f);
    } else if (a == "-tune") {
      if (hasNext) Config::Tune(next());
    } else if (a == "-quitafter") {
      if (ParseFloat(next(), f) && f > 0 && f <= args::ClockMax) _automation._quitAfter = f;
    } else if (a == "-shots") {
      std::string_view list = next();
      std::vector<float> times;
      while (!list.empty()) {
        size_t c = list.find(',');
        if (ParseFloat(list.substr(0, c), f) && f >= 0 && f <= args::ClockMax) times.push_back(f);
        list = c == std::string_view::npos ? std::string_view() : list.substr(c + 1);
      }
      // Taken earliest first, whatever the order given.
      std::sort(times.begin(), times.end());
      _automation._shots.assign(times.begin(), times.end());
    } else if (a == "-outdir") {
      if (hasNext) {
        _automation._outDir = std::string(next());
        if (!_automation._outDir.empty() && !Os::MakeDirs(_automation._outDir)) {
          Logs::Warning("cannot create " + _automation._outDir + "; results go to the default folder");
          _automation._outDir.clear();
        }
      }
    } else if (a == "-export" || a == "-import") {
      if (hasNext) (a == "-export" ? _saveCode._exportFile : _saveCode._importFile) = std::string(next());
    } else if (a == "-seed" || a == "-size" || a == "-assets" || a == "-record" || a == "-replay") {
      next();  // the host's own options, and the record's (read at the start); their values are not ours
    }
  }
  // Panels that hand out or rearrange gear, rides, the collection, seeds, buffs or a
  // prestige to look at, and the showcase, whose fires pay coins.
  for (std::string_view p : {"gearon", "gear", "geardex", "rides", "dexd", "prestige", "meta", "siren", "sirens",
                             "showcase"})
    if (_automation._panelArg == p) throwAway = true;
  if (throwAway) StartFresh();
}

}  // namespace sb
