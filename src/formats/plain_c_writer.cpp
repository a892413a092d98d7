// A plain fixed-cell array: every glyph in a cell as wide as the widest
// advance or ink and as tall as the font's line and every glyph's ink reach,
// its origin at the cell's left on the baseline, rows MSB first padded to
// whole bytes. For display code that wants nothing but an index and a width.
#include <algorithm>
#include <climits>
#include <string>

#include "formats/c_source_formats.h"
#include "formats/c_source_glyphs.h"
#include "formats/c_source_names.h"
#include "formats/encoders.h"
#include "model/zvk_view.h"

namespace vz {
namespace {

// The most entries the array holds: a table over a whole Unicode font.
constexpr int kMaxEntries = 0x10000;

struct PlainPlan {
  CodedGlyphs coded;
  int top = 1, bottom = 0;  // rows of the cell: y from bottom to top - 1
  int cellWidth = 1;
};

// Works out the cell that WritePlainC fills and the losses that PlainCLosses reports. The cell's
// width is the largest advance or ink reach. Its rows start at the font's ascent and descent and
// grow until every glyph's ink fits.
PlainPlan PlanPlain(const BitmapFont& font) {
  PlainPlan plan;
  plan.coded = GlyphsByCode(font, INT_MAX, kMaxEntries);
  plan.top = std::max(font.ascent, 0);
  plan.bottom = std::min(-font.descent, 0);
  size_t cut = 0;
  std::vector<std::string> first;
  // For example, with ascent 8 and descent 2 the cell spans y -2 to 7. A glyph with yOffset -3 and
  // 12 inked rows stretches it to -3 through 8, which is 12 rows.
  for (const auto& [code, glyph] : plan.coded.byCode) {
    plan.cellWidth =
        std::max({plan.cellWidth, glyph->advance, glyph->xOffset + glyph->bitmap.width});
    const std::optional<Bitmap::Box> box = glyph->bitmap.InkBox();
    if (!box) continue;
    // Ink-box rows count down from the bitmap's top. Row r sits at y = yOffset + height - 1 - r,
    // the same mapping the writer uses, so this gives the exclusive top and the inclusive bottom.
    plan.top = std::max(plan.top, glyph->yOffset + glyph->bitmap.height - box->top);
    plan.bottom = std::min(plan.bottom, glyph->yOffset + glyph->bitmap.height - box->bottom);
    // Ink at a negative column is dropped when the rows are written. Every such glyph is counted
    // here, and only the first three are named in the loss line.
    if (glyph->xOffset + box->left < 0 && ++cut <= 3)
      first.push_back(CodeComment(code, MainCharacter(*glyph)));
  }
  // Keeps the cell at least one row tall, even if the bounds come out empty or inverted.
  if (plan.top - plan.bottom < 1) plan.top = plan.bottom + 1;
  if (cut > 0)
    plan.coded.losses.push_back(
        LossLine(cut, "have ink left of their origin, which is cut", first));
  return plan;
}

}  // namespace

// Builds the whole plan again just to report its losses; nothing is written.
std::vector<std::string> PlainCLosses(const BitmapFont& font) {
  return PlanPlain(font).coded.losses;
}

Result<Bytes> WritePlainC(const BitmapFont& font) {
  const PlainPlan plan = PlanPlain(font);
  const std::map<int, const Glyph*>& byCode = plan.coded.byCode;
  const std::string name = CIdentifier(font.family, font.pixelSize);
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // An empty font still produces a one-entry array at code 32, with width 0 and a blank cell.
  const int first = byCode.empty() ? 32 : byCode.begin()->first;
  const int last = byCode.empty() ? 32 : byCode.rbegin()->first;
  const int count = last - first + 1;
  const int cellWidth = plan.cellWidth;
  const int cellHeight = plan.top - plan.bottom;
  if (cellWidth > 0xFFFF || cellHeight > 0xFFFF)
    return Fail("The font cannot be written as a C array.\rIts cell is larger than 65535 pixels.");
  for (const auto& [code, glyph] : byCode) {
    // The widths array is uint8_t, so any advance above 255 fails the write instead of wrapping.
    if (glyph->advance > 255) {
      return Fail("The font cannot be written as a C array.\rThe glyph " +
                  CodeComment(code, MainCharacter(*glyph)) + " advances " +
                  std::to_string(glyph->advance) + " pixels; its width entry is a byte (255).");
    }
  }
  // Rounds each cell row up to whole bytes; for example, a cell 10 pixels wide takes 2 bytes.
  const int rowBytes = (cellWidth + 7) / 8;
  const auto define = [&](const std::string& what, int value) {
    return "#define " + upper + "_" + what + " " + std::to_string(value) + "\n";
  };
  // Codes in the range with no glyph are labelled ": none" both in the index and above their blank
  // cells.
  const auto comment = [&](int code) {
    const auto it = byCode.find(code);
    return it == byCode.end() ? CodeComment(code, std::nullopt) + ": none"
                              : CodeComment(code, MainCharacter(*it->second));
  };

  std::string text = "/* " + name + ": codes " + std::to_string(first) + " to " +
                     std::to_string(last) + " in cells of " + std::to_string(cellWidth) + " x " +
                     std::to_string(cellHeight) + " pixels, written by VUZeviv.\n";
  text += " * Glyph i is code FIRST + i: CELL_HEIGHT rows of ROW_BYTES bytes, top row first,\n";
  text += " * most significant bit leftmost; its origin is the cell's left edge on the\n";
  text += " * baseline and it advances widths[i] pixels (0: the font has no such code).\n";
  text += " * BASELINE rows of the cell lie below the baseline.\n";
  text += " *\n * index  code\n";
  // Right-aligns the index column to five characters, which covers indexes up to 99999.
  for (int code = first; code <= last; ++code) {
    std::string index = std::to_string(code - first);
    text += " * " + std::string(index.size() < 5 ? 5 - index.size() : 0, ' ') + index + "  " +
            comment(code) + "\n";
  }
  text += " */\n#include <stdint.h>\n\n";
  // BASELINE is the number of cell rows below y = 0, which is -bottom.
  text += define("CELL_WIDTH", cellWidth) + define("CELL_HEIGHT", cellHeight) +
          define("ROW_BYTES", rowBytes) + define("BASELINE", -plan.bottom) +
          define("FIRST", first) + define("COUNT", count);

  text += "\nconst uint8_t " + name + "_widths[" + std::to_string(count) + "] = {\n";
  // Writes sixteen widths per line. A gap in the codes gets 0, so the arrays stay indexed by code
  // - FIRST.
  for (int code = first; code <= last; ++code) {
    const auto it = byCode.find(code);
    text += ((code - first) % 16 == 0 ? "  " : " ") +
            std::to_string(it == byCode.end() ? 0 : it->second->advance) + ",";
    if ((code - first) % 16 == 15 || code == last) text += "\n";
  }
  text += "};\n\nconst uint8_t " + name + "_glyphs[" + std::to_string(count) + " * " +
          std::to_string(cellHeight * rowBytes) + "] = {\n";
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
  for (int code = first; code <= last; ++code) {
    const auto it = byCode.find(code);
    const Glyph* glyph = it == byCode.end() ? nullptr : it->second;
    text += "  /* " + comment(code) + " */\n";
    // Walks the cell from its top row (top - 1) down to bottom, so the top row comes first, as the
    // header promises.
    for (int y = plan.top - 1; y >= plan.bottom; --y) {
      std::fill(row.begin(), row.end(), 0);
      // Gives -1 for a missing glyph so that its rows stay all zero.
      const int r = glyph ? glyph->yOffset + glyph->bitmap.height - 1 - y : -1;
      if (glyph && r >= 0 && r < glyph->bitmap.height) {
        for (int x = 0; x < glyph->bitmap.width; ++x) {
          const int column = glyph->xOffset + x;
          // Sets the bit MSB first; for example, column 10 sets 0x20 in byte 1.
          if (column >= 0 && column < cellWidth && glyph->bitmap.Ink(x, r))
            row[static_cast<size_t>(column / 8)] |= static_cast<uint8_t>(0x80 >> (column % 8));
        }
      }
      text += " ";
      for (const uint8_t byte : row) text += " " + HexByte(byte) + ",";
      text += "\n";
    }
  }
  text += "};\n";
  return Bytes(text.begin(), text.end());
}

// Converts the editor's model to a BitmapFont and writes it the same way.
Result<Bytes> EncodePlainC(const FontModel& model, const FontProperties& properties) {
  return WritePlainC(FontFromZvk(model, properties));
}

}  // namespace vz
