// The progress chart an automated run leaves in its output folder (progress.png): stage,
// coins (log scale) and gems over game time, with the purchases, prestiges and boss
// wins marked, drawn from the series the event log gives (automation/progress_plot.h).
#pragma once
#include <string>

#include "model/progress_series.h"
#include "platform/font.h"

namespace sb {

struct ProgressChart {
  static constexpr int Width = 1600, Height = 1000;

  // Draws the chart into a PNG of Width x Height; false when it could not be written.
  // A null font means the toolkit's default face.
  static bool Save(const ProgressSeries& s, const std::string& path, const FontPtr& font);
};

}  // namespace sb
