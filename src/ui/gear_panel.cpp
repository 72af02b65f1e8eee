// The gear panel: the three slots of the shown kind (fairies or rides), the bag pieces
// of that kind, and the draw and merge-all buttons. Pieces move by dragging or by two
// presses; a piece dropped on one of its own tier merges. Its collection view is in
// gear_panel_cards.cpp with the cards themselves.
#include <algorithm>
#include <cmath>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "platform/gui.h"

namespace sb {

namespace {

// Draws the gear panel and turns presses and drags into commands; nothing here moves a piece
// itself. Each pass lays out the rectangles, lets GearPointer update the drag, works out which
// piece is held, then draws slots, list and buttons around it. Drag and pick state lives in _ui as
// positions in the shown list or in the slots, with -1 for none, so it has to be cleared or
// checked when the list changes. GearMove carries kind, source entry, source slot, target entry
// and target slot, in that order.
struct GearLayout {
  Rect P, ListArea;
  float Gw = 0, Gh = 0, Gy = 0;
  std::array<Rect, 3> Slots;
  std::array<Rect, Game::GearBagSize> Cells;
};

GearLayout Layout(Rect p) {
  GearLayout l;
  l.P = p;
  // Three slots and four margins of 16 fill the width, hence 64; the five list columns below take
  // six margins, hence 96.
  const float m = 16, cw = (p.w - 64) / 3, cy = p.y + 140;
  for (int i = 0; i < 3; ++i) l.Slots[size_t(i)] = Rect(p.x + m + (m + cw) * float(i), cy, cw, 290);
  l.Gw = (p.w - 96) / 5;
  l.Gy = cy + 308;
  // Four rows share the height left above the buttons: 600 units give 600 / 4 - 10 = 140. The
  // clamp keeps cells between 100 and 190 high.
  l.Gh = std::clamp((p.y + p.h - 128 - l.Gy) * 0.25f - 10, 100.f, 190.f);
  // Entries fill row by row, five to a row: k = 7 lands in column 2 of row 1.
  for (int k = 0; k < Game::GearBagSize; ++k)
    l.Cells[size_t(k)] =
        Rect(p.x + m + (m + l.Gw) * float(k % 5), l.Gy + (l.Gh + 10) * float(k / 5), l.Gw, l.Gh);
  l.ListArea = Rect(p.x, l.Gy, p.w, 4 * (l.Gh + 10));
  return l;
}

// Hit tests with the left and top edges inside: the list only below its count.
int HitList(const GearLayout& l, Vec2 p, int count) {
  // The second bound keeps the index inside Cells even if the list is longer than the grid.
  for (int k = 0; k < count && k < Game::GearBagSize; ++k)
    if (l.Cells[size_t(k)].Contains(p)) return k;
  return -1;
}

// Returns the slot under the point, or -1. It does not look at whether the slot holds a piece;
// GearPointer checks that when a drag starts.
int HitSlot(const GearLayout& l, Vec2 p) {
  for (int i = 0; i < 3; ++i)
    if (l.Slots[size_t(i)].Contains(p)) return i;
  return -1;
}

constexpr Color TitleCol[2] = {{0.3f, 0.55f, 0.85f, 1}, {0.25f, 0.62f, 0.6f, 1}};

}  // namespace

// Follows one drag from press to release. The rectangles come in separately because GearLayout is
// local to this file; only the fields the hit tests need are filled in again.
void Game::GearPointer(Event& ev, int kind, const GearList& list, const GearSlots& on, Rect listArea,
                       const std::array<Rect, 3>& slots, const std::array<Rect, GearBagSize>& cells) const {
  GearLayout l;
  l.ListArea = listArea;
  l.Slots = slots;
  l.Cells = cells;
  const int count = int(list.size());
  const Vec2 p = ev.MousePosition();
  if (ev.Type == EventType::MouseDown) {
    _ui._gDragBag = HitList(l, p, count);
    const int s = _ui._gDragBag >= 0 ? -1 : HitSlot(l, p);
    // An empty slot cannot start a drag, and a list entry under the pointer wins over a slot, so
    // at most one source is set.
    _ui._gDragSlot = s >= 0 && on[size_t(s)] ? s : -1;
    _ui._gDragging = false;
    _ui._gDragFrom = p;
  } else if (ev.Type == EventType::MouseDrag && (_ui._gDragBag >= 0 || _ui._gDragSlot >= 0)) {
    // 324 is 18 squared: the pointer must travel more than 18 units before a press becomes a drag.
    // Until then the release is left to the buttons.
    if ((p - _ui._gDragFrom).SqrMagnitude() > 324) _ui._gDragging = true;
  } else if (ev.Type == EventType::MouseUp && _ui._gDragging) {
    const int tb = HitList(l, p, count), ts = HitSlot(l, p);
    // A drop on an entry or slot is a move. A worn piece dropped elsewhere in the list area is
    // taken off, and any other drop does nothing.
    if (tb >= 0 || ts >= 0)
      Raise({CommandKind::GearMove, kind, _ui._gDragBag, _ui._gDragSlot, tb, ts});
    else if (_ui._gDragSlot >= 0 && listArea.Contains(p))
      Raise({CommandKind::GearUnequip, kind, _ui._gDragSlot});
    _ui._gDragging = false;
    // The picks go too, since the command may shift the positions they refer to.
    _ui._gPick = _ui._gPickSlot = _ui._gDragBag = _ui._gDragSlot = -1;
    ev.Use();
  }
}

void Game::DrawGearPanel(float vw, float vh) const {
  // A landscape screen shows less than the whole canvas: the panel is then as tall as
  // fits, and centred on the screen.
  const Rect P = PanelCard(Rect(12, 150, vw - 24, std::min(vh - 450, _look._map.Visible() - 24)), 0.5f);
  // Any value but 1 counts as 0, so kind can index TitleCol.
  const int kind = _ui._gearKind == 1 ? 1 : 0;
  const Rect close(P.x + P.w - 86, P.y + 12, 70, 56);
  auto closeButton = [&] {
    Cell(close, UiAccent, 4);
    Label(close, "X", NoWrap(), Color::White(), 30);
    return Gui::Button(close);
  };
  // The collection view replaces the whole panel, so none of the drag or pick code below runs
  // while it is open.
  if (_ui._gearDex) {
    if (closeButton()) {
      _ui._gearOpen = _ui._gearDex = false;
      return;
    }
    DrawGearDex(P);
    return;
  }

  const Rect dexBtn(P.x + 16, P.y + 12, 120, 56);
  Cell(dexBtn, Color(0.55f, 0.75f, 0.95f, 1), 4);
  Label(dexBtn, "도감", NoWrap(), UiInk, 28);
  if (Gui::Button(dexBtn)) {
    _ui._gearDex = true;
    _ui._gDragging = false;
    _ui._gPick = _ui._gPickSlot = -1;
    return;
  }
  Label(Rect(P.x, P.y + 14, P.w, 56), kind == 0 ? "물방울 요정" : "탈것", NoWrap(), TitleCol[kind], 42);
  if (closeButton()) {
    _ui._gearOpen = _ui._gDragging = false;
    _ui._gPick = _ui._gPickSlot = -1;
    return;
  }

  const GearSlots& on = GearOn(kind);
  char line[160];
  if (kind == 0)
    std::snprintf(line, sizeof line, "모든 오리에게 · 화력 +%s%% 분사 +%s%% 알동전 +%s%%",
                  Fmt::Fixed(GearSum(on, 0), 0).c_str(), Fmt::Fixed(GearSum(on, 1), 0).c_str(),
                  Fmt::Fixed(GearSum(on, 2), 0).c_str());
  else
    std::snprintf(line, sizeof line, "모든 오리에게 · 달리기 +%s%% 알동전 +%s%%",
                  Fmt::Fixed((TubeRun() - 1) * 100, 0).c_str(), Fmt::Fixed(GearSum(on, 2), 0).c_str());
  Label(Rect(P.x + 10, P.y + 68, P.w - 20, 36), line, NoWrap(), Color(0.8f, 0.3f, 0.2f, 1), 22);
  const bool picked = _ui._gPick >= 0 || _ui._gPickSlot >= 0;
  Label(Rect(P.x, P.y + 102, P.w, 32),
        picked ? "같은 별 위에 놓으면 합치기 (놓은 쪽 효과가 남아요)" : "끌어다 놓거나 콕 눌러서 골라요", NoWrap(),
        UiInk.WithAlpha(0.7f), 20);

  // GearPointer, the hit tests and the commands of this pass all use positions in this one list.
  GearList list = ShownGear(kind);
  const GearLayout l = Layout(P);
  Event& ev = Event::Current();
  // Runs before the held piece is worked out, so a pass that ends a drag already draws without it.
  if (ev.IsPointer()) GearPointer(ev, kind, list, on, l.ListArea, l.Slots, l.Cells);
  const int count = int(list.size());
  auto validEntry = [&](int k) { return k >= 0 && k < count; };
  if (!validEntry(_ui._gPick)) _ui._gPick = -1;  // a stale pick is no pick

  // The piece in hand, from a drag first and otherwise from a pick; within each, a list entry goes
  // before a slot.
  std::optional<Gear> held;
  if (_ui._gDragging) {
    if (validEntry(_ui._gDragBag)) held = list[size_t(_ui._gDragBag)].Piece;
    else if (_ui._gDragSlot >= 0) held = on[size_t(_ui._gDragSlot)];
  } else if (validEntry(_ui._gPick)) {
    held = list[size_t(_ui._gPick)].Piece;
  } else if (_ui._gPickSlot >= 0) {
    held = on[size_t(_ui._gPickSlot)];
  }
  // Where the held piece comes from, so that its own slot or entry is not marked as a target for
  // it.
  const int heldSlot = _ui._gDragging ? (validEntry(_ui._gDragBag) ? -1 : _ui._gDragSlot)
                                      : (validEntry(_ui._gPick) ? -1 : _ui._gPickSlot);
  const int heldEntry = _ui._gDragging ? (validEntry(_ui._gDragBag) ? _ui._gDragBag : -1) : _ui._gPick;

  for (int i = 0; i < 3; ++i) {
    const Rect r = l.Slots[size_t(i)];
    const std::optional<Gear>& g = on[size_t(i)];
    // The slot being dragged from is drawn blank, as its piece is shown at the pointer instead.
    if (_ui._gDragging && _ui._gDragSlot == i && !validEntry(_ui._gDragBag)) {
      Cell(r, Color(0.88f, 0.84f, 0.78f, 1), 4);
      continue;
    }
    const bool target = held && heldSlot != i;
    DrawGearSlot(r, g, i, target);
    // A gold bar marks a slot whose piece has the held one's tier, where a drop would merge. The
    // top tier has nothing above it and gets no bar.
    if (g && held && heldSlot != i && g->Tier == held->Tier && g->Tier <= Tiers::Max - 1)
      Box(Rect(r.x + 4, r.y + r.h - 12, r.w - 8, 8), Color(1, 0.85f, 0.3f, 1));
    if (_ui._gPickSlot == i) Cell(Rect(r.x - 4, r.y - 4, r.w + 8, 8), UiAccent, 0);
    if (!Gui::Button(r)) continue;
    // A second press completes the move begun by the first. With nothing picked, a press picks a
    // filled slot, or lets go of it if it was picked already. A slot is picked only while no entry
    // is, and the reverse holds in the list below, so the two picks are never both set.
    if (_ui._gPick >= 0) {
      Raise({CommandKind::GearMove, kind, _ui._gPick, -1, -1, i});
      _ui._gPick = -1;
    } else if (_ui._gPickSlot >= 0 && _ui._gPickSlot != i) {
      Raise({CommandKind::GearMove, kind, -1, _ui._gPickSlot, -1, i});
      _ui._gPickSlot = -1;
    } else if (g) {
      _ui._gPickSlot = _ui._gPickSlot == i ? -1 : i;
    }
  }

  const int shown = int(list.size());
  for (int k = 0; k < GearBagSize; ++k) {
    const Rect r = l.Cells[size_t(k)];
    // Cells past the list's end, and the one being dragged, are blank and take no press.
    if (k >= shown || (_ui._gDragging && _ui._gDragBag == k)) {
      Cell(r, Color(0.9f, 0.85f, 0.76f, 1), 3);
      continue;
    }
    const Gear& g = list[size_t(k)].Piece;
    const bool mergeable = held && heldEntry != k && g.Tier == held->Tier && g.Tier < Tiers::Max;
    DrawGearCell(r, g, k == _ui._gPick, mergeable);
    if (!Gui::Button(r)) continue;
    if (_ui._gPickSlot >= 0) {
      Raise({CommandKind::GearMove, kind, -1, _ui._gPickSlot, k, -1});
      _ui._gPickSlot = -1;
    } else if (_ui._gPick == k) {
      _ui._gPick = -1;
    } else if (_ui._gPick < 0 || _ui._gPick >= shown) {
      _ui._gPick = k;
    } else if (list[size_t(_ui._gPick)].Piece.Tier == g.Tier) {
      Raise({CommandKind::GearMove, kind, _ui._gPick, -1, k, -1});
      _ui._gPick = -1;
    } else {
      _ui._gPick = k;
    }
    break;  // one press a pass; the next pass draws what the command left
  }

  if (list.empty() && !on[0] && !on[1] && !on[2])
    Label(Rect(P.x, l.Gy + 40, P.w, 50), kind == 0 ? "도토리로 요정을 불러 보세요" : "다이아로 탈것을 뽑아 보세요",
          NoWrap(), UiInk.WithAlpha(0.6f), 26);

  // Drawn after the slots and cells so that it lies over them, with 60% of its height above the
  // pointer.
  if (_ui._gDragging && held) {
    const Vec2 p = ev.MousePosition();
    DrawGearCell(Rect(p.x - l.Gw / 2, p.y - 0.6f * l.Gh, l.Gw, l.Gh), *held, true, false);
  }

  const float bw = (P.w - 48) / 2, by = P.y + P.h - 116;
  const Rect drawBtn(P.x + 16, by, bw, 100), mergeBtn(P.x + 32 + bw, by, bw, 100);
  const bool canPay = kind == 0 ? _pets._snacks >= FairyCost : _economy._gems >= TubeCost;
  // The limit counts the whole _gearBag, not just the shown list, and needs one free place for the
  // new piece.
  const bool enabled = canPay && int(_gear._gearBag.size()) <= GearBagSize - 1;
  const Color fill = !enabled ? Color(0.7f, 0.66f, 0.62f, 1)
                              : (kind == 0 ? Color(0.45f, 0.7f, 0.98f, 1) : Color(0.35f, 0.75f, 0.7f, 1));
  Cell(drawBtn, fill, 4);
  Label(Rect(drawBtn.x, by + 6, bw, 50), kind == 0 ? "요정 부르기" : "탈것 뽑기", NoWrap(), Color::White(), 30);
  // The amounts here are written out, apart from FairyCost and TubeCost, so a change of price
  // touches both.
  const std::string price =
      kind == 0 ? "[acorn] 30 (가진 것 " + Fmt::Num(_pets._snacks) + ")" : std::string("[gem] 50");
  Label(Rect(drawBtn.x, by + 54, bw, 40), price, NoWrap(), Color::White(), 21);
  if (Gui::Button(drawBtn) && enabled) {
    Raise({CommandKind::GearDraw, kind});
    // A draw or a merge can reorder the list, so old positions are dropped.
    _ui._gPick = _ui._gPickSlot = -1;
  }
  Cell(mergeBtn, Color(0.55f, 0.85f, 0.55f, 1), 4);
  Label(mergeBtn, "알아서 합성", NoWrap(), UiInk, 30);
  if (Gui::Button(mergeBtn)) {
    Raise({CommandKind::GearMergeAll, kind});
    _ui._gPick = _ui._gPickSlot = -1;
  }
}

}  // namespace sb
