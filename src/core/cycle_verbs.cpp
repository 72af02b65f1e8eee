// The floor cycle's and the frame feel's verbs: how the missions, the economy and the
// other subsystems move the cycle or touch the screen without writing _cycle or _display.
#include <algorithm>

#include "base/themes.h"
#include "core/game.h"
#include "persistence/save_data.h"
#include "platform/time.h"

namespace sb {

// Small setters through which other code moves the floor cycle, the banners and the screen
// effects. They write a value and return, and the per-frame ticks do the rest: a punch set to 1
// here fades in TickDisplay, and a hit-stop runs out in Step. Nothing here builds a floor.
void Game::ResumePlaying() {
  _cycle._state = State::Playing;
  _cycle._stateT = 0;
}

void Game::MoveToStage(int stage) {
  _cycle._stage = stage;
  _cycle._chapter = Themes::ChapterOf(stage);
}

void Game::NoteBestStage(int reached) { _cycle._bestStage = std::max(_cycle._bestStage, reached); }

void Game::StartStageClock() { _cycle._stageStartT = Time::Now(); }

void Game::StandOnArenaFloor() { _cycle._floor = 5; }

void Game::ClearBanners() {
  _cycle._bigBanner.clear();
  _cycle._nextBanner.clear();
  _cycle._bannerT = -1;
}

// A negative t delays the party: TickChapterClear lets the boss smoulder until _stateT reaches 0,
// and only then does Victory set the new banner.
void Game::BeginChapterClear(float t) {
  _cycle._bigBanner.clear();
  _cycle._state = State::ChapterClear;
  _cycle._stateT = t;
}

void Game::FadeFromBlack() { _display._fade = 1; }

void Game::ClearFade() { _display._fade = 0; }

void Game::HoldFade(float a) { _display._fade = a; }

void Game::PunchGems() { _display._gemPunch = 1; }

void Game::PunchCoins() { _display._coinPunch = 1; }

// Step counts this down in unscaled time, since scaled time stands still at 0, then restores
// _baseTimeScale.
void Game::HoldFrame(float secs) {
  _display._hitstop = secs;
  Time::SetScale(0);
}

void Game::ShakeScreen(float amount) { _display._shake = amount; }

void Game::FollowMember(int member) { _display._camFollow = member; }

void Game::ShowStoreWait() {
  _display._loadT = LoadTime / 2;
  _display._loadLine = "저장을 여는 중이에요…";
}

void Game::HoldLoading() { _display._loadT = LoadTime / 2; }

// Step takes off at most 0.05 s a frame, so this still covers about five frames.
void Game::FadeOutLoading() { _display._loadT = 0.25f; }

void Game::SetBaseTimeScale(float scale) {
  _display._baseTimeScale = scale;
  Time::SetScale(scale);
}

void Game::RestoreCycle(const SaveData& d) {
  _cycle._stage = d.stage;
  _cycle._bestStage = std::max(1, d.best);
}

}  // namespace sb
