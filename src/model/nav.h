// The walking grid of a room: half-unit cells that know whether a duck can stand there
// and reach it from the entrance, and A* paths between them.
//
// Cells are numbered x + width·y; cell (x, y) covers [0.5x, 0.5x + 0.5) x
// [0.5y, 0.5y + 0.5). A cell is walkable when its centre keeps clear of the walls and
// of every block grown by Radius; it is free when it is walkable and connected to the
// entrance, and only free cells are ever walked on: a pocket cut off by furniture
// counts as blocked for everyone.
//
// Built once per room, after all its blocks exist. Every query reuses buffers sized at
// build time (and the caller's waypoint list), so path finding allocates nothing once
// warm. The grid keeps a pointer to its room, which must outlive it (the room owns it).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace sb {

class Room;

class Nav {
 public:
  static constexpr float Step = 0.5f;    // world units per cell
  static constexpr float Radius = 0.3f;  // a duck's clearance from furniture
  static constexpr int MaxRings = 11;    // how far Nearest looks
  static constexpr int MaxExpansions = 4000;

  explicit Nav(const Room& room);
  Nav(const Nav&) = delete;
  Nav& operator=(const Nav&) = delete;

  int Width() const { return _w; }
  int Height() const { return _h; }
  // Cell of a point, clamped to the grid; -1 only for an empty grid.
  int Cell(Vec2 p) const;
  static Vec2 Center(int x, int y) { return {(float(x) + 0.5f) * Step, (float(y) + 0.5f) * Step}; }
  Vec2 Center(int cell) const { return Center(cell % _w, cell / _w); }
  // Walkable and reached from the entrance.
  bool Free(int cell) const { return cell >= 0 && cell < int(_free.size()) && _free[size_t(cell)]; }
  // c when free, else the nearest free cell within MaxRings rings; -1 when none.
  int Nearest(int c) const;
  bool Reachable(Vec2 p) const { return Free(Cell(p)); }
  // p, or the centre of the nearest free cell when p stands on a cut-off cell or
  // inside furniture; p unchanged when nothing free is near.
  Vec2 Unstick(Vec2 p) const;
  // Fills into with the cell centres from the first step after the start cell up to
  // the goal cell; empty when there is no path or both points share a cell.
  std::vector<Vec2>& Path(Vec2 from, Vec2 to, std::vector<Vec2>& into);

 private:
  bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h; }
  // The ring search of Nearest over any set of cells.
  int NearestIn(const std::vector<uint8_t>& cells, int c) const;

  const Room* _r;
  int _w = 0, _h = 0;
  std::vector<uint8_t> _free;
  std::vector<float> _g;   // A* cost so far
  std::vector<int> _from;  // A* predecessor
  std::vector<int> _open;  // A* open list, in insertion order
};

}  // namespace sb
