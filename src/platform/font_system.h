// How the font code finds a family's faces on this system: fontconfig on the desktop
// (font_system.cpp), the faces packed into the page's data in the browser
// (font_system_web.cpp). For font.cpp only.
#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace sb {

struct SystemFace {
  // Weights on fontconfig's scale.
  static constexpr int Regular = 80, Demibold = 180, Bold = 200;
  std::string File, Family;
  int Index = 0, Weight = 0;
};

// The face the system offers for a family at a weight, only if it is that family.
bool MatchSystemFamily(const std::string& family, int weight, SystemFace& out);
// The family the system recommends for Korean text, empty when no face covers Korean.
std::string SystemKoreanFamily();

// fontconfig's own notion of a family name: case and blanks do not matter.
inline bool SameFamily(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[j])))
      return false;
    ++i;
    ++j;
  }
}

}  // namespace sb
