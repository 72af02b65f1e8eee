// Floating texts, speech bubbles and pop-ins. The texts and bubbles are only kept and
// aged here; the interface pass draws them. Their slots are reused (strings keep their
// capacity), so once a few have been shown no new text allocates.
#include <algorithm>
#include <utility>

#include "base/fmt.h"
#include "platform/scene.h"
#include "presentation/fx.h"

namespace sb {

namespace {

// Rising speeds, world units per second: a critical number jumps away faster.
constexpr float CritRise = 1.6f, TextRise = 1.1f;
// A new text starts a little off its point so numbers from one spot do not stack.
constexpr float TextScatter = 0.15f;

// Keeps the order of the survivors; swapping strings moves them without copying.
template <class T, class Done>
int Compact(std::vector<T>& slots, int count, Done done) {
  int w = 0;
  for (int r = 0; r < count; ++r) {
    if (done(slots[size_t(r)])) continue;
    if (w != r) std::swap(slots[size_t(w)], slots[size_t(r)]);
    ++w;
  }
  return w;
}

}  // namespace

void Fx::Text(std::string_view text, Vec3 pos, Color color, int size, float life, bool crit) {
  Place(text, pos, Scatter(), color, size, life, crit);
}

Vec2 Fx::Scatter() {
  // A sequence of the texts' own (xorshift32), never the free source the rules share:
  // how many numbers join must not move any later draw of the rules.
  for (;;) {
    float v[2];
    for (float& f : v) {
      _scatter ^= _scatter << 13;
      _scatter ^= _scatter >> 17;
      _scatter ^= _scatter << 5;
      f = float(_scatter >> 8) / float(1 << 23) - 1;
    }
    if (v[0] * v[0] + v[1] * v[1] <= 1) return Vec2(v[0], v[1]) * TextScatter;
  }
}

Fx::FloatText& Fx::Place(std::string_view text, Vec3 pos, Vec2 off, Color color, int size, float life,
                         bool crit) {
  FloatText* slot;
  if (_textCount >= MaxTexts) {
    // The oldest goes; its slot, rotated to the end, takes the new text.
    std::rotate(_texts.begin(), _texts.begin() + 1, _texts.begin() + _textCount);
    slot = &_texts[size_t(_textCount) - 1];
  } else {
    if (_textCount == int(_texts.size())) _texts.emplace_back();
    slot = &_texts[size_t(_textCount++)];
  }
  slot->Text.assign(text);
  slot->Pos = {pos.x + off.x, pos.y + off.y, pos.z};
  slot->Origin = pos;
  slot->Life = 0;
  slot->Max = life;
  slot->Color = color;
  slot->Size = size;
  slot->Crit = crit;
  slot->Sum = false;
  return *slot;
}

void Fx::Amount(std::string_view prefix, double value, Vec3 pos, Color color, int size, float life, bool crit) {
  const auto sameLook = [&](const FloatText& t) {
    return t.Sum && t.Crit == crit && t.Size == size && t.Prefix == prefix && t.Color.r == color.r &&
           t.Color.g == color.g && t.Color.b == color.b && t.Color.a == color.a;
  };
  const auto near = [](Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy <= MergeReach * MergeReach;
  };
  // A young number still by this spot takes the value where it is. The newest match
  // first: it is the one nearest its spot.
  for (int i = _textCount - 1; i >= 0; --i) {
    FloatText& t = _texts[size_t(i)];
    if (!sameLook(t) || t.Life > MergeAge || !near(t.Pos, pos)) continue;
    t.Value += value;
    t.Text.assign(prefix);
    t.Text += Fmt::Num(t.Value);
    t.Max = std::max(t.Max, t.Life + life);  // shown its lifetime after the latest part
    return;
  }
  // Otherwise the number starts again from its spot: one that rose from here before
  // and is still shown comes back down with the sum and a new lifetime, so a spot hit
  // on and on shows one running figure, never a column of them.
  const Vec2 off = Scatter();
  for (int i = _textCount - 1; i >= 0; --i) {
    FloatText& t = _texts[size_t(i)];
    if (!sameLook(t) || !near(t.Origin, pos)) continue;
    t.Value += value;
    t.Text.assign(prefix);
    t.Text += Fmt::Num(t.Value);
    t.Pos = {pos.x + off.x, pos.y + off.y, pos.z};
    t.Origin = pos;
    t.Life = 0;
    t.Max = life;
    // Now the newest: the slots stay oldest first, for the one a full list lets go.
    std::rotate(_texts.begin() + i, _texts.begin() + i + 1, _texts.begin() + _textCount);
    return;
  }
  FloatText& t = Place(std::string(prefix) + Fmt::Num(value), pos, off, color, size, life, crit);
  t.Sum = true;
  t.Value = value;
  t.Prefix.assign(prefix);
}

void Fx::Bubble(std::string_view text, Vec3 pos, float delay, float max) {
  if (_bubbleCount == int(_bubbles.size())) _bubbles.emplace_back();
  BubbleInfo& b = _bubbles[size_t(_bubbleCount++)];
  b.Text.assign(text);
  b.Pos = pos;
  b.Life = -delay;
  b.Max = max;
  b.Delay = 0;
}

void Fx::PopIn(Node* node) {
  if (!node || node->Destroyed()) return;
  // Popping a node that is still growing starts it over from its real size, so it
  // never settles at the half-grown scale it had when popped again.
  for (Pop& p : _pops) {
    if (p.Tr != node) continue;
    p.T = 0;
    node->LocalScale = {0, 0, 0};
    return;
  }
  _pops.push_back({node, 0, node->LocalScale});
  node->LocalScale = {0, 0, 0};
}

void Fx::StepTexts(float dt) {
  for (int i = 0; i < _textCount; ++i) {
    FloatText& t = _texts[size_t(i)];
    t.Life += dt;
    t.Pos.y += (t.Crit ? CritRise : TextRise) * dt;
  }
  _textCount = Compact(_texts, _textCount, [](const FloatText& t) { return t.Life >= t.Max; });
}

void Fx::StepBubbles(float dt) {
  for (int i = 0; i < _bubbleCount; ++i) _bubbles[size_t(i)].Life += dt;
  _bubbleCount = Compact(_bubbles, _bubbleCount, [](const BubbleInfo& b) { return b.Life >= b.Max; });
}

}  // namespace sb
