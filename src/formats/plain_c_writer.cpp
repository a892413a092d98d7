// A plain fixed-cell array: every glyph in a cell as wide as the widest and as
// tall as the tallest, set at the cell's bottom-left as the editor shows it,
// rows MSB first padded to whole bytes. For display code that wants nothing
// but an index and a width.
#include <algorithm>
#include <string>

#include "formats/c_source_names.h"
#include "formats/encoders.h"

namespace vz {

Result<Bytes> EncodePlainC(const FontModel& font, const FontProperties& properties) {
  const std::string name = CIdentifier(properties);
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const int count = font.LastChar - font.FirstChar + 1;
  int cellWidth = 1;
  int cellHeight = std::max(properties.baseline, 1);
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    cellWidth = std::max(cellWidth, font.GlyphTable[code].width);
    cellHeight = std::max(cellHeight, font.GlyphTable[code].height);
  }
  const int rowBytes = (cellWidth + 7) / 8;
  const auto define = [&](const std::string& what, int value) {
    return "#define " + upper + "_" + what + " " + std::to_string(value) + "\n";
  };

  std::string text = "/* " + name + ": codes " + std::to_string(font.FirstChar) + " to " +
                     std::to_string(font.LastChar) + " in cells of " + std::to_string(cellWidth) +
                     " x " + std::to_string(cellHeight) + " pixels, written by VUZeviv.\n";
  text += " * Glyph i is code FIRST + i: CELL_HEIGHT rows of ROW_BYTES bytes, top row first,\n";
  text += " * most significant bit leftmost; it sits at the cell's bottom-left corner and is\n";
  text += " * widths[i] pixels wide. BASELINE rows of the cell lie below the baseline.\n";
  text += " *\n * index  code\n";
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    std::string index = std::to_string(code - font.FirstChar);
    text += " * " + std::string(5 - index.size(), ' ') + index + "  " + CodeComment(code) + "\n";
  }
  text += " */\n#include <stdint.h>\n\n";
  text += define("CELL_WIDTH", cellWidth) + define("CELL_HEIGHT", cellHeight) +
          define("ROW_BYTES", rowBytes) + define("BASELINE", properties.baseline) +
          define("FIRST", font.FirstChar) + define("COUNT", count);

  text += "\nconst uint8_t " + name + "_widths[" + std::to_string(count) + "] = {\n";
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    text += ((code - font.FirstChar) % 16 == 0 ? "  " : " ") +
            std::to_string(font.GlyphTable[code].width) + ",";
    if ((code - font.FirstChar) % 16 == 15 || code == font.LastChar) text += "\n";
  }
  text += "};\n\nconst uint8_t " + name + "_glyphs[" + std::to_string(count) + " * " +
          std::to_string(cellHeight * rowBytes) + "] = {\n";
  for (int code = font.FirstChar; code <= font.LastChar; ++code) {
    const GlyphRecord& record = font.GlyphTable[code];
    text += "  /* " + CodeComment(code) + " */\n";
    const int blankRows = cellHeight - record.height;
    for (int row = 0; row < cellHeight; ++row) {
      text += " ";
      for (int b = 0; b < rowBytes; ++b) {
        uint8_t byte = 0;
        if (row >= blankRows && b < record.RowBytes()) {
          byte = record.bitmap[static_cast<size_t>((row - blankRows) * record.RowBytes() + b)];
          // bits past the glyph's width are not part of it
          const int past = (b + 1) * 8 - record.width;
          if (past > 0) byte = static_cast<uint8_t>(byte & (0xFF << past));
        }
        text += " " + HexByte(byte) + ",";
      }
      text += "\n";
    }
  }
  text += "};\n";
  return Bytes(text.begin(), text.end());
}

}  // namespace vz
