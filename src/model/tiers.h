// The 18-step tier scale: six star colours (majors) of three stars (minors) each.
//
// Every function is pure (the rainbow colour also reads the clock). Tiers come from
// saves and the command line, so any int is accepted: tiers of 0 and below mean the
// starting tool, and tiers above Max are treated as Max everywhere except in
// DamageMult, whose growth keeps the unclamped tier. No function indexes a table with
// an unchecked tier.
//
// The numbers are built so that a tool's output per second grows by exactly x2.1 per
// tier: DamageMult carries IntervalMult(t) / IntervalMult(1), so the shorter intervals
// of higher majors make shots more frequent without adding output.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "model/tool.h"
#include "platform/math.h"

namespace sb {

struct Tiers {
  static constexpr int Max = 18;
  static constexpr int MajorCount = 6;
  static constexpr int MinorsPerMajor = 3;
  // The last major has no fixed colour: it cycles through the rainbow.
  static constexpr int RainbowMajor = 5;

  // Star colour names, indexed by major.
  static constexpr std::array<std::string_view, MajorCount> Majors = {"노란별", "초록별", "파란별",
                                                                      "보라별", "빨간별", "무지개별"};
  // Fixed colours of majors 0..4 (the rainbow major has none, see Color).
  static constexpr std::array<sb::Color, RainbowMajor> MajorColors = {
      sb::Color{1.f, 0.82f, 0.25f, 1.f}, sb::Color{0.45f, 0.85f, 0.4f, 1.f},
      sb::Color{0.35f, 0.65f, 1.f, 1.f}, sb::Color{0.7f, 0.45f, 0.95f, 1.f},
      sb::Color{1.f, 0.38f, 0.35f, 1.f}};
  // Time between shots relative to the tool's own interval, indexed by major.
  static constexpr std::array<float, MajorCount> IntervalByMajor = {1.3f, 1.15f, 1.05f, 0.95f, 0.87f, 0.8f};

  // The icon token the interface markup draws as a star.
  static constexpr std::string_view StarToken = "[star]";

  // -1 for the starting tool (t <= 0), else 0..5.
  static int Major(int t);
  // 0 for the starting tool, else 1..3 stars.
  static int Minor(int t);
  // White for the starting tool, the rainbow for the last major, else the major colour.
  static sb::Color Color(int t);
  // Color(t) as it is at `seconds` on the clock (the rainbow's phase); for tests and
  // for drawing several items in step.
  static sb::Color ColorAt(int t, double seconds);
  // The cycling colour of the last major at `seconds` since start.
  static sb::Color Rainbow(double seconds);
  // The star token repeated n times (empty for n <= 0).
  static std::string StarIcons(int n);
  // "시작" for the starting tool, else the minor's stars.
  static std::string Stars(int t);
  // "시작 도구", or the major's name, a space and the stars ("파란별 [star][star]").
  static std::string Label(int t);
  // Factor on the tool's interval; 1 for the starting tool.
  static float IntervalMult(int t);
  // Factor on the tool's damage per shot: 2.1^(t-1) * IntervalMult(t) / IntervalMult(1).
  static double DamageMult(int t);
  // The attack rating the screens show ("공격 " + Fmt::Num); a tier-0 water gun is 100.
  static double Attack(Tool tool, int t);
  // Visual size and effect-area factor: +0.2 per star, +0.17 per major.
  static float Size(int t);
};

}  // namespace sb
