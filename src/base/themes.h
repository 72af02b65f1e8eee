// Stage numbering and building themes. Progress is one number, the stage: every five
// stages make a building (chapter), and each building takes the next of ten themes,
// repeating from the eleventh building with generated names. Everything here is a pure
// function of its arguments except FireFor, which draws from the generator it is given.
// Stages below 1 and chapters below 1 count as 1, so no lookup leaves the table.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "base/fire_kind.h"
#include "base/room_type.h"
#include "base/world_theme.h"

namespace sb {

class SeededRandom;

// What the headline above the game describes: the side mode that runs, if any, and
// where the squad is. The controller fills it from its own fields.
struct StageSituation {
  bool Defending = false;  // supply defence running
  int DefendLv = 1;
  bool InForest = false;  // forest fires running
  int ForestLv = 1;
  bool Training = false;   // training ground running
  bool BossFight = false;  // roof boss running
  int BossLv = 1;
  int Chapter = 1;
  int Floor = 0;  // zero-based; above 4 means the roof
  bool operator==(const StageSituation&) const = default;
};

struct Themes {
  static constexpr int Count = 10;

  // The ten themes in building order (built on first use, never changed).
  static const std::array<WorldTheme, Count>& All();
  // The furniture tints every theme shares.
  static const std::array<Color, 4>& Warm();

  // Words for the names of buildings past the tenth: "<duck word> <kind>".
  static constexpr std::array<std::string_view, 16> DuckWords = {
      "꽥꽥", "뒤뚱", "푸드덕", "첨벙", "꽉꽉", "보송", "말랑", "뽀득",
      "찰랑", "동동", "삑삑",   "졸졸", "통통", "몽글", "뽀송", "깃털"};
  static constexpr std::array<std::string_view, Count> Kinds = {
      "카페", "사과 창고", "도서관", "백화점", "회사", "방앗간", "아파트", "등대", "식당", "온천 여관"};

  // Building number from 1.
  static int ChapterOf(int stage);
  // Floor within the building, 0..4 (the player sees floor + 1).
  static int FloorOf(int stage);
  // Index into All for a building: (chapter - 1) mod 10.
  static int IndexOf(int chapter);
  static const WorldTheme& ForChapter(int chapter);
  static const WorldTheme& ForStage(int stage);
  // The theme's name for the first ten buildings, a generated one after.
  static std::string BuildingNameOf(int chapter);
  // "3번째 건물 2층": where a stage is, for lists and the offline-earnings panel.
  static std::string ShortName(int stage);
  // "3-2층": the short tag on locked entries that says where they open.
  static std::string UnlockShort(int stage);
  // The headline of the current situation (top bar, sleep screen, logs).
  static std::string StageLabel(const StageSituation& s);
  // The kind of one ordinary fire. Stage 1 always takes the theme's fire without a
  // draw; later stages draw once, and a second time for a kind other than the theme's.
  static FireKind FireFor(int stage, SeededRandom& rng);
};

struct RoomTypes {
  // Room type of a floor: the building's theme decides, the floor does not matter.
  static RoomType For(int chapter, int floor);
};

}  // namespace sb
