#include "fire/fire_bars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "fire/fire_table.h"
#include "platform/check.h"

namespace sb {

namespace {

// Cells at least as large as any bar shown, so two bars that overlap lie in the same cell
// or in neighbouring ones; a floor's bars fit the smallest size.
constexpr float MinCellW = 1.0f, MinCellH = 0.5f;
constexpr size_t Capacity = 2048;  // a power of two, well above the fires a floor holds

struct Cell {
  int64_t Key = 0;
  uint32_t Mark = 0;  // the pass that filled it; older marks read as empty
  int Fire = -1;      // the cell's most recently hit fire with a bar
};

struct CellTable {
  std::array<Cell, Capacity> Cells{};
  uint32_t Mark = 0;

  static int64_t KeyOf(int ix, int iy) { return (int64_t(ix) << 32) ^ int64_t(uint32_t(iy)); }
  static size_t Home(int64_t key) { return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 53) & (Capacity - 1); }

  Cell* Find(int64_t key) {
    for (size_t i = Home(key), n = 0; n < Capacity; i = (i + 1) & (Capacity - 1), ++n) {
      Cell& c = Cells[i];
      if (c.Mark != Mark) return nullptr;
      if (c.Key == key) return &c;
    }
    return nullptr;
  }
  // The cell for key, made empty (Fire -1) if it was not yet in this pass; null when full.
  Cell* Take(int64_t key) {
    for (size_t i = Home(key), n = 0; n < Capacity; i = (i + 1) & (Capacity - 1), ++n) {
      Cell& c = Cells[i];
      if (c.Mark != Mark) {
        c = {key, Mark, -1};
        return &c;
      }
      if (c.Key == key) return &c;
    }
    return nullptr;
  }
};

bool Before(const FireImp& a, int ia, const FireImp& b, int ib) {
  if (a.LastHitTime() != b.LastHitTime()) return a.LastHitTime() > b.LastHitTime();
  return ia < ib;
}

bool Overlap(const FireImp& a, const FireImp& b) {
  const Vec2 d = a.BarCentre() - b.BarCentre();
  const Vec2 s = (a.BarSize() + b.BarSize()) * 0.5f;
  return std::fabs(d.x) < s.x && std::fabs(d.y) < s.y;
}

struct Grid {
  float W = MinCellW, H = MinCellH;
  int X(const FireImp& f) const { return int(std::floor(f.BarCentre().x / W)); }
  int Y(const FireImp& f) const { return int(std::floor(f.BarCentre().y / H)); }
};

CellTable& Table() {
  static CellTable table;  // kept between frames: a pass only bumps its mark
  return table;
}

}  // namespace

void ThinFireBars(const FireTable& fires) {
  CellTable& t = Table();
  if (++t.Mark == 0) {  // the mark wrapped: clear the cells once
    t.Cells.fill({});
    t.Mark = 1;
  }
  Grid g;
  for (const auto& f : fires)
    if (f->BarShown()) {
      g.W = std::max(g.W, f->BarSize().x);
      g.H = std::max(g.H, f->BarSize().y);
    }
  // The most recently hit bar of each cell stays; the others in it are hidden.
  for (size_t i = 0; i < fires.size(); ++i) {
    const FireImp& f = *fires[i];
    if (!f.BarShown()) continue;
    SB_ASSERT(f.BarSize().x <= g.W && f.BarSize().y <= g.H);
    Cell* c = t.Take(CellTable::KeyOf(g.X(f), g.Y(f)));
    if (!c) return;  // more shown bars than cells: leave the rest as they are
    if (c->Fire >= 0 && Before(*fires[size_t(c->Fire)], c->Fire, f, int(i))) {
      fires[i]->HideBar();
      continue;
    }
    if (c->Fire >= 0) fires[size_t(c->Fire)]->HideBar();
    c->Fire = int(i);
  }
  // A cell's bar that a more recent neighbour's bar overlaps goes too, so no two bars
  // left on screen overlap. Hiding only ever follows a newer bar, whether or not that one
  // stays, so the order of this walk does not matter.
  for (size_t i = 0; i < fires.size(); ++i) {
    FireImp& f = *fires[i];
    if (!f.BarShown()) continue;
    const int cx = g.X(f), cy = g.Y(f);
    for (int dy = -1; dy <= 1 && f.BarShown(); ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        const Cell* c = t.Find(CellTable::KeyOf(cx + dx, cy + dy));
        if (!c || c->Fire < 0) continue;
        const FireImp& n = *fires[size_t(c->Fire)];
        if (Before(n, c->Fire, f, int(i)) && Overlap(f, n)) {
          f.HideBar();
          break;
        }
      }
  }
}

}  // namespace sb
