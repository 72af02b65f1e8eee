// The forest's screens: the menu with the next forest's size and pay, the two bars
// (time and fires left) while it burns, and the result.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/fmt.h"
#include "core/game.h"

namespace sb {

namespace {
constexpr Color ForestInk{0.35f, 0.6f, 0.3f, 1};
constexpr Color LostInk{0.85f, 0.35f, 0.25f, 1};
}  // namespace

void Game::DrawForestMenu(float vw, float vh) const {
  const std::string title = "산불 진압 Lv." + std::to_string(_forestState._forestLv);
  const std::string body = Fmt::Fixed(ForestTime, 0) + "초 안에 불 " + std::to_string(ForestFires()) +
                           "개 다 끄기!\n성공 [acorn] +" + std::to_string(ForestSnacks()) + "  [gem] +" +
                           std::to_string(ForestWinGems);
  const SideMenuLook look{Rect(60, 0.24f * vh, vw - 120, 680),
                          title,
                          ForestInk,
                          46,
                          "ui/icon_forest",
                          "forest",
                          Color(0.4f, 0.7f, 0.35f, 1),
                          body,
                          "",
                          "산으로 출동!",
                          Color(0.45f, 0.72f, 0.35f, 1)};
  // The forest has no daily limit: only another mission or a transition keeps it shut.
  bool start = false;
  if (!SideMenu(look, SideStartOpen(), start)) _ui._forestMenu = false;
  if (start) Raise({CommandKind::StartMission, int(MissionKind::Forest)});
}

void Game::DrawForestHud(float vw) const {
  const int secs = int(std::ceil(std::max(0.f, _forestState._forestT)));
  // The bars of all three missions share their text slots; each keys them in its own range.
  if (_look._sideText.Stale(-1 - secs)) _look._sideText.Text = std::to_string(secs) + "초";
  const float k = Clamp01(_forestState._forestT / ForestTime);
  SideBar(vw, 300, Color(0.16f, 0.24f, 0.14f, 0.9f),
          Color(1 - 0.45f * k, 0.4f + 0.45f * k, 0.25f + 0.15f * k, 1), k, _look._sideText.Text);
  const int alive = CountFires().Alive;
  if (_look._sideText2.Stale(alive)) _look._sideText2.Text = "남은 불 " + std::to_string(alive);
  SideBar(vw, 354, Color(0.26f, 0.12f, 0.08f, 0.9f), Color(1, 0.55f, 0.2f, 1),
          _forestState._forestTotal > 0 ? float(alive) / float(_forestState._forestTotal) : 0.f,
          _look._sideText2.Text);
  if (QuitButton(vw, 410)) Raise({CommandKind::LeaveMission, int(MissionKind::Forest)});
}

void Game::DrawForestResult(float vw, float vh) const {
  const bool won = _forestState._forestResult == 1;
  const std::string acorns = "[acorn] +" + std::to_string(_forestState._forestGotSnacks);
  SideResult(Rect(60, 0.3f * vh, vw - 120, 480), won ? "산을 지켰다! 꽉꽉" : "앗, 시간이 모자랐어요",
             won ? ForestInk : LostInk, "불을 " + Fmt::Fixed(100 * _forestState._forestDone, 0) + "% 껐어요", 34,
             won ? acorns + "   [gem] +" + std::to_string(ForestWinGems) : acorns,
             won ? "다음 산불은 Lv." + std::to_string(_forestState._forestLv) + ", 더 거세요" : "물줄기를 키우고 다시 도전!",
             320, RewardPanel::Forest);
}

}  // namespace sb
