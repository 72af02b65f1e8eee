// Game balance in one place: every fixed number the rules cite by name, the handful of
// values a test run may override with "-tune", and the small formulas built on them.
// Amounts of money, damage and hit points are double; sizes, timers and chances float.
// The tunable values start at their defaults and change only through Tune (or
// ResetTune, which tests and a fresh run use to get the defaults back).
#pragma once
#include <array>
#include <string_view>

namespace sb {

struct Config {
  // --- Upgrade cards ---------------------------------------------------------------
  static constexpr double CardBaseCost = 50;     // price of a card at level 0
  static constexpr double CardCostMult = 1.38;   // price growth per card level
  static constexpr double PressureBase = 100;    // water pressure (damage basis) at level 0
  static constexpr double PressureMult = 1.077;  // pressure growth per level
  static constexpr double SprayBase = 100;       // spray speed percentage at level 0
  static constexpr double SprayAdd = 8;          // spray speed points per level
  static constexpr double ThanksBase = 100;      // coin reward percentage at level 0
  static constexpr double ThanksMult = 1.077;    // coin reward growth per level

  // --- Fires and floors ------------------------------------------------------------
  static constexpr double FireHp = 30;        // a normal-size fire on stage 1
  static constexpr double CoinPerKill = 6;    // base coins for putting a fire out
  static constexpr int FiresPerFloor = 120;   // fires on the very first floor
  static constexpr double BigFireHpMult = 4;  // the big fire closing every floor
  static constexpr double BigFireCoinMult = 6;
  static constexpr int SurvivorsPerFloor = 3;  // trapped ducks per floor
  static constexpr int FloorsPerBuilding = 5;  // floors per building (chapter)
  static constexpr int FiresMax = 500;         // most fires on one floor
  static constexpr float ClusterShare = 0.9f;  // share of fires placed in clusters
  static constexpr float ClusterRadius = 2.2f;
  static constexpr float ClusterGap = 0.42f;  // least distance inside a cluster
  static constexpr float ScatterGap = 0.7f;   // least distance between scattered fires
  static constexpr int FiresPerCluster = 30;
  static constexpr double JoinHpMult = 1.6;   // fire hit points per joined duck
  static constexpr int GemsFirstFloors = 50;  // gems for the first two floors of a run

  // --- Roof boss -------------------------------------------------------------------
  static constexpr float BossTime = 60;  // seconds allowed for the fight
  static constexpr double BossCoinMult = 20;
  static constexpr int BossGems = 100;
  static constexpr int BigFireUnlockStage = 6;  // best stage that opens the boss fight
  static constexpr float EmberEvery = 3;        // seconds between thrown embers
  static constexpr int EmberMax = 5;            // embers alive at once
  static constexpr float EnrageAt = 0.5f;       // hit-point fraction that enrages it
  static constexpr int EnrageBurst = 6;
  static constexpr float EnrageEvery = 1.6f;
  static constexpr int EnrageEmberMax = 8;

  // --- Hits ------------------------------------------------------------------------
  static constexpr float CritChance = 0.12f;
  static constexpr double CritMult = 2.5;

  // --- Room and camera (world units) -----------------------------------------------
  static constexpr float RoomW = 13;  // room size on stage 1
  static constexpr float RoomH = 15;
  static constexpr float CamSize = 10;       // camera half-height
  static constexpr float WallH = 2.6f;       // back wall band
  static constexpr float RoomGrowW = 0.22f;  // added per stage
  static constexpr float RoomGrowH = 0.28f;
  static constexpr float RoomMaxW = 21;
  static constexpr float RoomMaxH = 25;

  // --- Squad -----------------------------------------------------------------------
  static constexpr int MaxSquad = 3;
  static constexpr float BaseTempo = 0.6f;    // shot interval / (spray speed * BaseTempo)
  static constexpr float RunSpeed = 2.5f;     // walking speed, units per second
  static constexpr float Separation = 0.85f;  // least distance kept between ducks

  // --- Smoke -----------------------------------------------------------------------
  static constexpr float FogStep = 1.05f;  // spacing of fog cells
  static constexpr float FogSize = 3.4f;   // size of one puff
  static constexpr float FogAlpha = 0.9f;
  static constexpr float FogClearTime = 0.8f;  // seconds a cell takes to clear
  static constexpr float WaveRadius = 2.4f;    // smoke cleared around a put-out fire
  static constexpr float BigWaveRadius = 5;    // the same around a big fire
  static constexpr float WaveSpeed = 7;        // spread of that clearing wave

  // --- Card buttons ----------------------------------------------------------------
  static constexpr float LongPressDelay = 0.5f;   // hold time before a card repeats
  static constexpr float LongPressRepeat = 0.2f;  // seconds between repeats

  // --- Fixed tables ----------------------------------------------------------------
  // Thresholds on a uniform draw: below [0] small, below [1] normal, else large.
  static constexpr std::array<float, 2> FireSizeOdds = {0.55f, 0.88f};
  static constexpr std::array<double, 3> FireSizeHp = {0.6, 1.0, 2.0};        // by size
  static constexpr std::array<double, 3> FireSizeCoin = {0.6, 1.0, 2.2};      // by size
  static constexpr std::array<float, 3> FireSizeScale = {0.75f, 1.0f, 1.3f};  // drawing scale
  // A duck joins after clearing each of these stages: the squad on stage s has
  // 1 + (entries below s) ducks.
  static constexpr std::array<int, 2> JoinAfterStage = {3, 5};

  // --- Tunable values ("-tune"); defaults in ResetTune ------------------------------
  static inline double FireHpStageMult = 1.14;  // fire hit-point growth per stage
  static inline double CoinStageMult = 1.15;    // coin reward growth per stage
  static inline double BossHpUnits = 261;       // boss hit points in floor-fire units
  static inline float FiresGrow = 80;           // cap on fires added per floor in a building
  static inline int FiresPerChapter = 10;       // fires added per earlier building
  static inline float RescueGemChance = 0.2f;   // chance a rescue also pays gems
  static inline int FloorGems = 10;             // gems per floor after the first two
  static inline double SeedK = 2;               // prestige seed factor
  static inline double SeedPow = 1.5;           // prestige seed exponent
  static inline float SleepAfter = 180;         // idle seconds before the game falls asleep

  // Room size on a stage: grows per stage up to the cap (stages below 1 count as 1).
  static float RoomWAt(int stage);
  static float RoomHAt(int stage);
  // Fires wanted on a stage, 0..FiresMax.
  static int FiresAt(int stage);
  static double CardCost(int lv);
  static double Pressure(int lv);
  static double Spray(int lv);
  static double Thanks(int lv);

  // Applies "name=value,name=value" overrides to the tunable values; unknown names
  // log a warning "tune: <name>", malformed pieces and values are skipped.
  static void Tune(std::string_view overrides);
  // Puts every tunable value back to its default.
  static void ResetTune();
};

}  // namespace sb
