// The command line: options that start a throw-away run in a chosen situation, play
// automatically, take screenshots and quit. Every option is one line of the table in
// option_table.cpp, which CheckArgs (arg_checks.cpp) checks, this file reads and the
// help lists. Here a value that does not parse or lies outside its range is ignored, so
// no option can crash the game; the command line a player types is checked first by
// CheckArgs, which refuses such values.
#include <algorithm>
#include <string_view>

#include "automation/arg_parse.h"
#include "core/game.h"
#include "platform/host.h"

namespace sb {

namespace {

// Calls f(entry, value) for each known option of args, in order, stopping at "--". An
// option that takes a value consumes the next argument even when it does not parse; an
// optional one only a number.
template <class F>
void EachOption(const std::vector<std::string>& args, F&& f) {
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--") return;
    const Game::OptionEntry* e = Game::FindOption(args[i]);
    if (!e) continue;
    std::string_view value;
    const bool hasNext = i + 1 < args.size();
    if (e->Kind == Game::ArgKind::OptionalFloat) {
      float x = 0;
      if (hasNext && args::ParseFloat(args[i + 1], x)) value = args[++i];
    } else if (e->Kind != Game::ArgKind::Flag && hasNext) {
      value = args[++i];
    }
    f(*e, value);
  }
}

// The value as a number, where the option's kind is one.
bool Number(Game::ArgKind k, std::string_view text, double& out) {
  switch (k) {
    case Game::ArgKind::Int: {
      int n = 0;
      if (!args::ParseInt(text, n)) return false;
      out = n;
      return true;
    }
    case Game::ArgKind::Float:
    case Game::ArgKind::OptionalFloat: {
      float f = 0;
      if (!args::ParseFloat(text, f)) return false;
      out = f;
      return true;
    }
    default: return false;
  }
}

}  // namespace

const Game::OptionEntry* Game::FindOption(std::string_view name) {
  for (const OptionEntry& e : OptionTable())
    if (e.Name == name) return &e;
  return nullptr;
}

std::string Game::HelpText() {
  std::string out = "soakbill [options]\n";
  for (const OptionEntry& o : OptionTable()) {
    if (o.Text.empty()) continue;
    std::string head = "  ";
    head.append(o.Name);
    if (!o.Value.empty()) head.append(" ").append(o.Value);
    if (head.size() < 26) head.resize(26, ' ');
    out.append(head).append(" ").append(o.Text).append("\n");
    if (o.Kind == ArgKind::Panel) {
      std::string names(27, ' ');
      for (const PanelArgEntry& e : PanelArgs()) names.append(e.Name).append(e.Open ? " " : "(later) ");
      names.back() = '\n';
      out += names;
    }
  }
  out +=
      "  --                       ends the options\n"
      "\n"
      "Environment:\n"
      "  SOAKBILL_DATA_DIR        the data folder (prefs.db, soakbill_errors.txt, runs/)\n"
      "  XDG_DATA_HOME            without SOAKBILL_DATA_DIR the data folder is $XDG_DATA_HOME/soakbill,\n"
      "                           else ~/.local/share/soakbill\n"
      "  SOAKBILL_RELEASE_SITE    base URL (https://) of the release site the update check asks\n"
      "  SDL_VIDEODRIVER          SDL's video driver (x11, wayland); without a display the game stops\n"
      "                           unless run with -headless or for a timed run\n"
      "  SDL_RENDER_DRIVER        SDL's renderer (software, opengl, ...)\n"
      "  SDL_AUDIODRIVER          SDL's sound driver (pulseaudio, alsa, dummy)\n"
      "\n"
      "Exit status:\n"
      "  0  the run ended as asked\n"
      "  1  a command failed: an export not written, an import refused or unreadable, a data\n"
      "     folder that cannot be used\n"
      "  2  the command line was refused (an unknown option, a bad value, a record that does not read)\n"
      "  3  no display could be opened and -headless was not given\n";
  return out;
}

void Game::ParseArgs(const std::vector<std::string>& args) {
  bool throwAway = false;
  EachOption(args, [&](const OptionEntry& e, std::string_view value) {
    throwAway |= e.ThrowAway;
    if (!e.ReadGame) return;
    double n = 0;
    const bool ok = Number(e.Kind, value, n);
    e.ReadGame(*this, value, n, ok);
  });
  // Panels that hand out or rearrange gear, rides, the collection, seeds, buffs or a
  // prestige to look at, and the showcase, whose fires pay coins.
  for (std::string_view p : {"gearon", "gear", "geardex", "rides", "dexd", "prestige", "meta", "siren", "sirens",
                             "showcase"})
    if (_automation._panelArg == p) throwAway = true;
  if (throwAway) StartFresh();
}

HostOptions Game::HostOptionsOf(const std::vector<std::string>& args) {
  HostOptions h;
  EachOption(args, [&](const OptionEntry& e, std::string_view value) {
    h.Automated |= e.Automated;
    if (e.ReadHost) e.ReadHost(h, value);
  });
  return h;
}

HostOptions Game::HostOptionsOf(int argc, char** argv) {
  return HostOptionsOf(std::vector<std::string>(argv, argv + argc));
}

}  // namespace sb
