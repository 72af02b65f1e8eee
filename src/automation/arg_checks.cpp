// The command line checked before the game starts, by the option table
// (option_table.cpp): an option the game does not know, a value missing, unparsable or
// out of range stops the start with one line naming the option and the value, so an
// automated run never goes on with an option dropped. Checking changes nothing on disk.
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

#include "automation/arg_parse.h"
#include "automation/run_record.h"
#include "core/game.h"
#include "platform/os.h"

namespace sb {

namespace {

using Kind = Game::ArgKind;
using Rule = Game::OptionEntry;

// The panel names are the game's own table (the help lists the same, in its order).
bool IsPanel(std::string_view v) {
  for (const Game::PanelArgEntry& e : Game::PanelArgs())
    if (e.Name == v) return true;
  return false;
}

std::string Quote(std::string_view s) { return std::string("\"").append(s).append("\""); }

// "1 to 100", "more than 0, at most 3600"
std::string RangeText(const Rule& r) {
  auto num = [](double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  if (r.MinOpen) return std::string("more than ").append(num(r.Min)).append(", at most ").append(num(r.Max));
  return num(r.Min) + " to " + num(r.Max);
}

class Checker {
 public:
  Game::ArgCheck Out;

  // One value of rule r; false when it is refused (the refusal is set).
  bool Value(const Rule& r, std::string_view v, std::string_view whole) {
    std::string_view name = r.Name;
    switch (r.Kind) {
      case Kind::Int:
      case Kind::IntList: {
        int n = 0;
        if (!args::ParseInt(v, n)) return Refuse(name, whole, Part(v, whole) + "is not a whole number");
        const int c = n < r.Min ? int(r.Min) : n > r.Max ? int(r.Max) : n;
        if (c != n) Out.Notes.push_back(std::string("soakbill: ").append(name).append(" ").append(std::to_string(n)).append(" taken as ").append(std::to_string(c)));
        return true;
      }
      case Kind::Float:
      case Kind::FloatList:
      case Kind::OptionalFloat: {
        float f = 0;
        if (!args::ParseFloat(v, f)) return Refuse(name, whole, Part(v, whole) + "is not a number");
        if (f < r.Min || (r.MinOpen && f <= r.Min) || f > r.Max)
          return Refuse(name, whole, Part(v, whole).append("is out of range (").append(RangeText(r)).append(")"));
        return true;
      }
      case Kind::Seed: {
        uint64_t s = 0;
        if (!args::ParseNumber(v, s)) return Refuse(name, whole, "is not a whole number from 0 to 18446744073709551615");
        return true;
      }
      case Kind::Size: {
        int w = 0, h = 0;
        if (!args::ParseSize(v, w, h))
          return Refuse(name, whole, "is not a size like 540x960");
        if (w < r.Min || h < r.Min || w > r.Max || h > r.Max)
          return Refuse(name, whole, std::string("is out of range (each side ").append(RangeText(r)).append(" pixels)"));
        return true;
      }
      case Kind::Panel:
        if (IsPanel(v)) return true;
        return Refuse(name, whole, std::string("is not a panel (").append(PanelList()).append(")"));
      case Kind::Folder: {
        std::error_code ec;
        if (v.empty() || !std::filesystem::is_directory(std::filesystem::path(v), ec))
          return Refuse(name, whole, "is not a folder");
        return true;
      }
      case Kind::NewFolder:
        // Made only once the whole command line passed: a refused one leaves no folder behind.
        if (v.empty()) return Refuse(name, whole, "cannot be created as a folder");
        NewFolders.emplace_back(name, v);
        return true;
      case Kind::Record: {
        const std::string why = Game::CheckReplayFile(std::string(v));
        return why.empty() || Refuse(name, whole, why);
      }
      case Kind::Flag:
      case Kind::Text: return true;
    }
    return true;
  }

  bool List(const Rule& r, std::string_view list) {
    if (list.empty()) return Refuse(r.Name, list, "is an empty list");
    for (;;) {
      const size_t c = list.find(',');
      if (!Value(r, list.substr(0, c), Whole)) return false;
      if (c == std::string_view::npos) return true;
      list.remove_prefix(c + 1);
    }
  }

  bool Refuse(std::string_view name, std::string_view value, const std::string& why) {
    Out.Refusal = std::string("soakbill: ").append(name).append(" ").append(Quote(value)).append(" ").append(why);
    return false;
  }

  std::string_view Whole;  // the whole value of the option being checked, for messages
  std::vector<std::pair<std::string_view, std::string_view>> NewFolders;  // option, folder

 private:
  // Within a list, names the entry that is wrong: "\"x\" ".
  std::string Part(std::string_view v, std::string_view whole) const {
    return v.size() == whole.size() ? std::string() : std::string("entry ").append(Quote(v)).append(" ");
  }
  static std::string PanelList() {
    std::string s;
    for (const Game::PanelArgEntry& e : Game::PanelArgs()) s.append(s.empty() ? "" : " ").append(e.Name);
    return s;
  }
};

const Rule* Find(std::string_view name) { return Game::FindOption(name); }

// A replay's run is the record's: beside -replay only the output options may stand
// (and no -record), and the options the record holds must pass this check too.
void CheckReplayBeside(const std::vector<std::string>& args, Game::ArgCheck& out) {
  std::string replay;
  for (size_t i = 1; i + 1 < args.size(); ++i)
    if (args[i] == "-replay") replay = args[i + 1];
  if (replay.empty()) return;
  for (size_t i = 1; i < args.size(); ++i) {
    const Rule* r = Find(args[i]);
    if (args[i] == "-replay" || Game::ReplayOutputOption(args[i])) {
      if (r && r->Kind != Kind::Flag) ++i;
      continue;
    }
    out.Refusal =
        std::string("soakbill: -replay takes its run from the record; beside it only -outdir, -shots and ")
            .append("-headless, not ")
            .append(Quote(args[i]));
    return;
  }
  RunRecord rec;
  std::string why;
  const std::optional<std::string> text = Os::ReadFile(replay);
  if (!text || !ParseRunRecord(*text, Game::AppVersion, rec, why)) return;  // refused above
  for (const std::string& a : rec.Args)
    if (a == "-replay" || a == "-record") {
      out.Refusal =
          std::string("soakbill: -replay ").append(Quote(replay)).append(": a record cannot hold ").append(a);
      return;
    }
  std::vector<std::string> own = {args[0]};
  own.insert(own.end(), rec.Args.begin(), rec.Args.end());
  const Game::ArgCheck inner = Game::CheckArgs(own);
  if (!inner.Refusal.empty())
    out.Refusal = std::string("soakbill: -replay ")
                      .append(Quote(replay))
                      .append(": the record's options are refused: ")
                      .append(inner.Refusal);
}

}  // namespace

Game::ArgCheck Game::CheckArgs(const std::vector<std::string>& args) {
  Checker c;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // The game takes no file names or other words after its options.
      if (i + 1 < args.size())
        c.Out.Refusal = std::string("soakbill: ").append(Quote(args[i + 1])).append(" after -- is not used; the game takes options only");
      break;
    }
    const Rule* r = Find(a);
    if (!r) {
      c.Out.Refusal = std::string("soakbill: unknown option ").append(Quote(a)).append("; the options are:");
      c.Out.ListOptions = true;
      break;
    }
    if (a == "--help" || a == "-help" || a == "-h") c.Out.Help = true;
    if (a == "--version") c.Out.Version = true;
    if (r->Kind == Kind::Flag) continue;
    const bool hasNext = i + 1 < args.size();
    if (r->Kind == Kind::OptionalFloat) {
      // Its interval is taken only when the next argument is a number.
      float f = 0;
      if (!hasNext || !args::ParseFloat(args[i + 1], f)) continue;
      c.Whole = args[++i];
      if (!c.Value(*r, c.Whole, c.Whole)) break;
      continue;
    }
    if (!hasNext) {
      c.Out.Refusal = std::string("soakbill: ").append(a).append(" needs a value");
      break;
    }
    c.Whole = args[++i];
    const bool ok = r->Kind == Kind::IntList || r->Kind == Kind::FloatList ? c.List(*r, c.Whole) : c.Value(*r, c.Whole, c.Whole);
    if (!ok) break;
  }
  if (c.Out.Refusal.empty()) CheckReplayBeside(args, c.Out);
  for (const auto& [name, folder] : c.NewFolders) {
    if (!c.Out.Refusal.empty()) break;
    if (!Os::MakeDirs(std::string(folder))) c.Refuse(name, folder, "cannot be created as a folder");
  }
  return c.Out;
}

}  // namespace sb
