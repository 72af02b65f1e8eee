// A listening hook on the interface's texts: while a probe listens, every text the
// label helpers draw is noted with the screen rectangle its ink covers, so a test can
// draw a screen at any size and check that no two texts cover each other. Costs one
// test of a pointer per text when nobody listens.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace sb {

struct DrawnText {
  Rect Ink;  // screen pixels, top-left origin: the box of the glyphs' covered pixels
  std::string Text;
  int Layer = 0;  // texts of different layers may lie over each other
  size_t First = 0, End = 0;  // its quads in the draw list
  float Px = 0;               // its font size on the screen, pixels
  float Units = 0;            // its font size in canvas units
};

class TextProbe {
 public:
  // Starts noting into sink (cleared first); null stops.
  static void Listen(std::vector<DrawnText>* sink);
  static bool Listening() { return _sink != nullptr; }
  // Notes the text quads the draw list got from index `first` on as one text, drawn
  // at font size units through the current matrix.
  static void Note(size_t first, std::string_view text, float units);
  // While one lives, texts go to a layer of their own: a popup over the display, the
  // world's numbers under it.
  struct Layer {
    explicit Layer(int layer) : _keep(_layer) { Switch(layer); }
    ~Layer() { Switch(_keep); }
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

   private:
    int _keep;
  };
  static constexpr int Display = 0, World = 1, Banner = 2, Popup = 3;
  static constexpr int Dialog = 4;  // a dialog over a popup, which it dims
  // Index pairs of texts of one layer whose ink overlaps by more than slack pixels
  // both ways.
  static std::vector<std::pair<size_t, size_t>> Overlaps(const std::vector<DrawnText>& texts, float slack = 0);
  // For each text, the first quad drawn after it in its layer that hides part of its
  // ink (a badge over a caption), by index into the draw list; -1 when none does.
  static std::vector<long> CoveredBy(const std::vector<DrawnText>& texts, float slack = 0);
  // The screen rectangle a quad really paints: its ink for a picture, all of it for a
  // plain box; false when it paints nothing.
  static bool Paint(size_t quad, Rect& out);

 private:
  static void Switch(int layer);
  static int LayerOf(size_t quad);
  static inline std::vector<DrawnText>* _sink = nullptr;
  static inline int _layer = Display;
  // Where the layers change: (first quad, layer), in drawing order.
  static inline std::vector<std::pair<size_t, int>> _marks;
};

}  // namespace sb
