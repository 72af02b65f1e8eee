#include "fire/fire_bars.h"

#include <algorithm>
#include <cmath>

#include "fire/fire_table.h"

namespace sb {

namespace {

// Whether b's bar is newer than a's: hit later, or at the same moment from a lower slot.
bool Newer(const FireImp& b, const FireImp& a) {
  if (b.LastHitTime() != a.LastHitTime()) return b.LastHitTime() > a.LastHitTime();
  return b.Handle.Index < a.Handle.Index;
}

bool Overlap(const FireImp& a, const FireImp& b) {
  const Vec2 d = a.BarCentre() - b.BarCentre();
  const Vec2 s = (a.BarSize() + b.BarSize()) * 0.5f;
  return std::fabs(d.x) < s.x && std::fabs(d.y) < s.y;
}

}  // namespace

void ThinFireBars(const FireTable& fires) {
  // How far apart two fires whose bars overlap can stand: the largest bar, plus how much
  // the bars' offsets from their fires differ.
  Vec2 size{0, 0}, lo{0, 0}, hi{0, 0};
  bool any = false;
  for (const auto& f : fires) {
    if (!f->BarShown()) continue;
    const Vec2 off = f->BarCentre() - f->Pos;
    size = {std::max(size.x, f->BarSize().x), std::max(size.y, f->BarSize().y)};
    lo = any ? Vec2{std::min(lo.x, off.x), std::min(lo.y, off.y)} : off;
    hi = any ? Vec2{std::max(hi.x, off.x), std::max(hi.y, off.y)} : off;
    any = true;
  }
  if (!any) return;
  const float reach = std::max(size.x + hi.x - lo.x, size.y + hi.y - lo.y);
  // Every bar is judged against the bars shown before any is taken off, so the walk's
  // order changes nothing; those to go are taken off afterwards.
  for (const auto& f : fires) {
    if (!f->BarShown()) continue;
    const FireImp& a = *f;
    f->MarkBarCovered(fires.CountAround(a.Pos, reach, [&](const FireImp& b) {
      return &b != &a && b.BarShown() && Newer(b, a) && Overlap(a, b);
    }) > 0);
  }
  for (const auto& f : fires)
    if (f->BarCovered()) f->HideBar();
}

}  // namespace sb
