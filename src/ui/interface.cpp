// The interface pass: one call per interface event draws the heads-up display, the
// dock and every open panel from the game state, and reacts to the event in the same
// call. The drawing order is the stacking order: later pieces lie on top, and the
// pieces behind an open panel see pointer events as ignored.
#include <algorithm>
#include <cmath>

#include "base/fmt.h"
#include "core/game.h"
#include "platform/host.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "ui/text_probe.h"

namespace sb {

void Game::DrawInterface() const {
  if (_save._storeWait) {
    DrawStoreWait();
    return;
  }
  if (!_cam || !_fire._room) return;
  SB_ASSERT_MSG(PlayerPanelsOpen() <= 1, "a panel the player opens opens only while no popup is up");
  BuildStyles();
  Event& ev = Event::Current();
  if (ev.Type == EventType::KeyDown) HandleKeys(ev);

  const CanvasMap map = MapCanvas(Screen::Width(), Screen::Height(), Screen::SafeArea());
  _look._map = map;
  _look._insetPx = map.InsetPx;
  _look._uiScale = map.Scale;
  _look._vw = map.Vw;
  const float vw = map.Vw, scale = map.Scale;
  // Each piece goes through the mapping of the canvas half it lies in (the same one on
  // an upright phone).
  UseCanvas(map.Upper());

  HandleDebugTaps(ev);
  NotePresence(ev);

  // The wake slider starts at rest on every sleep screen.
  if (!_sleepState._sleep) _ui._wakeKnob = -1;
  if (_sleepState._sleep) {
    UseCanvas(map.Middle());
    DrawSleep(vw, CanvasH);
    UseCanvas(map.Upper());
    return;
  }

  TickRallyInput(ev, vw, CanvasH);
  {
    const TextProbe::Layer world(TextProbe::World);
    DrawWorldTexts(scale);
    if (_bossState._boss) DrawBossStrength();
    DrawRally();
  }

  // Behind an open panel the display sees no presses; the panels get them back below.
  const EventType kind = ev.Type;
  const bool pointer = ev.IsPointer();
  const bool shielded = pointer && PopupOpen();
  if (shielded) ev.Type = EventType::Ignore;

  DrawTopBar(vw);
  if (_ui._debug) DrawDebug();
  {
    const TextProbe::Layer banner(TextProbe::Banner);
    UseCanvas(map.Middle());
    DrawFloorBanners(vw);
    UseCanvas(map.Upper());
  }

  if (!_ui._bagOpen) {
    if (!_ui._debug) DrawDock(vw, DockY);
    DrawCamButton(vw, DockY);
  } else {
    if (pointer && !PopupOpenExceptBag() && ev.Type == EventType::Ignore) ev.Type = kind;
    const TextProbe::Layer bag(TextProbe::Popup);
    UseCanvas(map.Lower());
    DrawBag(vw, 1634);
    UseCanvas(map.Upper());
    if (shielded && ev.IsPointer()) ev.Type = EventType::Ignore;
  }
  // Over the docks: a dock that reaches down to the bar must not sit on its buttons.
  if (_showcaseState._showcase) DrawShowcase(vw);

  // A screen too short for the bag and the cards together shows the bag alone.
  if (!_ui._bagOpen || map.LowShift >= 0) {
    UseCanvas(map.Lower());
    DrawCards(vw, CanvasH, scale);
  }
  UseCanvas(map.Upper());

  if (_bossState._boss) DrawBossTimer(vw);
  if (_training._train) DrawTrainingHud(vw);
  if (_forestState._forest) DrawForestHud(vw);
  if (_defence._defend) DrawDefendHud(vw);

  const TextProbe::Layer banners(TextProbe::Banner);
  UseCanvas(map.Middle());
  if (_bossState._boss && _bossState._bossIntro > 0) {
    const float a = Clamp01(4 * _bossState._bossIntro) * Clamp01((1.3f - _bossState._bossIntro) / 0.15f);
    const Rect screen = ScreenRect();
    Box(Rect(screen.x, 576, screen.w, 150), Color(0.8f, 0.25f, 0.18f, 0.9f * a));
    const float x = a * 4 * Comfort::MotionScale() * std::sin(60 * float(Time::RealNow()));
    Shadowed(Rect(x, 576, vw, 150), _bossState._bossAppearLine, _look._sBanner, Color(1, 1, 1, a), 3);
  }

  // The panels below receive presses again.
  if (pointer && ev.Type == EventType::Ignore) ev.Type = kind;

  {
    const TextProbe::Layer popups(TextProbe::Popup);
    if (!PopupOpen()) {
      UseCanvas(map.Upper());
      DrawUpdateBanner(vw);
      DrawUnsavedBanner(vw);
      UseCanvas(map.Middle());
    }
    DrawPopups(vw, CanvasH);
  }

  // The climb's dark fade hides the floor swap; where the loading screen already
  // covers it, the fade would only muddy the loading screen.
  if (_display._fade > 0) Box(ScreenRect(), Color(0.1f, 0.08f, 0.06f, _display._fade * (1 - LoadCover())));

  if (_economy._prestT >= 0.15f && _economy._prestT <= 1) {
    const float a = Clamp01((_economy._prestT - 0.15f) / 0.15f) * Clamp01((1 - _economy._prestT) / 0.2f);
    Shadowed(Rect(0, 768, vw, 120), "짐 싸! 새 동네로 출동!", _look._sBanner, Color(1, 0.95f, 0.8f, a), 3);
    Label(Rect(0, 888, vw, 60), "[seed] +" + Fmt::Num(_economy._prestGain), _look._sTool,
          Color(0.6f, 0.95f, 0.5f, a), 40);
  }

  if (_display._cutShowT >= 0 && !_display._cutsShown.empty()) DrawCutIn(vw, CanvasH);
  DrawErrors(vw, CanvasH);
  UseCanvas(map.Upper());
  // Every shield put up for the popups came down again: the next pass sees the press.
  SB_ASSERT_MSG(!pointer || ev.Type == kind || ev.Type == EventType::Used,
                "a pass gives back every press it shielded");
}

void Game::HandleKeys(const Event& e) const {
  switch (e.Key) {
    case KeyCode::F1: _ui._debug = !_ui._debug; return;
    case KeyCode::B:
      if (DockOpens(-1) && !_showcaseState._showcase) {
        _ui._bagOpen = !_ui._bagOpen;
        _ui._pick = -1;
      }
      return;
    default: break;
  }
  // The rest are debug keys: they raise commands for the selected duck.
  if (!_ui._debug) return;
  const int duck = _squadState._squad.empty()
                       ? -1
                       : std::clamp(_ui._selected, 0, int(_squadState._squad.size()) - 1);
  switch (e.Key) {
    case KeyCode::F2: Raise({CommandKind::Jump}); break;
    case KeyCode::Equals:
    case KeyCode::KeypadPlus: Raise({CommandKind::AddMember}); break;
    case KeyCode::E:
    case KeyCode::Q:
      if (duck >= 0) Raise({CommandKind::ForceTier, duck, e.Key == KeyCode::E ? 1 : -1});
      break;
    case KeyCode::Tab:
      if (!_squadState._squad.empty())
        _ui._selected = (_ui._selected + 1) % int(_squadState._squad.size());
      break;
    default:
      if (e.Key >= KeyCode::Alpha1 && e.Key <= KeyCode::Alpha8 && duck >= 0)
        Raise({CommandKind::ForceTool, duck, int(e.Key) - int(KeyCode::Alpha1)});
      break;
  }
}

void Game::NotePresence(const Event& e) const {
  // A touch, a key, or (in a window, where someone looks) a panel being read keeps the
  // game awake: one Touch a second at most, so a long drag adds a line a second to a record.
  const bool input =
      e.Type == EventType::MouseDown || e.Type == EventType::MouseDrag || e.Type == EventType::KeyDown;
  if (!input && (Host::Headless() || !AnyPanelOpen())) return;
  if (Time::RealNow() - _ui._touchAt < TouchEvery) return;
  _ui._touchAt = Time::RealNow();
  Raise({CommandKind::Touch});
}

void Game::HandleDebugTaps(const Event& e) const {
  if (e.Type != EventType::MouseDown) return;
  const Vec2 p = e.MousePosition();
  if (!(p.y < 110 && p.x > 0.2f * _look._vw && p.x < 0.8f * _look._vw)) return;
  const double now = Time::RealNow();
  if (now - _ui._tapT > 2) _ui._taps = 0;
  _ui._tapT = now;
  if (++_ui._taps >= 5) {
    _ui._taps = 0;
    _ui._debug = !_ui._debug;
  }
}

void Game::DrawFloorBanners(float vw) const {
  // The clear states time their banner; any other banner runs on its own clock.
  const bool clear = _cycle._state == State::FloorClear || _cycle._state == State::ChapterClear;
  if (!clear && _cycle._bannerT < 0) return;
  const float t = clear ? _cycle._stateT : _cycle._bannerT;
  const float a = Clamp01(t / 0.15f) * Clamp01((BannerTime - t) / 0.3f);
  if (a <= 0) return;
  const Rect screen = ScreenRect();
  Box(Rect(screen.x, 537.6f, screen.w, 160), Color(1, 0.85f, 0.45f, 0.92f * a));
  Shadowed(Rect(20, 537.6f, vw - 40, 160), _cycle._bigBanner, _look._sBanner, Color(0.35f, 0.2f, 0.1f, a), 0);
}

bool Game::PopupOpenExceptBag() const {
  return _ui._soundOpen || _ui._importOpen || _ui._sirenOpen || _ui._skinOpen || _ui._petOpen ||
         _ui._misOpen || _ui._gearOpen || _ui._supplyOpen || _ui._metaOpen || _ui._bossMenu ||
         _ui._trainMenu || _ui._forestMenu || _ui._defendMenu || _offline._offlineReward > 0 ||
         _offline._offlineFrom < _offline._offlineTo || _training._trainResultKills >= 0 ||
         _forestState._forestResult != 0 || _defence._defendResult != 0 || _bossState._bossResult == 2 ||
         _bossState._bossWinPanel || _display._loadT > 0;
}

int Game::PlayerPanelsOpen() const {
  return _ui._sirenOpen + _ui._bossMenu + _ui._metaOpen + _ui._skinOpen + _ui._gearOpen + _ui._trainMenu +
         _ui._misOpen + _ui._forestMenu + _ui._defendMenu + _ui._supplyOpen + _ui._petOpen + _ui._soundOpen;
}

bool Game::AnyPanelOpen() const {
  return _ui._bagOpen || _ui._sirenOpen || _ui._skinOpen || _ui._misOpen || _ui._gearOpen ||
         _ui._supplyOpen || _ui._metaOpen || _ui._bossMenu || _ui._trainMenu || _ui._forestMenu ||
         _ui._defendMenu || _offline._offlineReward > 0 || _offline._offlineFrom < _offline._offlineTo;
}

void Game::DrawPopups(float vw, float vh) const {
  // The popups from the bottom up; each panel appears here as it joins the game. A
  // panel that waits for the player's answer (every result, reward and win) lies over
  // all the others, so it is never hidden under a panel opened meanwhile; among the
  // rest, later ones lie on top. Only the topmost open popup takes pointer events: a
  // covered panel never sees a tap. Which popups are up is read once, before any of
  // them reacts to the event, so a panel closing in this pass does not uncover another
  // one to the same press.
  struct Layer {
    bool Open;
    void (Game::*Draw)(float, float) const;
  };
  const Layer layers[] = {
      {_ui._bossMenu, &Game::DrawBossMenu},
      {_ui._sirenOpen, &Game::DrawSirenPanel},
      {_ui._misOpen, &Game::DrawMissionPanel},
      {_ui._trainMenu, &Game::DrawTrainingMenu},
      {_ui._forestMenu, &Game::DrawForestMenu},
      {_ui._defendMenu, &Game::DrawDefendMenu},
      {_ui._supplyOpen, &Game::DrawSupplyPanel},
      {_ui._gearOpen, &Game::DrawGearPanel},
      {_ui._petOpen, &Game::DrawPetPanel},
      {_ui._skinOpen, &Game::DrawSkinPanel},
      {_display._loadT > 0, &Game::DrawLoading},
      {_ui._metaOpen, &Game::DrawMetaPanel},
      {_ui._soundOpen, &Game::DrawSoundPanel},
      {_ui._importOpen, &Game::DrawImportConfirm},
      // The panels that wait for an answer.
      {_training._trainResultKills >= 0, &Game::DrawTrainingResult},
      {_forestState._forestResult != 0, &Game::DrawForestResult},
      {_defence._defendResult != 0, &Game::DrawDefendResult},
      {_bossState._bossResult == 2, &Game::DrawBossResult},
      {_bossState._bossWinPanel && _cycle._stateT >= 0.6f, &Game::DrawBossWin},
      {HasOffline(), &Game::DrawOffline},
  };
  int top = -1;
  for (int i = 0; i < int(std::size(layers)); ++i)
    if (layers[i].Open) top = i;
  // Each starts on the middle of the canvas; a panel card centres itself where the
  // canvas folds.
  const Xform2 middle = _look._map.Middle();
  Event& ev = Event::Current();
  int i = 0;
  for (const Layer& layer : layers) {
    const bool covered = i++ < top && ev.IsPointer();
    if (!layer.Open) continue;
    const EventType kind = ev.Type;
    if (covered) ev.Type = EventType::Ignore;
    UseCanvas(middle);
    (this->*layer.Draw)(vw, vh);
    if (covered && ev.Type == EventType::Ignore) ev.Type = kind;
  }
  UseCanvas(middle);
}

}  // namespace sb
