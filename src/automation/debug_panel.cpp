// The debug panel's measurements and the pretend time away of its "오프라인 1시간"; the
// panel is drawn by the interface (ui/debug_panel.cpp) and its buttons raise commands.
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

void Game::DebugMeasures(std::span<char> out) const {
  const double now = std::max(0.0, Clock());
  const long whole = long(std::floor(std::min(now, 3.6e8)));
  const int buys = int(_economy._buyTimes.size());
  const int recent = int(std::count_if(_economy._buyTimes.begin(), _economy._buyTimes.end(),
                                       [&](double t) { return t >= now - 60 && t <= now; }));
  // No purchase yet shows 0.0 rather than dividing by zero.
  const std::string avg = Fmt::Fixed(buys > 0 ? now / buys : 0, 1);
  std::snprintf(out.data(), out.size(),
                "[F1 측정] %02ld:%02ld  구매 %d회\n평균 %s초 · 최근 60초 %d회\n층 클리어 %d", whole / 60,
                whole % 60, buys, avg.c_str(), recent, int(_automation._clearTimes.size()));
}

void Game::FakeOffline() {
  OfferOfflineTrip(_cycle._stage, std::min(_cycle._bestStage, _cycle._stage + 240),
                   std::max(_offline._rate, 1.0) * 3600 * 0.5);
}

}  // namespace sb
