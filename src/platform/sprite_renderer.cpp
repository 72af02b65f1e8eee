/*
 * Builds the local vertex grid of a sprite and stores the few named floats attached to a renderer.
 * BuildLocalMesh turns the sprite's pixel region, pivot and borders into positions and texture
 * coordinates, and Bounds runs the same grid through the node's world matrix, so the box follows
 * the drawn shape. Property lookups are a linear search over the used entries.
 */
#include "platform/sprite_renderer.h"

#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/scene.h"

namespace sb {

int PropertyBlock::Find(std::string_view name) const {
  if (name.size() > size_t(MaxNameLength)) return -1;
  for (int i = 0; i < _count; ++i) {
    const char* n = _entries[i].Name;
    // The view need not be zero-terminated, so lengths are compared before the bytes.
    if (std::strlen(n) == name.size() && std::memcmp(n, name.data(), name.size()) == 0) return i;
  }
  return -1;
}

// An existing name is overwritten even when the block is full; only a new name needs a free entry.
// The 15-character limit leaves the last of the 16 bytes for the terminator.
bool PropertyBlock::Set(std::string_view name, float value) {
  int i = Find(name);
  if (i >= 0) {
    _entries[i].Value = value;
    return true;
  }
  if (name.empty() || name.size() > size_t(MaxNameLength) || _count >= Capacity) {
    Logs::Warning("PropertyBlock: cannot hold '" + std::string(name) + "' (full or name too long)");
    return false;
  }
  Entry& e = _entries[_count++];
  std::memcpy(e.Name, name.data(), name.size());
  e.Name[name.size()] = '\0';
  e.Value = value;
  return true;
}

float PropertyBlock::Get(std::string_view name, float fallback) const {
  int i = Find(name);
  return i >= 0 ? _entries[i].Value : fallback;
}

namespace {

// Splits one axis into [lo, lo + a, hi - b, hi] for a nine-slice, shrinking the two
// borders in proportion when they do not fit.
void SliceAxis(float lo, float size, float a, float b, float* out) {
  // With size 3 and borders 4 and 2, k is 0.5: the borders become 2 and 1, and both inner cuts
  // meet at lo + 2.
  float sum = a + b;
  if (sum > size && sum > 0) {
    float k = size / sum;
    a *= k;
    b *= k;
  }
  out[0] = lo;
  out[1] = lo + a;
  out[2] = lo + size - b;
  out[3] = lo + size;
}

}  // namespace

bool SpriteRenderer::BuildLocalMesh(SpriteMesh& m) const {
  if (!Sprite || !Sprite->Tex) return false;
  const sb::Sprite& s = *Sprite;
  const float tw = float(s.Tex->Width()), th = float(s.Tex->Height());
  // Keeps the divisions below from meeting zero or a negative scale.
  const float ppu = s.PixelsPerUnit > 0 ? s.PixelsPerUnit : 100;
  const Rect& r = s.Region;
  const float u0 = r.x / tw, u1 = r.XMax() / tw, v0 = r.y / th, v1 = r.YMax() / th;

  // A sliced sprite without borders takes the other branch and becomes one quad stretched to Size.
  if (Mode == DrawMode::Sliced && s.Border.Any()) {
    m.Columns = m.Rows = 4;
    float w = std::fabs(Size.x), h = std::fabs(Size.y);
    // Starting at -pivot * size puts the pivot on the node's origin. Width 4, pivot 0.5 and
    // 20-pixel borders at 100 pixels per unit give -2, -1.8, 1.8, 2.
    SliceAxis(-s.Pivot.x * w, w, s.Border.Left / ppu, s.Border.Right / ppu, m.Xs.data());
    SliceAxis(-s.Pivot.y * h, h, s.Border.Bottom / ppu, s.Border.Top / ppu, m.Ys.data());
    // The texture is cut at the border whatever the drawn size: corners keep their pixels.
    m.Us = {u0, (r.x + s.Border.Left) / tw, (r.XMax() - s.Border.Right) / tw, u1};
    m.Vs = {v0, (r.y + s.Border.Bottom) / th, (r.YMax() - s.Border.Top) / th, v1};
  } else {
    m.Columns = m.Rows = 2;
    float w = Mode == DrawMode::Sliced ? std::fabs(Size.x) : r.w / ppu;
    float h = Mode == DrawMode::Sliced ? std::fabs(Size.y) : r.h / ppu;
    m.Xs = {-s.Pivot.x * w, (1 - s.Pivot.x) * w, 0, 0};
    m.Ys = {-s.Pivot.y * h, (1 - s.Pivot.y) * h, 0, 0};
    m.Us = {u0, u1, 0, 0};
    m.Vs = {v0, v1, 0, 0};
  }
  // Only positions are negated, so the lines then run from high to low and the quads' winding
  // reverses; readers of the mesh cannot assume ascending order.
  if (FlipX)
    for (int i = 0; i < m.Columns; ++i) m.Xs[i] = -m.Xs[i];
  if (FlipY)
    for (int j = 0; j < m.Rows; ++j) m.Ys[j] = -m.Ys[j];
  return true;
}

Rect SpriteRenderer::Bounds() const {
  Affine world = _owner->WorldMatrix();
  SpriteMesh m;
  if (!BuildLocalMesh(m)) return {world.T.x, world.T.y, 0, 0};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // The outer corners suffice, since the inner lines lie between them. Rotation or a flip can make
  // any corner the extreme one, hence min and max over all four.
  for (int i : {0, m.Columns - 1})
    for (int j : {0, m.Rows - 1}) {
      Vec2 p = world.Apply(Vec2{m.Xs[i], m.Ys[j]});
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace sb
