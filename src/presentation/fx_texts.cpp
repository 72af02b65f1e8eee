// Floating texts, speech bubbles and pop-ins. The texts and bubbles are only kept and
// aged here; the interface pass draws them. Their slots are reused (strings keep their
// capacity), so once a few have been shown no new text allocates.
#include <algorithm>
#include <utility>

#include "base/fmt.h"
#include "platform/random.h"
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
  FloatText* slot;
  if (_textCount >= MaxTexts) {
    // The oldest goes; its slot, rotated to the end, takes the new text.
    std::rotate(_texts.begin(), _texts.begin() + 1, _texts.begin() + _textCount);
    slot = &_texts[size_t(_textCount) - 1];
  } else {
    if (_textCount == int(_texts.size())) _texts.emplace_back();
    slot = &_texts[size_t(_textCount++)];
  }
  const Vec2 off = Rand::InsideUnitCircle() * TextScatter;
  slot->Text.assign(text);
  slot->Pos = {pos.x + off.x, pos.y + off.y, pos.z};
  slot->Life = 0;
  slot->Max = life;
  slot->Color = color;
  slot->Size = size;
  slot->Crit = crit;
  slot->Sum = false;
}

void Fx::Amount(std::string_view prefix, double value, Vec3 pos, Color color, int size, float life, bool crit) {
  // The newest match first: it is the one nearest its spot.
  for (int i = _textCount - 1; i >= 0; --i) {
    FloatText& t = _texts[size_t(i)];
    if (!t.Sum || t.Crit != crit || t.Size != size || t.Life > MergeAge || t.Prefix != prefix) continue;
    if (t.Color.r != color.r || t.Color.g != color.g || t.Color.b != color.b || t.Color.a != color.a) continue;
    const float dx = t.Pos.x - pos.x, dy = t.Pos.y - pos.y;
    if (dx * dx + dy * dy > MergeReach * MergeReach) continue;
    t.Value += value;
    t.Text.assign(prefix);
    t.Text += Fmt::Num(t.Value);
    return;
  }
  Text(std::string(prefix) + Fmt::Num(value), pos, color, size, life, crit);
  FloatText& t = _texts[size_t(_textCount) - 1];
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
