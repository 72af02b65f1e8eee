// Interface text: the styles and the font, and the label helpers every panel uses.
//
// Text is always shrunk before it overflows its box, never clipped: a long Korean
// caption on a narrow phone gets smaller, not cut. Sizes passed in are nominal; the
// font is drawn 1.2 times larger, so the numbers match the layout's look on a phone.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "presentation/art.h"
#include "presentation/palette.h"
#include "ui/text_probe.h"

namespace sb {

namespace {

GuiStyle MakeStyle(const FontPtr& font, int size, TextAnchor align, bool wrap) {
  GuiStyle s = GuiStyle::Default();
  s.TextColor = Color::White();
  if (font) s.Font = font;
  s.FontSize = size;
  s.Bold = true;
  s.Alignment = align;
  s.WordWrap = wrap;
  return s;
}

// Restores a style's colour and clipping when a helper leaves.
struct StyleKeep {
  GuiStyle& st;
  Color color = st.TextColor;
  TextClipping clip = st.Clip;
  TextAnchor align = st.Alignment;
  bool wrap = st.WordWrap;
  int size = st.FontSize;
  ~StyleKeep() {
    st.TextColor = color;
    st.Clip = clip;
    st.Alignment = align;
    st.WordWrap = wrap;
  }
};

// While a piece pulses (drawn through a matrix scaled around a point), its text is
// rasterised at its resting size and stretched: a new pixel size every frame would
// mean a new rasterisation every frame.
struct RasterLock {
  GuiStyle& st;
  float keep;
  RasterLock(GuiStyle& s, float restScale) : st(s), keep(s.RasterPx) {
    if (std::fabs(Gui::Matrix().Scale - restScale) > 1e-5f * restScale) st.RasterPx = float(st.Size()) * restScale;
  }
  ~RasterLock() { st.RasterPx = keep; }
};

}  // namespace

// Without icon pictures each token still reads as what it is: a yellow star, a gold
// coin, a blue gem, a green seed, a brown acorn, a play sign for instant rewards.
void Game::TokenShape(int token, Rect r, float alpha) {
  const Color before = Gui::GetColor();
  const auto draw = [&](const SpritePtr& sp, Rect q, Color c) {
    Gui::SetColor(c.WithAlpha(c.a * alpha) * before);
    Gui::DrawSprite(q, *sp, false);
  };
  const auto inset = [&](float k) { return Rect(r.x + r.w * k, r.y + r.h * k, r.w * (1 - 2 * k), r.h * (1 - 2 * k)); };
  switch (token) {
    case 0:  // gem
      draw(Art::Circle(), inset(0.1f), Color(0.3f, 0.6f, 0.95f, 1));
      draw(Art::Circle(), inset(0.22f), Color(0.6f, 0.88f, 1, 1));
      draw(Art::Circle(), Rect(r.x + r.w * 0.32f, r.y + r.h * 0.28f, r.w * 0.18f, r.h * 0.18f), Color::White());
      break;
    case 1:  // coin
      draw(Art::Circle(), inset(0.08f), Color(0.85f, 0.55f, 0.1f, 1));
      draw(Art::Circle(), inset(0.18f), Palette::Coin);
      break;
    case 2:  // seed, with a dark rim so it stands out on a green button as well
      draw(Art::Circle(), Rect(r.x + r.w * 0.16f, r.y + r.h * 0.05f, r.w * 0.68f, r.h * 0.9f), Color(0.16f, 0.24f, 0.1f, 1));
      draw(Art::Circle(), Rect(r.x + r.w * 0.22f, r.y + r.h * 0.12f, r.w * 0.56f, r.h * 0.76f), Color(0.45f, 0.75f, 0.3f, 1));
      draw(Art::Circle(), Rect(r.x + r.w * 0.36f, r.y + r.h * 0.24f, r.w * 0.14f, r.h * 0.2f), Color(1, 1, 1, 0.6f));
      break;
    case 3:  // acorn
      draw(Art::Circle(), Rect(r.x + r.w * 0.2f, r.y + r.h * 0.3f, r.w * 0.6f, r.h * 0.62f), Color(0.78f, 0.52f, 0.28f, 1));
      draw(Art::Circle(), Rect(r.x + r.w * 0.14f, r.y + r.h * 0.14f, r.w * 0.72f, r.h * 0.36f), Color(0.48f, 0.3f, 0.16f, 1));
      break;
    case 4:  // instant reward
      draw(Art::Circle(), inset(0.06f), Color(0.95f, 0.4f, 0.45f, 1));
      draw(Art::Triangle(), Rect(r.x + r.w * 0.34f, r.y + r.h * 0.28f, r.w * 0.4f, r.h * 0.44f), Color::White());
      break;
    default: {  // star: a little larger than the other tokens, rimmed dark so it reads on cream
      const Rect big(r.x - 0.06f * r.w, r.y - 0.06f * r.h, 1.12f * r.w, 1.12f * r.h);
      draw(Art::Star(), big, Color(0.42f, 0.24f, 0.05f, 1));
      draw(Art::Star(), Rect(big.x + 0.13f * big.w, big.y + 0.13f * big.h, 0.74f * big.w, 0.74f * big.h),
           Color(1, 0.8f, 0.12f, 1));
      break;
    }
      break;
  }
  Gui::SetColor(before);
}

void Game::BuildStyles() const {
  if (_look._stylesBuilt) return;
  _look._stylesBuilt = true;
  // The game's own font when it ships one, else a Korean system face by name; the
  // toolkit's default (itself a Korean-capable face) when neither is there.
  const std::string path = Assets::FontPath("Fonts/Gaegu-Bold");
  if (!path.empty()) _look._font = Font::FromFile(path);
  if (!_look._font)
    _look._font = Font::FromSystem({"Malgun Gothic", "맑은 고딕", "Noto Sans CJK KR", "NotoSansCJK",
                              "SamsungOneKorean", "Apple SD Gothic Neo", "Arial"});
  _look._sTitle = MakeStyle(_look._font, 34, TextAnchor::UpperLeft, false);
  _look._sValue = MakeStyle(_look._font, 64, TextAnchor::MiddleCenter, false);
  _look._sSmall = MakeStyle(_look._font, 26, TextAnchor::UpperRight, false);
  _look._sCost = MakeStyle(_look._font, 36, TextAnchor::MiddleLeft, false);
  _look._sFloat = MakeStyle(_look._font, 0, TextAnchor::MiddleCenter, false);
  _look._sBanner = MakeStyle(_look._font, 60, TextAnchor::MiddleCenter, false);
  _look._sHud = MakeStyle(_look._font, 40, TextAnchor::MiddleCenter, false);
  _look._sBubble = MakeStyle(_look._font, 30, TextAnchor::MiddleCenter, false);
  _look._sTool = MakeStyle(_look._font, 24, TextAnchor::MiddleCenter, true);
}

GuiStyle& Game::NoWrap() const {
  if (!_look._noWrap) {
    _look._noWrap = _look._sTool;
    _look._noWrap->WordWrap = false;
  }
  return *_look._noWrap;
}

int Game::UiFontSize(float nominal, int min) {
  // nearbyint rounds halves to even in the default rounding mode.
  const float v = std::nearbyint(nominal * 1.2f);
  return std::max(min, std::isfinite(v) ? int(std::clamp(v, -1e6f, 1e6f)) : min);
}

bool Game::HasIcon(std::string_view t) {
  if (t.find('[') == std::string_view::npos) return false;
  for (std::string_view tok : IconTokens)
    if (t.find(tok) != std::string_view::npos) return true;
  return false;
}

int Game::Tokenise(std::string_view t, std::span<IconSeg> out) {
  int n = 0;
  size_t pos = 0;
  const auto push = [&](IconSeg s) {
    if (n < int(out.size())) out[size_t(n++)] = s;
  };
  while (pos < t.size()) {
    size_t best = std::string_view::npos;
    int which = -1;
    for (size_t k = 0; k < IconTokens.size(); ++k) {
      const size_t at = t.find(IconTokens[k], pos);
      if (at < best) best = at, which = int(k);  // strict: the earlier token wins ties
    }
    if (which < 0) break;
    if (best > pos) push({t.substr(pos, best - pos), -1});
    push({{}, which});
    pos = best + IconTokens[size_t(which)].size();
  }
  if (pos < t.size()) push({t.substr(pos), -1});
  return n;
}

std::string Game::Clock(float s) {
  if (!std::isfinite(s) || s < 0) s = 0;
  const long total = long(std::floor(std::min(s, 3.6e8f)));
  const long m = total / 60, sec = total % 60;
  return std::to_string(m) + (sec < 10 ? ":0" : ":") + std::to_string(sec);
}

void Game::Label(Rect r, std::string_view text, GuiStyle& st, Color c, float size) const {
  st.FontSize = UiFontSize(size, 26);
  if (HasIcon(text)) {
    IconText(r, text, st, c, 0);
    return;
  }
  StyleKeep keep{st};
  if (!st.WordWrap && !text.empty()) {
    while (st.FontSize > FloorUnits && Gui::CalcSize(st, text).x > r.w - 6)
      st.FontSize = std::max(FloorUnits, st.FontSize - 2);
    // Still too long at the floor: it wraps instead of shrinking further, its first
    // line where the single line would be and the rest below it.
    if (Gui::CalcSize(st, text).x > r.w - 6) {
      st.WordWrap = true;
      const float line = Gui::CalcSize(st, "가").y;
      if (Gui::CalcHeight(st, text, r.w) > r.h) {
        if (st.Alignment == TextAnchor::MiddleCenter || st.Alignment == TextAnchor::LowerCenter)
          st.Alignment = TextAnchor::UpperCenter;
        if (st.Alignment == TextAnchor::MiddleLeft || st.Alignment == TextAnchor::LowerLeft)
          st.Alignment = TextAnchor::UpperLeft;
        if (st.Alignment == TextAnchor::MiddleRight || st.Alignment == TextAnchor::LowerRight)
          st.Alignment = TextAnchor::UpperRight;
        r.y += std::max(0.f, (r.h - line) / 2);
      }
    }
  }
  RasterLock lock{st, _look._uiScale};
  st.TextColor = c;
  st.Clip = TextClipping::Overflow;
  const size_t first = Gui::DrawList().Quads().size();
  Gui::Label(r, text, st);
  TextProbe::Note(first, text, float(st.Size()));
}

void Game::FitLine(Rect r, std::string_view text, GuiStyle& st) const {
  st.FontSize = std::max(FloorUnits, st.Size());
  if (text.empty()) return;
  if (st.WordWrap) {
    while (st.FontSize > FloorUnits && Gui::CalcHeight(st, text, r.w) > r.h + 4) st.FontSize -= 2;
    return;
  }
  while (st.FontSize > FloorUnits) {
    const Vec2 sz = Gui::CalcSize(st, text);
    if (sz.x <= r.w - 6 && sz.y <= r.h + 4) break;
    st.FontSize -= 2;
  }
}

void Game::Shadowed(Rect r, std::string_view text, GuiStyle& st, Color c, float off) const {
  static constexpr Vec2 Drop[] = {{1, 1}};
  Backed(r, text, st, c, off, Drop, Color(0, 0, 0, 0.6f));
}

void Game::Outlined(Rect r, std::string_view text, GuiStyle& st, Color c, float w) const {
  // A dark rim all round, heavier below, so the text reads on a light floor or a
  // bright flame as well as on the dark backdrop.
  static constexpr Vec2 Rim[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f},
                                 {-0.7f, 0.7f}, {0.7f, 0.7f}, {0.6f, 1.6f}};
  Backed(r, text, st, c, w, Rim, Color(0.1f, 0.07f, 0.05f, 0.7f));
}

void Game::Backed(Rect r, std::string_view text, GuiStyle& st, Color c, float off, std::span<const Vec2> marks,
                  Color ink) const {
  const int size = st.FontSize;
  if (HasIcon(text)) {
    IconText(r, text, st, c, off);
  } else {
    FitLine(r, text, st);
    StyleKeep keep{st};
    RasterLock lock{st, _look._uiScale};
    st.TextColor = ink.WithAlpha(ink.a * c.a);
    for (const Vec2 d : marks) Gui::Label(Rect(r.x + d.x * off, r.y + d.y * off, r.w, r.h), text, st);
    st.TextColor = c;
    const size_t first = Gui::DrawList().Quads().size();
    Gui::Label(r, text, st);
    TextProbe::Note(first, text, float(st.Size()));
  }
  st.FontSize = size;
}

void Game::FitText(Rect r, std::string_view text, Color c, float size) const {
  GuiStyle st = _look._sTool;
  st.WordWrap = true;
  // On a landscape screen no line shrinks below the readable size.
  const int least = FloorUnits;
  st.FontSize = UiFontSize(size, least);
  while (st.FontSize > least && Gui::CalcHeight(st, text, r.w) > r.h) st.FontSize -= 2;
  st.TextColor = c;
  RasterLock lock{st, _look._uiScale};
  const size_t first = Gui::DrawList().Quads().size();
  Gui::Label(r, text, st);
  TextProbe::Note(first, text, float(st.Size()));
}

void Game::IconText(Rect r, std::string_view text, GuiStyle& st, Color c, float shadow) const {
  // Several lines share the box evenly, each fitted on its own.
  if (text.find('\n') != std::string_view::npos) {
    const int entry = st.FontSize;
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    const float lh = r.h / float(lines);
    size_t start = 0;
    for (int i = 0; i < lines; ++i) {
      const size_t end = std::min(text.find('\n', start), text.size());
      st.FontSize = entry;
      IconText(Rect(r.x, r.y + float(i) * lh, r.w, lh), text.substr(start, end - start), st, c, shadow);
      start = end + 1;
    }
    st.FontSize = entry;
    return;
  }

  std::array<IconSeg, MaxIconSegs> segs;
  const int n = Tokenise(text, segs);
  std::array<float, MaxIconSegs> widths{};
  st.FontSize = st.Size();
  float icon = float(st.FontSize) * 1.15f, total = 0;
  for (int step = 0; step < 8; ++step) {
    total = 0;
    for (int k = 0; k < n; ++k) {
      const IconSeg& s = segs[size_t(k)];
      widths[size_t(k)] = s.Icon >= 0 ? 0 : Gui::CalcSize(st, s.Text).x;
      total += s.Icon >= 0 ? icon + 4 : widths[size_t(k)];
    }
    if (total <= r.w - 6 || st.FontSize - 2 < FloorUnits) break;
    st.FontSize -= 2;
    icon = float(st.FontSize) * 1.15f;
  }

  StyleKeep keep{st};
  RasterLock lock{st, _look._uiScale};
  float x = r.x;
  if (st.Alignment != TextAnchor::MiddleLeft && st.Alignment != TextAnchor::UpperLeft)
    x = r.x + r.w / 2 - total / 2;
  st.Alignment = TextAnchor::MiddleLeft;
  // Measured widths leave out the padding; the boxes add it back.
  const float pad = st.Padding.Left + st.Padding.Right;
  for (int k = 0; k < n; ++k) {
    const IconSeg& s = segs[size_t(k)];
    if (s.Icon < 0) {
      const float w = widths[size_t(k)];
      if (shadow > 0) {
        st.TextColor = Color(0, 0, 0, 0.6f * c.a);
        Gui::Label(Rect(x + shadow, r.y + shadow, w + 4 + pad, r.h), s.Text, st);
      }
      st.TextColor = c;
      const size_t first = Gui::DrawList().Quads().size();
      Gui::Label(Rect(x, r.y, w + 4 + pad, r.h), s.Text, st);
      TextProbe::Note(first, s.Text, float(st.Size()));
      x += w;
    } else {
      const Rect box(x, r.y + r.h / 2 - icon / 2, icon, icon);
      if (const SpritePtr sp = Art::Load(IconArt[size_t(s.Icon)])) {
        const Color before = Gui::GetColor();
        Gui::SetColor(Color(1, 1, 1, c.a) * before);
        Gui::DrawSprite(box, *sp, true);
        Gui::SetColor(before);
      } else {
        TokenShape(s.Icon, box, c.a);
      }
      x += icon + 4;
    }
  }
}

}  // namespace sb
