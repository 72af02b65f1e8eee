// The boss screens: the start menu from the dock, the win panel with its reward, and
// the result panel after a retreat or a lost race against the clock.
#include <algorithm>
#include <string>

#include "base/config.h"
#include "base/fmt.h"
#include "base/themes.h"
#include "core/game.h"
#include "presentation/art.h"

namespace sb {

namespace {

constexpr Color Sand{1, 0.86f, 0.55f, 1};
constexpr Color AdPink{0.95f, 0.45f, 0.62f, 1};
constexpr Color Grey{0.7f, 0.66f, 0.62f, 1};
constexpr Color GemBlue{0.55f, 0.85f, 1, 1};

// One tinted shape in the fractions (x, y, w, h) of r.
void Shape(Rect r, const SpritePtr& s, Color c, float x, float y, float w, float h) {
  const Color before = Gui::GetColor();
  // Multiplying by the current colour keeps a tint or fade the caller has set. The old colour is
  // put back afterwards, so one shape's colour never leaks into the next draw.
  Gui::SetColor(c * before);
  Gui::DrawSprite(Rect(r.x + x * r.w, r.y + y * r.h, w * r.w, h * r.h), *s, false);
  Gui::SetColor(before);
}

}  // namespace

// Tries the picture of this level's chapter boss first, then the general "fire_boss" picture, and
// builds the flame from tinted shapes only when neither loads. The boss therefore shows even
// without its art.
void Game::DrawBossPicture(Rect r) const {
  const std::string name = "boss_" + std::to_string(Themes::ForChapter(_bossState._bossLv).Boss) + "_0";
  SpritePtr sp = Art::Load(name);
  if (!sp) sp = Art::Load("fire_boss");
  if (sp) {
    Gui::DrawSprite(r, *sp, true);
    return;
  }
  // A big grumpy flame of shapes: glow, body, tongues, a hot core and two eyes.
  const SpritePtr& c = Art::Circle();
  const SpritePtr& t = Art::Triangle();
  const Color red{0.93f, 0.3f, 0.14f, 1}, orange{1, 0.55f, 0.18f, 1}, yellow{1, 0.85f, 0.35f, 1};
  // Later shapes cover earlier ones, so the order runs from back to front: glow, red, orange,
  // yellow, eyes, mouth. The glow starts at -0.1 and is 1.2 wide, so it spills a tenth of r past
  // each side.
  Shape(r, Art::Glow(), Color(1, 0.55f, 0.2f, 0.55f), -0.1f, -0.05f, 1.2f, 1.15f);
  Shape(r, t, red, 0.2f, 0.0f, 0.6f, 0.62f);
  Shape(r, t, red, 0.06f, 0.22f, 0.36f, 0.46f);
  Shape(r, t, red, 0.58f, 0.18f, 0.36f, 0.5f);
  Shape(r, c, red, 0.12f, 0.36f, 0.76f, 0.6f);
  Shape(r, t, orange, 0.3f, 0.22f, 0.4f, 0.46f);
  Shape(r, c, orange, 0.22f, 0.48f, 0.56f, 0.44f);
  Shape(r, c, yellow, 0.32f, 0.62f, 0.36f, 0.28f);
  for (float x : {0.34f, 0.56f}) {
    Shape(r, c, Color::White(), x, 0.5f, 0.12f, 0.12f);
    // The pupil is half as wide as the white and lies inside it: for the left eye it spans 0.375
    // to 0.435 within 0.34 to 0.46.
    Shape(r, c, Color(0.2f, 0.1f, 0.08f, 1), x + 0.035f, 0.535f, 0.06f, 0.06f);
  }
  Shape(r, c, Color(0.45f, 0.12f, 0.06f, 1), 0.44f, 0.7f, 0.12f, 0.07f);
}

namespace {
// Never "100 %": a boss that is still burning was not put out.
double DealtShown(double dealt) { return std::clamp(100 * dealt, 0.0, 99.0); }
}  // namespace

// Takes the dealt damage as a fraction, not a percentage: 0.5 reads as 50, and 1.0 is held at 99
// by the clamp.
std::string Game::BossDealtLine(double dealt) {
  return "큰불을 " + Fmt::Fixed(DealtShown(dealt), 0) + "%까지 껐어요";
}

std::string_view Game::BossAdvice(double dealt) {
  const double d = DealtShown(dealt);
  if (d >= 85) return "깃털 하나 차이! 조금만 더!";
  if (d >= 60) return "조금만 더 키우면 이겨요";
  return "층을 더 올라가며 쑥쑥 키우고 와요";
}

void Game::DrawBossMenu(float vw, float vh) const {
  const Rect panel(40, 0.16f * vh, vw - 80, 1080);
  const float p = panel.y;
  // A true result from the frame closes the menu. Returning at once keeps the start button from
  // being handled in the same pass.
  if (PanelFrame(panel, 0.5f, "대형 화재 출동", Color(0.8f, 0.25f, 0.18f, 1), 46)) {
    _ui._bossMenu = false;
    return;
  }
  const Rect frame(vw / 2 - 220, p + 100, 440, 400);
  Round(frame, Color(1, 0.82f, 0.62f, 1), 40);
  // The 340 square picture is centred in the 440 by 400 frame, which leaves 50 at the sides and 30
  // above and below.
  DrawBossPicture(Rect(vw / 2 - 170, frame.y + 30, 340, 340));

  Label(Rect(panel.x, p + 510, panel.w, 56),
        "Lv." + std::to_string(_bossState._bossLv) + "  " + Themes::BuildingNameOf(_bossState._bossLv) +
            " 옥상 큰불",
        _look._sTool, UiInk, 36);
  Label(Rect(panel.x, p + 576, panel.w, 50), "60초 안에 끄기! 반쯤 끄면 화내요", _look._sTool,
        UiInk.WithAlpha(0.8f), 28);

  const Rect reward(100, p + 680, vw - 200, 90);
  Cell(reward, Color(0.88f, 0.95f, 1, 1), 3);
  Icon(Rect(reward.x + 24, reward.y + 17, 56, 56), "gem", GemBlue);
  Label(Rect(reward.x + 80, reward.y, reward.w - 100, reward.h),
        "진압 보상  [gem] +" + std::to_string(Config::BossGems), _look._sTool, UiInk, 32);
  Label(Rect(panel.x, p + 780, panel.w, 40), "실패해도 잃는 건 없어요", _look._sTool, UiInk.WithAlpha(0.6f), 24);

  // Grey while another mission, a prestige or the loading screen is under way: the
  // command would only be refused.
  const bool free = SideModeFree() && _cycle._state == State::Playing;
  // The button call must stay left of the "free" test. With the two swapped, the short-circuit
  // would skip the call and the grey button would not be drawn at all while something else is
  // under way.
  if (PanelButton(Rect(80, p + 880, vw - 160, 150), "출동!", free ? Color(0.92f, 0.35f, 0.24f, 1) : Grey,
                  Color::White(), 52) &&
      free) {
    _ui._bossMenu = false;
    Raise({CommandKind::StartMission, int(MissionKind::Boss)});
  }
}

void Game::DrawBossWin(float vw, float vh) const {
  // The rest is laid out from the rectangle PanelCard returns, not from the one passed in, so the
  // contents stay with the card.
  const Rect panel = PanelCard(Rect(60, 0.34f * vh, vw - 120, 520), 0.35f);
  const float top = panel.y;
  Label(Rect(panel.x, top + 28, panel.w, 64),
        "대형 화재 Lv." + std::to_string(_bossState._bossWinLv) + " 진압!", _look._sTool,
        Color(0.85f, 0.35f, 0.2f, 1), 44);
  Label(Rect(panel.x, top + 96, panel.w, 44), "옥상이 다시 반짝반짝해졌어요", _look._sTool, UiInk.WithAlpha(0.75f),
        26);
  const std::string base = std::to_string(Config::BossGems);
  Icon(Rect(vw / 2 - 150, top + 180, 90, 90), "gem", GemBlue);
  Label(Rect(vw / 2 - 50, top + 160, 240, 130), "+" + base, _look._sValue, Color(0.25f, 0.55f, 0.85f, 1), 72);

  // Two equal buttons with 20 at each edge and 20 between them. In a card 600 wide each is 270:
  // the first spans 20 to 290, the second 310 to 580.
  const float w = (panel.w - 60) / 2;
  if (PanelButton(Rect(panel.x + 20, top + 370, w, 120), "받기\n[gem] +" + base, Sand, UiInk, 30)) {
    // The number is the multiple of the reward, not the gem amount, so 1 and 3 must agree with
    // what the two button labels promise.
    Raise({CommandKind::ClaimBoss, 1});
    return;
  }
  if (PanelButton(Rect(panel.x + 40 + w, top + 370, w, 120),
                  "[ad] X3\n[gem] +" + std::to_string(3 * Config::BossGems), AdPink, Color::White(), 30))
    Raise({CommandKind::ClaimBoss, 3});
}

void Game::DrawBossResult(float vw, float vh) const {
  const Rect panel = PanelCard(Rect(60, 0.3f * vh, vw - 120, 560), 0.45f);
  const float top = panel.y;
  // Retreating and running out of time share this panel; only the heading differs. The dealt share
  // and the advice below are shown for both.
  Label(Rect(panel.x, top + 26, panel.w, 64),
        _bossState._bossQuit ? "작전상 후퇴! 다음엔 이긴다" : "앗 뜨거! 큰불이 버텼어요", _look._sTool,
        Color(0.85f, 0.3f, 0.2f, 1), 40);
  Label(Rect(panel.x, top + 100, panel.w, 50), BossDealtLine(_bossState._bossDealt), _look._sTool, UiInk, 32);
  Label(Rect(panel.x, top + 152, panel.w, 44), BossAdvice(_bossState._bossDealt), _look._sTool,
        Color(0.75f, 0.4f, 0.3f, 1), 26);
  // A copy, because the tips need upper-left alignment and changing the shared style would shift
  // other labels that use it.
  GuiStyle tips = _look._sTool;
  tips.Alignment = TextAnchor::UpperLeft;
  Label(Rect(90, top + 214, panel.w - 60, 190),
        "· 아래 물폭탄 카드로 수압·분사 속도 올리기\n· 장비함에서 같은 별끼리 퐁 합치기\n· 다음 지방 "
        "출동으로 봄 씨앗 강화",
        tips, UiInk, 26);

  const float w = (panel.w - 60) / 2;
  if (PanelButton(Rect(panel.x + 20, top + 420, w, 110), "다시 도전!", UiAccent, Color::White(), 32)) {
    // A retry closes this result first and then raises the same start command as the boss menu.
    // The return leaves the second button out of this pass, so the result is not closed twice.
    Raise({CommandKind::CloseBossResult});
    Raise({CommandKind::StartMission, int(MissionKind::Boss)});
    return;
  }
  if (PanelButton(Rect(panel.x + 40 + w, top + 420, w, 110), "돌아가기", Sand, UiInk, 32))
    Raise({CommandKind::CloseBossResult});
}

}  // namespace sb
