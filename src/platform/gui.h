// The immediate-mode interface toolkit: every interface pass draws the interface
// from the game state and reacts to the pass's event in the same call.
//
// Contract:
// - The host runs one pass per Event: Gui::BeginPass(e), the game's interface code,
//   Gui::EndPass(). There is no retained widget tree; controls are identified by
//   the order in which they are called within a pass, so a pass must call the same
//   controls in the same order as the pass before it while nothing changed.
// - Each pass starts with the identity matrix and a white tint.
// - Rectangles are in the units of the current matrix (SetMatrix), origin top-left,
//   y down; the game usually sets a matrix that maps a canvas 1920 units tall onto
//   the screen. Quads reach DrawList() in screen pixels.
// - Drawing calls add quads only during a Repaint pass; in every other pass they do
//   nothing, and controls only handle input. The host presents DrawList() after the
//   repaint pass and clears it before the next one.
// - Button: a press inside an unused MouseDown makes it the hot control and uses the
//   event; the next MouseUp uses the event, releases it, and returns true when the
//   pointer is still inside. RepeatButton returns true on every pass (repaint
//   included) while it is hot and the pointer is inside it. Used and Ignore events
//   press nothing. A MouseUp nobody handled still releases the hot control.
// - Text: Label draws UTF-8 text in a style. It is rendered at the font size times the
//   matrix scale, so it is crisp on any screen; CalcSize and CalcHeight answer in
//   units at the style's size and do not depend on the matrix. Both measure the
//   text alone: a rect that fits it adds the style's Padding on each side. A style's
//   RasterPx fixes the pixel size glyphs are rasterised at; they are then stretched
//   to the size they cover, so animated sizes reuse one cached rasterisation.
// - Nothing here needs a window; fonts and text rendering start on first use.
// - BeginClip(r) starts a clipping region: until EndClip every draw is cut to r and
//   the matrix is moved so that r's top-left corner is the origin (pointer positions
//   follow). Regions do not nest; a pass ends any region left open.
// - What it leaves out: layout groups, scroll views, text fields, keyboard focus,
//   nine-slice drawing, rotation in the matrix.
#pragma once
#include <string_view>

#include "platform/font.h"
#include "platform/gui_draw.h"
#include "platform/gui_event.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace sb {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class TextClipping { Overflow, Clip };

struct GuiPadding {
  float Left = 2, Right = 2, Top = 2, Bottom = 2;
};

// How a label looks. Plain data: copy and tweak freely.
struct GuiStyle {
  static constexpr int DefaultFontSize = 28;  // units, for a canvas 1920 units tall

  FontPtr Font;      // null: the default font
  int FontSize = 0;  // units; 0: DefaultFontSize
  bool Bold = false;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  bool WordWrap = false;
  TextClipping Clip = TextClipping::Overflow;
  Color TextColor = Color::White();
  GuiPadding Padding;
  // Pixel size to rasterise at, 0 for the size the text covers on screen. A pulsing or
  // popping text sets its resting size here, so its frames stretch one rasterisation
  // instead of making a new one each frame.
  float RasterPx = 0;

  int Size() const { return FontSize > 0 ? FontSize : DefaultFontSize; }
  // The toolkit's default label style.
  static const GuiStyle& Default();
};

class Gui {
 public:
  // Pass control, for the host.
  static void BeginPass(const Event& e);
  // Ends the pass; true when the game used the event.
  static bool EndPass();
  static bool InPass() { return _inPass; }
  static GuiDrawList& DrawList();

  // A translation and a positive uniform scale; anything else is refused.
  static void SetMatrix(const Xform2& m);
  static const Xform2& Matrix() { return _matrix; }
  // A clipping region over r (in the current matrix's units), whose corner becomes the origin.
  static void BeginClip(Rect r);
  // Ends the region and restores the matrix it started with.
  static void EndClip();
  // A tint multiplied into every draw of the pass.
  static void SetColor(Color c) { _color = c; }
  static Color GetColor() { return _color; }

  // A null texture draws a plain quad in the tint.
  static void DrawTexture(Rect r, const Texture* tex, ScaleMode mode = ScaleMode::StretchToFill);
  // uv in texture space: 0..1, origin bottom-left.
  static void DrawTextureWithTexCoords(Rect r, const Texture* tex, Rect uv);
  // The sprite's region of its texture; fit keeps its proportions, centred in r.
  static void DrawSprite(Rect r, const Sprite& sprite, bool fit);

  // An invisible press area; true once when a press inside is released inside.
  static bool Button(Rect r);
  // True on every pass while held with the pointer inside.
  static bool RepeatButton(Rect r);
  // The control holding the pointer, 0 when none.
  static int HotControl() { return _hotControl; }

  static void Label(Rect r, std::string_view text, const GuiStyle& style = GuiStyle::Default());
  // One-line size of text in units (each "\n" still starts a line).
  static Vec2 CalcSize(const GuiStyle& style, std::string_view text);
  // Height in units of text wrapped at width, the room left for the text itself.
  static float CalcHeight(const GuiStyle& style, std::string_view text, float width);

  // Drops cached text textures; the host calls it before the renderer goes away.
  static void ReleaseCaches();
  // Forgets the hot control and the pointer (tests, and the app coming back).
  static void ResetInput();

 private:
  static void Emit(const Texture* tex, Rect dstUnits, Rect uv, Color tint);

  static inline Xform2 _matrix{};
  static inline Color _color = Color::White();
  static inline bool _inPass = false;
  static inline EventType _passType = EventType::Ignore;
  static inline int _nextControl = 0;
  static inline int _hotControl = 0;
  static inline Vec2 _pointer{};
  static inline bool _clipOn = false;
  static inline Rect _clip{};  // screen pixels
  static inline Xform2 _clipMatrix{};  // the matrix before the region
};

}  // namespace sb
