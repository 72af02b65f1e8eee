// What the top bar and the banners show: counters that count up, the cut-in timer,
// the loading screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/themes.h"
#include "core/game.h"
#include "platform/random.h"
#include "presentation/sfx.h"

namespace sb {

// Each frame TickDisplay moves the shown amounts towards the economy's and runs the banner and
// cut-in timers, where -1 means nothing is running. Banners and cut-ins share the screen by
// waiting for each other: ShowBanner keeps a text back in _nextBanner, CutIn queues in _cutsShown,
// and the ticks release them when the view is free. The rest picks a loading line and gathers the
// state that stage labels are made from.
const std::array<std::string_view, 8> Game::LoadLines = {
    "소방차 시동 거는 중... 부릉부릉", "꼬인 호스 푸는 중, 으쌰!", "헬멧 끈 꽉 조이는 중",
    "물통 찰랑찰랑 채우는 중",        "현장으로 뒤뚱뒤뚱 출동!", "삐뽀삐뽀~ 길 비켜 주세요",
    "숨 한 번 크게, 후~ 하!",          "꽉! (힘주는 소리)"};

void Game::TickDisplay(float udt) {
  _display._coinPunch = std::max(0.f, _display._coinPunch - 6 * udt);
  _display._gemPunch = std::max(0.f, _display._gemPunch - 4 * udt);

  // Rising amounts count up; a drop (spending) shows at once.
  if (_economy._gems > _display._gemsShown + 0.5) {
    // Pulses again while the count still runs: at 4 per second it falls from 1 to 0.3 in about
    // 0.18 s.
    if (_display._gemPunch < 0.3f) _display._gemPunch = 1;
    // The step is a share of the gap that grows with frame time: with 100 to go and 0.016 s it is
    // about 7.7. The floor of 1 lets the tail finish, and the min below stops an overshoot.
    double step = std::max(1.0, (_economy._gems - _display._gemsShown) * (1 - std::exp(-5.0 * udt)));
    _display._gemsShown = std::min(_economy._gems, _display._gemsShown + step);
  } else {
    _display._gemsShown = _economy._gems;
  }
  if (_economy._coins > _display._coinsShown) {
    double step = std::max(0.5, (_economy._coins - _display._coinsShown) * (1 - std::exp(-14.0 * udt)));
    _display._coinsShown = std::min(_economy._coins, _display._coinsShown + step);
  } else {
    _display._coinsShown = _economy._coins;
  }

  if (_display._cutT >= 0) {
    _display._cutT += udt;
    if (_display._cutT > _display._cutDur) _display._cutT = -1;
  }

  if (_cycle._bannerT >= 0) {
    _cycle._bannerT += udt;
    if (_cycle._bannerT > BannerTime) _cycle._bannerT = -1;
  }
  TickShownCuts(udt);
  // Tested after TickShownCuts, so a cut-in that has just started goes first and the banner waits
  // for it.
  if (!_cycle._nextBanner.empty() && _cycle._state == State::Playing && _cycle._bannerT < 0 &&
      _display._cutShowT < 0) {
    _cycle._bigBanner = std::move(_cycle._nextBanner);
    _cycle._nextBanner.clear();
    _cycle._bannerT = 0;
  }
}

void Game::TickShownCuts(float udt) {
  if (_display._cutShowT >= 0) {
    _display._cutShowT += udt;
    // A timer of 0 or more implies a cut at the front of the queue, so front() is valid here.
    if (_display._cutShowT > _display._cutsShown.front().Dur) {
      _display._cutsShown.pop_front();
      _display._cutShowT = -1;
    }
  }
  // The next waits for the banner in view and the boss's entrance to end.
  const bool clearBanner = !_cycle._bigBanner.empty() &&
                           (_cycle._state == State::FloorClear || _cycle._state == State::ChapterClear);
  const bool busy = _cycle._bannerT >= 0 || clearBanner || (_bossState._boss && _bossState._bossIntro > 0);
  // Runs in the same call that ended the last cut, so queued cuts follow without a gap.
  if (_display._cutShowT < 0 && !_display._cutsShown.empty() && !busy) _display._cutShowT = 0;
}

// Only one text can wait: a later call replaces it.
void Game::ShowBanner(std::string text) {
  // The floor-clear and building-clear banners are read first; the rest waits.
  if (_cycle._state == State::FloorClear || _cycle._state == State::ChapterClear ||
      _cycle._state == State::Climbing || _cycle._bannerT >= 0 || _display._cutShowT >= 0) {
    _cycle._nextBanner = std::move(text);
    return;
  }
  _cycle._bigBanner = std::move(text);
  _cycle._bannerT = 0;
}

void Game::ShowLoading() {
  _display._loadT = LoadTime;
  _display._loadLine = std::string(LoadLines[size_t(Rand::Range(0, int(LoadLines.size())))]);
}

// Restarts the game's own cut clock at once, even if the picture has to queue behind others.
void Game::CutIn(const std::string& text, Color c, float dur, bool flash, const std::optional<Item>& item) {
  _display._cutText = text;
  _display._cutColor = c;
  _display._cutT = 0;
  _display._cutDur = dur;
  _display._cutFlash = flash;
  _display._cutIcon = item ? ToolSprite(*item) : nullptr;
  if (_display._cutsShown.size() >= DisplayState::MaxWaitingCuts) {
    _display._cutsShown.pop_front();
    // The timer belonged to the cut just removed; the next one must start from 0.
    _display._cutShowT = -1;
  }
  _display._cutsShown.push_back({text, c, dur, flash, _display._cutIcon});
  // A tick of zero time shows the cut at once if nothing is in the way, without ageing one already
  // in view.
  TickShownCuts(0);
  if (!_sfx) return;
  if (flash) {
    _sfx->Play(Sfx::Clear, 0.8f, 0, 1.25f);
    _sfx->Play(Sfx::Boom, 0.4f, 0, 1.5f);
  } else {
    _sfx->Play(Sfx::Buy, 0.7f, 0, 1.3f);
  }
}

StageSituation Game::Situation() const {
  StageSituation s;
  s.Defending = _defence._defend;
  s.DefendLv = _defence._defendLv;
  s.InForest = _forestState._forest;
  s.ForestLv = _forestState._forestLv;
  s.Training = _training._train;
  s.BossFight = _bossState._boss;
  // After the win the level has already risen; the roof in view is the one just beaten.
  s.BossLv = _bossState._victoryDone && _cycle._state == State::ChapterClear ? _bossState._bossWinLv
                                                                             : _bossState._bossLv;
  s.Chapter = _cycle._chapter;
  s.Floor = _cycle._floor;
  return s;
}

std::string Game::StageLabel() const { return Themes::StageLabel(Situation()); }

std::string Game::StageName(int stage) { return Themes::ShortName(stage); }
std::string Game::UnlockShort(int stage) { return Themes::UnlockShort(stage); }

}  // namespace sb
