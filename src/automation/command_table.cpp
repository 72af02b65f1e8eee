// The record file's words for the commands, in the order of CommandKind, with the
// count of numbers each takes. A word is kept once it is in use: old records name it.
#include <array>

#include "automation/command.h"

namespace sb {

namespace {

constexpr std::array<CommandInfo, size_t(CommandKind::Count)> Table = {{
    {"none", 0},       {"hold", 1},         {"box", 0},           {"automerge", 0},  {"merge", 4},
    {"tomember", 3},   {"swap", 2},         {"geardraw", 1},      {"gearmerge", 1},  {"gearmove", 5},
    {"gearoff", 2},    {"petcall", 1},      {"pet", 1},           {"skinbuy", 2},    {"skinwear", 2},
    {"buff", 1},       {"autoup", 0},       {"perm", 1},          {"prestige", 1},   {"offline", 1},
    {"supply", 0},     {"mission", 1},      {"reward", 2},        {"bossreward", 1}, {"bossclose", 0},
    {"start", 1},      {"leave", 1},        {"sleep", 0},         {"wake", 0},       {"touch", 0},
    {"steer", 2},      {"rally", 2},        {"camera", 1},        {"volume", 2},     {"comfort", 2},
    {"copycode", 0},   {"pastecode", 0},    {"import", 0},        {"noimport", 0},   {"updatepage", 0},
    {"showcase", 0},   {"showstep", 2},     {"showend", 0},       {"jump", 0},       {"addduck", 0},
    {"tool", 2},       {"tier", 2},         {"cheatgems", 1},     {"cheatseeds", 0}, {"cheattool", 1},
    {"cheatmajor", 1}, {"cheatoffline", 0}, {"cheatprestige", 0}, {"wipe", 0},
}};

}  // namespace

const CommandInfo& InfoOf(CommandKind k) {
  const size_t i = size_t(k);
  return i < Table.size() ? Table[i] : Table[0];
}

CommandKind KindNamed(std::string_view name) {
  for (size_t i = 1; i < Table.size(); ++i)
    if (Table[i].Name == name) return CommandKind(i);
  return CommandKind::None;
}

}  // namespace sb
