// The panels of time away and every day: the mission diary with its reward popup, the
// supply crate, and the report of what the squad earned while the game was closed.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/fmt.h"
#include "core/game.h"
#include "platform/os.h"
#include "platform/time.h"
#include "presentation/art.h"

namespace sb {

namespace {

constexpr Color Sand{1, 0.86f, 0.55f, 1};
constexpr Color ReadyBlue{0.45f, 0.7f, 0.98f, 1};
constexpr Color NotYet{0.78f, 0.74f, 0.7f, 1};
constexpr Color DoneGreen{0.65f, 0.7f, 0.62f, 1};
constexpr Color DiaryInk{0.75f, 0.45f, 0.25f, 1};

// Hours and minutes left until the next local midnight, when the diary starts over.
std::string UntilMidnight() {
  const int64_t left = Os::LocalDayStamp() + Os::TicksPerDay - Os::LocalTicks();
  // Whole minutes, rounded down: 90 seconds left reads as 0 hours 1 minute. The clamp keeps the
  // text between 0:00 and 23:59, so a full day left does not read as 24 hours.
  const int64_t minutes = std::clamp<int64_t>(left / (60 * Os::TicksPerSecond), 0, 24 * 60 - 1);
  return "오늘의 할 일 · 새로 고침까지 " + std::to_string(minutes / 60) + "시간 " +
         std::to_string(minutes % 60) + "분";
}

}  // namespace

// Draws the x1 and x3 buttons and raises ClaimReward with the panel and the multiplier. Returns
// true in the pass where one is pressed; a press on the first returns before the second is drawn.
bool Game::RewardButtons(Rect p, float y, RewardPanel panel) const {
  // Two 20-wide margins and a 20-wide gap come off first: a panel 660 wide gives buttons of 300,
  // at 20 and 340 from its left edge.
  const float w = (p.w - 60) / 2;
  const auto button = [&](float x, std::string_view head, int mult, Color fill, Color ink) {
    const Rect r(x, y, w, 110);
    Cell(r, fill, 4);
    Label(Rect(r.x, r.y + 8, r.w, 52), head, NoWrap(), ink, 32);
    Label(Rect(r.x, r.y + 60, r.w, 42), RewardLine(mult), NoWrap(), ink, 24);
    return Gui::Button(r);
  };
  if (button(p.x + 20, "받기", 1, Sand, UiInk)) {
    Raise({CommandKind::ClaimReward, int(panel), 1});
    return true;
  }
  if (button(p.x + 40 + w, "[ad] X3", 3, Color(0.95f, 0.45f, 0.35f, 1), Color::White())) {
    Raise({CommandKind::ClaimReward, int(panel), 3});
    return true;
  }
  return false;
}

void Game::DrawMissionPanel(float vw, float vh) const {
  // The diary of an earlier day reads as today's, empty: a claim brings it to today.
  const bool stale = DiaryStale();
  // Bit i stands for the claim of mission i; MissionBonusBit, tested further down, marks the bonus
  // in the same number.
  const int claimedBits = stale ? 0 : _daily._misClaimed;
  // Under the reward popup the list sees no presses; the popup gets them back below.
  Event& ev = Event::Current();
  // Event::Current() is shared, so the type is kept here and put back on both ways out that follow
  // the change.
  const EventType kind = ev.Type;
  const bool hidden = _ui._misRewardOpen && (kind == EventType::MouseDown || kind == EventType::MouseUp);
  if (hidden) ev.Type = EventType::Ignore;

  const Rect p(50, 0.18f * vh, vw - 100, 1040);
  const float top = p.y;
  if (PanelFrame(p, 0.5f, "출동 일지", DiaryInk, 46)) {
    _ui._misOpen = false;
    if (hidden) ev.Type = kind;
    return;
  }
  Label(Rect(p.x + 20, top + 88, p.w - 40, 44), UntilMidnight(), NoWrap(), UiInk.WithAlpha(0.7f), 24);

  for (int i = 0; i < int(Missions.size()); ++i) {
    const Mission& m = Missions[size_t(i)];
    const bool claimed = (claimedBits >> i) & 1;
    const bool ready = !stale && MissionReady(i);
    // Rows are 150 apart and 136 high: the fifth ends at 876, clear of the bonus button at 894,
    // while a sixth would run to 1026 and lie over it.
    const Rect row(74, top + 140 + 150 * float(i), vw - 148, 136);
    const Color fill = claimed ? Color(0.86f, 0.92f, 0.8f, 1) : Color(0.95f, 0.92f, 0.86f, 1);
    Cell(row, fill, 4);
    Label(Rect(row.x + 24, row.y + 8, row.w - 280, 60), m.Name, _look._sCost, UiInk, 30);

    const Rect track(98, row.y + 76, 0.58f * row.w, 34);
    // Capped at the goal, so 12 of 10 shows as 10/10.
    const int done = stale ? 0 : std::min(_daily._mis[size_t(i)], m.Goal);
    // The dark track at 85 % over the row's fill, made opaque: see-through rounded
    // pieces would show their seams.
    Round(track, Color::Lerp(fill, Color(0.3f, 0.24f, 0.2f, 1), 0.85f), 17);
    // The max keeps a goal of 0 from dividing by zero.
    const float share = Clamp01(float(done) / float(std::max(1, m.Goal)));
    // A started bar is at least as long as the track is high, 34, so its ends of radius 17 stay
    // round. At zero nothing is drawn, or that minimum would show as progress.
    if (share > 0)
      Round(Rect(track.x, track.y, std::max(34.f, share * track.w), track.h), Color(0.55f, 0.8f, 0.4f, 1),
            17);
    Label(track, std::to_string(done) + "/" + std::to_string(m.Goal), NoWrap(), Color::White(), 20);

    const Rect button(row.XMax() - 226, row.y + 26, 206, 84);
    const Color col = claimed ? DoneGreen : ready ? ReadyBlue : NotYet;
    // PanelButton comes before the test of ready because it also draws: the other way round, a row
    // that is not ready would have no button. The press only counts when ready.
    if (PanelButton(button, claimed ? std::string("받았어요") : "[gem] " + std::to_string(m.Gems), col,
                    Color::White(), 30) &&
        ready)
      Raise({CommandKind::ClaimMission, i});
    if (ready) Dot(button);
  }

  const bool bonusDone = (claimedBits & MissionBonusBit) != 0;
  const bool bonusReady = !stale && AllMissionsDone() && !bonusDone;
  const Rect bonus(74, top + 894, vw - 148, 120);
  const Color col = bonusDone    ? DoneGreen
                    : bonusReady ? Color(0.95f, 0.65f, 0.3f, 1)
                                 : Color(0.8f, 0.74f, 0.66f, 1);
  const std::string text = bonusDone ? std::string("오늘 일지 끝! 내일 또 써요")
                                     : "다 하면 보너스: [gem] " + std::to_string(MissionBonusGems) +
                                           " + [acorn] " + std::to_string(MissionBonusSnacks);
  // Index 5 in ClaimMission stands for the bonus, where the rows above send their own index.
  if (PanelButton(bonus, text, col, Color::White(), 28) && bonusReady) Raise({CommandKind::ClaimMission, 5});
  if (bonusReady) Dot(bonus);

  // Must come before the popup is drawn, since its buttons read the same event.
  if (hidden) ev.Type = kind;
  if (!_ui._misRewardOpen) return;
  const Rect pop = PanelCard(Rect(80, 0.36f * vh, vw - 160, 330), 0.45f);
  Label(Rect(pop.x, pop.y + 24, pop.w, 64), _daily._misRewardTitle, NoWrap(), DiaryInk, 40);
  Label(Rect(pop.x, pop.y + 100, pop.w, 60), RewardLine(1), NoWrap(), UiInk, 36);
  // The result is not needed: nothing is drawn after the buttons.
  RewardButtons(pop, pop.y + 180, RewardPanel::Diary);
}

void Game::DrawSupplyPanel(float vw, float vh) const {
  const Rect p = PanelCard(Rect(70, 0.26f * vh, vw - 140, 640), 0.5f);
  const float top = p.y;
  const bool ready = SupplyReady();
  Label(Rect(p.x, top + 18, p.w, 70), "특별 보급품", NoWrap(), Color(0.85f, 0.55f, 0.15f, 1), 46);
  // Moves the crate up to 8 either way. The drawn shapes are all placed from crate, so they move
  // with it.
  const float bob = 8 * std::sin(3 * float(Time::RealNow()));
  const Rect crate(vw / 2 - 100, top + 90 + bob, 200, 200);
  if (Art::Load("ui/supply_crate")) {
    Icon(crate, "ui/supply_crate", Color(0.9f, 0.7f, 0.4f, 1));
  } else {
    // No picture: a wooden crate tied with a red ribbon and a bow, of boxes and discs.
    const Color wood{0.86f, 0.6f, 0.32f, 1}, dark{0.62f, 0.38f, 0.18f, 1}, ribbon{0.9f, 0.28f, 0.22f, 1};
    // Each larger ink shape lies under a smaller one and shows as a 4-wide outline, so the drawing
    // order matters; the ribbon comes after the lid to cross it.
    Round(Rect(crate.x + 10, crate.y + 60, 180, 136), UiInk, 18);
    Round(Rect(crate.x + 14, crate.y + 64, 172, 128), wood, 15);
    for (float y : {104.f, 146.f}) Box(Rect(crate.x + 14, crate.y + y, 172, 5), dark);
    Round(Rect(crate.x, crate.y + 40, 200, 40), UiInk, 14);
    Round(Rect(crate.x + 4, crate.y + 44, 192, 32), dark, 11);
    Box(Rect(crate.x + 86, crate.y + 44, 28, 148), ribbon);
    const Color before = Gui::GetColor();
    // Multiplied by the colour already set, so a tint or fade from the caller still applies; the
    // old colour is put back after the bow.
    Gui::SetColor(ribbon * before);
    Gui::DrawSprite(Rect(crate.x + 52, crate.y + 8, 50, 40), *Art::Circle(), false);
    Gui::DrawSprite(Rect(crate.x + 98, crate.y + 8, 50, 40), *Art::Circle(), false);
    Gui::SetColor(Color(0.7f, 0.16f, 0.14f, 1) * before);
    Gui::DrawSprite(Rect(crate.x + 84, crate.y + 20, 32, 30), *Art::Circle(), false);
    Gui::SetColor(before);
  }
  Label(Rect(p.x + 20, top + 330, p.w - 40, 70),
        ready ? "[ad] 한 번 = 노란별 [star][star][star] 무기!" : "오늘은 받았어요, 내일 또!", NoWrap(), UiInk,
        32);

  // The panel is vw - 140 wide, so this is its width less 60, halved: two margins and a gap of 20.
  const float w = (vw - 200) / 2;
  if (PanelButton(Rect(p.x + 20, top + 440, w, 110), ready ? "[ad] 받기" : "받음",
                  ready ? Color(0.95f, 0.65f, 0.25f, 1) : Color(0.7f, 0.66f, 0.62f, 1), Color::White(), 34) &&
      ready) {
    // The claim leaves _supplyOpen alone; only the other button clears it here.
    Raise({CommandKind::ClaimSupply});
    return;
  }
  if (PanelButton(Rect(p.x + 40 + w, top + 440, w, 110), "괜찮아요", Sand, UiInk, 34)) _ui._supplyOpen = false;
}

void Game::DrawOffline(float vw, float vh) const {
  const bool climbed = _offline._offlineFrom < _offline._offlineTo;
  // The extra 140 of height is what the climb's lines add to y below, so the gap above the buttons
  // is the same in both forms.
  const Rect p = PanelCard(Rect(60, 0.26f * vh, vw - 120, climbed ? 700.f : 560.f), 0.45f);
  float y = p.y + 30;
  Label(Rect(p.x, y, p.w, 64), "자는 동안에도 꽥꽥 출동했어요!", NoWrap(), UiInk, 34);
  y += 76;
  if (climbed) {
    Label(Rect(p.x + 20, y, p.w - 40, 60),
          StageName(_offline._offlineFrom) + "  ▶  " + StageName(_offline._offlineTo), NoWrap(), UiInk, 34);
    if (OfflineReachesBest())
      Label(Rect(p.x + 20, y + 62, p.w - 40, 40), "최고 기록까지 뒤뚱뒤뚱 올라왔어요 (기록 깨기는 직접!)",
            NoWrap(), UiInk.WithAlpha(0.65f), 21);
    y += 140;
  }
  Label(Rect(p.x, y, p.w, 50), "모인 알동전으로 알아서 강화했어요", NoWrap(), UiInk.WithAlpha(0.75f), 26);
  y += 60;
  // The preview is the x1 purchase, also beside the x2 button.
  const std::array<int, 3> after = OfflineLevels(_offline._offlineReward);
  for (size_t i = 0; i < 3; ++i) {
    // Only compares: _lv is not changed here, and a level that would rise is shown in green.
    const bool up = after[i] > _economy._lv[i];
    Label(Rect(p.x, y + 58 * float(i), p.w, 54),
          std::string(CardNames[i]) + "   Lv." + std::to_string(_economy._lv[i]) + "  ▶  Lv." +
              std::to_string(after[i]),
          NoWrap(), up ? Color(0.2f, 0.55f, 0.25f, 1) : UiInk, 30);
  }

  // Measured up from the panel's bottom edge, so the buttons sit right at either height.
  const float w = (p.w - 60) / 2, by = p.YMax() - 140;
  // Both buttons raise ClaimOffline with their multiplier, 1 or 2, and neither closes the panel
  // here.
  if (PanelButton(Rect(p.x + 20, by, w, 110), "고마워, 받을게!", Sand, UiInk, 32)) {
    Raise({CommandKind::ClaimOffline, 1});
    return;
  }
  if (PanelButton(Rect(p.x + 40 + w, by, w, 110), "[ad] X2", UiAccent, Color::White(), 34))
    Raise({CommandKind::ClaimOffline, 2});
}

}  // namespace sb
