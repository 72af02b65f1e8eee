// The sound and settings panel behind the top bar's sound button: the music and
// effect volumes, the comfort options (shaking and flashing, floating numbers, the
// number notation) and the save code to carry a run to another device.
//
// The volumes live in Sfx and the comfort options in Comfort; both store each change
// at once. The panel only draws them and turns presses into commands (Volume, Comfort,
// CopyCode, PasteCode, ApplyImport), carried out at the frame's Step.
#include <algorithm>
#include <array>
#include <string_view>

#include "base/comfort.h"
#include "core/game.h"
#include "platform/store.h"
#include "platform/time.h"
#include "presentation/sfx.h"

namespace sb {

namespace {

constexpr Color TrackFill{0.8f, 0.74f, 0.66f, 1};
constexpr Color MusicFill{0.45f, 0.7f, 0.98f, 1};
constexpr Color EffectFill{1, 0.7f, 0.35f, 1};
constexpr Color OptionOff{0.93f, 0.89f, 0.82f, 1};
constexpr Color OptionOn{0.45f, 0.7f, 0.98f, 1};
constexpr Color CodeFill{1, 0.86f, 0.55f, 1};

// The comfort rows: a name and the choices, in the order of their setting's values.
struct ComfortRow {
  std::string_view Name;
  std::array<std::string_view, 3> Choices;
  int Count;
};
constexpr std::array<ComfortRow, 3> ComfortRows = {{
    {"흔들림·번쩍임", {"보통", "약하게", "끄기"}, 3},
    {"떠오르는 숫자", {"전부", "조금", "끄기"}, 3},
    {"큰 수 표기", {"1.23c", "1.23e9", ""}, 2},
}};

int ComfortValue(int row) {
  switch (row) {
    case 0:
      return int(Comfort::Motion());
    case 1:
      return int(Comfort::Numbers());
    default:
      return int(Comfort::Notes());
  }
}

}  // namespace

Rect Game::SoundPanelRect(float vw, float vh) { return Rect(60, 0.2f * vh, vw - 120, SoundPanelH); }

void Game::DrawSoundPanel(float vw, float vh) const {
  const Rect p = SoundPanelRect(vw, vh);
  if (PanelFrame(p, 0.5f, "소리", UiInk, 44)) {
    _ui._soundOpen = false;
    _ui._volDrag = -1;
    return;
  }
  const float w = vw - 220;
  Event& ev = Event::Current();
  const Vec2 m = ev.MousePosition();

  for (int i = 0; i < 2; ++i) {
    const float row = p.y + 120 + 140 * float(i);
    const float track = row + 66;

    // Input first, so the knob is drawn where this event leaves it.
    if (ev.Type == EventType::MouseDown && m.x >= 80 && m.x <= w + 140 && m.y >= track - 40 &&
        m.y <= track + 62)
      _ui._volDrag = i;
    if (_ui._volDrag == i && (ev.Type == EventType::MouseDown || ev.Type == EventType::MouseDrag)) {
      // The slider follows the finger; the frame's last position is the one kept.
      _ui._volShown[size_t(i)] = Clamp01((m.x - 110) / w);
      RaiseLatest({CommandKind::Volume, i, ToMillionths(_ui._volShown[size_t(i)])});
      ev.Use();
    }

    // Muted music reads 0; without any music the slider still shows the stored volume.
    const bool muted = _sfx && _sfx->BgmVoice() && !_sfx->BgmOn();
    const float stored = !_sfx ? 0 : i == 0 ? (muted ? 0 : _sfx->BgmVol()) : _sfx->SfxVol();
    // While dragged, the knob is where the finger put it, before the Step takes it.
    const float shown = _ui._volDrag == i ? _ui._volShown[size_t(i)] : stored;
    GuiStyle st = NoWrap();
    st.Alignment = TextAnchor::MiddleLeft;
    Label(Rect(90, row, 400, 50), i == 0 ? "배경음" : "효과음", st, UiInk, 30);
    st.Alignment = TextAnchor::MiddleRight;
    Label(Rect(p.XMax() - 330, row, 300, 50), VolumeText(i, shown), st, UiInk.WithAlpha(0.7f), 28);
    st.Alignment = TextAnchor::MiddleCenter;
    Round(Rect(110, track, w, 22), TrackFill, 11);
    if (shown > 0)
      Round(Rect(110, track, std::max(22.f, w * shown), 22), i == 0 ? MusicFill : EffectFill, 11);
    const float kx = 110 + w * shown;
    Round(Rect(kx - 30, track + 11 - 30, 60, 60), UiInk, 30);
    Round(Rect(kx - 25, track + 11 - 25, 50, 50), Color::White(), 25);
  }
  if (ev.Type == EventType::MouseUp && _ui._volDrag >= 0) {
    _ui._volDrag = -1;
    if (_sfx) _sfx->PlayInterface(Sfx::Coin, 0.6f);
    ev.Use();
  }

  DrawComfortRows(p);
  DrawSaveCodeRow(p);
}

void Game::DrawComfortRows(Rect p) const {
  const float top = p.y + 420;
  const float nameW = std::min(300.f, 0.36f * p.w);
  GuiStyle st = NoWrap();
  for (int r = 0; r < int(ComfortRows.size()); ++r) {
    const ComfortRow& row = ComfortRows[size_t(r)];
    const float y = top + 100 * float(r);
    st.Alignment = TextAnchor::MiddleLeft;
    Label(Rect(p.x + 30, y, nameW, 80), row.Name, st, UiInk, 28);
    st.Alignment = TextAnchor::MiddleCenter;
    const float x0 = p.x + 30 + nameW, span = p.XMax() - 30 - x0;
    const float bw = (span - 10 * float(row.Count - 1)) / float(row.Count);
    const int current = ComfortValue(r);
    for (int c = 0; c < row.Count; ++c) {
      const Rect b(x0 + float(c) * (bw + 10), y + 6, bw, 68);
      const bool on = c == current;
      if (PanelButton(b, row.Choices[size_t(c)], on ? OptionOn : OptionOff, on ? Color::White() : UiInk,
                      26) &&
          !on)
        Raise({CommandKind::Comfort, r, c});
    }
  }
}

void Game::DrawSaveCodeRow(Rect p) const {
  const float y = p.y + 730;
  GuiStyle st = NoWrap();
  st.Alignment = TextAnchor::MiddleLeft;
  Label(Rect(p.x + 30, y, p.w - 60, 50), "저장 코드 · 다른 기기로 옮기기", st, UiInk, 28);
  st.Alignment = TextAnchor::MiddleCenter;
  const float half = (p.w - 70) / 2;
  if (PanelButton(Rect(p.x + 30, y + 56, half, 84), "코드 복사", CodeFill, UiInk, 28))
    Raise({CommandKind::CopyCode});
  if (PanelButton(Rect(p.x + 40 + half, y + 56, half, 84), "코드 넣기", CodeFill, UiInk, 28))
    Raise({CommandKind::PasteCode});
  // What the last copy or paste did, for a few seconds.
  if (!_saveCode._codeNote.empty() && Time::RealNow() < _saveCode._codeNoteUntil)
    Label(Rect(p.x + 30, y + 150, p.w - 60, 44), _saveCode._codeNote, st, UiInk.WithAlpha(0.75f), 24);
}

void Game::DrawImportConfirm(float vw, float vh) const {
  const Rect p = PanelCard(Rect(80, 0.34f * vh, vw - 160, 420), 0.55f);
  GuiStyle st = NoWrap();
  st.WordWrap = true;
  st.Alignment = TextAnchor::MiddleCenter;
  Label(Rect(p.x + 20, p.y + 24, p.w - 40, 70), "이 코드로 바꿀까요?", st, UiInk, 38);
  Label(Rect(p.x + 30, p.y + 100, p.w - 60, 130),
        "지금 기록은 따로 보관하고, 게임을 다시 켜면\n코드의 기록으로 이어져요", st, UiInk.WithAlpha(0.75f),
        26);
  const float half = (p.w - 60) / 2;
  if (PanelButton(Rect(p.x + 20, p.y + 270, half, 110), "바꾸기", UiAccent, Color::White(), 32))
    Raise({CommandKind::ApplyImport});
  if (PanelButton(Rect(p.x + 40 + half, p.y + 270, half, 110), "그대로 두기", CodeFill, UiInk, 30))
    Raise({CommandKind::CancelImport});
}

const std::string& Game::VolumeText(int slider, float v) const {
  CachedText& slot = _look._volText[size_t(slider) % _look._volText.size()];
  const double key = double(std::lround(100 * Clamp01(v)));
  if (slot.Stale(key)) slot.Text = std::to_string(long(key));
  return slot.Text;
}

}  // namespace sb
