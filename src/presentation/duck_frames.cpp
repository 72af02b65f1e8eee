// The drawn duck: frame pictures per look, with the hand and head-top points from
// "Art/duck/duck_meta" and the head and neck anchors from "Art/duck/head_anchor".
// Both files are plain text, one record a line, fields split by blanks, numbers with a
// decimal point. A line whose numbers do not read as numbers is skipped, so one bad
// line costs one frame rather than the whole duck.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "presentation/art.h"

namespace sb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Fields of a trimmed line; runs of blanks count as one separator.
void SplitFields(std::string_view line, std::vector<std::string_view>& out) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
}

// A whole field as a finite number in the invariant format ("0.5", "-3", "+2", "1e2").
bool ParseNumber(std::string_view s, float& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Fields first .. first + count - 1 as numbers; false when any does not read.
template <size_t N>
bool ParseNumbers(const std::vector<std::string_view>& fields, size_t first, std::array<float, N>& out) {
  if (fields.size() < first + N) return false;
  for (size_t k = 0; k < N; ++k)
    if (!ParseNumber(fields[first + k], out[k])) return false;
  return true;
}

// Splits text at line feeds.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

void Art::LoadDucks() {
  if (_duckTried) return;
  _duckTried = true;
  std::optional<std::string> meta = Assets::LoadText("Art/duck/duck_meta");
  if (!meta) return;
  std::vector<std::string_view> lines = Lines(*meta);
  std::vector<std::string_view> fields;
  // First line: pixels per unit, then the pivot as a fraction of the image.
  SplitFields(Trim(lines[0]), fields);
  std::array<float, 3> head{};
  if (!ParseNumbers(fields, 0, head)) return;
  const float ppu = head[0];
  const Vec2 pivot{head[1], head[2]};

  struct Record {
    std::string Name;
    Vec2 Hand, Top;
  };
  std::vector<Record> records;
  for (size_t l = 1; l < lines.size(); ++l) {
    SplitFields(Trim(lines[l]), fields);
    std::array<float, 4> v{};
    if (fields.size() < 5 || !ParseNumbers(fields, 1, v)) continue;
    records.push_back({std::string(fields[0]), {v[0], v[1]}, {v[2], v[3]}});
  }

  for (int look = 0; look < DuckLooks; ++look) {
    DuckFrames frames;
    for (const Record& r : records) {
      // A name given twice keeps the last anchors, and its picture is loaded once.
      if (frames.Sprite.find(std::string_view(r.Name)) != frames.Sprite.end()) {
        frames.Hand[r.Name] = r.Hand;
        frames.Top[r.Name] = r.Top;
        continue;
      }
      TexturePtr tex = Assets::LoadImage("Art/duck/duck" + std::to_string(look) + "_" + r.Name);
      if (!tex) continue;
      tex->Wrap = WrapMode::Clamp;
      const float w = float(tex->Width()), h = float(tex->Height());
      SpritePtr s = Sprite::Create(std::move(tex), Rect(0, 0, w, h), pivot, ppu);
      s->Name = r.Name;
      frames.Sprite[r.Name] = std::move(s);
      frames.Hand[r.Name] = r.Hand;
      frames.Top[r.Name] = r.Top;
    }
    // The rig starts every duck on its first idle frame; a look without one is unusable.
    if (frames.Sprite.find(std::string_view("idle0")) != frames.Sprite.end())
      _duck[size_t(look)] = std::move(frames);
  }
}

const Art::DuckFrames* Art::Duck(int helmet) {
  LoadDucks();
  const auto& look = _duck[size_t(Clamp(helmet, 0, DuckLooks - 1))];
  if (look) return &*look;
  // The three squad colours are the looks every art set is expected to have.
  const auto& basic = _duck[size_t(Clamp(helmet, 0, 2))];
  return basic ? &*basic : nullptr;
}

void Art::LoadHeadAnchors() {
  if (_headTried) return;
  _headTried = true;
  std::optional<std::string> text = Assets::LoadText("Art/duck/head_anchor");
  if (!text) return;
  std::vector<std::string_view> fields;
  for (std::string_view line : Lines(*text)) {
    SplitFields(Trim(line), fields);
    std::array<float, 4> v{};
    if (fields.size() <= 4 || !ParseNumbers(fields, 1, v)) continue;
    _headAnchor[std::string(fields[0])] = v;
  }
}

bool Art::HeadAnchor(std::string_view frame, Vec2& head, Vec2& neck) {
  head = {};
  neck = {};
  if (frame.empty()) return false;
  LoadHeadAnchors();
  auto it = _headAnchor.find(frame);
  if (it == _headAnchor.end()) return false;
  head = {it->second[0], it->second[1]};
  neck = {it->second[2], it->second[3]};
  return true;
}

}  // namespace sb
