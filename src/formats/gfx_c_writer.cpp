// The GFXfont layout of Arduino-style display libraries: each glyph's ink box
// packed bit after bit, MSB first, with no padding between rows; offsets from
// the cursor on the baseline, y growing downward.
#include <algorithm>
#include <string>

#include "formats/c_source_names.h"
#include "formats/encoders.h"

namespace vz {
namespace {

bool Ink(const GlyphRecord& record, int column, int row) {
  const uint8_t byte = record.bitmap[static_cast<size_t>(row * record.RowBytes() + column / 8)];
  return (byte & (0x80 >> (column % 8))) != 0;
}

struct InkBox {
  int left = 0, top = 0, width = 0, height = 0;  // width 0: no ink
};

InkBox FindInk(const GlyphRecord& record) {
  int left = record.width, right = -1, top = record.height, bottom = -1;
  for (int row = 0; row < record.height; ++row) {
    for (int column = 0; column < record.width; ++column) {
      if (!Ink(record, column, row)) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The library's own header declares the same types under the same guard, so
// the file compiles alone and beside it.
constexpr const char* kTypes = R"(#include <stdint.h>

#ifndef PROGMEM
#define PROGMEM
#endif

#ifndef _GFXFONT_H_
#define _GFXFONT_H_
typedef struct {
  uint16_t bitmapOffset;
  uint8_t width;
  uint8_t height;
  uint8_t xAdvance;
  int8_t xOffset;
  int8_t yOffset;
} GFXglyph;

typedef struct {
  uint8_t *bitmap;
  GFXglyph *glyph;
  uint16_t first;
  uint16_t last;
  uint8_t yAdvance;
} GFXfont;
#endif
)";

}  // namespace

Result<Bytes> EncodeGfxC(const FontModel& font, const FontProperties& properties) {
  const std::string name = CIdentifier(properties);
  const auto refuse = [&](int code, const std::string& why) {
    return Fail("The font cannot be written as a GFXfont header.\rThe glyph " + CodeComment(code) +
                " " + why);
  };

  int yAdvance = std::max(properties.baseline, 1);
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    yAdvance = std::max(yAdvance, font.GlyphTable[code].height);
  }
  if (yAdvance > 255)
    return Fail("The font cannot be written as a GFXfont header.\rIts line height is above 255.");

  std::string bitmaps;
  std::string glyphs;
  uint32_t offset = 0;
  int bytesOnLine = 0;
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const GlyphRecord& record = font.GlyphTable[code];
    const InkBox box = FindInk(record);
    // The top row's distance from the cursor: rows above the baseline are
    // negative, the row just below it is 0.
    const int yOffset = box.width == 0 ? 0 : -(record.height - box.top - properties.baseline);
    if (offset > 0xFFFF) return refuse(code, "starts beyond the 16-bit bitmap offset (65535).");
    if (record.width > 255 || box.width > 255 || box.height > 255) {
      return refuse(code, "is wider or taller than 255 pixels.");
    }
    if (box.left > 127)
      return refuse(code, "has its ink more than 127 pixels right of its origin.");
    if (yOffset < -128 || yOffset > 127) {
      return refuse(code, "has its ink more than 128 rows from the baseline.");
    }
    glyphs += "  {" + std::to_string(offset) + ", " + std::to_string(box.width) + ", " +
              std::to_string(box.height) + ", " + std::to_string(record.width) + ", " +
              std::to_string(box.left) + ", " + std::to_string(yOffset) + "},  /* " +
              CodeComment(code) + " */\n";

    uint8_t byte = 0;
    int bits = 0;
    const auto emit = [&](uint8_t value) {
      bitmaps += bytesOnLine == 0 ? "  " : " ";
      bitmaps += HexByte(value) + ",";
      if (++bytesOnLine == 12) {
        bitmaps += "\n";
        bytesOnLine = 0;
      }
      ++offset;
    };
    for (int row = box.top; row < box.top + box.height; ++row) {
      for (int column = box.left; column < box.left + box.width; ++column) {
        byte = static_cast<uint8_t>(byte << 1 | (Ink(record, column, row) ? 1 : 0));
        if (++bits == 8) {
          emit(byte);
          byte = 0;
          bits = 0;
        }
      }
    }
    if (bits > 0) emit(static_cast<uint8_t>(byte << (8 - bits)));
  }
  if (bytesOnLine > 0) bitmaps += "\n";
  if (offset == 0) bitmaps += "  0x00\n";  // C has no empty arrays

  std::string guard = name + "_GFX_H";
  std::transform(guard.begin(), guard.end(), guard.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::string text = "/* " + name + ": a GFXfont of codes " + std::to_string(font.FirstChar) +
                     " to " + std::to_string(font.LastChar) + ", line height " +
                     std::to_string(yAdvance) + ", written by VUZeviv. */\n";
  text += "#ifndef " + guard + "\n#define " + guard + "\n\n";
  text += kTypes;
  text += "\nconst uint8_t " + name + "Bitmaps[] PROGMEM = {\n" + bitmaps + "};\n";
  text += "\n/* bitmapOffset, width, height, xAdvance, xOffset, yOffset */\n";
  text += "const GFXglyph " + name + "Glyphs[] PROGMEM = {\n" + glyphs + "};\n";
  text += "\nconst GFXfont " + name + " PROGMEM = {(uint8_t *)" + name + "Bitmaps, (GFXglyph *)" +
          name + "Glyphs, " + std::to_string(font.FirstChar) + ", " +
          std::to_string(font.LastChar) + ", " + std::to_string(yAdvance) + "};\n";
  text += "\n#endif\n";
  return Bytes(text.begin(), text.end());
}

}  // namespace vz
