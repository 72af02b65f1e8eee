/*
 * Answers the font lookups of Font::FromSystem and Font::Default through fontconfig. Both
 * functions build a pattern, let fontconfig fill it in and take its best match, then test that
 * match, because fontconfig offers a nearest face even for a family it does not have. No state is
 * kept here between calls.
 */
#include "platform/font_system.h"

#include <fontconfig/fontconfig.h>

namespace sb {

// Weights pass to and from fontconfig unconverted, so the two scales must agree.
static_assert(SystemFace::Regular == FC_WEIGHT_REGULAR && SystemFace::Demibold == FC_WEIGHT_DEMIBOLD &&
              SystemFace::Bold == FC_WEIGHT_BOLD);

namespace {

const char* Str(FcChar8* s) { return reinterpret_cast<const char*>(s); }

}  // namespace

// The face fontconfig picks for a family at a weight, only if it is that family.
bool MatchSystemFamily(const std::string& family, int weight, SystemFace& out) {
  FcPattern* pat = FcPatternCreate();
  if (!pat) return false;
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, weight);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* m = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  if (!m) return false;
  bool same = false;
  FcChar8* s = nullptr;
  // A face can carry several family names, such as localised ones, so each is tried until one
  // matches.
  for (int i = 0; !same && FcPatternGetString(m, FC_FAMILY, i, &s) == FcResultMatch; ++i)
    same = SameFamily(Str(s), family);
  bool ok = same && FcPatternGetString(m, FC_FILE, 0, &s) == FcResultMatch;
  if (ok) {
    out.File = Str(s);
    out.Family = FcPatternGetString(m, FC_FAMILY, 0, &s) == FcResultMatch ? Str(s) : family;
    if (FcPatternGetInteger(m, FC_INDEX, 0, &out.Index) != FcResultMatch) out.Index = 0;
    // The weight found may be lighter than the one asked for; Font::FromSystem drops a bold match
    // below Demibold.
    if (FcPatternGetInteger(m, FC_WEIGHT, 0, &out.Weight) != FcResultMatch) out.Weight = weight;
  }
  FcPatternDestroy(m);
  return ok;
}

// The family fontconfig recommends for Korean text, if any face covers Korean.
std::string SystemKoreanFamily() {
  FcPattern* pat = FcPatternCreate();
  if (!pat) return {};
  FcLangSet* want = FcLangSetCreate();
  FcLangSetAdd(want, reinterpret_cast<const FcChar8*>("ko"));
  FcPatternAddLangSet(pat, FC_LANG, want);
  FcLangSetDestroy(want);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* m = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  if (!m) return {};
  std::string family;
  FcLangSet* has = nullptr;
  FcChar8* s = nullptr;
  // A face for Korean of another territory still counts; only FcLangDifferentLang is refused.
  if (FcPatternGetLangSet(m, FC_LANG, 0, &has) == FcResultMatch &&
      FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>("ko")) != FcLangDifferentLang &&
      FcPatternGetString(m, FC_FAMILY, 0, &s) == FcResultMatch)
    family = Str(s);
  // has and s point into m, so the name is copied out first.
  FcPatternDestroy(m);
  return family;
}

}  // namespace sb
