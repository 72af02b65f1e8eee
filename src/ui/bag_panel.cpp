// The tool bag panel ("장비함"): the three squad cards, the 20 bag slots, picking and
// dragging tools onto each other to merge, equip or swap, boxes and the auto-merge.
//
// Picks and drags hold indices into the bag. The daily crate and the automatic play
// change the bag underneath, so a pick or a press whose item has moved is forgotten
// at the start of the next pass instead of reaching another item.
#include <algorithm>
#include <string>

#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "ui/bag_layout.h"

namespace sb {

namespace {

constexpr Color MergeBar{1, 0.85f, 0.3f, 1};
constexpr Color LockedCard{0.85f, 0.8f, 0.72f, 1};
constexpr Color EmptySlot{0.9f, 0.85f, 0.76f, 1};
constexpr Color Greyed{0.8f, 0.76f, 0.7f, 1};
constexpr Color DexBlue{0.55f, 0.75f, 0.95f, 1};
// A press that moves farther than this (18 units, squared) is a drag, not a tap.
constexpr float DragStart2 = 324;

}  // namespace

bool Game::BagRefStale(const BagRef& ref, int index) const {
  if (index < 0) return false;
  if (index >= int(_bagState._bag.size()) || ref.Count != int(_bagState._bag.size())) return true;
  const Item& it = _bagState._bag[size_t(index)];
  return it.Tool != ref.It.Tool || it.Tier != ref.It.Tier;
}

Game::BagRef Game::RefAt(int index) const {
  BagRef r;
  r.Count = int(_bagState._bag.size());
  if (index >= 0 && index < r.Count) r.It = _bagState._bag[size_t(index)];
  return r;
}

void Game::BagPointer(const BagLayout& l) const {
  Event& ev = Event::Current();
  const Vec2 p = ev.MousePosition();
  const auto slotAt = [&](Vec2 q) {
    for (int k = 0; k < int(_bagState._bag.size()) && k < BagSize; ++k)
      if (l.Slot(k).Contains(q)) return k;
    return -1;
  };
  const auto memberAt = [&](Vec2 q) {
    for (int i = 0; i < int(_squadState._squad.size()) && i < 3; ++i)
      if (l.Member(i).Contains(q)) return i;
    return -1;
  };

  if (ev.Type == EventType::MouseDown) {
    _ui._dragBag = slotAt(p);
    _ui._dragMember = _ui._dragBag < 0 ? memberAt(p) : -1;
    _ui._dragRef = RefAt(_ui._dragBag);
    _ui._dragging = false;
    _ui._dragFrom = p;  // the press is left for the buttons below
  } else if (ev.Type == EventType::MouseDrag && (_ui._dragBag >= 0 || _ui._dragMember >= 0)) {
    if ((p - _ui._dragFrom).SqrMagnitude() > DragStart2) _ui._dragging = true;
  } else if (ev.Type == EventType::MouseUp && _ui._dragging) {
    const int b = slotAt(p), k = memberAt(p);
    if (_ui._dragBag >= 0 && b >= 0) {
      if (b != _ui._dragBag)
        Raise({CommandKind::BagMerge, _ui._dragBag, b, BagCode(_ui._dragBag), BagCode(b)});
    } else if (_ui._dragBag >= 0 && k >= 0) {
      Raise({CommandKind::BagToMember, _ui._dragBag, k, BagCode(_ui._dragBag)});
    } else if (_ui._dragMember >= 0 && b >= 0) {
      Raise({CommandKind::BagToMember, b, _ui._dragMember, BagCode(b)});
    } else if (_ui._dragMember >= 0 && k >= 0 && k != _ui._dragMember) {
      Raise({CommandKind::SwapMembers, _ui._dragMember, k});
    }
    _ui._dragging = false;
    _ui._dragMember = _ui._dragBag = _ui._pick = _ui._pickMember = -1;
    ev.Use();  // no button below answers this release
  }
}

int Game::HeldTier() const {
  const auto bagTier = [&](int k) {
    return k >= 0 && k < int(_bagState._bag.size()) ? _bagState._bag[size_t(k)].Tier : -1;
  };
  const auto memberTier = [&](int i) {
    return i >= 0 && i < int(_squadState._squad.size()) ? _squadState._squad[size_t(i)].Item.Tier : -1;
  };
  if (_ui._dragging) return _ui._dragBag >= 0 ? bagTier(_ui._dragBag) : memberTier(_ui._dragMember);
  return _ui._pick >= 0 ? bagTier(_ui._pick) : memberTier(_ui._pickMember);
}

void Game::DrawBag(float vw, float bottom) const {
  // Where the canvas folds (a landscape screen) the panel is as tall as the screen
  // allows, at most, and centred on it.
  const float y0 = std::max(_ui._dexOpen ? 160.f : 470.f, bottom - 12 - (_look._map.Visible() - 24));
  const Rect P(12, y0, vw - 24, bottom - y0 - 12);
  UseCanvas(_look._map.Around(P.y, P.YMax()));
  // There it covers the top bar too: what shows around it is dimmed behind it.
  if (_look._map.LowShift < 0) Box(ScreenRect(), Color(0, 0, 0, 0.35f));
  Cell(P, UiPanel, 6);
  if (_ui._dexOpen) {
    DrawDex(P);
    return;
  }
  // A pick or a press whose item moved underneath is forgotten, never used.
  if (BagRefStale(_ui._pickRef, _ui._pick)) _ui._pick = -1;
  if (BagRefStale(_ui._dragRef, _ui._dragBag)) {
    _ui._dragBag = -1;
    _ui._dragging = false;
  }

  Label(Rect(P.x, P.y + 14, P.w, 50), "장비함", _look._sTool, UiInk, 40);
  const Rect dexBtn(P.x + 16, P.y + 12, 120, 56);
  Cell(dexBtn, DexBlue, 4);
  Label(dexBtn, "도감", _look._sTool, UiInk, 30);
  if (Gui::Button(dexBtn)) {
    _ui._dragging = false;
    _ui._dexOpen = true;
    _ui._pickMember = _ui._pick = -1;
    return;
  }
  const Rect close(P.x + P.w - 86, P.y + 12, 70, 56);
  Cell(close, UiAccent, 4);
  Label(close, "X", _look._sTool, Color::White(), 34);
  if (Gui::Button(close)) {
    _ui._bagOpen = _ui._dexOpen = false;
    _ui._pickMember = _ui._pick = -1;
    _ui._dragging = false;
    return;
  }
  const bool holding = _ui._pick >= 0 || _ui._pickMember >= 0;
  Label(Rect(P.x, P.y + 64, P.w, 36),
        holding ? "같은 별끼리 퐁! 합치면 한 단계 위 (낀 채로도 OK)" : "끌어다 놓거나 콕 눌러서 골라요", _look._sTool,
        UiInk.WithAlpha(0.8f), 24);

  const BagLayout l = BagLayout::For(P);
  BagPointer(l);
  const int T = HeldTier();
  DrawBagMembers(l, T);
  DrawBagSlots(l, T);
  DrawBagButtons(l);

  // The dragged tool follows the pointer, over everything else of the panel.
  if (_ui._dragging) {
    const Vec2 p = Event::Current().MousePosition();
    const Rect r(p.x - l.Gw / 2, p.y - 0.6f * l.Gh, l.Gw, l.Gh);
    if (_ui._dragBag >= 0 && _ui._dragBag < int(_bagState._bag.size()))
      DrawItemCell(r, _bagState._bag[size_t(_ui._dragBag)], true, false);
    else if (_ui._dragMember >= 0 && _ui._dragMember < int(_squadState._squad.size()))
      DrawItemCell(r, _squadState._squad[size_t(_ui._dragMember)].Item, true, false);
  }
}

void Game::DrawBagMembers(const BagLayout& l, int T) const {
  for (int i = 0; i < 3; ++i) {
    const Rect r = l.Member(i);
    if (i >= int(_squadState._squad.size())) {
      Cell(r, LockedCard, 4);
      Label(r, "잠김", _look._sTool, UiInk, 30);
      continue;
    }
    const Member& m = _squadState._squad[size_t(i)];
    DrawMemberCard(r, m, i, _ui._pick >= 0 || (_ui._dragBag >= 0 && _ui._dragging));
    const bool dragged = _ui._dragging && i == _ui._dragMember;
    if (T >= 1 && T < Tiers::Max && m.Item.Tier == T && i != _ui._pickMember && !dragged)
      Box(Rect(r.x + 4, r.y + r.h - 12, r.w - 8, 8), MergeBar);
    if (i == _ui._pickMember) Cell(Rect(r.x - 4, r.y - 4, r.w + 8, 8), UiAccent, 0);
    if (!Gui::Button(r)) continue;
    if (_ui._pick >= 0) {
      Raise({CommandKind::BagToMember, _ui._pick, i, BagCode(_ui._pick)});
      _ui._pick = -1;
    } else if (_ui._pickMember < 0) {
      _ui._pickMember = i;
    } else if (_ui._pickMember == i) {
      _ui._pickMember = -1;
    } else {
      Raise({CommandKind::SwapMembers, _ui._pickMember, i});
      _ui._pickMember = -1;
    }
  }
}

void Game::DrawBagSlots(const BagLayout& l, int T) const {
  for (int k = 0; k < BagSize; ++k) {
    const Rect r = l.Slot(k);
    // The bag may shrink during this loop (a press merges): read its size each time.
    if (k >= int(_bagState._bag.size()) || (_ui._dragging && k == _ui._dragBag)) {
      Cell(r, EmptySlot, 3);
      continue;
    }
    const Item it = _bagState._bag[size_t(k)];
    const bool mergeable = k != _ui._pick && T >= 1 && it.Tier == T && it.Tier < Tiers::Max;
    DrawItemCell(r, it, k == _ui._pick, mergeable);
    if (!Gui::Button(r)) continue;
    if (_ui._pickMember >= 0) {
      Raise({CommandKind::BagToMember, k, _ui._pickMember, BagCode(k)});
      _ui._pickMember = -1;
    } else if (k == _ui._pick ||
               (_ui._pick >= 0 && _ui._pick < int(_bagState._bag.size()) && MergeablePair(_ui._pick, k))) {
      if (k != _ui._pick) Raise({CommandKind::BagMerge, _ui._pick, k, BagCode(_ui._pick), BagCode(k)});
      _ui._pick = -1;
    } else {
      _ui._pick = k;  // a pair that would not merge moves the pick
      _ui._pickRef = RefAt(k);
    }
  }
}

void Game::DrawBagButtons(const BagLayout& l) const {
  const bool canDraw = CanDraw();
  const Rect draw = l.DrawButton();
  Cell(draw, canDraw ? Color(1, 0.8f, 0.35f, 1) : Greyed, 4);
  const std::string text = _bagState._boxes >= 1 ? "무료 뽑기 (" + std::to_string(_bagState._boxes) + ")"
                                       : "뽑기 ([gem] " + Fmt::Num(GachaCost) + ")";
  Label(draw, text, _look._sTool, UiInk, 30);
  if (canDraw) Dot(draw);
  if (Gui::Button(draw)) {
    Raise({CommandKind::OpenBox});
    _ui._pick = -1;
  }
  const Rect merge = l.MergeButton();
  Cell(merge, CanMergeAny() ? Color(0.55f, 0.85f, 0.55f, 1) : Greyed, 4);
  Label(merge, "알아서 합성", _look._sTool, UiInk, 30);
  if (Gui::Button(merge)) {
    Raise({CommandKind::BagAutoMerge});
    _ui._pick = -1;
  }
}

}  // namespace sb
