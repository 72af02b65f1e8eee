#include "platform/line_renderer.h"

#include <cmath>

namespace sb {

float LineRenderer::WidthAt(float t) const {
  if (Width.empty()) return 1;
  if (t <= Width.front().Time) return Width.front().Value;
  for (size_t i = 1; i < Width.size(); ++i) {
    const WidthKey& a = Width[i - 1];
    const WidthKey& b = Width[i];
    if (t <= b.Time) {
      float span = b.Time - a.Time;
      return span > 0 ? LerpUnclamped(a.Value, b.Value, (t - a.Time) / span) : b.Value;
    }
  }
  return Width.back().Value;
}

namespace {

constexpr float RepeatEpsilon = 1e-5f;

Vec2 LeftNormal(Vec2 a, Vec2 b) {
  Vec2 d = (b - a).Normalized();
  return {-d.y, d.x};
}

// The two edge points of the line at one point, with what they carry.
struct Section {
  Vec2 Left, Right;
  Color Col;
  double U = 0;
};

void PushVertex(LineMesh& m, Vec2 p, float u, float v, Color c) { m.Vertices.push_back({p, {u, v}, c}); }

void PushQuad(LineMesh& m, int a) {
  // a, a+1: left/right of the near end; a+2, a+3: left/right of the far end.
  const int q[6] = {a, a + 1, a + 3, a, a + 3, a + 2};
  m.Indices.insert(m.Indices.end(), q, q + 6);
}

Vec2 LerpVec(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

bool LineRenderer::BuildMesh(const Affine& world, LineMesh& m) const {
  m.Clear();
  for (const Vec3& p : Points) {
    Vec2 q = UseWorldSpace ? p.XY() : world.Apply(p.XY());
    if (m.Points.empty() || (q - m.Points.back()).SqrMagnitude() > Vec2::ZeroSqr) m.Points.push_back(q);
  }
  const int n = int(m.Points.size());
  if (n < 2) return false;
  m.Lengths.push_back(0);
  for (int i = 1; i < n; ++i)
    m.Lengths.push_back(m.Lengths.back() + Vec2::Distance(m.Points[i - 1], m.Points[i]));
  const float total = m.Lengths.back();

  auto widthAt = [&](int i) { return WidthAt(m.Lengths[i] / total) * WidthMultiplier; };

  // Tiled u advances by one per width travelled; the whole line may repeat at most
  // MaxTiles times, beyond which the tiles stretch.
  double uScale = 1;
  if (TileTexture) {
    double u = 0;
    for (int i = 1; i < n; ++i) {
      double w = 0.5 * (widthAt(i - 1) + widthAt(i));
      if (w > RepeatEpsilon) u += (m.Lengths[i] - m.Lengths[i - 1]) / w;
    }
    if (u > MaxTiles) uScale = MaxTiles / u;
  }

  auto section = [&](int i, double u) {
    Vec2 off;
    if (i == 0) {
      off = LeftNormal(m.Points[0], m.Points[1]);
    } else if (i == n - 1) {
      off = LeftNormal(m.Points[n - 2], m.Points[n - 1]);
    } else {
      Vec2 n0 = LeftNormal(m.Points[i - 1], m.Points[i]);
      Vec2 n1 = LeftNormal(m.Points[i], m.Points[i + 1]);
      Vec2 mid = (n0 + n1).Normalized();
      if (mid.SqrMagnitude() == 0) {
        off = n0;  // the line doubles back on itself
      } else {
        // Stretch along the bisector so both edges keep their width, up to the limit.
        off = mid / std::max(Vec2::Dot(mid, n0), 0.5f);
      }
    }
    off *= 0.5f * widthAt(i);
    Section s;
    s.Left = m.Points[i] + off;
    s.Right = m.Points[i] - off;
    s.Col = Color::Lerp(StartColor, EndColor, m.Lengths[i] / total);
    s.U = u;
    return s;
  };

  if (!TileTexture) {
    for (int i = 0; i < n; ++i) {
      Section s = section(i, m.Lengths[i] / total);
      PushVertex(m, s.Left, float(s.U), 1, s.Col);
      PushVertex(m, s.Right, float(s.U), 0, s.Col);
      if (i > 0) PushQuad(m, 2 * (i - 1));
    }
    return true;
  }

  Section a = section(0, 0);
  for (int i = 1; i < n; ++i) {
    double w = 0.5 * (widthAt(i - 1) + widthAt(i));
    double du = w > RepeatEpsilon ? (m.Lengths[i] - m.Lengths[i - 1]) / w * uScale : 0;
    Section b = section(i, a.U + du);
    // Cut the segment wherever u crosses a whole number.
    double start = a.U;
    while (du > 0 && start < b.U) {
      double k = std::floor(start);
      double end = std::min(b.U, k + 1);
      if (end <= start) break;
      float fa = float((start - a.U) / du), fb = float((end - a.U) / du);
      Color ca = Color::Lerp(a.Col, b.Col, fa), cb = Color::Lerp(a.Col, b.Col, fb);
      int base = int(m.Vertices.size());
      PushVertex(m, LerpVec(a.Left, b.Left, fa), float(start - k), 1, ca);
      PushVertex(m, LerpVec(a.Right, b.Right, fa), float(start - k), 0, ca);
      PushVertex(m, LerpVec(a.Left, b.Left, fb), float(end - k), 1, cb);
      PushVertex(m, LerpVec(a.Right, b.Right, fb), float(end - k), 0, cb);
      PushQuad(m, base);
      start = end;
    }
    a = b;
  }
  return !m.Indices.empty();
}

}  // namespace sb
