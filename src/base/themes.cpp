#include "base/themes.h"

#include "base/config.h"
#include "base/seeded_random.h"

namespace sb {

namespace {
int AtLeastOne(int v) { return v < 1 ? 1 : v; }

std::string Num(int v) { return std::to_string(v); }
}  // namespace

int Themes::ChapterOf(int stage) { return (AtLeastOne(stage) - 1) / Config::FloorsPerBuilding + 1; }

int Themes::FloorOf(int stage) { return (AtLeastOne(stage) - 1) % Config::FloorsPerBuilding; }

int Themes::IndexOf(int chapter) { return (AtLeastOne(chapter) - 1) % Count; }

const WorldTheme& Themes::ForChapter(int chapter) { return All()[size_t(IndexOf(chapter))]; }

const WorldTheme& Themes::ForStage(int stage) { return ForChapter(ChapterOf(stage)); }

std::string Themes::BuildingNameOf(int chapter) {
  if (chapter <= Count) return ForChapter(chapter).BuildingName;
  int k = (chapter - 1) % Count;
  int cycle = (chapter - 1) / Count;
  // Stepping the word by 3 per theme and 7 per cycle keeps neighbouring buildings and
  // the same theme in consecutive cycles from sharing a word.
  std::string name(DuckWords[size_t((3 * k + 7 * cycle) % int(DuckWords.size()))]);
  name += ' ';
  name += Kinds[size_t(k)];
  return name;
}

std::string Themes::ShortName(int stage) {
  return Num(ChapterOf(stage)) + "번째 건물 " + Num(FloorOf(stage) + 1) + "층";
}

std::string Themes::UnlockShort(int stage) {
  return Num(ChapterOf(stage)) + "-" + Num(FloorOf(stage) + 1) + "층";
}

std::string Themes::StageLabel(const StageSituation& s) {
  if (s.Defending) return "구호 물자 지키기 Lv." + Num(s.DefendLv);
  if (s.InForest) return "산불 진압 Lv." + Num(s.ForestLv) + " · 뒷산";
  const std::string building = BuildingNameOf(s.Chapter);
  if (s.Training) return "소방 훈련장 · " + building + " 옥상";
  // The boss of level n fights on the roof of building n, whatever floor the squad left.
  if (s.BossFight || s.Floor > 4)
    return "대형 화재 Lv." + Num(s.BossLv) + " · " + BuildingNameOf(s.BossLv) + " 옥상";
  return Num(s.Chapter) + "번째 건물 · " + building + " " + Num(s.Floor + 1) + "층";
}

FireKind Themes::FireFor(int stage, SeededRandom& rng) {
  FireKind own = ForStage(stage).Fire;
  // The first floor of the game shows only the theme's fire, and must not draw: the
  // same generator goes on to decide the fire sizes.
  if (stage <= 1) return own;
  if (rng.NextDouble() < 0.55) return own;
  static constexpr FireKind Others[] = {FireKind::Spark, FireKind::Twin, FireKind::Wide, FireKind::Trio};
  return Others[rng.Next(4)];
}

RoomType RoomTypes::For(int chapter, int floor) { return Themes::ForChapter(chapter).Room; }

}  // namespace sb
