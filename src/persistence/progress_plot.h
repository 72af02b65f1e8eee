// The progress chart an automated run leaves in its output folder (progress.png):
// stage, coins (log scale) and gems over game time from the run's "snap" lines, with
// its purchases, prestiges and boss wins marked. It is read back from the event log,
// so it shows exactly what metrics.csv holds.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font.h"

namespace sb {

struct ProgressSeries {
  struct Sample {
    double T = 0;  // game seconds
    int Stage = 0;
    double Coins = 0, Gems = 0;
  };
  std::vector<Sample> Samples;                    // the "snap" lines, in log order
  std::vector<double> Buys, Prestiges, BossWins;  // times of "buy", "prestige", "bosswin"
  double End = 0;                                 // the last time the log mentions
};

struct ProgressPlot {
  static constexpr int Width = 1600, Height = 1000;

  // The series of an event log ("type,time,detail" lines); lines it cannot read are
  // passed over.
  static ProgressSeries Read(std::string_view log);
  // An amount as the game writes it: "999", "1.23a" (the game's letters), "1.5e15".
  static std::optional<double> ParseAmount(std::string_view s);
  // Draws the chart into a PNG of Width x Height; false when it could not be written.
  // A null font means the toolkit's default face.
  static bool Save(const ProgressSeries& s, const std::string& path, const FontPtr& font);
};

}  // namespace sb
