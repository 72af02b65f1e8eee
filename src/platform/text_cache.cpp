#include "platform/text_cache.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/utf8.h"

namespace sb {

namespace {

// Text is only a view: of the caller's text during a lookup, of the node's own copy once stored.
struct Key {
  uint32_t FontId = 0;
  int Px = 0;
  bool Bold = false;
  float Wrap = 0;
  std::string_view Text;
  bool operator==(const Key&) const = default;
};

// Mixed in 64 bits whatever size_t is: in the browser's 32-bit build a shift of a size_t
// by 32 is undefined, and a hash that differs between an insert and an erase corrupts
// the store.
struct KeyHash {
  size_t operator()(const Key& k) const {
    uint64_t h = std::hash<std::string_view>{}(k.Text);
    uint64_t m = (uint64_t(k.FontId) << 32) ^ (uint64_t(uint32_t(k.Px)) << 1) ^ uint64_t(k.Bold) ^
                 (uint64_t(std::hash<float>{}(k.Wrap)) << 17);
    uint64_t r = h ^ (m + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    if constexpr (sizeof(size_t) < sizeof(uint64_t)) r ^= r >> 32;
    return size_t(r);
  }
};

// A least-recently-used store. Nodes live in a list so a hit only relinks a node;
// the map's keys point at the text kept inside each node.
template <class V>
class Lru {
 public:
  struct Node {
    std::string Text;
    Key K;
    V Value;
    size_t Bytes = 0;
    uint64_t Serial = 0;
  };

  V* Find(const Key& k, uint64_t serial) {
    auto it = _map.find(k);
    if (it == _map.end()) return nullptr;
    _list.splice(_list.begin(), _list, it->second);
    it->second->Serial = serial;
    return &it->second->Value;
  }

  // The key must be absent, so callers try Find first: a duplicate would leave a node in the list
  // that the map does not reach.
  V& Insert(const Key& k, V&& value, size_t bytes, uint64_t serial) {
    _list.emplace_front();
    Node& n = _list.front();
    n.Text.assign(k.Text);
    n.K = k;
    // Repoints the key at the node's copy, since the caller's text may be gone later; list nodes
    // never move, so the view holds.
    n.K.Text = n.Text;
    n.Value = std::move(value);
    n.Bytes = bytes;
    n.Serial = serial;
    _bytes += bytes;
    _map.emplace(n.K, _list.begin());
    return n.Value;
  }

  // Evicts the least recently used until within bounds. Recency order is serial
  // order, so once the oldest node is protected every node is.
  int64_t Trim(size_t maxCount, size_t maxBytes, uint64_t protectedSerial) {
    int64_t evicted = 0;
    while (!_list.empty() && (_list.size() > maxCount || _bytes > maxBytes)) {
      Node& old = _list.back();
      if (protectedSerial != 0 && old.Serial == protectedSerial) break;
      // Must precede pop_back, because the map's key views text that dies with the node.
      _map.erase(old.K);
      _bytes -= old.Bytes;
      _list.pop_back();
      ++evicted;
    }
    return evicted;
  }

  void Clear() {
    _map.clear();
    _list.clear();
    _bytes = 0;
  }
  // One spare slot, as Insert runs before Trim and the store briefly holds n + 1 entries.
  void Reserve(size_t n) { _map.reserve(n + 1); }
  size_t Size() const { return _list.size(); }
  size_t Bytes() const { return _bytes; }

 private:
  std::list<Node> _list;
  std::unordered_map<Key, typename std::list<Node>::iterator, KeyHash> _map;
  size_t _bytes = 0;
};

// Fills lines greedily from bytes b to e of text: lineStart to lineEnd is the part known to fit,
// pos is where the next word is sought. At 10 pixels a character and wrap 40, "aa bb" measures 50,
// so "aa" is emitted and "bb" starts the next line.
void BreakParagraph(Font& font, int px, bool bold, float wrap, std::string_view text, size_t b, size_t e,
                    TextLayout& out) {
  auto measure = [&](size_t from, size_t to) {
    return float(font.TextWidth(text.substr(from, to - from), px, bold));
  };
  auto emit = [&](size_t from, size_t to, float w) {
    out.Lines.push_back({uint32_t(from), uint32_t(to - from), w});
  };
  if (wrap <= 0) {
    emit(b, e, measure(b, e));
    return;
  }
  size_t first = out.Lines.size();
  size_t lineStart = b, lineEnd = b, pos = b;
  float lineW = 0;
  std::vector<size_t> cuts;
  while (pos < e) {
    size_t ws = pos;
    while (ws < e && text[ws] == ' ') ++ws;
    if (ws == e) break;  // spaces at the end of a paragraph take no room
    // A word runs to the next space; each ideograph is a word of its own.
    size_t we = ws;
    if (!IsCjkBreakable(Utf8Next(text, we))) {
      while (we < e && text[we] != ' ') {
        size_t next = we;
        if (IsCjkBreakable(Utf8Next(text, next))) break;
        we = next;
      }
    }
    float w = measure(lineStart, we);
    if (w <= wrap) {
      lineEnd = we;
      lineW = w;
      pos = we;
      continue;
    }
    if (lineEnd > lineStart) {  // the word goes to a fresh line, the spaces before it vanish
      emit(lineStart, lineEnd, lineW);
      // The word is not consumed: the next round measures it alone, and cuts it if it still
      // overflows.
      lineStart = lineEnd = pos = ws;
      lineW = 0;
      continue;
    }
    // The word alone is wider than a line: cut it where it overflows, keeping at
    // least one code point per line so the loop always advances.
    cuts.clear();
    for (size_t i = ws; i < we;) {
      Utf8Next(text, i);
      cuts.push_back(i);
    }
    // Finds the last cut that fits, taking width to grow with length. Index 0 is accepted
    // untested, and mid rounds up so that lo = mid makes progress. With five 10-pixel letters at
    // wrap 25, index 2 gives 30 and index 1 gives 20, so two letters stay.
    size_t lo = 0, hi = cuts.size() - 1;
    while (lo < hi) {
      size_t mid = (lo + hi + 1) / 2;
      if (measure(lineStart, cuts[mid]) <= wrap)
        lo = mid;
      else
        hi = mid - 1;
    }
    size_t cut = cuts[lo];
    emit(lineStart, cut, measure(lineStart, cut));
    lineStart = lineEnd = pos = cut;
    lineW = 0;
  }
  // An empty or all-space paragraph still yields one line, of zero length.
  if (lineEnd > lineStart || out.Lines.size() == first) emit(lineStart, lineEnd, lineW);
}

}  // namespace

void BreakLines(Font& font, int px, bool bold, float wrapWidth, std::string_view text, TextLayout& out) {
  out.Lines.clear();
  out.Width = 0;
  out.LineHeight = font.LineHeight(px, bold);
  size_t p = 0;
  for (;;) {
    size_t nl = text.find('\n', p);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    // Leaves a trailing carriage return out of the paragraph; end > p keeps an empty paragraph
    // from looking at the byte before it.
    size_t e = (end > p && text[end - 1] == '\r') ? end - 1 : end;
    BreakParagraph(font, px, bold, wrapWidth, text, p, e, out);
    if (nl == std::string_view::npos) break;
    p = nl + 1;
  }
  for (const LineSpan& l : out.Lines) out.Width = std::max(out.Width, l.Width);
}

struct TextCache::Impl {
  Lru<TextLine> Lines;
  Lru<TextLayout> Layouts;
  size_t MaxLines = DefaultLines, MaxBytes = DefaultBytes, MaxLayouts = DefaultLayouts;
  // Starts at 1 because Trim reads 0 as no protection.
  uint64_t Serial = 1;
};

TextCache::TextCache() : _impl(std::make_unique<Impl>()) {
  _impl->Lines.Reserve(DefaultLines);
  _impl->Layouts.Reserve(DefaultLayouts);
}

TextCache::~TextCache() = default;

TextCache& TextCache::Shared() {
  static TextCache cache;
  return cache;
}

const TextLayout& TextCache::Layout(Font& font, int px, bool bold, float wrapWidth, std::string_view text) {
  // Clamped before the key is built, so sizes that clamp alike share an entry.
  px = Font::ClampPixelSize(px);
  Key k{font.Id(), px, bold, wrapWidth > 0 ? wrapWidth : 0.f, text};
  if (TextLayout* hit = _impl->Layouts.Find(k, 0)) {
    ++_stats.LayoutHits;
    return *hit;
  }
  ++_stats.Layouts;
  TextLayout lay;
  BreakLines(font, px, bold, k.Wrap, text, lay);
  TextLayout& stored = _impl->Layouts.Insert(k, std::move(lay), 0, 0);
  // The new entry is the most recent one, so trimming never removes it.
  _stats.Evictions += _impl->Layouts.Trim(_impl->MaxLayouts, SIZE_MAX, 0);
  return stored;
}

const TextLine& TextCache::Line(Font& font, int px, bool bold, std::string_view text) {
  px = Font::ClampPixelSize(px);
  Key k{font.Id(), px, bold, 0.f, text};
  if (TextLine* hit = _impl->Lines.Find(k, _impl->Serial)) {
    ++_stats.LineHits;
    return *hit;
  }
  ++_stats.Renders;
  TextLine line;
  line.Tex = font.Render(text, px, bold);
  if (line.Tex) {
    line.Width = line.Tex->Width();
    line.Height = line.Tex->Height();
  }
  // A null texture counts as 0 bytes, yet its line is cached too, so it is not rendered again.
  size_t bytes = size_t(line.Width) * size_t(line.Height) * 4;
  TextLine& stored = _impl->Lines.Insert(k, std::move(line), bytes, _impl->Serial);
  _stats.Evictions += _impl->Lines.Trim(_impl->MaxLines, _impl->MaxBytes, _impl->Serial);
  return stored;
}

void TextCache::BeginRepaint() { ++_impl->Serial; }

void TextCache::SetLimits(size_t lines, size_t bytes, size_t layouts) {
  // At least one entry, or Layout would evict the one it is about to return.
  _impl->MaxLines = lines > 0 ? lines : 1;
  _impl->MaxBytes = bytes;
  _impl->MaxLayouts = layouts > 0 ? layouts : 1;
  _impl->Lines.Reserve(_impl->MaxLines);
  _impl->Layouts.Reserve(_impl->MaxLayouts);
  _stats.Evictions += _impl->Lines.Trim(_impl->MaxLines, _impl->MaxBytes, _impl->Serial);
  _stats.Evictions += _impl->Layouts.Trim(_impl->MaxLayouts, SIZE_MAX, 0);
}

void TextCache::Clear() {
  _impl->Lines.Clear();
  _impl->Layouts.Clear();
}

size_t TextCache::LineCount() const { return _impl->Lines.Size(); }
size_t TextCache::LineBytes() const { return _impl->Lines.Bytes(); }

}  // namespace sb
