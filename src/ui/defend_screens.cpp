// The supply defence's screens: the menu with the day's tries, the bar that fills as
// the crate holds out, and the result.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/fmt.h"
#include "core/game.h"

namespace sb {

namespace {
constexpr Color DefendInk{0.8f, 0.4f, 0.25f, 1};
constexpr Color WonInk{0.35f, 0.6f, 0.3f, 1};
constexpr Color LostInk{0.85f, 0.35f, 0.25f, 1};
}  // namespace

void Game::DrawDefendMenu(float vw, float vh) const {
  // Read once, so the count in the text and the test that opens the start button agree.
  const int tickets = DefendTicketsToday();
  const std::string title = "구호 물자 지키기 Lv." + std::to_string(_defence._defendLv);
  // Passing true asks for the amounts of a successful defence at the current level.
  const std::string body = Fmt::Fixed(DefendTime, 0) + "초 동안 상자를 지켜요!\n성공 [gem] +" +
                           std::to_string(DefendGems(_defence._defendLv, true)) + "  [acorn] +" +
                           std::to_string(DefendAcorns(_defence._defendLv, true));
  const std::string tries =
      "오늘 남은 출동 " + std::to_string(tickets) + "/" + std::to_string(DefendTicketsPerDay);
  // Filled by position, so the order must match the fields of SideMenuLook. The texts are named
  // locals and outlive the SideMenu call below.
  const SideMenuLook look{Rect(60, 0.24f * vh, vw - 120, 660),
                          title,
                          DefendInk,
                          44,
                          "ui/supply_crate",
                          "defend",
                          Color(0.9f, 0.7f, 0.4f, 1),
                          body,
                          tries,
                          "지키러 가자!",
                          Color(0.9f, 0.5f, 0.3f, 1)};
  bool start = false;
  // Two separate answers come back: a false return closes the menu, and start reports a press on
  // the start button.
  if (!SideMenu(look, tickets > 0 && SideStartOpen(), start)) _ui._defendMenu = false;
  if (start) Raise({CommandKind::StartMission, int(MissionKind::Defend)});
}

void Game::DrawDefendHud(float vw) const {
  // Rounded up, so 0.2 seconds left still reads 1, and a timer below zero reads 0.
  const int secs = int(std::ceil(std::max(0.f, _defence._defendT)));
  // The key changes once a second (42 seconds gives -1042), so the string is rebuilt only when the
  // number shown changes.
  if (_look._sideText.Stale(-1000 - secs))
    _look._sideText.Text = "구호 물자 지키기 · " + std::to_string(secs) + "초만 버텨요!";
  // The bar fills as time runs out: with a quarter of DefendTime left it stands at 0.75.
  SideBar(vw, 300, Color(0.25f, 0.14f, 0.12f, 0.9f), Color(0.55f, 0.85f, 0.4f, 1),
          1 - Clamp01(_defence._defendT / DefendTime), _look._sideText.Text);
  if (QuitButton(vw, QuitY)) Raise({CommandKind::LeaveMission, int(MissionKind::Defend)});
}

void Game::DrawDefendResult(float vw, float vh) const {
  // Only 1 counts as a win; any other value shows the lost texts.
  const bool won = _defence._defendResult == 1;
  SideResult(Rect(60, 0.3f * vh, vw - 120, 440), won ? "구호 물자 무사! 휴~" : "앗, 상자에 불이 붙었어요",
             won ? WonInk : LostInk, "", 0,
             "[gem] +" + std::to_string(_defence._defendLastGems) + "   [acorn] +" +
                 std::to_string(_defence._defendLastAcorns),
             won ? "다음은 Lv." + std::to_string(_defence._defendLv) + ", 불이 더 빨리 와요"
                 : "범위가 넓은 무기가 유리해요",
             280, RewardPanel::Defend);
}

}  // namespace sb
