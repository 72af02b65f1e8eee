#include <gtest/gtest.h>

#include "base/korean.h"

namespace sb {
namespace {

using Korean::Particle;

TEST(Korean, ParticlesFollowTheLastSyllable) {
  struct Case {
    const char* Word;
    Particle P;
    const char* Want;
  } cases[] = {
      {"도토리", Particle::Euro, "도토리로"},    // open syllable
      {"산", Particle::Euro, "산으로"},          // closed
      {"물", Particle::Euro, "물로"},            // ㄹ takes 로
      {"물총", Particle::Eul, "물총을"},         {"컵", Particle::Eul, "컵을"},
      {"소화기", Particle::Eul, "소화기를"},     {"물폭탄", Particle::I, "물폭탄이"},
      {"오리", Particle::I, "오리가"},           {"스프링클러", Particle::Eun, "스프링클러는"},
      {"헬멧", Particle::Eun, "헬멧은"},         {"요정", Particle::Gwa, "요정과"},
      {"도토리", Particle::Gwa, "도토리와"},     {"물총", Particle::Ida, "물총이다"},
      {"소방호스", Particle::Ida, "소방호스다"}, {"3", Particle::Eul, "3을"},  // 삼
      {"2", Particle::Eul, "2를"},               // 이
      {"1", Particle::Euro, "1로"},              // 일: ㄹ
      {"10", Particle::I, "10이"},               // a trailing 0 reads closed (십, 백, 천)
      {"Lv.5", Particle::Eun, "Lv.5는"},         {"", Particle::Eul, "를"},
      {"ABC", Particle::I, "ABC가"},             // not Korean: read as open
  };
  for (const Case& c : cases) EXPECT_EQ(Korean::With(c.Word, c.P), c.Want) << c.Word;
}

TEST(Korean, FinalConsonantsAtTheEdgesOfTheSyllableBlock) {
  EXPECT_EQ(Korean::FinalOf("가"), 0);   // the first syllable
  EXPECT_EQ(Korean::FinalOf("힣"), 27);  // the last, closing on ㅎ
  EXPECT_EQ(Korean::FinalOf("닭"), 9);   // a double final (ㄺ)
  EXPECT_EQ(Korean::FinalOf("\xEA"), 0); // a cut sequence reads as open
}

}  // namespace
}  // namespace sb
