// The training ground's screens: the menu with the day's visits, the bar while the
// targets stand, and the result with the targets' pay.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/fmt.h"
#include "core/game.h"

namespace sb {

namespace {
// Shared by the menu and the result, so both panels keep one colour.
constexpr Color TrainInk{0.3f, 0.55f, 0.85f, 1};
}

void Game::DrawTrainingMenu(float vw, float vh) const {
  const int tickets = TrainTicketsToday();
  const std::string tries = "오늘 남은 훈련 " + std::to_string(tickets) + "/" + std::to_string(TrainTicketsPerDay);
  const SideMenuLook look{Rect(60, 0.26f * vh, vw - 120, 640),
                          "소방 훈련장",
                          TrainInk,
                          46,
                          "ui/icon_training",
                          "target",
                          Color(0.45f, 0.7f, 0.95f, 1),
                          "1분 동안 과녁 많이 끄기!\n과녁 3개 = [acorn] 1 · 10개 = [gem] 1",
                          tries,
                          "훈련 시작!",
                          Color(0.4f, 0.65f, 0.95f, 1)};
  // SideMenu reports two things: its return value says whether the menu stays open, and start is
  // set through the reference. Starting needs both a ticket left and SideStartOpen.
  bool start = false;
  if (!SideMenu(look, tickets > 0 && SideStartOpen(), start)) _ui._trainMenu = false;
  if (start) Raise({CommandKind::StartMission, int(MissionKind::Training)});
}

void Game::DrawTrainingHud(float vw) const {
  // Rounded up, so 0.2 s left still reads 1 and 0 appears only once the time has run out.
  const int secs = int(std::ceil(std::max(0.f, _training._trainT)));
  // Seconds and kills are packed into one key, so a change in either rebuilds the text: 42 s with
  // 17 kills gives 42000017. The two stay distinct while kills are below a million.
  if (_look._sideText.Stale(double(secs) * 1e6 + _training._trainKills))
    _look._sideText.Text =
        "훈련 " + std::to_string(secs) + "초 · 과녁 " + std::to_string(_training._trainKills) + "개";
  // The bar takes the unrounded time, so it moves between the caption's whole seconds.
  SideBar(vw, 300, Color(0.18f, 0.22f, 0.28f, 0.9f), Color(0.45f, 0.75f, 1, 1), _training._trainT / TrainTime,
          _look._sideText.Text);
  if (QuitButton(vw, QuitY)) Raise({CommandKind::LeaveMission, int(MissionKind::Training)});
}

void Game::DrawTrainingResult(float vw, float vh) const {
  // The reward line is worked out from this same count, so the kills and the pay shown agree.
  const int kills = _training._trainResultKills;
  const std::string reward =
      "[acorn] +" + std::to_string(TrainSnacks(kills)) + "   [gem] +" + std::to_string(TrainGems(kills));
  SideResult(Rect(60, 0.3f * vh, vw - 120, 480), "훈련 끝! 헉헉, 뿌듯", TrainInk,
             "과녁 " + std::to_string(kills) + "개를 껐어요", 36, reward, "도토리로 동물 친구를 불러 보세요", 320,
             RewardPanel::Training);
}

}  // namespace sb
