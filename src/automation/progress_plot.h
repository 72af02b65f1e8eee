// The progress an automated run leaves in its output folder, read back from the event
// log so that the chart (progress.png, presentation/progress_chart.h) shows exactly what
// metrics.csv holds: stage, coins and gems over game time from the run's "snap" lines,
// and its purchases, prestiges and boss wins.
#pragma once
#include <optional>
#include <string_view>

#include "model/progress_series.h"

namespace sb {

struct ProgressPlot {
  // The series of an event log ("type,time,detail" lines); lines it cannot read are
  // passed over.
  static ProgressSeries Read(std::string_view log);
  // An amount as the game writes it: "999", "1.23a" (the game's letters), "1.5e15".
  static std::optional<double> ParseAmount(std::string_view s);
};

}  // namespace sb
