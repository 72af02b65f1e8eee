// Every option of the command line, once: how its value is checked (CheckArgs), what
// reading it does (ParseArgs, or the host's options) and its line in --help. An option
// added here is checked, read and listed; one missing here is refused as unknown.
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdio>

#include "automation/arg_parse.h"
#include "base/config.h"
#include "core/game.h"
#include "model/tools.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/os.h"
#include "platform/time.h"

namespace sb {

// Hands out the one list that checking, reading and --help share. Being a member of Game, it lets
// the readers below write Game's own fields. A reader gets the value as text, the value as a
// number, and a flag that must be true before the number is used. ReadHost fills the host's
// options and ReadGame changes the game; -export and -import have both, since they also need the
// host to run without a window.
std::span<const Game::OptionEntry> Game::OptionTable() {
  using K = ArgKind;
  // Built on the first call and kept for the whole run. The fields of an entry must follow the
  // order in which OptionEntry declares them, or the designated initialisers do not compile.
  // Entries without a reader, such as -fresh, -record and -replay, are only described here.
  // Several readers apply their limits again themselves: a tier of 25 would become 18. -forest,
  // -defend and -panel write the same _panelArg, so whichever is read last wins.
  static const OptionEntry table[] = {
      // The host's own.
      {.Name = "-headless",
       .Text = "no window, no sound device; a virtual clock of exactly 1/60 s per frame",
       .ReadHost = [](HostOptions& h, std::string_view) { h.Headless = true; }},
      {.Name = "-seed",
       .Kind = K::Seed,
       .Value = "N",
       .Text = "seeds the free random source, so a headless run repeats itself",
       .ReadHost =
           [](HostOptions& h, std::string_view v) {
             // Parsed into a local first, so a value that does not parse leaves the host's options
             // untouched.
             uint64_t s = 0;
             if (args::ParseNumber(v, s)) {
               // Seeded is a flag of its own, which lets 0 be a seed like any other number.
               h.Seeded = true;
               h.Seed = s;
             }
           }},
      {.Name = "-size",
       .Kind = K::Size,
       .Min = 64,
       .Max = 8192,
       .Value = "WxH",
       .Text = "window (or headless screen) size in pixels, default 540x960",
       .ReadHost =
           [](HostOptions& h, std::string_view v) {
             // The height is ht because h is already the host's options.
             int w = 0, ht = 0;
             // Both sides must fit or neither is taken: 32x960 leaves the width and the height as
             // they were. The limits repeat the entry's Min and Max and have to change together
             // with them.
             if (args::ParseSize(v, w, ht) && w >= 64 && ht >= 64 && w <= 8192 && ht <= 8192) {
               h.Width = w;
               h.Height = ht;
             }
           }},
      {.Name = "-assets",
       .Kind = K::Folder,
       .Value = "DIR",
       .Text = "assets folder (default: assets beside the executable)",
       .ReadHost = [](HostOptions& h, std::string_view v) { h.Assets = std::string(v); }},
      // The game's.
      {.Name = "-fresh", .Text = "a throw-away run: nothing is loaded or saved", .ThrowAway = true},
      {.Name = "-startstage",
       .Kind = K::Int,
       .Min = 1,
       .Max = INT_MAX,
       .Value = "N",
       .Text = "start on stage N (throw-away run)",
       .ThrowAway = true,
       .ReadGame = [](Game& g, std::string_view, double n,
                      bool ok) { if (ok) g.SetStartStage(std::max(1, int(n))); }},
      {.Name = "-squad",
       .Kind = K::Int,
       .Min = 1,
       .Max = 3,
       .Value = "N",
       .Text = "start with N ducks, 1 to 3 (throw-away run)",
       .ThrowAway = true,
       .ReadGame = [](Game& g, std::string_view, double n,
                      bool ok) { if (ok) g.SetStartSquad(std::clamp(int(n), 1, Config::MaxSquad)); }},
      {.Name = "-tool",
       .Kind = K::Int,
       .Min = 0,
       .Max = 9,
       .Value = "N",
       .Text = "every duck gets tool N, 0 to 9 (throw-away run)",
       .ThrowAway = true,
       .ReadGame = [](Game& g, std::string_view, double n,
                      bool ok) { if (ok) g._automation._forceTool = std::clamp(int(n), 0, Tools::Count - 1); }},
      {.Name = "-tools",
       .Kind = K::IntList,
       .Min = 0,
       .Max = 9,
       .Value = "A,B,C",
       .Text = "duck i gets tool number i of the list (throw-away run)",
       .ThrowAway = true,
       .ReadGame = [](Game& g, std::string_view v, double, bool) { g._automation._mixTools = std::string(v); }},
      {.Name = "-tier",
       .Kind = K::Int,
       .Min = 1,
       .Max = 18,
       .Value = "N",
       .Text = "every duck's tier and look become N, 1 to 18 (throw-away run)",
       .ThrowAway = true,
       .ReadGame = [](Game& g, std::string_view, double n,
                      bool ok) { if (ok) g._automation._forceTier = std::clamp(int(n), 1, 18); }},
      {.Name = "-bag",
       .Text = "opens the bag with 300 gems and 6 boxes (throw-away run)",
       .ThrowAway = true,
       .ReadGame =
           [](Game& g, std::string_view, double, bool) {
             // The gems and boxes are there to be spent in the panel. ThrowAway keeps them out of
             // the player's save.
             g.OpenPanel("bag");
             g.SetGems(300);
             g.SetBoxes(6);
           }},
      {.Name = "-dex",
       .Text = "opens the bag on the collection (throw-away run)",
       .ThrowAway = true,
       .ReadGame = [](Game& g, std::string_view, double, bool) {
         // The collection is shown inside the bag, so the bag is opened first and then turned to
         // it. Unlike -bag, this gives no gems or boxes.
         g.OpenPanel("bag");
         g.OpenPanel("dex");
       }},
      {.Name = "-autoplay",
       .Text = "the game plays itself: buys cards, fights, claims rewards (throw-away run)",
       .ThrowAway = true,
       .Automated = true,
       .ReadGame = [](Game& g, std::string_view, double, bool) { g._automation._autoplay = true; }},
      {.Name = "-showcase",
       .Kind = K::OptionalFloat,
       .Min = 0,
       .Max = args::ShowEveryMax,
       .MinOpen = true,
       .Value = "[SECONDS]",
       .Text = "the effects showcase, changing tool or tier every SECONDS, default 3 (throw-away run)",
       .ThrowAway = true,  // it swaps the squad's tools
       .ReadGame =
           [](Game& g, std::string_view, double f, bool ok) {
             // Two flags are set: _showcaseArg records that the command line asked for the
             // showcase, and _showAuto belongs to the showcase's own state.
             g._automation._showcaseArg = g._showcaseState._showAuto = true;
             // The same call as -noboss, so the automatic play starts no fight during the
             // showcase.
             g.HoldOffBoss();
             // The seconds may be left out. Without a number, or with 0 or one above the maximum,
             // _showEvery keeps the value it had.
             if (ok && f > 0 && f <= args::ShowEveryMax) g._showcaseState._showEvery = float(f);
           }},
      {.Name = "-noboss",
       .Text = "automatic play claims rewards but starts no fights",
       .ReadGame = [](Game& g, std::string_view, double, bool) { g.HoldOffBoss(); }},
      {.Name = "-debug",
       .Text = "shows the debug panel",
       .ReadGame = [](Game& g, std::string_view, double, bool) { g.OpenPanel("debug"); }},
      {.Name = "-forest",
       .Text = "starts the forest fires at once (throw-away run when it must raise the stage)",
       .ReadGame = [](Game& g, std::string_view, double, bool) { g._automation._panelArg = "goforest"; }},
      {.Name = "-forestlv",
       .Kind = K::Int,
       .Min = 1,
       .Max = 1000000,
       .Value = "N",
       .Text = "the forest fires are of level N, for -forest or a visit from the menu (throw-away run)",
       .ThrowAway = true,
       .ReadGame = [](Game& g, std::string_view, double n,
                      bool ok) { if (ok) g._automation._forestLv = std::clamp(int(n), 1, 1000000); }},
      {.Name = "-defend",
       .Text = "starts the supply defence at once (throw-away run when it must raise the stage)",
       .ReadGame = [](Game& g, std::string_view, double, bool) { g._automation._panelArg = "godefend"; }},
      {.Name = "-panel",
       .Kind = K::Panel,
       .Value = "NAME",
       .Text = "opens a panel or mode whatever the stage (a throw-away run where it hands out gear, rides, the "
               "collection, seeds, buffs or a prestige, or must raise the stage or unlock it), one of:",
       .ReadGame = [](Game& g, std::string_view v, double, bool) { g._automation._panelArg = std::string(v); }},
      {.Name = "-pets",
       .Text = "owns pets of levels 1-4 and brings two along, with 200 acorns (throw-away run)",
       .ThrowAway = true,
       .ReadGame =
           [](Game& g, std::string_view, double, bool) { g.SetUpTestPets(); }},
      {.Name = "-skins",
       .Text = "owns the whole wardrobe and dresses the ducks (throw-away run)",
       .ThrowAway = true,
       .ReadGame =
           [](Game& g, std::string_view, double, bool) { g.SetUpTestSkins(); }},
      {.Name = "-timescale",
       .Kind = K::Float,
       .Min = args::TimeScaleMin,
       .Max = args::TimeScaleMax,
       .Value = "X",
       .Text = "game time runs X times as fast",
       .ReadGame =
           [](Game& g, std::string_view, double f, bool ok) {
             // Both limits are themselves allowed. Outside them the option does nothing, rather
             // than being clamped to the nearest limit.
             if (!ok || f < args::TimeScaleMin || f > args::TimeScaleMax) return;
             // Narrowed to float only after the range check, which is made on the double.
             g.SetBaseTimeScale(float(f));
           }},
      {.Name = "-camsize",
       .Kind = K::Float,
       .Min = args::CamSizeMin,
       .Max = args::CamSizeMax,
       .Value = "X",
       .Text = "camera half-height X; the camera then follows the first duck",
       .ReadGame = [](Game& g, std::string_view, double f,
                      bool ok) { if (ok && f >= args::CamSizeMin && f <= args::CamSizeMax) g.SetCamZoom(float(f)); }},
      {.Name = "-tune",
       .Kind = K::Text,
       .Value = "NAME=V,...",
       .Text = "overrides tuning values",
       .ReadGame = [](Game&, std::string_view v, double, bool) { if (!v.empty()) Config::Tune(v); }},
      {.Name = "-quitafter",
       .Kind = K::Float,
       .Min = 0,
       .Max = args::ClockMax,
       .MinOpen = true,
       .Value = "SECONDS",
       .Text = "quits at that game-clock time, writing metrics.csv and summary.txt",
       .Automated = true,
       .ReadGame = [](Game& g, std::string_view, double f,
                      bool ok) { if (ok && f > 0 && f <= args::ClockMax) g._automation._quitAfter = float(f); }},
      {.Name = "-shots",
       .Kind = K::FloatList,
       .Min = 0,
       .Max = args::ClockMax,
       .Value = "T1,T2,...",
       .Text = "screenshots at these game-clock times",
       .Automated = true,
       .ReadGame =
           [](Game& g, std::string_view list, double, bool) {
             // Gathered in a vector of its own and handed over at the end, so _shots is never seen
             // half filled or unsorted.
             std::vector<float> times;
             while (!list.empty()) {
               // npos on the last piece, and substr(0, npos) then takes all that is left.
               const size_t c = list.find(',');
               float f = 0;
               // A piece that does not parse or lies out of range is skipped and the rest still
               // count: 5,-1,2 gives 5 and 2. Time 0 is allowed here, unlike for -quitafter, and a
               // time given twice is kept twice.
               if (args::ParseFloat(list.substr(0, c), f) && f >= 0 && f <= args::ClockMax) times.push_back(f);
               // The npos case must be handled apart: npos + 1 wraps to 0, which would give back
               // the same list and never end the loop. A trailing comma leaves an empty list,
               // which ends it as well.
               list = c == std::string_view::npos ? std::string_view() : list.substr(c + 1);
             }
             // Taken earliest first, whatever the order given.
             std::sort(times.begin(), times.end());
             // Replaces the whole list, so a second -shots overrides the first instead of adding
             // to it. 5,2 arrives as 2, 5, the order _shots promises.
             g._automation._shots.assign(times.begin(), times.end());
           }},
      {.Name = "-outdir",
       .Kind = K::NewFolder,
       .Value = "PATH",
       .Text = "folder for screenshots, metrics.csv and summary.txt (one that cannot be written: the data folder)",
       .ReadGame =
           [](Game& g, std::string_view v, double, bool) {
             // An empty path is ignored and leaves the folder as it was.
             if (v.empty()) return;
             g._automation._outDir = std::string(v);
             // The folder is made while the options are read, so one that cannot be created is
             // reported at the start and not when the first result is written.
             if (!Os::MakeDirs(g._automation._outDir)) {
               // Logged before the path is cleared, since the message names it.
               Logs::Warning("cannot create " + g._automation._outDir + "; results go to the default folder");
               // An empty _outDir stands for the default folder. Left in place, the path would
               // send later results to a folder that could not be made.
               g._automation._outDir.clear();
             }
           }},
      {.Name = "-export",
       .Kind = K::Text,
       .Value = "FILE",
       .Text = "writes the save code to FILE (\"-\": standard output) and quits, with no window",
       .ReadGame = [](Game& g, std::string_view v, double, bool) { g.SetExportFile(std::string(v)); },
       .ReadHost = [](HostOptions& h, std::string_view) { h.Headless = true; }},
      {.Name = "-import",
       .Kind = K::Text,
       .Value = "FILE",
       .Text = "takes the save code in FILE as the save, if it checks out, and quits, with no window; "
               "the next start plays on from it",
       .ReadGame = [](Game& g, std::string_view v, double, bool) { g.SetImportFile(std::string(v)); },
       .ReadHost = [](HostOptions& h, std::string_view) { h.Headless = true; }},
      {.Name = "-record",
       .Kind = K::Text,  // a file that cannot be written leaves the run unrecorded, with a warning
       .Value = "FILE",
       .Text = "records the run in FILE: options, seed, clock, screen, every command by frame"},
      {.Name = "-replay",
       .Kind = K::Record,
       .Value = "FILE",
       .Text = "plays a recorded run again, saving nothing; beside it -outdir, -shots, -headless",
       .Automated = true},
      {.Name = "--help", .Text = "prints this list (also -h)"},
      {.Name = "-h"},
      {.Name = "-help"},
      {.Name = "--version", .Text = "prints the game's version"},
  };
  // The span takes its length from the array, so a new entry needs no count changed. It points
  // into the static table and stays valid after the return; a table that was not static would
  // leave it dangling.
  return table;
}

}  // namespace sb
