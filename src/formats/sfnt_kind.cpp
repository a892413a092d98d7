// Tells bitmap-only sfnt fonts from outline fonts by their table directory.
#include <cstring>

#include "formats/sfnt_formats.h"

namespace vz {

std::optional<std::string> SfntKind(std::span<const uint8_t> head) {
  if (head.size() < 12) return std::nullopt;
  const auto be16 = [&](size_t at) { return uint32_t{head[at]} << 8 | head[at + 1]; };
  const auto tagAt = [&](size_t at, const char* tag) {
    return std::memcmp(head.data() + at, tag, 4) == 0;
  };
  if (tagAt(0, "ttcf") || tagAt(0, "OTTO")) return "ttf";
  const bool sfnt = tagAt(0, "\x00\x01\x00\x00") || tagAt(0, "true");
  if (!sfnt) return std::nullopt;
  // The directory's search fields follow from its table count: four bytes
  // of another format that happen to match the version go no further.
  const uint32_t tables = be16(4);
  if (tables == 0 || tables > 255) return std::nullopt;
  uint32_t entrySelector = 0;
  while ((2u << entrySelector) <= tables) ++entrySelector;
  if (be16(6) != (16u << entrySelector) || be16(8) != entrySelector) return std::nullopt;
  bool outlines = false, bitmaps = false, complete = true;
  for (uint32_t i = 0; i < tables; ++i) {
    const size_t at = 12 + 16 * static_cast<size_t>(i);
    if (at + 16 > head.size()) {
      complete = false;
      break;
    }
    // An empty glyf (FontForge writes one into its OTBs) holds no outline.
    const uint32_t length = be16(at + 12) << 16 | be16(at + 14);
    if ((tagAt(at, "glyf") || tagAt(at, "CFF ") || tagAt(at, "CFF2")) && length > 0)
      outlines = true;
    if (tagAt(at, "EBLC") || tagAt(at, "bloc") || tagAt(at, "CBLC")) bitmaps = true;
  }
  if (bitmaps && !outlines) return "otb";
  // A directory cut short may still name its strikes further on: FreeType decides.
  return complete ? "ttf" : "otb";
}

}  // namespace vz
