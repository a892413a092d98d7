#pragma once
// Plain value types shared by the raster layer and the platform services.
#include <array>
#include <cstdint>
#include <string>

namespace vz {

// One logical palette entry, in the byte order of the system's palette records.
struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

constexpr uint8_t kPcReserved = 1;

// A logical palette as created from a LOGPALETTE record: version 0x300, 256 entries.
struct LogicalPalette {
  uint16_t version = 0x300;
  uint16_t entryCount = 256;
  std::array<PaletteEntry, 256> entries{};
};

// What the font dialog returns and what the font engine is asked to create.
struct FontRequest {
  std::string face;
  int pointSize = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  bool operator==(const FontRequest&) const = default;
};

}  // namespace vz
