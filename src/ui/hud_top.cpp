// The top bar (stage, floor progress, fires left, gems and coins), the world texts
// (damage and coin numbers, survivors' speech bubbles), the boss timer and the
// cut-in band. All of it is read from the game state on every pass; nothing here
// keeps state of its own.
#include <algorithm>
#include <cmath>

#include "base/fmt.h"
#include "core/game.h"
#include "model/room.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/fx.h"
#include "presentation/palette.h"
#include "ui/text_probe.h"

namespace sb {

namespace {

constexpr Color Leaf{0.55f, 0.85f, 0.45f, 1};  // progress fill and passed floors
constexpr Color CounterFill{0.25f, 0.19f, 0.15f, 0.85f};
constexpr float TopBarH = 150;  // the dark band of the stage title and the floor track

float Now() { return float(Time::RealNow()); }

}  // namespace

const std::string& Game::NumText(CachedText& slot, double v) const {
  if (slot.Stale(v)) slot.Text = Fmt::Num(v);
  return slot.Text;
}

const std::string& Game::StageText() const {
  const StageSituation now = Situation();
  if (!_look._stageText.Valid || !(now == _look._stageFor)) {
    _look._stageText.Text = StageLabel();
    _look._stageFor = now;
    _look._stageText.Valid = true;
  }
  return _look._stageText.Text;
}

Game::FireCount Game::CountFires() const {
  FireCount c;
  if (_bossState._boss) {
    c.Total = 1;
    const FireImp* boss = BossFire();
    c.Alive = boss && boss->Alive ? 1 : 0;
    return c;
  }
  c.Total = _fire._room ? int(_fire._room->FireSpots.size()) : 0;
  for (const auto& f : _fire._fires) c.Alive += f->Alive ? 1 : 0;
  return c;
}

float Game::FloorProgress(FireCount c) const {
  // A floor with no fires at all counts as done rather than dividing by zero.
  float share = 1;
  if (_cycle._state == State::Playing && c.Total > 0)
    share = 1 - float(std::min(c.Alive, c.Total)) / float(c.Total);
  return float(_cycle._floor) + share;
}

void Game::DrawTopBar(float vw) const {
  const float t = Now();
  const FireCount fires = CountFires();
  // A counter never reads more than its total: fires lit past the floor's count (the
  // showcase, a spread) raise the total with them.
  const int alive = fires.Alive, total = std::max(fires.Total, fires.Alive);

  // The band runs across the whole screen, past the column on a landscape one.
  const Rect screen = ScreenRect();
  Box(Rect(screen.x, 0, screen.w, TopBarH), Color(0.2f, 0.15f, 0.12f, 0.55f));
  Shadowed(Rect(0, 14, vw, 52), StageText(), _look._sHud, Color::White(), 3);

  const float x0 = vw / 2 - 184;
  const float p = FloorProgress(fires);
  Box(Rect(x0, 88, 368, 8), Color(1, 1, 1, 0.35f));
  Box(Rect(x0, 88, p < 0 ? 0 : 92 * std::min(p, 4.f), 8), Leaf);

  const SpritePtr duck = _bossState._boss ? nullptr : Art::Load("duck/duck0_idle0");
  const Color before = Gui::GetColor();
  for (int i = 0; i < 5; ++i) {
    const float xi = x0 + 92 * float(i);
    if (i == _cycle._floor && duck) {
      Gui::SetColor(Color::White());
      Gui::DrawSprite(Rect(xi - 30, 58 + 2 * std::sin(4 * t), 60, 56), *duck, true);
    } else {
      Gui::SetColor(UiInk.WithAlpha(0.8f));
      Gui::DrawSprite(Rect(xi - 15, 77, 30, 30), *Art::Circle(), false);
      // Without the duck picture the current floor still stands out, in duck yellow.
      const Color inner = i < _cycle._floor                         ? Leaf
                          : i == _cycle._floor && !_bossState._boss ? Palette::Duck
                                                                    : Color(1, 1, 1, 0.55f);
      Gui::SetColor(inner);
      Gui::DrawSprite(Rect(xi - 11, 81, 22, 22), *Art::Circle(), false);
    }
    Gui::SetColor(before);
  }

  // Targets and the defence's endless fires have no total to count down.
  if (!_training._train && !_defence._defend) {
    // One key for the pair: alive in the high part, the total below.
    if (_look._fireText.Stale(double(alive) * 4294967296.0 + double(total)))
      _look._fireText.Text = Fmt::Num(alive) + "/" + Fmt::Num(total);
    Label(Rect(0, 116, vw, 34), _look._fireText.Text, _look._sTool, Color(1, 1, 1, 0.85f), 22);
  }

  if (_cycle._stage < _cycle._bestStage && !InSideMode()) {
    // Centred under the bar; where the top dock reaches into that spot, the badge
    // steps down just below the dock's captions, centred unless that would reach the
    // sleep button (vw - 320) of a narrow screen: then only as far left as it must.
    int shown = NextLocked(TopDock()) >= 0 ? 1 : 0;
    for (const DockItem& d : TopDock()) shown += Unlocked(d.Content) ? 1 : 0;
    const bool clear = _ui._debug || 14 + 100 * float(shown) + 10 <= vw / 2 - 170;
    const Vec2 c(clear ? vw / 2 : std::min(vw / 2, vw - 320 - 10 - 170), clear ? 195 : 318);
    ScaleAround(c, 1 + 0.04f * std::sin(5 * t));
    // Two lines, each in a box its font fits, so the subtitle never rides up into
    // the title.
    Cell(Rect(c.x - 170, c.y - 40, 340, 80), Color(0.35f, 0.78f, 0.35f, 1), 3);
    Label(Rect(c.x - 170, c.y - 40, 340, 44), "▶▶ 2배속", _look._sTool, Color::White(), 30);
    Label(Rect(c.x - 170, c.y + 2, 340, 34), "아는 길이라 휘리릭", _look._sTool, Color(1, 1, 1, 0.9f), 19);
    ScaleAround(c, 1);
  }

  const float gp = Clamp01(_display._gemPunch);
  Cell(Rect(vw - 300, 240, 280, 56), CounterFill, 3);
  Icon(Rect(vw - 286, 249, 38, 38), "gem", Color(0.55f, 0.85f, 1, 1));
  _look._sCost.FontSize = 34;
  Shadowed(Rect(vw - 234, 240, 210, 56), NumText(_look._gemText, _display._gemsShown), _look._sCost,
           Color(1 - 0.4f * gp, 1 - 0.1f * gp, 1, 1), 3);

  ScaleAround({vw - 160, 200}, 1 + 0.08f * _display._coinPunch);
  Cell(Rect(vw - 300, 168, 280, 64), CounterFill, 3);
  Icon(Rect(vw - 288, 178, 44, 44), "coin", Palette::Coin);
  _look._sCost.FontSize = 40;
  Shadowed(Rect(vw - 234, 168, 210, 64), NumText(_look._coinText, _display._coinsShown), _look._sCost,
           Color::White(), 3);
  ScaleAround({vw - 160, 200}, 1);
}

void Game::DrawWorldTexts(float scale) const {
  if (!_fx) return;
  // World texts keep to the screen, which on a landscape screen is wider than the column,
  // and to the rows between the top dock and the bottom dock: a number never shows
  // through the interface or joins one of its captions.
  const Rect screen = ScreenRect();
  const float low = (_look._map.Lower().Apply(Vec2(0, DockTop)).y - _look._map.Upper().Offset.y) / scale;
  for (const Fx::FloatText& ft : _fx->Texts()) {
    if (ft.Max <= 0) continue;
    const Vec2 at = ToGui(ft.Pos, scale);
    const float half = 0.6f * float(std::max(FloorUnits, ft.Size));
    if (at.y - half < TopDockBottom || at.y + half > low) continue;
    const float k = ft.Life / ft.Max;
    const float alpha = k < 0.6f ? 1 : Clamp01((1 - k) / 0.4f);
    const float popK = ft.Crit ? 0.45f : 0.3f, popD = ft.Crit ? 0.18f : 0.12f;
    const float pop = 1 + popK * Clamp01(1 - ft.Life / popD);
    // Coin texts ("+12") always take the font, so they match the counter's digits.
    const bool plus = !ft.Text.empty() && ft.Text[0] == '+';
    if (!plus && Art::GlyphText(ft.Text)) {
      const Color c = ft.Color;
      const bool white = ft.Crit || c.r + c.g + c.b > 2.9f;
      const Color tint = white ? Color::White() : Color::Lerp(Color::White(), c.WithAlpha(1), 0.45f);
      DrawGlyphs(at, ft.Text, pop * float(ft.Size) * 1.2f, tint.WithAlpha(alpha), ft.Crit);
    } else {
      // The pop stretches the text rasterised at its resting size.
      const int rest = std::max(FloorUnits, ft.Size);
      _look._sFloat.FontSize = int(std::nearbyint(pop * float(rest)));
      _look._sFloat.RasterPx = float(rest) * _look._uiScale;
      // Kept on the screen: a duck at the room's edge still gets its whole line read.
      const float x = std::clamp(at.x - 220, screen.x, std::max(screen.x, screen.XMax() - 440));
      Outlined(Rect(x, at.y - 40, 440, 80), ft.Text, _look._sFloat, ft.Color.WithAlpha(ft.Color.a * alpha),
               2.5f);
    }
  }

  _look._sFloat.RasterPx = 0;

  _look._sBubble.RasterPx = 30 * _look._uiScale;
  for (const Fx::BubbleInfo& b : _fx->Bubbles()) {
    if (b.Life < 0) continue;
    const Vec2 at = ToGui(b.Pos + Vec3(0, std::min(b.Life, 0.3f), 0), scale);
    const float s = 1 + 0.25f * Clamp01(1 - b.Life / 0.15f);
    const float alpha = Clamp01(b.Life / 0.1f) * Clamp01(4 * (b.Max - b.Life));
    if (alpha <= 0) continue;
    _look._sBubble.FontSize = int(std::nearbyint(30 * s));
    const float w = std::max(160.f, Gui::CalcSize(_look._sBubble, b.Text).x + 36), h = 64 * s;
    // Inside the screen and below the top dock's captions, whatever the survivor's spot.
    const float bx = std::clamp(at.x - w / 2, screen.x + 6, std::max(screen.x + 6, screen.XMax() - w - 6));
    const float by = std::clamp(at.y - h / 2, TopDockBottom + 8, std::max(TopDockBottom + 8, std::min(low, screen.YMax()) - h - 20));
    const Rect bubble(bx, by, w, h);
    Round(Rect(bubble.x - 3, bubble.y - 3, w + 6, h + 6), UiInk.WithAlpha(alpha), 0.3f * h + 3);
    Round(bubble, Color(1, 1, 1, alpha), 0.3f * h);
    const float tail = std::clamp(at.x, bubble.x + 20, bubble.XMax() - 20);
    Box(Rect(tail - 8, bubble.YMax(), 16, 12), Color(1, 1, 1, alpha));
    const Color keep = _look._sBubble.TextColor;
    _look._sBubble.TextColor = UiInk.WithAlpha(alpha);
    const size_t first = Gui::DrawList().Quads().size();
    Gui::Label(bubble, b.Text, _look._sBubble);
    TextProbe::Note(first, b.Text, float(_look._sBubble.Size()));
    _look._sBubble.TextColor = keep;
  }
  _look._sBubble.RasterPx = 0;
}

void Game::DrawBossTimer(float vw) const {
  const float k = Clamp01(_bossState._bossT / 60);
  SideBar(vw, 300, Color(0.25f, 0.18f, 0.12f, 0.9f), Color(1, 0.35f + 0.45f * k, 0.2f + 0.15f * k, 1), k,
          "남은 시간 " + Fmt::Num(std::ceil(std::max(0.f, _bossState._bossT))) + "초");
  if (QuitButton(vw, QuitY)) Raise({CommandKind::LeaveMission, int(MissionKind::Boss)});
}

void Game::DrawBossStrength() const {
  // The bar rides on the boss, so it belongs to the world: panels and docks lie over it.
  if (const FireImp* boss = BossFire(); boss && boss->Alive) {
    const Vec2 a = ToGui(Vec3(boss->Pos.x, boss->Pos.y - 1.9f, 0), _look._uiScale);
    Cell(Rect(a.x - 200, a.y - 22, 400, 40), Color(0.2f, 0.1f, 0.08f, 0.9f), 3);
    const double d = boss->MaxHp > 0 ? std::clamp(boss->Hp / boss->MaxHp, 0.0, 1.0) : 0.0;
    Box(Rect(a.x - 197, a.y - 19, 394 * float(d), 34), Color(0.95f, 0.3f, 0.2f, 1));
    std::string line = "큰불 세기 " + Fmt::Fixed(100 * d, 0) + "%";
    if (_bossState._enraged) line += " · 화났다!";
    Label(Rect(a.x - 200, a.y - 22, 400, 40), line, _look._sTool, Color::White(), 22);
  }
}

void Game::DrawCutIn(float vw, float vh) const {
  const DisplayState::ShownCut& cut = _display._cutsShown.front();
  const float t = _display._cutShowT;
  const float a = Clamp01((cut.Dur - t) / 0.2f) * Clamp01(t / 0.08f);
  const float p = 1 + 1.6f * std::max(0.f, 0.25f - t);
  const float flash = 0.45f * Comfort::MotionScale() * (1 - t / 0.15f);
  if (cut.Flash && t < 0.15f && flash > 0) Box(ScreenRect(), Color(1, 1, 1, flash));

  const float h = p * (cut.Flash ? 170.f : 120.f);
  // Below the floor banner while that is up, so the two never cover each other.
  const bool banner = !_cycle._bigBanner.empty() &&
                      (_cycle._state == State::FloorClear || _cycle._state == State::ChapterClear);
  const float cy = vh * (banner ? 0.54f : 0.42f);
  const float y = cy - h / 2;
  // The strip runs across the whole screen, past the column on a landscape one.
  const Rect screen = ScreenRect();
  Box(Rect(screen.x, y - 6, screen.w, h + 12), UiInk.WithAlpha(0.9f * a));
  Box(Rect(screen.x, y, screen.w, h), cut.Col.WithAlpha(0.95f * a));

  if (cut.Icon) {
    const float side = p * (cut.Flash ? 220.f : 170.f);
    const Color before = Gui::GetColor();
    Gui::SetColor(Color(1, 1, 1, a) * before);
    Gui::DrawSprite(Rect(vw / 2 - side / 2, y - 10 - side, side, side), *cut.Icon, true);
    Gui::SetColor(before);
  }

  const int size = _look._sBanner.FontSize;
  _look._sBanner.FontSize = int(std::nearbyint(p * (cut.Flash ? 62.f : 48.f)));
  _look._sBanner.RasterPx = (cut.Flash ? 62.f : 48.f) * _look._uiScale;
  Shadowed(Rect(0, y, vw, h), cut.Text, _look._sBanner, Color(1, 1, 1, a), 3);
  _look._sBanner.FontSize = size;
  _look._sBanner.RasterPx = 0;
}

}  // namespace sb
