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

const std::array<std::string_view, 8> Game::LoadLines = {
    "소방차 시동 거는 중... 부릉부릉", "꼬인 호스 푸는 중, 으쌰!", "헬멧 끈 꽉 조이는 중",
    "물통 찰랑찰랑 채우는 중",        "현장으로 뒤뚱뒤뚱 출동!", "삐뽀삐뽀~ 길 비켜 주세요",
    "숨 한 번 크게, 후~ 하!",          "꽉! (힘주는 소리)"};

void Game::TickDisplay(float udt) {
  _coinPunch = std::max(0.f, _coinPunch - 6 * udt);
  _gemPunch = std::max(0.f, _gemPunch - 4 * udt);

  // Rising amounts count up; a drop (spending) shows at once.
  if (_gems > _gemsShown + 0.5) {
    if (_gemPunch < 0.3f) _gemPunch = 1;
    double step = std::max(1.0, (_gems - _gemsShown) * (1 - std::exp(-5.0 * udt)));
    _gemsShown = std::min(_gems, _gemsShown + step);
  } else {
    _gemsShown = _gems;
  }
  if (_coins > _coinsShown) {
    double step = std::max(0.5, (_coins - _coinsShown) * (1 - std::exp(-14.0 * udt)));
    _coinsShown = std::min(_coins, _coinsShown + step);
  } else {
    _coinsShown = _coins;
  }

  if (_cutT >= 0) {
    _cutT += udt;
    if (_cutT > _cutDur) _cutT = -1;
  }

  if (_bannerT >= 0) {
    _bannerT += udt;
    if (_bannerT > BannerTime) _bannerT = -1;
  }
  if (!_nextBanner.empty() && _state == State::Playing && _bannerT < 0) {
    _bigBanner = std::move(_nextBanner);
    _nextBanner.clear();
    _bannerT = 0;
  }
}

void Game::ShowBanner(std::string text) {
  // The floor-clear and building-clear banners are read first; the rest waits.
  if (_state == State::FloorClear || _state == State::ChapterClear || _state == State::Climbing ||
      _bannerT >= 0) {
    _nextBanner = std::move(text);
    return;
  }
  _bigBanner = std::move(text);
  _bannerT = 0;
}

void Game::ShowLoading() {
  _loadT = LoadTime;
  _loadLine = std::string(LoadLines[size_t(Rand::Range(0, int(LoadLines.size())))]);
}

void Game::CutIn(const std::string& text, Color c, float dur, bool flash, const std::optional<Item>& item) {
  _cutText = text;
  _cutColor = c;
  _cutT = 0;
  _cutDur = dur;
  _cutFlash = flash;
  _cutIcon = item ? ToolSprite(*item) : nullptr;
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
  s.Defending = _defend;
  s.DefendLv = _defendLv;
  s.InForest = _forest;
  s.ForestLv = _forestLv;
  s.Training = _train;
  s.BossFight = _boss;
  // After the win the level has already risen; the roof in view is the one just beaten.
  s.BossLv = _victoryDone && _state == State::ChapterClear ? _bossWinLv : _bossLv;
  s.Chapter = _chapter;
  s.Floor = _floor;
  return s;
}

std::string Game::StageLabel() const { return Themes::StageLabel(Situation()); }

std::string Game::StageName(int stage) { return Themes::ShortName(stage); }
std::string Game::UnlockShort(int stage) { return Themes::UnlockShort(stage); }

}  // namespace sb
