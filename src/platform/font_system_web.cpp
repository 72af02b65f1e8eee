// The browser has no font list of its own: the page's data carries the game's Korean
// face, NanumSquareRound (regular and bold, from Debian's fonts-nanum, SIL Open Font
// License 1.1), under /fonts. Every other family is unknown here.
#include "platform/font_system.h"

#include <array>

#include "platform/os.h"

namespace sb {

namespace {

struct PackedFace {
  const char* Family;
  const char* LocalFamily;  // the name the face gives itself in Korean
  int Weight;
  const char* File;
};

constexpr std::array<PackedFace, 2> Packed{{
    {"NanumSquareRound", "나눔스퀘어라운드", SystemFace::Regular, "/fonts/NanumSquareRoundR.ttf"},
    {"NanumSquareRound", "나눔스퀘어라운드", SystemFace::Bold, "/fonts/NanumSquareRoundB.ttf"},
}};

}  // namespace

bool MatchSystemFamily(const std::string& family, int weight, SystemFace& out) {
  const PackedFace* best = nullptr;
  for (const PackedFace& f : Packed) {
    if (!SameFamily(family, f.Family) && !SameFamily(family, f.LocalFamily)) continue;
    if (!Os::FileExists(f.File)) continue;
    auto distance = [weight](const PackedFace& p) { return p.Weight > weight ? p.Weight - weight : weight - p.Weight; };
    if (!best || distance(f) < distance(*best)) best = &f;
  }
  if (!best) return false;
  out.File = best->File;
  out.Family = best->Family;
  out.Index = 0;
  out.Weight = best->Weight;
  return true;
}

std::string SystemKoreanFamily() { return Os::FileExists(Packed[0].File) ? Packed[0].Family : std::string(); }

}  // namespace sb
