// Reads a run's progress back from its event log: the "snap" lines' stage, coins and
// gems, and the times of purchases, prestiges and boss wins.
#include "automation/progress_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/fmt.h"

namespace sb {

namespace {

// The whole text has to be one finite number: "12x", an empty value, "inf" and a value out of
// double's range all give nullopt.
std::optional<double> ParseNumber(std::string_view s) {
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// The word after `key` in a line of "key value" pairs separated by spaces.
std::string_view ValueOf(std::string_view detail, std::string_view key) {
  size_t at = 0;
  while ((at = detail.find(key, at)) != std::string_view::npos) {
    const size_t end = at + key.size();
    // The key counts only as a whole word with a space after it, so "coins" is not found inside
    // "maxcoins 5"; the search then goes on behind the failed match.
    if ((at == 0 || detail[at - 1] == ' ') && end < detail.size() && detail[end] == ' ') {
      const std::string_view rest = detail.substr(end + 1);
      return rest.substr(0, rest.find(' '));
    }
    at = end;
  }
  // An empty view stands for a missing key, and both parsers turn it into nullopt.
  return {};
}

}  // namespace

std::optional<double> ProgressPlot::ParseAmount(std::string_view s) {
  if (s.empty()) return std::nullopt;
  double v = 0;
  // Parsing stops at the first character that cannot continue the number: "1.5e15" is read whole,
  // while "1.23a" leaves "a" for the suffix lookup.
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  const std::string_view letter(r.ptr, size_t(s.data() + s.size() - r.ptr));
  if (letter.empty()) return v;
  // The suffix's index is the power of a thousand, so the one at index 2 multiplies by 1,000,000.
  for (size_t i = 1; i < Fmt::Suffix.size(); ++i)
    if (letter == Fmt::Suffix[i]) return v * std::pow(1000.0, double(i));
  return std::nullopt;
}

ProgressSeries ProgressPlot::Read(std::string_view log) {
  ProgressSeries s;
  while (!log.empty()) {
    const size_t nl = std::min(log.find('\n'), log.size());
    const std::string_view line = log.substr(0, nl);
    // The clamp lets a last line without a newline empty the log and end the loop.
    log.remove_prefix(std::min(nl + 1, log.size()));
    // Only the first two commas split the line; later ones stay in the detail.
    const size_t c1 = line.find(','), c2 = c1 == std::string_view::npos ? c1 : line.find(',', c1 + 1);
    if (c2 == std::string_view::npos) continue;
    const std::string_view type = line.substr(0, c1), detail = line.substr(c2 + 1);
    const std::optional<double> t = ParseNumber(line.substr(c1 + 1, c2 - c1 - 1));
    if (!t) continue;  // the header, or a torn line
    // Every line with a readable time extends the end, even one whose type is not collected or
    // whose snap is dropped below.
    s.End = std::max(s.End, *t);
    if (type == "buy") {
      s.Buys.push_back(*t);
    } else if (type == "prestige") {
      s.Prestiges.push_back(*t);
    } else if (type == "bosswin") {
      s.BossWins.push_back(*t);
    } else if (type == "snap") {
      const std::optional<double> stage = ParseNumber(ValueOf(detail, "stage"));
      const std::optional<double> coins = ParseAmount(ValueOf(detail, "coins"));
      const std::optional<double> gems = ParseAmount(ValueOf(detail, "gems"));
      if (stage && coins && gems) s.Samples.push_back({*t, int(*stage), *coins, *gems});
    }
  }
  return s;
}

}  // namespace sb
