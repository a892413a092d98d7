/*
 * Writes a font as a Unifont .hex file of 16-row cells, 8 or 16 columns wide, and reports what
 * such a file cannot keep. MakePlan does the shared work: it turns the glyphs that fit into one
 * line per code point, sorted, with the first glyph of a character winning, and files the rest
 * under the reason they were left out. WriteHex draws each planned line's cell with CellOf and
 * prints it as hex digits. HexLosses turns the same plan's leftovers, plus names, properties and
 * comments, into messages.
 */
#include <algorithm>
#include <cstdio>

#include "formats/encoders.h"
#include "formats/glyph_listing.h"
#include "formats/hex_font.h"

namespace vz {
namespace {

constexpr int32_t kRows = 16;
// 2 rows below the baseline and 14 above: the split HexDescent gives ParseHex for a 16-row glyph,
// so a written file reads back with the same baseline.
constexpr int32_t kBelow = HexDescent(kRows);  // rows below the baseline
constexpr int32_t kAbove = kRows - kBelow;

enum class Fit { Fits, NoCharacter, Width, Rows, Repeated };

// A line of the file: a character and the glyph drawn for it.
struct Line {
  char32_t code;
  size_t glyph;
};

// Checks the advance first, then only the ink. A bitmap larger than its cell still fits when its
// ink lies inside, because CellOf clips the blank rest. A glyph with no ink fits at either width.
Fit FitOf(const Glyph& glyph) {
  if (glyph.advance != 8 && glyph.advance != 16) return Fit::Width;
  const std::optional<Bitmap::Box> box = glyph.bitmap.InkBox();
  if (!box) return Fit::Fits;
  const int64_t left = int64_t{glyph.xOffset} + box->left;
  const int64_t right = int64_t{glyph.xOffset} + box->right;
  if (left < 0 || right > glyph.advance) return Fit::Width;
  // Heights from the baseline, the bottom one inclusive, the top one exclusive.
  const int64_t top = int64_t{glyph.yOffset} + glyph.bitmap.height - box->top;
  const int64_t bottom = int64_t{glyph.yOffset} + glyph.bitmap.height - box->bottom;
  // A 16-row bitmap at yOffset -2 with ink in its first row has box->top 0, so top = -2 + 16 - 0 =
  // 14. That is exactly kAbove, so it still fits.
  if (bottom < -kBelow || top > kAbove) return Fit::Rows;
  return Fit::Fits;
}

// A glyph's own code points come first; its encoding counts only in a Unicode font. An empty list
// sends the glyph to noCharacter.
std::vector<char32_t> CodesOf(const BitmapFont& font, const Glyph& glyph) {
  if (!glyph.codePoints.empty()) return {glyph.codePoints.begin(), glyph.codePoints.end()};
  if (glyph.encoding >= 0 && font.IsUnicode()) return {static_cast<char32_t>(glyph.encoding)};
  return {};
}

// What goes into the file, sorted by code point, and why the rest does not.
struct Plan {
  std::vector<Line> lines;
  std::vector<size_t> noCharacter, wide, tall, repeated;
};

Plan MakePlan(const BitmapFont& font) {
  Plan plan;
  for (size_t i = 0; i < font.glyphs.size(); ++i) {
    const Glyph& glyph = font.glyphs[i];
    const std::vector<char32_t> codes = CodesOf(font, glyph);
    const Fit fit = codes.empty() ? Fit::NoCharacter : FitOf(glyph);
    if (fit == Fit::NoCharacter) plan.noCharacter.push_back(i);
    if (fit == Fit::Width) plan.wide.push_back(i);
    if (fit == Fit::Rows) plan.tall.push_back(i);
    if (fit != Fit::Fits) continue;
    for (char32_t code : codes) {
      if (code <= 0x10FFFF) plan.lines.push_back({code, i});
    }
  }
  // The stable sort keeps the glyphs of one code point in font order, so the pass below keeps the
  // lowest glyph index for each.
  std::stable_sort(plan.lines.begin(), plan.lines.end(),
                   [](const Line& a, const Line& b) { return a.code < b.code; });
  // The first glyph of a character wins, as in look-ups by character.
  std::vector<Line> kept;
  kept.reserve(plan.lines.size());
  for (const Line& line : plan.lines) {
    if (!kept.empty() && kept.back().code == line.code) {
      // A glyph that lists one code twice is not counted. A glyph that loses any of its codes may
      // be pushed several times; the sort and unique below leave each index once.
      if (kept.back().glyph != line.glyph) plan.repeated.push_back(line.glyph);
      continue;
    }
    kept.push_back(line);
  }
  plan.lines = std::move(kept);
  std::sort(plan.repeated.begin(), plan.repeated.end());
  plan.repeated.erase(std::unique(plan.repeated.begin(), plan.repeated.end()), plan.repeated.end());
  return plan;
}

// The glyph's 16 rows in its cell, advance / 8 bytes each.
void CellOf(const Glyph& glyph, std::vector<uint8_t>& cell) {
  const int rowBytes = glyph.advance / 8;
  cell.assign(static_cast<size_t>(rowBytes * kRows), 0);
  const Bitmap& bitmap = glyph.bitmap;
  // The cell row where the bitmap's top row lands. A 16-row bitmap at yOffset -2 gives 14 + 2 - 16
  // = 0; an 8-row bitmap on the baseline gives 14 - 0 - 8 = 6.
  const int64_t firstRow = int64_t{kAbove} - glyph.yOffset - bitmap.height;
  if (glyph.xOffset == 0 && bitmap.width == glyph.advance && firstRow == 0 &&
      bitmap.height == kRows) {
    std::copy(bitmap.rows.begin(), bitmap.rows.end(), cell.begin());
    return;
  }
  for (int y = 0; y < bitmap.height; ++y) {
    const int64_t row = firstRow + y;
    if (row < 0 || row >= kRows) continue;
    for (int x = 0; x < bitmap.width; ++x) {
      const int64_t column = int64_t{glyph.xOffset} + x;
      if (column < 0 || column >= glyph.advance || !bitmap.Ink(x, y)) continue;
      // Bit 7 of each byte is the leftmost column: column 10 sets 0x20 in byte 1 of its row.
      cell[static_cast<size_t>(row * rowBytes + column / 8)] |=
          static_cast<uint8_t>(0x80 >> (column % 8));
    }
  }
}

std::string KeyOf(const BitmapFont& font, const Glyph& glyph) {
  char text[32];
  const std::vector<char32_t> codes = CodesOf(font, glyph);
  if (!codes.empty()) {
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codes[0]));
    return text;
  }
  if (!glyph.name.empty()) return glyph.name;
  return "code " + std::to_string(glyph.encoding);
}

std::string Listing(const BitmapFont& font, const std::vector<size_t>& glyphs,
                    const std::string& what) {
  return GlyphListing(glyphs, what, [&](size_t i) { return KeyOf(font, font.glyphs[i]); });
}

}  // namespace

// Lines come out in code point order. Each is the code in at least four uppercase hex digits, a
// colon, then the cell as 32 digits for 8 columns or 64 for 16.
Result<Bytes> WriteHex(const BitmapFont& font) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const Plan plan = MakePlan(font);
  Bytes out;
  out.reserve(plan.lines.size() * 70);
  std::vector<uint8_t> cell;
  char code[16];
  for (const Line& line : plan.lines) {
    const int length = std::snprintf(code, sizeof code, "%04X:", static_cast<unsigned>(line.code));
    out.insert(out.end(), code, code + length);
    CellOf(font.glyphs[line.glyph], cell);
    for (uint8_t byte : cell) {
      out.push_back(static_cast<uint8_t>(kDigits[byte >> 4]));
      out.push_back(static_cast<uint8_t>(kDigits[byte & 0x0F]));
    }
    out.push_back('\n');
  }
  return out;
}

std::vector<std::string> HexLosses(const BitmapFont& font) {
  const Plan plan = MakePlan(font);
  std::vector<std::string> lines;
  if (!plan.noCharacter.empty())
    lines.push_back(Listing(font, plan.noCharacter, "without a Unicode character, left out"));
  if (!plan.wide.empty())
    lines.push_back(
        Listing(font, plan.wide, "not 8 or 16 pixels wide (advance and ink), left out"));
  if (!plan.tall.empty())
    lines.push_back(Listing(font, plan.tall,
                            "with ink outside the 16 rows (14 above the baseline, 2 below), "
                            "left out"));
  if (!plan.repeated.empty())
    lines.push_back(Listing(font, plan.repeated, "for characters an earlier glyph has, left out"));
  size_t names = 0;
  for (const Glyph& glyph : font.glyphs) names += glyph.name.empty() ? 0 : 1;
  size_t properties = font.properties.size() + font.comments.size();
  for (const std::string* field : {&font.fontName, &font.foundry, &font.copyright, &font.weight,
                                   &font.slant, &font.setWidth}) {
    properties += field->empty() ? 0 : 1;
  }
  if (font.source.format != "hex" && !font.family.empty()) ++properties;
  // The point size counts once, and the two resolutions together count once.
  properties += (font.pointSize > 0) + (font.resolutionX > 0 || font.resolutionY > 0);
  if (names + properties > 0) {
    lines.push_back("hex keeps no names, properties or comments: " + std::to_string(names) +
                    " glyph names and " + std::to_string(properties) +
                    " properties and comments are left out");
  }
  return lines;
}

}  // namespace vz
