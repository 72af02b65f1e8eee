/*
 * Turns rectangles, sprites, text and pointer events into screen-pixel quads and press results,
 * with static state shared by every call. BeginPass copies the event into a single slot and resets
 * matrix, tint, clip and control numbering; the controls then read that slot and mark it used,
 * while draws pass through the matrix and the clip into the draw list. Since both drawing and hit
 * tests use the matrix in force at the moment of the call, SetMatrix and BeginClip must come
 * before what they affect. The hot control and the last pointer position outlive a pass, which
 * lets a press and its release arrive in different passes.
 */
#include "platform/gui.h"

#include <cmath>

#include "platform/log.h"
#include "platform/text_cache.h"

namespace sb {

namespace {

Event& CurrentSlot() {
  static Event current;
  return current;
}

// EndPass leaves an Ignore event in the slot, so draws made after a pass add nothing.
bool Repainting() { return Event::Current().Type == EventType::Repaint; }

// The largest rect of the given ratio (width / height) centred in r.
Rect FitRect(Rect r, float ratio) {
  if (r.w <= 0 || r.h <= 0 || ratio <= 0) return r;
  // For a 200x100 rect and ratio 1, 1 > 2 fails, so the width becomes 100 and x moves in by 50.
  if (ratio > r.w / r.h) {
    float h = r.w / ratio;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
  }
  float w = r.h * ratio;
  return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
}

// Cuts a quad down to the clip rect, moving its uv edges with its screen edges.
// Screen y runs down while v runs up, so the top edge of dst is the top of uv.
bool ClipQuad(GuiQuad& q, const Rect& c) {
  float x0 = std::max(q.Dst.x, c.x), y0 = std::max(q.Dst.y, c.y);
  float x1 = std::min(q.Dst.XMax(), c.XMax()), y1 = std::min(q.Dst.YMax(), c.YMax());
  // Rects that merely touch count as disjoint. This test also keeps the divisions below from
  // meeting a zero width or height.
  if (x1 <= x0 || y1 <= y0) return false;
  float fl = (x0 - q.Dst.x) / q.Dst.w, fr = (q.Dst.XMax() - x1) / q.Dst.w;
  float ft = (y0 - q.Dst.y) / q.Dst.h, fb = (q.Dst.YMax() - y1) / q.Dst.h;
  Rect uv = q.Uv;
  // With the left quarter cut off, fl is 0.25 and a full uv becomes x 0.25, w 0.75. A cut at the
  // top shrinks only h, while a cut at the bottom also raises y.
  q.Uv = {uv.x + fl * uv.w, uv.y + fb * uv.h, uv.w * (1 - fl - fr), uv.h * (1 - ft - fb)};
  q.Dst = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

Font* StyleFont(const GuiStyle& s) {
  if (s.Font) return s.Font.get();
  return Font::Default().get();  // the default slot keeps it alive
}

// Relies on TextAnchor listing its values row by row in threes: MiddleRight is 5, giving column 2
// and row 1.
int Column(TextAnchor a) { return int(a) % 3; }
int Row(TextAnchor a) { return int(a) / 3; }

}  // namespace

Event& Event::Current() { return CurrentSlot(); }

Vec2 Event::MousePosition() const { return Gui::Matrix().Inverse(ScreenPosition); }

// A movement is a difference of two positions, so the matrix offset cancels and only the scale
// matters.
Vec2 Event::Delta() const { return ScreenDelta / Gui::Matrix().Scale; }

void Event::Use() {
  // Layout and Repaint keep their type, otherwise one control could stop the rest of the pass from
  // drawing.
  if (Type == EventType::Layout || Type == EventType::Repaint) return;
  Type = EventType::Used;
}

const GuiStyle& GuiStyle::Default() {
  static const GuiStyle style;
  return style;
}

GuiDrawList& Gui::DrawList() {
  static GuiDrawList list;
  return list;
}

void Gui::BeginPass(const Event& e) {
  Event& cur = CurrentSlot();
  cur = e;
  // Passes without a pointer of their own see where the pointer was last.
  // The wheel brings its own position too.
  if (cur.IsPointer())
    _pointer = cur.ScreenPosition;
  else if (cur.Type != EventType::ScrollWheel)
    cur.ScreenPosition = _pointer;
  // Kept apart from the slot because Use overwrites the type there, and EndPass still has to
  // recognise a MouseUp.
  _passType = e.Type;
  _matrix = {};
  _color = Color::White();
  _clipOn = false;
  // Ids are incremented before use, so the first control is 1 and 0 stays free to mean no hot
  // control.
  _nextControl = 0;
  _inPass = true;
  if (e.Type == EventType::Repaint) TextCache::Shared().BeginRepaint();
}

bool Gui::EndPass() {
  Event& cur = CurrentSlot();
  bool used = cur.Type == EventType::Used;
  // A release nobody claimed (its button vanished) must not leave a control stuck.
  if (_passType == EventType::MouseUp) _hotControl = 0;
  cur = Event::Plain(EventType::Ignore);
  cur.ScreenPosition = _pointer;
  _matrix = {};
  _color = Color::White();
  _clipOn = false;
  _inPass = false;
  return used;
}

void Gui::SetMatrix(const Xform2& m) {
  // Written as !(Scale > 0) so that NaN is refused too. A refused matrix leaves the previous one
  // in force, and the warning appears once per process.
  if (!(m.Scale > 0) || !std::isfinite(m.Scale) || !std::isfinite(m.Offset.x) || !std::isfinite(m.Offset.y)) {
    static bool reported = false;
    if (!reported) Logs::Warning("interface matrix refused: the scale must be positive and finite");
    reported = true;
    return;
  }
  _matrix = m;
}

void Gui::BeginClip(Rect r) {
  // Closing the open region first restores its starting matrix, so r is measured in the outer
  // units and not from the old region's corner.
  if (_clipOn) EndClip();
  _clipMatrix = _matrix;
  _clip = _matrix.Apply(r);
  _clipOn = true;
  _matrix.Offset = _clipMatrix.Apply(Vec2(r.x, r.y));
}

void Gui::EndClip() {
  if (!_clipOn) return;
  _clipOn = false;
  // A matrix set inside the region is dropped here as well.
  _matrix = _clipMatrix;
}

void Gui::Emit(const Texture* tex, Rect dstUnits, Rect uv, Color tint) {
  Rect dst = _matrix.Apply(dstUnits);
  if (dst.w <= 0 || dst.h <= 0) return;
  GuiQuad q{tex, dst, uv, tint};
  if (_clipOn && !ClipQuad(q, _clip)) return;
  DrawList().Add(q);
}

void Gui::DrawTexture(Rect r, const Texture* tex, ScaleMode mode) {
  if (!Repainting()) return;
  Rect uv{0, 0, 1, 1};
  if (tex && mode != ScaleMode::StretchToFill && r.w > 0 && r.h > 0) {
    float texRatio = float(tex->Width()) / float(tex->Height());
    float rectRatio = r.w / r.h;
    if (mode == ScaleMode::ScaleToFit) {
      r = FitRect(r, texRatio);
    } else if (texRatio > rectRatio) {  // crop the sides
      // A 200x100 texture in a square rect has ratios 2 and 1: uv.w is 0.5 and uv.x 0.25, so the
      // middle half shows.
      uv.w = rectRatio / texRatio;
      uv.x = (1 - uv.w) * 0.5f;
    } else {  // crop top and bottom
      uv.h = texRatio / rectRatio;
      uv.y = (1 - uv.h) * 0.5f;
    }
  }
  Emit(tex, r, uv, _color);
}

void Gui::DrawTextureWithTexCoords(Rect r, const Texture* tex, Rect uv) {
  if (!Repainting()) return;
  Emit(tex, r, uv, _color);
}

void Gui::DrawSprite(Rect r, const Sprite& sprite, bool fit) {
  if (!Repainting()) return;
  const Texture* tex = sprite.Tex.get();
  Rect uv{0, 0, 1, 1};
  if (tex) {
    float w = float(tex->Width()), h = float(tex->Height());
    // Region is in texture pixels: x 64 in a texture 256 wide gives u 0.25.
    uv = {sprite.Region.x / w, sprite.Region.y / h, sprite.Region.w / w, sprite.Region.h / h};
  }
  if (fit && sprite.Region.h > 0) r = FitRect(r, sprite.Region.w / sprite.Region.h);
  Emit(tex, r, uv, _color);
}

bool Gui::Button(Rect r) {
  // Counted in every pass type, before any return, so that the id given at the press matches at
  // the release.
  int id = ++_nextControl;
  Event& e = Event::Current();
  switch (e.Type) {
    case EventType::MouseDown:
      if (r.Contains(e.MousePosition())) {
        _hotControl = id;
        // Where buttons overlap, the one called first takes the press; later ones see Used.
        e.Use();
      }
      return false;
    case EventType::MouseUp:
      if (_hotControl != id) return false;
      _hotControl = 0;
      e.Use();
      // Use changes only the type, so the pointer position can still be read here.
      return r.Contains(e.MousePosition());
    case EventType::MouseDrag:
      if (_hotControl == id) e.Use();
      return false;
    default:
      return false;
  }
}

bool Gui::RepeatButton(Rect r) {
  int id = ++_nextControl;
  Event& e = Event::Current();
  switch (e.Type) {
    case EventType::MouseDown:
      if (!r.Contains(e.MousePosition())) return false;
      _hotControl = id;
      e.Use();
      return true;
    case EventType::MouseUp:
      if (_hotControl == id) {
        _hotControl = 0;
        e.Use();
      }
      return false;
    case EventType::MouseDrag:
      if (_hotControl != id) return false;
      e.Use();
      return r.Contains(e.MousePosition());
    case EventType::Used:
    case EventType::Ignore:
    case EventType::ScrollWheel:
      return false;
    default:  // layout, repaint, keys: still held?
      // Events without a pointer carry the last known position, filled in by BeginPass, so this
      // test works for them.
      return _hotControl == id && r.Contains(e.MousePosition());
  }
}

void Gui::Label(Rect r, std::string_view text, const GuiStyle& style) {
  if (!Repainting() || text.empty()) return;
  Font* font = StyleFont(style);
  if (!font) return;
  TextCache& cache = TextCache::Shared();
  const GuiPadding& pad = style.Padding;
  Rect content{r.x + pad.Left, r.y + pad.Top, r.w - pad.Left - pad.Right, r.h - pad.Top - pad.Bottom};
  int size = style.Size();
  // Line breaks come from the nominal size so they match CalcHeight at any zoom.
  const TextLayout& lay =
      cache.Layout(*font, size, style.Bold, style.WordWrap ? std::max(content.w, 0.f) : 0.f, text);

  // Glyphs are rasterised at the size they cover on screen and drawn texel for texel;
  // only beyond the largest size, or when the style fixes its raster size, are they
  // stretched.
  float exact = float(size) * _matrix.Scale;
  int px = Font::ClampPixelSize(int(std::lround(style.RasterPx > 0 ? style.RasterPx : exact)));
  // Size 28 at scale 10 covers 280 pixels; px is clamped to 256 and stretch becomes 1.09375. In
  // the unstretched case 14.4 simply draws at 14.
  float stretch = style.RasterPx > 0 || exact > float(Font::MaxPixelSize) ? exact / float(px) : 1.f;
  float lineH = float(font->LineHeight(px, style.Bold)) * stretch;

  // From here on everything is in screen pixels, so the quads bypass Emit, which would apply the
  // matrix a second time.
  Rect box = _matrix.Apply(content);
  float blockH = lineH * float(lay.Lines.size());
  float y = box.y;
  // Text taller than the box gives a negative shift and overhangs equally above and below.
  if (Row(style.Alignment) == 1) y += (box.h - blockH) * 0.5f;
  if (Row(style.Alignment) == 2) y += box.h - blockH;
  y = std::round(y);
  // Cut to the whole rect, not the padded content, so text may run into the padding.
  Rect clip = _matrix.Apply(r);
  Color tint = style.TextColor * _color;
  GuiDrawList& list = DrawList();

  for (const LineSpan& span : lay.Lines) {
    // Empty lines add no quad but still move y down.
    if (span.Length > 0) {
      const TextLine& line = cache.Line(*font, px, style.Bold, text.substr(span.Begin, span.Length));
      if (line.Tex) {
        float w = float(line.Width) * stretch, h = float(line.Height) * stretch;
        float x = box.x;
        if (Column(style.Alignment) == 1) x += (box.w - w) * 0.5f;
        if (Column(style.Alignment) == 2) x += box.w - w;
        GuiQuad q{line.Tex.get(), Rect(std::round(x), y, w, h), Rect(0, 0, 1, 1), tint};
        // ClipQuad edits q in place, so the region's cut works on what the style's cut left.
        if ((style.Clip == TextClipping::Overflow || ClipQuad(q, clip)) && (!_clipOn || ClipQuad(q, _clip)))
          list.Add(q);
      }
    }
    y += lineH;
  }
}

Vec2 Gui::CalcSize(const GuiStyle& style, std::string_view text) {
  Font* font = StyleFont(style);
  if (!font) return {};
  const TextLayout& lay = TextCache::Shared().Layout(*font, style.Size(), style.Bold, 0, text);
  return {lay.Width, float(lay.LineHeight) * float(lay.Lines.size())};
}

float Gui::CalcHeight(const GuiStyle& style, std::string_view text, float width) {
  Font* font = StyleFont(style);
  if (!font) return 0;
  const TextLayout& lay = TextCache::Shared().Layout(*font, style.Size(), style.Bold, std::max(width, 0.f), text);
  return float(lay.LineHeight) * float(lay.Lines.size());
}

void Gui::ReleaseCaches() { TextCache::Shared().Clear(); }

void Gui::ResetInput() {
  // A press held across this call gives no click: its release no longer matches a control.
  _hotControl = 0;
  _pointer = {};
}

}  // namespace sb
