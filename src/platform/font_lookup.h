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
  std::string family;   // the face's family name as fontconfig gives it
};

// The installed outline (TrueType or OpenType) face of `family` that best fits
// the style; nothing when no installed outline font has that family name.
// Fontconfig's substitutes for unknown names are not accepted: the caller asked
// for a particular font and should not silently get another one. A generic
// family (sans-serif, serif, monospace, cursive, fantasy, system-ui, and the
// names font dialogs show for them: Sans Serif, Sans, Mono...) is no particular
// font: it gives the family fontconfig chooses for it.
std::optional<FontFileMatch> FindOutlineFont(const std::string& family, bool bold, bool italic);

// The fontconfig name of a generic family, or nothing for a particular family.
std::optional<std::string> GenericFamily(const std::string& family);

// Some installed fixed-width face (the system's "monospace" choice when it is one).
std::optional<FontFileMatch> FindFixedWidthFont();

}  // namespace vz
