// The text probe: ink boxes from the alpha of the drawn text quads.
#include "ui/text_probe.h"

#include <algorithm>
#include <cmath>

#include "platform/gui.h"

namespace sb {

namespace {

// The box of the pixels of q's texture region with visible coverage, in q's screen
// rectangle; empty when nothing shows.
bool InkOf(const GuiQuad& q, Rect& out) {
  // A quad without a texture never reaches the scan: there are no pixels to read, and its Paint
  // answer is worked out separately. A tint alpha of 0.02 or less counts as invisible.
  const Texture* t = q.Tex;
  if (!t || t->Width() <= 0 || t->Height() <= 0 || q.Tint.a <= 0.02f) return false;
  const int tw = t->Width(), th = t->Height();
  // Rounding outwards takes in texels the region only partly touches, and the clamp keeps the loop
  // below inside the texture.
  const int x0 = std::clamp(int(std::floor(q.Uv.x * float(tw))), 0, tw);
  const int x1 = std::clamp(int(std::ceil((q.Uv.x + q.Uv.w) * float(tw))), 0, tw);
  const int y0 = std::clamp(int(std::floor(q.Uv.y * float(th))), 0, th);
  const int y1 = std::clamp(int(std::ceil((q.Uv.y + q.Uv.h) * float(th))), 0, th);
  // The bounds start inside out, so a region with no covered pixel ends with maxX below minX.
  int minX = x1, maxX = x0 - 1, minY = y1, maxY = y0 - 1;
  const std::vector<uint8_t>& px = t->Pixels();
  // Pixels are four bytes each with alpha last; alpha of 48 or less out of 255 is ignored, so
  // faint glyph edges don't widen the box.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (px[(size_t(y) * size_t(tw) + size_t(x)) * 4 + 3] > 48) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  // The span tests are needed as well: with x1 below x0 the starting bounds can look like a hit,
  // and an empty span would divide by zero below.
  if (maxX < minX || x1 <= x0 || y1 <= y0) return false;
  // Texture rows run from the bottom; the screen's from the top.
  const float sx = q.Dst.w / float(x1 - x0), sy = q.Dst.h / float(y1 - y0);
  // With y1 = 10 and maxY = 7, two empty rows lie above the ink, so the box starts 2 * sy below
  // the top of Dst.
  out = Rect(q.Dst.x + float(minX - x0) * sx, q.Dst.y + float(y1 - 1 - maxY) * sy, float(maxX - minX + 1) * sx,
             float(maxY - minY + 1) * sy);
  return true;
}

}  // namespace

void TextProbe::Listen(std::vector<DrawnText>* sink) {
  // The layer marks outlive the listening, for CoveredBy after the pass.
  _sink = sink;
  if (!_sink) return;
  _sink->clear();
  _marks.clear();
}

// The layer is kept even when nobody listens, but a mark is made only while listening. It holds
// the current quad count, which is the index of the next quad drawn.
void TextProbe::Switch(int layer) {
  _layer = layer;
  if (_sink) _marks.emplace_back(Gui::DrawList().Quads().size(), layer);
}

int TextProbe::LayerOf(size_t quad) {
  // Marks are in drawing order, so the last one at or before the quad wins. With marks (10, Popup)
  // and (25, Display), quad 12 is Popup and quad 30 is Display.
  int layer = Display;
  for (const auto& [from, l] : _marks)
    if (from <= quad) layer = l;
  return layer;
}

bool TextProbe::Paint(size_t quad, Rect& out) {
  const std::vector<GuiQuad>& quads = Gui::DrawList().Quads();
  if (quad >= quads.size()) return false;
  const GuiQuad& q = quads[quad];
  if (q.Tex) return InkOf(q, out);
  out = q.Dst;
  return q.Tint.a > 0.02f;
}

// The texts' quad ranges index the current draw list, so this must run while the list still holds
// the pass in which they were noted.
std::vector<long> TextProbe::CoveredBy(const std::vector<DrawnText>& texts, float slack) {
  std::vector<long> out(texts.size(), -1);
  const size_t n = Gui::DrawList().Quads().size();
  for (size_t i = 0; i < texts.size(); ++i) {
    const Rect& ink = texts[i].Ink;
    for (size_t k = texts[i].End; k < n && out[i] < 0; ++k) {
      // Texts over texts are Overlaps' business.
      bool text = false;
      for (const DrawnText& t : texts) text = text || (k >= t.First && k < t.End);
      Rect p;
      // Paint comes last because it may scan a texture.
      if (text || LayerOf(k) != texts[i].Layer || !Paint(k, p)) continue;
      const float w = std::min(ink.XMax(), p.XMax()) - std::max(ink.x, p.x);
      const float h = std::min(ink.YMax(), p.YMax()) - std::max(ink.y, p.y);
      if (w > slack && h > slack) out[i] = long(k);
    }
  }
  return out;
}

// The caller reads the quad count before drawing and passes it as first, as DrawGlyphs does. A
// text without visible ink is not noted.
void TextProbe::Note(size_t first, std::string_view text, float units) {
  if (!_sink) return;
  const std::vector<GuiQuad>& quads = Gui::DrawList().Quads();
  bool any = false;
  Rect box;
  for (size_t i = first; i < quads.size(); ++i) {
    Rect ink;
    if (!InkOf(quads[i], ink)) continue;
    if (!any) {
      box = ink;
    } else {
      // The new corner goes into locals first, because the old box is still needed for XMax and
      // YMax.
      const float x = std::min(box.x, ink.x), y = std::min(box.y, ink.y);
      box = Rect(x, y, std::max(box.XMax(), ink.XMax()) - x, std::max(box.YMax(), ink.YMax()) - y);
    }
    any = true;
  }
  if (any) _sink->push_back({box, std::string(text), _layer, first, quads.size(), units * Gui::Matrix().Scale, units});
}

std::vector<std::pair<size_t, size_t>> TextProbe::Overlaps(const std::vector<DrawnText>& texts, float slack) {
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const DrawnText &a = texts[i], &b = texts[j];
      if (a.Layer != b.Layer) continue;
      // A negative extent means the boxes are apart. Ink spanning 10..50 and 45..90 gives w = 5,
      // which counts at slack 4 but not at slack 5.
      const float w = std::min(a.Ink.XMax(), b.Ink.XMax()) - std::max(a.Ink.x, b.Ink.x);
      const float h = std::min(a.Ink.YMax(), b.Ink.YMax()) - std::max(a.Ink.y, b.Ink.y);
      if (w > slack && h > slack) out.emplace_back(i, j);
    }
  return out;
}

}  // namespace sb
