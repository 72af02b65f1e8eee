// The names of the fire kinds: a fire's scene node is named after its kind, and its
// art is found under "fire_" and the lower-case name.
#pragma once
#include <array>
#include <string_view>

#include "base/fire_kind.h"

namespace sb {

inline constexpr std::array<std::string_view, 8> FireKindNames = {"Spark", "Smoke", "Coal", "Fox",
                                                                  "Twin",  "Wide",  "Trio", "Target"};

// A kind outside the table (a corrupted number) gets an empty name, never a read past it.
inline std::string_view FireKindName(FireKind kind) {
  auto i = size_t(kind);
  return i < FireKindNames.size() ? FireKindNames[i] : std::string_view{};
}

}  // namespace sb
