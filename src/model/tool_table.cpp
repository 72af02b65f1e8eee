// The ten tools: names, design notes, pace, strength, water colour, reach and aim,
// plus the trait lines, the box pools and the collection order.
#include "model/tools.h"

namespace sb {

// The table is a function-local static, built on the first call and handed out by reference
// afterwards. A row's position is its key: Get indexes by the numeric Tool value, so Mortar (8)
// must stay the ninth row, and the Kind inside a row does not affect lookup.
const std::array<ToolInfo, Tools::Count>& Tools::All() {
  using T = sb::Tool;
  using A = sb::Aim;
  // Rows are filled by position in ToolInfo's field order, so the first number is Interval and the
  // second DamageMult; swapping them still compiles. Tiers::Attack combines both: for the tier-0
  // WaterGun, 1.1 * 100 / 0.3 / 3.667 gives about 100.
  static const std::array<ToolInfo, Count> all = {{
      {T::Cup, "컵", "단발", "한 마리", 0.8f, 1.f, {0.55f, 0.82f, 1.f, 1.f}, 1.3f, A::Nearest},
      {T::Extinguisher,
       "소화기",
       "근거리 부채꼴",
       "앞 부채꼴 계속",
       0.12f,
       0.12f,
       {0.96f, 0.96f, 0.98f, 1.f},
       1.9f,
       A::Nearest},
      {T::WaterGun,
       "물총",
       "단일 연사",
       "한 마리 빠르게",
       0.3f,
       1.1f,
       {0.4f, 0.85f, 0.95f, 1.f},
       4.2f,
       A::Nearest},
      {T::Balloon,
       "물폭탄",
       "원거리 광역",
       "한 구역",
       1.5f,
       1.6f,
       {1.f, 0.55f, 0.75f, 1.f},
       4.6f,
       A::Cluster},
      {T::Hose, "소방호스", "직선 관통", "한 줄 계속", 0.08f, 0.11f, {0.45f, 0.8f, 1.f, 1.f}, 4.4f, A::Line},
      {T::Cannon,
       "물바주카",
       "모아 쏘기",
       "한 방 + 밀어내기",
       2.f,
       3.6f,
       {0.3f, 0.6f, 1.f, 1.f},
       5.f,
       A::Biggest},
      {T::Foam,
       "거품 발사기",
       "바닥 장판",
       "깔린 자리 계속",
       2.6f,
       0.25f,
       {0.95f, 0.97f, 1.f, 1.f},
       4.f,
       A::Cluster},
      {T::Sprinkler,
       "스프링클러",
       "회전",
       "둘레 전부",
       0.14f,
       0.25f,
       {0.55f, 0.95f, 0.9f, 1.f},
       0.8f,
       A::Center},
      {T::Mortar, "물대포", "설치형 곡사", "먼 곳 넓게", 4.f, 6.5f, {0.4f, 0.7f, 1.f, 1.f}, 8.5f, A::Cluster},
      {T::Drone,
       "소방 드론",
       "공중 물비",
       "무리 위 계속",
       0.12f,
       0.14f,
       {0.55f, 0.8f, 1.f, 1.f},
       6.5f,
       A::Cluster},
  }};
  return all;
}

const std::string& Tools::Trait(Tool t) {
  // Indexed by Tool value, so the order must match the enum. The empty first entry serves both the
  // Cup and every invalid value.
  static const std::array<std::string, Count> traits = {
      "",           "앞 부채꼴",        "한 마리 빠르게", "범위 폭발",
      "일렬 관통",  "한 방 + 밀어내기", "거품 지속 피해", "둘레 전부",
      "먼 곳 넓게", "무리 위 물비",
  };
  return traits[IsValid(t) ? size_t(t) : 0];
}

std::string_view Tools::KeyName(Tool t) {
  // SpriteNames builds picture names from these keys, so changing a spelling changes which sprites
  // are requested. The views point at literals and never dangle.
  static constexpr std::array<std::string_view, Count> keys = {
      "cup", "extinguisher", "watergun", "balloon", "hose", "cannon", "foam", "sprinkler", "mortar", "drone"};
  return keys[IsValid(t) ? size_t(t) : 0];
}

const std::array<std::vector<Tool>, Tools::PoolCount>& Tools::Pools() {
  using T = sb::Tool;
  // Row index is the tier's major: tier 10 gives (10 - 1) / 3 = 3, the eight-tool row. RandomTool
  // indexes into the chosen row, so no row may be empty.
  static const std::array<std::vector<Tool>, PoolCount> pools = {{
      {T::WaterGun, T::Extinguisher, T::Balloon, T::Hose},
      {T::WaterGun, T::Extinguisher, T::Balloon, T::Hose, T::Foam},
      {T::WaterGun, T::Extinguisher, T::Balloon, T::Hose, T::Foam, T::Cannon, T::Mortar},
      {T::Extinguisher, T::Balloon, T::Hose, T::Foam, T::Cannon, T::Sprinkler, T::Mortar, T::Drone},
      {T::Balloon, T::Hose, T::Foam, T::Cannon, T::Sprinkler, T::Mortar, T::Drone},
      {T::Balloon, T::Hose, T::Foam, T::Cannon, T::Sprinkler, T::Mortar, T::Drone},
  }};
  return pools;
}

const std::vector<Tool>& Tools::DexOrder() {
  using T = sb::Tool;
  // Positions here are not Tool values: WaterGun (2) comes first and Foam precedes Cannon.
  static const std::vector<Tool> order = {T::WaterGun, T::Extinguisher, T::Balloon, T::Hose, T::Foam,
                                          T::Cannon,   T::Sprinkler,    T::Mortar,  T::Drone};
  return order;
}

}  // namespace sb
