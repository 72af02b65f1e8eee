/*
 * Fills tables of ready-made strings indexed by tool and tier, and hands out references into them.
 * Each public call goes through Texts(), which picks the table for the current number notation and
 * has Build() fill it if it is still empty, then through the slot functions, which turn the
 * arguments into indexes inside the arrays. A filled table is not written again, so a returned
 * reference stays valid, but it keeps its old text after the notation changes.
 */
#include "ui/item_texts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/comfort.h"
#include "base/fmt.h"
#include "core/game.h"
#include "model/tiers.h"
#include "model/tools.h"

namespace sb {

namespace {

// Tiers run from 0 to Tiers::Max with both ends in use, hence one slot more than the highest tier.
constexpr int TierSlots = Tiers::Max + 1;

struct Table {
  std::array<std::array<std::string, TierSlots>, Tools::Count> Caption, Attack, AttackLine, StarsAttack;
  std::array<std::string, Tools::Count> Span;
};

Table Build() {
  Table t;
  for (int k = 0; k < Tools::Count; ++k) {
    const Tool tool = Tool(k);
    for (int r = 0; r < TierSlots; ++r) {
      const std::string attack = Fmt::Num(Tiers::Attack(tool, r));
      t.Caption[size_t(k)][size_t(r)] = Tools::Get(tool).Name + " " + Tiers::Stars(r);
      t.Attack[size_t(k)][size_t(r)] = attack;
      t.AttackLine[size_t(k)][size_t(r)] = "공격 " + attack;
      t.StarsAttack[size_t(k)][size_t(r)] = Tiers::StarIcons(Tiers::Minor(r)) + " " + attack;
    }
    const int a = Game::FirstMajor(tool), b = Game::LastMajor(tool);
    // The text stops at the ~ when the last major is the top one; otherwise that major's name
    // follows.
    t.Span[size_t(k)] = std::string(Tiers::Majors[size_t(a)]) + "~" +
                        (b == Tiers::MajorCount - 1 ? std::string() : std::string(Tiers::Majors[size_t(b)]));
  }
  return t;
}

// One table per number notation, each made the first time it is shown.
const Table& Texts() {
  static std::array<std::optional<Table>, 2> tables;
  std::optional<Table>& t = tables[Comfort::Notes() == Comfort::Notation::Scientific ? 1 : 0];
  if (!t) t = Build();
  return *t;
}

// Invalid tools read as the cup, out-of-range tiers as the nearest end.
size_t ToolSlot(Tool t) { return Tools::IsValid(t) ? size_t(t) : size_t(Tool::Cup); }
size_t TierSlot(int tier) { return size_t(std::clamp(tier, 0, Tiers::Max)); }

}  // namespace

const std::string& ItemTexts::Caption(Tool t, int tier) { return Texts().Caption[ToolSlot(t)][TierSlot(tier)]; }
const std::string& ItemTexts::Attack(Tool t, int tier) { return Texts().Attack[ToolSlot(t)][TierSlot(tier)]; }
const std::string& ItemTexts::AttackLine(Tool t, int tier) {
  return Texts().AttackLine[ToolSlot(t)][TierSlot(tier)];
}
const std::string& ItemTexts::StarsAttack(Tool t, int tier) {
  return Texts().StarsAttack[ToolSlot(t)][TierSlot(tier)];
}
const std::string& ItemTexts::Span(Tool t) { return Texts().Span[ToolSlot(t)]; }

}  // namespace sb
