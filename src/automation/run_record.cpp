// Reading a record file: one entry a line, checked as it is read, so a damaged or
// foreign file is refused with the line that is wrong before anything starts.
#include "automation/run_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sb {

namespace {

// The next word of a line (up to a space), taken off the front.
std::string_view Word(std::string_view& rest) {
  // Without a space `find` gives npos, so `substr` takes all that is left and `rest` becomes
  // empty. Just one space is dropped: two in a row make the next word empty, which `Number`
  // refuses.
  const size_t sp = rest.find(' ');
  const std::string_view w = rest.substr(0, sp);
  rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
  return w;
}

// The whole word must be the number: `from_chars` stops at the first character it can't use, so
// "12x" is caught by comparing `r.ptr` with the end. It reads "inf" and "nan" for floating types,
// hence the finite check, and takes no minus sign for an unsigned type such as the seed.
template <class T>
bool Number(std::string_view s, T& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(out)) return false;
  return true;
}

class Reader {
 public:
  Reader(RunRecord& out, std::string& why) : _out(out), _why(why) {}

  // Returns false in every case, so a check can end in `return Fail(...)` or `|| Fail(...)`. The
  // `&&` chains stop at the first failure, which keeps a later one from overwriting its reason.
  bool Fail(std::string_view what) {
    _why = "line " + std::to_string(_line) + ": ";
    _why.append(what);
    return false;
  }

  bool Header(std::string_view line, std::string_view appVersion) {
    _line = 1;
    std::string_view rest = line;
    if (Word(rest) != RunRecord::Magic)
      return Fail("not a soakbill record (it must begin with \"soakbill-record\")");
    int format = 0;
    const std::string_view f = Word(rest);
    if (!Number(f, format)) return Fail("no format number after \"soakbill-record\"");
    // The format is compared before the version, so a file of another format is refused for that,
    // whatever the rest of its first line looks like.
    if (format != RunRecord::Format)
      return Fail("the record is of format " + std::string(f) + "; this game reads format " +
                  std::to_string(RunRecord::Format));
    const std::string_view v = Word(rest);
    if (v.empty() || !rest.empty()) return Fail("the first line must be \"soakbill-record 1 <version>\"");
    if (v != appVersion)
      return Fail("recorded by soakbill " + std::string(v) + ", this is " + std::string(appVersion));
    _out.Version = std::string(v);
    return true;
  }

  bool Entry(int line, std::string_view text) {
    _line = line;
    // Stands before the `_ended` check, so blank lines and comments are still accepted after
    // "end".
    if (text.empty() || text.front() == '#') return true;
    if (_ended) return Fail("entries after \"end\"");
    std::string_view rest = text;
    const std::string_view w = Word(rest);
    if (w == "seed") return Seed(rest);
    if (w == "arg") return Text(rest, _out.Args.emplace_back());
    if (w == "start") return Start(rest);
    if (w == "pref") return Pref(rest);
    if (w == "save") return Text(rest, _out.Save.emplace());
    if (w == "end") {
      _ended = true;
      return Frame(rest, _out.End, 0) && Done(rest);
    }
    if (w == "clock") {
      RunRecord::ClockAt& c = _out.Clocks.emplace_back();
      // The new entry is already in the list, so the one above it is at `size() - 2`; the first
      // has 1 as its bound. Clocks at frames 1 and 50: for the second, size is 2 and index 0 gives
      // a bound of 1. An equal frame passes. Screens, commands, updates and clips follow the same
      // pattern, each list with its own order.
      return Frame(rest, c.Frame, _out.Clocks.size() > 1 ? _out.Clocks[_out.Clocks.size() - 2].Frame : 1) &&
             Int(rest, c.Utc, "UTC ticks") && Int(rest, c.Offset, "zone offset") && Done(rest);
    }
    if (w == "screen") return Screen(rest);
    if (w == "dt") {
      RunRecord::DtAt& d = _out.Dts.emplace_back();
      double v = 0;
      // The + 1 allows one time per frame: after "dt 2" the bound is 3, so another "dt 2" is
      // refused. The first may not come before frame 2.
      if (!Frame(rest, d.Frame, _out.Dts.size() > 1 ? _out.Dts[_out.Dts.size() - 2].Frame + 1 : 2))
        return false;
      if (!Number(Word(rest), v) || v < 0 || v > 3600) return Fail("a frame time must be 0 to 3600 seconds");
      d.Dt = v;
      return Done(rest);
    }
    if (w == "c") return Commanded(rest);
    if (w == "update" || w == "clip") {
      std::vector<RunRecord::TextAt>& list = w == "update" ? _out.Updates : _out.Clips;
      RunRecord::TextAt& t = list.emplace_back();
      return Frame(rest, t.Frame, list.size() > 1 ? list[list.size() - 2].Frame : 1) && Text(rest, t.Text);
    }
    return Fail("unknown entry \"" + std::string(w) + "\"");
  }

  // Checks what only the whole file can show. A missing "end" is accepted, and `End` keeps its -1.
  bool Finish(int lines) {
    _line = lines;
    if (!_seed) return Fail("the record ends without its seed");
    if (!_started) return Fail("the record ends without its start");
    if (_out.Clocks.empty()) return Fail("the record ends without its clock");
    if (_out.Screens.empty()) return Fail("the record ends without its screen");
    return true;
  }

 private:
  bool Done(std::string_view rest) { return rest.empty() || Fail("more on the line than its entry takes"); }

  bool Int(std::string_view& rest, int64_t& v, std::string_view what) {
    return Number(Word(rest), v) || Fail(std::string(what).append(" is not a whole number"));
  }

  // A frame no earlier than `from`.
  bool Frame(std::string_view& rest, int64_t& f, int64_t from) {
    if (!Number(Word(rest), f) || f < 1) return Fail("a frame must be a whole number from 1");
    if (f < from) return Fail("frame " + std::to_string(f) + " comes before the frame of the entry above it");
    return true;
  }

  bool Text(std::string_view rest, std::string& out) {
    return UnescapeText(rest, out) || Fail("a backslash that escapes nothing the record knows");
  }

  bool Seed(std::string_view rest) {
    if (_seed) return Fail("a second seed");
    _seed = true;
    return Number(Word(rest), _out.Seed) ? Done(rest) : Fail("the seed is not a whole number");
  }

  bool Start(std::string_view rest) {
    if (_started) return Fail("a second start");
    _started = true;
    if (!Frame(rest, _out.StartFrame, 1)) return false;
    // Compared with all that is left of the line, so "start 40 waited x" falls through to `Done`
    // and is refused.
    if (rest == "waited") {
      _out.Waited = true;
      return true;
    }
    return Done(rest);
  }

  bool Pref(std::string_view rest) {
    RunRecord::Pref& p = _out.Prefs.emplace_back();
    p.Key = std::string(Word(rest));
    // The two are initialized in the order written, so `type` takes its word before `v` does;
    // swapping them would swap the words.
    const std::string_view type = Word(rest), v = Word(rest);
    if (p.Key.empty()) return Fail("a setting without its key");
    if (type == "i") {
      if (!Number(v, p.Int)) return Fail("the setting is not a whole number");
    } else if (type == "f") {
      if (!Number(v, p.Value)) return Fail("the setting is not a number");
      p.Float = true;
    } else {
      return Fail("a setting is \"i\" (whole) or \"f\" (number)");
    }
    return Done(rest);
  }

  bool Screen(std::string_view rest) {
    RunRecord::ScreenAt& s = _out.Screens.emplace_back();
    if (!Frame(rest, s.Frame, _out.Screens.size() > 1 ? _out.Screens[_out.Screens.size() - 2].Frame : 1))
      return false;
    // `||` works from left to right, so the width is taken off the line before the height, and the
    // ranges are tested only once both have been read.
    if (!Number(Word(rest), s.W) || !Number(Word(rest), s.H) || s.W < 1 || s.H < 1 || s.W > 65536 ||
        s.H > 65536)
      return Fail("a screen is its width and height in pixels, then its safe area");
    for (float* v : {&s.SafeX, &s.SafeY, &s.SafeW, &s.SafeH})
      if (!Number(Word(rest), *v)) return Fail("the safe area is four numbers");
    return Done(rest);
  }

  bool Commanded(std::string_view rest) {
    RunRecord::CommandAt& c = _out.Commands.emplace_back();
    if (!Frame(rest, c.Frame, _out.Commands.size() > 1 ? _out.Commands[_out.Commands.size() - 2].Frame : 1))
      return false;
    const std::string_view name = Word(rest);
    c.Cmd.Kind = KindNamed(name);
    if (c.Cmd.Kind == CommandKind::None) return Fail("unknown command \"" + std::string(name) + "\"");
    // The command table decides how many words follow the name: too few leave `Number` an empty
    // word, too many are caught by `Done`. Changing a command's `Args` therefore changes which
    // records can be read.
    const int n = InfoOf(c.Cmd.Kind).Args;
    for (int i = 0; i < n; ++i) {
      int32_t v = 0;
      if (!Number(Word(rest), v))
        return Fail("the command \"" + std::string(name) + "\" takes " + std::to_string(n) +
                    " whole numbers");
      c.Cmd.SetArg(i, v);
    }
    return Done(rest);
  }

  RunRecord& _out;
  std::string& _why;
  int _line = 0;
  bool _seed = false, _started = false, _ended = false;
};

}  // namespace

// The result holds no raw line break, so a text stays on its one line. The backslash must be
// doubled too: otherwise a text with a real backslash followed by n would come back as a line
// break.
std::string EscapeText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    if (ch == '\\')
      out += "\\\\";
    else if (ch == '\n')
      out += "\\n";
    else if (ch == '\r')
      out += "\\r";
    else
      out += ch;
  }
  return out;
}

bool UnescapeText(std::string_view s, std::string& out) {
  out.clear();
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // Steps onto the character after the backslash; a backslash that ends the text has none and is
    // refused. `out` then keeps the part decoded so far.
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

bool ParseRunRecord(std::string_view text, std::string_view appVersion, RunRecord& out, std::string& why) {
  out = RunRecord{};
  Reader r(out, why);
  int line = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(at, end - at);
    // After a last line without a line break this passes the size and ends the loop. A break at
    // the very end starts no extra line: for "a\n" `end` is 1, `at` becomes 2, and the loop stops.
    at = end + 1;
    ++line;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (line == 1 ? !r.Header(l, appVersion) : !r.Entry(line, l)) return false;
  }
  return r.Finish(std::max(line, 1));
}

}  // namespace sb
