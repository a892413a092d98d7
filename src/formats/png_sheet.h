#pragma once
// The PNG glyph sheet: its layout, shared by the writer and the reader, and
// the reader over bytes in memory (the file reader and the fuzz target use it).
//
// Layout. 16 cells a row, one for every code of the font's range (6 rows for
// codes 32-127, 16 rows for 0-255), cell k holding code first + k. A one-pixel
// grid line in the grid colour runs around every cell. A cell is as wide as the
// widest glyph and one row taller than the tallest glyph (at least one row
// above the baseline):
//   - its top row is the width row: the glyph is as wide as the rightmost
//     marked pixel of that row reaches (marks in the mark colour, or any ink);
//     an empty width row takes the width from the glyph's ink;
//   - below it the glyph, at the bottom-left of the cell as the editor shows it,
//     the cell's bottom rows below the baseline.
// The grid's vertical lines carry a tick in the mark colour on the lowest row
// above the baseline. The palette is 0 paper (white), 1 ink (black), 2 grid
// (light blue), 3 marks (dark red), 2 bits a pixel; tEXt chunks name the
// palette entries and give the first code, baseline, sizes and family.
//
// Reading any edited copy: ink is a pixel darker than half grey once laid over
// white (so transparent is paper), except in an indexed image whose first
// palette entry is dark and covers most of the glyph cells: then that entry is
// the paper and every other colour is ink. The tick on the first grid line gives
// the baseline, else the tEXt chunk, else 0.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/glyph_assembly.h"

namespace vz {

namespace png_sheet {
constexpr int kColumns = 16;
constexpr int kMaxCell = kMaxGridSize;  // glyph rows or columns in a cell
// The largest sheet: 16 rows of the largest cells, their width rows and grid.
constexpr uint32_t kMaxWidth = kColumns * (kMaxCell + 1) + 1;
constexpr uint32_t kMaxHeight = 16 * (kMaxCell + 2) + 1;
// Palette entries.
constexpr uint8_t kPaper = 0, kInk = 1, kGrid = 2, kMark = 3;
// tEXt keyword of the chunk with the font's facts.
constexpr const char* kFactsKey = "VUZeviv font";
}  // namespace png_sheet

// Reads a glyph sheet from `bytes`; `path` names it in messages. A picture
// without a sheet's grid is refused as not a glyph sheet.
Result<BitmapFont> ParsePngSheet(std::span<const uint8_t> bytes, const std::string& path);

// The sheet of any font: its glyphs on the cells of Windows-1252 codes as the
// editor would place them; PngSheetLosses says what does not fit.
Result<Bytes> WritePngSheet(const BitmapFont& font);
std::vector<std::string> PngSheetLosses(const BitmapFont& font);

}  // namespace vz
