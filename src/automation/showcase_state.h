// The showcase: every tool at every tier on a throw-away run, and the squad's own
// items put aside meanwhile.
//
// Game holds one as _showcaseState; the fields keep the names they had in Game.
#pragma once
#include <vector>

#include "model/item.h"

namespace sb {

struct ShowcaseState {
  // Showcase
  bool _showcase = false, _showAuto = false;  // the showcase runs; it steps through the tools by itself
  int _showTool = 0, _showTier = 1;           // the tool and tier shown
  std::vector<Item> _showKept;                // the members' own items while the showcase runs
  // Seconds on this tool, to the next fire, between automatic steps.
  float _showT = 0, _showSpawnT = 0, _showEvery = 3;
};

}  // namespace sb
