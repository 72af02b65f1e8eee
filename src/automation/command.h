// The player's commands: every action a tap, a key or the automatic play can take,
// as a small value the interface raises and Game::Step carries out at one point.
//
// A command is a kind and up to five whole numbers; what the numbers mean is the
// kind's (command_table.cpp names them for the record file). Values that are not
// whole (a joystick throw, a volume) travel in millionths, so the recorded number is
// exactly what was carried out. The queue holds a fixed number of commands: raising
// one allocates nothing, and a full queue drops the newest with a warning.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace sb {

enum class CommandKind : uint8_t {
  None,
  // Upgrade cards: held in the frame, as the button is; a new press buys at once.
  HoldCard,  // card
  // The tool bag.
  OpenBox,
  BagAutoMerge,
  BagMerge,     // bag a, bag b, tool code a, tool code b (as the panel saw them)
  BagToMember,  // bag index, member, tool code: a merge when the tiers match, else an equip
  SwapMembers,  // member a, member b
  // Gear.
  GearDraw,      // kind
  GearMergeAll,  // kind
  GearMove,      // kind, from entry, from slot, to entry, to slot (-1 where unused)
  GearUnequip,   // kind, slot
  // Pets and the wardrobe.
  PetCall,    // 1 for gems, 0 for acorns
  PetToggle,  // pet
  SkinBuy,    // item, duck
  SkinWear,   // item, duck
  // Buffs, the auto-upgrade, the move to a new district.
  Buff,  // buff
  AutoUpgrade,
  PermBuy,   // upgrade
  Prestige,  // multiplier
  // Rewards.
  ClaimOffline,  // multiplier
  ClaimSupply,
  ClaimMission,  // mission, 5 the all-done bonus
  ClaimReward,   // which panel (RewardPanel), multiplier
  ClaimBoss,     // multiplier
  CloseBossResult,
  // Side missions and the boss.
  StartMission,  // which (MissionKind)
  LeaveMission,  // which (MissionKind)
  // Sleep and presence.
  Sleep,
  Wake,
  Touch,  // the player is there: the idle clock starts over
  // The rally joystick and the camera.
  Steer,      // x, y in millionths of a full throw; 0, 0 lets go
  Rally,      // x, y of the direction in millionths
  CamFollow,  // duck, -1 for the whole squad
  // Settings and the save code.
  Volume,   // slider (0 music, 1 effects), value in millionths
  Comfort,  // row (0 motion, 1 numbers, 2 notation), value
  CopyCode,
  PasteCode,
  ApplyImport,
  CancelImport,
  UpdatePage,
  // The effects showcase.
  ShowcaseStart,
  ShowcaseStep,  // tool step, tier step
  ShowcaseEnd,
  // Debug keys and cheats.
  Jump,
  AddMember,
  ForceTool,  // member, tool
  ForceTier,  // member, step
  CheatGems,  // 1 on, 0 off
  CheatSeeds,
  CheatTool,   // tool
  CheatMajor,  // star colour
  CheatOffline,
  CheatPrestige,
  WipeSave,
  Count
};

// The panels whose reward ClaimReward pays.
enum class RewardPanel : int { Diary = 0, Training = 1, Forest = 2, Defend = 3 };
// The missions StartMission and LeaveMission name.
enum class MissionKind : int { Boss = 0, Training = 1, Forest = 2, Defend = 3 };

struct Command {
  CommandKind Kind = CommandKind::None;
  int32_t A = 0, B = 0, C = 0, D = 0, E = 0;

  int32_t Arg(int i) const { return i == 0 ? A : i == 1 ? B : i == 2 ? C : i == 3 ? D : E; }
  void SetArg(int i, int32_t v) { (i == 0 ? A : i == 1 ? B : i == 2 ? C : i == 3 ? D : E) = v; }
  bool operator==(const Command&) const = default;
};

// A value between -2000 and 2000 as millionths, and back; the one rounding both the
// raising side and the record use.
int32_t ToMillionths(float v);
float FromMillionths(int32_t m);

// The record file's word for a kind, and how many numbers it takes.
struct CommandInfo {
  std::string_view Name;
  int Args = 0;
};
const CommandInfo& InfoOf(CommandKind k);
// The kind of a word, or None.
CommandKind KindNamed(std::string_view name);

// Commands waiting for the next carrying-out point, in the order raised.
class CommandQueue {
 public:
  static constexpr int Capacity = 256;

  // False (and nothing kept) when the queue is full.
  bool Push(const Command& c);
  // Overwrites the newest command when it is of the same kind (a drag's many moves in
  // one frame count once), else pushes.
  bool PushLatest(const Command& c);
  int Size() const { return _n; }
  bool Empty() const { return _n == 0; }
  const Command& operator[](int i) const { return _items[size_t(i)]; }
  void Clear() { _n = 0; }

 private:
  std::array<Command, Capacity> _items{};
  int _n = 0;
};

}  // namespace sb
