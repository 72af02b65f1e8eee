#include "model/nav.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "model/room.h"
#include "platform/check.h"

namespace sb {

namespace {

constexpr float Straight = 1;
constexpr float Diagonal = 1.414f;
constexpr float Unset = FLT_MAX;  // a cell A* has not reached yet
constexpr float UnstickClearance = 0.18f;

// Whole cells along one side: ceil(2·size), none for a size that is not positive.
int CellsAlong(float size) {
  if (!(size > 0)) return 0;
  return int(std::ceil(size / Nav::Step));
}

// trunc(2·v) clamped to 0..n-1, computed so no float ever overflows an int.
int CellIndex(float v, int n) {
  float f = v / Nav::Step;
  if (!(f >= 0)) return 0;
  if (f >= float(n)) return n - 1;
  return std::min(int(f), n - 1);
}

}  // namespace

Nav::Nav(const Room& room) : _r(&room), _w(CellsAlong(room.W)), _h(CellsAlong(room.H)) {
  const size_t cells = size_t(_w) * size_t(_h);
  _free.assign(cells, 0);
  _g.assign(cells, Unset);
  _from.assign(cells, -1);
  // A cell enters the open list at most once, so this capacity is never outgrown.
  _open.reserve(cells);
  if (cells == 0) return;

  std::vector<uint8_t> walkable(cells, 0);
  for (int y = 0; y < _h; ++y)
    for (int x = 0; x < _w; ++x) {
      Vec2 c = Center(x, y);
      walkable[size_t(x + _w * y)] = c.x > 0.4f && c.x < room.W - 0.4f && c.y > 0.35f &&
                                     c.y < room.H - 0.25f && !room.Blocked(c, Radius);
    }

  // The flood starts from the walkable cell nearest the entrance. (Searching the free
  // cells here would find none: only this flood makes cells free.)
  const int start = NearestIn(walkable, Cell(room.Entry));
  if (start < 0) return;
  std::vector<int> queue;
  queue.reserve(cells);
  queue.push_back(start);
  _free[size_t(start)] = 1;
  for (size_t head = 0; head < queue.size(); ++head) {
    const int cx = queue[head] % _w, cy = queue[head] / _w;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, ny = cy + dy;
        if ((dx == 0 && dy == 0) || !InGrid(nx, ny)) continue;
        const size_t n = size_t(nx + _w * ny);
        if (!walkable[n] || _free[n]) continue;
        // No cutting a corner between two blocked cells.
        if (dx != 0 && dy != 0 && (!walkable[size_t(nx + _w * cy)] || !walkable[size_t(cx + _w * ny)]))
          continue;
        _free[n] = 1;
        queue.push_back(int(n));
      }
  }
}

int Nav::Cell(Vec2 p) const {
  if (_w == 0 || _h == 0) return -1;
  return CellIndex(p.x, _w) + _w * CellIndex(p.y, _h);
}

int Nav::NearestIn(const std::vector<uint8_t>& cells, int c) const {
  if (c < 0 || c >= int(cells.size())) return -1;
  if (cells[size_t(c)]) return c;
  const int cx = c % _w, cy = c / _w;
  for (int i = 1; i <= MaxRings; ++i) {
    int best = -1, bestD = 0;
    for (int dy = -i; dy <= i; ++dy)
      for (int dx = -i; dx <= i; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != i) continue;
        const int x = cx + dx, y = cy + dy;
        if (!InGrid(x, y) || !cells[size_t(x + _w * y)]) continue;
        const int d = dx * dx + dy * dy;
        if (best < 0 || d < bestD) {
          best = x + _w * y;
          bestD = d;
        }
      }
    if (best >= 0) return best;
  }
  return -1;
}

int Nav::Nearest(int c) const { return NearestIn(_free, c); }

Vec2 Nav::Unstick(Vec2 p) const {
  const int c = Cell(p);
  if (Free(c) && !_r->Blocked(p, UnstickClearance)) return p;
  const int n = Nearest(c);
  return n < 0 ? p : Center(n);
}

std::vector<Vec2>& Nav::Path(Vec2 from, Vec2 to, std::vector<Vec2>& into) {
  into.clear();
  const int start = Nearest(Cell(from)), goal = Nearest(Cell(to));
  if (start < 0 || goal < 0) return into;

  std::fill(_g.begin(), _g.end(), Unset);
  std::fill(_from.begin(), _from.end(), -1);
  _open.clear();
  _open.push_back(start);
  _g[size_t(start)] = 0;
  const int gx = goal % _w, gy = goal / _w;

  for (int iter = 0; iter < MaxExpansions && !_open.empty(); ++iter) {
    // The open list is short on these small grids: a linear scan beats a heap's
    // bookkeeping, and the earliest entry wins a tie so paths are reproducible.
    size_t bestAt = 0;
    float bestF = 0;
    for (size_t k = 0; k < _open.size(); ++k) {
      const int n = _open[k];
      const float dx = float(gx - n % _w), dy = float(gy - n / _w);
      const float f = _g[size_t(n)] + std::sqrt(dx * dx + dy * dy);
      if (k == 0 || f < bestF) {
        bestF = f;
        bestAt = k;
      }
    }
    const int cur = _open[bestAt];
    _open.erase(_open.begin() + std::ptrdiff_t(bestAt));
    if (cur == goal) break;

    const int cx = cur % _w, cy = cur / _w;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = cx + dx, ny = cy + dy;
        if ((dx == 0 && dy == 0) || !InGrid(nx, ny)) continue;
        const int n = nx + _w * ny;
        if (!_free[size_t(n)]) continue;
        const bool diagonal = dx != 0 && dy != 0;
        if (diagonal && (!_free[size_t(nx + _w * cy)] || !_free[size_t(cx + _w * ny)])) continue;
        const float cost = _g[size_t(cur)] + (diagonal ? Diagonal : Straight);
        if (cost < _g[size_t(n)]) {
          // Each cell joins the open list once, when it is first reached.
          if (_g[size_t(n)] == Unset) {
            SB_ASSERT_MSG(_open.size() < _open.capacity(),
                          "the open list never outgrows its room for every cell");
            _open.push_back(n);
          }
          _g[size_t(n)] = cost;
          _from[size_t(n)] = cur;
        }
      }
  }

  if (start != goal && _from[size_t(goal)] < 0) return into;
  // Back from the goal to just after the start; predecessors always lead to the start,
  // the cell count only bounds the walk.
  const int cells = int(_free.size());
  int c = goal;
  for (int steps = 0; c != start && c >= 0 && steps < cells; c = _from[size_t(c)], ++steps)
    into.push_back(Center(c));
  SB_ASSERT_MSG(c == start, "the predecessors lead from the goal back to the start");
  std::reverse(into.begin(), into.end());
  return into;
}

}  // namespace sb
