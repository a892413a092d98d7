#pragma once
// Finding installed font files with fontconfig.
#include <optional>
#include <string>

namespace vz {

struct FontFileMatch {
  std::string path;
  int faceIndex = 0;
  bool bold = false;    // the face itself is bold (no synthesis needed)
  bool italic = false;  // the face itself is italic or oblique
};

// The installed outline (TrueType or OpenType) face of `family` that best fits
// the style; nothing when no installed outline font has that family name.
// Fontconfig's substitutes for unknown names are not accepted: the caller asked
// for a particular font and should not silently get another one.
std::optional<FontFileMatch> FindOutlineFont(const std::string& family, bool bold, bool italic);

// Some installed fixed-width face (the system's "monospace" choice when it is one).
std::optional<FontFileMatch> FindFixedWidthFont();

}  // namespace vz
