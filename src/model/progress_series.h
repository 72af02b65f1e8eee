// A run's progress as its event log tells it: the "snap" lines' stage, coins and gems
// over game time, and the times of its purchases, prestiges and boss wins. The reader
// (automation/progress_plot.h) fills it, the chart (presentation/progress_chart.h)
// draws it.
#pragma once
#include <vector>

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

}  // namespace sb
