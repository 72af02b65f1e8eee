// How the interface draws: its styles and font, the canvas of the running pass, and
// the texts of the heads-up display kept until what they show changes.
//
// Game holds one as _look; the fields keep the names they had in Game.
#pragma once
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/comfort.h"
#include "base/themes.h"
#include "platform/font.h"
#include "platform/gui.h"
#include "platform/math.h"

namespace sb {

struct UiLook {
  static constexpr float CanvasH = 1920;  // the canvas height in units (Game::CanvasH)

  // Where the canvas lies on the screen and how it folds (Game::MapCanvas).
  struct CanvasMap {
    float InsetPx = 0;   // top safe-area inset in pixels, at most 8 % of the height
    float Scale = 1;     // pixels per canvas unit
    float Vw = 1080;     // canvas width in units
    float X = 0;         // left edge of the canvas on the screen, pixels
    float LowShift = 0;  // how far the lower half is lifted to stand on the bottom, px (≤ 0)
    bool Wide = false;   // a screen wider than tall: the portrait column
    // Canvas to screen pixels for pieces of the upper half, the lower half and the middle.
    Xform2 Upper() const { return {{X, InsetPx}, Scale}; }
    Xform2 Lower() const { return {{X, InsetPx + LowShift}, Scale}; }
    Xform2 Middle() const { return {{X, InsetPx + LowShift / 2}, Scale}; }
    // Canvas units from the inset to the bottom of the screen.
    float Visible() const { return CanvasH + LowShift / Scale; }
    // A popup spanning y0..y1 of the canvas: where the canvas folds, centred on the
    // screen, below the stage title when it fits there (its top in view when it is
    // taller); else where it lies.
    static constexpr float TitleClear = 110;  // the stage title and its floor track
    Xform2 Around(float y0, float y1) const {
      if (LowShift >= 0) return Upper();
      const float centred = InsetPx + (Visible() - (y0 + y1)) * Scale / 2;
      const bool fits = y1 - y0 <= Visible() - TitleClear;
      const float highest = InsetPx + ((fits ? TitleClear : 0) - y0) * Scale;
      return {{X, std::max(centred, highest)}, Scale};
    }
  };

  // Texts of the heads-up display, rebuilt only when what they show changes, so a
  // steady frame builds no strings.
  struct CachedText {
    bool Valid = false;
    double Key = 0;
    Comfort::Notation Notes = Comfort::Notation::Letters;  // numbers are written in it
    std::string Text;
    // True when the text must be rebuilt for key; the key is then remembered.
    bool Stale(double key) {
      if (Valid && Key == key && Notes == Comfort::Notes()) return false;
      Valid = true;
      Key = key;
      Notes = Comfort::Notes();
      return true;
    }
  };

  // Styles
  GuiStyle _sTitle, _sValue, _sSmall, _sCost, _sFloat, _sBanner, _sHud, _sBubble, _sTool;  // the text styles
  std::optional<GuiStyle> _noWrap;                     // the tool style on one line
  std::optional<GuiStyle> _leftStyle, _wrapLeftStyle;  // the tool style aligned left, on one line or wrapped
  bool _stylesBuilt = false;                           // the styles have been made
  FontPtr _font;                                       // the interface font

  // Canvas of the running pass
  // The safe-area inset and the scale of this pass, and the canvas width.
  float _insetPx = 0, _uiScale = 1, _vw = 1080;
  CanvasMap _map;  // the canvas mapping of this pass
  Xform2 _base;    // the mapping pieces are drawn through now

  // Texts of the heads-up display
  CachedText _fireText, _gemText, _coinText, _dexFooter, _showTitle;  // the top bar's and the panels' texts
  CachedText _sideText, _sideText2;                                   // the side-mission bars' captions
  StageSituation _stageFor;                                           // what the stage label was built for
  CachedText _stageText;                                              // the stage label
  std::array<CachedText, 2> _volText;                                 // the two volume percentages
  CachedText _sleepClockText, _sleepCoinText, _sleepLineText, _sleepBatteryText;  // the sleep screen's texts
};

}  // namespace sb
