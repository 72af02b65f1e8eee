// The meta panels: the sleep screen, the showcase's gallery bar and the loading screen.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"
#include "platform/os.h"
#include "platform/time.h"
#include "presentation/art.h"
#include "presentation/palette.h"

namespace sb {

namespace {

constexpr Color ShowcaseSand{0.98f, 0.86f, 0.55f, 1};

// A running duck made of shapes, for when the loading animation has no pictures:
// body, head, beak, helmet and two feet that swap every frame of the run.
void ShapeDuck(Rect r, int frame, float a) {
  const Color before = Gui::GetColor();
  const auto disc = [&](float x, float y, float w, float h, Color c) {
    Gui::SetColor(c.WithAlpha(c.a * a) * before);
    Gui::DrawSprite(Rect(r.x + x * r.w, r.y + y * r.h, w * r.w, h * r.h), *Art::Circle(), false);
  };
  const float step = (frame & 1) ? 0.06f : -0.06f;
  disc(0.30f + step, 0.80f, 0.16f, 0.10f, Palette::Beak);
  disc(0.48f - step, 0.80f, 0.16f, 0.10f, Palette::Beak);
  disc(0.18f, 0.40f, 0.60f, 0.44f, Palette::Duck);
  disc(0.46f, 0.14f, 0.36f, 0.36f, Palette::Duck);
  disc(0.76f, 0.30f, 0.16f, 0.09f, Palette::Beak);
  disc(0.66f, 0.24f, 0.06f, 0.06f, Color(0.15f, 0.1f, 0.08f, 1));
  disc(0.44f, 0.08f, 0.40f, 0.20f, Palette::Helmets[0]);
  disc(0.14f, 0.50f, 0.22f, 0.16f, Color(0.95f, 0.8f, 0.25f, 1));  // the wing
  Gui::SetColor(before);
}

}  // namespace

void Game::DrawSleep(float vw, float canvasH) const {
  // The whole screen from its top: where the canvas folds (a landscape screen) the
  // screen is laid out on the height it shows, so the clock and the slider stay in view.
  UseCanvas(_look._map.Upper());
  const float vh = std::min(canvasH, _look._map.Visible());
  const float st = _sleepState._sleepT;
  const float dx = 40 * std::sin(0.05f * st), dy = 60 * std::sin(0.037f * st + 1);
  Box(ScreenRect(), Color(0, 0, 0, 1));

  // The texts change a few times a minute at most: each is rebuilt only when it does.
  const int64_t minute = Os::LocalTicks() / (60 * Os::TicksPerSecond);
  if (_look._sleepClockText.Stale(double(minute)))
    _look._sleepClockText.Text = Os::LocalClockText().substr(0, 5);
  Label(Rect(dx, 180 + dy, vw, 150), _look._sleepClockText.Text, _look._sBanner, Color(1, 1, 1, 0.5f), 110);
  Label(Rect(dx, 330 + dy, vw, 50), StageText(), NoWrap(), Color(1, 1, 1, 0.55f), 26);

  const Vec2 c(vw / 2 + dx, 0.45f * vh + dy);
  const Color before = Gui::GetColor();
  Gui::SetColor(Color(1, 0.85f, 0.55f, 0.1f) * before);
  Gui::DrawSprite(Rect(c.x - 300, c.y - 300, 600, 600), *Art::Circle(), false);
  Gui::SetColor(before);
  const int frame = int(7 * float(Time::RealNow())) & 3;
  static const std::array<std::string, 4> work = {"ui/sleep_work_0", "ui/sleep_work_1", "ui/sleep_work_2",
                                                  "ui/sleep_work_3"};
  const Rect pic(c.x - 230, c.y - 165, 460, 330);
  if (const SpritePtr sp = Art::Load(work[size_t(frame)])) {
    Gui::SetColor(Color(1, 1, 1, 0.85f) * before);
    Gui::DrawSprite(pic, *sp, true);
    Gui::SetColor(before);
  } else {
    // No pictures: the running duck of the loading screen keeps the squad's shift.
    ShapeDuck(Rect(c.x - 130, c.y - 130, 260, 260), frame, 0.85f);
  }

  const float below = c.y + 220;
  if (_look._sleepCoinText.Stale(_sleepState._sleepGot))
    _look._sleepCoinText.Text = "[coin] +" + Fmt::Num(_sleepState._sleepGot);
  Label(Rect(dx, below, vw, 70), _look._sleepCoinText.Text, NoWrap(), Color(1, 0.85f, 0.45f, 0.8f), 40);
  const double lineKey = double(_sleepState._sleepKills) * 1e7 + std::floor(std::max(0.f, st));
  if (_look._sleepLineText.Stale(lineKey))
    _look._sleepLineText.Text = "끈 불 " + std::to_string(_sleepState._sleepKills) + "개  ·  " + SleepClock(st);
  Label(Rect(dx, below + 76, vw, 50), _look._sleepLineText.Text, NoWrap(), Color(1, 1, 1, 0.55f), 26);
  const float battery = Os::Battery();
  if (battery >= 0) {
    const double pct = std::round(100.0 * std::min(1.f, battery));
    if (_look._sleepBatteryText.Stale(pct)) _look._sleepBatteryText.Text = "배터리 " + Fmt::Fixed(pct, 0) + "%";
    Label(Rect(dx, below + 130, vw, 44), _look._sleepBatteryText.Text, NoWrap(), Color(1, 1, 1, 0.35f), 22);
  }

  // The wake slider, in the track's own x (0 at its left end).
  const float g = WakeTrack(vw);
  const Rect track((vw - g) / 2, vh - 260, g, WakeKnob);
  Round(track, Color(0.13f, 0.13f, 0.14f, 1), 55);
  Label(track, "밀어서 깨우기  >>", NoWrap(), Color(1, 1, 1, 0.4f), 26);
  const Rect knob(track.x + std::max(0.f, _ui._wakeKnob), track.y, WakeKnob, WakeKnob);
  Round(knob, Color(0.78f, 0.66f, 0.36f, 1), 55);
  if (const SpritePtr duck = Art::Load("duck/duck0_smile"))
    Gui::DrawSprite(knob, *duck, true);
  else
    ShapeDuck(Rect(knob.x + 14, knob.y + 10, 82, 82), 0, 1);

  Event& ev = Event::Current();
  if (!ev.IsPointer()) return;
  const Vec2 m = ev.MousePosition();
  const float x = m.x - track.x;
  if (ev.Type == EventType::MouseDown) {
    if (m.y >= track.y && m.y <= track.YMax()) WakeDown(x);
  } else if (ev.Type == EventType::MouseDrag) {
    WakeDrag(x, vw);
  } else {
    WakeUp(vw);
  }
  ev.Use();
}
// --- The wake slider: its release or a full drag raises Wake ------------------------

void Game::WakeDown(float x) const {
  const float knob = std::max(0.f, _ui._wakeKnob);
  if (x < knob || x > knob + WakeKnob) return;
  _ui._wakeKnob = knob;
  _ui._wakeGrab = x - knob;
}

void Game::WakeDrag(float x, float vw) const {
  if (_ui._wakeKnob < 0) return;
  const float travel = std::max(1.f, WakeTravel(vw));
  _ui._wakeKnob = std::clamp(x - _ui._wakeGrab, 0.f, travel);
  if (_ui._wakeKnob > 0.98f * travel) {
    _ui._wakeKnob = -1;  // let go: the wake is on its way
    Raise({CommandKind::Wake});
  }
}

void Game::WakeUp(float vw) const {
  if (_ui._wakeKnob < 0) return;
  const float travel = std::max(1.f, WakeTravel(vw));
  const bool wake = _ui._wakeKnob > 0.85f * travel;
  _ui._wakeKnob = -1;
  if (wake) Raise({CommandKind::Wake});
}

void Game::DrawShowcase(float vw) const {
  const std::vector<Tool>& order = Tools::DexOrder();
  if (order.empty()) return;
  const Tool t = order[size_t(std::clamp(_showcaseState._showTool, 0, int(order.size()) - 1))];
  // Below the whole top bar (counters, the top dock, the camera row and the replay
  // badge), so the bar covers none of them.
  const float y = ShowcaseBarY;
  Cell(Rect(16, y, vw - 32, 150), Color(0.25f, 0.19f, 0.15f, 0.9f), 4);
  if (_look._showTitle.Stale(double(int(t) * 100 + _showcaseState._showTier)))
    // The tier's label, its stars a little apart: drawn glyphs reach past their
    // measured width by the style's padding and would touch the first star.
    _look._showTitle.Text = "이펙트 전시관 · " + Tools::Get(t).Name + " " +
                      std::string(Tiers::Majors[size_t(Tiers::Major(_showcaseState._showTier))]) + "  " +
                      Tiers::StarIcons(Tiers::Minor(_showcaseState._showTier));
  Label(Rect(26, y + 6, vw - 52, 64), _look._showTitle.Text, NoWrap(), Tiers::Color(_showcaseState._showTier),
        38);

  static constexpr std::array<std::string_view, 5> Captions = {"◀ 무기", "무기 ▶", "별 ▼", "별 ▲", "끝내기"};
  const float bw = (vw - 52 - 40) / 5;
  for (int i = 0; i < 5; ++i) {
    const Rect b(26 + float(i) * (bw + 10), y + 74, bw, 64);
    const bool end = i == 4;
    if (!PanelButton(b, Captions[size_t(i)], end ? UiAccent : ShowcaseSand, end ? Color::White() : UiInk, 28))
      continue;
    static constexpr int ToolStep[4] = {-1, 1, 0, 0}, TierStep[4] = {0, 0, -1, 1};
    if (i < 4)
      Raise({CommandKind::ShowcaseStep, ToolStep[i], TierStep[i]});
    else
      Raise({CommandKind::ShowcaseEnd});
  }
}

float Game::LoadCover() const {
  if (_display._loadT <= 0) return 0;
  return Clamp01(4 * _display._loadT) * Clamp01((LoadTime - _display._loadT) / 0.12f + 0.6f);
}

void Game::DrawLoading(float vw, float vh) const {
  const float t = float(Time::RealNow());
  const float lt = _display._loadT;
  const float a = LoadCover();
  const Rect screen = ScreenRect();
  Box(screen, Color(0.98f, 0.9f, 0.7f, a));
  const float ground = 0.56f * vh + 150;
  const float done = Clamp01(1 - lt / LoadTime);
  // The building the squad runs to, smoke over its roof, on the right of the street.
  const Rect house(vw - 330, ground - 430, 270, 430);
  Box(Rect(house.x - 14, house.y - 26, house.w + 28, 30), Color(0.55f, 0.3f, 0.22f, a));
  Box(house, Color(0.86f, 0.62f, 0.46f, a));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      const bool lit = (row + col + int(3 * t)) % 4 == 0;
      Box(Rect(house.x + 26 + 84 * float(col), house.y + 26 + 86 * float(row), 50, 56),
          lit ? Color(1, 0.6f, 0.2f, a) : Color(0.55f, 0.72f, 0.85f, a));
    }
  Box(Rect(house.x + 95, ground - 80, 80, 80), Color(0.45f, 0.26f, 0.18f, a));
  const Color before = Gui::GetColor();
  for (int k = 0; k < 3; ++k) {
    // One disc each: see-through rounded boxes would show their seams.
    const float rise = std::fmod(0.6f * t + 0.33f * float(k), 1.f);
    const float side = 40 + 50 * rise;
    Gui::SetColor(Color(0.55f, 0.5f, 0.48f, 0.5f * a * (1 - rise)) * before);
    Gui::DrawSprite(Rect(house.x + 150 + 30 * rise - side / 2, house.y - 40 - 160 * rise - side / 2, side, side),
                    *Art::Circle(), false);
  }
  Gui::SetColor(before);
  Box(Rect(screen.x, ground, screen.w, 10), Color(0.75f, 0.55f, 0.35f, a));

  const int frame = int(12 * t) & 3;
  // The duck runs from the left edge to the building's door as the screen goes.
  const float x = -260 + (house.x - 120 + 260) * done;
  const Rect duck(x, 0.56f * vh - 110 - 10 * std::fabs(std::sin(24 * t)), 260, 260);
  static const std::array<std::string, 4> names = {"ui/load_run_0", "ui/load_run_1", "ui/load_run_2",
                                                   "ui/load_run_3"};
  if (const SpritePtr sp = Art::Load(names[size_t(frame)])) {
    const Color before = Gui::GetColor();
    Gui::SetColor(Color(1, 1, 1, a) * before);
    Gui::DrawSprite(duck, *sp, true);
    Gui::SetColor(before);
  } else {
    ShapeDuck(duck, frame, a);
  }
  Label(Rect(0, 0.56f * vh + 190, vw, 70), _display._loadLine, _look._sTool, UiInk.WithAlpha(a), 36);
  const Rect bar(140, ground + 140, vw - 280, 30);
  Round(bar, UiInk.WithAlpha(0.25f * a), 15);
  Round(Rect(bar.x + 4, bar.y + 4, std::max(22.f, (bar.w - 8) * done), bar.h - 8), Color(0.95f, 0.45f, 0.25f, a), 11);
}

}  // namespace sb
