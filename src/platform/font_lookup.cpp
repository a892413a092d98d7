/*
 * Finds installed font files through fontconfig and reports the chosen face as a FontFileMatch.
 * Each lookup builds a query pattern, lets BestMatch apply fontconfig's substitutions and pick the
 * closest installed face, then checks that face: family name and outline for FindOutlineFont, mono
 * spacing for FindFixedWidthFont. Describe reads the file, face index, style and family off the
 * match. PatternPtr owns every pattern and destroys it on scope exit.
 */
#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace vz {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* AsFc(const std::string& text) {
  return reinterpret_cast<const FcChar8*>(text.c_str());
}

// Config substitution must come before default substitution, or the defaults would fill properties
// the config means to set. The returned pattern may be null when nothing matches.
PatternPtr BestMatch(FcPattern* query) {
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  return PatternPtr(FcFontMatch(nullptr, query, &result));
}

bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  // A face may list several family names; each is tried until fontconfig reports no value at index
  // n.
  for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    if (FcStrCmpIgnoreCase(name, AsFc(family)) == 0) return true;
  }
  return false;
}

// Nothing only when the match has no file; a missing index, weight, slant or family keeps the
// defaults (face 0, regular, upright, empty name).
std::optional<FontFileMatch> Describe(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFileMatch match;
  match.path = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) match.faceIndex = index;
  int weight = FC_WEIGHT_REGULAR;
  if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch) {
    // Demibold and heavier count as a real bold face, so no emboldening is synthesised.
    match.bold = weight >= FC_WEIGHT_DEMIBOLD;
  }
  int slant = FC_SLANT_ROMAN;
  if (FcPatternGetInteger(font, FC_SLANT, 0, &slant) == FcResultMatch) {
    match.italic = slant != FC_SLANT_ROMAN;
  }
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) {
    match.family = reinterpret_cast<const char*>(family);
  }
  return match;
}

}  // namespace

std::optional<std::string> GenericFamily(const std::string& family) {
  // Case, blanks and hyphens aside: "Sans Serif", "sans-serif" and "SansSerif" are one name.
  std::string key;
  for (const char c : family) {
    if (c == ' ' || c == '-') continue;
    // Lowercases ASCII letters only, e.g. "Sans-Serif" becomes "sansserif" and maps to
    // "sans-serif".
    key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  static const std::pair<const char*, const char*> kGeneric[] = {
      {"sansserif", "sans-serif"}, {"sans", "sans-serif"},    {"serif", "serif"},
      {"monospace", "monospace"},  {"mono", "monospace"},     {"cursive", "cursive"},
      {"fantasy", "fantasy"},      {"systemui", "system-ui"},
  };
  for (const auto& [name, generic] : kGeneric) {
    if (key == name) return std::string(generic);
  }
  return std::nullopt;
}

std::optional<FontFileMatch> FindOutlineFont(const std::string& family, bool bold, bool italic) {
  if (family.empty() || !FcInit()) return std::nullopt;
  const std::optional<std::string> generic = GenericFamily(family);
  PatternPtr query(FcPatternCreate());
  FcPatternAddString(query.get(), FC_FAMILY, AsFc(generic.value_or(family)));
  FcPatternAddInteger(query.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(query.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddInteger(query.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(query.get(), FC_OUTLINE, FcTrue);
  PatternPtr font = BestMatch(query.get());
  // For a particular family, fontconfig's substitute is refused unless it carries the asked name.
  if (!font || (!generic && !HasFamily(font.get(), family))) return std::nullopt;
  FcBool outline = FcFalse;
  // The query only prefers outlines, so a bitmap face can still win the match.
  if (FcPatternGetBool(font.get(), FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) {
    return std::nullopt;
  }
  return Describe(font.get());
}

std::optional<FontFileMatch> FindFixedWidthFont() {
  if (!FcInit()) return std::nullopt;
  PatternPtr query(FcPatternCreate());
  FcPatternAddString(query.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
  FcPatternAddInteger(query.get(), FC_SPACING, FC_MONO);
  FcPatternAddBool(query.get(), FC_OUTLINE, FcTrue);
  PatternPtr font = BestMatch(query.get());
  if (!font) return std::nullopt;
  int spacing = FC_PROPORTIONAL;
  if (FcPatternGetInteger(font.get(), FC_SPACING, 0, &spacing) != FcResultMatch ||
      spacing < FC_MONO) {
    return std::nullopt;
  }
  return Describe(font.get());
}

}  // namespace vz
