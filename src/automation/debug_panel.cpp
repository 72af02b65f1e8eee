// The debug panel's measurements and what its cheat buttons do; the panel itself is
// drawn, and its wipe button confirmed, by the interface (ui/debug_panel.cpp).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "platform/scene.h"
#include "presentation/fx.h"

namespace sb {

namespace {

// The tools "도구 바꿔보기" walks through: one of each way of spraying.
constexpr std::array<Tool, 7> ToolCycle = {Tool::WaterGun, Tool::Extinguisher, Tool::Balloon,  Tool::Hose,
                                           Tool::Foam,     Tool::Cannon,       Tool::Sprinkler};

}  // namespace

void Game::DebugMeasures(std::span<char> out) const {
  const double now = std::max(0.0, Clock());
  const long whole = long(std::floor(std::min(now, 3.6e8)));
  const int buys = int(_buyTimes.size());
  const int recent = int(
      std::count_if(_buyTimes.begin(), _buyTimes.end(), [&](double t) { return t >= now - 60 && t <= now; }));
  // No purchase yet shows 0.0 rather than dividing by zero.
  const std::string avg = Fmt::Fixed(buys > 0 ? now / buys : 0, 1);
  std::snprintf(out.data(), out.size(),
                "[F1 측정] %02ld:%02ld  구매 %d회\n평균 %s초 · 최근 60초 %d회\n층 클리어 %d", whole / 60,
                whole % 60, buys, avg.c_str(), recent, int(_clearTimes.size()));
}

void Game::Cheat(DebugCheat c) {
  switch (c) {
    case DebugCheat::NextBuilding:
      _jumpRequested = true;
      break;
    case DebugCheat::AddMember:
      _addRequested = true;
      break;
    case DebugCheat::InfiniteGems:
      _infGems = !_infGems;
      // The bag keeps them topped up every frame; the first top-up shows at once.
      if (_infGems) _gems = std::max(_gems, 100000.0);
      break;
    case DebugCheat::Seeds:
      _seeds += 50;
      break;
    case DebugCheat::CycleTool: {
      const Tool t = ToolCycle[size_t(std::clamp(_debugTool, 0, int(ToolCycle.size()) - 1))];
      _debugTool = (_debugTool + 1) % int(ToolCycle.size());
      for (Member& m : _squad) Equip(m, Item{t, std::max(m.Tier, 7), 0}, false);
      if (_fx && _cam && _cam->Owner()) {
        const Vec3 p = _cam->Owner()->Position();
        _fx->Text(Tools::Get(t).Name, Vec3(p.x, p.y + 3, 0), Color::White(), 60, 1.2f, false);
      }
      break;
    }
    case DebugCheat::CycleStar:
      _debugMajor = (std::max(_debugMajor, -1) + 1) % Tiers::MajorCount;
      for (Member& m : _squad) {
        const Tool t = !Tools::IsValid(m.Tool) || m.Tool == Tool::Cup ? Tool::WaterGun : m.Tool;
        Equip(m, Item{t, 3 * _debugMajor + 1, 0}, true);
      }
      break;
    case DebugCheat::Offline:
      FakeOffline();
      break;
    case DebugCheat::Province:
      _bestStage = std::max(_bestStage, 15);
      _metaOpen = true;
      break;
    case DebugCheat::Showcase:
      _debug = false;
      StartShowcase();
      break;
  }
}

void Game::FakeOffline() {
  _offlineFrom = _stage;
  _offlineTo = std::min(_bestStage, _stage + 240);
  _offlineReward = std::max(_rate, 1.0) * 3600 * 0.5;
}

}  // namespace sb
